// Measures the installed page's start on a slow network, in Chromium: 400 kbit/s each way, a
// 400 ms round trip and the CPU 4x slower, the browser's HTTP cache off. A first visit (nothing
// kept) against a second (the offline copy installed by the first), from the navigation to the
// title card. Medians of three, each in a fresh browser context.
//   node measure-offline.mjs    (with JORP_WEB_SITE and JORP_TOOLS as for the web tests)
// With JORP_WRITE_DOCS=1 the medians also become the block web-slow-network of docs/measurements.md.
import { writeFigures } from './figures.mjs';
import { launchBrowser, median, serveSite } from './web_session.mjs';

const slow = { offline: false, latency: 400, downloadThroughput: 400000 / 8, uploadThroughput: 400000 / 8 };

async function toTitle(page, url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
  await page.waitForFunction(() => document.body.dataset.state === 'title', { timeout: 120000, polling: 50 });
  return Date.now() - started;
}

async function visits(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', slow);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const first = await toTitle(page, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const second = await toTitle(page, url);
    return { first, second };
  } finally {
    await context.close();
  }
}

const served = await serveSite();
const browser = await launchBrowser();
try {
  const runs = [];
  for (let i = 0; i < 3; ++i) runs.push(await visits(browser, served.url));
  console.log(`first visit ${median(runs.map((r) => r.first))} ms, second visit ${median(runs.map((r) => r.second))} ms ` +
    `(${runs.map((r) => `${r.first}/${r.second}`).join(', ')}), 400 kbit/s, 400 ms round trip, CPU 4x slower, no HTTP cache`);
  const time = (ms) => (ms >= 1000 ? `${(ms / 1000).toFixed(1)} s` : `${ms} ms`);
  writeFigures('web-slow-network', ['Navigation to the title card', 'Median of 3', 'Each run (ms)'], [
    ['first visit', time(median(runs.map((r) => r.first))), runs.map((r) => r.first).join(', ')],
    ['second visit (the offline copy installed)', time(median(runs.map((r) => r.second))), runs.map((r) => r.second).join(', ')],
  ]);
} finally {
  await browser.close();
  await served.close();
}
