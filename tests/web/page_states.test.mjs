// The page state by state, in Chromium's device emulation of a phone played by touch alone: every
// kind of wait the game has (the title card, the name, a key-wait, a choice, a timed pause, a
// tune, the circle demo, the thief alarm, the held last screen) against every page event (hidden
// and shown, closed and continued, a tap whose click lands elsewhere, a rotation, the reader's
// announcement), one table, each cell saying what the player must get. Then where taps, focus
// and the reader meet: every keypad key at the quit question and at a choice is one key at three
// phone sizes, the farewell stays until the next tap; the ring follows the keyboard and stays
// away from a touch player; the first screens are live before the region falls quiet.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';

import {
  commitText,
  expectCanvasFits,
  expectRows,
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
import { introduction, kerkenhuisErrands, mainMenu, storyOpening, touchPlayer } from './story_steps.mjs';

let session;
before(async () => {
  session = await openSession({ viewport: null });
});
after(() => session?.close());

// Phones by their screens in CSS px, held as they come, with touch and a phone's pixel ratio (one
// at which the picture is a whole multiple of the game's 320 pixels, which the screenshots'
// decoder reads to the last column).
const phone = (width, height, ratio = 2) => ({
  name: `${width}x${height}`,
  userAgent: phones.portrait.userAgent,
  viewport: { width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true, isLandscape: width > height },
});
const phoneSizes = [phone(320, 568), phone(375, 667, 2.561), phone(915, 412, 1.75)];

// Runs in the page before its own scripts: every change of the live region (its text, whether it
// was live and there for a reader then, when), every change of its aria-live; hiding and showing
// the page as a browser does (window.__setHidden); and, while window.__misclick is a number, a
// keypad that moves down by that many px between a finger's lift and the browser's click, as the
// keypad did when the last screen's hint appeared above it, with where the lift and the click
// landed.
function watchStates() {
  const watched = { region: [], live: [], lifts: [], clicks: [] };
  window.__states = watched;
  document.addEventListener('DOMContentLoaded', () => {
    const region = document.getElementById('screen-text');
    new MutationObserver((changes) => {
      const now = performance.now();
      if (changes.some((change) => change.type === 'attributes'))
        watched.live.push({ time: now, live: region.getAttribute('aria-live') });
      if (changes.some((change) => change.type !== 'attributes'))
        watched.region.push({
          time: now,
          text: region.innerText,
          live: region.getAttribute('aria-live') !== 'off' && region.getAttribute('aria-hidden') !== 'true',
        });
    }).observe(region, { childList: true, subtree: true, characterData: true, attributes: true, attributeFilter: ['aria-live'] });
  });
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { get: () => hidden, configurable: true });
  Object.defineProperty(Document.prototype, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible'), configurable: true });
  window.__setHidden = (value) => {
    hidden = value;
    document.dispatchEvent(new Event('visibilitychange'));
  };
  window.__misclick = 0;
  const label = (target) => target?.closest?.('button')?.getAttribute('aria-label') ?? target?.id ?? '';
  window.addEventListener('pointerup', (event) => {
    watched.lifts.push(label(event.target));
    if (window.__misclick) document.getElementById('keypad').style.translate = `0 ${window.__misclick}px`;
  }, true);
  window.addEventListener('click', (event) => {
    watched.clicks.push(label(event.target));
    document.getElementById('keypad').style.translate = '';
  }, true);
}

const nameQuestion = 'hoe heet jorp zijn vriendinnetje?';
const keyCount = (page) => page.evaluate(() => window.__jorpTest.keys.length);
const state = (page) => page.evaluate(() => document.body.dataset.state);

// The phone's keyboard: opened by the keypad's keyboard opener, its committed text, its Enter.
const phoneKeyboard = (page) => async (text) => {
  await tap(page, 'Toetsenbord');
  await commitText(page, text);
  await page.keyboard.press('Enter');
  await sleep(300);
};

async function openPhone(context, { device = phone(375, 667, 2.561), keptGame = false } = {}) {
  return openGameOn(context, session.server.url, { device, keptGame, scripts: [watchStates] });
}

// The rows the screen shows now (the picture read back).
async function rowsNow(page, what) {
  return screenText(await screenshot(page, what.replace(/[^a-z0-9]+/gi, '-'))).split('\n');
}

// The rows the live region was given while it was live, since change `from`.
const liveTexts = (page, from = 0) =>
  page.evaluate((from) => window.__states.region.slice(from).filter((change) => change.live).map((change) => change.text), from);

// The rows of the live region in the accessibility tree (every node, as a reader reaches them).
async function treeRows(page) {
  const region = await page.$('#screen-text');
  const tree = await page.accessibility.snapshot({ root: region, interestingOnly: false });
  const texts = [];
  const collect = (node) => {
    if (node?.role === 'StaticText') texts.push(node.name);
    else for (const child of node?.children ?? []) collect(child);
  };
  collect(tree);
  return texts;
}

// Asserts that the row came into the live region while it was live, and that the region stayed
// live a moment after (a reader has the time to hear it), and that the tree holds it.
async function expectAnnounced(page, what, expected, from = 0) {
  // A reader passes over the blanks a row starts with.
  const row = expected.trim();
  const deadline = Date.now() + 15000;
  for (;;) {
    const heard = await page.evaluate((row, from) => {
      const { region, live } = window.__states;
      const change = region.slice(from).find((c) => c.live && c.text.split('\n').map((text) => text.trim()).includes(row));
      if (!change) return null;
      const quiet = live.find((c) => c.time > change.time && c.live === 'off');
      return { at: change.time, liveFor: quiet ? quiet.time - change.time : performance.now() - change.time };
    }, row, from);
    if (heard && heard.liveFor >= 150) {
      const inRegion = await page.evaluate((row) => document.getElementById('screen-text').innerText.split('\n').map((text) => text.trim()).includes(row), row);
      if (inRegion) assert.ok((await treeRows(page)).map((text) => text.trim()).includes(row), `${what}: "${row}" is not in the accessibility tree`);
      return;
    }
    if (Date.now() > deadline)
      assert.fail(`${what}: "${row}" was not in the live region while it was live (${JSON.stringify(heard)}):\n${(await liveTexts(page)).join('\n--\n')}`);
    await sleep(100);
  }
}

// A turn of the phone and back: the picture fits the page each way, the keypad (while it shows)
// not over it, the screen as it was.
async function rotate(page, what, rows) {
  const upright = page.viewport();
  for (const viewport of [{ ...upright, width: upright.height, height: upright.width, isLandscape: !upright.isLandscape }, upright]) {
    await page.setViewport(viewport);
    await sleep(400);
    if ((await state(page)) !== 'title') await expectCanvasFits(page, `${what}, turned to ${viewport.width} × ${viewport.height}`);
    const overlap = await page.evaluate(() => {
      const keypad = document.getElementById('keypad');
      if (keypad.hidden || document.getElementById('title').hidden === false) return false;
      const a = document.getElementById('screen').getBoundingClientRect();
      const b = keypad.getBoundingClientRect();
      return a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
    });
    assert.equal(overlap, false, `${what}: the keypad is over the picture at ${viewport.width} × ${viewport.height}`);
    if (typeof rows === 'function') await rows(page, `${what}, turned`);
    else if (rows) await expectRows(page, `${what}, turned`, rows);
  }
}

// The page hidden for `ms`, then shown.
async function hideFor(page, ms) {
  await page.evaluate(() => window.__setHidden(true));
  await sleep(ms);
  await page.evaluate(() => window.__setHidden(false));
}

// A keypad tap whose click the browser sends to what lies under the finger by then: the keypad
// moved down by a row between the lift and the click, the key above under the finger. The keys
// that reached the game for it.
async function tapClickElsewhere(page, label) {
  const keys = await keyCount(page);
  await page.evaluate(() => {
    window.__misclick = 58;
  });
  await tap(page, label);
  await sleep(300);
  await page.evaluate(() => {
    window.__misclick = 0;
  });
  const { lifts, clicks } = await page.evaluate(() => window.__states);
  return { keys: (await keyCount(page)) - keys, lift: lifts.at(-1), click: clicks.at(-1) };
}

// Asserts one key for a tap whose click landed on another key.
async function expectOneKeyForMisclick(page, what, label) {
  const { keys, lift, click } = await tapClickElsewhere(page, label);
  assert.ok(click !== lift && keypadLabels.includes(click), `${what}: the click did not land on another key (${lift}, then ${click}): the test's keypad did not move`);
  assert.equal(keys, 1, `${what}: a tap on ${label} whose click landed on ${click} gave ${keys} keys`);
}

// The page closed and opened again on the same phone, the kept game continued by a tap on
// "Verder spelen" (or, when `offered` is false, none offered); the new page.
async function closeAndContinue(page, offered = true) {
  const context = page.browserContext();
  const device = { userAgent: phones.portrait.userAgent, viewport: page.viewport() };
  await page.close();
  const again = await openPhone(context, { device, keptGame: true });
  const choice = await again.evaluate(() => !document.getElementById('kept-choice').hidden);
  assert.equal(choice, offered, offered ? 'the kept game is not offered' : 'a game is offered that has ended');
  if (offered) await again.tap('#continue-game');
  return again;
}

// The story's route by touch to a wait, from the title card; every route starts with the tap.
const toName = async (page) => {
  await page.tap('#title');
  await expectRows(page, 'the name question', nameQuestion);
};
const player = (page) => touchPlayer(page, phoneKeyboard(page));
const toMainMenu = async (page) => {
  await toName(page);
  await introduction(player(page));
};
const toKeyWait = async (page) => {
  await toName(page);
  await player(page).typeName('Anna');
  await tap(page, '5');
  await expectRows(page, 'the key-wait after the age', 'we naar het hoofdmenu gaan');
};
const toFarewell = async (page) => {
  await toMainMenu(page);
  await tap(page, '3', 'j');
  await expectRows(page, 'the farewell', 'thank you for trying this bugfullprogram');
};
const toCircles = async (page) => {
  await toMainMenu(page);
  await tap(page, '2');
  await expectRows(page, 'the program viewer', 'welk programma wil je bekijken?');
  await tap(page, '1');
  await expectCircles(page, 'the circle demo');
};
const toTune = async (page) => {
  await toMainMenu(page);
  await tap(page, '1');
  await expectRows(page, 'the story opening, waiting for its tune', opening);
};
const toPause = async (page) => {
  await toMainMenu(page);
  await storyOpening(player(page));
  await tap(page, '2');
  await expectRows(page, 'the loading pause', loading);
};
const toStatue = async (page) => {
  await toMainMenu(page);
  await storyOpening(player(page));
  await kerkenhuisErrands(player(page));
  for (const [key, rows] of [['3', 'Jorp kwam aan in Kerkenhuis.'], ['1', 'Grote Jorp stapt koen de bakker binnen.'], ['7', 'Heerlijk, worst!'], ['spatie', 'Oh ja? En wat is dan het wachtwoord?']]) {
    await tap(page, key);
    await expectRows(page, rows, rows, { seconds: 120 });
  }
  await sleep(500);
};
const toAlarm = async (page) => {
  await toStatue(page);
  await tap(page, '1');
  await expectAlarm(page, 'the thief alarm');
};

// The alarm's screen (80 columns, its rows centred), read from the picture.
async function expectAlarm(page, what, seconds = 15) {
  const deadline = Date.now() + seconds * 1000;
  let rows = [];
  while (Date.now() < deadline) {
    rows = screenText(await screenshot(page, 'alarm'), 9).split('\n').map((row) => row.trim());
    if (rows.includes(thief)) return;
    await sleep(150);
  }
  assert.fail(`${what} was not shown:\n${rows.join('\n')}`);
}

const opening = 'Op een dag werd Jorp geboren,';
const loading = '       please wait while loading';
const square = 'Jorp kwam aan in Kerkenhuis.';
const thief = 'geen dieven in dit huis!';

// The circle demo draws: a picture in many colours, no text of the viewer left in the tree.
async function expectCircles(page, what) {
  await sleep(700);
  const file = await screenshot(page, 'circles');
  const colours = Number(execFileSync('convert', [file, '-format', '%k', 'info:'], { encoding: 'utf8' }));
  assert.ok(colours > 16, `${what}: ${colours} colours (${file})`);
}

// Whether two screenshots differ (ImageMagick's count of differing pixels, which it reports on
// stderr and exits 1 for).
function differ(a, b) {
  try {
    execFileSync('compare', ['-metric', 'AE', a, b, 'null:'], { stdio: 'pipe' });
    return false;
  } catch (error) {
    return Number(String(error.stderr).trim().split(' ')[0]) > 0;
  }
}

async function expectDrawing(page, what) {
  const first = await screenshot(page, 'drawing-a');
  await sleep(700);
  const second = await screenshot(page, 'drawing-b');
  assert.ok(differ(first, second), `${what}: the circle demo stood still (${first}, ${second})`);
}

// The waits, their route from the title card, and for each page event what the player must get
// there. The events run in the order of `order` on one page (closed and continued hands the
// next events the continued page). A cell { pendingFix } is skipped until that fault is fixed.
const table = [
  {
    wait: 'the title card',
    reach: async () => {},
    order: ['announcement', 'rotation', 'hidden', 'closed', 'misclick'],
    cells: {
      // Nothing empty in the tree: no game area, no log, no "Eerdere schermen" before a run.
      announcement: async (page) => {
        const tree = await page.accessibility.snapshot({ interestingOnly: false });
        const found = [];
        const walk = (node) => {
          if (['application', 'log'].includes(node.role) || node.name === 'Eerdere schermen') found.push(`${node.role} ${node.name}`);
          for (const child of node.children ?? []) walk(child);
        };
        walk(tree);
        assert.deepEqual(found, [], 'the tree has the game\'s parts before a run');
        assert.ok(JSON.stringify(tree).includes('De avonturen van Grote Jorp'), 'the title card\'s heading is not in the tree');
      },
      rotation: async (page) => {
        await rotate(page, 'the title card');
        assert.equal(await state(page), 'title');
      },
      hidden: async (page) => {
        await hideFor(page, 1000);
        assert.equal(await state(page), 'title', 'showing the page again started a game');
      },
      // The title card's tap starts one run, whose name is empty: no key came with it.
      misclick: async (page) => {
        const keys = await keyCount(page);
        await page.evaluate(() => {
          window.__misclick = 58;
        });
        await page.tap('#title');
        await expectRows(page, 'the name question after the title card\'s tap', `${nameQuestion}\ntyp in als je durft.\n█`);
        await page.evaluate(() => {
          window.__misclick = 0;
        });
        assert.equal((await keyCount(page)) - keys, 0, 'the title card\'s tap reached the game as a key');
        return page;
      },
      // Closed at the title card, nothing is kept: the next visit's card offers no game.
      closed: (page) => closeAndContinue(page, false),
    },
  },
  {
    wait: 'the name entry',
    reach: toName,
    order: ['closed', 'announcement', 'rotation', 'hidden', 'misclick'],
    cells: {
      // Continued at the name: the question again, announced before the region falls quiet.
      closed: async (page) => {
        await tap(page, '4');
        await expectRows(page, 'the name with a 4', `${nameQuestion}\ntyp in als je durft.\n4█`);
        const again = await closeAndContinue(page);
        await expectRows(again, 'the continued name question', `${nameQuestion}\ntyp in als je durft.\n4█`);
        await expectAnnounced(again, 'the continued name question', nameQuestion);
        return again;
      },
      announcement: async (page) => {
        await expectAnnounced(page, 'the name question', nameQuestion);
        await expectAnnounced(page, 'the name question', 'typ in als je durft.');
      },
      rotation: (page) => rotate(page, 'the name question', `${nameQuestion}\ntyp in als je durft.\n4█`),
      // Hidden and shown, the name goes on being typed.
      hidden: async (page) => {
        await hideFor(page, 1000);
        await tap(page, '2');
        await expectRows(page, 'a key after showing again', `${nameQuestion}\ntyp in als je durft.\n42█`);
      },
      misclick: async (page) => {
        await expectOneKeyForMisclick(page, 'the name entry', '5');
        await expectRows(page, 'the name after the tap', `${nameQuestion}\ntyp in als je durft.\n425█`);
      },
    },
  },
  {
    wait: 'a key-wait',
    reach: toKeyWait,
    order: ['closed', 'announcement', 'rotation', 'hidden', 'misclick'],
    cells: {
      closed: async (page) => {
        const again = await closeAndContinue(page);
        await expectRows(again, 'the continued key-wait', 'we naar het hoofdmenu gaan');
        return again;
      },
      announcement: (page) => expectAnnounced(page, 'the key-wait', 'we naar het hoofdmenu gaan'),
      rotation: (page) => rotate(page, 'the key-wait', 'we naar het hoofdmenu gaan'),
      hidden: async (page) => {
        await hideFor(page, 1000);
        await sleep(500);
        assert.ok((await rowsNow(page, 'key-wait shown')).includes('we naar het hoofdmenu gaan'), 'the key-wait went on without a key');
      },
      // One key: the second key-wait, not the main menu two keys away.
      misclick: async (page) => {
        await expectOneKeyForMisclick(page, 'the key-wait', 'spatie');
        await expectRows(page, 'the second key-wait', 'druk nog maar een keer');
        await sleep(700);
        const rows = await rowsNow(page, 'after the key-wait');
        assert.ok(rows.includes('druk nog maar een keer') && !rows.includes('welkom in het kopmenu'), `not one key on:\n${rows.join('\n')}`);
      },
    },
  },
  {
    wait: 'a choice',
    reach: toMainMenu,
    order: ['closed', 'announcement', 'rotation', 'hidden', 'misclick'],
    cells: {
      closed: async (page) => {
        const again = await closeAndContinue(page);
        await expectRows(again, 'the continued main menu', mainMenu);
        return again;
      },
      announcement: (page) => expectAnnounced(page, 'the main menu', '3 Ik wil weg!!!!!!'),
      rotation: (page) => rotate(page, 'the main menu', mainMenu),
      hidden: async (page) => {
        await hideFor(page, 1000);
        await tap(page, '2');
        await expectRows(page, 'the program viewer after showing again', 'welk programma wil je bekijken?');
      },
      // At the viewer: "6" draws it again, one key; the "3" above it would leave it.
      misclick: async (page) => {
        await expectOneKeyForMisclick(page, 'the viewer\'s choice', '6');
        await sleep(700);
        assert.ok((await rowsNow(page, 'still the viewer')).includes('welk programma wil je bekijken?'), 'the viewer was left');
      },
    },
  },
  {
    wait: 'a timed pause (a village\'s loading)',
    reach: toPause,
    order: ['announcement', 'rotation', 'hidden', 'misclick', 'closed'],
    cells: {
      // Closed during the pause (on a page of its own), continued at the question after it: the
      // village's square.
      closed: {
        fresh: true,
        run: async (page) => {
          const again = await closeAndContinue(page);
          await expectRows(again, 'the village continued after its pause', square, { seconds: 60 });
          return again;
        },
      },
      announcement: (page) => expectAnnounced(page, 'the loading pause', loading),
      rotation: (page) => rotate(page, 'the loading pause', loading),
      // Hidden, the pause stands still: shown again, its rest is still to come.
      hidden: async (page) => {
        await hideFor(page, 8000);
        assert.ok((await rowsNow(page, 'the pause shown again')).includes(loading), 'the pause ran on while the page was hidden');
      },
      misclick: async (page) => {
        await expectOneKeyForMisclick(page, 'the loading pause', '9');
        await expectRows(page, 'the village after its pause', square, { seconds: 120 });
      },
    },
  },
  {
    wait: 'a tune (the story opening waits for its tune)',
    reach: toTune,
    order: ['announcement', 'rotation', 'misclick', 'hidden', 'closed'],
    cells: {
      announcement: (page) => expectAnnounced(page, 'the story opening', opening),
      rotation: (page) => rotate(page, 'the story opening', opening),
      misclick: async (page) => {
        const { keys } = await tapClickElsewhere(page, 'spatie');
        assert.equal(keys, 1, `a tap during the tune gave ${keys} keys`);
      },
      // Hidden, the tune's wait stands still: the gag is still to come when shown again.
      hidden: async (page) => {
        await hideFor(page, 14000);
        assert.ok(!(await rowsNow(page, 'the opening shown again')).includes('?'), 'the tune\'s wait ran on while hidden');
        await expectRows(page, 'the redo gag after the wait', '?', { seconds: 40 });
      },
      // Continued, the game plays on to where it stood: the redo gag.
      closed: async (page) => {
        const again = await closeAndContinue(page);
        await expectRows(again, 'the continued opening', '?', { seconds: 40 });
        return again;
      },
    },
  },
  {
    wait: 'the circle demo',
    reach: toCircles,
    order: ['announcement', 'rotation', 'hidden', 'closed', 'misclick'],
    cells: {
      // No text: nothing of the viewer's menu stays in the tree.
      announcement: async (page) => {
        await sleep(500);
        assert.ok(!(await treeRows(page)).includes('welk programma wil je bekijken?'), 'the viewer\'s menu is still heard');
      },
      rotation: async (page) => {
        await rotate(page, 'the circle demo');
        await expectDrawing(page, 'the circle demo, turned');
      },
      // The demo never sleeps: the page's yield, on a real clock, lets the page be shown again.
      hidden: async (page) => {
        await hideFor(page, 1000);
        await expectDrawing(page, 'the circle demo shown again');
      },
      closed: async (page) => {
        const again = await closeAndContinue(page);
        await expectCircles(again, 'the continued circle demo');
        return again;
      },
      // One key ends the demo: the viewer, and a second key would have left it.
      misclick: async (page) => {
        await expectOneKeyForMisclick(page, 'the circle demo', '8');
        await expectRows(page, 'the viewer after the demo', 'welk programma wil je bekijken?', { seconds: 30 });
        await sleep(500);
        assert.ok((await rowsNow(page, 'still the viewer')).includes('welk programma wil je bekijken?'));
      },
    },
  },
  {
    wait: 'the thief alarm',
    reach: toAlarm,
    order: ['announcement', 'rotation', 'hidden', 'misclick', 'closed'],
    cells: {
      // Closed during the alarm (on a page of its own), continued: what follows the alarm, its
      // last screen held until a tap, which ends the run.
      closed: {
        fresh: true,
        run: async (page) => {
          const again = await closeAndContinue(page);
          await expectAlarm(again, 'the continued alarm', 60);
          await sleep(8000);
          assert.equal(await state(again), 'running', 'the alarm\'s last screen was not held');
          await expectAlarm(again, 'the alarm\'s last screen');
          await tap(again, 'spatie');
          await again.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 5000 });
          assert.deepEqual(again.errors, []);
          return again;
        },
      },
      // Announced a handful of times, not once per blink.
      announcement: async (page) => {
        await expectAnnounced(page, 'the alarm', thief);
        const times = (await liveTexts(page)).filter((text) => text.includes(thief)).length;
        assert.ok(times <= 12, `the alarm was announced ${times} times`);
      },
      rotation: (page) => rotate(page, 'the alarm', expectAlarm),
      hidden: async (page) => {
        await hideFor(page, 1500);
        assert.equal(await state(page), 'running', 'the alarm ended while hidden');
      },
      // No key is read during the alarm; the tap is still one key.
      misclick: async (page) => {
        const { keys } = await tapClickElsewhere(page, 'spatie');
        assert.equal(keys, 1, `a tap during the alarm gave ${keys} keys`);
      },
    },
  },
  {
    wait: 'the held last screen (the farewell)',
    reach: toFarewell,
    order: ['announcement', 'rotation', 'hidden', 'misclick', 'closed'],
    cells: {
      announcement: async (page) => {
        await expectAnnounced(page, 'the farewell', 'thank you for trying this bugfullprogram');
        assert.equal(await page.evaluate(() => document.getElementById('key-hint').hidden), false, 'no hint');
      },
      rotation: async (page) => {
        await rotate(page, 'the farewell', 'thank you for trying this bugfullprogram');
        assert.equal(await state(page), 'running');
      },
      hidden: async (page) => {
        await hideFor(page, 1000);
        await sleep(500);
        assert.equal(await state(page), 'running', 'the last screen went when the page showed again');
      },
      // The tap ends the run, once: no second run from its click, and the end is heard.
      misclick: async (page) => {
        const { keys } = await tapClickElsewhere(page, 'spatie');
        assert.equal(keys, 1);
        await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 5000 });
        await sleep(1000);
        assert.equal(await state(page), 'ended', 'the tap\'s click started a new run');
        assert.equal(await page.evaluate(() => document.getElementById('end-news').textContent), 'Het spel is afgelopen.');
        assert.equal(await page.evaluate(() => document.querySelector(':focus-visible')?.id ?? null), null, 'a ring shows for a touch player');
      },
      // The run has ended: the next visit offers no game to continue.
      closed: async (page) => {
        const again = await closeAndContinue(page, false);
        await again.close();
      },
    },
  },
];

for (const row of table) {
  test(`state by state: ${row.wait}`, { timeout: 900000 }, async (t) => {
    const context = await session.browser.createBrowserContext();
    let page = await openPhone(context);
    try {
      await row.reach(page);
      for (const event of row.order) {
        const cell = row.cells[event];
        const run = typeof cell === 'function' ? cell : cell.run;
        await t.test(`${row.wait} × ${event}`, { skip: cell.pendingFix ? `pending: ${cell.pendingFix}` : false }, async () => {
          if (!cell.fresh) {
            const next = await run(page);
            if (next && next !== page) page = next;
            return;
          }
          // A cell whose event leaves the wait behind, on a page of its own at the wait.
          const own = await session.browser.createBrowserContext();
          try {
            const fresh = await openPhone(own);
            await row.reach(fresh);
            await run(fresh);
          } finally {
            await own.close();
          }
        });
      }
      if (!page.isClosed()) assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });
}

// Every key of the keypad but the keyboard opener, and those that leave the screen.
const keypadLabels = ['1', '2', '3', 'Esc', '4', '5', '6', 'j', '7', '8', '9', 'n', '0', 'spatie', 'Enter'];

test('every keypad key is one key at the quit question and at a choice, and the farewell stays until the next tap', { timeout: 600000 }, async () => {
  for (const device of phoneSizes) {
    const context = await session.browser.createBrowserContext();
    const page = await openPhone(context, { device });
    try {
      await toMainMenu(page);
      await tap(page, '3');
      await expectRows(page, `the quit question at ${device.name}`, 'wil je echt weg?');
      // Every key but j and n draws the question again; one key each.
      for (const label of keypadLabels.filter((key) => !['j', 'n'].includes(key))) {
        const keys = await keyCount(page);
        await tap(page, label);
        await sleep(150);
        assert.equal((await keyCount(page)) - keys, 1, `${device.name}: ${label} at the quit question gave ${(await keyCount(page)) - keys} keys`);
      }
      await expectRows(page, `the quit question after every key at ${device.name}`, 'wil je echt weg?');
      await tap(page, 'n');
      await expectRows(page, `the main menu from the quit question at ${device.name}`, mainMenu);
      // The main menu draws itself again for every key but 1, 2 and 3.
      for (const label of keypadLabels.filter((key) => !['1', '2', '3'].includes(key))) {
        const keys = await keyCount(page);
        await tap(page, label);
        await sleep(150);
        assert.equal((await keyCount(page)) - keys, 1, `${device.name}: ${label} at the main menu gave ${(await keyCount(page)) - keys} keys`);
      }
      await expectRows(page, `the main menu after every key at ${device.name}`, mainMenu);
      await tap(page, '3');
      await expectRows(page, `the quit question again at ${device.name}`, 'wil je echt weg?');
      await tap(page, 'j');
      await expectRows(page, `the farewell at ${device.name}`, 'thank you for trying this bugfullprogram');
      await sleep(2000);
      assert.equal(await state(page), 'running', `${device.name}: the farewell did not stay`);
      assert.ok((await rowsNow(page, `the farewell stays at ${device.name}`)).includes('thank you for trying this bugfullprogram'));
      await pageShot(page, `farewell-${device.name}`);
      assert.equal(await page.evaluate(() => document.querySelector(':focus-visible')?.id ?? null), null, `${device.name}: a ring shows for a touch player`);
      await tap(page, 'spatie');
      await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 5000 });
      await sleep(800);
      assert.equal(await state(page), 'ended', `${device.name}: the farewell's tap started a new run`);
      await pageShot(page, `ended-${device.name}`);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  }
});

// The colour of the page's pixel at x, y (CSS px), as ImageMagick reads a screenshot of it.
async function pixel(page, x, y) {
  const file = await pageShot(page, 'ring');
  const ratio = await page.evaluate(() => devicePixelRatio);
  return execFileSync('convert', [file, '-format', `%[pixel:p{${Math.round(x * ratio)},${Math.round(y * ratio)}}]`, 'info:'], { encoding: 'utf8' });
}

const isRing = (colour) => /srgba?\(255,255,85/.test(colour) || colour === 'yellow';

test('by the keyboard alone the picture\'s ring shows at the name and after it; by touch alone no ring before the first keypad tap', async () => {
  const context = await session.browser.createBrowserContext();
  try {
    const desk = await openGameOn(context, session.server.url, { scripts: [watchStates] });
    await press(desk, 'Enter');
    await expectRows(desk, 'the name question by keyboard', nameQuestion);
    const box = await desk.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    // The picture spans the page's width: the ring shows on the black bar above it.
    const beside = { x: box.x + box.width / 2, y: box.y - 3 };
    const atName = await pixel(desk, beside.x, beside.y);
    assert.ok(isRing(atName), `no ring at the name question: ${atName} at ${JSON.stringify(beside)}, focus on ${await desk.evaluate(() => document.activeElement.id + ' ' + document.activeElement.matches(':focus-visible'))}`);
    await desk.keyboard.type('Anna', { delay: 80 });
    await press(desk, 'Enter');
    await expectRows(desk, 'the echo of the name', 'oh, heet jouw vriendin Anna?');
    assert.equal(await desk.evaluate(() => document.activeElement.id), 'screen');
    assert.ok(await desk.evaluate(() => document.getElementById('screen').matches(':focus-visible')), 'the picture has the focus without its ring');
    assert.ok(isRing(await pixel(desk, beside.x, beside.y)), 'no ring after the name');
    await desk.close();

    const phonePage = await openPhone(context);
    await phonePage.tap('#title');
    await expectRows(phonePage, 'the name question by touch', nameQuestion);
    await sleep(300);
    const onPhone = await phonePage.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { bottom: r.bottom, right: r.right, focusVisible: document.querySelector(':focus-visible')?.id ?? null };
    });
    assert.equal(onPhone.focusVisible, null, 'a ring shows for a touch player before the first keypad tap');
    assert.ok(!isRing(await pixel(phonePage, onPhone.right / 2, onPhone.bottom + 3)), 'a yellow line under the picture');
    await pageShot(phonePage, 'touch-name-question');
    await tap(phonePage, '4');
    assert.equal(await phonePage.evaluate(() => document.querySelector(':focus-visible')?.id ?? null), null, 'a ring after a keypad tap');
    // Turned sideways, the ring a keyboard would show touches no key.
    await phonePage.setViewport({ ...phonePage.viewport(), width: 667, height: 375, isLandscape: true });
    await sleep(400);
    const gap = await phonePage.evaluate(() => {
      const picture = document.getElementById('screen').getBoundingClientRect();
      const keys = [...document.querySelectorAll('#keypad button')].map((key) => key.getBoundingClientRect().left);
      const ring = parseFloat(getComputedStyle(document.getElementById('screen'), ':focus-visible').outlineWidth || '3');
      return { picture: picture.right, keys: Math.min(...keys), ring };
    });
    assert.ok(gap.keys - gap.picture > 6, `the keys begin ${gap.keys - gap.picture} px beside the picture, where its ring is`);
  } finally {
    await context.close();
  }
});

test('the first visit\'s dedication and name question are live before the region falls quiet for the typing', async () => {
  const context = await session.browser.createBrowserContext();
  try {
    const page = await openGameOn(context, session.server.url, { scripts: [watchStates] });
    await press(page, 'Enter');
    await expectRows(page, 'the name question', nameQuestion);
    await expectAnnounced(page, 'the dedication', 'Dit is het spannende en ontroerende');
    await expectAnnounced(page, 'the name question', nameQuestion);
    assert.equal(await page.evaluate(() => document.getElementById('screen-text').getAttribute('aria-live')), 'polite', 'quiet before a key was typed');
    // The typing's echo is the field's: the region falls quiet for it, and is live again after.
    await page.keyboard.type('abc', { delay: 300 });
    await press(page, 'ArrowLeft', 'ArrowLeft');
    await sleep(500);
    assert.equal(await page.evaluate(() => document.getElementById('screen-text').getAttribute('aria-live')), 'off');
    // The cell under line entry's cursor is its character, in the region and in the transcript.
    assert.equal(await page.evaluate(() => document.getElementById('screen-text').innerText.split('\n').at(-1)), 'abc');
    await press(page, 'Enter');
    await expectAnnounced(page, 'the echo of the name', 'oh, heet jouw vriendin abc?');
    const kept = await page.evaluate(() => [...document.querySelectorAll('#transcript div > div')].map((row) => row.textContent));
    assert.ok(kept.includes('abc'), `the transcript keeps the typed row as:\n${kept.join('\n')}`);
    await page.close();
  } finally {
    await context.close();
  }
});
