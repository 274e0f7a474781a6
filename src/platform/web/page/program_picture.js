// The program's picture on the page's canvas: the program hands over each frame at its own size
// and says how to draw it (enlarged by whole factors with sharp pixels, then fitted smoothly into
// its rectangle, on black); after the end the last frame is drawn again in the same way at the
// canvas's present size.
import { canvas } from './elements.js';

// The page's own, over its runs: the canvas's drawing context and the last frame drawn on it,
// which stays after its run has ended and is drawn again at the canvas's new size until the next
// run draws over it, with the rule of the program that drew it (sharpSizeOf, below). Made when
// the first run takes the canvas: the title card leaves it alone.
let context = null;
let frame = null; // the last frame at its own size
let frameContext = null;
let frameImage = null;
let sharp = null; // the frame enlarged by whole factors
let sharpContext = null;

export function takeCanvas() {
  if (context) return;
  context = canvas.getContext('2d', { alpha: false });
  frame = document.createElement('canvas');
  frameContext = frame.getContext('2d');
  sharp = document.createElement('canvas');
  sharpContext = sharp.getContext('2d');
}

// The canvas's size in device pixels, made to match its size on the page first.
export function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const box = canvas.getBoundingClientRect();
  const width = Math.max(1, Math.round(box.width * ratio));
  const height = Math.max(1, Math.round(box.height * ratio));
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  return { width: width, height: height };
}

// Calls back with each new size of the canvas, once the page's layout has placed it anew (a
// window's resize, a phone's keyboard, a screen of another pixel density): in device pixels
// where the browser can say so, as a window moved to a screen of another density keeps its size
// in CSS px. The observer, to be disconnected.
export function watchCanvasSize(callback) {
  const observer = new ResizeObserver(callback);
  try {
    observer.observe(canvas, { box: 'device-pixel-content-box' });
  } catch (unknownBox) {
    observer.observe(canvas);
  }
  return observer;
}

// Takes width × height RGBA pixels as the frame to show.
export function showFrame(rgba, width, height) {
  if (!frameImage || frameImage.width !== width || frameImage.height !== height) {
    frame.width = width;
    frame.height = height;
    frameImage = frameContext.createImageData(width, height);
  }
  frameImage.data.set(rgba);
  frameContext.putImageData(frameImage, 0, 0);
}

// The last frame enlarged to sharpWidth × sharpHeight with sharp pixels, then fitted smoothly
// into the rectangle, on black.
export function drawPicture(x, y, width, height, sharpWidth, sharpHeight) {
  if (sharp.width !== sharpWidth) sharp.width = sharpWidth;
  if (sharp.height !== sharpHeight) sharp.height = sharpHeight;
  sharpContext.imageSmoothingEnabled = false;
  sharpContext.drawImage(frame, 0, 0, sharpWidth, sharpHeight);
  context.fillStyle = '#000';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'low';
  context.drawImage(sharp, x, y, width, height);
}

// The program's sharp size of a frame drawn into a target, both in pixels (the picture fit's
// rule, asked of the program, which answers also after its run has ended).
let sharpSizeOf = null;

export function askSharpSize(sharpSize) {
  sharpSizeOf = sharpSize;
}

// The last frame again at the canvas's present size (once the program has ended), enlarged and
// fitted as the game does.
export function redrawLast() {
  if (!frameImage || !sharpSizeOf) return;
  const size = fitCanvas();
  const sharpSize = sharpSizeOf(frame.width, frame.height, size.width, size.height);
  drawPicture(0, 0, size.width, size.height, sharpSize.width, sharpSize.height);
}
