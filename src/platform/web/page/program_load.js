// Compiling the program: its WebAssembly is compiled once, while the title card shows, and
// instantiated afresh for every run (and once for the title card's check of a kept game), with
// the bridge the page gives it.
import { decodeBase64 } from './base64.js';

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

// The compiled program, once its script has run too (the page's own: compiled once).
export function compile() {
  return Promise.all([compileProgram(), programScript()]).then(function (both) { return both[0]; });
}

// An instance of the compiled program with the module's options (its jorpPage, onExit, ...).
export function instantiate(compiled, options) {
  return createGroteJorp(Object.assign({
    instantiateWasm: function (imports, receive) {
      WebAssembly.instantiate(compiled, imports).then(function (instance) {
        receive(instance, compiled);
      });
      return {};
    },
  }, options));
}

// Why the program could not be loaded, for the title card.
export function loadFailure() {
  return location.protocol === 'file:'
    ? 'Het spel kon niet worden geladen: deze pagina werkt alleen vanaf een webserver ' +
      '(./play-web). Open vanaf de schijf het bestand grote-jorp.html: dat is het hele spel in één bestand.'
    : 'Het spel kon niet worden geladen.';
}
