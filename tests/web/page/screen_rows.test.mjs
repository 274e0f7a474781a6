// The screen's text: the grid of code page 437 cells as rows of Unicode, and how the rows shown
// change into new ones (added below, one edited, a new screen).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { changeOf, rowsOf, scrolledBy, takesAway, unicodeOf } from '../../../src/platform/web/page/screen_rows.js';

// A grid of `columns` from rows of text (code page 437 codes for the few characters used here).
function grid(columns, lines, coveredCells = []) {
  const cp437 = { é: 130, É: 144, '█': 219 };
  const codes = new Uint8Array(columns * lines.length).fill(32);
  lines.forEach((line, row) => Array.from(line).forEach((character, column) => {
    codes[row * columns + column] = cp437[character] ?? character.charCodeAt(0);
  }));
  const covered = new Uint8Array(codes.length);
  for (const cell of coveredCells) covered[cell] = 1;
  return { codes, covered };
}

test('code page 437 as Unicode: 256 characters, blanks at 0 and 255', () => {
  assert.equal(Array.from(unicodeOf).length, 256);
  assert.equal(unicodeOf.length, 256);
  assert.equal(unicodeOf[0], ' ');
  assert.equal(unicodeOf[255], ' ');
  assert.equal(unicodeOf[130], 'é');
  assert.equal(unicodeOf[144], 'É');
  assert.equal(unicodeOf[65], 'A');
  assert.equal(unicodeOf[219], '█');
});

test('rows: covered cells are blanks, trailing blanks and blank rows at the end are left out', () => {
  const { codes, covered } = grid(10, ['welkom  ', '', 'Anna é█', 'a drawing', '', ''], [30, 31, 32, 33, 34, 35, 36, 37, 38]);
  assert.deepEqual(rowsOf(codes, covered, 10, 6), ['welkom', '', 'Anna é█']);
  assert.deepEqual(rowsOf(new Uint8Array(20).fill(32), new Uint8Array(20), 10, 2), []);
});

test('rows: the cell under line entry\'s cursor is its character; drawn over as well, it is a blank', () => {
  // `abc`, Left, Left: the cursor inverts the b (flag 2); after `xyz` the cursor is past the end.
  const { codes, covered } = grid(10, ['abc', 'xyz', 'pqr'], []);
  covered[1] = 2;
  covered[13] = 2;
  covered[21] = 3;
  assert.deepEqual(rowsOf(codes, covered, 10, 3), ['abc', 'xyz', 'p r']);
});

test('scrolledBy: how many rows went off the top when rows were added below, or -1', () => {
  const cases = [
    ['rows added below', ['a', 'b'], ['a', 'b', 'c'], 0],
    ['scrolled by one', ['a', 'b', 'c'], ['b', 'c', 'd'], 1],
    ['scrolled by two, a row added', ['a', 'b', 'c'], ['c', 'd', 'e'], 2],
    ['a new screen', ['a', 'b'], ['x', 'y'], -1],
    ['nothing shown yet', [], ['a'], -1],
    ['only blank rows kept', ['a', ''], ['', 'b'], -1],
  ];
  for (const [what, shown, rows, off] of cases) assert.equal(scrolledBy(shown, rows), off, what);
});

test('changeOf: the same rows, rows added, one row edited, or a new screen', () => {
  assert.deepEqual(changeOf(['a', 'b'], ['a', 'b']), { kind: 'same' });
  assert.deepEqual(changeOf(['a', 'b'], ['a', 'b', 'c']), { kind: 'added', off: 0, from: 2 });
  assert.deepEqual(changeOf(['a', 'b', 'c'], ['b', 'c', 'd']), { kind: 'added', off: 1, from: 2 });
  assert.deepEqual(changeOf(['naam?', 'An'], ['naam?', 'Ann']), { kind: 'edited', row: 1 });
  assert.deepEqual(changeOf(['a', 'b'], ['x', 'y']), { kind: 'screen' });
  assert.deepEqual(changeOf(['a', 'b', 'c'], ['a']), { kind: 'screen' });
});

test('takesAway: a blink\'s dark frame only takes text away, and leaves some', () => {
  const alarm = ['geen dieven in dit huis!', '', '                                   game over'];
  const cases = [
    ['the alarm\'s dark frame', alarm, ['geen dieven in dit huis!'], true],
    ['a row emptied in the middle', ['a', 'b', 'c'], ['a', '', 'c'], true],
    ['the alarm\'s lit frame', ['geen dieven in dit huis!'], alarm, false],
    ['the same rows', alarm, alarm, false],
    ['a row changed', ['a', 'b'], ['a', 'c'], false],
    ['a row shortened (a letter deleted)', ['naam?', 'Ann'], ['naam?', 'An'], false],
    ['a cleared screen', alarm, [], false],
    ['a new screen', ['a', 'b'], ['x'], false],
  ];
  for (const [what, shown, rows, expected] of cases) assert.equal(takesAway(shown, rows), expected, what);
});
