// The kept games' storage layout: one item a game, listed most recent first, the earlier page's
// single record among them; a write replaces only its own game's item; beyond the bound, and
// when the storage is full, the game played longest ago goes, never the one being written.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { forgetIn, keepIn, kMostGames, listGames, recordOf } from '../../../src/platform/web/page/kept_game.js';

// A Storage of the browser's shape in memory, full beyond `room` characters.
function memoryStorage(room = Infinity) {
  const items = new Map();
  const used = () => [...items].reduce((sum, [key, value]) => sum + key.length + value.length, 0);
  return {
    get length() {
      return items.size;
    },
    key: (i) => [...items.keys()][i] ?? null,
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem(key, value) {
      const before = items.get(key);
      items.set(key, String(value));
      if (used() > room) {
        if (before === undefined) items.delete(key);
        else items.set(key, before);
        throw new DOMException('full', 'QuotaExceededError');
      }
    },
    removeItem: (key) => items.delete(key),
  };
}

const ids = (store) => listGames(store).map((game) => game.id);

test('each game its own item, the most recent first, its bytes as written', () => {
  const store = memoryStorage();
  keepIn(store, 'a', Uint8Array.of(0, 1, 255), 10);
  keepIn(store, 'b', Uint8Array.of(7), 20);
  assert.deepEqual(ids(store), ['b', 'a']);
  keepIn(store, 'a', Uint8Array.of(0, 1, 255, 128), 30);
  assert.deepEqual(ids(store), ['a', 'b']);
  assert.deepEqual(Array.from(recordOf(listGames(store)[0])), [0, 1, 255, 128]);
  forgetIn(store, 'a');
  assert.deepEqual(ids(store), ['b']);
  assert.deepEqual(Array.from(recordOf(listGames(store)[0])), [7]);
});

test("the earlier page's one record is listed, oldest, and can be forgotten", () => {
  const store = memoryStorage();
  store.setItem('grote-jorp-spel', 'GJkr');
  keepIn(store, 'a', Uint8Array.of(1), 5);
  assert.deepEqual(ids(store), ['a', 'eerder']);
  forgetIn(store, 'eerder');
  assert.equal(store.getItem('grote-jorp-spel'), null);
  assert.deepEqual(ids(store), ['a']);
});

test('bounded: beyond the most games, and when full, the game played longest ago goes', () => {
  const store = memoryStorage();
  for (let i = 0; i < kMostGames + 3; i++) keepIn(store, `g${i}`, Uint8Array.of(i), i);
  assert.equal(listGames(store).length, kMostGames);
  assert.deepEqual(ids(store).at(-1), 'g3');

  const full = memoryStorage(150);
  keepIn(full, 'old', new Uint8Array(40), 1);
  keepIn(full, 'newer', new Uint8Array(20), 2);
  keepIn(full, 'now', new Uint8Array(40), 3); // no room beside both: the oldest goes
  assert.deepEqual(ids(full), ['now', 'newer']);
  // No room even alone: the others went to make room, the game's earlier record stays, and
  // nothing is thrown (the game plays on).
  keepIn(full, 'now', new Uint8Array(200), 4);
  assert.deepEqual(ids(full), ['now']);
  assert.equal(recordOf(listGames(full)[0]).length, 40);
});
