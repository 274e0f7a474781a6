// The page and the program agree on what they say to each other: the page's constants
// (program_contract.js) against the program's C++ headers and its imports' glue (web_page.js),
// which call the bridge by name.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { bridgeMethods, keyFlags, keyFlagsOf, keyWaitOf, keyWaits } from '../../../src/platform/web/page/program_contract.js';

const src = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'src');
const web = path.join(src, 'platform', 'web');
const read = (file) => fs.readFileSync(file, 'utf8');
const withoutComments = (text) => text.replace(/\/\/.*$/gm, '');

// Every header under src/platform, for a declaration wherever it lives.
function platformHeaders() {
  const found = [];
  const visit = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const file = path.join(folder, entry.name);
      if (entry.isDirectory()) visit(file);
      else if (entry.name.endsWith('.h')) found.push(file);
    }
  };
  visit(path.join(src, 'platform'));
  return found;
}

test('the key flags are the bits the platform reads', () => {
  const header = withoutComments(read(path.join(web, 'web_page.h')));
  const declared = Object.fromEntries([...header.matchAll(/\bkWebKey(\w+)\s*=\s*(\d+)/g)]
    .map((match) => [match[1].toLowerCase(), Number(match[2])]));
  assert.deepEqual(declared, keyFlags);
  assert.equal(keyFlagsOf({ shift: true, ctrl: false, alt: true, repeat: true }), 1 | 4 | 8);
  assert.equal(keyFlagsOf({ shift: false, ctrl: true, alt: false, repeat: false }), 2);
});

test('the key waits are KeyWait\'s, in its order', () => {
  const declarations = platformHeaders()
    .map((file) => withoutComments(read(file)).match(/enum\s+class\s+KeyWait\s*(?::\s*\w+\s*)?\{([^}]*)\}/))
    .filter(Boolean);
  assert.equal(declarations.length, 1, 'KeyWait is declared once');
  const names = declarations[0][1].split(',').map((name) => name.trim().split(/\s|=/)[0]).filter(Boolean);
  assert.deepEqual(names, keyWaits);
  assert.equal(keyWaitOf(keyWaits.length), 'choice');
});

test('the glue calls the bridge by the methods the bridge has', () => {
  const glue = read(path.join(web, 'web_page.js'));
  const called = new Set([...glue.matchAll(/Module\['jorpPage'\]\.(\w+)/g)].map((match) => match[1]));
  assert.deepEqual([...called].sort(), [...bridgeMethods].sort());
  // The bridge (program_bridge.js needs a page to load): each method is a key of the object it makes.
  const bridge = read(path.join(web, 'page', 'program_bridge.js'));
  const made = bridge.slice(bridge.indexOf('return {', bridge.indexOf('export function newBridge')));
  const keys = new Set([...made.matchAll(/^ {4}(\w+)(?:\(|:)/gm)].map((match) => match[1]));
  for (const method of bridgeMethods) assert.ok(keys.has(method), `the bridge has no ${method}`);
});

test('the glue defines exactly the imports the headers declare', () => {
  const declared = new Set(['web_page.h', 'web_screen_text.h'].flatMap((header) =>
    [...withoutComments(read(path.join(web, header))).matchAll(/\b(jorp_(?:page|screen_text)_\w+)\s*\(/g)].map((match) => match[1])));
  const glue = read(path.join(web, 'web_page.js'));
  const defined = new Set([...glue.matchAll(/^ {2}(jorp_\w+):\s*function/gm)].map((match) => match[1]));
  assert.deepEqual([...defined].sort(), [...declared].sort());
});
