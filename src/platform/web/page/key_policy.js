// Which key events are whose, as pure functions of the event (its key, code and modifiers):
// the page's own keys (full screen), the browser's shortcuts, the keys that only modify others,
// and the record of a key event as the program's key mapping reads it. No page, no browser:
// node's tests call these with plain objects.

// Keys that only modify others, and the ones that start a composed character: none is a key of
// the game's, nor one that starts a run.
export const modifierOnlyKeys = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock',
  'Dead', 'Process', 'Unidentified', 'Compose'];

export function isModifierOnly(event) {
  return modifierOnlyKeys.includes(event.key);
}

// F11 and Alt+Enter switch full screen, on the title card, during a run and after it.
export function isFullScreenKey(event) {
  return event.key === 'F11' || (event.key === 'Enter' && event.altKey);
}

function altGraph(event) {
  return event.getModifierState ? event.getModifierState('AltGraph') : false;
}

// Shortcuts the game has no use for stay the browser's: Meta with anything, Ctrl or Alt with
// a letter or a digit (reload, the address bar, tabs), except Ctrl+C, which breaks the name
// entry. AltGr's characters (which come with Ctrl and Alt) are the game's: left to the
// browser, they would also reach the text field and be typed twice.
export function browserKeeps(event) {
  if (event.metaKey) return true;
  if (altGraph(event)) return false;
  if (!event.ctrlKey && !event.altKey) return false;
  if (event.ctrlKey && event.code === 'KeyC') return false;
  return /^(Key[A-Z]|Digit[0-9])$/.test(event.code);
}

// The zoom keys are the browser's only: the game has no use for them either.
export function isZoom(event) {
  return event.ctrlKey && !event.altKey &&
    (['=', '+', '-', '_'].includes(event.key) ||
      ['Equal', 'Minus', 'NumpadAdd', 'NumpadSubtract'].includes(event.code));
}

// The event as the program's key mapping reads it: its one character (or 0) or the name of a
// key without one, its place, and its modifiers. AltGr (Ctrl and Alt to the browser) types
// characters, so it is neither; Alt counts only as the left Alt (the right one may be AltGr).
export function keyRecord(event, leftAltDown) {
  const characters = Array.from(event.key);
  const graph = altGraph(event);
  return {
    character: characters.length === 1 ? event.key.codePointAt(0) : 0,
    name: characters.length === 1 ? '' : event.key,
    code: event.code,
    shift: event.shiftKey,
    ctrl: event.ctrlKey && !graph,
    alt: event.altKey && !graph && leftAltDown,
    repeat: event.repeat,
  };
}
