// The hidden text field: it takes what arrives without a key event of its own (the text an input
// method or a phone's keyboard commits, a composition when it ends, dictation; its Backspace and
// Enter too) and gives it to the key path. A key event the game takes is cancelled, so the
// browser makes no text of it: nothing arrives twice. When the field has the focus is the focus
// policy's decision (focus.js).
import { textField } from './elements.js';
import { sendKey, sendText } from './key_path.js';
import { isRunning } from './run_state.js';

// What the field holds between two inputs: a phone's keyboard sends Backspace only when there
// is something before the caret to delete.
const fieldRest = '  ';

export function emptyField() {
  textField.value = fieldRest;
  textField.setSelectionRange(fieldRest.length, fieldRest.length);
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
textField.addEventListener('compositionend', function (event) {
  if (isRunning()) sendText(event.data);
  // The field is emptied once the browser has finished with the composition.
  setTimeout(emptyField, 0);
});
textField.addEventListener('input', function (event) {
  if (!event.isComposing) emptyField();
});
