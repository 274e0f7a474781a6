// The touch keypad: on a device with touch a run shows a keypad with every key the game needs
// (the layout places it, layout.js). Its presses follow keypad_press.js: a key shows pressed while
// the finger is on it and is sent through the one key path when the finger lifts on it, so a
// swipe over the keys sends nothing; a click without a pointer (a screen reader, a keyboard on
// the button) sends it too. The keyboard opener asks the focus policy for the phone's keyboard.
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

function keyAt(event) {
  return event.target.closest ? event.target.closest('button') : null;
}

keypad.addEventListener('pointerdown', function (event) {
  const before = presses.pressedKey;
  const button = keyAt(event);
  event.preventDefault();
  presses.down(button, event.pointerId, event.clientX, event.clientY);
  showPressed(before);
  if (button && button.releasePointerCapture) button.releasePointerCapture(event.pointerId);
});
keypad.addEventListener('pointermove', function (event) {
  const before = presses.pressedKey;
  presses.move(event.pointerId, event.clientX, event.clientY);
  showPressed(before);
});
keypad.addEventListener('pointerup', function (event) {
  const before = presses.pressedKey;
  const key = presses.up(event.pointerId, keyAt(event));
  showPressed(before);
  if (before && presses.pressedKey === null) event.preventDefault();
  if (key) tap(key);
});
keypad.addEventListener('pointercancel', function () {
  const before = presses.pressedKey;
  presses.cancel();
  showPressed(before);
});
keypad.addEventListener('click', function (event) {
  const button = keyAt(event);
  if (button && presses.click(button)) tap(button);
});

function tap(button) {
  if (button === keyboardOpener) {
    if (phoneKeyboardWanted()) closePhoneKeyboard();
    else openPhoneKeyboard();
    return;
  }
  sendKey(button.dataset.key, button.dataset.code);
}
