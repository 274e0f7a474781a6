// The keypad's presses and the picture's taps: a tap when the finger lifts where it went down,
// nothing for a swipe (both against the one slop, tap.js), one key for a tap and its click
// wherever the click lands, a key for a click without a pointer, also after a press that ended
// elsewhere.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { clickAfterMs, keypadPresses } from '../../../src/platform/web/page/keypad_press.js';
import { pictureTaps, tapSlop } from '../../../src/platform/web/page/tap.js';

test('a tap: down and up on the key taps it once; the click that follows is no second tap', () => {
  const presses = keypadPresses();
  presses.down('1', 7, 10, 10);
  assert.equal(presses.pressedKey, '1');
  presses.move(7, 12, 11);
  assert.equal(presses.up(7, '1', 1000), '1');
  assert.equal(presses.pressedKey, null);
  assert.equal(presses.clickOfPress(1005, true), true);
  // A click without a pointer (a screen reader's, Enter on the key) taps, also right after a tap.
  assert.equal(presses.clickOfPress(1010, false), false);
  presses.down('1', 7, 10, 10);
  presses.up(7, '1', 2000);
  assert.equal(presses.clickOfPress(2001, false), false);
  assert.equal(presses.clickOfPress(2002, true), true, 'the reader\'s click took the place of the tap\'s');
});

test('the click after a tap is no key wherever it lands: the tap moved the keypad, another key is under the finger', () => {
  for (const [what, over] of [['the key above', 'Esc'], ['the key beside it', '2'], ['off the keypad', null]]) {
    const presses = keypadPresses();
    presses.down('j', 1, 300, 100);
    assert.equal(presses.up(1, 'j', 50), 'j', what);
    assert.equal(presses.clickOfPress(52, true), true, `${what} (${over}): the click typed a second key`);
    assert.equal(presses.clickOfPress(60, true), false, `${what}: a later click of its own was swallowed`);
  }
});

test('a swipe taps nothing; back on its key, the click that follows taps nothing either', () => {
  const presses = keypadPresses();
  presses.down('1', 7, 10, 10);
  presses.move(7, 10 + tapSlop + 1, 10);
  assert.equal(presses.pressedKey, null);
  presses.move(7, 10, 10);
  assert.equal(presses.up(7, '1', 0), null);
  assert.equal(presses.clickOfPress(1, true), true);
  assert.equal(presses.clickOfPress(2, true), false);
});

test('the one slop decides for the keypad and the picture alike', () => {
  for (const [moved, taps] of [[0, true], [tapSlop, true], [tapSlop + 1, false], [3 * tapSlop, false]]) {
    const presses = keypadPresses();
    presses.down('5', 1, 100, 100);
    presses.move(1, 100, 100 + moved);
    assert.equal(presses.up(1, '5', 0) === '5', taps, `keypad, moved ${moved} px`);
    const picture = pictureTaps();
    picture.down(1, 0, 100, 100);
    assert.equal(picture.up(1, 100 + moved, 100), taps, `picture, moved ${moved} px`);
  }
});

test('the picture: only the main button, the same pointer, and no cancelled press taps', () => {
  const picture = pictureTaps();
  picture.down(1, 2, 10, 10);
  assert.equal(picture.up(1, 10, 10), false, 'right button');
  picture.down(1, 0, 10, 10);
  assert.equal(picture.up(2, 10, 10), false, 'another pointer');
  picture.down(1, 0, 10, 10);
  picture.cancel();
  assert.equal(picture.up(1, 10, 10), false, 'cancelled');
  assert.equal(picture.up(1, 10, 10), false, 'a lift without a press');
});

test('a press that ended without its click is forgotten: the next click without a pointer taps', () => {
  const endings = [
    ['lifted on another key, no click came', (presses) => assert.equal(presses.up(7, '2', 0), null), clickAfterMs + 1],
    ['lifted off the keypad, no click came', (presses) => assert.equal(presses.up(7, null, 0), null), clickAfterMs + 1],
    ['slid off, then lifted off the keypad', (presses) => {
      presses.move(7, 200, 10);
      assert.equal(presses.up(7, null, 0), null);
    }, clickAfterMs + 1],
    ['cancelled by the browser', (presses) => presses.cancel(7), 1],
    ['lifted off the keypad, a reader\'s click at once', (presses) => presses.up(7, null, 0), 1, false],
  ];
  for (const [what, end, later, byPointer = true] of endings) {
    const presses = keypadPresses();
    presses.down('1', 7, 10, 10);
    end(presses);
    assert.equal(presses.pressing, false, what);
    assert.equal(presses.pressedKey, null, what);
    assert.equal(presses.clickOfPress(later, byPointer), false, `${what}: the screen reader's click was swallowed`);
  }
});

test('another pointer\'s moves, lifts and cancels leave the press alone; a press between the keys changes nothing', () => {
  const presses = keypadPresses();
  presses.down('2', 1, 0, 0);
  presses.move(2, 100, 100);
  assert.equal(presses.up(2, '2', 0), null);
  presses.cancel(2);
  assert.equal(presses.pressedKey, '2');
  presses.down(null, 3, 50, 50);
  assert.equal(presses.pressedKey, '2');
  assert.equal(presses.up(1, '2', 0), '2');
});
