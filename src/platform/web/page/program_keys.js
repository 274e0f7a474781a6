// The program's keys: while a run goes on, every key event on the window (a keyboard's own, or
// the key path's, key_path.js) is heard here, before anything else of the page's. What belongs
// to the page (full screen) or the browser (its shortcuts, a copy of the selected text;
// key_policy.js) goes to them alone. Every other event is handed to the program as it comes,
// with its repeat flag: the program's key mapping says whether it is a key of the game's, and the
// type-ahead buffer's rules what it keeps. A key of the game's loses the browser's own meaning
// (Backspace does not go back, Tab does not move the focus, the function keys do not reach the
// browser); any other (a modifier, a dead key, the zoom keys) keeps it.
import { toggleFullScreen } from './fullscreen.js';
import { browserKeeps, isFullScreenKey, keyRecord } from './key_policy.js';

// Heard in the capture phase on the window: before the page's other listeners and before the
// focused element. `handOver(record)` gives the program a key event and says whether it is a key
// of the game's, `wakeGame()` wakes the sleeping game. The listening, to be stopped.
export function listenToKeys(handOver, wakeGame) {
  const keysDown = new Set(); // the keys pressed while the game ran and not yet released
  let leftAltDown = false;

  function onKeyDown(event) {
    if (event.isComposing) return;
    if (event.code === 'AltLeft') leftAltDown = true;
    if (isFullScreenKey(event)) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (browserKeeps(event)) return;
    // Ctrl+C with text selected (the screen's text, screen_text.js) copies it: not the game's.
    if (event.ctrlKey && event.code === 'KeyC' && !window.getSelection().isCollapsed) return;
    // A key still held from before the game started (the key that started it) must not type.
    if (event.repeat && !keysDown.has(event.code)) {
      event.preventDefault();
      return;
    }
    keysDown.add(event.code);
    if (!handOver(keyRecord(event, leftAltDown))) return;
    event.preventDefault();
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

  window.addEventListener('keydown', onKeyDown, true);
  window.addEventListener('keyup', onKeyUp, true);
  window.addEventListener('blur', onBlur, true);
  return {
    stop() {
      window.removeEventListener('keydown', onKeyDown, true);
      window.removeEventListener('keyup', onKeyUp, true);
      window.removeEventListener('blur', onBlur, true);
    },
  };
}
