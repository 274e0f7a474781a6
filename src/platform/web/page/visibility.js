// A hidden page holds the game: while it is hidden (another tab in front, another app, a call)
// the game's clock stands still (game_clock.js) and the audio context is suspended with it; when
// it shows again the game is woken, its clock goes on where it stood, and the audio resumes (and
// again on the next key or touch, when the browser refused it without a gesture). Keys the game
// had not yet taken stay in its buffer meanwhile.
import { holdAudio, wakeAudio } from './audio.js';
import { holdClock, releaseClock } from './game_clock.js';
import { currentRun } from './game_run.js';

function followVisibility() {
  if (document.hidden) {
    holdClock();
    holdAudio();
  } else {
    releaseClock();
    wakeAudio();
    const run = currentRun();
    if (run) run.waits.wakeGame();
  }
}

document.addEventListener('visibilitychange', followVisibility);
followVisibility();
for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, wakeAudio, true);
