// The sizes of what the build makes, as docs/measurements.md gives them: the served site (every
// file of its folder, uncompressed) and the single file, each under 1 MB. With JORP_WRITE_DOCS=1
// the sizes also become the block web-sizes there.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { writeFigures } from './figures.mjs';
import { site } from './web_session.mjs';

const megabyte = 1000 * 1000;
const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;

test('the page and the single file are each under 1 MB', () => {
  const files = fs.readdirSync(site).map((name) => ({ name, bytes: fs.statSync(path.join(site, name)).size }));
  const page = files.reduce((sum, file) => sum + file.bytes, 0);
  const single = fs.statSync(path.join(site, '..', 'grote-jorp.html')).size;
  files.sort((a, b) => b.bytes - a.bytes);
  console.log(`the page: ${kB(page)} (${files.map((file) => `${file.name} ${kB(file.bytes)}`).join(', ')})`);
  console.log(`the single file grote-jorp.html: ${kB(single)}`);
  writeFigures('web-sizes', ['What (uncompressed)', 'Size', 'Budget'], [
    ['the page: every file of the site', kB(page), 'under 1 MB'],
    ...files.map((file) => [`\`${file.name}\``, kB(file.bytes), '']),
    ['the single file `grote-jorp.html`', kB(single), 'under 1 MB'],
  ]);
  assert.ok(page < megabyte, `the page is ${page} bytes`);
  assert.ok(single < megabyte, `the single file is ${single} bytes`);
});
