// Keys and text input: every way the page gives the game a key ends in the one key path of the
// web platform (web_page.js), which listens to key events on the window. The keypad's taps and
// the text field's text are sent there as key events, one a key or character; a keyboard's own
// key events go there directly. The text field (a hidden input) takes what arrives without a key
// event of its own: the text an input method or a phone's keyboard commits, a composition when it
// ends, dictation; its Backspace and Enter too. A key event the game takes is cancelled, so the
// browser makes no text of it: nothing arrives twice. On a desktop the field has the focus while
// the game reads a typed line, the name (an input method needs a place to type into; at other
// times a focused field would only cost a blinking caret's repaints); on a phone the keyboard
// opener gives it the focus, which opens the phone's keyboard, and the field lets it go again
// when the game has the name.
const textField = document.getElementById('text-field');
// What the field holds between two inputs: a phone's keyboard sends Backspace only when there
// is something before the caret to delete.
const fieldRest = '  ';
let typingLine = false;

// The key, as a keyboard would give it (key and code as in a key event).
function sendKey(key, code) {
  window.dispatchEvent(new KeyboardEvent('keydown', { key: key, code: code, bubbles: true, cancelable: true }));
  window.dispatchEvent(new KeyboardEvent('keyup', { key: key, code: code, bubbles: true }));
}

// Text, character by character (the platform maps them to code page 437 and drops the rest).
function sendText(text) {
  for (const character of Array.from(text || '')) {
    if (character === '\n' || character === '\r') sendKey('Enter', 'Enter');
    else sendKey(character, '');
  }
}

function emptyField() {
  textField.value = fieldRest;
  textField.setSelectionRange(fieldRest.length, fieldRest.length);
}

textField.addEventListener('beforeinput', function (event) {
  const type = event.inputType || '';
  // A composition shows in the field while it is made; the game gets it when it ends.
  if (event.isComposing || type === 'insertCompositionText') return;
  event.preventDefault();
  if (state !== 'running') return;
  if (type === 'insertLineBreak' || type === 'insertParagraph') sendKey('Enter', 'Enter');
  else if (type === 'insertText') sendText(event.data);
  else if (type.startsWith('deleteContentBackward') || type.startsWith('deleteWordBackward')) sendKey('Backspace', 'Backspace');
  else if (type.startsWith('deleteContentForward') || type.startsWith('deleteWordForward')) sendKey('Delete', 'Delete');
  // Pasted, dropped and replaced text is not typed.
});
textField.addEventListener('compositionend', function (event) {
  if (state === 'running') sendText(event.data);
  // The field is emptied once the browser has finished with the composition.
  setTimeout(emptyField, 0);
});
textField.addEventListener('input', function (event) {
  if (!event.isComposing) emptyField();
});

// Whether the phone's keyboard may be open: the field has the focus on a touch device.
function phoneKeyboardWanted() {
  return touchMode && document.activeElement === textField;
}

function openPhoneKeyboard() {
  emptyField();
  textField.focus({ preventScroll: true });
  layout();
}

// The focus goes back to the game's picture, without the ring a focus moved by keys would show.
function closePhoneKeyboard() {
  if (document.activeElement === textField) canvas.focus({ preventScroll: true, focusVisible: false });
  layout();
}

// On a desktop the field has the focus while the game reads a line, so that an input method can
// type.
function keepTextFocus() {
  if (state === 'running' && typingLine && !touchMode && document.activeElement !== textField &&
      window.getSelection().isCollapsed) {
    emptyField();
    textField.focus({ preventScroll: true });
  }
}
// While the screen's text is selected (to be copied) the field leaves the focus where it is: a
// focused field would keep the selection and the copy to its own text.
document.addEventListener('selectionchange', function () {
  if (window.getSelection().isCollapsed) keepTextFocus();
});

// Nor does a blur take it away while the name is typed.
textField.addEventListener('blur', function () {
  setTimeout(keepTextFocus, 0);
});
document.addEventListener('mousedown', function (event) {
  // A click on the picture leaves the focus where it is.
  if (state === 'running' && !event.target.closest('button')) event.preventDefault();
});

// The game starts and stops reading a typed line (the name).
function onTypingLine(typing) {
  typingLine = typing;
  body.classList.toggle('typing-line', typing);
  if (typing) keepTextFocus();
  else if (document.activeElement === textField) closePhoneKeyboard();
}
