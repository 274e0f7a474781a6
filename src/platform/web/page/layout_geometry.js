// The page's layout as pure arithmetic: where the 4:3 picture, the keypad and the end's bar go
// in a room of so many CSS px, in whole device pixels. The layout (layout.js) measures the page,
// asks this and places the elements; node's tests ask it directly.

// The least room the keypad needs (4 × 4 keys of at least 44 CSS px, with gaps) and the height
// of the bar that ends a run.
export const keypadLeast = 4 * 52 + 5 * 6;
export const endedBar = 72;

// The picture's size in CSS px: the largest 4:3 rectangle in the room, whose width is a
// multiple of 4 device pixels (so that its height is a whole number of them too).
export function pictureSize(width, height, ratio) {
  const cssWidth = Math.max(4, Math.min(width, (height * 4) / 3));
  const devices = Math.max(4, Math.floor((cssWidth * ratio) / 4) * 4);
  return { width: devices / ratio, height: (devices * 3) / 4 / ratio };
}

// Whether the phone's keyboard is open: it takes the lower part of the screen, whether the
// browser shrinks the page for it or only what is visible of it, so the page is then much lower
// than it was at this width without it.
export function keyboardShown(height, heightWithoutKeyboard) {
  return height < heightWithoutKeyboard * 0.8;
}

// The room the picture's focus ring takes outside it (its width and offset), which nothing
// beside the picture touches.
export const ringRoom = 8;

// The places of the picture (canvas), the keypad (null when hidden) and the end's bar (null but
// after the end, or while the run's last screen waits with its hint in the bar's place), for a
// page of width × height CSS px at the pixel ratio. The keypad shows on a touch device while a
// run goes on and the phone's keyboard is closed: below the picture in portrait, beside it in
// landscape. There, from the run's start to after its end, the bar's place is kept free for it
// (below the picture in portrait, at the foot of the keypad's column in landscape), so that
// nothing moves when the hint or the bar appears: a finger lifted from a key never finds another
// one under it.
export function arrange({ width, height, ratio, touch, state, keyboardOpen, hint = false }) {
  const snap = (value) => Math.floor(value * ratio) / ratio;
  const withKeypad = touch && state === 'running' && !keyboardOpen;
  const keypadRoom = touch && (state === 'running' || state === 'ended') && !keyboardOpen;
  const portrait = height >= width;
  const withBar = keypadRoom || state === 'ended' || (state === 'running' && hint);
  const barBeside = keypadRoom && !portrait;
  let roomWidth = width;
  let roomHeight = withBar && !barBeside ? height - endedBar : height;
  if (keypadRoom && portrait) roomHeight -= keypadLeast;
  if (keypadRoom && !portrait) roomWidth -= keypadLeast + ringRoom;
  const picture = pictureSize(roomWidth, roomHeight, ratio);
  let x = snap((roomWidth - picture.width) / 2);
  let y = snap((roomHeight - picture.height) / 2);
  // On a phone held upright the picture stays at the top (the end's bar below it too), held
  // sideways at the left; the fraction of a pixel the 4:3 shape leaves goes to the other side.
  if ((touch && portrait) || (keypadRoom && !portrait)) {
    x = 0;
    y = 0;
  }
  let keypad = null;
  let bar = null;
  if (withBar && !barBeside) bar = { x: 0, y: y + picture.height, width: width, height: endedBar };
  if (barBeside) bar = { x: picture.width + ringRoom, y: height - endedBar, width: width - picture.width - ringRoom, height: endedBar };
  if (withKeypad && portrait) {
    const top = bar.y + endedBar;
    keypad = { x: 0, y: top, width: width, height: height - top };
  }
  if (withKeypad && !portrait) keypad = { x: bar.x, y: 0, width: bar.width, height: bar.y };
  // While the run goes on the bar's place is only kept: it shows after the end, and the hint.
  const shown = state === 'ended' || (state === 'running' && hint);
  return {
    canvas: { x: x, y: y, width: picture.width, height: picture.height },
    keypad: keypad,
    bar: shown ? bar : null,
  };
}
