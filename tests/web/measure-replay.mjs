// Measures how long continuing a kept game takes in the page, in Chromium at the CPU's own speed
// and slowed down 4 times (as a phone): each record (written by the native
// `replay_bench --write-record FILE [KIND]`: a whole playthrough, the same after an hour of the
// circle demo, the most keys and looks a record holds) is put in the page's storage, and the
// time is taken from the key that presses "Verder spelen" to the first picture drawn on the
// canvas, which is the screen the record ends on (checked from a screenshot); beside it, the same
// key starting a new game, to its first picture (the dedication). Medians of five, each in a
// fresh browser context.
//   node measure-replay.mjs [KIND...]    (with JORP_WEB_SITE and JORP_TOOLS as for the web tests;
//                                         by default the three kinds above)
import { expectRows, keepRecord, keptRecord, launchBrowser, median, openGameOn, serveSite } from './web_session.mjs';

const openGame = (context, url, ...scripts) => openGameOn(context, url, { scripts, keptGame: true });

const kinds = process.argv.length > 2 ? process.argv.slice(2) : ['playthrough', 'demo-hour', 'most-keys'];
// The screen each kind ends on.
const endsOn = { playthrough: '1 je kast de Help-spell', 'demo-hour': '1 je kast de Help-spell', 'most-keys': 'welk programma wil je bekijken?' };

// Runs in the page before its own scripts: the time of every picture drawn on the game's canvas.
function timeDraws() {
  window.__draws = [];
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...options) {
    if (this.canvas.id === 'screen') window.__draws.push(performance.now());
    return draw.apply(this, options);
  };
  window.addEventListener('keydown', (event) => { window.__keyAt = event.timeStamp; }, true);
}

async function once(browser, url, kind, rate) {
  const continuing = kind !== null;
  const context = await browser.createBrowserContext();
  try {
    let page = await openGame(context, url, timeDraws);
    await keepRecord(page, keptRecord(kind ?? 'playthrough'));
    await page.close();
    page = await openGame(context, url, timeDraws);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    if (!continuing) await page.focus('#new-game');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.__draws.length > 0, { timeout: 20000 });
    const took = await page.evaluate(() => window.__draws[0] - window.__keyAt);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await expectRows(page, continuing ? 'the screen the record ends on' : 'the dedication',
      continuing ? endsOn[kind] : 'Dit is het spannende en ontroerende');
    return took;
  } finally {
    await context.close();
  }
}


const served = await serveSite();
const browser = await launchBrowser();
try {
  for (const rate of [1, 4]) {
    for (const kind of [...kinds, null]) {
      const times = [];
      for (let i = 0; i < 5; ++i) times.push(await once(browser, served.url, kind, rate));
      console.log(`${kind ? `Verder spelen (${kind})` : 'Nieuw spel'}: ` +
        `median ${median(times).toFixed(1)} ms (${times.map((t) => t.toFixed(1)).join(', ')}), the CPU ${rate}x`);
    }
  }
} finally {
  await browser.close();
  await served.close();
}
