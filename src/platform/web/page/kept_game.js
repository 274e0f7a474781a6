// The kept game: the record of the game's keys (the program writes it after every key it takes,
// and forgets it when the game ends) in the browser's storage, on this device only. One item,
// replaced whole by each write: a page killed at any moment leaves the old record or the new
// one (and the record's own length and checksum refuse anything else). Storage refused, full or
// absent (a private window, the disk's file in some browsers) keeps nothing, and the game plays
// as it always did.
const item = 'grote-jorp-spel';

function storage() {
  try {
    return window.localStorage;
  } catch (refused) {
    return null;
  }
}

// The record's bytes as a string of the codes 0 to 255, which the storage keeps as they are.
export function keptGame() {
  try {
    const text = storage()?.getItem(item);
    if (!text) return null;
    return Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
  } catch (refused) {
    return null;
  }
}

export function hasKeptGame() {
  return keptGame() !== null;
}

export function keepGame(bytes) {
  try {
    const kept = storage();
    if (!kept) return;
    if (bytes.length === 0) {
      kept.removeItem(item);
      return;
    }
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    kept.setItem(item, text);
  } catch (full) {
    // Not kept: the game goes on.
  }
}

export function forgetGame() {
  keepGame(new Uint8Array(0));
}

// What the player chose on the title card: to continue the kept game (its record goes to the
// next run) or not.
let continuing = false;

export function chooseToContinue(yes) {
  continuing = yes;
}

export function gameToContinue() {
  return continuing ? keptGame() : null;
}
