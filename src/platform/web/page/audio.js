// The page's audio: its audio context, opened during the gesture that starts a run (browsers
// allow sound only after one) and closed at the end, and the node through which the program
// plays. Where the browser has audio worklets, the node is one (../tone_worklet.js) that plays on
// the audio thread what the program rendered ahead of time, sent through its port: the page
// keeps about kAheadSeconds queued there, topped up whenever the worklet says how much it holds,
// so a busy main thread does not leave a hole in a note. When a sound starts after a silence, the
// silence queued is dropped and the sound follows at once. Where the worklet is missing or
// refused (an old browser, a page from the disk), a script processor node asks the program for
// each block as the context plays it, as before, and the page says nothing of it. When the program
// says its sound is quiet, the page stops sending blocks to a worklet (which then plays silence at
// no cost to the main thread) until a sound is queued; a script processor, once its last block has
// played, leaves the audio graph, so that the browser stops asking it for blocks, and joins it
// again for the next sound. Either way the context keeps running, silent, for kKeepRunningMs, and
// is then paused.
import { gameClock } from './game_clock.js';

// What a worklet keeps queued: enough for a long frame or a garbage collection of the main
// thread, short enough that the queue follows the program's sound closely.
const kAheadSeconds = 0.09;
// What stays queued when a sound replaces the silence queued: the worklet plays the sound's first
// block right after it (a render quantum or two).
const kKeepSamples = 256;
// A worklet that has not said a word while its context played this long since it was made
// (Firefox makes one from the single file's data: URL, which then never plays) gives way to the
// script processor. Counted on the context's clock, which stands still until the browser's output
// really plays, so that a busy machine slow to start its audio keeps a worklet that works.
const kWorkletPatienceSeconds = 1;
const kWorkletPatienceMs = 250; // how often it is looked at
// How long the context keeps running, silent, once the program is quiet: longer than the pauses
// between a player's keys, so that the next sound needs no fresh output's warm-up.
const kKeepRunningMs = 10000;
// The worklet module: a file beside the page, or in the single file a data: URL the build wrote.
const workletModule = () => window.jorpInlineWorklet || 'tone-worklet.js';

// The page's own: the audio context, opened by the gesture that starts a run (which may come
// while the program still loads, before the run is made) and closed at the run's end, with its
// worklet module and whether it is held while the page is hidden. The node a run plays through is
// the run's (its bridge's).
let context = null;
let worklet = null; // resolves true once the worklet module is loaded, false when refused
let held = false; // suspended while the page is hidden, to run again once it shows

function hasWorklets() {
  return typeof window.AudioWorkletNode === 'function';
}

function newContext() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return null;
  try {
    // 'playback' asks for a deeper output queue than 'interactive' (Chromium on a sound server:
    // 23 ms blocks instead of 12 ms), so that the browser's own audio threads, starved on a busy
    // machine, leave no gap in a note however full the worklet's queue is; a script processor,
    // which renders on the main thread, needs it all the more. A key's sound comes that much
    // later, still well within a tenth of a second. Firefox keeps its own output queue either way.
    const opened = new Context({ latencyHint: 'playback' });
    opened.resume().catch(function () {});
    return opened;
  } catch (error) {
    return null;
  }
}

function loadWorklet(audio) {
  if (!hasWorklets() || !audio.audioWorklet) return Promise.resolve(false);
  try {
    return audio.audioWorklet.addModule(workletModule()).then(() => true, () => false);
  } catch (refused) {
    return Promise.resolve(false);
  }
}

// During the gesture that starts a run.
export function openAudio() {
  if (context) return;
  context = newContext();
  worklet = context ? loadWorklet(context) : null;
}

export function closeAudio() {
  if (context) context.close().catch(function () {});
  context = null;
  worklet = null;
}

// A node that plays the blocks of render(count, askedAt, restarted), count at most `capacity`,
// which answers { samples, quiet } (quiet: the game's sound is quiet, until a sound is queued); `askedAt` is when
// the block is asked for on the game's clock (ms), no later than it plays, and `restarted` says
// that the blocks given before were not played. The node (its sampleRate the context's), or null
// without audio. It starts playing once the worklet module is loaded or refused.
export function openNode(capacity, render) {
  const audio = context;
  if (!audio || audio.state === 'closed') return null;
  if (!worklet && !audio.createScriptProcessor) return null;
  const made = { audio, sampleRate: audio.sampleRate, capacity, render, worklet: null, script: null, sent: 0, ahead: 0, drop: 0, askedAt: -Infinity, dropPending: false, heard: false, restarted: false, patience: 0, closed: false, quiet: false, keepRunning: 0, paused: false, rest: 0, resting: false };
  (worklet || Promise.resolve(false)).then(function (loaded) {
    if (made.closed) return;
    if (!(loaded && startWorklet(made))) startScript(made);
    if (audio.state === 'suspended') audio.resume().catch(function () {});
  });
  return made;
}

function startWorklet(made) {
  let worker;
  try {
    worker = new AudioWorkletNode(made.audio, 'jorp-tones', {
      numberOfInputs: 0,
      numberOfOutputs: 1,
      outputChannelCount: [1],
    });
  } catch (refused) {
    return false;
  }
  made.worklet = worker;
  worker.port.onmessage = function (event) {
    const word = event.data;
    // Words from before the last drop tell of a queue that is gone.
    made.heard = true;
    if (made.quiet || word.drop !== made.drop || typeof word.queued !== 'number') return;
    made.ahead = word.queued + (made.sent - word.received);
    topUp(made);
  };
  worker.connect(made.audio.destination);
  topUp(made);
  const madeAt = made.audio.currentTime;
  made.patience = setTimeout(function check() {
    if (made.closed || made.heard) return;
    if (made.audio.state !== 'running' || made.audio.currentTime - madeAt < kWorkletPatienceSeconds) {
      made.patience = setTimeout(check, kWorkletPatienceMs);
      return;
    }
    worker.port.onmessage = null;
    worker.disconnect();
    made.worklet = null;
    made.restarted = true;
    made.askedAt = -Infinity;
    startScript(made);
  }, kWorkletPatienceMs);
  return true;
}

function startScript(made) {
  if (!made.audio.createScriptProcessor) return;
  const script = made.audio.createScriptProcessor(made.capacity, 0, 1);
  script.onaudioprocess = function (event) {
    const out = event.outputBuffer.getChannelData(0);
    const count = Math.min(out.length, made.capacity);
    const block = made.render(count, askedAt(made, count), made.restarted);
    made.restarted = false;
    out.set(block.samples);
    const fallsQuiet = block.quiet && !made.quiet;
    quietFor(made, block.quiet);
    if (fallsQuiet) restScript(made, event.playbackTime, out.length);
  };
  script.connect(made.audio.destination);
  made.script = script;
}

// The script processor's last block before a quiet has `length` samples and plays at
// `playbackTime` on the context's clock: once it has played (a block more, for the browser's own
// buffering), the node leaves the graph, unless a sound came meanwhile.
function restScript(made, playbackTime, length) {
  const rate = made.audio.sampleRate;
  const start = typeof playbackTime === 'number' ? playbackTime : made.audio.currentTime + length / rate;
  const ms = (start - made.audio.currentTime + (2 * length) / rate) * 1000;
  clearTimeout(made.rest);
  made.rest = setTimeout(function () {
    if (made.closed || !made.quiet || !made.script || made.resting) return;
    made.script.disconnect();
    made.resting = true;
  }, Math.max(0, ms));
}

// A sound is queued: a resting script processor joins the graph again and is asked for blocks.
function wakeScript(made) {
  clearTimeout(made.rest);
  if (!made.script || !made.resting) return;
  made.resting = false;
  made.script.connect(made.audio.destination);
}

// The program is quiet (or sounds again): after kKeepRunningMs of quiet the context pauses.
function quietFor(made, quiet) {
  if (quiet === made.quiet) return;
  made.quiet = quiet;
  clearTimeout(made.keepRunning);
  if (!quiet) return;
  made.keepRunning = setTimeout(function () {
    if (made.closed || !made.quiet) return;
    made.paused = true;
    if (made.audio.state === 'running') made.audio.suspend().catch(function () {});
  }, kKeepRunningMs);
}

// When the next block of `count` samples counts as asked for: a block's time after the one before,
// as a device that keeps its pace asks for them, so that a busy main thread that comes late, or a
// word from the worklet that brings several blocks at once, does not make the renderer hurry or
// linger; never before the present.
function askedAt(made, count) {
  made.askedAt = Math.max(gameClock(), made.askedAt + (count / made.audio.sampleRate) * 1000);
  return made.askedAt;
}

// One block sent to the worklet, with what it replaces (`keep`, after a drop); a quiet block is
// the last until a sound is queued, and tells the worklet to stop its reports.
function send(made, extra) {
  const block = made.render(made.capacity, askedAt(made, made.capacity), false);
  const samples = Float32Array.from(block.samples);
  const count = samples.length; // the buffer goes with the message
  made.worklet.port.postMessage(Object.assign({ samples, quiet: block.quiet }, extra), [samples.buffer]);
  made.sent += count;
  made.ahead += count;
  quietFor(made, block.quiet);
  return !block.quiet;
}

function topUp(made) {
  if (made.quiet) return;
  const wanted = kAheadSeconds * made.audio.sampleRate;
  for (let blocks = 0; made.ahead < wanted && blocks < 16; blocks++) {
    if (!send(made)) return;
  }
}

// A sound starts: the silence queued in the worklet gives way to it, from the next block on.
function dropSilence(made) {
  made.dropPending = false;
  if (made.closed || !made.worklet) return;
  made.drop += 1;
  made.ahead = kKeepSamples;
  made.askedAt = -Infinity; // the program's output starts again from the present
  if (send(made, { keep: kKeepSamples, drop: made.drop })) topUp(made);
}

// Sound is queued for the node (or none): a paused context runs again (also while a pause is
// still on its way), and with `dropQueued` the silence queued gives way to it, and a worklet told
// the program was quiet is fed again. The program asks from its own call: the blocks are rendered
// once that call is over. True when the context was not running: its output starts afresh.
export function resumeNode(made, dropQueued) {
  const live = made && !made.closed ? made : null;
  const cold = !context || context.state !== 'running' || (live !== null && live.paused);
  if (context && context.state !== 'closed') context.resume().catch(function () {});
  if (live && dropQueued) {
    live.paused = false;
    quietFor(live, false);
    wakeScript(live);
  }
  // Several tones queued in one call of the program give way to the silence once.
  if (!dropQueued || !live || live.dropPending) return cold;
  live.dropPending = true;
  queueMicrotask(function () { dropSilence(live); });
  return cold;
}

export function closeNode(made) {
  if (!made || made.closed) return;
  made.closed = true;
  clearTimeout(made.patience);
  clearTimeout(made.keepRunning);
  clearTimeout(made.rest);
  if (made.worklet) {
    made.worklet.port.onmessage = null;
    made.worklet.disconnect();
  }
  if (made.script) {
    made.script.onaudioprocess = null;
    made.script.disconnect();
  }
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
