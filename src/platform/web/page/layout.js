// The page's layout: measures the page and places the 4:3 picture, the keypad and the end's bar
// where layout_geometry.js says, in whole device pixels; with the phone's keyboard open only the
// picture, in what is left visible of the page, so that the row being typed stays in view. On a
// touch device the end's bar has its place from the run's start, so nothing moves under a finger. It
// runs again whenever any of that changes: the window's size, what is visible of it, the
// screen's pixel density, the phone's keyboard, the run's state, the last screen's hint.
import { canvas, ended, keyHint, keypad, textField } from './elements.js';
import { touchMode } from './device.js';
import { phoneKeyboardWanted } from './focus.js';
import { lastScreenWaits } from './wait_purpose.js';
import { arrange, keyboardShown } from './layout_geometry.js';
import { runState } from './run_state.js';

// The page's height at each width while the phone's keyboard was closed.
const fullHeights = new Map();

export function layout() {
  const ratio = window.devicePixelRatio || 1;
  const visible = window.visualViewport;
  const width = document.documentElement.clientWidth || window.innerWidth;
  const height = Math.min(window.innerHeight, visible ? visible.height : window.innerHeight);
  const visibleTop = visible ? visible.offsetTop : 0;
  if (!phoneKeyboardWanted()) fullHeights.set(width, Math.max(height, fullHeights.get(width) || 0));
  const keyboardOpen = phoneKeyboardWanted() && keyboardShown(height, fullHeights.get(width) || window.innerHeight);
  const hint = lastScreenWaits();
  const places = arrange({ width, height, ratio, touch: touchMode, state: runState(), keyboardOpen, hint });
  place(canvas, places.canvas);
  if (places.bar) {
    const bar = { ...places.bar, y: visibleTop + places.bar.y };
    place(ended, bar);
    place(keyHint, bar);
  }
  if (places.keypad) place(keypad, places.keypad);
  document.documentElement.style.setProperty('--visible-height', height + 'px');
  document.documentElement.style.setProperty('--visible-top', visibleTop + 'px');
  keypad.hidden = !places.keypad;
}

function place(element, rect) {
  element.style.left = rect.x + 'px';
  element.style.top = rect.y + 'px';
  element.style.width = rect.width + 'px';
  element.style.height = rect.height + 'px';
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
// The field's focus opens and closes the phone's keyboard, which leaves the picture alone.
textField.addEventListener('focus', layout);
textField.addEventListener('blur', layout);
