// The page's script as modules: their imports run one way (no cycle, so no module relies on
// another having loaded first), and the pure ones import nothing, so node's tests can load them
// without a page.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const folder = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'src', 'platform', 'web', 'page');
const modules = fs.readdirSync(folder).filter((name) => name.endsWith('.js'));
const importsOf = new Map(modules.map((name) => {
  const source = fs.readFileSync(path.join(folder, name), 'utf8');
  const imported = [...source.matchAll(/^import\s+(?:[^'"]*\s+from\s+)?['"]\.\/([^'"]+)['"]/gm)].map((match) => match[1]);
  return [name, imported];
}));

test('every import names a module of the page', () => {
  for (const [name, imported] of importsOf)
    for (const target of imported) assert.ok(importsOf.has(target), `${name} imports ${target}, which is not there`);
});

test('no module imports itself through others', () => {
  const done = new Set();
  const visit = (name, trail) => {
    assert.ok(!trail.includes(name), `a cycle: ${[...trail, name].join(' -> ')}`);
    if (done.has(name)) return;
    for (const target of importsOf.get(name) || []) visit(target, [...trail, name]);
    done.add(name);
  };
  for (const name of importsOf.keys()) visit(name, []);
});

test('the pure modules import only pure modules and touch no page when loaded', () => {
  const pure = ['key_policy.js', 'layout_geometry.js', 'screen_rows.js', 'keypad_press.js', 'tap.js', 'base64.js', 'program_contract.js'];
  for (const name of pure) {
    for (const target of importsOf.get(name)) assert.ok(pure.includes(target), `${name} imports ${target}`);
    assert.doesNotMatch(fs.readFileSync(path.join(folder, name), 'utf8'), /\b(document|window)\./, name);
  }
});

test('every module is reached from the entry, main.js', () => {
  const reached = new Set();
  const visit = (name) => {
    if (reached.has(name)) return;
    reached.add(name);
    for (const target of importsOf.get(name) || []) visit(target);
  };
  visit('main.js');
  assert.deepEqual(modules.filter((name) => !reached.has(name)), []);
});
