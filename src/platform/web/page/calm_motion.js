// Calm motion on request: with the player's prefers-reduced-motion: reduce, the page does not
// show a blink's dark frames (the thief alarm's "game over" eight times a second), so the text
// stands still while the game goes on exactly as it would. The page draws its own pixels: before
// each frame is drawn the picture on the canvas is kept, and when that frame's text only takes
// text away from the one before (screen_rows.js), the kept picture is put back within the same
// task, before the browser paints. A frame that stands longer than a blink is drawn after all.
// Nothing of this runs without the request.
import { canvas } from './elements.js';
import { redrawLast } from './program_picture.js';
import { takesAway } from './screen_rows.js';

// Longer than a blink's dark frame (a sixteenth of a second), short enough not to hold back a
// row really taken away.
const blinkMs = 200;
const request = window.matchMedia ? matchMedia('(prefers-reduced-motion: reduce)') : null;
// The page's own: the picture on the canvas before the frame now drawn, in a canvas made once.
// The run's (its `calm`, game_run.js): the rows of the picture that stands and the timer that
// ends a blink's hold.
let kept = null;
let keptContext = null;

function calm() {
  return request !== null && request.matches;
}

// Before a frame is drawn: the picture now on the canvas is kept.
export function beforeDrawing() {
  if (!calm()) return;
  if (!kept) {
    kept = document.createElement('canvas');
    keptContext = kept.getContext('2d');
  }
  if (kept.width !== canvas.width) kept.width = canvas.width;
  if (kept.height !== canvas.height) kept.height = canvas.height;
  keptContext.drawImage(canvas, 0, 0);
}

// The text of the frame just drawn: a blink's dark frame gives the kept picture back.
export function textDrawn(run, rows) {
  if (!calm()) return;
  const held = run.calm;
  clearTimeout(held.timer);
  held.timer = null;
  if (held.rows && kept && takesAway(held.rows, rows)) {
    canvas.getContext('2d').drawImage(kept, 0, 0);
    held.timer = setTimeout(function () {
      held.timer = null;
      held.rows = rows;
      redrawLast();
    }, blinkMs);
    return;
  }
  held.rows = rows;
}

// The run's text is attached or detached: nothing held stays.
export function forgetCalm(run) {
  clearTimeout(run.calm.timer);
  run.calm = { rows: null, timer: null };
}
