// The focus policy: every decision about which element has the focus is made here. While a run
// goes on the game's picture (the canvas, the application region that takes the keys while a
// screen reader runs) keeps the focus: never on the hidden text, never lost to the page's body,
// a click on the picture leaves it where it is. The hidden text field has it instead while the
// game reads a typed line, the name: on a desktop at once (an input method needs a place to type
// into; at other times a focused field would only cost a blinking caret's repaints), on a phone
// when the keypad's keyboard opener asks for it (which opens the phone's keyboard), until the
// game has the name. While the screen's text is selected (to be copied) the focus stays where it
// is. After the end the field lets it go, and the focus goes to "Opnieuw spelen".
//
// The field is out of the focus order and hidden from assistive technology unless a line is
// typed; the picture is in the focus order only while a run holds it (on the title card Tab
// goes to the buttons). Every focus stop shows its ring (the page's style), the picture's
// outside it. The ring follows the keyboard: wherever the focus goes by script (the picture
// after the name, "Opnieuw spelen" at the end, "Verder spelen" on the title card), it shows the
// ring when the player's last input was a key of their own, and none after a pointer's press
// (a touch player sees no stray ring).
import { again, body, canvas, continueButton, fullScreenButton, screenText, textField } from './elements.js';
import { touchMode } from './device.js';
import { currentRun } from './game_run.js';
import { isRunning } from './run_state.js';
import { fillField, showLine } from './text_field.js';

// The page's own, over its runs: whether the player's last input was a key (below). The run's:
// whether it reads a typed line and whether it holds the focus (game_run.js).
//
// Whether the player's last input was a key of their own (the keypad's keys are not, nor on a
// touch device the phone's own keyboard, which types into the field): before any, a desktop's
// player is taken to use the keyboard.
let byKeyboard = !touchMode;
window.addEventListener('keydown', function (event) {
  if (event.isTrusted && !(touchMode && event.target === textField)) byKeyboard = true;
}, true);
window.addEventListener('pointerdown', function (event) {
  if (event.isTrusted) byKeyboard = false;
}, true);

// Every focus the page moves: with the ring when the keyboard moved it.
function moveFocus(element) {
  element.focus({ preventScroll: true, focusVisible: byKeyboard });
}

// Whether the phone's keyboard may be open: the field has the focus on a touch device.
export function phoneKeyboardWanted() {
  return touchMode && document.activeElement === textField;
}

export function openPhoneKeyboard() {
  fillField();
  moveFocus(textField);
}

// The focus goes back to the game's picture.
export function closePhoneKeyboard() {
  if (document.activeElement === textField) moveFocus(canvas);
}

// On a desktop the field has the focus while the game reads a line, so that an input method can
// type.
export function keepTextFocus() {
  const run = currentRun();
  if (isRunning() && run !== null && run.typingLine && !touchMode && document.activeElement !== textField &&
      window.getSelection().isCollapsed) {
    fillField();
    moveFocus(textField);
  }
}

// The game starts and stops reading a typed line (the name); the keyboard opener lights up.
export function setTypingLine(run, typing) {
  run.typingLine = typing;
  body.classList.toggle('typing-line', typing);
  textField.tabIndex = typing ? 0 : -1;
  if (typing) textField.removeAttribute('aria-hidden');
  if (typing) keepTextFocus();
  else {
    showLine(run, [], 0);
    if (document.activeElement === textField) closePhoneKeyboard();
    textField.setAttribute('aria-hidden', 'true');
  }
}

// A run takes the page: the picture gets the focus and keeps it until the run lets go.
export function holdGameFocus(run) {
  run.holdingGame = true;
  canvas.tabIndex = 0;
  moveFocus(canvas);
}

export function releaseGameFocus(run) {
  run.holdingGame = false;
  canvas.tabIndex = -1;
}

// The run has ended: "Opnieuw spelen" has the focus, and its name and description are heard.
export function focusPlayAgain() {
  moveFocus(again);
}

// The title card offers the kept game: "Verder spelen" has the focus.
export function focusContinue() {
  moveFocus(continueButton);
}

// The run has ended: the field lets the focus go.
export function leaveTextField() {
  if (document.activeElement === textField) textField.blur();
}

// Never on the hidden text, never lost to the page's body.
function keepGameFocus() {
  const run = currentRun();
  if (!run || !run.holdingGame) return;
  setTimeout(function () {
    if (!run.holdingGame || currentRun() !== run) return;
    const active = document.activeElement;
    if (!active || active === document.body || screenText.contains(active)) moveFocus(canvas);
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
// The full-screen button does not keep the focus it got from a click (a key's press keeps it,
// so that Tab goes on from there).
fullScreenButton.addEventListener('click', function (event) {
  if (event.detail > 0) fullScreenButton.blur();
});
