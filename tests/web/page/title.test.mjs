// The game's title is the page's <title>, once: the page's script takes it from the document
// (screen_text.js names the picture by it), and the page's heading, the picture's name before a
// run and the installed app's name (the manifest) are the same words.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const web = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'src', 'platform', 'web');
const html = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
const manifest = JSON.parse(fs.readFileSync(path.join(web, 'manifest.webmanifest'), 'utf8'));
const title = html.match(/<title>([^<]+)<\/title>/)[1];

test('the page names the game by its title everywhere', () => {
  assert.equal(html.match(/<h1>([^<]+)<\/h1>/)[1], title);
  assert.equal(html.match(/<canvas id="screen"[^>]*aria-label="([^"]+)"/)[1], title);
  assert.equal(manifest.name, title);
  assert.ok(title.endsWith(manifest.short_name), `"${manifest.short_name}" is not the end of "${title}"`);
});

test('the page script writes no title of its own', () => {
  for (const name of fs.readdirSync(path.join(web, 'page')).filter((file) => file.endsWith('.js')))
    assert.doesNotMatch(fs.readFileSync(path.join(web, 'page', name), 'utf8'), new RegExp(title), name);
});
