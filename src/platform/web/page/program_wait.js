// The program's waits on the page: the game sleeps with its stack unwound while the browser
// runs, until a page event it waits for arrives or its time has passed; and it hands the browser
// control for a moment when it has kept it too long. The glue (web_page.js) turns the game's
// calls into these, with the callback that rewinds the game's stack. One set of waits a run
// (the bridge's), ended with it.
export function programWaits() {
  let wake = null; // ends the game's sleep
  let channel = null;
  let posted = []; // the tasks that channel's messages run
  return {
    // Sleeps until wakeGame() or the milliseconds have passed (never, when negative); at once
    // when `now`. wakeUp rewinds the game.
    sleep(milliseconds, now, wakeUp) {
      let timer = null;
      const done = function () {
        if (wake !== done) return;
        clearTimeout(timer);
        wake = null;
        wakeUp();
      };
      wake = done;
      if (now) done();
      else if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
    },
    // Wakes a sleeping game once the event that woke it has been handled (its listener has
    // returned), before the browser's next frame: in a microtask, as a task posted during input
    // may wait for the frame after it, and a tap's key must reach the game within one frame.
    wakeGame() {
      if (wake) queueMicrotask(wake);
    },
    // Runs the function in a new task, soon: unlike a timer's, a message is not held back by the
    // browser's minimum delay.
    post(task) {
      if (!channel) {
        channel = new MessageChannel();
        channel.port1.onmessage = function () {
          const tasks = posted;
          posted = [];
          tasks.forEach(function (run) {
            run();
          });
        };
      }
      posted.push(task);
      channel.port2.postMessage(0);
    },
    // The run has ended: nothing left to wake or run.
    stop() {
      wake = null;
      if (channel) channel.port1.close();
      channel = null;
      posted = [];
    },
  };
}
