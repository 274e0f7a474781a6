// The screen's text on the web page, for screen readers, copying and translation, in headless
// Chromium with real key events: a walk from the title card through the dedication, the name's
// echo, the main menu, the opening with its redo gag, the crossroads, Kerkenhuis's square, a reply
// screen, the bank's queue and the thief alarm, then a second run to the quit. After every screen
// the page's accessibility tree (puppeteer's snapshot of the live region) holds exactly the rows
// the screenshot shows, read back by the desktop tests' decoder, picture cells aside; the live
// region changed once per screen, once per row added to a screen, and a handful of times for the
// alarm's hundred frames. The game is followed from the accessibility tree alone, and the mirror
// costs the game nothing: a key reaches the picture within one animation frame, and a waiting
// page stays idle.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openGame, openSession, press, pressWith, screenText, screenshot, sleep } from './web_session.mjs';

let session;
let page;

// Runs in the page before its own scripts: every change of the live region (one entry per batch
// of changes the page made at once, with its text), and the time of every picture drawn on the
// canvas and of every key-down.
function watchPage() {
  window.__jorpText = { changes: [], paints: [], keys: [] };
  const watched = window.__jorpText;
  document.addEventListener('DOMContentLoaded', () => {
    const region = document.getElementById('screen-text');
    new MutationObserver(() => {
      watched.changes.push({ time: performance.now(), text: region.innerText });
    }).observe(region, { childList: true, subtree: true, characterData: true });
  });
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...picture) {
    if (this.canvas.id === 'screen') watched.paints.push(performance.now());
    return draw.apply(this, picture);
  };
  window.addEventListener('keydown', (event) => watched.keys.push(event.timeStamp), true);
}

before(async () => {
  session = await openSession();
  page = await openGame(session.browser, session.server.url, watchPage);
});
after(() => session?.close());

// The rows of the live region as the accessibility tree has them: a text per row; an empty row
// is an empty element, which the tree leaves out (a reader says nothing for it), so where the
// empty rows stand is taken from the page; trailing empty rows left out.
async function accessibleRows() {
  const region = await page.$('#screen-text');
  // Every node, not only those puppeteer finds interesting (it leaves the texts out while the
  // region is not live, as during the name): the texts in order.
  const tree = await page.accessibility.snapshot({ root: region, interestingOnly: false });
  const texts = [];
  const collect = (node) => {
    if (node.role === 'StaticText') texts.push(node.name);
    else for (const child of node.children ?? []) collect(child);
  };
  collect(tree ?? {});
  const empty = await page.$$eval('#screen-text > *', (rows) => rows.map((row) => row.textContent === ''));
  let next = 0;
  const rows = empty.map((isEmpty) => (isEmpty ? '' : texts[next++] ?? '(not in the tree)'));
  rows.push(...texts.slice(next));
  while (rows.length && rows[rows.length - 1] === '') rows.pop();
  return rows;
}

// The rows a screenshot shows, trailing blanks and empty rows left out.
function shownRows(file, mode) {
  const rows = screenText(file, mode).split('\n');
  while (rows.length && rows[rows.length - 1] === '') rows.pop();
  return rows;
}

// Whether the rows heard are the rows shown, picture cells aside: where the screen shows a cell
// that is part of a picture (the decoder's '?' for a cell that is no character, or a character in
// a run of cells with one: a picture's line can look like '_') or line entry's cursor, the text
// may have a blank; everything else is the same, character by character.
function sameRows(shown, heard) {
  const inPicture = (row, at) => {
    let from = at;
    let to = at;
    while (from > 0 && row[from - 1] !== ' ') from--;
    while (to < row.length - 1 && row[to + 1] !== ' ') to++;
    return /[?█]/.test(row.slice(from, to + 1));
  };
  for (let i = 0; i < Math.max(shown.length, heard.length); i++) {
    const row = shown[i] ?? '';
    const text = heard[i] ?? '';
    if (text.length > row.length) return false;
    for (let at = 0; at < row.length; at++) {
      const c = text[at] ?? ' ';
      if (c !== row[at] && !(c === ' ' && inPicture(row, at))) return false;
    }
  }
  return true;
}

// Waits (up to 20 s) until the accessibility tree's last row is this one.
async function waitForLastRow(row) {
  const deadline = Date.now() + 20000;
  while ((await accessibleRows()).at(-1) !== row) {
    if (Date.now() > deadline) throw new Error(`the row ${row} never came:\n${(await accessibleRows()).join('\n')}`);
    await sleep(100);
  }
}

const changeCount = () => page.evaluate(() => window.__jorpText.changes.length);

// Waits (up to 20 s) until the screenshot shows a screen that starts with `first`, the live region
// has changed since it had `since` changes, and the accessibility tree holds exactly the
// screen's rows; returns them. Throws with both.
async function expectMirrored(what, first, mode = 7, since = -1) {
  const deadline = Date.now() + 20000;
  let shown = [];
  let heard = [];
  let file = '';
  for (;;) {
    file = await screenshot(page, what.replace(/[^a-z0-9]+/gi, '-'));
    try {
      shown = shownRows(file, mode);
    } catch (error) {
      shown = [`(unreadable: ${error.stderr || error.message})`];
    }
    heard = await accessibleRows();
    const arrived = shown.length > 0 && shown[0].startsWith(first) && (await changeCount()) > since;
    if (arrived && sameRows(shown, heard)) return heard;
    if (Date.now() > deadline) break;
    await sleep(150);
  }
  throw new Error(
    `${what}: the accessibility tree does not hold the screen (${file});\nshown:\n${shown.join('\n')}\n` +
      `accessibility tree:\n${heard.join('\n')}`,
  );
}

// A key, then the screen it leads to, mirrored; the live region changed exactly once for it.
async function keyToScreen(key, what, first, mode = 7) {
  const before = await changeCount();
  await press(page, key);
  const rows = await expectMirrored(what, first, mode, before);
  await sleep(600); // nothing more comes
  assert.equal((await changeCount()) - before, 1, `${what}: the live region changed ${(await changeCount()) - before} times`);
  return rows;
}

test('the page has a live region in Dutch and the canvas is the game\'s application region', async () => {
  const page0 = await page.evaluate(() => {
    const region = document.getElementById('screen-text');
    const style = getComputedStyle(region);
    return {
      lang: region.lang,
      live: region.getAttribute('aria-live'),
      hidden: region.getBoundingClientRect().width <= 1 && style.display !== 'none' && style.visibility !== 'hidden',
      translate: region.translate,
    };
  });
  assert.deepEqual(page0, { lang: 'nl', live: 'polite', hidden: true, translate: true });
});

test('the dedication, the name as it is typed, and its echo are in the accessibility tree', async () => {
  await press(page, 'Enter');
  const dedication = await expectMirrored('the dedication', 'Dit is het spannende en ontroerende');
  assert.equal(dedication.at(-1), 'typ in als je durft.');
  // While the name is asked the game's text field has the focus (input methods type into it).
  const focused = await page.evaluate(() => document.activeElement.id);
  assert.equal(focused, 'text-field', 'the game does not have the focus');
  // Focus is never lost to the page or the hidden text: a click beside the picture and a blur
  // give it back to the game.
  await page.mouse.click(5, 5);
  await page.evaluate(() => document.activeElement.blur());
  await sleep(100);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'text-field', 'the focus was lost');
  assert.equal((await changeCount()), 1, 'the dedication was not announced once');
  await press(page, 'A', 'n', 'n', 'a');
  await waitForLastRow('Anna');
  const typed = await expectMirrored('the typed name', 'Dit is het spannende en ontroerende');
  assert.equal(typed.at(-1), 'Anna');
  await keyToScreen('Enter', 'the echo of the name', 'oh, heet jouw vriendin Anna?');
  await keyToScreen('7', 'the age screen', 'Zo, dus jij bent 7');
  await keyToScreen('k', 'the second key-wait', 'Zo, dus jij bent 7');
  await keyToScreen('l', 'the main menu', 'welkom in het kopmenu');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the picture lost the focus after the name');
});

test('a key at a prompt reaches the picture within one animation frame, and a waiting page is idle', async () => {
  const latencies = [];
  for (let i = 0; i < 4; i++) {
    for (const [key, first] of [['2', 'welk programma wil je bekijken?'], ['3', 'welkom in het kopmenu']]) {
      await press(page, key);
      await expectMirrored(`key ${key}`, first);
      latencies.push(
        await page.evaluate(() => {
          const t = window.__jorpText;
          const key = t.keys[t.keys.length - 1];
          return t.paints.find((paint) => paint >= key) - key;
        }),
      );
    }
  }
  latencies.sort((a, b) => a - b);
  const median = latencies[Math.floor(latencies.length / 2)];
  assert.ok(median < 1000 / 60, `a key took ${median.toFixed(1)} ms to the picture (${latencies.map((l) => l.toFixed(1))})`);
  await sleep(1500);
  const before = await page.metrics();
  await sleep(3000);
  const busy = (await page.metrics()).TaskDuration - before.TaskDuration;
  assert.ok(busy < 0.03, `the page at the main menu kept its main thread busy for ${busy.toFixed(3)} s of 3`);
});

test('the opening is announced once, and every pass of the redo gag adds its rows', async () => {
  const opening = await keyToScreen('1', 'the opening', 'Op een dag werd Jorp geboren,');
  assert.ok(opening.includes('Dit is jorp:'), 'the row beside the face is missing');
  assert.equal(opening.at(-1), 'toets een toets');
  // The story tune fills the sound queue for about twelve seconds; then the first "?" comes.
  await waitForLastRow('?');
  await expectMirrored('the first pass of the redo gag', '');
  await sleep(500);
  const regionNode = await page.evaluate(() => document.getElementById('screen-text').lastElementChild.textContent);
  assert.equal(regionNode, '?');
  for (const key of ['a', 'b', 'c', 'd']) {
    const before = await changeCount();
    const kept = await page.evaluateHandle(() => document.getElementById('screen-text').lastElementChild);
    await press(page, key);
    const rows = await expectMirrored(`the redo gag after ${key}`, '', 7, before);
    assert.deepEqual(rows.slice(-2), ['redo from start', '?']);
    await sleep(500);
    assert.equal((await changeCount()) - before, 1);
    // The rows already there stay: only the new ones are added (and announced).
    assert.ok(await kept.evaluate((row) => row.isConnected), 'the screen was replaced, not added to');
  }
  await keyToScreen('e', 'the end of the redo gag', '');
  await keyToScreen(' ', 'the crossroads', 'Grote Jorp ging dus op pad.');
});

test('a village\'s square, a reply screen and the bank\'s queue row by row', async () => {
  const before = await changeCount();
  await press(page, '2');
  // The loading gag: the village's picture, left out; its rows announced once.
  const loading = await expectMirrored('the loading gag', '', 7, before);
  assert.ok(loading.some((row) => /entering kerkenhuis/.test(row)), `no Kerkenhuis in:\n${loading.join('\n')}`);
  await expectMirrored('the square of Kerkenhuis', 'Jorp kwam aan in Kerkenhuis.', 7, before + 1);
  await sleep(600);
  assert.equal((await changeCount()) - before, 2, 'the loading gag and the square were not announced once each');
  await keyToScreen('1', 'the bakery', 'Grote Jorp stapt koen de bakker binnen.');
  await keyToScreen('5', 'a reply screen of the bakery', 'Ik zou graag wat belegde broodjes');
  await keyToScreen(' ', 'the bakery again', 'Grote Jorp stapt koen de bakker binnen.');
  await keyToScreen('6', 'the square again', 'Jorp kwam aan in Kerkenhuis.');

  // The bank: four rows, then a row every two seconds, each announced as it comes.
  const start = await changeCount();
  await press(page, '3');
  await expectMirrored('the bank', 'Grote Jorp komt de WHFTZ-bank binnen', 7, start);
  const queue = ['effe wachten', 'effe wachten', 'pizza!', 'aan de beurt!'];
  for (let i = 0; i < queue.length; i++) {
    const deadline = Date.now() + 6000;
    for (;;) {
      const rows = await accessibleRows();
      if (rows.length === 5 + i && rows.at(-1) === queue[i]) break;
      if (Date.now() > deadline) throw new Error(`the queue's row ${queue[i]} never came:\n${rows.join('\n')}`);
      await sleep(100);
    }
    await expectMirrored(`the queue's row ${i + 1}`, 'Grote Jorp komt de WHFTZ-bank binnen');
  }
  const menu = await expectMirrored('the bank menu', 'Grote Jorp komt de WHFTZ-bank binnen', 7, start + 5);
  assert.equal(menu.at(-1), '4 Shit, verkeerde bank, doei!');
  await sleep(600);
  const changes = (await changeCount()) - start;
  assert.ok(changes >= 5 && changes <= 6, `the bank's queue changed the live region ${changes} times`);
});

test('the errands to the statue, and the thief alarm announced a handful of times, not a hundred', async () => {
  await keyToScreen('3', 'the money', 'Nou, hier vervelend pestventje,');
  await keyToScreen(' ', 'the square after the bank', 'Jorp kwam aan in Kerkenhuis.');
  await keyToScreen('2', 'the butcher', '');
  await keyToScreen('4', 'the sausage sale', 'hier is je worst ventje');
  let before = await changeCount();
  await press(page, ' ');
  await expectMirrored('the butcher again', '', 7, before);
  await keyToScreen('3', 'the square with the sausage', 'Jorp kwam aan in Kerkenhuis.');
  await keyToScreen('1', 'the bakery with the sausage', 'Grote Jorp stapt koen de bakker binnen.');
  await keyToScreen('7', 'the delivery', 'Heerlijk, worst!');
  await press(page, ' ');
  await expectMirrored('the statue', 'Jorp liep door het donkere woud.');
  await sleep(600);
  before = await changeCount();
  await press(page, '1');
  await sleep(8000); // a hundred frames of a sixteenth of a second
  const alarm = await expectMirrored('the thief alarm', 'geen dieven in dit huis!', 9);
  assert.equal(alarm.at(-1), `${' '.repeat(35)}game over`);
  const changes = (await changeCount()) - before;
  assert.ok(changes >= 1 && changes <= 5, `the thief alarm changed the live region ${changes} times`);
  await press(page, 'q');
  await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
  // The last screen stays readable after the end.
  assert.deepEqual((await accessibleRows()).slice(0, 1), ['geen dieven in dit huis!']);
});

test('a second run to the quit, followed from the accessibility tree', async () => {
  const before = await changeCount();
  await press(page, 'Enter');
  await expectMirrored('the dedication of the second run', 'Dit is het spannende en ontroerende', 7, before);
  await press(page, 'B', 'o');
  await waitForLastRow('Bo');
  // The text can be selected and copied: Ctrl+C with a selection copies it and is not the
  // game's (which would break the name entry); the focus stays with the game.
  await page.evaluate(() => {
    window.__jorpCopied = null;
    document.addEventListener('copy', () => {
      window.__jorpCopied = window.getSelection().toString();
    });
    window.getSelection().selectAllChildren(document.getElementById('screen-text'));
  });
  await pressWith(page, ['Control'], 'c');
  const copied = await page.evaluate(() => window.__jorpCopied);
  assert.ok(copied?.includes('hoe heet jorp zijn vriendinnetje?\ntyp in als je durft.\nBo'), `copied: ${copied}`);
  await page.evaluate(() => window.getSelection().removeAllRanges());
  await sleep(500);
  assert.equal((await accessibleRows()).at(-1), 'Bo', 'Ctrl+C reached the game');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'text-field');
  await keyToScreen('Enter', 'the echo', 'oh, heet jouw vriendin Bo?');
  await keyToScreen('5', 'the age screen', 'Zo, dus jij bent 5');
  await keyToScreen('x', 'the second key-wait', 'Zo, dus jij bent 5');
  await keyToScreen('y', 'the main menu', 'welkom in het kopmenu');
  await keyToScreen('3', 'the quit confirmation', 'wil je echt weg?');
  await keyToScreen('j', 'the farewell', 'wil je echt weg?');
  assert.equal((await accessibleRows()).at(-1), 'thank you for trying this bugfullprogram');
  await press(page, 'Space');
  await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
  assert.deepEqual(page.errors, []);
});
