// The page's audio: its audio context, opened during the gesture that starts a run (browsers
// allow sound only after one) and closed at the end, and the node through which the program
// plays: it asks the program for each block of samples as the context plays it, and pauses the
// context when the program says nothing sounds any more.
import { gameClock } from './game_clock.js';

let context = null;
let node = null;
let held = false; // suspended while the page is hidden, to run again once it shows

function newContext() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return null;
  try {
    // 'playback' asks for a deeper output queue, so that a busy machine does not leave gaps in a note.
    const opened = new Context({ latencyHint: 'playback' });
    opened.resume().catch(function () {});
    return opened;
  } catch (error) {
    return null;
  }
}

// During the gesture that starts a run.
export function openAudio() {
  if (!context) context = newContext();
}

export function closeAudio() {
  if (context) context.close().catch(function () {});
  context = null;
}

// A node that fills each block through render(count, playsAt, calledAt), count at most
// `capacity` (the block's playback time on the context's clock and the game's clock now, both
// in ms), which answers { samples, pause }; the context's sample rate, or 0 without audio.
export function openNode(capacity, render) {
  closeNode();
  const audio = context;
  if (!audio || audio.state === 'closed' || !audio.createScriptProcessor) return 0;
  const made = audio.createScriptProcessor(capacity, 0, 1);
  made.onaudioprocess = function (event) {
    const out = event.outputBuffer.getChannelData(0);
    const count = Math.min(out.length, capacity);
    const block = render(count, event.playbackTime * 1000, gameClock());
    out.set(block.samples);
    if (block.pause && audio.state === 'running') audio.suspend();
  };
  made.connect(audio.destination);
  node = made;
  if (audio.state === 'suspended') audio.resume();
  return audio.sampleRate;
}

// Also while a pause is still on its way: the context ends up running.
export function resumeNode() {
  if (context && context.state !== 'closed') context.resume();
}

export function closeNode() {
  if (!node) return;
  node.onaudioprocess = null;
  node.disconnect();
  node = null;
}

// The page is hidden: a running context stops with the game's clock.
export function holdAudio() {
  if (!context || context.state !== 'running') return;
  held = true;
  context.suspend().catch(function () {});
}

// The page shows (or, when the browser refused that, the next gesture): a context held runs again.
export function wakeAudio() {
  if (!held || !context || context.state === 'closed' || document.hidden) return;
  context.resume().then(function () {
    if (context && context.state === 'running') held = false;
  }, function () {});
}
