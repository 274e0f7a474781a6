// The page for every player, in headless Chromium with real key events and taps: axe-core
// (WCAG 2.2 A and AA, best practice, label-in-name) finds nothing on the title card, the name
// question with the keypad, the main menu, a village and the ended page; Tab on the title card
// moves to its button, shows its ring and starts nothing; the name typed letter by letter is
// announced by the reader's echo of the text field, which holds it, not by the live region; a
// tap on the picture continues at a key-wait and does nothing at a choice; the transcript keeps
// the earlier screens; with reduced motion asked for, the thief alarm's "game over" stands still
// for its whole time, and the last screen's hint says how it ends; the end is announced and
// "Opnieuw spelen" has the focus. Then every key's label fits it at every size the layout makes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { axeFindings, describeFindings } from './axe_audit.mjs';
import {
  expectRows,
  expectScreenStays,
  launchBrowser,
  openGame,
  openGameOn,
  openSession,
  pageShot,
  phones,
  press,
  screenText,
  screenshot,
  sleep,
  tap,
} from './web_session.mjs';
import { keyboardPlayer, kerkenhuisErrands, mainMenu, storyOpening } from './story_steps.mjs';

let session;
let page;

// Runs in the page before its own scripts: every change of the live region with whether the
// region was live then (a change while it is off is not announced).
function watchRegion() {
  window.__jorpRegion = [];
  document.addEventListener('DOMContentLoaded', () => {
    const region = document.getElementById('screen-text');
    new MutationObserver(() => {
      window.__jorpRegion.push({ live: region.getAttribute('aria-live') !== 'off', text: region.innerText });
    }).observe(region, { childList: true, subtree: true, characterData: true });
  });
}

before(async () => {
  session = await openSession();
  // The keypad shows on this desktop page too (?toetsen), and the player asks for calm motion.
  page = await openGameOn(session.browser, `${session.server.url}?toetsen`, { scripts: [watchRegion] });
  page.pictureOnly = true;
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
});
after(() => session?.close());

async function expectNoFindings(what) {
  const findings = await axeFindings(page);
  assert.equal(findings.length, 0, `${what}: axe finds\n${describeFindings(findings)}`);
}

const announcedChanges = () => page.evaluate(() => window.__jorpRegion.filter((change) => change.live).length);
const focusedId = () => page.evaluate(() => document.activeElement?.id ?? '');

// A tap on the middle of the picture, as a finger gives it.
async function tapPicture() {
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  await page.touchscreen.tap(box.x, box.y);
  await sleep(80);
}

test('the title card: nothing for axe, Tab goes to its button and shows its ring, and starts nothing', async () => {
  await expectNoFindings('the title card');
  const heading = await page.evaluate(() => {
    const h1 = document.querySelector('main h1');
    return Boolean(h1) && (h1.compareDocumentPosition(document.getElementById('screen')) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0;
  });
  assert.ok(heading, 'the heading does not come before the game area in main');
  const unfocused = await page.screenshot({ encoding: 'base64' });
  await press(page, 'Tab');
  assert.equal(await focusedId(), 'fullscreen', 'Tab did not go to the full-screen button');
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'title', 'Tab started a game');
  const focused = await page.screenshot({ encoding: 'base64' });
  await pageShot(page, 'title-card-tab');
  assert.notEqual(focused, unfocused, 'the focused button looks as it did unfocused');
  const button = await page.evaluate(() => {
    const r = document.getElementById('fullscreen').getBoundingClientRect();
    return { width: r.width, height: r.height };
  });
  assert.ok(button.width >= 44 && button.height >= 44, `the full-screen button is ${button.width} × ${button.height} px`);
  // The text field is neither reachable nor heard while no name is typed.
  assert.deepEqual(await page.evaluate(() => [document.getElementById('text-field').tabIndex, document.getElementById('text-field').getAttribute('aria-hidden')]), [-1, 'true']);
  await press(page, 'Tab');
  assert.notEqual(await focusedId(), 'text-field');
  await page.evaluate(() => document.activeElement.blur());
});

test('the name question with the keypad: nothing for axe; the name heard once, held by the field', async () => {
  await press(page, 'Enter');
  await expectRows(page, 'the name question', 'hoe heet jorp zijn vriendinnetje?\ntyp in als je durft.');
  await sleep(500);
  await expectNoFindings('the name question with the keypad');
  // The keyboard key gives the field the focus (it opens a phone's keyboard).
  await tap(page, 'Toetsenbord');
  assert.equal(await focusedId(), 'text-field');
  assert.equal(await page.evaluate(() => document.getElementById('text-field').getAttribute('aria-hidden')), null, 'the field is hidden while the name is typed');
  const before = await announcedChanges();
  // Slower than the region settles: each letter would have been announced on its own.
  for (const letter of 'Anna') {
    await press(page, letter);
    await sleep(400);
  }
  const field = await page.evaluate(() => {
    const input = document.getElementById('text-field');
    return { value: input.value, caret: input.selectionStart, live: document.getElementById('screen-text').getAttribute('aria-live') };
  });
  assert.deepEqual(field, { value: 'Anna', caret: 4, live: 'off' });
  // The region still holds the row, for review.
  assert.match(await page.evaluate(() => document.getElementById('screen-text').innerText), /\nAnna$/);
  await press(page, 'ArrowLeft', 'ArrowLeft');
  await sleep(200);
  assert.equal(await page.evaluate(() => document.getElementById('text-field').selectionStart), 2, 'the caret is not at the game\'s cursor');
  assert.ok((await announcedChanges()) - before <= 1, `the typed name changed the live region ${(await announcedChanges()) - before} times`);
  const echoFrom = await announcedChanges();
  await press(page, 'Enter');
  await expectRows(page, 'the echo of the name', 'oh, heet jouw vriendin Anna?');
  await sleep(600);
  assert.equal((await announcedChanges()) - echoFrom, 1, 'the echo was not announced once');
  assert.equal(await page.evaluate(() => document.getElementById('screen-text').getAttribute('aria-live')), 'polite');
  assert.equal(await page.evaluate(() => document.getElementById('text-field').value), '');
  assert.equal(await page.evaluate(() => document.getElementById('text-field').getAttribute('aria-hidden')), 'true');
});

test('a tap on the picture continues at a key-wait and does nothing at a choice; the main menu has nothing for axe', async () => {
  // The age is a choice: a tap gives no key.
  await tapPicture();
  await expectScreenStays(page, 'a tap at the age question', 'oh, heet jouw vriendin Anna?\n*\n*\n*');
  await press(page, '5');
  await expectRows(page, 'the age screen', 'Zo, dus jij bent 5 hm, je lijkt');
  await tapPicture();
  await expectRows(page, 'the second key-wait after a tap', 'druk nog maar een keer');
  await tapPicture();
  await expectRows(page, 'the main menu after a tap', 'welkom in het kopmenu');
  await tapPicture();
  await expectScreenStays(page, 'a tap at the main menu', mainMenu);
  await sleep(300);
  await expectNoFindings('the main menu');
  assert.equal(await focusedId(), 'screen');
  const description = await page.evaluate(() => document.getElementById(document.getElementById('screen').getAttribute('aria-describedby')).textContent);
  assert.match(description, /F6/);
  assert.match(description, /Ctrl\+L/);
});

test('a village has nothing for axe, and the transcript holds the earlier screens', async () => {
  const player = keyboardPlayer(page);
  await storyOpening(player);
  await kerkenhuisErrands(player);
  await sleep(500);
  await expectNoFindings('a village');
  const transcript = await page.evaluate(() => {
    const element = document.getElementById('transcript');
    return {
      text: element.innerText,
      rows: [...element.querySelectorAll('div > div')].map((row) => row.textContent),
      live: element.getAttribute('aria-live'),
      role: element.closest('[role=log], [aria-live]')?.id ?? null,
    };
  });
  for (const row of ['Dit is het spannende en ontroerende', 'oh, heet jouw vriendin Anna?', 'welkom in het kopmenu', 'Op een dag werd Jorp geboren,', 'Jorp kwam aan in Kerkenhuis.', 'hier is je worst ventje'])
    assert.ok(transcript.rows.some((text) => text.startsWith(row)), `the transcript lacks ${row}:\n${transcript.rows.slice(-40).join('\n')}`);
  // Newest last, no empty rows (the loading scene's), not a live region.
  const order = ['welkom in het kopmenu', 'Jorp kwam aan in Kerkenhuis.', 'hier is je worst ventje'].map((row) => transcript.rows.findIndex((text) => text.startsWith(row)));
  assert.deepEqual(order, [...order].sort((a, b) => a - b));
  assert.ok(transcript.rows.every((row) => row.trim() !== ''), 'an empty row in the transcript');
  assert.equal(transcript.role, null, 'the transcript is announced');
  assert.ok(transcript.rows.length <= 400, `${transcript.rows.length} rows kept`);
});

test('with calm motion the thief alarm\'s "game over" stands still for its time; then the end is announced', async () => {
  const player = keyboardPlayer(page);
  for (const [key, rows] of [
    ['3', 'Jorp kwam aan in Kerkenhuis.'],
    ['1', 'Grote Jorp stapt koen de bakker binnen.'],
    ['7', 'Heerlijk, worst!'],
    ['spatie', 'Oh ja? En wat is dan het wachtwoord?'],
  ]) {
    await player.press(key);
    await expectRows(page, rows, rows, { seconds: 30 });
  }
  await sleep(500);
  const pressed = Date.now();
  await press(page, '1');
  // A hundred frames of a sixteenth of a second: every look in that time sees "game over".
  await sleep(400);
  let looks = 0;
  while (Date.now() - pressed < 5800) {
    const file = await screenshot(page, 'calm-alarm');
    const rows = screenText(file, 9).split('\n');
    assert.equal(rows[2], `${' '.repeat(35)}game over`, `the alarm blinked (${file})`);
    looks += 1;
  }
  assert.ok(looks >= 10, `only ${looks} looks at the alarm`);
  // The last screen waits after the alarm's time, as without calm motion, with its hint
  // outside the picture.
  await page.waitForFunction(() => !document.getElementById('key-hint').hidden, { timeout: 5000 });
  const heldAfter = Date.now() - pressed;
  assert.ok(heldAfter >= 6000 && heldAfter < 8500, `the last screen waited after ${heldAfter} ms`);
  const hint = await page.evaluate(() => {
    const hint = document.getElementById('key-hint').getBoundingClientRect();
    const picture = document.getElementById('screen').getBoundingClientRect();
    return { text: document.getElementById('key-hint').textContent, top: hint.top, pictureBottom: picture.bottom };
  });
  assert.match(hint.text, /toets/);
  assert.match(hint.text, /tik/);
  assert.ok(hint.top >= hint.pictureBottom - 0.5, 'the hint is on the picture');
  await pageShot(page, 'alarm-held-with-hint');
  await tapPicture();
  await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
  await sleep(300);
  assert.equal(await page.evaluate(() => document.getElementById('end-news').textContent), 'Het spel is afgelopen.');
  assert.equal(await page.evaluate(() => document.getElementById('end-news').getAttribute('role')), 'status');
  assert.equal(await focusedId(), 'again', 'the focus is not on "Opnieuw spelen"');
  assert.equal(await page.evaluate(() => document.getElementById('key-hint').hidden), true);
  await pageShot(page, 'ended');
  await expectNoFindings('the ended page');
  const again = await page.evaluate(() => {
    const r = document.getElementById('again').getBoundingClientRect();
    return { width: r.width, height: r.height };
  });
  assert.ok(again.width >= 44 && again.height >= 44, `"Opnieuw spelen" is ${again.width} × ${again.height} px`);
  // Enter on it plays again; the transcript starts empty.
  await press(page, 'Enter');
  await expectRows(page, 'the second run', 'hoe heet jorp zijn vriendinnetje?');
  assert.equal(await page.evaluate(() => document.getElementById('transcript').childElementCount), 0);
  assert.equal(await page.evaluate(() => document.getElementById('end-news').textContent), '');
});

test('the end of a run in the usual way is announced too, and the keyboard key does not pulse on request', async () => {
  // The name question of the second run: the keyboard key calls without moving.
  const animation = await page.evaluate(() => getComputedStyle(document.getElementById('keyboard-opener')).animationName);
  assert.equal(animation, 'none');
  await press(page, 'B', 'o', 'Enter', '5', ' ', ' ');
  await expectRows(page, 'the main menu', 'welkom in het kopmenu');
  await press(page, '3');
  await expectRows(page, 'the quit question', 'wil je echt weg?');
  await press(page, 'j');
  await expectRows(page, 'the farewell', 'thank you for trying this bugfullprogram');
  await page.waitForFunction(() => !document.getElementById('key-hint').hidden, { timeout: 5000 });
  await press(page, ' ');
  await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
  await sleep(300);
  assert.equal(await page.evaluate(() => document.getElementById('end-news').textContent), 'Het spel is afgelopen.');
  assert.equal(await focusedId(), 'again');
  // Not the key that ended the game: the page stays ended.
  await sleep(500);
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'ended');
  assert.deepEqual(page.errors, []);
});

test('every key\'s label fits its key, and every control is a finger\'s size, at every size the layout makes', async () => {
  const sizes = [
    { name: 'phone upright', device: phones.portrait },
    { name: 'phone sideways', device: phones.landscape },
    { name: 'iPhone', device: phones.iphone },
    { name: 'tablet', device: phones.tablet },
    { name: 'tablet sideways', device: { ...phones.tablet, viewport: { ...phones.tablet.viewport, width: phones.tablet.viewport.height, height: phones.tablet.viewport.width, isLandscape: true } } },
  ];
  const touchBrowser = await launchBrowser({ viewport: null });
  try {
    for (const { name, device } of sizes) {
      const shown = await openGameOn(touchBrowser, session.server.url, { device });
      await shown.tap('#title');
      await shown.waitForFunction(() => !document.getElementById('keypad').hidden, { timeout: 15000 });
      await sleep(300);
      const keys = await keyFits(shown);
      for (const key of keys) {
        assert.ok(key.textWidth <= key.inner + 0.5, `${name}: "${key.label}" is ${key.textWidth} px wide in its key of ${key.inner} px`);
        assert.ok(key.width >= 44 && key.height >= 44, `${name}: the key ${key.label} is ${key.width} × ${key.height} px`);
      }
      assert.equal(keys.length, 16);
      await shown.close();
    }
    // A desktop with ?toetsen, at small and large windows.
    for (const viewport of [{ width: 800, height: 480 }, { width: 1280, height: 720 }, { width: 1920, height: 1080 }, { width: 640, height: 900 }]) {
      const shown = await openGame(touchBrowser, `${session.server.url}?toetsen`);
      await shown.setViewport(viewport);
      await press(shown, 'Enter');
      await shown.waitForFunction(() => !document.getElementById('keypad').hidden, { timeout: 15000 });
      await sleep(300);
      for (const key of await keyFits(shown))
        assert.ok(key.textWidth <= key.inner + 0.5, `${viewport.width} × ${viewport.height}: "${key.label}" is ${key.textWidth} px wide in its key of ${key.inner} px`);
      await shown.close();
    }
  } finally {
    await touchBrowser.close();
  }
});

// Each key of the keypad: its label, the width of its text and the room inside its borders.
function keyFits(shown) {
  return shown.evaluate(() =>
    [...document.querySelectorAll('#keypad button')].map((button) => {
      const range = document.createRange();
      range.selectNodeContents(button);
      const style = getComputedStyle(button);
      const box = button.getBoundingClientRect();
      const borders = parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
      const text = button.textContent.trim();
      return {
        label: text || button.getAttribute('aria-label'),
        textWidth: range.getBoundingClientRect().width,
        inner: box.width - borders,
        width: box.width,
        height: box.height,
        name: button.getAttribute('aria-label'),
      };
    }),
  );
}
