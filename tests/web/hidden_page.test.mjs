// A hidden page holds the game, in Chromium: hidden for 30 s while the story tune plays and the
// opening waits for it (about twelve seconds before its redo gag), then shown again, the rest of
// that wait is still to come and the tune sounds on; hidden 30 s in the bank's queue (eleven
// seconds of pauses), the rest of the queue is still to come; hidden 5 s during the circle demo,
// which draws without waiting, the page answers at once when shown and the demo goes on. The page
// is hidden for the page's script as
// a browser hides it (document.hidden, visibilityState and the visibilitychange event), which
// headless Chromium does not do for a tab of its own.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import fs from 'node:fs';

import {
  canvasPicture,
  expectRows,
  openGame,
  openSession,
  press,
  screenText,
  screenshot,
  sleep,
  soundBlocks,
  soundSince,
} from './web_session.mjs';
import { enterVillage, introduction, keyboardPlayer, storyOpening } from './story_steps.mjs';

let session;
before(async () => {
  session = await openSession({ audible: true });
});
after(() => session?.close());

// Runs in the page before its own scripts: window.__setHidden(true or false) hides or shows it.
function hideable() {
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { get: () => hidden, configurable: true });
  Object.defineProperty(Document.prototype, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible'), configurable: true });
  window.__setHidden = (value) => {
    hidden = value;
    document.dispatchEvent(new Event('visibilitychange'));
  };
}

const opening = 'Op een dag werd Jorp geboren,';

test('hidden 30 s during the story tune: the rest of the wait still to come, the tune sounding on', async () => {
  // A context of its own: no game kept by another test.
  const context = await session.browser.createBrowserContext();
  const page = await openGame(context, session.server.url, hideable);
  try {
    await press(page, 'Enter');
    await introduction(keyboardPlayer(page));
    await press(page, '1');
    await expectRows(page, 'the story opening', opening);
    const shownAt = Date.now();
    await page.evaluate(() => window.__setHidden(true));
    await sleep(30000);
    await page.evaluate(() => window.__setHidden(false));
    const hiddenFor = Date.now() - shownAt;
    const blocksAtShow = await soundBlocks(page);
    // The gag comes about twelve seconds after the opening, of which the page was shown for less
    // than two: some ten seconds are still to come.
    assert.ok(hiddenFor >= 30000);
    await sleep(5000);
    const rows = screenText(await screenshot(page, 'shown-again')).split('\n');
    assert.ok(rows.includes(opening) && !rows.includes('?'), `five seconds after showing again:\n${rows.join('\n')}`);
    await expectRows(page, 'the redo gag, once the rest of the wait is over', '?', { seconds: 30 });
    const heard = await soundSince(page, blocksAtShow);
    assert.ok(heard.ms > 2000, `the story tune sounded ${heard.ms} ms after the page showed again`);
  } finally {
    await context.close();
  }
});

test("hidden 30 s in the bank's queue: the rest of the queue still to come", async () => {
  // A context of its own: no game kept by another test.
  const context = await session.browser.createBrowserContext();
  const page = await openGame(context, session.server.url, hideable);
  try {
    const player = keyboardPlayer(page);
    await press(page, 'Enter');
    await introduction(player);
    await storyOpening(player);
    await enterVillage(player, '2', 'kerkenhuis');
    await expectRows(page, 'the Kerkenhuis square', 'Jorp kwam aan in Kerkenhuis.', { seconds: 120 });
    await press(page, '1', '5');
    await expectRows(page, "the baker's request", 'Ik zou graag wat belegde broodjes');
    await press(page, ' ', '6', '3');
    await expectRows(page, 'the bank', 'Grote Jorp komt de WHFTZ-bank binnen');
    await page.evaluate(() => window.__setHidden(true));
    await sleep(30000);
    await page.evaluate(() => window.__setHidden(false));
    await sleep(1000);
    const rows = screenText(await screenshot(page, 'bank-shown-again')).split('\n');
    assert.ok(!rows.includes('aan de beurt!'), `a second after showing again:\n${rows.join('\n')}`);
    await expectRows(page, "the bank's menu, once the rest of the queue is over", '4 Shit, verkeerde bank, doei!', { seconds: 20 });
  } finally {
    await context.close();
  }
});

// Whether the page runs its script within the time: a frozen page never does.
async function answers(page, milliseconds) {
  const answer = page.evaluate(() => new Promise((resolve) => setTimeout(() => resolve(true), 0)));
  return Promise.race([answer, sleep(milliseconds).then(() => false)]);
}

test('hidden 5 s during the circle demo: the page answers at once when shown, and the demo goes on', async () => {
  const context = await session.browser.createBrowserContext();
  const page = await openGame(context, session.server.url, hideable);
  try {
    await press(page, 'Enter');
    await introduction(keyboardPlayer(page));
    await press(page, '2');
    await expectRows(page, 'the program viewer', 'welk programma wil je bekijken?');
    await press(page, '1');
    await sleep(1000);
    await page.evaluate(() => window.__setHidden(true));
    await sleep(5000);
    assert.ok(await answers(page, 2000), 'the hidden page answers');
    await page.evaluate(() => window.__setHidden(false));
    assert.ok(await answers(page, 1000), 'the page answers once shown');
    const before = fs.readFileSync(await canvasPicture(page, 'demo-shown-again'));
    await sleep(1000);
    const later = fs.readFileSync(await canvasPicture(page, 'demo-a-second-later'));
    assert.ok(!before.equals(later), 'the demo draws on');
    await press(page, 'x');
    await expectRows(page, 'the program viewer, the demo left', 'welk programma wil je bekijken?');
  } finally {
    await context.close();
  }
});
