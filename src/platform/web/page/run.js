// The start and end of a run: the title card, whose Enter or Space, click or tap starts a run
// (when a kept game has not ended, it offers "Verder spelen", the default, and "Nieuw spel"; Tab
// goes to its buttons, which keep their own keys); the end of a run (the last screen stays,
// crisp, with a way to play again, which has the focus, and a status region says the game is
// over); and the browser's leave-page question while a run goes on. The program is compiled
// once, while the title card shows, and instantiated afresh for every run, with the bridge
// (program_bridge.js) as its way to the page.
import { decodeBase64 } from './base64.js';
import { again, body, canvas, endNews, ended, endedText, keptChoice, newGameButton, prompt, title } from './elements.js';
import { closeAudio, openAudio } from './audio.js';
import { focusContinue, focusPlayAgain, keepTextFocus, leaveTextField } from './focus.js';
import { forgetKeyWait } from './key_wait.js';
import { isFullScreenKey, isModifierOnly } from './key_policy.js';
import { layout } from './layout.js';
import { bridge } from './program_bridge.js';
import { redrawLast, watchCanvasSize } from './program_picture.js';
import { toggleFullScreen } from './fullscreen.js';
import { chooseGame, forgetKeptGame, forgetRunGame, keptGames, recordOf } from './kept_game.js';
import { runState, setRunState } from './run_state.js';

let startWanted = false;
let endedAt = 0;
let hasRun = false; // whether a run has drawn on the canvas, whose last picture stays

let offered = null; // the kept game the title card offers to continue
let offersKept = false;

function setState(next) {
  setRunState(next);
  title.hidden = next !== 'loading' && next !== 'title';
  ended.hidden = next !== 'ended';
  layout();
  keepTextFocus();
}

// A kept game that has not ended: the title card's two buttons, "Verder spelen" focused.
function offerKeptGame(game) {
  offered = game;
  offersKept = game !== null;
  keptChoice.hidden = !offersKept;
  prompt.hidden = offersKept;
  if (offersKept) focusContinue();
}

// The game played most recently whose record the program would continue (its own check, in an
// instance of the program that runs no game); a record it refuses is forgotten.
async function gameToOffer(compiled) {
  const games = keptGames();
  if (games.length === 0) return null;
  let record = null;
  const checker = await createGroteJorp({
    noInitialRun: true,
    jorpPage: { loadGame: () => record },
    instantiateWasm: function (imports, receive) {
      WebAssembly.instantiate(compiled, imports).then(function (instance) {
        receive(instance, compiled);
      });
      return {};
    },
  });
  for (const game of games) {
    record = recordOf(game);
    if (checker._jorp_web_record_check() !== 0) return game;
    forgetKeptGame(game.id);
  }
  return null;
}

// Leaving or reloading the page during a run asks first; not on the title card, nor after the end.
window.addEventListener('beforeunload', function (event) {
  if (runState() !== 'running') return;
  event.preventDefault();
  event.returnValue = '';
});

// Once the page has painted its first frame (or soon, in a page that is not shown and so draws
// no frames): the single file's program is decoded only then, so the title card shows at once.
function afterFirstFrame() {
  return new Promise(function (resolve) {
    requestAnimationFrame(function () { setTimeout(resolve, 0); });
    setTimeout(resolve, 100);
  });
}

// The program's script is deferred (fetched beside the WebAssembly, run once the page is parsed;
// in the single file it comes after the page's script).
function programScript() {
  if (document.readyState !== 'loading') return Promise.resolve();
  return new Promise(function (resolve) {
    document.addEventListener('DOMContentLoaded', resolve, { once: true });
  });
}

// The WebAssembly from beside the page (asked for by the page's head already: this fetch is the
// one its preload made), or from inside it (the single file, opened from the disk).
async function compileProgram() {
  if (window.jorpInlineProgram) {
    // The single file: its WebAssembly is the text of an element after this script.
    await afterFirstFrame();
    await programScript();
    return WebAssembly.compile(decodeBase64(document.getElementById(window.jorpInlineProgram).textContent));
  }
  const response = await fetch('grote-jorp.wasm');
  if (!response.ok) throw new Error('grote-jorp.wasm: ' + response.status);
  const isWasm = (response.headers.get('Content-Type') || '').startsWith('application/wasm');
  if (isWasm && WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
  return WebAssembly.compile(await response.arrayBuffer());
}

let program = null;

export function loadProgram() {
  program = Promise.all([compileProgram(), programScript()]).then(function (both) { return both[0]; });
  program.then(function (compiled) {
    return gameToOffer(compiled).catch(function (error) {
      console.error(error);
      return null;
    });
  }).then(function (game) {
    offerKeptGame(game);
    setState('title');
    if (offersKept) focusContinue();
    if (startWanted) start(newGameChosen ? 'new' : 'continue');
  }, function (error) {
    console.error(error);
    prompt.textContent = location.protocol === 'file:'
      ? 'Het spel kon niet worden geladen: deze pagina werkt alleen vanaf een webserver ' +
        '(./play-web). Open vanaf de schijf het bestand grote-jorp.html: dat is het hele spel in één bestand.'
      : 'Het spel kon niet worden geladen.';
  });
}

function finish(exitCode) {
  if (runState() === 'ended') return;
  closeAudio();
  body.dataset.exitCode = String(exitCode);
  endedText.textContent = exitCode === 'abort' ? 'Het spel is vastgelopen.' : 'Het spel is afgelopen.';
  endedAt = performance.now();
  leaveTextField();
  forgetKeyWait();
  setState('ended');
  redrawLastPicture();
  endNews.textContent = endedText.textContent;
  focusPlayAgain();
}

// The last screen at the canvas's present size, as crisp as the game drew it.
function redrawLastPicture() {
  if (runState() === 'ended' && hasRun) redrawLast();
}
watchCanvasSize(redrawLastPicture);

// Called during the gesture, so that the audio context may sound. On the title card with a kept
// game, the kept game is continued unless the player chose "Nieuw spel" (which leaves it kept,
// for a tab that may still be playing it).
let newGameChosen = false;

function start(choice) {
  const state = runState();
  if (state === 'title' || state === 'loading') newGameChosen = choice === 'new';
  if (state === 'loading') {
    startWanted = true;
    openAudio();
    return;
  }
  if (state !== 'title' && state !== 'ended') return;
  chooseGame(state === 'title' && offersKept && !newGameChosen ? offered : null);
  offerKeptGame(null);
  openAudio();
  endNews.textContent = '';
  forgetKeyWait();
  setState('running');
  delete body.dataset.exitCode;
  program.then(function (compiled) {
    return createGroteJorp({
      canvas: canvas,
      jorpPage: bridge,
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(compiled, imports).then(function (instance) {
          receive(instance, compiled);
        });
        return {};
      },
      onExit: finish,
      onAbort: function () {
        forgetRunGame();
        finish('abort');
      },
    });
  }).then(function () {
    hasRun = true;
    redrawLastPicture();
  }).catch(function (error) {
    console.error(error);
    forgetRunGame();
    finish('abort');
  });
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
  if (isModifierOnly(event)) return;
  // Only Enter and Space start (and play again), not the key that ended the game; a focused
  // button other than "Opnieuw spelen" keeps them for itself.
  if (!['Enter', ' '].includes(event.key)) return;
  if (state === 'ended' && event.timeStamp <= endedAt) return;
  if (event.target.closest && event.target.closest('button') && event.target !== again) return;
  event.preventDefault();
  start(offersKept && document.activeElement === newGameButton && ['Enter', ' '].includes(event.key) ? 'new' : 'continue');
});
title.addEventListener('click', function (event) {
  start(newGameButton.contains(event.target) ? 'new' : 'continue');
});
again.addEventListener('click', function () {
  start('new');
});
