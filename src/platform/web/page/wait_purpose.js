// What the game's key wait is for, as the program says (the bridge's keyWait): a choice, any key
// to go on ("toets een toets"), or any key to end the run (the run's `wait`, game_run.js). At the
// last two a tap or click on the picture is a key, given through the one key path as the keypad's
// space would give it; at a choice it does nothing. While the run's last screen waits, a hint
// outside the picture says how it ends (the layout makes room for it, layout.js).
import { canvas, keyHint } from './elements.js';
import { currentRun } from './game_run.js';
import { sendKey } from './key_path.js';
import { isRunning } from './run_state.js';
import { pictureTaps } from './tap.js';

// The page's own: the press on the picture on its way to a tap.
const taps = pictureTaps();

function showHint() {
  keyHint.hidden = !lastScreenWaits();
}

export function setKeyWait(run, wait) {
  run.wait = wait;
  showHint();
}

export function lastScreenWaits() {
  const run = currentRun();
  return isRunning() && run !== null && run.wait === 'endOfRun';
}

// A run starts or ends: the hint follows (no wait of the last run stays).
export const followKeyWait = showHint;

// A tap, not a swipe (tap.js).
canvas.addEventListener('pointerdown', function (event) {
  taps.down(event.pointerId, event.button, event.clientX, event.clientY);
});
canvas.addEventListener('pointercancel', function () {
  taps.cancel();
});
canvas.addEventListener('pointerup', function (event) {
  const tapped = taps.up(event.pointerId, event.clientX, event.clientY);
  const run = currentRun();
  if (tapped && isRunning() && run !== null && run.wait !== 'choice') sendKey(' ', 'Space');
});
