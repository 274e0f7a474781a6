// Start and title card: the title card, whose key, click or tap starts a run, the end of a run
// (the last screen stays, crisp, with a way to play again), the full-screen toggle and the
// browser's leave-page question while a run goes on. The program is compiled once, while the
// title card shows, and instantiated afresh for every run. The state is in body's data-state:
// loading, title, running, ended (with data-exit-code).
const body = document.body;
const canvas = document.getElementById('screen');
const title = document.getElementById('title');
const ended = document.getElementById('ended');
const again = document.getElementById('again');
const fullScreen = document.getElementById('fullscreen');
let state = 'loading';
let startWanted = false;
let endedAt = 0;
let runModule = null; // the program of the present or last run, once it is there

function setState(next) {
  state = next;
  body.dataset.state = next;
  title.hidden = next !== 'loading' && next !== 'title';
  ended.hidden = next !== 'ended';
  layout();
  keepTextFocus();
}

// Leaving or reloading the page during a run asks first; not on the title card, nor after the end.
window.addEventListener('beforeunload', function (event) {
  if (state !== 'running') return;
  event.preventDefault();
  event.returnValue = '';
});

// The WebAssembly from beside the page, or from inside it (the single file, opened from the disk).
async function compileProgram() {
  if (window.jorpInlineProgram) {
    const bytes = Uint8Array.from(atob(window.jorpInlineProgram), function (c) { return c.charCodeAt(0); });
    return WebAssembly.compile(bytes);
  }
  const response = await fetch('grote-jorp.wasm');
  if (!response.ok) throw new Error('grote-jorp.wasm: ' + response.status);
  const isWasm = (response.headers.get('Content-Type') || '').startsWith('application/wasm');
  if (isWasm && WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
  return WebAssembly.compile(await response.arrayBuffer());
}
const program = compileProgram();
program.then(function () {
  setState('title');
  if (startWanted) start();
}, function (error) {
  console.error(error);
  document.getElementById('prompt').textContent = location.protocol === 'file:'
    ? 'Het spel kon niet worden geladen: deze pagina werkt alleen vanaf een webserver ' +
      '(./play-web). Open vanaf de schijf het bestand grote-jorp.html: dat is het hele spel in één bestand.'
    : 'Het spel kon niet worden geladen.';
});

function finish(exitCode) {
  if (state === 'ended') return;
  closeAudio();
  body.dataset.exitCode = String(exitCode);
  document.getElementById('ended-text').textContent =
    exitCode === 'abort' ? 'Het spel is vastgelopen.' : 'Het spel is afgelopen.';
  endedAt = performance.now();
  if (document.activeElement === textField) textField.blur();
  setState('ended');
  redrawLastPicture();
}

// The last screen at the canvas's present size, as crisp as the game drew it.
function redrawLastPicture() {
  if (state === 'ended' && runModule && runModule.redrawPicture) runModule.redrawPicture();
}
// Once the layout has placed the canvas anew (a window's resize, a phone's keyboard, a screen of
// another pixel density).
const canvasSizes = new ResizeObserver(redrawLastPicture);
try {
  canvasSizes.observe(canvas, { box: 'device-pixel-content-box' });
} catch (unknownBox) {
  canvasSizes.observe(canvas);
}

// Called during the gesture, so that the audio context may sound.
function start() {
  if (state === 'loading') {
    startWanted = true;
    if (!audioContext) audioContext = openAudio();
    return;
  }
  if (state !== 'title' && state !== 'ended') return;
  if (!audioContext) audioContext = openAudio();
  setState('running');
  delete body.dataset.exitCode;
  program.then(function (compiled) {
    return createGroteJorp({
      canvas: canvas,
      audioContext: audioContext,
      toggleFullScreen: toggleFullScreen,
      typingLine: onTypingLine,
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(compiled, imports).then(function (instance) {
          receive(instance, compiled);
        });
        return {};
      },
      onExit: finish,
      onAbort: function () { finish('abort'); },
    });
  }).then(function (module) {
    runModule = module;
    redrawLastPicture();
  }).catch(function (error) {
    console.error(error);
    finish('abort');
  });
}

function toggleFullScreen() {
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

const modifierKeys = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock'];
window.addEventListener('keydown', function (event) {
  if (state === 'running') return;  // the game's own keys
  if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
    event.preventDefault();
    if (!event.repeat) toggleFullScreen();
    return;
  }
  if (event.repeat || event.metaKey || event.ctrlKey || event.altKey) return;
  if (modifierKeys.includes(event.key)) return;
  // After the end only Enter and Space play again, and not the key that ended the game.
  if (state === 'ended' && (!['Enter', ' '].includes(event.key) || event.timeStamp <= endedAt)) return;
  event.preventDefault();
  start();
});
title.addEventListener('click', start);
again.addEventListener('click', start);
fullScreen.addEventListener('click', function (event) {
  event.stopPropagation();
  toggleFullScreen();
  fullScreen.blur();
});

// The full-screen button and the mouse pointer show while the mouse moves, then hide again.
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
