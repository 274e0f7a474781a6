// The transcript: the run's earlier screens kept as text on the page, the newest last, so that a
// player who missed an announcement can read back (a screen reader's browse mode, or selecting
// and copying them). It is not a live region: the screen's text (screen_text.js) announces; this
// only keeps, from every text the program hands down: a screen goes when a new screen replaces
// it (screen_rows.js's changeOf), or its top rows when the screen scrolls; a blink's dark frame
// (rows only taken away) is not a new screen, so a blinking screen is kept once. Each screen is a
// group of its rows as they last stood, empty rows left out; the oldest screens go once the
// transcript holds more than a few hundred rows. A new run starts it empty.
import { transcript } from './elements.js';
import { changeOf, takesAway } from './screen_rows.js';

const mostRows = 400;
// What it counts is the run's (its `transcript`, game_run.js): the rows kept (`rowCount`) and
// the rows of the screen now on view (`current`).

function screenElement(rows) {
  const screen = document.createElement('div');
  for (const text of rows) {
    const row = document.createElement('div');
    row.textContent = text;
    screen.appendChild(row);
  }
  return screen;
}

// The screen's text changed to these rows.
export function transcribe(kept, rows) {
  const change = changeOf(kept.current, rows);
  if (change.kind === 'screen' && !takesAway(kept.current, rows)) keepScreen(kept, kept.current);
  if (change.kind === 'added' && change.off > 0) keepScreen(kept, kept.current.slice(0, change.off));
  if (change.kind === 'screen' && takesAway(kept.current, rows)) return; // the rows that went may come back
  kept.current = rows;
}

// A screen has gone: its rows (those not empty) join the transcript.
function keepScreen(kept, rows) {
  const shown = rows.filter((row) => row.trim() !== '');
  if (shown.length === 0) return;
  transcript.appendChild(screenElement(shown));
  kept.rowCount += shown.length;
  while (kept.rowCount > mostRows && transcript.firstChild) {
    kept.rowCount -= transcript.firstChild.childElementCount;
    transcript.firstChild.remove();
  }
}

// A run starts: the last run's screens go.
export function clearTranscript() {
  transcript.replaceChildren();
}
