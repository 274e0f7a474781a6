// The web version in a second browser engine, Debian's firefox-esr, driven through WebDriver
// BiDi: what a desktop player does first, with real key events and every screen read back from
// screenshots: the title card to the main menu, a walk into the story to the first village,
// Escape back to the main menu, and the quit to the page's end.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  canvasPicture,
  expectRows,
  openGame,
  openSession,
  pageState,
  press,
  screenText,
  sleep,
} from './web_session.mjs';
import { enterVillage, introduction, keyboardPlayer, storyOpening } from './story_steps.mjs';

let session;
let page;

before(async () => {
  session = await openSession({ browser: 'firefox' });
  page = await openGame(session.browser, session.server.url);
});
after(() => session?.close());

test('Firefox: the title card, a key, the questions, the main menu', async () => {
  assert.match((await session.browser.version()).toLowerCase(), /firefox/);
  const card = await page.evaluate(() => document.getElementById('title').innerText);
  assert.match(card, /Druk op Enter of de spatiebalk, of klik, om te beginnen/);
  await press(page, 'Enter');
  await introduction(keyboardPlayer(page));
});

test('Firefox: a walk into the story to Kerkenhuis, and Escape back to the main menu', { timeout: 300000 }, async () => {
  const player = keyboardPlayer(page);
  await storyOpening(player);
  await enterVillage(player, '2', 'kerkenhuis');
  await expectRows(page, 'the Kerkenhuis square', 'Jorp kwam aan in Kerkenhuis.', { seconds: 120 });
  await press(page, 'Escape');
  await expectRows(page, 'the main menu after Escape', 'welkom in het kopmenu');
});

test('Firefox: the quit, the farewell kept until a key, and the end of the page', async () => {
  await press(page, '3');
  await expectRows(page, 'the quit confirmation', 'toets: j of n');
  await press(page, 'n');
  await expectRows(page, 'the main menu after n', 'welkom in het kopmenu');
  await press(page, '3');
  await expectRows(page, 'the quit confirmation again', 'toets: j of n');
  await press(page, 'j');
  await expectRows(page, 'the farewell', 'thank you for trying this bugfullprogram');
  await sleep(500);
  assert.equal((await pageState(page)).state, 'running');
  await press(page, ' ');
  await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
  assert.deepEqual(await pageState(page), { state: 'ended', exitCode: '0' });
  assert.ok(screenText(await canvasPicture(page, 'firefox-last-screen')).startsWith('wil je echt weg?'));
  assert.deepEqual(page.errors, []);
});
