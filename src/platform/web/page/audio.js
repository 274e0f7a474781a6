// The page's audio: its audio context, opened during the gesture that starts a run (browsers
// allow sound only after one) and closed at the end, and the node through which the program
// plays: it asks the program for each block of samples as the context plays it, and pauses the
// context when the program says nothing sounds any more.
let context = null;
let node = null;

function newContext() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return null;
  try {
    const opened = new Context({ latencyHint: 'interactive' });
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
// `capacity` (the block's playback time on the context's clock and the page's clock now, both
// in ms), which answers { samples, pause }; the context's sample rate, or 0 without audio.
export function openNode(capacity, render) {
  closeNode();
  const audio = context;
  if (!audio || audio.state === 'closed' || !audio.createScriptProcessor) return 0;
  const made = audio.createScriptProcessor(capacity, 0, 1);
  made.onaudioprocess = function (event) {
    const out = event.outputBuffer.getChannelData(0);
    const count = Math.min(out.length, capacity);
    const block = render(count, event.playbackTime * 1000, performance.now());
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
