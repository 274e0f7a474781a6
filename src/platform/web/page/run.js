// The start and end of a run. Enter or Space, a click or a tap on the title card starts one
// (title_card.js says which game), and so does "Opnieuw spelen" after the end; the run is one
// object (game_run.js), made here at its start, with its bridge to a fresh instance of the
// program (program_bridge.js, program_load.js), and dropped at its end. At the end the last
// screen stays, crisp, with a way to play again, which has the focus, and a status region says
// the game is over. While a run goes on, leaving or reloading the page asks first.
import { again, body, canvas, endNews, ended, endedText, newGameButton, prompt, title } from './elements.js';
import { closeAudio, openAudio } from './audio.js';
import { focusContinue, focusPlayAgain, keepTextFocus, leaveTextField } from './focus.js';
import { currentRun, endRun, newRun } from './game_run.js';
import { isFullScreenKey, isModifierOnly } from './key_policy.js';
import { layout } from './layout.js';
import { newBridge } from './program_bridge.js';
import { compile, instantiate, loadFailure } from './program_load.js';
import { programWaits } from './program_wait.js';
import { redrawLast, watchCanvasSize } from './program_picture.js';
import { toggleFullScreen } from './fullscreen.js';
import { forgetRunGame } from './kept_game.js';
import { runState, setRunState } from './run_state.js';
import { chosenGame, gameToOffer, offerKeptGame, offersKept } from './title_card.js';
import { followKeyWait } from './wait_purpose.js';

// How a run ended: the program's exit with its code, or its abort (a fault, with no code).
const exited = (code) => ({ aborted: false, code });
const aborted = { aborted: true, code: null };

// The page's own: the compiled program (program_load.js), a start asked for while it still
// compiles ('continue' or 'new'), and when the last run ended (its last key starts nothing).
let program = null;
let wantedStart = null;
let endedAt = 0;

function setState(next) {
  setRunState(next);
  title.hidden = next !== 'loading' && next !== 'title';
  ended.hidden = next !== 'ended';
  layout();
  keepTextFocus();
}

// Leaving or reloading the page during a run asks first; not on the title card, nor after the end.
window.addEventListener('beforeunload', function (event) {
  if (runState() !== 'running') return;
  event.preventDefault();
  event.returnValue = '';
});

export function loadProgram() {
  program = compile();
  program.then(function (compiled) {
    return gameToOffer(compiled).catch(function (error) {
      console.error(error);
      return null;
    });
  }).then(function (game) {
    offerKeptGame(game);
    setState('title');
    if (offersKept()) focusContinue();
    if (wantedStart) start(wantedStart);
  }, function (error) {
    console.error(error);
    prompt.textContent = loadFailure();
  });
}

function finish(run, ending) {
  if (runState() === 'ended' || currentRun() !== run) return;
  if (ending.aborted) forgetRunGame(run.game);
  endRun();
  closeAudio();
  body.dataset.exitCode = ending.aborted ? 'abort' : String(ending.code);
  endedText.textContent = ending.aborted ? 'Het spel is vastgelopen.' : 'Het spel is afgelopen.';
  endedAt = performance.now();
  leaveTextField();
  followKeyWait();
  setState('ended');
  redrawLastPicture();
  endNews.textContent = endedText.textContent;
  focusPlayAgain();
}

// The last screen at the canvas's present size, as crisp as the game drew it.
function redrawLastPicture() {
  if (runState() === 'ended') redrawLast();
}
watchCanvasSize(redrawLastPicture);

// Called during the gesture, so that the audio context may sound. `choice`: 'continue' (the kept
// game the title card offers, if any) or 'new'.
function start(choice) {
  const state = runState();
  if (state === 'loading') {
    wantedStart = choice;
    openAudio();
    return;
  }
  if (state !== 'title' && state !== 'ended') return;
  wantedStart = null;
  const run = newRun(chosenGame(choice), programWaits());
  run.bridge = newBridge(run);
  openAudio();
  endNews.textContent = '';
  followKeyWait();
  setState('running');
  delete body.dataset.exitCode;
  program.then(function (compiled) {
    return instantiate(compiled, {
      canvas: canvas,
      jorpPage: run.bridge,
      onExit: function (code) {
        finish(run, exited(code));
      },
      onAbort: function () {
        finish(run, aborted);
      },
    });
  }).then(function () {
    redrawLastPicture();
  }).catch(function (error) {
    console.error(error);
    finish(run, aborted);
  });
}

// Only Enter and Space start (and play again), not the key that ended the game.
function isStartKey(event) {
  return event.key === 'Enter' || event.key === ' ';
}

window.addEventListener('keydown', function (event) {
  const state = runState();
  if (state === 'running') return;  // the game's own keys
  if (isFullScreenKey(event)) {
    event.preventDefault();
    if (!event.repeat) toggleFullScreen();
    return;
  }
  if (event.repeat || event.metaKey || event.ctrlKey || event.altKey) return;
  if (isModifierOnly(event) || !isStartKey(event)) return;
  if (state === 'ended' && event.timeStamp <= endedAt) return;
  // A focused button other than "Opnieuw spelen" keeps them for itself.
  if (event.target.closest && event.target.closest('button') && event.target !== again) return;
  event.preventDefault();
  start(offersKept() && document.activeElement === newGameButton ? 'new' : 'continue');
});
title.addEventListener('click', function (event) {
  start(newGameButton.contains(event.target) ? 'new' : 'continue');
});
again.addEventListener('click', function () {
  start('new');
});
