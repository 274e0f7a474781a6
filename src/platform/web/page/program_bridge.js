// The bridge to the program: the one object the page hands a run's program (as its module's
// jorpPage), made for that run (game_run.js's `bridge`), whose methods the program's imports
// (web_page.js, the glue that reads and writes the program's memory) call; their names and the
// numbers they carry are program_contract.js's. It joins the page's parts the program uses: the
// picture (program_picture.js), the keys (program_keys.js), the waits (program_wait.js), the
// screen's text (screen_text.js), the audio node (audio.js), the focus policy's typed line
// (focus.js), the line itself (text_field.js), what a key wait is for (wait_purpose.js), calm
// motion (calm_motion.js), which sees each frame's drawing and text, the game's clock
// (game_clock.js) and the kept game (kept_game.js). Nothing here decides anything of its own.
import { closeNode, openNode, resumeNode } from './audio.js';
import { beforeDrawing, forgetCalm, textDrawn } from './calm_motion.js';
import { holdGameFocus, releaseGameFocus, setTypingLine } from './focus.js';
import { askSharpSize, drawPicture, fitCanvas, showFrame, takeCanvas, watchCanvasSize } from './program_picture.js';
import { keyFlagsOf, keyWaitOf } from './program_contract.js';
import { listenToKeys } from './program_keys.js';
import { attachText, detachText, showText, typeQuietly } from './screen_text.js';
import { setKeyWait } from './wait_purpose.js';
import { layout } from './layout.js';
import { showLine } from './text_field.js';
import { clockHeld, gameClock } from './game_clock.js';
import { gameToContinue, keepGame } from './kept_game.js';

// The run's bridge: what it holds (the key listening, the resize observer, the audio node) lasts
// as long as the run.
export function newBridge(run) {
  const waits = run.waits;
  let resized = false;
  let resizeObserver = null;
  let keys = null;
  let node = null;

  function onResize() {
    resized = true;
    waits.wakeGame();
  }

  function closeAudio() {
    closeNode(node);
    node = null;
  }

  return {
    // The run takes the page's canvas and keys: `handOver(record)` gives the program a key
    // event as it comes, `sharpSize(...)` is the program's sharp size of a picture
    // (program_picture.js).
    attach(handOver, sharpSize) {
      takeCanvas();
      askSharpSize(sharpSize);
      resized = false;
      keys = listenToKeys(function (record) {
        return handOver(Object.assign(record, { flags: keyFlagsOf(record) }));
      }, waits.wakeGame);
      // The canvas's own size, not the window's: the page's layout places the canvas after a
      // window's resize, and also when only the visible part of the page changes.
      resizeObserver = watchCanvasSize(onResize);
    },
    // The run lets go: the canvas keeps the last picture.
    detach() {
      if (keys) keys.stop();
      keys = null;
      if (resizeObserver) resizeObserver.disconnect();
      resizeObserver = null;
      closeAudio();
      waits.stop();
    },
    attachText() {
      attachText(run);
      forgetCalm(run);
      holdGameFocus(run);
    },
    detachText() {
      detachText(run);
      forgetCalm(run);
      releaseGameFocus(run);
    },
    showText(codes, covered, columns, rows) {
      textDrawn(run, showText(run, codes, covered, columns, rows));
    },
    takeResize() {
      const was = resized;
      resized = false;
      return was;
    },
    typingLine(typing) {
      setTypingLine(run, typing);
      typeQuietly(run, typing);
    },
    typedLine(codes, cursor) {
      showLine(run, codes, cursor);
    },
    // The last screen's hint takes its room beside the picture.
    keyWait(wait) {
      setKeyWait(run, keyWaitOf(wait));
      layout();
    },
    // Comes straight back when a resize waits already (a key goes to the program as it comes);
    // while the page is hidden the game's clock stands still, so only an event (showing it
    // again) ends the sleep.
    sleep(milliseconds, wakeUp) {
      waits.sleep(clockHeld() ? -1 : milliseconds, resized, wakeUp);
    },
    // The browser's turn in a game that draws without waiting: a task soon, or, while the page
    // is hidden, a sleep until it shows again (nothing would be seen, and the tab would burn a
    // core).
    yieldTurn(wakeUp) {
      if (clockHeld()) waits.sleep(-1, false, wakeUp);
      else waits.post(wakeUp);
    },
    now: gameClock,
    drawableSize: fitCanvas,
    showFrame: showFrame,
    drawPicture(x, y, width, height, sharpWidth, sharpHeight) {
      beforeDrawing();
      drawPicture(x, y, width, height, sharpWidth, sharpHeight);
    },
    // The kept game's record, when the player chose to continue it; the record after every key.
    loadGame() {
      return gameToContinue(run.game);
    },
    keepGame(bytes) {
      keepGame(run.game, bytes);
    },
    openAudio(capacity, render) {
      closeAudio();
      node = openNode(capacity, render);
      return node ? node.sampleRate : 0;
    },
    resumeAudio(dropQueued) {
      return resumeNode(node, dropQueued);
    },
    closeAudio: closeAudio,
  };
}
