// A game survives its page, in Chromium: played to a village, the page closed and opened again
// offers "Verder spelen" (focused) and "Nieuw spel" on its title card; continuing shows the very
// screen the player left, and play goes on. The same after the renderer crashed and after a
// reload without a network; "Nieuw spel" starts at the dedication and leaves the kept game kept;
// an ended game is not offered; the single file from the disk keeps its game too; with the
// storage refused the game plays as ever. Records a player can make (an hour of the circle demo,
// the most keys and looks a record holds) continue to their screen, and each kind no game makes
// is refused, never a freeze or an abort; two tabs each keep their own game.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { expectRows, keepRecord, keptGameIds, keptRecord, launchBrowser, openGameOn, press, screenText, screenshot, serveSite, site } from './web_session.mjs';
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
    left = await shownRows(page, 'left-at-the-bakery-again');

    // "Nieuw spel": the dedication; the kept game stays kept (another tab may be playing it).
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
    assert.deepEqual(await titleOffer(page), offered, 'the new game had no key yet: the older one is offered');
    assert.equal((await keptGameIds(page)).length, 1);

    // A game played to its end (the quit) is not offered: the older one is, as it was left.
    await page.focus('#new-game');
    await press(page, 'Enter');
    await introduction(keyboardPlayer(page));
    assert.equal((await keptGameIds(page)).length, 2);
    await press(page, '3', 'j');
    await page.waitForFunction(() => document.body.dataset.state === 'ended' || document.body.dataset.state === 'running');
    await press(page, 'q');
    await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
    assert.equal((await keptGameIds(page)).length, 1, 'the ended game is forgotten, the other kept');
    await page.close();
    page = await continueOn(context, served.url, left);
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

const helpSpell = '1 je kast de Help-spell';
const viewer = 'welk programma wil je bekijken?';

// Continues the record put in a fresh browser's storage: what the title card offers, and the
// screen shown after Enter, within a bound that tells a moment from a freeze (the goal's time is
// measured by measure-replay.mjs, not here).
async function continueRecord(served, bytes) {
  const context = await browser.createBrowserContext();
  try {
    let page = await openGame(context, served.url);
    await keepRecord(page, bytes);
    await page.close();
    page = await openGame(context, served.url);
    page.on('dialog', (dialog) => dialog.accept());
    const offer = await titleOffer(page);
    const keptBefore = await keptGameIds(page);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await press(page, 'Enter');
    await page.waitForFunction(() => document.querySelector('#screen') && document.body.dataset.state === 'running', { timeout: 5000 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    return { page, context, offer, keptBefore };
  } catch (error) {
    await context.close();
    throw error;
  }
}

test('records a player can make continue to their screen; each kind no game makes is refused and forgotten', async () => {
  const served = await serveSite();
  const cases = [
    { kind: 'playthrough', offered: true, screen: helpSpell },
    { kind: 'demo-hour', offered: true, screen: helpSpell },
    { kind: 'most-keys', offered: true, screen: viewer },
    // Refused by the program's check on the title card: not offered, forgotten.
    { kind: 'refused-keys', offered: false, screen: dedication },
    { kind: 'refused-keys-past-the-most', offered: false, screen: dedication },
    { kind: 'refused-looks', offered: false, screen: dedication },
    { kind: 'refused-time', offered: false, screen: dedication },
    { kind: 'junk', offered: false, screen: dedication },
    // Refused by its replay (it quits the game, then has more keys): the dedication, forgotten.
    { kind: 'refused-end', offered: true, screen: dedication },
  ];
  try {
    for (const c of cases) {
      const bytes = c.kind === 'junk' ? Buffer.from('Verder spelen, alsjeblieft!') : keptRecord(c.kind);
      const { page, context, offer, keptBefore } = await continueRecord(served, bytes);
      try {
        assert.deepEqual(offer, c.offered ? offered : null, c.kind);
        assert.deepEqual(keptBefore, c.offered ? ['test'] : [], `${c.kind}: a refused record is forgotten at once`);
        await expectRows(page, `${c.kind}: the screen`, c.screen, { seconds: 10 });
        assert.equal(page.errors.length, 0, `${c.kind}: ${page.errors}`);
        assert.equal(await page.evaluate(() => document.body.dataset.state), 'running', `${c.kind}: the run goes on`);
        if (c.screen === dedication) assert.deepEqual(await keptGameIds(page), [], `${c.kind}: forgotten`);
      } finally {
        await context.close();
      }
    }
  } finally {
    await served.close();
  }
});

test('two tabs: each keeps its own game, ends or restarts only its own, and neither game is lost', async () => {
  const served = await serveSite();
  const context = await browser.createBrowserContext();
  try {
    // Tab A plays to the main menu.
    const a = await openGame(context, served.url);
    a.on('dialog', (dialog) => dialog.accept());
    await press(a, 'Enter');
    await introduction(keyboardPlayer(a));
    const [gameA] = await keptGameIds(a);
    // Tab B, opened while A plays, offers A's game; its "Nieuw spel" leaves A's kept.
    const b = await openGame(context, served.url);
    b.on('dialog', (dialog) => dialog.accept());
    assert.deepEqual(await titleOffer(b), offered);
    await b.focus('#new-game');
    await press(b, 'Enter');
    await introduction(keyboardPlayer(b));
    await press(b, '2');
    await expectRows(b, "B's program viewer", viewer);
    const leftB = await shownRows(b, 'tab-b-left');
    const both = await keptGameIds(b);
    assert.equal(both.length, 2);
    assert.ok(both.includes(gameA));
    // A ends its game: only A's is forgotten.
    await press(a, '3', 'j');
    await press(a, 'q');
    await a.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
    assert.deepEqual(await keptGameIds(b), both.filter((id) => id !== gameA));
    // B closed without another key: its game is offered, where B left it.
    await b.close();
    await a.close();
    const page = await continueOn(context, served.url, leftB);
    await page.close();
  } finally {
    await context.close();
    await served.close();
  }
});
