// Shared by the web tests and the budget measurements (imported, not a test of its own): the
// built page served on 127.0.0.1, Debian's Chromium (or firefox-esr, through WebDriver BiDi)
// driven headless by puppeteer-core, real key events, and screenshots of the page read back as
// text by the same decoder the desktop's end-to-end tests use (jorp_screenshot_text, with the
// game's glyph tables).
//
// Environment: JORP_WEB_SITE (the built page's folder), JORP_TOOLS (the folder with the native
// jorp_screenshot_text and jorp_tune_analysis), JORP_WEB_WORK (where screenshots and captures
// go), JORP_WEB_BROWSER (chromium, the default, or firefox).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer, { KnownDevices } from 'puppeteer-core';

export const site = required('JORP_WEB_SITE');
export const tools = required('JORP_TOOLS');
export const work = process.env.JORP_WEB_WORK || fs.mkdtempSync(path.join(os.tmpdir(), 'jorp-web-'));
fs.mkdirSync(work, { recursive: true });

// The page is shown at the size of the desktop tests' virtual display: the 4:3 picture is
// 1280 × 960, with black bars above and below.
export const viewport = { width: 1280, height: 1024 };

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const compressible = new Set(['.html', '.js', '.wasm', '.webmanifest']);
const encodings = [
  { name: 'br', suffix: '.br', compress: (bytes) => zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }), expand: zlib.brotliDecompressSync },
  { name: 'gzip', suffix: '.gz', compress: (bytes) => zlib.gzipSync(bytes, { level: 9 }), expand: zlib.gunzipSync },
];

// The encodings a request's Accept-Encoding allows ("br;q=0" refuses one).
function accepted(header = '') {
  const allowed = new Set();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) allowed.add(name.trim().toLowerCase());
  }
  return allowed;
}

// A file's bytes in an encoding: the build's precompressed file beside it when that one holds the
// same bytes (a file changed after the build, as the offline tests' new build, has a stale one),
// else compressed here; remembered by the content's digest.
const encodedCache = new Map();
function encodedBody(file, content, digest, encoding) {
  const key = `${digest}${encoding.suffix}`;
  if (encodedCache.has(key)) return encodedCache.get(key);
  let body = null;
  try {
    const stored = fs.readFileSync(file + encoding.suffix);
    if (encoding.expand(stored).equals(content)) body = stored;
  } catch {
    // None beside it, or not this file's.
  }
  body ??= encoding.compress(content);
  encodedCache.set(key, body);
  return body;
}

// Serves the page's folder as a static web host does: HTTP/1.1 with keep-alive, each text and
// WebAssembly file compressed (brotli or gzip, as the request accepts), the right types, and
// validators (an ETag and Last-Modified, answered with 304 when the browser's copy is current)
// unless `validators` is false (a host that sends none); `requests` lists every path asked for,
// `sent` every answer ({ path, status, bytes } with the body's bytes on the wire). On the port
// asked for, or any free one; close() stops it at once, open connections and all.
// `refuse(path)`: true for a path whose requests the connection drops (a network failing for it).
// `extra(path)`: a { type, body } to answer for a path that is no file of the folder, or null.
export async function serveSite(folder = site, port = 0, { refuse = () => false, validators = true, extra = () => null } = {}) {
  const requests = [];
  const sent = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    requests.push(name);
    if (refuse(name)) {
      request.socket.destroy();
      return;
    }
    const answer = (status, headers, body) => {
      // A 304 has no body (its length would be the whole file's).
      response.writeHead(status, status === 304 ? headers : { ...headers, 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
      sent.push({ path: name, status, bytes: request.method === 'HEAD' ? 0 : body.length });
    };
    const made = extra(name);
    if (made) {
      answer(200, { 'Content-Type': made.type, 'Cache-Control': 'no-cache' }, made.body);
      return;
    }
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      answer(404, {}, Buffer.alloc(0));
      return;
    }
    const extension = path.extname(file);
    const content = fs.readFileSync(file);
    const digest = crypto.createHash('sha256').update(content).digest('base64url').slice(0, 22);
    const headers = { 'Content-Type': contentTypes[extension] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    let body = content;
    let tag = digest;
    if (compressible.has(extension)) {
      headers.Vary = 'Accept-Encoding';
      const allowed = accepted(request.headers['accept-encoding']);
      const encoding = encodings.find((e) => allowed.has(e.name));
      if (encoding) {
        body = encodedBody(file, content, digest, encoding);
        headers['Content-Encoding'] = encoding.name;
        tag = `${digest}-${encoding.name}`;
      }
    }
    if (validators) {
      headers.ETag = `"${tag}"`;
      headers['Last-Modified'] = fs.statSync(file).mtime.toUTCString();
      const current = request.headers['if-none-match'];
      const since = Date.parse(request.headers['if-modified-since'] || '');
      const modified = Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000;
      const fresh = current ? current.split(',').some((t) => t.trim().replace(/^W\//, '') === headers.ETag) : since >= modified;
      if (fresh) {
        answer(304, headers, Buffer.alloc(0));
        return;
      }
    }
    answer(200, headers, body);
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    port: server.address().port,
    requests,
    sent,
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections();
      }),
  };
}

// A server that accepts every connection and never answers (a dead network behind a live
// address); close() drops them all.
export async function silentServer(port = 0) {
  const sockets = new Set();
  const server = net.createServer((socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    port: server.address().port,
    connections: () => sockets.size,
    close: () =>
      new Promise((resolve) => {
        for (const socket of sockets) socket.destroy();
        server.close(resolve);
      }),
  };
}

function findOnPath(program, packageName = program) {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, program);
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error(`${program} is not on PATH (Debian's package ${packageName})`);
}

// The browser the tests drive: Debian's Chromium by default, or Debian's firefox-esr through
// WebDriver BiDi (launchBrowser({ browser: 'firefox' }), or JORP_WEB_BROWSER=firefox for all).
export const defaultBrowser = process.env.JORP_WEB_BROWSER || 'chromium';

// Firefox's preferences for a test profile: nothing that talks to the network or asks anything,
// and sound allowed to start from a key press as a person's would.
const firefoxPreferences = {
  'app.update.enabled': false,
  'browser.shell.checkDefaultBrowser': false,
  'browser.startup.homepage_override.mstone': 'ignore',
  'browser.tabs.warnOnClose': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'datareporting.healthreport.uploadEnabled': false,
  'toolkit.telemetry.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'extensions.update.enabled': false,
  'media.autoplay.default': 0,
  'full-screen-api.allow-trusted-requests-only': false,
  'full-screen-api.warning.timeout': 0,
  'dom.disable_beforeunload': false,
};

// The served site and a browser (launchBrowser's options), for the tests of one file:
// { server, browser, close() }.
export async function openSession(options = {}) {
  const server = await serveSite();
  let browser;
  try {
    browser = await launchBrowser(options);
  } catch (failed) {
    await server.close();
    throw failed;
  }
  return {
    server,
    browser,
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}

// Debian's Chromium (or firefox-esr), headless, with a new empty profile and nothing that talks
// to the network. The browser returned knows its engine (browser.engine: 'chromium', 'firefox').
export async function launchBrowser(options = {}) {
  const engine = options.browser || defaultBrowser;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `jorp-${engine}-`));
  let browser;
  if (engine === 'firefox') {
    browser = await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: findOnPath('firefox-esr'),
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: firefoxPreferences,
      defaultViewport: options.viewport || viewport,
    });
  } else if (engine === 'chromium') {
    const args = [
      '--headless',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...(options.args || []),
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({
      executablePath: findOnPath('chromium'),
      headless: true,
      userDataDir: profile,
      args,
      // Puppeteer mutes Chromium's audio unless told otherwise ({ audible: true }).
      ignoreDefaultArgs: options.audible ? ['--mute-audio'] : [],
      defaultViewport: options.viewport === undefined ? viewport : options.viewport,
    });
  } else {
    throw new Error(`unknown browser ${engine} (chromium or firefox)`);
  }
  browser.engine = engine;
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Runs in the page before its own scripts: keeps every audio context the page opens and a copy of
// every block its audio nodes render (with the real time and the output's clock when it was asked
// for: as a script processor plays it, or as the page sends it to its worklet, less the silence a
// worklet dropped when a sound took its place) and every report of a worklet on its queue (when it
// came, what it held and how much it played dry), and notes for every key event whether the page
// suppressed the browser's own meaning of it.
function listenInPage() {
  const heard = { contexts: [], blocks: [], keys: [], words: [] };
  window.__jorpTest = heard;
  const Original = window.AudioContext;
  window.AudioContext = class extends Original {
    constructor(...options) {
      super(...options);
      heard.contexts.push(this);
    }
  };
  const create = Original.prototype.createScriptProcessor;
  Original.prototype.createScriptProcessor = function (...options) {
    const node = create.apply(this, options);
    let handler = null;
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => handler,
      set: (value) => {
        handler = value;
      },
    });
    node.addEventListener('audioprocess', (event) => {
      if (!handler) return;
      handler.call(node, event);
      heard.blocks.push({
        time: performance.now(),
        clock: node.context.currentTime,
        rate: event.outputBuffer.sampleRate,
        samples: Float32Array.from(event.outputBuffer.getChannelData(0)),
      });
    });
    return node;
  };
  // Takes the `count` samples dropped from before block `at` out of the blocks kept.
  const dropBefore = (at, count) => {
    let left = count;
    for (let i = at - 1; i >= 0 && left > 0; i--) {
      const block = heard.blocks[i];
      const cut = Math.min(left, block.samples.length);
      block.samples = block.samples.subarray(0, block.samples.length - cut);
      left -= cut;
    }
  };
  const Worklet = window.AudioWorkletNode;
  if (Worklet) {
    window.AudioWorkletNode = class extends Worklet {
      constructor(...options) {
        super(...options);
        const port = this.port;
        const post = port.postMessage.bind(port);
        const drops = new Map();
        port.postMessage = (message, transfer) => {
          if (message && typeof message.keep === 'number') drops.set(message.drop, heard.blocks.length);
          if (message && message.samples)
            heard.blocks.push({
              time: performance.now(),
              clock: this.context.currentTime,
              rate: this.context.sampleRate,
              samples: Float32Array.from(message.samples),
              keep: message.keep,
            });
          return post(message, transfer);
        };
        port.addEventListener('message', (event) => {
          const word = event.data;
          if (typeof word.queued === 'number') heard.words.push({ time: performance.now(), queued: word.queued, dry: word.dry, rate: this.context.sampleRate });
          if (typeof word.dropped === 'number' && drops.has(word.drop)) dropBefore(drops.get(word.drop), word.dropped);
        });
      }
    };
  }
  // Whether the key was prevented is read once its dispatch is over (the page's own listeners
  // come after this one).
  window.addEventListener('keydown', (event) => {
    heard.keys.push({ key: event.key, get prevented() { return event.defaultPrevented; } });
  });
}

// A new page on the served game, at its title card; `browser` may be a browser context too. The
// scripts run in the page before its own, as listenInPage does.
export async function openGame(browser, url, ...scripts) {
  return openGameOn(browser, url, { scripts });
}

// Phones as Chromium emulates them: their screen, pixel ratio and touch, in both orientations.
export const phones = {
  portrait: KnownDevices['Pixel 5'],
  landscape: KnownDevices['Pixel 5 landscape'],
  iphone: KnownDevices['iPhone 13'],
  tablet: KnownDevices['iPad Mini'],
};

// Runs in the page before its own scripts: the games kept by earlier pages of the same browser
// are forgotten, so the page starts as a first visit's does.
function forgetKeptGame() {
  try {
    for (const item of Object.keys(localStorage)) if (item.startsWith('grote-jorp-spel')) localStorage.removeItem(item);
  } catch (refused) {
    // No storage: nothing kept.
  }
}

// A kept record as the native game writes it (bench/replay_bench --write-record): KIND
// "playthrough" (to the finale's help-spell question), "demo-hour" (the same, after an hour of the
// circle demo) or "most-keys" (as many keys and looks as a record may hold).
export function keptRecord(kind) {
  const file = path.join(work, `record-${kind}.bin`);
  execFileSync(path.join(tools, '..', 'bench', 'replay_bench'), ['--write-record', file, kind]);
  return fs.readFileSync(file);
}

// Puts the record's bytes in the page's storage as the game `id`'s, last played at `playedAt`
// (the page's own layout: one item a game, its time and its bytes as codes 0 to 255).
export async function keepRecord(page, bytes, { id = 'test', playedAt = Date.now() } = {}) {
  const text = Array.from(bytes, (b) => String.fromCharCode(b)).join('');
  await page.evaluate((item, value) => localStorage.setItem(item, value), `grote-jorp-spel:${id}`, `${playedAt},${text}`);
}

// The names of the games the page's storage keeps.
export async function keptGameIds(page) {
  return page.evaluate(() => Object.keys(localStorage).filter((item) => item.startsWith('grote-jorp-spel:')).map((item) => item.slice('grote-jorp-spel:'.length)).sort());
}

// openGame with options: `device` (one of phones) emulated from the start, the page's screens
// then read from the picture's canvas alone (the keypad is beside it); `scripts` as openGame's;
// `keptGame`: the game an earlier page kept is offered (by default every load forgets it).
export async function openGameOn(browser, url, { device = null, scripts = [], keptGame = false } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  if (device) {
    await page.emulate(device);
    page.pictureOnly = true;
  } else {
    await page.setViewport(viewport);
  }
  for (const script of [...(keptGame ? [] : [forgetKeptGame]), listenInPage, ...scripts]) await page.evaluateOnNewDocument(script);
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'title', { timeout: 30000 });
  // Chromium's own protocol, for what WebDriver BiDi has no command for (typed characters of
  // other layouts, input methods, the page's metrics); none in Firefox.
  page.cdp = isChromium(page) ? await page.createCDPSession() : null;
  return page;
}

// Whether the page is in Chromium (whose own protocol it may use).
export const isChromium = (page) => (page.browserContext().browser().engine || 'chromium') === 'chromium';

export const pageState = (page) =>
  page.evaluate(() => ({ state: document.body.dataset.state, exitCode: document.body.dataset.exitCode }));

// Real key presses, in order (puppeteer's key names: 'Enter', 'ArrowUp', 'F1', 'a').
export async function press(page, ...keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await sleep(80);
  }
}

// A key press with modifiers held: pressWith(page, ['Control'], 'c').
export async function pressWith(page, modifiers, key) {
  for (const modifier of modifiers) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of modifiers.slice().reverse()) await page.keyboard.up(modifier);
  await sleep(80);
}

// A character typed on a key of a layout that has it (é on the key that a US layout has for the
// quote), as the browser reports it: a key-down whose key is the character.
export async function typeCharacter(page, character, code = 'Quote') {
  if (!page.cdp) {
    // WebDriver BiDi sends the key as the character itself.
    await page.keyboard.press(character);
    await sleep(80);
    return;
  }
  const event = { key: character, code, text: character, unmodifiedText: character };
  await page.cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
  await page.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character, code });
  await sleep(80);
}

let shots = 0;
// A screenshot of the page as a person sees it, in a new file; its path. On a phone's page, and
// on any page while the picture shows its focus ring or the last screen's hint (outside it, on
// the bars around it), only the picture (the canvas's place on the screen), as the decoder reads a picture with black bars
// at most around it.
export async function screenshot(page, name = 'screen') {
  shots += 1;
  const file = path.join(work, `${String(shots).padStart(3, '0')}-${name}.png`);
  const besidePicture = await page.evaluate(() =>
    document.querySelector('#screen:focus-visible, body.typing-line #text-field:focus-visible') !== null ||
    !document.getElementById('key-hint').hidden);
  if (page.pictureOnly || besidePicture) {
    // The canvas's place in whole device pixels, cut from the whole screen: a clip in CSS px
    // would round a picture of half a CSS px to a row more than it has.
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      const at = (value) => Math.round(value * devicePixelRatio);
      return { x: at(r.x), y: at(r.y), width: at(r.right) - at(r.x), height: at(r.bottom) - at(r.y) };
    });
    await page.screenshot({ path: file });
    execFileSync('convert', [file, '-crop', `${box.width}x${box.height}+${box.x}+${box.y}`, '+repage', file]);
  } else {
    await page.screenshot({ path: file });
  }
  return file;
}

// The whole page, keypad and all, as a person sees it (for looking at).
export async function pageShot(page, name = 'page') {
  shots += 1;
  const file = path.join(work, `${String(shots).padStart(3, '0')}-${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// Taps on the keypad's keys, by their accessible names, the labels they show ('1', 'j', 'Esc',
// 'Enter', 'spatie', 'Toetsenbord'), one after the other as a finger would.
export async function tap(page, ...labels) {
  for (const label of labels) {
    const key = await page.$(`#keypad button[aria-label="${label}"]`);
    if (!key) throw new Error(`the keypad has no key ${label}`);
    await key.tap();
    await sleep(80);
  }
}

// A finger's swipe from one point to another, in small steps.
export async function swipe(page, from, to, steps = 8) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
  await sleep(80);
}

// Text as a phone's keyboard or an input method commits it (no key events), in Chromium.
export async function commitText(page, text) {
  await page.cdp.send('Input.insertText', { text });
  await sleep(80);
}

// A composition (as an input method makes it), then committed.
export async function compose(page, steps, committed) {
  for (const text of steps) {
    await page.cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    await sleep(60);
  }
  await page.cdp.send('Input.insertText', { text: committed });
  await sleep(80);
}

// The canvas's own picture (what stays of the last screen when the page shows its end).
export async function canvasPicture(page, name = 'canvas') {
  shots += 1;
  const file = path.join(work, `${String(shots).padStart(3, '0')}-${name}.png`);
  const data = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  fs.writeFileSync(file, Buffer.from(data.split(',')[1], 'base64'));
  return file;
}

// Asserts that the canvas's own pixels are as many as it covers on the screen, in device pixels,
// in the 4:3 shape: the picture was drawn at the canvas's present size, not stretched by the page.
export async function expectCanvasFits(page, what) {
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, shownWidth: box.width * devicePixelRatio, shownHeight: box.height * devicePixelRatio };
  });
  const fits = shown.width === Math.round(shown.shownWidth) && shown.height === Math.round(shown.shownHeight);
  assert.ok(fits, `${what}: the picture is stretched: ${JSON.stringify(shown)}`);
  assert.equal(shown.width * 3, shown.height * 4, `${what}: the canvas is not 4:3`);
}

// The rows of a screenshot as text, trailing blanks removed (mode 7 or 13: 40 columns).
export function screenText(file, mode = 7) {
  const reader = path.join(tools, 'jorp_screenshot_text');
  return execFileSync(reader, [file, String(mode)], { encoding: 'utf8' }).replace(/\n$/, '');
}

// One of the story's screens that the scene tests know too (jorp_story_screen: main-menu, crossroads,
// huisenkerk-square), a row a line.
export function storyScreen(name) {
  return execFileSync(path.join(tools, 'jorp_story_screen'), [name], { encoding: 'utf8' }).replace(/\n$/, '');
}

// The story's route as the scene tests know it (tests/support/story_route.h): its sections by
// name, each a list of steps { typed, keys, what, rows, seconds, mode }.
export function storyRoute() {
  return JSON.parse(execFileSync(path.join(tools, 'jorp_story_screen'), ['route'], { encoding: 'utf8' }));
}

// Whether the screen's rows are exactly the expected ones, one a line, with nothing below them;
// an expected row "*" stands for any non-empty row.
export function screenMatches(shown, expected) {
  const shownRows = shown.split('\n');
  const expectedRows = expected.split('\n');
  if (expectedRows.length > shownRows.length) return false;
  return shownRows.every((row, i) => {
    const want = expectedRows[i] ?? '';
    return want === '*' ? row !== '' : row === want;
  });
}

// Waits (up to 15 s) until the page shows the expected rows; throws with the last screen.
export async function expectScreen(page, what, expected, mode = 7) {
  return waitForScreen(page, what, expected, (shown) => screenMatches(shown, expected), { mode });
}

// Waits (up to `seconds`, 15 by default) until every expected row is a row of the screen,
// anywhere on it; throws with the last screen.
export async function expectRows(page, what, expected, { mode = 7, seconds = 15 } = {}) {
  const rows = expected.split('\n');
  const includes = (shown) => rows.every((row) => shown.split('\n').includes(row));
  return waitForScreen(page, what, expected, includes, { mode, seconds });
}

// Screenshots until the screen read from one is as `matches` wants; its file.
async function waitForScreen(page, what, expected, matches, { mode = 7, seconds = 15 } = {}) {
  const deadline = Date.now() + seconds * 1000;
  let shown = '';
  let file = '';
  for (;;) {
    file = await screenshot(page, what.replace(/[^a-z0-9]+/gi, '-'));
    try {
      shown = screenText(file, mode);
      if (matches(shown)) return file;
    } catch (error) {
      shown = `(unreadable: ${error.stderr || error.message})`;
    }
    if (Date.now() > deadline) break;
    await sleep(200);
  }
  throw new Error(`${what} was not shown (last screenshot ${file}); shown:\n${shown}\nexpected:\n${expected}`);
}

// Checks that the screen stays as it is for a moment (a key that must change nothing).
export async function expectScreenStays(page, what, expected, mode = 7) {
  await sleep(1000);
  const file = await screenshot(page, what.replace(/[^a-z0-9]+/gi, '-'));
  const shown = screenText(file, mode);
  if (!screenMatches(shown, expected))
    throw new Error(`${what} changed the screen (${file}); shown:\n${shown}`);
}

// The colours in a picture, counted by ImageMagick.
export function colourCount(file) {
  return Number(execFileSync('convert', [file, '-format', '%k', 'info:'], { encoding: 'utf8' }));
}

// Every sample the page's audio nodes rendered so far, as a file of mono 32-bit floats, with the
// nominal rate and the rate at which the audio output really took them (from the blocks' times).
export async function savedAudio(page, name) {
  const heard = await page.evaluate(() => {
    const blocks = window.__jorpTest.blocks;
    const all = new Float32Array(blocks.reduce((sum, block) => sum + block.samples.length, 0));
    let at = 0;
    for (const block of blocks) {
      all.set(block.samples, at);
      at += block.samples.length;
    }
    const bytes = new Uint8Array(all.buffer);
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    // How fast the output took samples: its own clock against the real one between the first
    // and the last block. Not the blocks' count: a worklet is sent its blocks ahead, in bursts.
    const first = blocks[0];
    const last = blocks[blocks.length - 1];
    const span = blocks.length > 1 ? (last.time - first.time) / 1000 : 0;
    return {
      data: btoa(binary),
      rate: first ? first.rate : 0,
      taken: span > 0 ? ((last.clock - first.clock) * first.rate) / span : 0,
      samples: all.length,
    };
  });
  const file = path.join(work, `${name}.raw`);
  fs.writeFileSync(file, Buffer.from(heard.data, 'base64'));
  return { file, rate: heard.rate, taken: heard.taken, samples: heard.samples };
}

// How many blocks the page's audio nodes have rendered.
export const soundBlocks = (page) => page.evaluate(() => window.__jorpTest.blocks.length);

// The sound the page's audio nodes rendered from block `from` on: how long it sounded (from its
// first to its last sample above a whisper) and its pitch, from the periods between the wave's
// first and last rising edge.
export function soundSince(page, from) {
  return page.evaluate((first) => {
    const blocks = window.__jorpTest.blocks.slice(first);
    const samples = blocks.flatMap((block) => Array.from(block.samples));
    const rate = blocks.length ? blocks[0].rate : 0;
    const loud = (s) => Math.abs(s) > 0.02;
    const start = samples.findIndex(loud);
    if (start < 0) return { ms: 0, hz: 0 };
    let end = samples.length - 1;
    while (!loud(samples[end])) end -= 1;
    const rising = [];
    for (let i = start + 1; i <= end; i++) {
      // Where the wave crosses zero upwards, between two samples.
      if (samples[i - 1] < 0 && samples[i] >= 0)
        rising.push(i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]));
    }
    const periods = rising.length - 1;
    const hz = periods > 0 ? (periods * rate) / (rising[periods] - rising[0]) : 0;
    return { ms: ((end - start) / rate) * 1000, hz };
  }, from);
}

// jorp_tune_analysis on a saved capture: its report; throws when the tune is not right.
export function analyseTune(audio, notes = []) {
  const analysis = path.join(tools, 'jorp_tune_analysis');
  const args = [audio.file, String(audio.rate), `--taken=${Math.round(audio.taken)}`, ...notes];
  try {
    return execFileSync(analysis, args, { encoding: 'utf8' });
  } catch (failed) {
    // The table of notes says what was wrong: it goes into the failure, not to a lost stdout.
    throw new Error(`${path.basename(audio.file)}: the tune is not right\n${failed.stdout}${failed.stderr}`);
  }
}

// The median of measured values (the mean of the middle two for an even count).
export function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
