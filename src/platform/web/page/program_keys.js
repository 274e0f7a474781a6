// The program's keys: while a run goes on, every key event on the window (a keyboard's own, or
// the key path's, key_path.js) is heard here, before anything else of the page's. What belongs to
// the page or the browser (key_policy.js) is left to them; every other key is the game's: the
// browser's own meaning of it is suppressed (Backspace does not go back, Tab does not move the
// focus, the function keys do not reach the browser) and its record is kept until the program
// takes it. A held key's repeats are kept only while no other key waits, so a held key never
// floods the queue.
import { toggleFullScreen } from './fullscreen.js';
import { browserKeeps, isFullScreenKey, isModifierOnly, isZoom, keyRecord } from './key_policy.js';
import { wakeGame } from './program_wait.js';

const mostEvents = 64;
let events = []; // key records the program has not taken yet
let keysDown = new Set(); // the keys pressed while the game ran and not yet released
let leftAltDown = false;

function onKeyDown(event) {
  if (event.isComposing) return;
  if (event.code === 'AltLeft') leftAltDown = true;
  if (isFullScreenKey(event)) {
    event.preventDefault();
    if (!event.repeat) toggleFullScreen();
    return;
  }
  if (isModifierOnly(event)) return;
  if (isZoom(event)) return;
  // Ctrl+C with text selected (the screen's text, screen_text.js) copies it: not the game's.
  if (event.ctrlKey && event.code === 'KeyC' && !window.getSelection().isCollapsed) return;
  if (!browserKeeps(event)) event.preventDefault();
  // A key still held from before the game started (the key that started it) must not type.
  if (event.repeat && !keysDown.has(event.code)) return;
  keysDown.add(event.code);
  // A held key's repeat waits only alone: keys that wait are not lost behind repeats.
  if (event.repeat && events.length > 0) return;
  if (events.length >= mostEvents) return;
  events.push(keyRecord(event, leftAltDown));
  wakeGame();
}

function onKeyUp(event) {
  keysDown.delete(event.code);
  if (event.code === 'AltLeft') leftAltDown = false;
}

function onBlur() {
  keysDown.clear();
  leftAltDown = false;
}

// Heard in the capture phase on the window: before the page's other listeners and before the
// focused element.
export function listenToKeys() {
  events = [];
  keysDown = new Set();
  leftAltDown = false;
  window.addEventListener('keydown', onKeyDown, true);
  window.addEventListener('keyup', onKeyUp, true);
  window.addEventListener('blur', onBlur, true);
}

export function stopListeningToKeys() {
  window.removeEventListener('keydown', onKeyDown, true);
  window.removeEventListener('keyup', onKeyUp, true);
  window.removeEventListener('blur', onBlur, true);
  events = [];
}

// The oldest key record the program has not taken, or undefined.
export function takeKey() {
  return events.shift();
}

export function keysWaiting() {
  return events.length > 0;
}
