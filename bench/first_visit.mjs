// The first and the second visit of the served site on a phone's poor network, beside the floor
// of the same bytes, in one run: Debian's Chromium, 400 kbit/s each way, a 400 ms round trip,
// the CPU 4x slower, the page's HTTP cache off, each visit in a new browser context. The site
// is served compressed (tests/web/web_session.mjs's server, as a static host serves it), with
// and without validators; the service worker's own requests are throttled the same way (it is
// a target of its own, which the page's throttling does not reach) and counted with the page's.
// The floor: one file of the bytes the first visit transfers (the page, the program's script
// and its WebAssembly as served), asked for and loaded as one navigation. And the single file
// opened from the disk against the site served without throttling: first paint and title card.
//   node bench/first_visit.mjs    (with JORP_WRITE_DOCS=1 the figures become the block first-visit
//                                  of docs/measurements.md)
// with JORP_WEB_SITE (and JORP_TOOLS) as for the web tests; JORP_BENCH_RUNS (5) visits each.
// Exits 1 when a goal is missed.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

import { writeFigures } from '../tests/web/figures.mjs';
import { launchBrowser, median, serveSite, site } from '../tests/web/web_session.mjs';

const runs = Number(process.env.JORP_BENCH_RUNS || 5);
const slow = { offline: false, latency: 400, downloadThroughput: 400000 / 8, uploadThroughput: 400000 / 8 };
const goals = {
  firstToFloor: 1.15,
  firstMs: 2600,
  secondMs: 300,
  wasmBytes: 230000,
  wasmBrotliBytes: 70000,
  singlePaint: 1.2,
  singleTitle: 1.1,
};

// Runs in the page before its own scripts: when the title card came (the page's state leaves
// "loading"), on the page's own clock from the navigation's start.
function noteTitle() {
  window.__titleAt = null;
  const observer = new MutationObserver(() => {
    if (document.body && document.body.dataset.state !== 'loading' && window.__titleAt === null) {
      window.__titleAt = performance.now();
      observer.disconnect();
    }
  });
  observer.observe(document, { attributes: true, attributeFilter: ['data-state'], subtree: true });
}

const titleAt = (page) =>
  page.waitForFunction(() => window.__titleAt, { timeout: 120000, polling: 20 }).then((handle) => handle.jsonValue());
const firstPaint = (page) =>
  page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime, { timeout: 120000, polling: 20 })
    .then((handle) => handle.jsonValue());

// Every request a CDP session sees: its URL, when it was asked for, answered and done (ms from
// `origin`, the navigation's start on the monotonic clock), and its bytes on the wire.
function recordNetwork(cdp, log) {
  const byId = new Map();
  cdp.on('Network.requestWillBeSent', (e) => {
    const entry = { url: e.request.url, asked: e.timestamp * 1000, bytes: 0 };
    byId.set(e.requestId, entry);
    log.push(entry);
  });
  cdp.on('Network.responseReceived', (e) => {
    const entry = byId.get(e.requestId);
    if (entry) Object.assign(entry, { answered: e.timestamp * 1000, status: e.response.status, fromCache: e.response.fromDiskCache || e.response.fromServiceWorker });
  });
  cdp.on('Network.loadingFinished', (e) => {
    const entry = byId.get(e.requestId);
    if (entry) Object.assign(entry, { done: e.timestamp * 1000, bytes: e.encodedDataLength });
  });
}

async function throttle(cdp, cpu = true) {
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', slow);
  if (cpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
}

// The service worker of a browser context, throttled as the page is, its requests recorded.
function watchWorker(browser, context, log) {
  const attached = [];
  const listener = async (target) => {
    if (target.type() !== 'service_worker' || target.browserContext() !== context) return;
    const cdp = await target.createCDPSession();
    recordNetwork(cdp, log);
    attached.push(cdp);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', slow);
  };
  browser.on('targetcreated', listener);
  return () => browser.off('targetcreated', listener);
}

// A first visit, the service worker installed, then a second visit, in a new context.
async function visits(browser, served) {
  const context = await browser.createBrowserContext();
  const pageLog = [];
  const workerLog = [];
  const stopWatching = watchWorker(browser, context, workerLog);
  served.sent.length = 0;
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(noteTitle);
    const cdp = await page.createCDPSession();
    recordNetwork(cdp, pageLog);
    await throttle(cdp);
    await page.goto(served.url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    const first = await titleAt(page);
    const origin = await page.evaluate(() => performance.timeOrigin);
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      while (registration.active.state !== 'activated') await new Promise((resolve) => setTimeout(resolve, 50));
    });
    const firstSent = served.sent.splice(0);
    const firstPageLog = pageLog.splice(0);
    const firstWorkerLog = workerLog.splice(0);
    await page.goto(served.url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    const second = await titleAt(page);
    return { first, second, sent: firstSent, pageLog: firstPageLog, workerLog: firstWorkerLog, origin, monotonicOrigin: null };
  } finally {
    stopWatching();
    await context.close();
  }
}

// The floor: the same bytes as one file, one navigation.
async function floorVisit(browser, served) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(noteTitle);
    await throttle(await page.createCDPSession());
    await page.goto(`${served.url}floor.html`, { waitUntil: 'domcontentloaded', timeout: 120000 });
    return await titleAt(page);
  } finally {
    await context.close();
  }
}

// One file of `bytes` bytes that takes as long to travel: random text in a comment (the server
// sends it as it is), then the same sign of the title card as the page's.
function floorPage(bytes) {
  const head = '<!doctype html><html><head><meta charset="utf-8"><title>floor</title></head><body data-state="loading"><!--';
  const tail = '--><script>document.body.dataset.state = "title";</script></body></html>';
  const fill = crypto.randomBytes(bytes).toString('base64').replace(/[^A-Za-z0-9]/g, 'x').slice(0, bytes - head.length - tail.length);
  return Buffer.from(head + fill + tail);
}

// The single file from the disk against the site served (no throttled network), the CPU as asked.
async function paintVisit(browser, url, cpu) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(noteTitle);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    return { paint: await firstPaint(page), title: await titleAt(page) };
  } finally {
    await context.close();
  }
}

const fileName = (url) => new URL(url).pathname.replace(/^\/$/, '/index.html').slice(1);
const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
const msText = (ms) => `${ms.toFixed(0)} ms`;

// Each file's downloads (answers with a body) in a visit's answers.
function downloads(sent) {
  const counts = {};
  for (const answer of sent) if (answer.status === 200) counts[answer.path] = (counts[answer.path] || 0) + 1;
  return counts;
}

const size = (name) => fs.statSync(path.join(site, name)).size;
const served = ['index.html', 'grote-jorp.js', 'grote-jorp.wasm'];
const firstBytes = served.reduce((sum, name) => sum + (fs.existsSync(path.join(site, `${name}.br`)) ? size(`${name}.br`) : size(name)), 0);
const floorBody = floorPage(firstBytes);
const extra = (name) => (name === '/floor.html' ? { type: 'text/html; charset=utf-8', body: floorBody } : null);

const withValidators = await serveSite(site, 0, { extra });
const withoutValidators = await serveSite(site, 0, { validators: false, extra });
const browser = await launchBrowser();
const results = { first: [], second: [], floor: [], bare: [], twice: [], workerBytes: [], pageBytes: [] };
let timeline = null;
try {
  for (let run = 0; run < runs; run++) {
    for (const server of [withValidators, withoutValidators]) {
      const visit = await visits(browser, server);
      const counts = downloads(visit.sent);
      const twice = Object.entries(counts).filter(([, count]) => count > 1).map(([name, count]) => `${name} ${count}x`);
      results.twice.push(...twice.map((entry) => `${server === withValidators ? 'validators' : 'none'}: ${entry}`));
      results.workerBytes.push(visit.workerLog.reduce((sum, entry) => sum + entry.bytes, 0));
      results.pageBytes.push(visit.pageLog.reduce((sum, entry) => sum + entry.bytes, 0));
      if (server === withValidators) {
        results.first.push(visit.first);
        results.second.push(visit.second);
        timeline ??= visit;
      } else {
        results.bare.push(visit.first);
      }
    }
    results.floor.push(await floorVisit(browser, withValidators));
  }
  const single = `file://${path.join(site, '..', 'grote-jorp.html')}`;
  const paints = { site1: [], single1: [], site4: [], single4: [] };
  // Quick loads, close to each other: more of them for a steady median.
  for (let run = 0; run < Math.max(15, runs); run++) {
    for (const cpu of [1, 4]) {
      const siteVisit = await paintVisit(browser, withValidators.url, cpu);
      const singleVisit = await paintVisit(browser, single, cpu);
      paints[`site${cpu}`].push(siteVisit);
      paints[`single${cpu}`].push(singleVisit);
    }
  }

  const first = median(results.first);
  const floor = median(results.floor);
  const second = median(results.second);
  const wasm = size('grote-jorp.wasm');
  const wasmBrotli = size('grote-jorp.wasm.br');
  const paintOf = (key, what) => median(paints[key].map((v) => v[what]));
  const singlePaint = paintOf('single1', 'paint') / paintOf('site1', 'paint');
  const singleTitle = paintOf('single4', 'title') / paintOf('site4', 'title');
  const checks = [
    [`first visit ${s(first)} within ${goals.firstToFloor}x the floor ${s(floor)} (${(first / floor).toFixed(2)}x)`, first <= goals.firstToFloor * floor],
    [`first visit ${s(first)} under ${s(goals.firstMs)}`, first < goals.firstMs],
    [`second visit ${msText(second)} under ${msText(goals.secondMs)}`, second < goals.secondMs],
    [`the WebAssembly ${kB(wasm)} at most ${kB(goals.wasmBytes)}`, wasm <= goals.wasmBytes],
    [`the WebAssembly with brotli ${kB(wasmBrotli)} at most ${kB(goals.wasmBrotliBytes)}`, wasmBrotli <= goals.wasmBrotliBytes],
    [`no file downloaded twice on a first visit, with and without validators${results.twice.length ? ` (${results.twice.join(', ')})` : ''}`, results.twice.length === 0],
    [`the single file's first paint ${(singlePaint).toFixed(2)}x the site's, at most ${goals.singlePaint}x`, singlePaint <= goals.singlePaint],
    [`the single file's title card ${(singleTitle).toFixed(2)}x the site's, at most ${goals.singleTitle}x`, singleTitle <= goals.singleTitle],
  ];

  const all = (values, format) => values.map(format).join(', ');
  console.log(`${runs} runs each; medians (every run):`);
  console.log(`  first visit (validators)     ${s(first)}  (${all(results.first, s)})`);
  console.log(`  first visit (no validators)  ${s(median(results.bare))}  (${all(results.bare, s)})`);
  console.log(`  floor (${kB(firstBytes)} as one file) ${s(floor)}  (${all(results.floor, s)})`);
  console.log(`  second visit                 ${msText(second)}  (${all(results.second, msText)})`);
  console.log(`  bytes of a first visit: the page's ${kB(median(results.pageBytes))}, the service worker's ${kB(median(results.workerBytes))}`);
  for (const key of Object.keys(paints))
    console.log(`  ${key.padEnd(8)} first paint ${msText(paintOf(key, 'paint'))}, title card ${msText(paintOf(key, 'title'))}`);
  // Where a first visit's time goes: each request of the page and of its service worker, from
  // the navigation's start.
  const start = Math.min(...timeline.pageLog.map((e) => e.asked));
  console.log('A first visit, step by step (ms from the navigation; asked, answered, done, bytes):');
  for (const [who, log] of [['page', timeline.pageLog], ['worker', timeline.workerLog]]) {
    for (const e of log) {
      const at = (t) => (t === undefined ? '-' : (t - start).toFixed(0)).padStart(6);
      console.log(`  ${who.padEnd(6)} ${fileName(e.url).padEnd(22)} ${at(e.asked)} ${at(e.answered)} ${at(e.done)} ${String(e.bytes).padStart(7)}${e.fromCache ? ' (cache)' : ''}`);
    }
  }
  console.log(`  title card at ${msText(timeline.first)}`);
  console.log('Goals:');
  for (const [text, met] of checks) console.log(`  ${met ? 'met   ' : 'MISSED'} ${text}`);

  writeFigures('first-visit', [
    'A phone\'s poor network (400 kbit/s, 400 ms round trip, the CPU 4× slower, the HTTP cache off), the site served compressed', 'Goal', 'Measured',
  ], [
    ['First visit: navigation to the title card', `within 1.15× the floor (the same ${kB(firstBytes)} as one file), under 2.6 s`,
      `${s(first)} (${(first / floor).toFixed(2)}× the floor's ${s(floor)}); ${s(median(results.bare))} from a server without validators`],
    ['Second visit (the offline copy installed)', 'under 300 ms', msText(second)],
    ['Bytes of a first visit, the service worker\'s included', 'each file downloaded once, with and without validators',
      `${results.twice.length ? 'some twice' : 'each once'}: the page ${kB(median(results.pageBytes))}, the service worker ${kB(median(results.workerBytes))} (the manifest and the icons; the rest from the browser's cache)`],
    ['The single file from the disk against the site: first paint (CPU 1×), title card (CPU 4×)', 'within 1.2× and 1.1×',
      `first paint ${msText(paintOf('single1', 'paint'))} against ${msText(paintOf('site1', 'paint'))} (${singlePaint.toFixed(2)}×), title card ${msText(paintOf('single4', 'title'))} against ${msText(paintOf('site4', 'title'))} (${singleTitle.toFixed(2)}×)`],
  ]);
  if (checks.some(([, met]) => !met)) process.exitCode = 1;
} finally {
  await browser.close();
  await withValidators.close();
  await withoutValidators.close();
}
