// Start and title card: the title card, whose key or click starts a run, the end of a run (the
// last screen stays, with a way to play again) and the full-screen toggle. The program is
// compiled once, while the title card shows, and instantiated afresh for every run. The state is
// in body's data-state: loading, title, running, ended (with data-exit-code).
const body = document.body;
const canvas = document.getElementById('screen');
const title = document.getElementById('title');
const ended = document.getElementById('ended');
const again = document.getElementById('again');
const fullScreen = document.getElementById('fullscreen');
let state = 'loading';
let startWanted = false;
let endedAt = 0;

function setState(next) {
  state = next;
  body.dataset.state = next;
  title.hidden = next !== 'loading' && next !== 'title';
  ended.hidden = next !== 'ended';
}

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
  document.getElementById('prompt').textContent = 'Het spel kon niet worden geladen.';
});

function finish(exitCode) {
  if (state === 'ended') return;
  closeAudio();
  body.dataset.exitCode = String(exitCode);
  document.getElementById('ended-text').textContent =
    exitCode === 'abort' ? 'Het spel is vastgelopen.' : 'Het spel is afgelopen.';
  endedAt = performance.now();
  setState('ended');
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
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(compiled, imports).then(function (instance) {
          receive(instance, compiled);
        });
        return {};
      },
      onExit: finish,
      onAbort: function () { finish('abort'); },
    });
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
