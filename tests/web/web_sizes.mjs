// The sizes of what the web build makes, as docs/measurements.md gives them, between its marks
// <!-- web-sizes:begin --> and <!-- web-sizes:end -->: written there from the build by
// write-sizes.mjs, compared with the build by sizes.test.mjs (so that they cannot drift).
import fs from 'node:fs';
import path from 'node:path';

const begin = '<!-- web-sizes:begin -->\n';
const end = '<!-- web-sizes:end -->';

const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
const precompressed = (name) => name.endsWith('.br') || name.endsWith('.gz');

// The site's files as served uncompressed (the precompressed ones beside them apart), their
// sizes and their compressed sizes, and the single file's.
export function buildSizes(site) {
  const size = (name) => fs.statSync(path.join(site, name)).size;
  const sizeIf = (name) => (fs.existsSync(path.join(site, name)) ? size(name) : null);
  const files = fs.readdirSync(site)
    .filter((name) => !precompressed(name) && fs.statSync(path.join(site, name)).isFile())
    .map((name) => ({ name, bytes: size(name), br: sizeIf(`${name}.br`), gz: sizeIf(`${name}.gz`) }));
  return {
    files,
    page: files.reduce((sum, file) => sum + file.bytes, 0),
    single: fs.statSync(path.join(site, '..', 'grote-jorp.html')).size,
  };
}

// The block for these sizes.
export function sizesBlock(sizes) {
  const file = (name) => sizes.files.find((f) => f.name === name);
  const compressed = (f) => (f.br === null ? '' : `; ${kB(f.br)} with brotli, ${kB(f.gz)} with gzip`);
  const row = (name, what, goal = '') => `| ${what} | ${goal} | ${kB(file(name).bytes)}${compressed(file(name))} |`;
  const rest = sizes.files.filter((f) => !['grote-jorp.wasm', 'grote-jorp.js', 'index.html', 'sw.js'].includes(f.name));
  return [
    '| Size, from the build (`node tests/web/write-sizes.mjs` writes these rows) | Goal | Measured |',
    '| --- | --- | --- |',
    `| The page, every file of the site uncompressed | under 1 MB | ${kB(sizes.page)} |`,
    row('grote-jorp.wasm', '`grote-jorp.wasm`, the program', 'at most 230 kB, 70 kB with brotli'),
    row('grote-jorp.js', '`grote-jorp.js`, the program\'s script (minified by esbuild)'),
    row('index.html', '`index.html`, with the page\'s script inside (its modules bundled and minified by esbuild)'),
    row('sw.js', '`sw.js`, the service worker'),
    `| The rest: ${rest.map((f) => `\`${f.name}\``).join(', ')} | | ${kB(rest.reduce((sum, f) => sum + f.bytes, 0))} |`,
    `| The single file \`grote-jorp.html\` (the WebAssembly inside, gzipped, as base64) | under 1 MB | ${kB(sizes.single)} |`,
  ].join('\n') + '\n';
}

// The block as a document holds it, or null without the marks.
export function shownBlock(text) {
  const from = text.indexOf(begin);
  const to = text.indexOf(end);
  return from < 0 || to < from ? null : text.slice(from + begin.length, to);
}
