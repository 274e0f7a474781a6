// The screen's text as rows of Unicode, and how the rows shown change into new ones, as pure
// functions: the console's grid of code page 437 cells (and which cells a drawing covered)
// becomes rows of text; a change is rows added below (the screen may have scrolled), one row
// edited in place, or a new screen. The screen's text on the page (screen_text.js) shows what
// these say; node's tests call them directly.

// Code page 437 as Unicode; code 0 and 255 are blanks.
export const unicodeOf = ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼' +
  ' !"#$%&\'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂' +
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ';

// A cell's flag when a drawing covers it (its character is gone); line entry's cursor only
// inverts its cell (flag 2), which still shows its character.
const drawnOver = 1;

// The rows of the grid (codes and covered flags, row by row): cells drawn over as blanks, the
// cell under the cursor as its character, trailing blanks and blank rows left out.
export function rowsOf(codes, covered, columns, rows) {
  const lines = [];
  for (let row = 0; row < rows; row++) {
    let line = '';
    for (let i = row * columns, end = i + columns; i < end; i++)
      line += covered[i] & drawnOver ? ' ' : unicodeOf[codes[i]];
    lines.push(line.trimEnd());
  }
  while (lines.length && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// How many of the shown rows scrolled off the top, when the new rows are the shown ones
// (less those) with rows added below; -1 when they are not.
export function scrolledBy(shown, rows) {
  for (let off = 0; off < shown.length; off++) {
    const kept = shown.length - off;
    if (kept > rows.length) continue;
    let same = true;
    for (let i = 0; i < kept && same; i++) same = shown[off + i] === rows[i];
    if (same && shown.slice(off).some((row) => row !== '')) return off;
  }
  return -1;
}

// What turns the shown rows into the new ones: nothing ('same'); rows added below, `off` rows
// scrolled off the top first ('added', only the new rows are announced); one row edited in
// place, row `row` ('edited', the line being typed); or a new screen, announced whole ('screen').
export function changeOf(shown, rows) {
  if (rows.length === shown.length && rows.every((row, i) => row === shown[i])) return { kind: 'same' };
  const off = scrolledBy(shown, rows);
  if (off >= 0) return { kind: 'added', off: off, from: shown.length - off };
  if (rows.length === shown.length) {
    const changed = rows.filter((row, i) => row !== shown[i]).length;
    if (changed === 1) return { kind: 'edited', row: rows.findIndex((row, at) => row !== shown[at]) };
  }
  return { kind: 'screen' };
}

// Whether the new rows only take text away from the shown ones: every row kept as it was or
// emptied, at least one row with text gone, and some text left (a blink's dark frame, not a
// cleared screen).
export function takesAway(shown, rows) {
  if (rows.length > shown.length || !rows.some((row) => row !== '')) return false;
  let lost = false;
  for (let i = 0; i < shown.length; i++) {
    const row = rows[i] ?? '';
    if (row === shown[i]) continue;
    if (row !== '') return false;
    lost = true;
  }
  return lost;
}
