// A game survives its page, in Chromium: played to a village, the page closed and opened again
// offers "Verder spelen" (focused) and "Nieuw spel" on its title card; continuing shows the very
// screen the player left, and play goes on. The same after the renderer crashed and after a
// reload without a network; "Nieuw spel" starts at the dedication and forgets the kept game; an
// ended game is not offered; the single file from the disk keeps its game too; with the storage
// refused the game plays as ever.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { expectRows, launchBrowser, openGameOn, press, screenText, screenshot, serveSite, site } from './web_session.mjs';
import { enterVillage, introduction, keyboardPlayer, storyOpening } from './story_steps.mjs';

const singleFile = path.join(site, '..', 'grote-jorp.html');
const dedication = 'Dit is het spannende en ontroerende';
const square = 'Jorp kwam aan in Kerkenhuis.';
const bakery = 'Grote Jorp stapt koen de bakker binnen.';
const request = 'Ik zou graag wat belegde broodjes';

// A page that offers the game an earlier page kept.
const openGame = (context, url, ...scripts) => openGameOn(context, url, { scripts, keptGame: true });

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// What the title card offers: the buttons' accessible names and which has the focus, or null.
async function titleOffer(page) {
  const tree = await page.accessibility.snapshot();
  const buttons = [];
  const walk = (node) => {
    if (node.role === 'button' && ['Verder spelen', 'Nieuw spel'].includes(node.name)) buttons.push(node.name);
    for (const child of node.children || []) walk(child);
  };
  walk(tree);
  if (buttons.length === 0) return null;
  const focused = await page.evaluate(() => document.activeElement?.textContent);
  return { buttons, focused };
}

const offered = { buttons: ['Verder spelen', 'Nieuw spel'], focused: 'Verder spelen' };

// The screen's rows as read from a screenshot.
async function shownRows(page, name) {
  return screenText(await screenshot(page, name));
}

// Opens the page again (a new tab in the same browser's storage), continues the kept game and
// checks the screen is the one left.
async function continueOn(context, url, left, how = 'Enter') {
  const page = await openGame(context, url);
  page.on('dialog', (dialog) => dialog.accept());
  assert.deepEqual(await titleOffer(page), offered);
  if (how === 'Enter') await press(page, 'Enter');
  else await page.click('#continue-game');
  await expectRows(page, 'the screen left', left.split('\n').filter((row) => row !== '').slice(0, 3).join('\n'));
  assert.equal(await shownRows(page, 'continued'), left);
  return page;
}

async function toTheSquare(page) {
  const player = keyboardPlayer(page);
  await press(page, 'Enter');
  await introduction(player);
  await storyOpening(player);
  await enterVillage(player, '2', 'kerkenhuis');
  await expectRows(page, 'the Kerkenhuis square', square, { seconds: 120 });
}

test('played to a village: continued after a close, a crash and an offline reload; "Nieuw spel"; an ended game not offered', async () => {
  const served = await serveSite();
  const context = await browser.createBrowserContext();
  try {
    let page = await openGame(context, served.url);
    page.on('dialog', (dialog) => dialog.accept());
    assert.equal(await titleOffer(page), null, 'nothing kept yet');
    await toTheSquare(page);
    let left = await shownRows(page, 'left-at-the-square');
    await page.close();

    // Closed and opened again.
    page = await continueOn(context, served.url, left);
    await press(page, '1');
    await expectRows(page, 'the bakery, played on', bakery);
    left = await shownRows(page, 'left-at-the-bakery');

    // The renderer crashed.
    const cdp = await page.createCDPSession();
    await cdp.send('Page.crash').catch(() => {});
    await page.close().catch(() => {});
    page = await continueOn(context, served.url, left, 'click');
    await press(page, '5');
    await expectRows(page, "the baker's request, played on", request);
    left = await shownRows(page, 'left-at-the-request');

    // Reloaded with no network (the offline copy installed).
    await page.evaluate(() => navigator.serviceWorker.ready);
    await served.close();
    await page.close();
    page = await continueOn(context, served.url, left);
    await press(page, ' ');
    await expectRows(page, 'the bakery again, played on', bakery);

    // "Nieuw spel": the dedication, the kept game forgotten.
    await page.close();
    page = await openGame(context, served.url);
    page.on('dialog', (dialog) => dialog.accept());
    assert.deepEqual(await titleOffer(page), offered);
    await page.focus('#new-game');
    await press(page, 'Enter');
    await expectRows(page, 'the dedication', dedication);
    await expectRows(page, 'the name question', 'hoe heet jorp zijn vriendinnetje?');
    await page.close();
    page = await openGame(context, served.url);
    page.on('dialog', (dialog) => dialog.accept());
    assert.equal(await titleOffer(page), null, 'the new game had no key yet: nothing kept');

    // A game played to its end (the quit) is not offered.
    await press(page, 'Enter');
    await introduction(keyboardPlayer(page));
    await press(page, '3', 'j');
    await page.waitForFunction(() => document.body.dataset.state === 'ended' || document.body.dataset.state === 'running');
    await press(page, 'q');
    await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
    await page.close();
    page = await openGame(context, served.url);
    assert.equal(await titleOffer(page), null, 'the ended game was offered');
    await page.close();
  } finally {
    await context.close();
    await served.close();
  }
});

test('the single file from the disk keeps its game across a reopen', async () => {
  const context = await browser.createBrowserContext();
  try {
    let page = await openGame(context, `file://${singleFile}`);
    page.on('dialog', (dialog) => dialog.accept());
    await press(page, 'Enter');
    await introduction(keyboardPlayer(page));
    const left = await shownRows(page, 'single-file-left');
    await page.close();
    page = await continueOn(context, `file://${singleFile}`, left);
    await press(page, '2');
    await expectRows(page, 'the program viewer, played on', 'welk programma wil je bekijken?');
    await page.close();
  } finally {
    await context.close();
  }
});

// Runs in the page before its own scripts: the storage refuses every use, as a browser's
// settings or a private window may.
function refuseStorage() {
  Object.defineProperty(window, 'localStorage', {
    get() {
      throw new DOMException('refused', 'SecurityError');
    },
  });
}

test('with the storage refused the game plays as ever, and nothing is offered', async () => {
  const served = await serveSite();
  const context = await browser.createBrowserContext();
  try {
    let page = await openGame(context, served.url, refuseStorage);
    page.on('dialog', (dialog) => dialog.accept());
    await press(page, 'Enter');
    await introduction(keyboardPlayer(page));
    await press(page, '2');
    await expectRows(page, 'the program viewer', 'welk programma wil je bekijken?');
    assert.deepEqual(page.errors, []);
    await page.close();
    page = await openGame(context, served.url, refuseStorage);
    assert.equal(await titleOffer(page), null);
    assert.deepEqual(page.errors, []);
    await page.close();
  } finally {
    await context.close();
    await served.close();
  }
});
