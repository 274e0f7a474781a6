// Where the page stands: loading (the program compiles), title (the title card), running (a run
// goes on), ended (its last screen stays). Kept in body's data-state, which the style and the
// tests read; only the start and end of a run (run.js) change it.
import { body } from './elements.js';

// The page's own: it stands in one state at a time, over its runs.
let state = 'loading';

export function runState() {
  return state;
}

export function isRunning() {
  return state === 'running';
}

export function setRunState(next) {
  state = next;
  body.dataset.state = next;
}
