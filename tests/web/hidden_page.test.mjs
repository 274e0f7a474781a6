// A hidden page holds the game, in Chromium: hidden for 30 s while the story tune plays and the
// opening waits for it (about twelve seconds before its redo gag), then shown again, the rest of
// that wait is still to come and the tune sounds on. The page is hidden for the page's script as
// a browser hides it (document.hidden, visibilityState and the visibilitychange event), which
// headless Chromium does not do for a tab of its own.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { expectRows, launchBrowser, openGame, press, screenText, screenshot, serveSite, sleep, soundBlocks, soundSince } from './web_session.mjs';
import { introduction, keyboardPlayer } from './story_steps.mjs';

let browser;
let served;
before(async () => {
  served = await serveSite();
  browser = await launchBrowser({ audible: true });
});
after(async () => {
  await browser?.close();
  await served?.close();
});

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
  const page = await openGame(browser, served.url, hideable);
  try {
    await press(page, 'k');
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
    await page.close();
  }
});
