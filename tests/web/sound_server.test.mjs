// The page on a real sound server, in Chromium and in Firefox: a PulseAudio server of the test's
// own (a null sink, tests/support/pulse_server.sh) in its default manner of suspending idle
// outputs, the browser's audio through it, and what reaches the sink recorded from its monitor.
// The start key shows the readable dedication at once, without waiting for the audio; the
// welcome tune's ten notes are whole as heard (each within 1 % of its pitch and 10 ms of its
// length, the first one included, and no hole of silence inside one), however long the browser's
// audio takes to start (without audio worklets too, where the quiet page is then asked for no
// block until a refused key's bell, heard whole); so are the story tune's 41 notes, from the key
// that starts the story. And the story's loading pause and the bank's queue last as long as ever
// on that server, with the browser's audio paused and woken around them.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { expectScreen, launchBrowser, openGame, press, screenshot, screenText, serveSite, sleep, soundBlocks, soundSince, tools, work } from './web_session.mjs';

const pulseScript = path.join(path.dirname(fileURLToPath(import.meta.url)), '../support/pulse_server.sh');
const dedicationStart = 'Dit is het spannende en ontroerende\nverhaal van Grote Jorpinus';
// The welcome tune lasts about 4.6 s from the start.
const welcomeTuneMs = 4600;
// The story tune as jorp_tune_analysis expects it (pitch:length, as the desktop's test has it),
// about 23.2 s long.
const storyTuneNotes = path.join(path.dirname(fileURLToPath(import.meta.url)), '../e2e/story_tune.notes');
const storyTune = fs.readFileSync(storyTuneNotes, 'utf8').replace(/^#.*$/gm, '').split(/\s+/).filter(Boolean);
const storyTuneMs = 23200;

// How many times each tune is recorded in each browser, each time in a browser of its own: one
// for the test command, more for bench/loaded_tunes.sh. Every run is recorded and summed up before
// the test fails.
const runs = Math.max(1, Number.parseInt(process.env.JORP_SOUND_RUNS || '1', 10) || 1);

let server;
let pulseFolder;
let pulseAvailable = true;

before(async () => {
  server = await serveSite();
  pulseFolder = path.join(work, 'pulse');
  const started = spawnSync('bash', [pulseScript, 'start', pulseFolder], { encoding: 'utf8' });
  if (started.status === 77) {
    pulseAvailable = false;
    return;
  }
  assert.equal(started.status, 0, `no sound server: ${started.stderr}`);
  // The browsers find the server as any client does.
  process.env.PULSE_SERVER = started.stdout.trim();
});

after(async () => {
  await server?.close();
  if (pulseFolder) spawnSync('bash', [pulseScript, 'stop', pulseFolder]);
});

// Records the sink's monitor into the file until stop() is awaited.
function record(file) {
  fs.rmSync(file, { force: true });
  const recorder = spawn('bash', [pulseScript, 'record', pulseFolder, file], { stdio: 'ignore' });
  return {
    stop: () =>
      new Promise((resolve) => {
        recorder.on('exit', resolve);
        recorder.kill('SIGTERM');
      }),
  };
}

function analyseRecording(file, notes = []) {
  const analysis = path.join(tools, 'jorp_tune_analysis');
  const result = spawnSync(analysis, [file, '48000', '--real-clock', ...notes], { encoding: 'utf8' });
  return { passed: result.status === 0, report: result.stdout + result.stderr };
}

// What the page's worklet said of its queue from `since` (the page's clock) on: the samples it
// played dry while a sound was on, the least it held (ms) and the longest time between two of its
// reports (ms), the main thread's lateness in hearing them; null without a worklet.
function queueSince(page, since) {
  return page.evaluate((from) => {
    const words = window.__jorpTest.words.filter((word) => word.time >= from);
    if (words.length === 0) return null;
    const before = window.__jorpTest.words.filter((word) => word.time < from).pop();
    let longest = 0;
    for (let i = 1; i < words.length; i++) longest = Math.max(longest, words[i].time - words[i - 1].time);
    return {
      dry: words[words.length - 1].dry - (before ? before.dry : 0),
      lowest: Math.min(...words.map((word) => (word.queued / word.rate) * 1000)),
      longest,
    };
  }, since);
}

// One line per recording, for the benchmark to sum up: the notes heard, the notes with a hole,
// the worst pitch and length (empty when the notes heard were not the tune's), and the worklet's
// queue as queueSince tells it.
function runLine(engine, tune, run, { passed, report }, queue) {
  const heard = /^(\d+) notes;/m.exec(report);
  const worst = /^worst: pitch ([\d.]+) %, length ([\d.]+) ms, notes with a hole (\d+)$/m.exec(report);
  const [pitch, length, holes] = worst ? worst.slice(1) : ['-', '-', '-'];
  const worklet = queue ? `dry=${queue.dry} lowest=${queue.lowest.toFixed(1)} reports=${queue.longest.toFixed(0)}` : 'dry=-';
  return `tune run: ${engine} ${tune} ${run}/${runs} passed=${passed ? 'yes' : 'no'} notes=${heard ? heard[1] : 0} ` +
    `holes=${holes} length=${length} pitch=${pitch} ${worklet}`;
}

// Every run's report, then the first that failed.
function expectAllPassed(results, what) {
  const failed = results.find((result) => !result.passed);
  assert.ok(!failed, `${what} is not whole as heard in ${results.filter((result) => !result.passed).length} ` +
    `of ${results.length} runs; the first:\n${failed?.report}`);
}

// Runs in the page before its own scripts: a browser without audio worklets (or one that refuses
// the module), where the page plays through a script processor. Only Chromium is asked to play
// whole that way: Firefox's script processor leaves holes of a render quantum inside notes
// whenever its main thread is busy, which is why the page has the worklet.
function withoutWorklets() {
  delete window.AudioWorkletNode;
}

for (const [engine, fallback] of [['chromium', false], ['firefox', false], ['chromium', true]]) {
  const how = fallback ? ' without audio worklets' : '';
  test(`${engine}${how} on a sound server: the dedication at once, and the welcome tune whole as heard`, async (t) => {
    if (!pulseAvailable) return t.skip('pulseaudio is not installed');
    const results = [];
    for (let run = 1; run <= runs; run++) results.push(await recordWelcomeTune(t, engine, fallback, run));
    expectAllPassed(results, `the welcome tune in ${engine}${how}`);
  });
}

// One recording of the welcome tune from the start key, in a browser of its own.
async function recordWelcomeTune(t, engine, fallback, run) {
  const how = fallback ? ' without audio worklets' : '';
  const browser = await launchBrowser({ browser: engine, audible: true });
  try {
    const page = await openGame(browser, server.url, ...(fallback ? [withoutWorklets] : []));
    const file = path.join(work, `sound-server-${engine}${fallback ? '-fallback' : ''}${runs > 1 ? `-${run}` : ''}.raw`);
    const recorder = record(file);
    await sleep(300);
    const since = await page.evaluate(() => performance.now());
    const started = Date.now();
    await page.keyboard.press('Enter');
    await expectScreen(page, 'the dedication', `${dedicationStart}\n*\n*\n*\n*\n*\n*\n*\n*\n\nhoe heet jorp zijn vriendinnetje?\ntyp in als je durft.\n█`);
    const shownMs = Date.now() - started;
    // The browser's audio may take a second or more to start on the server.
    await sleep(started + welcomeTuneMs + 3500 - Date.now());
    await recorder.stop();
    const result = analyseRecording(file);
    t.diagnostic(`${engine}${how}: the dedication read from a screenshot ${shownMs} ms after the start key\n${result.report}`);
    t.diagnostic(runLine(`${engine}${fallback ? '-fallback' : ''}`, 'welcome', run, result, await queueSince(page, since)));
    if (fallback) {
      // The script processor's blocks are the ones the page's listener saw.
      const blocks = await soundBlocks(page);
      assert.ok(blocks > 0, 'no script processor played');
      // Quiet after the tune, with the context still running: the browser asks for no block, so
      // the main thread has nothing to do; the bell of a refused key is heard whole all the same.
      await sleep(1000);
      assert.equal(await soundBlocks(page), blocks, 'the quiet page still renders blocks');
      assert.equal(await page.evaluate(() => window.__jorpTest.contexts[0].state), 'running');
      await page.keyboard.press('ArrowUp');
      await sleep(800);
      const bell = await soundSince(page, blocks);
      t.diagnostic(`${engine}${how}: the bell after the quiet: ${bell.hz.toFixed(1)} Hz for ${bell.ms.toFixed(1)} ms`);
      assert.ok(Math.abs(bell.hz - 800) < 8, `the bell sounded at ${bell.hz.toFixed(1)} Hz`);
      assert.ok(bell.ms > 145 && bell.ms < 154.5 + 30, `the bell sounded for ${bell.ms.toFixed(1)} ms`);
    }
    return result;
  } finally {
    await browser.close();
  }
}

// Waits until every one of the rows is a whole row of the screen; the time it was seen.
async function waitForRows(page, what, rows, seconds = 15) {
  const deadline = Date.now() + seconds * 1000;
  let shown = '';
  for (;;) {
    const file = await screenshot(page, what.replace(/[^a-z0-9]+/gi, '-'));
    const seen = Date.now();
    try {
      shown = screenText(file);
      const lines = shown.split('\n');
      if (rows.every((row) => lines.includes(row))) return seen;
    } catch (error) {
      shown = `(unreadable: ${error.message})`;
    }
    if (Date.now() > deadline) throw new Error(`${what} was not shown; shown:\n${shown}`);
    await sleep(150);
  }
}

for (const engine of ['chromium', 'firefox']) {
  test(`${engine} on a sound server: the story tune whole as heard, and the loading pause and the bank's queue keep their length`, async (t) => {
    if (!pulseAvailable) return t.skip('pulseaudio is not installed');
    const results = [];
    for (let run = 1; run < runs; run++) {
      const browser = await launchBrowser({ browser: engine, audible: true });
      try {
        results.push(await recordStoryTune(t, engine, await openGame(browser, server.url), run));
      } finally {
        await browser.close();
      }
    }
    const browser = await launchBrowser({ browser: engine, audible: true });
    try {
      const page = await openGame(browser, server.url);
      results.push(await recordStoryTune(t, engine, page, runs));
      expectAllPassed(results, `the story tune in ${engine}`);
      await press(page, 'a', 'b', 'c', 'd', 'e');
      await waitForRows(page, `${engine} the end of the gag`, ['haat je dat ook al zo?']);
      await press(page, ' ');
      await waitForRows(page, `${engine} the crossroads`, ['Grote Jorp ging dus op pad.']);
      await sleep(12000); // the audio pauses after the story tune
      await press(page, '2');
      const loading = await waitForRows(page, `${engine} the loading screen`, ['       please wait while loading']);
      const square = await waitForRows(page, `${engine} the Kerkenhuis square`, ['Jorp kwam aan in Kerkenhuis.'], 30);
      // Screenshots are taken about every 0.2 s, so each screen is seen up to that much late.
      const loadingMs = square - loading;
      t.diagnostic(`${engine}: the loading pause lasted ${loadingMs} ms (6208 ms expected)`);
      assert.ok(loadingMs >= 5900 && loadingMs <= 7000, `the loading pause lasted ${loadingMs} ms`);
      await press(page, '3');
      const bank = await waitForRows(page, `${engine} the bank`, ['Grote Jorp komt de WHFTZ-bank binnen']);
      const menu = await waitForRows(page, `${engine} the bank's menu`, ['4 Shit, verkeerde bank, doei!'], 30);
      const queueMs = menu - bank;
      t.diagnostic(`${engine}: the bank's queue lasted ${queueMs} ms`);
      assert.ok(queueMs >= 10000 && queueMs <= 13000, `the bank's queue lasted ${queueMs} ms (about 11 s)`);
    } finally {
      await browser.close();
    }
  });
}

// One recording of the story tune, from the key that starts the story (the welcome tune and the
// questions before it); it ends at the redo gag, the tune over.
async function recordStoryTune(t, engine, page, run) {
  await press(page, 'Enter');
  const welcomed = Date.now();
  await waitForRows(page, `${engine} the name question`, ['hoe heet jorp zijn vriendinnetje?']);
  await press(page, 'A', 'n', 'n', 'a', 'Enter', '5', ' ', ' ');
  await waitForRows(page, `${engine} the main menu`, ['welkom in het kopmenu']);
  // The story tune would follow the welcome tune: that has played out first, however late the
  // browser's audio started.
  await sleep(welcomed + welcomeTuneMs + 3000 - Date.now());
  const file = path.join(work, `sound-server-story-${engine}${runs > 1 ? `-${run}` : ''}.raw`);
  const recorder = record(file);
  await sleep(300);
  const since = await page.evaluate(() => performance.now());
  const started = Date.now();
  await press(page, '1');
  // The redo gag comes once the story tune's tail fits in the queue, about 12 s in; it waits
  // for a key while the tune plays on.
  await waitForRows(page, `${engine} the redo gag`, ['?'], 40);
  await sleep(started + storyTuneMs + 1500 - Date.now());
  await recorder.stop();
  const story = analyseRecording(file, storyTune);
  t.diagnostic(`${engine}: the story tune\n${story.report}`);
  t.diagnostic(runLine(engine, 'story', run, story, await queueSince(page, since)));
  return story;
}
