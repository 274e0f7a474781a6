// The screen's text on the page: with every frame whose text changed the program hands down the
// console's grid of code page 437 cells; this shows it as rows of Unicode text (screen_rows.js)
// in a live region beside the canvas (#screen-text, a polite live log in Dutch), visually hidden
// but real text: a screen reader reads it and can read it again with its own keys, it can be
// selected and copied, and the browser's page translation translates it.
//
// The region is updated only once the text has stood still for a moment, not with every frame:
// a screen printed at once is announced once, whole; rows added to it later (the redo gag, the
// bank's queue) are added as rows, and only they are announced; a screen that blinks (the thief
// alarm) is announced when it settles. An empty row is an empty element, which a reader passes
// over: the loading scene's nineteen empty rows say nothing. The region falls quiet only for the
// echo of the player's own typing: when the game starts reading a line (the name) the screen
// that asks for it is shown at once, still live, and so announced (the dedication and the
// question on a first visit, the screen a continued game reaches); once the typed line's row
// changes the region is not live until the line is read: the reader's own echo of the text
// field says each letter, and the region keeps the row without saying it again; the screen that
// follows is announced as usual. Before the first run the region, the transcript and the game's
// picture are hidden from assistive technology: there is nothing in them yet. Every text handed down goes to the transcript too (transcript.js), which keeps the
// screens that go, also those that stood too briefly to be announced.
import { canvas, screenText as region, transcript } from './elements.js';
import { changeOf, rowsOf } from './screen_rows.js';
import { clearTranscript, transcribe } from './transcript.js';

// How long the text must stand still before the region shows it.
const settleMs = 200;
// How long after the typed line the region is live again: after its last row has been shown
// quietly, before the next screen can settle.
const liveAgainMs = 50;
// What the region holds and waits to show is the run's (its `text`, game_run.js): the rows in
// the region (`shown`), the rows handed down and not yet shown (`pending`) and their `timer`,
// whether the typed line's row is kept quiet (`typing`) and the `liveTimer` that ends that.

function rowElement(text) {
  const row = document.createElement('div');
  row.textContent = text;
  return row;
}

// Shows the pending rows in the region, in one change of the page.
function settle(text) {
  clearTimeout(text.timer);
  text.timer = null;
  const rows = text.pending;
  text.pending = null;
  if (!rows) return;
  const change = changeOf(text.shown, rows);
  if (change.kind === 'same') return;
  // The typed line's row: the reader echoes the field instead.
  if (text.typing && change.kind === 'edited') region.setAttribute('aria-live', 'off');
  if (change.kind === 'added') {
    for (let i = 0; i < change.off; i++) region.firstChild.remove();
    for (let i = change.from; i < rows.length; i++) region.appendChild(rowElement(rows[i]));
  } else if (change.kind === 'edited') {
    region.replaceChild(rowElement(rows[change.row]), region.children[change.row]);
  } else {
    region.replaceChildren(...rows.map(rowElement));
  }
  text.shown = rows;
}

// A run starts: the region is emptied; the canvas's name says where the text is.
export function attachText(run) {
  region.replaceChildren();
  clearTranscript();
  typeQuietly(run, false);
  for (const element of [canvas, region, transcript]) element.removeAttribute('aria-hidden');
  canvas.setAttribute('aria-roledescription', 'spel');
  canvas.setAttribute('aria-label', document.title + '. De toetsen gaan naar het spel; ' +
    'de tekst van het scherm staat erna en wordt voorgelezen.');
}

// The game starts or stops reading a typed line: the screen that asks is shown, live, at once;
// the region is quiet once the line's row changes, until the line is read.
export function typeQuietly(run, typingNow) {
  const text = run.text;
  clearTimeout(text.liveTimer);
  if (typingNow) {
    settle(text);
  } else if (region.getAttribute('aria-live') === 'off') {
    text.typing = false;
    settle(text);
    text.liveTimer = setTimeout(function () {
      region.setAttribute('aria-live', 'polite');
    }, liveAgainMs);
    return;
  } else {
    settle(text);
    region.setAttribute('aria-live', 'polite');
  }
  text.typing = typingNow;
}

// The last screen stays in the region, as on the canvas.
export function detachText(run) {
  settle(run.text);
}

// The screen's text changed: columns × rows codes and covered flags, row by row. Its rows.
// Rows as they were (only drawn cells changed, the circle demo's every frame) keep the moment
// they have stood still since: a screen that draws on and on still settles.
export function showText(run, codes, covered, columns, rows) {
  const text = run.text;
  const next = rowsOf(codes, covered, columns, rows);
  transcribe(run.transcript, next);
  if (changeOf(text.pending || text.shown, next).kind === 'same') return next;
  text.pending = next;
  clearTimeout(text.timer);
  text.timer = setTimeout(function () { settle(text); }, settleMs);
  return next;
}
