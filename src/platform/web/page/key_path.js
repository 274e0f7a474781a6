// The one key path: every way the page gives the game a key ends here, as key events on the
// window, where the bridge's key listener (program_keys.js) hears a keyboard's own events and
// these alike, so the game cannot tell them apart. The keypad's taps and the text field's text
// come as one event a key or character.

// The key, as a keyboard would give it (key and code as in a key event).
export function sendKey(key, code) {
  window.dispatchEvent(new KeyboardEvent('keydown', { key: key, code: code, bubbles: true, cancelable: true }));
  window.dispatchEvent(new KeyboardEvent('keyup', { key: key, code: code, bubbles: true }));
}

// Text, character by character (the platform maps them to code page 437 and drops the rest).
export function sendText(text) {
  for (const character of Array.from(text || '')) {
    if (character === '\n' || character === '\r') sendKey('Enter', 'Enter');
    else sendKey(character, '');
  }
}
