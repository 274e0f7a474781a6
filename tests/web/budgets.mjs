// Measures the web version's budgets on this machine, side by side with the desktop game where
// the goal is relative (run by tests/web/measure-budgets, which builds what it needs):
// - the page's size: every file of the built folder, uncompressed;
// - load: from navigation to the title card painted, and to the program compiled and ready;
// - start: from the start key to the first painted frame, which holds the readable dedication
//   (checked on a screenshot), in Chromium and in Firefox, against the desktop game's launch-to-dedication time in a virtual
//   X display (the root window captured as fast as xwd can, the captures read afterwards);
// - waiting: CPU of the whole browser (every Chromium process) and of the desktop game while each
//   sits at the main menu (the page mirroring the screen's text for screen readers meanwhile);
// - a key at a prompt: from the key's event to the picture of the screen it leads to drawn on the
//   canvas (the main menu's "2" and the program viewer's "3", back and forth).
// Environment as for the tests (web_session.mjs), plus JORP_DESKTOP_GAME (the desktop
// executable). Each timing is the median of several fresh starts.
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import {
  launchBrowser,
  median,
  openGame,
  press,
  screenText,
  screenshot,
  serveSite,
  site,
  sleep,
  tools,
  work,
} from './web_session.mjs';

const desktopGame = process.env.JORP_DESKTOP_GAME;
if (!desktopGame) throw new Error('JORP_DESKTOP_GAME is not set');
const runs = Number(process.env.JORP_BUDGET_RUNS || 5);
const menuSeconds = Number(process.env.JORP_BUDGET_MENU_SECONDS || 10);
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

const isDedication = (text) => text.startsWith('Dit is het spannende en ontroerende\nverhaal van Grote Jorpinus');

// User plus system time of the processes, in seconds.
function cpuSeconds(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // the process has ended
    }
  }
  return ticks / ticksPerSecond;
}

// The process and all its descendants.
function processTree(root) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const fields = fs.readFileSync(`/proc/${entry}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      parents.set(Number(entry), Number(fields[1]));
    } catch {
      // gone
    }
  }
  const tree = [root];
  for (let grew = true; grew; ) {
    grew = false;
    for (const [pid, parent] of parents)
      if (tree.includes(parent) && !tree.includes(pid)) {
        tree.push(pid);
        grew = true;
      }
  }
  return tree;
}

// Counts the time the page's picture reaches the screen: every draw onto the game's canvas, and
// the animation frame after it (when the browser paints).
function timePaints() {
  window.__jorpPaints = [];
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...picture) {
    const result = draw.apply(this, picture);
    if (this.canvas.id === 'screen') requestAnimationFrame((painted) => window.__jorpPaints.push(painted));
    return result;
  };
  window.addEventListener('keydown', (event) => {
    window.__jorpStartKey ??= event.timeStamp;
  }, true);
  new MutationObserver(() => {
    if (document.body.dataset.state === 'title') window.__jorpTitleReady ??= performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
}

async function measureWeb(browser, url, name = 'chromium') {
  const loads = [];
  const ready = [];
  const starts = [];
  for (let run = 0; run < runs; run++) {
    const context = await browser.createBrowserContext();
    const opened = await openGame(context, url, timePaints);
    await opened.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
    const load = await opened.evaluate(() => ({
      painted: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
      ready: window.__jorpTitleReady,
    }));
    loads.push(load.painted);
    ready.push(load.ready);
    await press(opened, 'Enter');
    await opened.waitForFunction(() => window.__jorpPaints.length > 0, { timeout: 10000 });
    const start = await opened.evaluate(() => window.__jorpPaints[0] - window.__jorpStartKey);
    // The first frame's time is taken before the screenshot: a screenshot read a moment later
    // must show the dedication (a capture with stray pixels around the picture is read again).
    let shown;
    for (let tries = 0; ; tries++) {
      try {
        shown = screenText(await screenshot(opened, `budget-dedication-${name}-${run}`));
        break;
      } catch (error) {
        if (tries >= 3) throw error;
      }
    }
    if (!isDedication(shown)) throw new Error(`the first frame is not the dedication:\n${shown}`);
    starts.push(start);
    await context.close();
  }
  return { loads, ready, starts };
}

// Notes the time of every key-down and of every picture drawn onto the game's canvas.
function timeKeys() {
  window.__jorpKeys = [];
  window.__jorpDraws = [];
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...picture) {
    if (this.canvas.id === 'screen') window.__jorpDraws.push(performance.now());
    return draw.apply(this, picture);
  };
  window.addEventListener('keydown', (event) => window.__jorpKeys.push(event.timeStamp), true);
}

async function measureKeys(page) {
  const latencies = [];
  for (let run = 0; run < runs; run++) {
    for (const key of ['2', '3']) {
      await press(page, key);
      await sleep(700);
      latencies.push(
        await page.evaluate(() => {
          const key = window.__jorpKeys[window.__jorpKeys.length - 1];
          return window.__jorpDraws.find((drawn) => drawn >= key) - key;
        }),
      );
    }
  }
  return latencies;
}

async function measureWebWaiting(browser, url) {
  const page = await openGame(browser, url, timeKeys);
  await press(page, 'Enter');
  await sleep(5500); // the welcome tune has played out
  await press(page, 'A', 'Enter', '7', 'a', 'b');
  // Settled: the page pauses its audio 2.5 s after the last sound.
  await sleep(3000);
  const text = screenText(await screenshot(page, 'budget-main-menu'));
  if (!text.startsWith('welkom in het kopmenu')) throw new Error(`not at the main menu:\n${text}`);
  const all = processTree(browser.process().pid);
  const renderers = all.filter((pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
    } catch {
      return false;
    }
  });
  const beforeAll = cpuSeconds(all);
  const beforeRenderers = cpuSeconds(renderers);
  const beforeMetrics = await page.metrics();
  await sleep(menuSeconds * 1000);
  const afterMetrics = await page.metrics();
  const mirrored = await page.evaluate(() => document.getElementById('screen-text').innerText);
  if (!mirrored.startsWith('welkom in het kopmenu')) throw new Error(`the page's text is not the menu:\n${mirrored}`);
  return {
    browser: (cpuSeconds(all) - beforeAll) / menuSeconds,
    renderers: (cpuSeconds(renderers) - beforeRenderers) / menuSeconds,
    mainThread: (afterMetrics.TaskDuration - beforeMetrics.TaskDuration) / menuSeconds,
    keys: await measureKeys(page),
  };
}

// A private virtual X display, as the desktop's end-to-end tests use.
async function startXvfb() {
  const numberFile = path.join(work, 'display-number');
  fs.rmSync(numberFile, { force: true });
  const out = fs.openSync(numberFile, 'w');
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', out],
  });
  for (let tries = 0; tries < 100 && !fs.readFileSync(numberFile, 'utf8').trim(); tries++) await sleep(100);
  const display = `:${fs.readFileSync(numberFile, 'utf8').trim()}`;
  if (display === ':') throw new Error('Xvfb did not start');
  return { display, stop: () => xvfb.kill() };
}

function readCapture(xwd, name) {
  const png = path.join(work, `${name}.png`);
  execFileSync('convert', ['xwd:-', `png:${png}`], { input: xwd });
  try {
    return screenText(png);
  } catch {
    return '';
  }
}

async function measureDesktop() {
  const x = await startXvfb();
  const env = { ...process.env, DISPLAY: x.display, SDL_AUDIODRIVER: 'dummy', LC_ALL: 'C.UTF-8' };
  delete env.WAYLAND_DISPLAY;
  const starts = [];
  const intervals = [];
  let waiting = null;
  try {
    for (let run = 0; run < runs; run++) {
      const captures = [];
      const launched = performance.now();
      const game = spawn(desktopGame, [], { env, stdio: 'ignore' });
      while (performance.now() - launched < 2500) {
        const taken = performance.now();
        const capture = spawnSync('xwd', ['-root', '-silent'], { env, maxBuffer: 64 << 20 });
        captures.push({ at: (taken + performance.now()) / 2 - launched, xwd: capture.stdout });
      }
      const first = captures.findIndex((capture, i) => isDedication(readCapture(capture.xwd, `budget-desktop-${run}-${i}`)));
      if (first < 0) throw new Error('the desktop game never showed the dedication');
      intervals.push((captures[captures.length - 1].at - captures[0].at) / (captures.length - 1));
      // Shown between the capture before and the first one that has it.
      starts.push(first > 0 ? (captures[first - 1].at + captures[first].at) / 2 : captures[first].at);
      if (run === runs - 1) waiting = await measureDesktopWaiting(game, env);
      game.kill();
      await new Promise((resolve) => game.once('exit', resolve));
    }
  } finally {
    x.stop();
  }
  return { starts, waiting, interval: median(intervals) };
}

async function measureDesktopWaiting(game, env) {
  await sleep(3500); // the welcome tune has played out
  for (const key of ['A', 'Return', '7', 'a', 'b']) {
    execFileSync('xdotool', ['key', key], { env });
    await sleep(100);
  }
  await sleep(1000);
  const before = cpuSeconds([game.pid]);
  await sleep(menuSeconds * 1000);
  return (cpuSeconds([game.pid]) - before) / menuSeconds;
}

const files = fs.readdirSync(site).filter((name) => !/\.(br|gz)$/.test(name)).map((name) => ({ name, size: fs.statSync(path.join(site, name)).size }));
const total = files.reduce((sum, file) => sum + file.size, 0);
console.log(`Page size: ${total} bytes (${(total / 1024).toFixed(0)} KiB) uncompressed:`);
for (const file of files) console.log(`  ${file.name.padEnd(16)} ${String(file.size).padStart(8)} bytes`);

const server = await serveSite();
const browser = await launchBrowser();
try {
  const web = await measureWeb(browser, server.url);
  const waitingWeb = await measureWebWaiting(browser, server.url);
  const firefox = await launchBrowser({ browser: 'firefox' });
  let webFirefox;
  try {
    webFirefox = await measureWeb(firefox, server.url, 'firefox');
  } finally {
    await firefox.close();
  }
  console.log(`Start key to the dedication, medians of ${runs}: Chromium ${median(web.starts).toFixed(0)} ms, Firefox ${median(webFirefox.starts).toFixed(0)} ms`);
  const desktop = await measureDesktop();
  const ms = (value) => `${value.toFixed(0)} ms`;
  console.log(`Runs: ${runs} fresh starts each; medians (all runs in ms):`);
  console.log(`  web: load to the title card painted   ${ms(median(web.loads))}  (${web.loads.map((v) => v.toFixed(0))})`);
  console.log(`  web: load to the program ready        ${ms(median(web.ready))}  (${web.ready.map((v) => v.toFixed(0))})`);
  console.log(`  web: start key to the dedication      ${ms(median(web.starts))}  (${web.starts.map((v) => v.toFixed(0))})`);
  console.log(`  web (Firefox): start key to dedication ${ms(median(webFirefox.starts))}  (${webFirefox.starts.map((v) => v.toFixed(0))})`);
  console.log(`  desktop: launch to the dedication     ${ms(median(desktop.starts))}  (${desktop.starts.map((v) => v.toFixed(0))})`);
  console.log(`  (the desktop's screen captured every ${ms(desktop.interval)})`);
  console.log(`  ratio web start / desktop start       ${(median(web.starts) / median(desktop.starts)).toFixed(2)}`);
  const percent = (share) => `${(share * 100).toFixed(2)}% of one core`;
  console.log(`Waiting at the main menu for ${menuSeconds} s:`);
  console.log(`  web: whole browser (every process)    ${percent(waitingWeb.browser)}`);
  console.log(`  web: the page's renderer process      ${percent(waitingWeb.renderers)}`);
  console.log(`  web: the page's main thread busy      ${percent(waitingWeb.mainThread)}`);
  console.log(`  desktop: the game's process           ${percent(desktop.waiting)}`);
  const keys = waitingWeb.keys;
  console.log(`A key at a prompt to its picture drawn   ${median(keys).toFixed(1)} ms  (${keys.map((v) => v.toFixed(1))})`);
} finally {
  await browser.close();
  await server.close();
}
console.log(`Screenshots in ${work}; tools from ${tools}.`);
