// What the game's key wait is for, as the program says (the bridge's keyWait): a choice, any key
// to go on ("toets een toets"), or any key to end the run. At the last two a tap or click on the
// picture is a key, given through the one key path as the keypad's space would give it; at a
// choice it does nothing. While the run's last screen waits, a hint outside the picture says how
// it ends (the layout makes room for it, layout.js).
import { canvas, keyHint } from './elements.js';
import { sendKey } from './key_path.js';
import { isRunning } from './run_state.js';
import { pictureTaps } from './tap.js';

let wait = 'choice';
const taps = pictureTaps();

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

// A tap, not a swipe (tap.js).
canvas.addEventListener('pointerdown', function (event) {
  taps.down(event.pointerId, event.button, event.clientX, event.clientY);
});
canvas.addEventListener('pointercancel', function () {
  taps.cancel();
});
canvas.addEventListener('pointerup', function (event) {
  const tapped = taps.up(event.pointerId, event.clientX, event.clientY);
  if (tapped && isRunning() && wait !== 'choice') sendKey(' ', 'Space');
});
