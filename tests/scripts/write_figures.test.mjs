// scripts/write-figures, which puts a measuring script's table into the docs: it replaces only the
// named block, and refuses (changing nothing) when the block is not there exactly once. And every
// block a measuring script writes is there in docs/measurements.md, so that a long measurement
// does not end in that refusal.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const helper = path.join(root, 'scripts', 'write-figures');

function writeFigures(docs, name, table) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'write-figures-'));
  const file = path.join(folder, 'figures.md');
  fs.writeFileSync(file, docs);
  const run = spawnSync(helper, [file, name], { input: table, encoding: 'utf8' });
  const after = fs.readFileSync(file, 'utf8');
  fs.rmSync(folder, { recursive: true });
  return { status: run.status, stderr: run.stderr, after };
}

const docs = [
  '# Figures', '', '<!-- sizes:begin -->', '| old | 1 |', '<!-- sizes:end -->', '',
  '<!-- sizes-web:begin -->', '| kept | 2 |', '<!-- sizes-web:end -->', 'after', '',
].join('\n');

test('only the named block is replaced, whatever it held', () => {
  for (const [table, expected] of [
    ['| new | 3 |\n| more | 4 |\n', '| new | 3 |\n| more | 4 |\n'],
    ['| no newline at the end | 5 |', '| no newline at the end | 5 |\n'],
    ['', ''],
  ]) {
    const { status, after } = writeFigures(docs, 'sizes', table);
    assert.equal(status, 0);
    assert.equal(after, docs.replace('| old | 1 |\n', expected), JSON.stringify(table));
  }
});

test('a block missing, twice, out of order or badly named is refused and nothing is written', () => {
  for (const [label, text, name] of [
    ['missing', docs, 'timings'],
    ['twice', `${docs}<!-- sizes:begin -->\n<!-- sizes:end -->\n`, 'sizes'],
    ['end before begin', '<!-- sizes:end -->\n<!-- sizes:begin -->\n', 'sizes'],
    ['no end', '<!-- sizes:begin -->\n| old |\n', 'sizes'],
    ['a name that is a pattern', docs, 'sizes.*'],
    ['a name that is a path', docs, '../sizes'],
  ]) {
    const { status, stderr, after } = writeFigures(text, name, '| new |\n');
    assert.equal(status, 1, label);
    assert.match(stderr, /write-figures:/, label);
    assert.equal(after, text, label);
  }
});

test('every block a measuring script writes is in docs/measurements.md once', () => {
  const measurements = fs.readFileSync(path.join(root, 'docs', 'measurements.md'), 'utf8');
  const scripts = [
    ...fs.readdirSync(path.join(root, 'bench')).map((name) => path.join('bench', name)),
    ...fs.readdirSync(path.join(root, 'tests', 'web')).map((name) => path.join('tests', 'web', name)),
  ].filter((name) => /\.(sh|mjs)$/.test(name) && !name.endsWith('figures.mjs')); // figures.mjs: the way in itself
  const names = new Set();
  for (const script of scripts) {
    const source = fs.readFileSync(path.join(root, script), 'utf8');
    for (const [, name] of source.matchAll(/(?:write_figures|writeFigures\(|writeBlock\()\s*'?([a-z0-9-]+)'?/g)) names.add(name);
  }
  // launch_time.sh names its block by the audio driver; these three are the ones measured.
  names.delete('launch-time-');
  for (const driver of ['dummy', 'default', 'none']) names.add(`launch-time-${driver}`);
  assert.ok(names.has('web-sizes') && names.has('idle-cpu') && names.has('first-visit'), [...names].join(', '));
  for (const name of names) {
    for (const end of ['begin', 'end']) {
      const lines = measurements.split('\n').filter((line) => line.trim() === `<!-- ${name}:${end} -->`);
      assert.equal(lines.length, 1, `<!-- ${name}:${end} --> in docs/measurements.md`);
    }
  }
});
