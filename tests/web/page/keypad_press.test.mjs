// The keypad's presses: a tap when the finger lifts on the key it went down on, nothing for a
// swipe, one key for a tap and its click, a key for a click without a pointer.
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

test('a swipe taps nothing, whether it ends on the key or elsewhere', () => {
  const presses = keypadPresses();
  presses.down('1', 7, 10, 10);
  presses.move(7, 10 + swipeDistance + 1, 10);
  assert.equal(presses.pressedKey, null);
  assert.equal(presses.up(7, '1'), null);
  assert.equal(presses.click('1'), false);
});

test('another pointer\'s moves and lifts leave the press alone; a press between the keys changes nothing', () => {
  const presses = keypadPresses();
  presses.down('2', 1, 0, 0);
  presses.move(2, 100, 100);
  assert.equal(presses.up(2, '2'), null);
  assert.equal(presses.pressedKey, '2');
  presses.down(null, 3, 50, 50);
  assert.equal(presses.pressedKey, '2');
  assert.equal(presses.up(1, '2'), '2');
});
