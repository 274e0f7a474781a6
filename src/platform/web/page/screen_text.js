// The screen's text on the page: with every frame whose text changed the program hands down the
// console's grid of code page 437 cells; this shows it as rows of Unicode text (screen_rows.js)
// in a live region beside the canvas (#screen-text, a polite live log in Dutch), visually hidden
// but real text: a screen reader reads it and can read it again with its own keys, it can be
// selected and copied, and the browser's page translation translates it.
//
// The region is updated only once the text has stood still for a moment, not with every frame:
// a screen printed at once is announced once, whole; rows added to it later (the redo gag, the
// bank's queue) are added as rows, and only they are announced; a screen that blinks (the thief
// alarm) is announced when it settles.
import { canvas, screenText as region } from './elements.js';
import { changeOf, rowsOf } from './screen_rows.js';

// How long the text must stand still before the region shows it.
const settleMs = 200;
let shown = []; // the rows in the region
let pending = null; // the rows handed down and not yet shown
let timer = null;

function rowElement(text) {
  const row = document.createElement('div');
  if (text === '') row.appendChild(document.createElement('br'));
  else row.textContent = text;
  return row;
}

// Shows the pending rows in the region, in one change of the page.
function settle() {
  clearTimeout(timer);
  timer = null;
  const rows = pending;
  pending = null;
  if (!rows) return;
  const change = changeOf(shown, rows);
  if (change.kind === 'same') return;
  if (change.kind === 'added') {
    for (let i = 0; i < change.off; i++) region.firstChild.remove();
    for (let i = change.from; i < rows.length; i++) region.appendChild(rowElement(rows[i]));
  } else if (change.kind === 'edited') {
    region.replaceChild(rowElement(rows[change.row]), region.children[change.row]);
  } else {
    region.replaceChildren(...rows.map(rowElement));
  }
  shown = rows;
}

// A run starts: the region is emptied; the canvas's name says where the text is.
export function attachText() {
  region.replaceChildren();
  shown = [];
  pending = null;
  canvas.setAttribute('aria-roledescription', 'spel');
  canvas.setAttribute('aria-label', 'De avonturen van Grote Jorp. De toetsen gaan naar het spel; ' +
    'de tekst van het scherm staat erna en wordt voorgelezen.');
}

// The last screen stays in the region, as on the canvas.
export function detachText() {
  settle();
}

// The screen's text changed: columns × rows codes and covered flags, row by row.
export function showText(codes, covered, columns, rows) {
  pending = rowsOf(codes, covered, columns, rows);
  clearTimeout(timer);
  timer = setTimeout(settle, settleMs);
}
