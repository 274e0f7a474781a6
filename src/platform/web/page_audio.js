// Audio: the page's audio context, opened during the gesture that starts a run (browsers allow
// sound only after one) and handed to the program, which plays through it; closed at the end.
let audioContext = null;

function openAudio() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return null;
  try {
    const context = new Context({ latencyHint: 'playback' });
    context.resume().catch(function () {});
    return context;
  } catch (error) {
    return null;
  }
}

function closeAudio() {
  if (audioContext) audioContext.close().catch(function () {});
  audioContext = null;
}
