// No gesture of the page's own while a run goes on: no scrolling, pull-to-refresh, swipes back
// or forward, pinch or double-tap zoom (the style's touch-action does the rest).
import { isRunning } from './run_state.js';

document.addEventListener('touchmove', function (event) {
  if (isRunning()) event.preventDefault();
}, { passive: false });
document.addEventListener('touchstart', function (event) {
  if (isRunning() && event.touches.length > 1) event.preventDefault();
}, { passive: false });
// The page's own: when the last touch ended (a second soon after is a double tap).
let lastTouchEnd = 0;
document.addEventListener('touchend', function (event) {
  const now = event.timeStamp;
  if (isRunning() && now - lastTouchEnd < 350 && !event.target.closest('#keypad')) event.preventDefault();
  lastTouchEnd = now;
}, { passive: false });
