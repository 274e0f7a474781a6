// The game's clock: the page's clock with the time the page was hidden taken out, so that it
// stands still while the page is hidden (the game's pauses, tunes, alarm and finale go on where
// they stood when it shows again). Only the page's visibility (visibility.js) moves it on.
// The page's own, over its runs: since when it is hidden, and how long it has been hidden in all.
let hiddenSince = null;
let hiddenTotal = 0;

export function gameClock() {
  return (hiddenSince ?? performance.now()) - hiddenTotal;
}

export function clockHeld() {
  return hiddenSince !== null;
}

export function holdClock() {
  if (hiddenSince === null) hiddenSince = performance.now();
}

export function releaseClock() {
  if (hiddenSince === null) return;
  hiddenTotal += performance.now() - hiddenSince;
  hiddenSince = null;
}
