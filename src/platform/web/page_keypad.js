// The touch keypad and the page's layout. On a device with touch (or when the address asks for it
// with ?toetsen) a run shows a keypad with every key the game needs; a tap sends its key through
// the one key path (sendKey), once, when the finger lifts on the key it went down on, so a swipe
// over the keys sends nothing. The keyboard opener gives the text field the focus, which opens
// the phone's own keyboard. The layout places the 4:3 picture and the keypad: in portrait the
// picture across the full width at the top with the keypad below it, in landscape the picture at
// full height with the keypad beside it; with the phone's keyboard open only the picture, in
// what stays visible. The picture's canvas has the 4:3 shape itself, in whole device pixels. No
// touch gesture scrolls, zooms, refreshes or navigates the page while a run goes on.
const keypad = document.getElementById('keypad');
const keyboardOpener = document.getElementById('keyboard-opener');
const touchMode = /[?&]toetsen\b/.test(location.search) || navigator.maxTouchPoints > 0 ||
  (window.matchMedia && matchMedia('(any-pointer: coarse)').matches);
body.classList.toggle('touch', touchMode);
if (touchMode) document.getElementById('prompt').textContent = 'Tik op het scherm om te beginnen';

// The least room the keypad needs (4 × 4 keys of at least 44 CSS px, with gaps) and the height
// of the bar that ends a run.
const keypadLeast = 4 * 52 + 5 * 6;
const endedBar = 72;

// The picture's size in CSS px: the largest 4:3 rectangle in the room, whose width is a
// multiple of 4 device pixels (so that its height is a whole number of them too).
function pictureSize(width, height) {
  const ratio = window.devicePixelRatio || 1;
  const cssWidth = Math.max(4, Math.min(width, (height * 4) / 3));
  const devices = Math.max(4, Math.floor((cssWidth * ratio) / 4) * 4);
  return { width: devices / ratio, height: (devices * 3) / 4 / ratio };
}

// The page's height at each width while the phone's keyboard was closed.
const fullHeights = new Map();

// Places the picture and the keypad, in whole device pixels; with the phone's keyboard open only
// the picture, in what is left visible of the page, so that the row being typed stays in view.
function layout() {
  const ratio = window.devicePixelRatio || 1;
  const snap = function (value) { return Math.floor(value * ratio) / ratio; };
  const visible = window.visualViewport;
  const width = document.documentElement.clientWidth || window.innerWidth;
  const height = Math.min(window.innerHeight, visible ? visible.height : window.innerHeight);
  // The phone's keyboard takes the lower part of the screen, whether the browser shrinks the
  // page for it or only what is visible of it: the page is then much lower than it was without.
  if (!phoneKeyboardWanted()) fullHeights.set(width, Math.max(height, fullHeights.get(width) || 0));
  const keyboardOpen = phoneKeyboardWanted() && height < (fullHeights.get(width) || window.innerHeight) * 0.8;
  const withKeypad = touchMode && state === 'running' && !keyboardOpen;
  const portrait = height >= width;
  let roomWidth = width;
  let roomHeight = state === 'ended' ? height - endedBar : height;
  if (withKeypad && portrait) roomHeight -= keypadLeast;
  if (withKeypad && !portrait) roomWidth -= keypadLeast;
  const picture = pictureSize(roomWidth, roomHeight);
  let x = snap((roomWidth - picture.width) / 2);
  let y = snap((roomHeight - picture.height) / 2);
  // On a phone held upright the picture stays at the top (the end's bar below it too), held
  // sideways at the left; the fraction of a pixel the 4:3 shape leaves goes to the other side.
  if (touchMode && portrait) {
    x = 0;
    y = 0;
  }
  if (withKeypad && !portrait) {
    x = 0;
    y = 0;
  }
  place(canvas, x, y, picture.width, picture.height);
  // The end's bar right below the picture, not at the foot of a tall page.
  if (state === 'ended') ended.style.top = (visible ? visible.offsetTop : 0) + y + picture.height + 'px';
  if (withKeypad && portrait) place(keypad, 0, picture.height, width, height - picture.height);
  if (withKeypad && !portrait) place(keypad, picture.width, 0, width - picture.width, height);
  document.documentElement.style.setProperty('--visible-height', height + 'px');
  document.documentElement.style.setProperty('--visible-top', (visible ? visible.offsetTop : 0) + 'px');
  keypad.hidden = !withKeypad;
}

function place(element, x, y, width, height) {
  element.style.left = x + 'px';
  element.style.top = y + 'px';
  element.style.width = width + 'px';
  element.style.height = height + 'px';
}
window.addEventListener('resize', layout);
// A window moved to a screen of another pixel density keeps its size in CSS px, but its whole
// device pixels are others.
function watchPixelRatio() {
  if (!window.matchMedia) return;
  matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener('change', function () {
    layout();
    watchPixelRatio();
  }, { once: true });
}
watchPixelRatio();
if (window.visualViewport) {
  window.visualViewport.addEventListener('resize', layout);
  window.visualViewport.addEventListener('scroll', layout);
}

// A key of the keypad: its press shows while the finger is on it; the key is sent when the
// finger lifts on it. A click without a pointer (a screen reader, a keyboard on the button)
// sends it too.
let pressed = null;
function release(button) {
  button.classList.remove('pressed');
  if (pressed && pressed.button === button) pressed = null;
}
keypad.addEventListener('pointerdown', function (event) {
  const button = event.target.closest('button');
  event.preventDefault();
  if (!button) return;
  if (pressed) release(pressed.button);
  // The click that follows a pointer's press is not a key: the press sends it at pointerup, or
  // nothing when it became a swipe.
  button.dataset.tapped = '1';
  pressed = { button: button, id: event.pointerId, x: event.clientX, y: event.clientY };
  button.classList.add('pressed');
  if (button.releasePointerCapture) button.releasePointerCapture(event.pointerId);
});
keypad.addEventListener('pointermove', function (event) {
  if (!pressed || pressed.id !== event.pointerId) return;
  // A finger that moves away (a swipe) presses nothing.
  if (Math.hypot(event.clientX - pressed.x, event.clientY - pressed.y) > 12) release(pressed.button);
});
keypad.addEventListener('pointerup', function (event) {
  if (!pressed || pressed.id !== event.pointerId) return;
  const button = pressed.button;
  release(button);
  event.preventDefault();
  if (event.target.closest('button') !== button) return;
  tap(button);
});
keypad.addEventListener('pointercancel', function () {
  if (pressed) release(pressed.button);
});
keypad.addEventListener('click', function (event) {
  const button = event.target.closest('button');
  if (!button) return;
  // The click that follows a pointer's press (see pointerdown); a keyboard's or a screen
  // reader's click sends the key.
  if (button.dataset.tapped) {
    delete button.dataset.tapped;
    return;
  }
  tap(button);
});

function tap(button) {
  if (button === keyboardOpener) {
    if (phoneKeyboardWanted()) closePhoneKeyboard();
    else openPhoneKeyboard();
    return;
  }
  sendKey(button.dataset.key, button.dataset.code);
}

// No gesture of the page's own while a run goes on: no scrolling, pull-to-refresh, swipes back
// or forward, pinch or double-tap zoom.
document.addEventListener('touchmove', function (event) {
  if (state === 'running') event.preventDefault();
}, { passive: false });
document.addEventListener('touchstart', function (event) {
  if (state === 'running' && event.touches.length > 1) event.preventDefault();
}, { passive: false });
let lastTouchEnd = 0;
document.addEventListener('touchend', function (event) {
  const now = event.timeStamp;
  if (state === 'running' && now - lastTouchEnd < 350 && !event.target.closest('#keypad')) event.preventDefault();
  lastTouchEnd = now;
}, { passive: false });
layout();
