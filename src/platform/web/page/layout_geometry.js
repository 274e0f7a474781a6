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

// The places of the picture (canvas), the keypad (null when hidden) and the top of the end's
// bar (null but after the end), for a page of width × height CSS px at the pixel ratio. The
// keypad shows on a touch device while a run goes on and the phone's keyboard is closed: below
// the picture in portrait, beside it in landscape.
export function arrange({ width, height, ratio, touch, state, keyboardOpen }) {
  const snap = (value) => Math.floor(value * ratio) / ratio;
  const withKeypad = touch && state === 'running' && !keyboardOpen;
  const portrait = height >= width;
  let roomWidth = width;
  let roomHeight = state === 'ended' ? height - endedBar : height;
  if (withKeypad && portrait) roomHeight -= keypadLeast;
  if (withKeypad && !portrait) roomWidth -= keypadLeast;
  const picture = pictureSize(roomWidth, roomHeight, ratio);
  let x = snap((roomWidth - picture.width) / 2);
  let y = snap((roomHeight - picture.height) / 2);
  // On a phone held upright the picture stays at the top (the end's bar below it too), held
  // sideways at the left; the fraction of a pixel the 4:3 shape leaves goes to the other side.
  if ((touch && portrait) || (withKeypad && !portrait)) {
    x = 0;
    y = 0;
  }
  let keypad = null;
  if (withKeypad && portrait) keypad = { x: 0, y: picture.height, width: width, height: height - picture.height };
  if (withKeypad && !portrait) keypad = { x: picture.width, y: 0, width: width - picture.width, height: height };
  return {
    canvas: { x: x, y: y, width: picture.width, height: picture.height },
    keypad: keypad,
    // The end's bar right below the picture, not at the foot of a tall page.
    endedTop: state === 'ended' ? y + picture.height : null,
  };
}
