// The title card and its kept-game choice: when a kept game has not ended, the card offers
// "Verder spelen", the default (focused), and "Nieuw spel" (which leaves the kept game kept, for a
// tab that may still be playing it); Tab goes to its buttons, which keep their own keys. The
// game it offers is the one played most recently whose record the program would continue.
import { keptChoice, prompt } from './elements.js';
import { focusContinue } from './focus.js';
import { chooseGame, forgetKeptGame, keptGames, recordOf } from './kept_game.js';
import { instantiate } from './program_load.js';

// The page's own: the kept game the card offers to continue, until a run starts.
let offered = null;

// A kept game that has not ended (or null): the card's two buttons, "Verder spelen" focused.
export function offerKeptGame(game) {
  offered = game;
  keptChoice.hidden = offered === null;
  prompt.hidden = offered !== null;
  if (offered !== null) focusContinue();
}

export function offersKept() {
  return offered !== null;
}

// The game played most recently whose record the program would continue (its own check, in an
// instance of the program that runs no game); a record it refuses is forgotten.
export async function gameToOffer(compiled) {
  const games = keptGames();
  if (games.length === 0) return null;
  let record = null;
  const checker = await instantiate(compiled, { noInitialRun: true, jorpPage: { loadGame: () => record } });
  for (const game of games) {
    record = recordOf(game);
    if (checker._jorp_web_record_check() !== 0) return game;
    forgetKeptGame(game.id);
  }
  return null;
}

// The game a run started with `choice` plays ('continue' or 'new'): the kept game offered unless
// the player chose "Nieuw spel"; the offer is over.
export function chosenGame(choice) {
  const game = chooseGame(offered !== null && choice !== 'new' ? offered : null);
  offerKeptGame(null);
  return game;
}
