// The touch keypad: on a device with touch a run shows a keypad with every key the game needs
// (the layout places it, layout.js). Its presses follow keypad_press.js: a key shows pressed while
// the finger is on it and is sent through the one key path when the finger lifts on it, so a
// swipe over the keys sends nothing; a click without a pointer (a screen reader, a keyboard on
// the button) sends it too. The click the browser sends after a press is heard first, on the
// whole page, and goes nowhere: not to the key or control that lies under the finger by then.
// A press ends wherever the pointer lifts, on the page or off it. The keyboard opener asks the
// focus policy for the phone's keyboard.
import { keyboardOpener, keypad } from './elements.js';
import { closePhoneKeyboard, openPhoneKeyboard, phoneKeyboardWanted } from './focus.js';
import { sendKey } from './key_path.js';
import { keypadPresses } from './keypad_press.js';

const presses = keypadPresses();

// Shows the press the state machine holds, after each event.
function showPressed(before) {
  const now = presses.pressedKey;
  if (before && before !== now) before.classList.remove('pressed');
  if (now) now.classList.add('pressed');
}

// The keypad's key under the event, or null.
function keyAt(event) {
  const button = event.target instanceof Element ? event.target.closest('button') : null;
  return button && keypad.contains(button) ? button : null;
}

keypad.addEventListener('pointerdown', function (event) {
  const before = presses.pressedKey;
  const button = keyAt(event);
  event.preventDefault();
  presses.down(button, event.pointerId, event.clientX, event.clientY);
  showPressed(before);
  if (button && button.releasePointerCapture) button.releasePointerCapture(event.pointerId);
});
window.addEventListener('pointermove', function (event) {
  const before = presses.pressedKey;
  presses.move(event.pointerId, event.clientX, event.clientY);
  showPressed(before);
}, true);
window.addEventListener('pointerup', function (event) {
  if (!presses.pressing) return;
  const before = presses.pressedKey;
  const key = presses.up(event.pointerId, keyAt(event), event.timeStamp);
  showPressed(before);
  if (!presses.pressing) event.preventDefault();
  if (key) tap(key);
}, true);
window.addEventListener('pointercancel', function (event) {
  const before = presses.pressedKey;
  presses.cancel(event.pointerId);
  showPressed(before);
}, true);
window.addEventListener('click', function (event) {
  // A pointer's click counts the clicks (detail) or names its pointer; a reader's or a key's
  // does neither.
  if (presses.clickOfPress(event.timeStamp, event.detail > 0 || Boolean(event.pointerType))) {
    event.preventDefault();
    event.stopImmediatePropagation();
    return;
  }
  const button = keyAt(event);
  if (button) tap(button);
}, true);

function tap(button) {
  if (button === keyboardOpener) {
    if (phoneKeyboardWanted()) closePhoneKeyboard();
    else openPhoneKeyboard();
    return;
  }
  sendKey(button.dataset.key, button.dataset.code);
}
