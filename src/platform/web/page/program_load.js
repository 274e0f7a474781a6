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

// The single file's WebAssembly, gzipped: `parts` elements of base64 after this script, each
// followed by a script that calls jorpProgramPart once the parser has passed it. From the first
// frame on (so that the title card shows at once) each part is decoded and streamed through the
// browser's gunzip into the compiler as soon as it is parsed, while the parser reads the next
// one, as a served page's program compiles while it downloads; gzipped, there is a third as
// much text to parse.
function compileInlineProgram(parts) {
  let compiled;
  const program = new Promise(function (resolve) { compiled = resolve; });
  let waiting = []; // the parts parsed before the first frame
  let writer = null;
  let closed = false;
  const ignore = function () {};
  // A damaged or missing part fails the compiling, which says so.
  const fail = function (error) {
    closed = true;
    writer.abort(error).catch(ignore);
  };
  const take = function (index) {
    if (closed) return;
    try {
      writer.write(decodeBase64(document.getElementById('jorp-program-' + index).textContent)).catch(ignore);
    } catch (damaged) {
      fail(damaged);
      return;
    }
    if (index === parts - 1) {
      closed = true;
      writer.close().catch(ignore);
    }
  };
  const begin = function () {
    if (writer || !waiting) return;
    try {
      const gunzip = new DecompressionStream('gzip');
      writer = gunzip.writable.getWriter();
      const body = new Response(gunzip.readable, { headers: { 'Content-Type': 'application/wasm' } });
      compiled(WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(body)
        : body.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); }));
      waiting.forEach(take);
    } catch (error) {
      compiled(Promise.reject(error));
    }
    waiting = null;
  };
  // A frame's callbacks run with its rendering: a part parsed after them comes after that frame.
  let framed = false;
  requestAnimationFrame(function () { framed = true; });
  window.jorpProgramPart = function (index) {
    if (waiting && !framed) {
      waiting.push(index);
      return;
    }
    begin();
    if (writer) take(index);
  };
  afterFirstFrame().then(begin).then(programScript).then(function () {
    if (writer && !closed) fail(new Error('the program is cut short'));
  });
  return program;
}

// The WebAssembly from beside the page (asked for by the page's head already: this fetch is the
// one its preload made), or from inside it (the single file, opened from the disk).
async function compileProgram() {
  if (window.jorpInlineProgram) return compileInlineProgram(window.jorpInlineProgram);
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

// Why the program could not be loaded, for the title card (the served page from the disk points to
// the single file; the single file itself was damaged).
export function loadFailure() {
  return location.protocol === 'file:' && !window.jorpInlineProgram
    ? 'Het spel kon niet worden geladen: deze pagina werkt alleen vanaf een webserver ' +
      '(./play-web). Open vanaf de schijf het bestand grote-jorp.html: dat is het hele spel in één bestand.'
    : 'Het spel kon niet worden geladen.';
}
