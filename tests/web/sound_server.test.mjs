// The page on a real sound server, in Chromium and in Firefox: a PulseAudio server of the test's
// own (a null sink, tests/support/pulse_server.sh) in its default manner of suspending idle
// outputs, the browser's audio through it, and what reaches the sink recorded from its monitor.
// The start key shows the readable dedication at once, without waiting for the audio; the
// welcome tune's ten notes are whole as heard (each within 1 % of its pitch and 10 ms of its
// length, the first one included), however long the browser's audio takes to start.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { expectScreen, launchBrowser, openGame, serveSite, sleep, tools, work } from './web_session.mjs';

const pulseScript = path.join(path.dirname(fileURLToPath(import.meta.url)), '../support/pulse_server.sh');
const dedicationStart = 'Dit is het spannende en ontroerende\nverhaal van Grote Jorpinus';
// The welcome tune lasts about 4.6 s from the start.
const welcomeTuneMs = 4600;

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

function analyseRecording(file) {
  const analysis = path.join(tools, 'jorp_tune_analysis');
  const result = spawnSync(analysis, [file, '48000', '--real-clock'], { encoding: 'utf8' });
  return { passed: result.status === 0, report: result.stdout + result.stderr };
}

for (const engine of ['chromium', 'firefox']) {
  test(`${engine} on a sound server: the dedication at once, and the welcome tune whole as heard`, async (t) => {
    if (!pulseAvailable) return t.skip('pulseaudio is not installed');
    const browser = await launchBrowser({ browser: engine, audible: true });
    try {
      const page = await openGame(browser, server.url);
      const file = path.join(work, `sound-server-${engine}.raw`);
      const recorder = record(file);
      await sleep(300);
      const started = Date.now();
      await page.keyboard.press('k');
      await expectScreen(page, 'the dedication', `${dedicationStart}\n*\n*\n*\n*\n*\n*\n*\n*\n\nhoe heet jorp zijn vriendinnetje?\ntyp in als je durft.\n█`);
      const shownMs = Date.now() - started;
      // The browser's audio may take a second or more to start on the server.
      await sleep(started + welcomeTuneMs + 3500 - Date.now());
      await recorder.stop();
      const { passed, report } = analyseRecording(file);
      t.diagnostic(`${engine}: the dedication read from a screenshot ${shownMs} ms after the start key\n${report}`);
      assert.ok(passed, `the welcome tune is not whole as heard in ${engine}:\n${report}`);
    } finally {
      await browser.close();
    }
  });
}
