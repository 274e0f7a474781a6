// The web version on an emulated phone (Chromium's device emulation: the screen, pixel ratio and
// touch of a Pixel 5): the whole story to the victory in portrait by touch alone, the name typed
// through the keyboard opener as a phone's keyboard commits it; in landscape to the first village
// and back; swipes that change nothing; a tap's key within one animation frame. Then what every
// page has: input-method text on a desktop page, the leave-page question, offline play after one
// visit and the new build after a rebuild, and the single file played from the disk.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import {
  commitText,
  compose,
  expectCanvasFits,
  expectRows,
  expectScreen,
  expectScreenStays,
  launchBrowser,
  openGame,
  openGameOn,
  openSession,
  pageShot,
  pageState,
  phones,
  press,
  serveSite,
  site,
  sleep,
  swipe,
  tap,
  typeCharacter,
} from './web_session.mjs';
import {
  allVillages,
  enterVillage,
  finaleToVictory,
  introduction,
  keyboardPlayer,
  storyOpening,
  touchPlayer,
} from './story_steps.mjs';

let session;
before(async () => {
  session = await openSession({ viewport: null });
});
after(() => session?.close());

const here = path.dirname(fileURLToPath(import.meta.url));
const pageSource = path.join(here, '..', '..', 'src', 'platform', 'web');
const singleFile = path.join(site, '..', 'grote-jorp.html');

const nameQuestion = 'hoe heet jorp zijn vriendinnetje?\ntyp in als je durft.';
const mainMenu = 'welkom in het kopmenu';

// Runs in the page before its own scripts: the time the page is given every tap's release (the
// browser's own delivery before it is none of the page's doing) and the time of every picture
// drawn onto the game's canvas.
function timeTaps() {
  const times = { taps: [], draws: [] };
  window.__jorpTimes = times;
  window.addEventListener('pointerup', () => times.taps.push(performance.now()), true);
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...options) {
    if (this.canvas.id === 'screen') times.draws.push(performance.now());
    return draw.apply(this, options);
  };
}

// The phone's keyboard: opened by the keypad's keyboard opener, its committed text, its Enter.
const phoneKeyboard = (page) => async (text) => {
  assert.ok(await page.evaluate(() => document.body.classList.contains('typing-line')), 'the opener does not stand out at the name');
  await tap(page, 'Toetsenbord');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'text-field', 'the opener did not open the keyboard');
  await commitText(page, text);
  await page.keyboard.press('Enter');
  await sleep(300);
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'text-field', 'the phone keyboard stayed open');
};

// Where the page put the picture and the keys, in CSS px.
const pageLayout = (page) =>
  page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    };
    const canvas = document.getElementById('screen');
    return {
      viewport: { width: innerWidth, height: innerHeight },
      canvas: box(canvas),
      drawable: { width: canvas.width, height: canvas.height },
      keypadShown: !document.getElementById('keypad').hidden,
      endedBar: box(document.getElementById('ended')),
      keys: [...document.querySelectorAll('#keypad button')].map((button) => ({
        name: button.getAttribute('aria-label'),
        tag: button.tagName,
        ...box(button),
      })),
    };
  });

test('portrait, by touch alone: the whole story to the victory', { timeout: 900000 }, async () => {
  const page = await openGameOn(session.browser, session.server.url, { device: phones.portrait, scripts: [timeTaps] });
  const card = await page.evaluate(() => document.getElementById('title').innerText);
  assert.match(card, /Tik op het scherm om te beginnen/);
  await pageShot(page, 'portrait-title');
  assert.equal((await pageLayout(page)).keypadShown, false, 'the keypad shows on the title card');
  await page.tap('#title');
  await expectRows(page, 'the name question on a phone', nameQuestion);
  await pageShot(page, 'portrait-name-question');

  // The keys: real buttons named by their keys, a thumb's size, below the picture, which spans
  // the width at the top in the 4:3 shape, its canvas drawn in whole device pixels.
  const layout = await pageLayout(page);
  assert.ok(layout.keypadShown, 'no keypad on a phone');
  assert.deepEqual(layout.keys.map((key) => key.name).sort(),
    ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'Enter', 'Esc', 'spatie', 'Toetsenbord', 'j', 'n'].sort());
  for (const key of layout.keys) {
    assert.equal(key.tag, 'BUTTON');
    assert.ok(key.width >= 44 && key.height >= 44, `the key ${key.name} is ${key.width} × ${key.height} px`);
    assert.ok(key.y >= layout.canvas.y + layout.canvas.height - 0.5, `the key ${key.name} is not below the picture`);
    assert.ok(key.y + key.height <= layout.viewport.height, `the key ${key.name} is off the screen`);
  }
  assert.equal(layout.canvas.y, 0);
  assert.ok(layout.canvas.width >= layout.viewport.width - 2, `the picture is ${layout.canvas.width} px of ${layout.viewport.width}`);
  assert.equal(layout.drawable.width * 3, layout.drawable.height * 4, `the canvas is ${layout.drawable.width} × ${layout.drawable.height}`);

  const player = touchPlayer(page, phoneKeyboard(page));
  await introduction(player);
  await pageShot(page, 'portrait-main-menu');

  await storyOpening(player);
  await pageShot(page, 'portrait-crossroads');
  await allVillages(player);
  await finaleToVictory(player);
  await pageShot(page, 'portrait-credits');
  await tap(page, 'spatie');
  await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
  assert.deepEqual(await pageState(page), { state: 'ended', exitCode: '0' });
  await pageShot(page, 'portrait-ended');
  // The end's bar, with its "play again", right below the last screen.
  const end = await pageLayout(page);
  assert.ok(Math.abs(end.endedBar.y - (end.canvas.y + end.canvas.height)) < 1, `the end's bar is at ${end.endedBar.y} px, the picture ends at ${end.canvas.y + end.canvas.height}`);
  await expectCanvasFits(page, 'the last screen on the phone');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('landscape, by touch: the picture at full height, the keys beside it; to the first village and back', { timeout: 300000 }, async () => {
  const page = await openGameOn(session.browser, session.server.url, { device: phones.landscape });
  await page.tap('#title');
  await expectRows(page, 'the name question in landscape', nameQuestion);
  const layout = await pageLayout(page);
  assert.ok(layout.keypadShown);
  assert.equal(layout.canvas.x, 0);
  assert.equal(layout.canvas.y, 0);
  assert.ok(layout.canvas.height >= layout.viewport.height - 2, `the picture is ${layout.canvas.height} px high of ${layout.viewport.height}`);
  for (const key of layout.keys) {
    assert.ok(key.width >= 44 && key.height >= 44, `the key ${key.name} is ${key.width} × ${key.height} px`);
    assert.ok(key.x >= layout.canvas.width - 0.5, `the key ${key.name} is not beside the picture`);
  }
  await pageShot(page, 'landscape-name-question');

  // The phone's keyboard opens over the lower part of the screen: the picture fits in what stays
  // visible, so the row being typed stays in view; the keypad waits until the keyboard closes.
  await tap(page, 'Toetsenbord');
  const full = phones.landscape.viewport;
  await page.setViewport({ ...full, height: 160 });
  await sleep(300);
  const typing = await pageLayout(page);
  assert.equal(typing.keypadShown, false, 'the keypad shows beside the phone keyboard');
  assert.ok(typing.canvas.y >= 0 && typing.canvas.y + typing.canvas.height <= 160, `the picture is at ${typing.canvas.y} + ${typing.canvas.height} px`);
  await commitText(page, 'Bo');
  await expectRows(page, 'the name typed above the phone keyboard', `${nameQuestion}\nBo█`);
  await expectCanvasFits(page, 'the picture above the phone keyboard');
  await pageShot(page, 'landscape-phone-keyboard');
  await page.setViewport(full);
  await page.evaluate(() => document.getElementById('text-field').blur());
  await sleep(300);
  assert.ok((await pageLayout(page)).keypadShown, 'the keypad did not come back');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await expectRows(page, 'the name emptied again', `${nameQuestion}\n█`);

  const player = touchPlayer(page, phoneKeyboard(page));
  await introduction(player);
  await storyOpening(player);
  await enterVillage(player, '2', 'kerkenhuis');
  await expectRows(page, 'the Kerkenhuis square', 'Jorp kwam aan in Kerkenhuis.', { seconds: 120 });
  await pageShot(page, 'landscape-kerkenhuis');
  await tap(page, 'Esc');
  await expectRows(page, 'the main menu after Escape', mainMenu);
  await pageShot(page, 'landscape-main-menu');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('other sizes: an iPhone 13 upright and a tablet, the picture readable and the keys a thumb\'s size', async () => {
  for (const device of [phones.iphone, phones.tablet]) {
    const page = await openGameOn(session.browser, session.server.url, { device });
    await page.tap('#title');
    await expectRows(page, `the name question on ${device.name}`, nameQuestion);
    await pageShot(page, device.name.replace(/ /g, '-'));
    const layout = await pageLayout(page);
    assert.ok(layout.keypadShown);
    assert.equal(layout.canvas.y, 0);
    for (const key of layout.keys) {
      assert.ok(key.width >= 44 && key.height >= 44, `the key ${key.name} is ${key.width} × ${key.height} px on ${device.name}`);
      assert.ok(key.y >= layout.canvas.height - 0.5 && key.y + key.height <= layout.viewport.height, `the key ${key.name} is not below the picture on ${device.name}`);
    }
    await page.close();
  }
});

test('swipes over the picture and the keypad change nothing: the page stays, no key reaches the game', async () => {
  const page = await openGameOn(session.browser, session.server.url, { device: phones.portrait, scripts: [timeTaps] });
  await page.tap('#title');
  const question = `${nameQuestion}\n█`;
  await expectRows(page, 'the name question', question);
  const history = await page.evaluate(() => history.length);
  const layout = await pageLayout(page);
  const picture = { x: layout.canvas.width / 2, y: layout.canvas.height / 2 };
  const key = layout.keys.find((k) => k.name === '5');
  const onKey = { x: key.x + key.width / 2, y: key.y + key.height / 2 };
  for (const from of [picture, onKey]) {
    await swipe(page, from, { x: from.x - 150, y: from.y });
    await swipe(page, { x: 5, y: from.y }, { x: 200, y: from.y });
    await swipe(page, from, { x: from.x + 150, y: from.y });
    await swipe(page, from, { x: from.x, y: from.y + 250 });
    await swipe(page, { x: from.x, y: from.y - 40 }, { x: from.x, y: from.y + 40 }, 2);
  }
  // The name is still empty: no digit, no Space, no Enter went to the game.
  await expectRows(page, 'the name question after the swipes', question);
  const stayed = await page.evaluate(() => ({
    state: document.body.dataset.state,
    history: history.length,
    scroll: [window.scrollX, window.scrollY, document.scrollingElement.scrollTop],
    zoom: window.visualViewport.scale,
    pressed: document.querySelectorAll('#keypad .pressed').length,
  }));
  assert.deepEqual(stayed, { state: 'running', history, scroll: [0, 0, 0], zoom: 1, pressed: 0 });
  assert.equal(page.url(), session.server.url);
  // The keys still answer a tap, and its key reaches the game, its screen drawn, within one
  // animation frame.
  const draws = await page.evaluate(() => window.__jorpTimes.draws.length);
  await tap(page, '5');
  await expectRows(page, 'a tap after the swipes', `${nameQuestion}\n5█`);
  const times = await page.evaluate((from) => ({ tap: window.__jorpTimes.taps.at(-1), draw: window.__jorpTimes.draws[from] }), draws);
  const delay = times.draw - times.tap;
  assert.ok(delay >= 0 && delay < 1000 / 60, `the tap's screen came ${delay.toFixed(1)} ms after the tap`);
  console.log(`a tap's key on the screen after ${delay.toFixed(1)} ms`);
  await page.close();
});

test('a key pressed and slid off forgets the press: the next click without a finger (a screen reader\'s) types it', async () => {
  const page = await openGameOn(session.browser, session.server.url, { device: phones.portrait });
  await page.tap('#title');
  const question = `${nameQuestion}\n█`;
  await expectRows(page, 'the name question', question);
  const layout = await pageLayout(page);
  const key = layout.keys.find((k) => k.name === '5');
  const onKey = { x: key.x + key.width / 2, y: key.y + key.height / 2 };
  // Down on 5, up on the picture: no key.
  await swipe(page, onKey, { x: layout.canvas.width / 2, y: layout.canvas.height / 2 });
  await expectRows(page, 'the name question after the slide', question);
  // A screen reader activates the key with a click of its own, no pointer.
  await page.$eval('#keypad button[aria-label="5"]', (button) => button.click());
  await expectRows(page, 'the click without a finger', `${nameQuestion}\n5█`);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#keypad .pressed').length), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('an input method on a desktop page: committed text and a composition reach the name once', async () => {
  const desktop = await launchBrowser();
  try {
    const page = await openGame(desktop, session.server.url);
    assert.equal(await page.evaluate(() => document.getElementById('keypad').hidden), true);
    await press(page, 'Enter');
    await expectScreen(page, 'the name question', `*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n\n${nameQuestion}\n█`);
    assert.equal(await page.evaluate(() => document.getElementById('keypad').hidden), true, 'a keypad on the desktop');
    await page.keyboard.type('Ann', { delay: 60 });
    await commitText(page, 'a ');
    await typeCharacter(page, 'é');
    await compose(page, ['e', '¨', 'ë'], 'ë');
    // Text without a code page 437 character is dropped, as a key's is.
    await commitText(page, '€');
    await expectScreen(page, 'the name with the input method\'s text', `*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n\n${nameQuestion}\nAnna éë█`);
    await press(page, 'Enter');
    await expectRows(page, 'the echo of the name', 'oh, heet jouw vriendin Anna éë?');
    // The browser's zoom keys are the browser's: not suppressed, and no key for the game.
    for (const key of ['Equal', 'Minus']) {
      await page.keyboard.down('Control');
      await page.keyboard.press(key);
      await page.keyboard.up('Control');
    }
    const zoomKeys = await page.evaluate(() => window.__jorpTest.keys.filter((key) => key.key === '=' || key.key === '-'));
    assert.equal(zoomKeys.length, 2);
    assert.ok(zoomKeys.every((key) => !key.prevented), 'the page kept the browser from zooming');
    await expectScreenStays(page, 'the zoom keys', `*\n*\n*\ntyp in:`);
    assert.deepEqual(page.errors, []);
  } finally {
    await desktop.close();
  }
});

test('leaving the page during a run asks first; not on the title card, nor after the end', async () => {
  const asked = [];
  const watch = (page) => page.on('dialog', async (dialog) => {
    asked.push(dialog.type());
    await dialog.dismiss();
  });
  const onTitle = await openGame(session.browser, session.server.url);
  watch(onTitle);
  await onTitle.close({ runBeforeUnload: true });
  await sleep(500);
  assert.deepEqual(asked, [], 'the title card asked before leaving');

  const running = await openGame(session.browser, session.server.url);
  watch(running);
  await press(running, 'Enter');
  await expectRows(running, 'the name question', nameQuestion);
  await running.close({ runBeforeUnload: true });
  await sleep(500);
  assert.deepEqual(asked, ['beforeunload'], 'leaving a run did not ask');
  assert.equal(running.isClosed(), false, 'the page closed although the player stayed');
  assert.equal((await pageState(running)).state, 'running');

  // After the end: Ctrl+C in the name, a key, the end.
  await running.keyboard.down('Control');
  await running.keyboard.press('c');
  await running.keyboard.up('Control');
  await expectRows(running, 'the break', 'Hit any key to return to system');
  await press(running, 'q');
  await running.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
  await running.close({ runBeforeUnload: true });
  await sleep(500);
  assert.deepEqual(asked, ['beforeunload'], 'the ended page asked before leaving');
});

test('offline after one visit; after a rebuild the new version is served from the next start', async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'jorp-site-'));
  fs.cpSync(site, copy, { recursive: true });
  let served = await serveSite(copy);
  const context = await session.browser.createBrowserContext();
  try {
    const page = await openGame(context, served.url);
    // Reloading during the run: the player leaves.
    page.on('dialog', (dialog) => dialog.accept());
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'title' && navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const kept = await page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('grote-jorp-')));
    assert.equal(kept.length, 1, `caches: ${kept}`);

    // No network at all: the served site is gone.
    await served.close();
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'title', { timeout: 30000 });
    await press(page, 'Enter');
    await expectRows(page, 'the name question offline', nameQuestion);

    // A rebuild: a changed page and the service worker the build writes for it.
    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>De avonturen van Grote Jorp</title>', '<title>De avonturen van Grote Jorp (nieuw)</title>'));
    execFileSync('python3', [path.join(pageSource, 'build_page.py'), 'offline', path.join(pageSource, 'service_worker.js'), copy]);
    served = await serveSite(copy, served.port);
    // The kept build starts at once (its files come from the cache first); the new build is
    // fetched meanwhile and used from the next start.
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'title', { timeout: 30000 });
    assert.equal(await page.title(), 'De avonturen van Grote Jorp', 'the kept build, at once');
    await page.waitForFunction(async (old) => {
      const registration = await navigator.serviceWorker.getRegistration();
      const names = await caches.keys();
      return names.some((name) => name.startsWith('grote-jorp-') && name !== old) && !registration.installing && !registration.waiting;
    }, { timeout: 30000, polling: 200 }, kept[0]);
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'title', { timeout: 30000 });
    assert.equal(await page.title(), 'De avonturen van Grote Jorp (nieuw)');
    // The new build's worker takes over and keeps only the new files.
    await page.waitForFunction(async (old) => {
      const names = (await caches.keys()).filter((name) => name.startsWith('grote-jorp-'));
      return names.length === 1 && names[0] !== old;
    }, { timeout: 30000, polling: 200 }, kept[0]);
    const renewed = await page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('grote-jorp-')));
    assert.notDeepEqual(renewed, kept, 'the old build stayed kept');
    await served.close();
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'title', { timeout: 30000 });
    assert.equal(await page.title(), 'De avonturen van Grote Jorp (nieuw)', 'offline, the old build came back');
  } finally {
    await context.close();
    await served.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});

test('a damaged single file says it could not be loaded, at once', async () => {
  const whole = fs.readFileSync(singleFile, 'utf8');
  const part = (index) => `<script id="jorp-program-${index}" type="application/octet-stream">`;
  const damaged = {
    'a character that is not base64': whole.replace(part(3), `${part(3)}!`),
    'bytes that do not unzip': whole.replace(part(2), `${part(2)}AAAA`),
    'its last part cut off': whole.replace(/<script id="jorp-program-7"[^]*?jorpProgramPart\(7\);<\/script>\n/, ''),
  };
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'jorp-damaged-'));
  try {
    for (const [how, text] of Object.entries(damaged)) {
      assert.notEqual(text, whole, how);
      const file = path.join(folder, 'grote-jorp.html');
      fs.writeFileSync(file, text);
      const page = await session.browser.newPage();
      await page.goto(`file://${file}`);
      await page.waitForFunction(() => /kon niet worden geladen/.test(document.getElementById('prompt').textContent), { timeout: 10000 })
        .catch(() => assert.fail(`${how}: the page did not say it could not be loaded`));
      const prompt = await page.evaluate(() => document.getElementById('prompt').textContent);
      assert.equal(prompt, 'Het spel kon niet worden geladen.', how);
      await page.close();
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the single file plays from the disk to the main menu; the served page from the disk says why not', async () => {
  const size = fs.statSync(singleFile).size;
  assert.ok(size < 1024 * 1024, `the single file is ${size} bytes`);
  const page = await openGame(session.browser, `file://${singleFile}`);
  await press(page, 'Enter');
  await introduction(keyboardPlayer(page));
  assert.deepEqual(page.errors, []);
  await page.close();

  const served = await session.browser.newPage();
  await served.goto(`file://${path.join(site, 'index.html')}`);
  await served.waitForFunction(() => /grote-jorp\.html/.test(document.getElementById('prompt').textContent), { timeout: 10000 });
  await served.close();
});
