// The keypad's presses as a small state machine, without the page: a pointer's press on a key,
// its moves, its end, and the click the browser sends after it. A key is tapped once, when the
// pointer lifts on the key it went down on; a pointer that moved away (a swipe, tap.js) taps
// nothing. The click the browser sends after a pointer's press is never a tap of its own,
// wherever it lands: what the tap changed may have moved another key, or another control, under
// the finger by then. A click without a pointer (a screen reader's, Enter on the focused key)
// taps the key. A press the browser cancelled is followed by no click, and a click owed by a
// press that ended too long ago is not its click. The keypad (keypad.js) feeds it the events,
// shows the pressed key and taps what it answers.
import { movedTooFar } from './tap.js';

// The longest a pointer's lift may come before its click, in ms: the browser sends it at once.
export const clickAfterMs = 700;

export function keypadPresses() {
  let pressed = null; // { key, id, x, y, swiped } from a pointer's press on a key to its end
  let owedAt = null; // when the last press ended, whose click has not come yet
  return {
    // Pointer `id` went down at x, y on `key` (null: between the keys, which changes nothing).
    down(key, id, x, y) {
      if (!key) return;
      pressed = { key: key, id: id, x: x, y: y, swiped: false };
    },
    // Pointer `id` moved to x, y: moved away from where it went down, it presses nothing.
    move(id, x, y) {
      if (!pressed || pressed.id !== id) return;
      if (movedTooFar(pressed.x, pressed.y, x, y)) pressed.swiped = true;
    },
    // The key to tap as pointer `id` lifts over `over` (a key or null) at `time`; null for none.
    up(id, over, time) {
      if (!pressed || pressed.id !== id) return null;
      const { key, swiped } = pressed;
      pressed = null;
      owedAt = time;
      return over === key && !swiped ? key : null;
    },
    // The browser cancelled pointer `id` (a scroll, a system gesture): no click follows.
    cancel(id) {
      if (!pressed || pressed.id !== id) return;
      pressed = null;
      owedAt = null;
    },
    // The key shown pressed, or null.
    get pressedKey() {
      return pressed && !pressed.swiped ? pressed.key : null;
    },
    // Whether a pointer's press is on its way to its end.
    get pressing() {
      return pressed !== null;
    },
    // Whether a click at `time`, anywhere on the page, is the one a press's end owes: no tap,
    // and nothing else's either. Only a click that a pointer made (`byPointer`) can be; one
    // without (a screen reader's, a key's) leaves the owed click owed.
    clickOfPress(time, byPointer) {
      if (!byPointer) return false;
      const owed = owedAt !== null && time - owedAt <= clickAfterMs;
      owedAt = null;
      return owed;
    },
  };
}
