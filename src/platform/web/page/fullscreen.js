// Full screen: the page's toggle (F11 and Alt+Enter, heard by the title card and by the bridge's
// key listener, and the small button in the top right corner), and the mouse pointer and that
// button, which show while the mouse moves and hide again.
import { body, fullScreenButton } from './elements.js';

export function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(function () {});
    return;
  }
  const page = document.documentElement;
  if (!page.requestFullscreen) return;
  page.requestFullscreen().then(function () {
    // Escape is a key of the game's: the browser leaves full screen when it is held instead.
    if (navigator.keyboard && navigator.keyboard.lock)
      navigator.keyboard.lock(['Escape']).catch(function () {});
  }, function () {});
}

fullScreenButton.addEventListener('click', function (event) {
  event.stopPropagation();
  toggleFullScreen();
});

// The page's own: the timer that hides the idle pointer.
let pointerTimer = null;
window.addEventListener('pointermove', function () {
  body.classList.add('pointer-active');
  body.classList.remove('pointer-idle');
  clearTimeout(pointerTimer);
  pointerTimer = setTimeout(function () {
    body.classList.remove('pointer-active');
    body.classList.add('pointer-idle');
  }, 2500);
});
