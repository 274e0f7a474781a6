// The web version in headless Chromium, played with real key events from the title card to the
// quit: the start key, the dedication with the welcome tune (heard through the page's audio node
// and checked note by note), a name typed and edited while a bell's pause holds the keys back,
// refused age keys, the full-screen keys and the browser's own keys that must not reach the game,
// the main menu, the program viewer with the circle demo and the placeholder, the quit with the
// key that closes the farewell screen, and the page's end. Then a second run from the page's
// "play again", ended by Ctrl+C in the name. Every screen is read back from a screenshot.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';

import {
  analyseTune,
  canvasPicture,
  colourCount,
  expectCanvasFits,
  expectScreen,
  expectScreenStays,
  openGame,
  openSession,
  pageState,
  press,
  pressWith,
  savedAudio,
  screenText,
  screenshot,
  site,
  sleep,
  soundBlocks,
  soundSince,
  typeCharacter,
  viewport,
} from './web_session.mjs';
import { mainMenu } from './story_steps.mjs';

const dedication = `Dit is het spannende en ontroerende
verhaal van Grote Jorpinus
*
*
*
*
*
*
*
*

hoe heet jorp zijn vriendinnetje?
typ in als je durft.`;
const echoScreen = `oh, heet jouw vriendin Anné?
eeh... dah wis ik niet.
maar goed, Jorp, hoe oud ben je nu?
typ in:`;
const ageScreen = `Zo, dus jij bent 7 hm, je lijkt
ouder dan je bent.
maar dat maakt niet uit, laten
we naar het hoofdmenu gaan`;
const viewer = `welk programma wil je bekijken?
1 het cirkelprogramma

2 het irritante cursus programma

3 terug naar het kopmenu`;
const quitQuestion = `wil je echt weg?
Anné blijft dan voor altijd
opgesloten (zie verhaal)
toets: j of n`;
const farewell = `${quitQuestion}
thank you for trying this bugfullprogram`;

// The welcome tune lasts about 4.6 s from the start.
const welcomeTuneMs = 4600;

let session;
let page;

before(async () => {
  session = await openSession();
  page = await openGame(session.browser, session.server.url);
});
after(() => session?.close());

test('the page opens on its title card and loads only its own files', async () => {
  const card = await page.evaluate(() => document.getElementById('title').innerText);
  assert.match(card, /De avonturen van Grote Jorp/);
  assert.match(card, /Druk op Enter of de spatiebalk, of klik, om te beginnen/);
  await screenshot(page, 'title-card');
  const own = ['/', ...fs.readdirSync(site).map((name) => `/${name}`)];
  const asked = [...new Set(session.server.requests)];
  for (const file of ['/', '/grote-jorp.js', '/grote-jorp.wasm']) assert.ok(asked.includes(file), `${file} was not loaded`);
  assert.deepEqual(asked.filter((name) => !own.includes(name)), [], 'the page asked for files it does not have');
});

test('Enter starts the run: the dedication, with the welcome tune note by note', async () => {
  // The start key is held a moment: its repeats must not reach the name (nor end it).
  await page.keyboard.down('Enter');
  const started = Date.now();
  await expectScreen(page, 'the dedication and the name question', `${dedication}\n█`);
  await page.keyboard.down('Enter');
  await page.keyboard.down('Enter');
  await page.keyboard.up('Enter');
  await expectScreenStays(page, 'the held start key', `${dedication}\n█`);
  assert.equal((await pageState(page)).state, 'running');
  await sleep(started + welcomeTuneMs + 600 - Date.now());
  const audio = await savedAudio(page, 'welcome-tune');
  assert.ok(audio.samples > 0, 'the page rendered no audio');
  analyseTune(audio);
});

test('the name is typed in code page 437 and edited with the editing keys; held keys repeat', async () => {
  await press(page, 'x', 'A', 'n', 'n', 'Home', 'Delete', 'End');
  // é and É have codes 130 and 144; the euro sign has none and is dropped.
  await typeCharacter(page, 'é');
  await typeCharacter(page, '€', 'KeyE');
  await typeCharacter(page, 'É');
  // A held key's repeats go into the type-ahead buffer while it is empty (the game waits here
  // for each key), so each one is typed once the one before it has been.
  await page.keyboard.down('z');
  await expectScreen(page, 'the typed name with a key pressed', `${dedication}\nAnnéÉz█`);
  await page.keyboard.down('z');
  await expectScreen(page, 'the typed name with a repeat', `${dedication}\nAnnéÉzz█`);
  await page.keyboard.down('z');
  await page.keyboard.up('z');
  await expectScreen(page, 'the typed name with a held key', `${dedication}\nAnnéÉzzz█`);
  await press(page, 'Backspace', 'Backspace', 'Backspace', 'Backspace');
  await expectScreen(page, 'the edited name', `${dedication}\nAnné█`);
});

test('after a long silence the audio pauses, and the next sound is heard whole', async () => {
  // The audio keeps running, silent, for 10 s after the last sound, then pauses.
  await page.waitForFunction(() => window.__jorpTest.contexts[0].state === 'suspended', { timeout: 20000 });
  const blocks = await soundBlocks(page);
  await sleep(1000);
  assert.equal(await soundBlocks(page), blocks, 'the paused audio still renders');
  // Up is refused with the bell: 800 Hz for 90 ticks of the generator, about 154 ms.
  await press(page, 'ArrowUp');
  await sleep(800);
  const bell = await soundSince(page, blocks);
  assert.ok(Math.abs(bell.hz - 800) < 8, `the bell sounded at ${bell.hz.toFixed(1)} Hz`);
  // Whole: nothing cut off; lengthened by at most about a block while the audio catches up with
  // the clock again.
  assert.ok(bell.ms > 145 && bell.ms < 154.5 + 30, `the bell sounded for ${bell.ms.toFixed(1)} ms`);
});

test('the browser\'s shortcuts go to the browser only: Ctrl+H, Ctrl+M and Ctrl+I change nothing in the name', async () => {
  const before = await page.evaluate(() => window.__jorpTest.keys.length);
  // Were they the game's, Ctrl+H would delete a letter (Backspace), Ctrl+M end the name (Enter)
  // and Ctrl+I put blanks (Tab).
  for (const letter of ['h', 'm', 'i']) await pressWith(page, ['Control'], letter);
  await expectScreenStays(page, 'the shortcuts at the name', `${dedication}\nAnné█`);
  const shortcuts = await page.evaluate((from) => window.__jorpTest.keys.slice(from).filter((key) => key.key !== 'Control'), before);
  assert.deepEqual(shortcuts.map((key) => key.key), ['h', 'm', 'i']);
  assert.ok(shortcuts.every((key) => !key.prevented), 'the page kept a shortcut from the browser');
});

test('the questions take the name, refuse other keys than an age digit, and lead to the menu', async () => {
  await press(page, 'Enter');
  await expectScreen(page, 'the echo of the name', echoScreen);
  await press(page, '0', 'x', 'Enter', 'Escape', 'ArrowUp', 'F1', 'Tab', 'Backspace', 'F5', 'F12');
  await expectScreenStays(page, 'a refused age key', echoScreen);
  await press(page, '7');
  await expectScreen(page, 'the age screen', ageScreen);

  // F11 and Alt+Enter belong to the page (full screen), never to the game's key-wait.
  await press(page, 'F11');
  await sleep(500);
  assert.equal(await page.evaluate(() => document.fullscreenElement !== null), true, 'F11 did not go full screen');
  await expectScreenStays(page, 'F11', ageScreen);
  await pressWith(page, ['Alt'], 'Enter');
  await sleep(500);
  assert.equal(await page.evaluate(() => document.fullscreenElement), null, 'Alt+Enter did not leave full screen');
  await expectScreenStays(page, 'Alt+Enter', ageScreen);

  await press(page, 'k');
  await expectScreen(page, 'the second key-wait', `${ageScreen}\ndruk nog maar een keer`);
  await press(page, 'l');
  await expectScreen(page, 'the main menu', mainMenu);
});

test('a resized page shows the picture at 4:3 again, with black bars beside it', async () => {
  // The main menu waits with nothing moving: the picture is drawn again only because the canvas
  // changed its size.
  for (const [what, size] of [['a wide page', { width: 1600, height: 900 }], ['a tall page', { width: 700, height: 900 }], ['the first size', viewport]]) {
    await page.setViewport(size);
    await expectScreen(page, `the main menu in ${what}`, mainMenu);
    await expectCanvasFits(page, `the main menu in ${what}`);
  }
});

test('the browser\'s own meaning of the game\'s keys was suppressed', async () => {
  const keys = await page.evaluate(() => window.__jorpTest.keys);
  for (const name of ['Backspace', 'Tab', 'F1', 'F5', 'F11', 'F12', 'Enter', 'ArrowUp', 'Escape']) {
    const events = keys.filter((key) => key.key === name);
    assert.ok(events.length > 0, `no ${name} was pressed`);
    assert.ok(events.every((key) => key.prevented), `the browser kept its meaning of ${name}`);
  }
  // The game's canvas has the focus while it runs (the application region, screen_text.js).
  assert.ok(await page.evaluate(() => document.activeElement === document.getElementById('screen')), 'Tab moved the focus');
  assert.equal(page.url(), session.server.url, 'the page went somewhere else');
});

test('the program viewer: the circle demo in 256 colours, the placeholder, and back', async () => {
  await press(page, '2');
  await expectScreen(page, 'the program viewer', viewer);
  await press(page, 'Escape');
  await expectScreenStays(page, 'Escape at the viewer', viewer);

  await press(page, '1');
  await sleep(1500);
  const demo = await screenshot(page, 'circle-demo');
  const colours = colourCount(demo);
  assert.ok(colours > 100, `the circle demo shows only ${colours} colours (${demo})`);
  // The page answers while the demo draws: the key ends it.
  await press(page, 'x');
  await expectScreen(page, 'the viewer after the demo, in mode 13', viewer, 13);

  await press(page, '2');
  await expectScreen(
    page,
    'the placeholder program on the 80-column screen',
    `helaas, hier had een programma
moeten staan, maar het zat zo vol
bugs dat ik het er niet in heb kunnen
zetten
druk op een toets`,
    9,
  );
  await press(page, 'y');
  await expectScreen(page, 'the viewer after the placeholder', viewer, 13);
  await press(page, '3');
  await expectScreen(page, 'the main menu in mode 13', mainMenu, 13);
});

test('quitting keeps the farewell until one more key, then the page says the game has ended', async () => {
  await press(page, '3');
  await expectScreen(page, 'the quit confirmation', quitQuestion, 13);
  await press(page, 'j');
  await expectScreen(page, 'the farewell, kept in view after the end', farewell, 13);
  assert.equal((await pageState(page)).state, 'running');

  await press(page, 'Space');
  await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
  assert.deepEqual(await pageState(page), { state: 'ended', exitCode: '0' });
  const ended = await page.evaluate(() => document.getElementById('ended').innerText);
  assert.match(ended, /Het spel is afgelopen\./);
  assert.match(ended, /Opnieuw spelen/);
  await screenshot(page, 'ended');
  // The last screen stays on the canvas, drawn again at the canvas's new size (the page's end
  // takes a bar below it): the canvas's pixels are the screen's, not stretched by the page.
  assert.ok(screenText(await canvasPicture(page, 'last-screen'), 13).startsWith(farewell));
  await expectCanvasFits(page, 'the last screen');
  // And again at each new size of the page.
  for (const [what, size] of [['a wide page', { width: 1500, height: 800 }], ['the first size', viewport]]) {
    await page.setViewport(size);
    await sleep(200);
    await expectCanvasFits(page, `the last screen in ${what}`);
    assert.ok(screenText(await canvasPicture(page, 'last-screen-resized'), 13).startsWith(farewell), `the last screen in ${what}`);
  }
});

test('nothing is left running after the end', async () => {
  const audio = await page.evaluate(() => ({
    states: window.__jorpTest.contexts.map((context) => context.state),
    blocks: window.__jorpTest.blocks.length,
  }));
  assert.ok(audio.states.length > 0 && audio.states.every((state) => state === 'closed'), `audio: ${audio.states}`);
  await sleep(1000);
  const before = await page.metrics();
  // Keys other than the page's own Enter and Space change nothing now.
  await press(page, 'a', 'F1', 'Escape');
  await sleep(2000);
  const after = await page.metrics();
  assert.equal(await page.evaluate(() => window.__jorpTest.blocks.length), audio.blocks, 'audio still renders');
  const busy = after.TaskDuration - before.TaskDuration;
  assert.ok(busy < 0.1, `the ended page kept the main thread busy for ${busy.toFixed(3)} s of 2`);
  assert.deepEqual(await pageState(page), { state: 'ended', exitCode: '0' });
  assert.deepEqual(page.errors, []);
});

test('Enter plays again: a new run; keys typed during a pause are kept and do not shorten it', async () => {
  const blocksBefore = await page.evaluate(() => window.__jorpTest.blocks.length);
  await press(page, 'Enter');
  const started = Date.now();
  await expectScreen(page, 'the dedication of the second run', `${dedication}\n█`);
  // Up is refused with the bell, which sounds only when the welcome tune has played out: the
  // keys typed meanwhile wait in the buffer, then arrive in order.
  await press(page, 'ArrowUp', 'B', 'o');
  const typedAt = Date.now() - started;
  assert.ok(typedAt < welcomeTuneMs - 1500, `typing took too long (${typedAt} ms) to test the pause`);
  await expectScreenStays(page, 'typing during the pause', `${dedication}\n█`);
  await expectScreen(page, 'the name typed during the pause', `${dedication}\nBo█`);
  const shownAt = Date.now() - started;
  assert.ok(shownAt >= welcomeTuneMs - 300, `the name appeared after ${shownAt} ms, before the tune ended`);
  const heard = await page.evaluate(
    (from) => window.__jorpTest.blocks.slice(from).some((block) => block.samples.some((s) => Math.abs(s) > 0.05)),
    blocksBefore,
  );
  assert.ok(heard, 'the second run played no tune');
});

test('Ctrl+C in the name ends the run as on the desktop', async () => {
  await pressWith(page, ['Control'], 'c');
  const copy = await page.evaluate(() => window.__jorpTest.keys.filter((key) => key.key === 'c').pop());
  assert.equal(copy.prevented, true, 'the browser kept its meaning of Ctrl+C');
  await expectScreen(page, 'the break', `${dedication}\nBo\n*Break*\nHit any key to return to system`);
  await press(page, 'q');
  await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 10000 });
  assert.deepEqual(await pageState(page), { state: 'ended', exitCode: '1' });
  assert.deepEqual(page.errors, []);
});

test('a click on the title card starts a run too', async () => {
  const second = await openGame(session.browser, session.server.url);
  // The full-screen button on the title card switches to full screen without starting the run.
  await second.click('#fullscreen');
  await sleep(500);
  assert.equal(await second.evaluate(() => document.fullscreenElement !== null), true, 'no full screen');
  assert.equal((await pageState(second)).state, 'title');
  await second.click('#title');
  // The mouse shows the full-screen button for a moment; the screen is read once it has gone.
  await sleep(3000);
  await expectScreen(second, 'the dedication after a click', `${dedication}\n█`);
  assert.equal((await pageState(second)).state, 'running');
  assert.deepEqual(second.errors, []);
  await second.close();
});
