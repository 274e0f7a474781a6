// What the game's key wait is for, as the program says (the bridge's keyWait): a choice, any key
// to go on ("toets een toets"), or any key to end the run. At the last two a tap or click on the
// picture is a key, given through the one key path as the keypad's space would give it; at a
// choice it does nothing. While the run's last screen waits, a hint outside the picture says how
// it ends (the layout makes room for it, layout.js).
import { canvas, keyHint } from './elements.js';
import { sendKey } from './key_path.js';
import { isRunning } from './run_state.js';

let wait = 'choice';
let down = null; // the pointer pressed on the picture: its id and place

export function setKeyWait(next) {
  wait = next;
  keyHint.hidden = !lastScreenWaits();
}

export function lastScreenWaits() {
  return isRunning() && wait === 'endOfRun';
}

// A run ends, or starts: no wait of the last one stays.
export function forgetKeyWait() {
  setKeyWait('choice');
}

// A tap, not a swipe: released where it was pressed, with the mouse's main button.
const slop = 12;
canvas.addEventListener('pointerdown', function (event) {
  down = event.button === 0 ? { id: event.pointerId, x: event.clientX, y: event.clientY } : null;
});
canvas.addEventListener('pointercancel', function () {
  down = null;
});
canvas.addEventListener('pointerup', function (event) {
  const pressed = down;
  down = null;
  if (!pressed || pressed.id !== event.pointerId || !isRunning() || wait === 'choice') return;
  if (Math.hypot(event.clientX - pressed.x, event.clientY - pressed.y) > slop) return;
  sendKey(' ', 'Space');
});
