// One run of the game on the page: everything that lasts from a run's start to its end lives in
// one object, made when the run starts (run.js) and dropped when it ends, so nothing of one run
// is left over for the next and nothing is reset by hand. The page's modules keep only what
// lasts for the page; what they hold for a run is a part of this object, which they reach here
// (their listeners) or are handed (the bridge, made for the run). Imports nothing: any module may
// ask for the run.
let run = null; // the run attached to the page, or null

// A run starts, playing `game` (kept_game.js's chooseGame: its name, the game it continues),
// with its waits (program_wait.js).
export function newRun(game, waits) {
  run = {
    game,
    waits,
    wait: 'choice', // what the game's key wait is for (wait_purpose.js)
    typingLine: false, // whether the game reads a typed line (focus.js)
    holdingGame: false, // whether the run holds the page's focus (focus.js)
    line: { text: '', cursor: 0 }, // the line being typed, as the game shows it (text_field.js)
    text: { shown: [], pending: null, timer: null, typing: false, liveTimer: null }, // screen_text.js
    transcript: { rowCount: 0, current: [] }, // transcript.js
    calm: { rows: null, timer: null }, // calm_motion.js
    bridge: null, // the program's way to the page (program_bridge.js), made for this run
  };
  return run;
}

export function currentRun() {
  return run;
}

// The run has ended: it is dropped.
export function endRun() {
  run = null;
}
