// The sizes of what the build makes, as the README's web budgets give them: the served site (every
// file of its folder, uncompressed) and the single file, each under 1 MB; and the README's figures
// are the build's own (tests/web/write-sizes.mjs writes them).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { test } from 'node:test';

import { buildSizes, readmeBlock, readmePath, sizesBlock } from './web_sizes.mjs';
import { site } from './web_session.mjs';

const megabyte = 1000 * 1000;
const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;

test('the page and the single file are each under 1 MB', () => {
  const sizes = buildSizes(site);
  const files = sizes.files.slice().sort((a, b) => b.bytes - a.bytes);
  console.log(`the page: ${kB(sizes.page)} (${files.map((file) => `${file.name} ${kB(file.bytes)}`).join(', ')})`);
  console.log(`the single file grote-jorp.html: ${kB(sizes.single)}`);
  assert.ok(sizes.page < megabyte, `the page is ${sizes.page} bytes`);
  assert.ok(sizes.single < megabyte, `the single file is ${sizes.single} bytes`);
});

test('every text and WebAssembly file of the site is precompressed beside it, to its own bytes', () => {
  for (const file of buildSizes(site).files) {
    if (!/\.(html|js|wasm|webmanifest)$/.test(file.name)) continue;
    assert.ok(file.br !== null && file.gz !== null, `${file.name} has no .br or .gz beside it`);
    const content = fs.readFileSync(path.join(site, file.name));
    assert.ok(zlib.brotliDecompressSync(fs.readFileSync(path.join(site, `${file.name}.br`))).equals(content), `${file.name}.br`);
    assert.ok(zlib.gunzipSync(fs.readFileSync(path.join(site, `${file.name}.gz`))).equals(content), `${file.name}.gz`);
  }
});

test("the README's web sizes are the build's", () => {
  const shown = readmeBlock(fs.readFileSync(readmePath, 'utf8'));
  assert.notEqual(shown, null, 'the README has no <!-- web-sizes:begin --> … <!-- web-sizes:end --> block');
  assert.equal(shown, sizesBlock(buildSizes(site)),
    "the README's web sizes differ from the build's: JORP_WEB_SITE=build/web/site node tests/web/write-sizes.mjs writes them");
});
