// The focus policy: every decision about which element has the focus is made here. While a run
// goes on the game's picture (the canvas, the application region that takes the keys while a
// screen reader runs) keeps the focus: never on the hidden text, never lost to the page's body,
// a click on the picture leaves it where it is. The hidden text field has it instead while the
// game reads a typed line, the name: on a desktop at once (an input method needs a place to type
// into; at other times a focused field would only cost a blinking caret's repaints), on a phone
// when the keypad's keyboard opener asks for it (which opens the phone's keyboard), until the
// game has the name. While the screen's text is selected (to be copied) the focus stays where it
// is. After the end the field lets it go.
import { body, canvas, fullScreenButton, screenText, textField } from './elements.js';
import { touchMode } from './device.js';
import { isRunning } from './run_state.js';
import { emptyField } from './text_field.js';

let typingLine = false;
let holdingGame = false; // while a run is attached to the page

// Whether the phone's keyboard may be open: the field has the focus on a touch device.
export function phoneKeyboardWanted() {
  return touchMode && document.activeElement === textField;
}

export function openPhoneKeyboard() {
  emptyField();
  textField.focus({ preventScroll: true });
}

// The focus goes back to the game's picture, without the ring a focus moved by keys would show.
export function closePhoneKeyboard() {
  if (document.activeElement === textField) canvas.focus({ preventScroll: true, focusVisible: false });
}

// On a desktop the field has the focus while the game reads a line, so that an input method can
// type.
export function keepTextFocus() {
  if (isRunning() && typingLine && !touchMode && document.activeElement !== textField &&
      window.getSelection().isCollapsed) {
    emptyField();
    textField.focus({ preventScroll: true });
  }
}

// The game starts and stops reading a typed line (the name); the keyboard opener lights up.
export function setTypingLine(typing) {
  typingLine = typing;
  body.classList.toggle('typing-line', typing);
  if (typing) keepTextFocus();
  else if (document.activeElement === textField) closePhoneKeyboard();
}

// A run takes the page: the picture gets the focus and keeps it until the run lets go.
export function holdGameFocus() {
  holdingGame = true;
  canvas.focus({ preventScroll: true });
}

export function releaseGameFocus() {
  holdingGame = false;
}

// The run has ended: the field lets the focus go.
export function leaveTextField() {
  if (document.activeElement === textField) textField.blur();
}

// Never on the hidden text, never lost to the page's body.
function keepGameFocus() {
  if (!holdingGame) return;
  setTimeout(function () {
    if (!holdingGame) return;
    const active = document.activeElement;
    if (!active || active === document.body || screenText.contains(active))
      canvas.focus({ preventScroll: true });
  }, 0);
}
document.addEventListener('focusout', keepGameFocus, true);
document.addEventListener('pointerup', keepGameFocus, true);

// A focused field would keep the selection and the copy to its own text.
document.addEventListener('selectionchange', function () {
  if (window.getSelection().isCollapsed) keepTextFocus();
});
// Nor does a blur take it away while the name is typed.
textField.addEventListener('blur', function () {
  setTimeout(keepTextFocus, 0);
});
document.addEventListener('mousedown', function (event) {
  // A click on the picture leaves the focus where it is.
  if (isRunning() && !event.target.closest('button')) event.preventDefault();
});
// The full-screen button does not keep the focus it got from its click.
fullScreenButton.addEventListener('click', function () {
  fullScreenButton.blur();
});
