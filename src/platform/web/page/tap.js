// What a tap is, wherever the page takes one (the keypad's keys, keypad_press.js; the picture at
// a wait for any key, wait_purpose.js): a pointer that lifts within `tapSlop` CSS px of where it went
// down; one that moved further is a swipe, which taps nothing. Pure, for node's tests.

// How far a pointer may move and still tap, in CSS px.
export const tapSlop = 12;

// Whether a pointer that went down at (x0, y0) and is now at (x1, y1) has moved too far to tap.
export function movedTooFar(x0, y0, x1, y1) {
  return Math.hypot(x1 - x0, y1 - y0) > tapSlop;
}

// The picture's taps: a press with the main button (a finger, a pen, the mouse's left button)
// that lifts near where it went down is one tap; a cancelled press is none.
export function pictureTaps() {
  let down = null; // the pointer pressed on the picture: its id and place
  return {
    down(id, button, x, y) {
      down = button === 0 ? { id: id, x: x, y: y } : null;
    },
    cancel() {
      down = null;
    },
    // Whether pointer `id` lifting at x, y taps the picture.
    up(id, x, y) {
      const pressed = down;
      down = null;
      return pressed !== null && pressed.id === id && !movedTooFar(pressed.x, pressed.y, x, y);
    },
  };
}
