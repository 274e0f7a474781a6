// The hidden text field: it takes what arrives without a key event of its own (the text an input
// method or a phone's keyboard commits, a composition when it ends, dictation; its Backspace and
// Enter too) and gives it to the key path. A key event the game takes is cancelled, so the
// browser makes no text of it: nothing arrives twice. While the game reads a line the field holds
// that line as the game shows it, with its caret at the game's cursor (the program says so after
// every key), so that a screen reader's echo and review of the field give the line, and a phone's
// keyboard sends Backspace when there is something before the cursor to delete. When the field
// has the focus is the focus policy's decision (focus.js).
import { textField } from './elements.js';
import { currentRun } from './game_run.js';
import { sendKey, sendText } from './key_path.js';
import { isRunning } from './run_state.js';
import { unicodeOf } from './screen_rows.js';

// The page's own: the field's composition on its way (an input method's, a phone keyboard's).
// The line is the run's (game_run.js).
let composing = false;
let composedAt = 0; // the caret where a composition began

// The field holds the run's line (nothing while no line is typed, nor without a run).
export function fillField() {
  if (composing) return;
  const run = currentRun();
  const line = run ? run.line : { text: '', cursor: 0 };
  textField.value = line.text;
  textField.setSelectionRange(line.cursor, line.cursor);
}

// The program's line being typed (code page 437 codes) and its cursor; a line read is over
// with (empty, 0).
export function showLine(run, codes, at) {
  const text = Array.from(codes, function (code) { return unicodeOf[code]; }).join('');
  run.line = { text, cursor: Math.min(at, text.length) };
  fillField();
}

textField.addEventListener('beforeinput', function (event) {
  const type = event.inputType || '';
  // A composition shows in the field while it is made; the game gets it when it ends.
  if (event.isComposing || type === 'insertCompositionText') return;
  event.preventDefault();
  if (!isRunning()) return;
  if (type === 'insertLineBreak' || type === 'insertParagraph') sendKey('Enter', 'Enter');
  else if (type === 'insertText') sendText(event.data);
  else if (type.startsWith('deleteContentBackward') || type.startsWith('deleteWordBackward')) sendKey('Backspace', 'Backspace');
  else if (type.startsWith('deleteContentForward') || type.startsWith('deleteWordForward')) sendKey('Delete', 'Delete');
  // Pasted, dropped and replaced text is not typed.
});
textField.addEventListener('compositionstart', function () {
  composing = true;
  composedAt = textField.selectionStart || 0;
});
textField.addEventListener('compositionend', function (event) {
  composing = false;
  if (isRunning()) {
    // A phone's keyboard may compose the word before the caret anew (the game has it already):
    // what the composition took from before the caret is taken back first.
    const data = event.data || '';
    const takenBack = composedAt - ((textField.selectionEnd || 0) - data.length);
    for (let i = 0; i < Math.min(takenBack, composedAt); i++) sendKey('Backspace', 'Backspace');
    sendText(data);
  }
  // The field shows the game's line once the browser has finished with the composition.
  setTimeout(fillField, 0);
});
textField.addEventListener('input', function (event) {
  if (!event.isComposing) fillField();
});
