// The keypad's presses as a small state machine, without the page: a pointer's press on a key,
// its moves, its end, and the clicks the browser sends after it. A key is tapped once, when the
// pointer lifts on the key it went down on; a pointer that moved away (a swipe) taps nothing;
// the click the browser sends after a pointer's press is no tap of its own, but a click without
// a pointer (a screen reader's, Enter on the focused key) taps the key. The keypad (keypad.js)
// feeds it the events, shows the pressed key and taps what it answers.

// How far a pointer may move on a key and still tap it, in CSS px.
export const swipeDistance = 12;

export function keypadPresses() {
  let pressed = null; // { key, id, x, y } while a pointer presses a key
  const tapped = new Set(); // keys whose next click follows a pointer's press
  return {
    // Pointer `id` went down at x, y on `key` (null: between the keys, which changes nothing).
    down(key, id, x, y) {
      if (!key) return;
      tapped.add(key);
      pressed = { key: key, id: id, x: x, y: y };
    },
    // Pointer `id` moved to x, y: moved away from where it went down, it presses nothing.
    move(id, x, y) {
      if (!pressed || pressed.id !== id) return;
      if (Math.hypot(x - pressed.x, y - pressed.y) > swipeDistance) pressed = null;
    },
    // The key to tap as pointer `id` lifts over `over` (a key or null); null for none.
    up(id, over) {
      if (!pressed || pressed.id !== id) return null;
      const key = pressed.key;
      pressed = null;
      return over === key ? key : null;
    },
    cancel() {
      pressed = null;
    },
    // The key shown pressed, or null.
    get pressedKey() {
      return pressed ? pressed.key : null;
    },
    // Whether a click on the key taps it.
    click(key) {
      return !tapped.delete(key);
    },
  };
}
