// The keypad's presses: a tap when the finger lifts on the key it went down on, nothing for a
// swipe, one key for a tap and its click, a key for a click without a pointer, also after a
// press that ended elsewhere.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { keypadPresses, swipeDistance } from '../../../src/platform/web/page/keypad_press.js';

test('a tap: down and up on the key taps it once; the click that follows is no second tap', () => {
  const presses = keypadPresses();
  presses.down('1', 7, 10, 10);
  assert.equal(presses.pressedKey, '1');
  presses.move(7, 12, 11);
  assert.equal(presses.up(7, '1'), '1');
  assert.equal(presses.pressedKey, null);
  assert.equal(presses.click('1'), false);
  // A click without a pointer (a screen reader's, Enter on the key) taps.
  assert.equal(presses.click('1'), true);
});

test('a swipe taps nothing; back on its key, the click that follows taps nothing either', () => {
  const presses = keypadPresses();
  presses.down('1', 7, 10, 10);
  presses.move(7, 10 + swipeDistance + 1, 10);
  assert.equal(presses.pressedKey, null);
  presses.move(7, 10, 10);
  assert.equal(presses.up(7, '1'), null);
  assert.equal(presses.click('1'), false);
  assert.equal(presses.click('1'), true);
});

test('a press that ended elsewhere is forgotten: the next click without a pointer taps', () => {
  const endings = [
    ['lifted on another key', (presses) => assert.equal(presses.up(7, '2'), null)],
    ['lifted off the keypad', (presses) => assert.equal(presses.up(7, null), null)],
    ['slid off, then lifted off the keypad', (presses) => {
      presses.move(7, 200, 10);
      assert.equal(presses.up(7, null), null);
    }],
    ['cancelled by the browser', (presses) => presses.cancel(7)],
  ];
  for (const [what, end] of endings) {
    const presses = keypadPresses();
    presses.down('1', 7, 10, 10);
    end(presses);
    assert.equal(presses.pressing, false, what);
    assert.equal(presses.pressedKey, null, what);
    assert.equal(presses.click('1'), true, `${what}: the screen reader's click was swallowed`);
  }
});

test('another pointer\'s moves, lifts and cancels leave the press alone; a press between the keys changes nothing', () => {
  const presses = keypadPresses();
  presses.down('2', 1, 0, 0);
  presses.move(2, 100, 100);
  assert.equal(presses.up(2, '2'), null);
  presses.cancel(2);
  assert.equal(presses.pressedKey, '2');
  presses.down(null, 3, 50, 50);
  assert.equal(presses.pressedKey, '2');
  assert.equal(presses.up(1, '2'), '2');
});
