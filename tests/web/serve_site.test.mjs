// ./play-web's server (scripts/serve_site.py) serves the site as a static host does: each text
// and WebAssembly file in the encoding the request accepts (the build's precompressed file, unless
// it is older than the file), the right types, validators answered with 304, HTTP/1.1, and
// nothing outside the site's folder.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { after, before, test } from 'node:test';

import { site, sleep } from './web_session.mjs';

const server = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'serve_site.py');
let folder;
let child;
let port;

async function freePort() {
  const probe = net.createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port: free } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return free;
}

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'jorp-serve-'));
  fs.cpSync(site, folder, { recursive: true, preserveTimestamps: true });
  port = await freePort();
  child = spawn('python3', [server, folder, String(port)], { stdio: 'inherit' });
  for (let tries = 0; tries < 100; tries++) {
    const up = await new Promise((resolve) => net.connect(port, '127.0.0.1').on('connect', function () { this.end(); resolve(true); }).on('error', () => resolve(false)));
    if (up) return;
    await sleep(50);
  }
  throw new Error('the server did not start');
});
after(() => {
  child?.kill();
  fs.rmSync(folder, { recursive: true, force: true });
});

// One request, its answer's status, HTTP version, headers and raw body.
function get(name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: name, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, version: response.httpVersion, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

const expand = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (body) => body };

test('each file in the encoding the request accepts, with its type, over HTTP/1.1', async () => {
  const cases = [
    ['/grote-jorp.wasm', 'gzip, deflate, br', 'br', 'application/wasm', 'grote-jorp.wasm'],
    ['/grote-jorp.wasm', 'gzip', 'gzip', 'application/wasm', 'grote-jorp.wasm'],
    ['/grote-jorp.wasm', 'br;q=0, gzip', 'gzip', 'application/wasm', 'grote-jorp.wasm'],
    ['/grote-jorp.wasm', undefined, undefined, 'application/wasm', 'grote-jorp.wasm'],
    ['/', 'br', 'br', 'text/html; charset=utf-8', 'index.html'],
    ['/grote-jorp.js', 'gzip, br', 'br', 'text/javascript; charset=utf-8', 'grote-jorp.js'],
    ['/manifest.webmanifest', 'br', 'br', 'application/manifest+json', 'manifest.webmanifest'],
    ['/icon-192.png', 'br', undefined, 'image/png', 'icon-192.png'],
  ];
  for (const [name, accepts, encoding, type, file] of cases) {
    const answer = await get(name, accepts ? { 'Accept-Encoding': accepts } : {});
    const what = `${name} accepting ${accepts}`;
    assert.equal(answer.status, 200, what);
    assert.equal(answer.version, '1.1', what);
    assert.equal(answer.headers['content-encoding'], encoding, what);
    assert.equal(answer.headers['content-type'], type, what);
    assert.equal(Number(answer.headers['content-length']), answer.body.length, what);
    assert.ok(expand[encoding](answer.body).equals(fs.readFileSync(path.join(folder, file))), what);
  }
});

test('a current copy is answered with 304, by its ETag or its time; a changed file anew', async () => {
  const first = await get('/grote-jorp.wasm', { 'Accept-Encoding': 'br' });
  assert.ok(first.headers.etag && first.headers['last-modified']);
  assert.equal((await get('/grote-jorp.wasm', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag })).status, 304);
  assert.equal((await get('/grote-jorp.wasm', { 'Accept-Encoding': 'br', 'If-Modified-Since': first.headers['last-modified'] })).status, 304);
  assert.equal((await get('/grote-jorp.wasm', { 'Accept-Encoding': 'br', 'If-None-Match': '"other"' })).status, 200);
  // Changed after the build: its precompressed files are older, so it goes as it is now.
  const index = path.join(folder, 'index.html');
  await sleep(20);
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<title>Nieuw: '));
  const changed = await get('/', { 'Accept-Encoding': 'br', 'If-None-Match': (await get('/', { 'Accept-Encoding': 'br' })).headers.etag.replace('"', '"x') });
  assert.equal(changed.status, 200);
  assert.equal(changed.headers['content-encoding'], undefined);
  assert.ok(changed.body.toString().includes('<title>Nieuw: '));
});

test('nothing outside the folder, and no folder listings', async () => {
  for (const name of ['/../README.md', '/%2e%2e/README.md', '/nothing.js', '/page/']) {
    assert.equal((await get(name)).status, 404, name);
  }
});
