// The kept games: each game's record of its keys (the program writes it after every key it takes,
// and forgets it when the game ends) in the browser's storage, on this device only. Each game has
// an item of its own, named by the game, holding when it was last played and its record; each
// write replaces the item whole, so a page killed at any moment leaves the old record or the new
// one (and the record's own length and checksum refuse anything else). A run plays one game and
// writes or forgets only that game's item, so two tabs never touch each other's game. The title
// card offers the game played most recently that has not ended. A continued game is kept under a
// new name, and the record it continued is forgotten at its first write: a tab still playing that
// one writes it again with its next key, and a replay refused or failed leaves nothing to meet
// again. At most kMostGames are kept; the ones played longest ago go first, also when the storage
// is full. Storage refused or absent (a private window, the disk's file in some browsers) keeps
// nothing, and the game plays as it always did.
const prefix = 'grote-jorp-spel:';
const olderItem = 'grote-jorp-spel'; // the one record of the page's earlier versions
export const kMostGames = 8;

function storage() {
  try {
    return window.localStorage;
  } catch (refused) {
    return null;
  }
}

function bytesOf(text) {
  return Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
}

// The record's bytes as a string of the codes 0 to 255, which the storage keeps as they are.
function textOf(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  return text;
}

// The kept games in `store`, the one played most recently first: { id, playedAt, item, text }.
export function listGames(store) {
  const games = [];
  try {
    const older = store.getItem(olderItem);
    if (older) games.push({ id: 'eerder', playedAt: 0, text: older, item: olderItem });
    for (let i = 0; i < store.length; i++) {
      const item = store.key(i);
      if (!item || !item.startsWith(prefix)) continue;
      const value = store.getItem(item) || '';
      const comma = value.indexOf(',');
      const playedAt = Number(value.slice(0, comma));
      if (comma < 0 || !Number.isFinite(playedAt)) continue;
      games.push({ id: item.slice(prefix.length), playedAt, text: value.slice(comma + 1), item });
    }
  } catch (refused) {
    return [];
  }
  games.sort((a, b) => b.playedAt - a.playedAt);
  return games;
}

// A listed game's record.
export function recordOf(game) {
  return bytesOf(game.text);
}

function itemOf(store, id) {
  return id === 'eerder' && store.getItem(olderItem) !== null ? olderItem : prefix + id;
}

export function forgetIn(store, id) {
  try {
    store.removeItem(itemOf(store, id));
  } catch (refused) {
    // Nothing to forget.
  }
}

// Keeps the game's record, played at `now`, making room for it: beyond kMostGames, and whenever
// the storage is full, the game played longest ago goes (never this one).
export function keepIn(store, id, bytes, now) {
  const value = String(now) + ',' + textOf(bytes);
  const others = listGames(store).filter((game) => game.id !== id);
  while (others.length >= kMostGames) forgetIn(store, others.pop().id);
  for (;;) {
    try {
      store.setItem(prefix + id, value);
      return;
    } catch (full) {
      if (others.length === 0) return; // not kept: the game goes on
      forgetIn(store, others.pop().id);
    }
  }
}

// A new game's name: unique among the tabs of this browser.
function newGameId() {
  const random = new Uint32Array(2);
  crypto.getRandomValues(random);
  return Date.now().toString(36) + '-' + random[0].toString(36) + random[1].toString(36);
}

// The kept games the title card may offer, most recent first; the page asks the program which
// of them it would continue (title_card.js).
export function keptGames() {
  const kept = storage();
  return kept ? listGames(kept) : [];
}

export function forgetKeptGame(id) {
  const kept = storage();
  if (kept) forgetIn(kept, id);
}

// What the player chose on the title card: to continue a kept game (one of keptGames(); its
// record goes to the run), or a new game (null). The run's game (game_run.js's `game`): its
// name, and the game it continues (whose record it was given).
export function chooseGame(continued) {
  return { id: newGameId(), continues: continued ? { id: continued.id, bytes: recordOf(continued) } : null };
}

export function gameToContinue(game) {
  return game.continues ? game.continues.bytes : null;
}

// The program's write for the run's game: the record after a key, or no bytes once it has ended.
export function keepGame(game, bytes) {
  const kept = storage();
  if (!kept || !game.id) return;
  if (game.continues) {
    forgetIn(kept, game.continues.id);
    game.continues = { id: game.continues.id, bytes: null };
  }
  if (bytes.length === 0) forgetIn(kept, game.id);
  else keepIn(kept, game.id, bytes, Date.now());
}

// The run failed (the program aborted): its game, and the one it continued, are not met again.
export function forgetRunGame(game) {
  keepGame(game, new Uint8Array(0));
}
