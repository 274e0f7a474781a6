// The page's side of the web platform (see web_page.h): linked into the program as its imports.
// The page hands the program its canvas, its audio context and its full-screen toggle as
// properties of the module (canvas, audioContext, toggleFullScreen, typingLine). Key events are
// collected here until the game takes them, whatever gave them: a keyboard, or the page's own
// keypad and text field, which send theirs as key events on the window (page_keys.js); the
// browser's own meaning of the keys the game uses is suppressed while the game runs, so Backspace
// does not go back, Tab does not move the focus and the function keys do not reach the browser.
// A held key's repeats are kept only while no other key waits, so a held key never floods the
// queue. After the end the module's redrawPicture draws the last picture again, crisp, at the
// canvas's present size.
mergeInto(LibraryManager.library, {
  $JorpPage: {
    canvas: null,
    context: null,
    frame: null, // the last frame at its own size
    frameContext: null,
    frameImage: null,
    sharp: null, // the frame enlarged by whole factors
    sharpContext: null,
    events: [], // key events the game has not taken yet
    resized: false,
    resizeObserver: null, // tells the game of each new size of its canvas
    wake: null, // ends the game's sleep
    listeners: [],
    keysDown: null, // the keys pressed while the game ran and not yet released (a Set)
    leftAltDown: false,
    audioNode: null,
    channel: null,
    posted: [], // the tasks that channel's messages run
    mostEvents: 64,

    // Keys that only modify others, and the ones that start a composed character: none is a key
    // of the game's.
    isModifierOnly: function (event) {
      return ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock',
        'Dead', 'Process', 'Unidentified', 'Compose'].includes(event.key);
    },

    // Shortcuts the game has no use for stay the browser's: Meta with anything, Ctrl or Alt with
    // a letter or a digit (reload, the address bar, tabs), except Ctrl+C, which breaks the name
    // entry. AltGr's characters (which come with Ctrl and Alt) are the game's: left to the
    // browser, they would also reach the text field and be typed twice.
    browserKeeps: function (event) {
      if (event.metaKey) return true;
      if (event.getModifierState('AltGraph')) return false;
      if (!event.ctrlKey && !event.altKey) return false;
      if (event.ctrlKey && event.code === 'KeyC') return false;
      return /^(Key[A-Z]|Digit[0-9])$/.test(event.code);
    },

    // The zoom keys are the browser's only: the game has no use for them either.
    isZoom: function (event) {
      return event.ctrlKey && !event.altKey &&
        (['=', '+', '-', '_'].includes(event.key) ||
          ['Equal', 'Minus', 'NumpadAdd', 'NumpadSubtract'].includes(event.code));
    },

    onKeyDown: function (event) {
      if (event.isComposing) return;
      if (event.code === 'AltLeft') JorpPage.leftAltDown = true;
      if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
        event.preventDefault();
        if (!event.repeat && Module['toggleFullScreen']) Module['toggleFullScreen']();
        return;
      }
      if (JorpPage.isModifierOnly(event)) return;
      if (JorpPage.isZoom(event)) return;
      // Ctrl+C with text selected (the screen's text, screen_text.js) copies it: not the game's.
      if (event.ctrlKey && event.code === 'KeyC' && !window.getSelection().isCollapsed) return;
      if (!JorpPage.browserKeeps(event)) event.preventDefault();
      // A key still held from before the game started (the key that started it) must not type.
      if (event.repeat && !JorpPage.keysDown.has(event.code)) return;
      JorpPage.keysDown.add(event.code);
      // A held key's repeat waits only alone: keys that wait are not lost behind repeats.
      if (event.repeat && JorpPage.events.length > 0) return;
      if (JorpPage.events.length >= JorpPage.mostEvents) return;
      const characters = Array.from(event.key);
      const altGraph = event.getModifierState('AltGraph');
      JorpPage.events.push({
        character: characters.length === 1 ? event.key.codePointAt(0) : 0,
        name: characters.length === 1 ? '' : event.key,
        code: event.code,
        shift: event.shiftKey,
        ctrl: event.ctrlKey && !altGraph,
        alt: event.altKey && !altGraph && JorpPage.leftAltDown,
        repeat: event.repeat,
      });
      JorpPage.notify();
    },

    onKeyUp: function (event) {
      JorpPage.keysDown.delete(event.code);
      if (event.code === 'AltLeft') JorpPage.leftAltDown = false;
    },

    onBlur: function () {
      JorpPage.keysDown.clear();
      JorpPage.leftAltDown = false;
    },

    onResize: function () {
      JorpPage.resized = true;
      JorpPage.notify();
    },

    // Wakes a sleeping game once the event that woke it has been handled (its listener has
    // returned), before the browser's next frame: in a microtask, as a task posted during input
    // may wait for the frame after it, and a tap's key must reach the game within one frame.
    notify: function () {
      if (JorpPage.wake) queueMicrotask(JorpPage.wake);
    },

    // Runs the function in a new task, soon: unlike a timer's, a message is not held back by the
    // browser's minimum delay.
    post: function (task) {
      if (!JorpPage.channel) JorpPage.channel = new MessageChannel();
      JorpPage.channel.port1.onmessage = function () {
        const tasks = JorpPage.posted;
        JorpPage.posted = [];
        tasks.forEach(function (posted) {
          posted();
        });
      };
      JorpPage.posted.push(task);
      JorpPage.channel.port2.postMessage(0);
    },

    // Suspends the game (its stack unwound, the browser running) until the function it leaves in
    // JorpPage[slot] is called, or the milliseconds have passed (never, when negative); at once
    // when `now`.
    suspend: function (slot, milliseconds, now) {
      return Asyncify.handleSleep(function (wakeUp) {
        let timer = null;
        const done = function () {
          if (JorpPage[slot] !== done) return;
          clearTimeout(timer);
          JorpPage[slot] = null;
          wakeUp();
        };
        JorpPage[slot] = done;
        if (now) done();
        else if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
      });
    },

    // The last frame again at the canvas's present size (once the program has ended): enlarged
    // by the whole factors that reach the canvas's size, then fitted smoothly, as the game does.
    redrawLast: function () {
      const frame = JorpPage.frame;
      if (!frame || !frame.width || !JorpPage.context) return;
      const size = JorpPage.fitCanvas();
      const factor = function (picture, target) {
        return Math.max(1, Math.min(Math.ceil(target / picture), Math.floor(4096 / picture)));
      };
      JorpPage.drawSharp(0, 0, size.width, size.height, frame.width * factor(frame.width, size.width),
        frame.height * factor(frame.height, size.height));
    },

    // The canvas's size in device pixels, made to match its size on the page first.
    fitCanvas: function () {
      const canvas = JorpPage.canvas;
      const ratio = window.devicePixelRatio || 1;
      const box = canvas.getBoundingClientRect();
      const width = Math.max(1, Math.round(box.width * ratio));
      const height = Math.max(1, Math.round(box.height * ratio));
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      return { width: width, height: height };
    },

    // The last frame enlarged to sharpWidth × sharpHeight with sharp pixels, then fitted smoothly
    // into the rectangle, on black.
    drawSharp: function (x, y, width, height, sharpWidth, sharpHeight) {
      const sharp = JorpPage.sharp;
      if (sharp.width !== sharpWidth) sharp.width = sharpWidth;
      if (sharp.height !== sharpHeight) sharp.height = sharpHeight;
      JorpPage.sharpContext.imageSmoothingEnabled = false;
      JorpPage.sharpContext.drawImage(JorpPage.frame, 0, 0, sharpWidth, sharpHeight);
      const context = JorpPage.context;
      const canvas = JorpPage.canvas;
      context.fillStyle = '#000';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'low';
      context.drawImage(sharp, x, y, width, height);
    },

    listen: function (target, type, handler) {
      target.addEventListener(type, handler, true);
      JorpPage.listeners.push({ target: target, type: type, handler: handler });
    },
  },

  jorp_page_attach__deps: ['$JorpPage'],
  jorp_page_attach: function () {
    const canvas = Module['canvas'];
    JorpPage.canvas = canvas;
    JorpPage.context = canvas.getContext('2d', { alpha: false });
    JorpPage.frame = document.createElement('canvas');
    JorpPage.frameContext = JorpPage.frame.getContext('2d');
    JorpPage.sharp = document.createElement('canvas');
    JorpPage.sharpContext = JorpPage.sharp.getContext('2d');
    JorpPage.events = [];
    JorpPage.keysDown = new Set();
    JorpPage.listen(window, 'keydown', JorpPage.onKeyDown);
    JorpPage.listen(window, 'keyup', JorpPage.onKeyUp);
    JorpPage.listen(window, 'blur', JorpPage.onBlur);
    // The canvas's own size, not the window's: the page's layout places the canvas after a
    // window's resize, and also when only the visible part of the page changes (a phone's
    // keyboard); an observer hears of it once that layout is done. In device pixels where the
    // browser can say so: a window moved to a screen of another pixel density keeps its size.
    JorpPage.resizeObserver = new ResizeObserver(JorpPage.onResize);
    try {
      JorpPage.resizeObserver.observe(canvas, { box: 'device-pixel-content-box' });
    } catch (unknownBox) {
      JorpPage.resizeObserver.observe(canvas);
    }
    Module['redrawPicture'] = JorpPage.redrawLast;
  },

  jorp_page_detach__deps: ['$JorpPage', 'jorp_page_close_audio'],
  jorp_page_detach: function () {
    JorpPage.listeners.forEach(function (listener) {
      listener.target.removeEventListener(listener.type, listener.handler, true);
    });
    JorpPage.listeners = [];
    if (JorpPage.resizeObserver) JorpPage.resizeObserver.disconnect();
    JorpPage.resizeObserver = null;
    JorpPage.events = [];
    _jorp_page_close_audio();
    if (JorpPage.channel) JorpPage.channel.port1.close();
    JorpPage.channel = null;
    JorpPage.posted = [];
  },

  // In a task of its own: an exit unwinds by throwing, and a program that has slept has nobody
  // left to catch it.
  jorp_page_exit__deps: ['emscripten_force_exit'],
  jorp_page_exit: function (exitCode) {
    setTimeout(function () {
      try {
        _emscripten_force_exit(exitCode);
      } catch (thrown) {
        if (!(thrown instanceof ExitStatus)) throw thrown;
      }
    }, 0);
  },

  jorp_page_take_key__deps: ['$JorpPage'],
  jorp_page_take_key: function (character, name, nameSize, code, codeSize) {
    const event = JorpPage.events.shift();
    if (!event) return 0;
    HEAPU32[character >> 2] = event.character;
    stringToUTF8(event.name, name, nameSize);
    stringToUTF8(event.code, code, codeSize);
    return 1 | (event.shift ? 2 : 0) | (event.ctrl ? 4 : 0) | (event.alt ? 8 : 0) |
      (event.repeat ? 16 : 0);
  },

  jorp_page_typing_line: function (typing) {
    if (Module['typingLine']) Module['typingLine'](typing !== 0);
  },

  jorp_page_take_resize__deps: ['$JorpPage'],
  jorp_page_take_resize: function () {
    const resized = JorpPage.resized;
    JorpPage.resized = false;
    return resized ? 1 : 0;
  },

  jorp_page_sleep__deps: ['$JorpPage'],
  jorp_page_sleep: function (milliseconds) {
    const waiting = JorpPage.events.length > 0 || JorpPage.resized;
    return JorpPage.suspend('wake', milliseconds, waiting);
  },

  jorp_page_yield__deps: ['$JorpPage'],
  jorp_page_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      JorpPage.post(function () {
        wakeUp();
      });
    });
  },

  jorp_page_drawable_size__deps: ['$JorpPage'],
  jorp_page_drawable_size: function (width, height) {
    const size = JorpPage.fitCanvas();
    HEAP32[width >> 2] = size.width;
    HEAP32[height >> 2] = size.height;
  },

  jorp_page_show_frame__deps: ['$JorpPage'],
  jorp_page_show_frame: function (rgba, width, height) {
    let image = JorpPage.frameImage;
    if (!image || image.width !== width || image.height !== height) {
      JorpPage.frame.width = width;
      JorpPage.frame.height = height;
      image = JorpPage.frameImage = JorpPage.frameContext.createImageData(width, height);
    }
    image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    JorpPage.frameContext.putImageData(image, 0, 0);
  },

  jorp_page_draw_picture__deps: ['$JorpPage'],
  jorp_page_draw_picture: function (x, y, width, height, sharpWidth, sharpHeight) {
    JorpPage.drawSharp(x, y, width, height, sharpWidth, sharpHeight);
  },

  jorp_page_open_audio__deps: ['$JorpPage', 'jorp_page_close_audio'],
  jorp_page_open_audio: function (audioOutput, samples, capacity) {
    _jorp_page_close_audio();
    const audio = Module['audioContext'];
    if (!audio || audio.state === 'closed' || !audio.createScriptProcessor) return 0;
    const node = audio.createScriptProcessor(capacity, 0, 1);
    node.onaudioprocess = function (event) {
      const out = event.outputBuffer.getChannelData(0);
      const count = Math.min(out.length, capacity);
      // When the block plays, on the context's own clock, and the page's clock now: both in ms.
      const pause = Module['_jorp_web_render_audio'](audioOutput, samples, count,
        event.playbackTime * 1000, performance.now());
      out.set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
      if (pause && audio.state === 'running') audio.suspend();
    };
    node.connect(audio.destination);
    JorpPage.audioNode = node;
    if (audio.state === 'suspended') audio.resume();
    return audio.sampleRate;
  },

  // Also while a pause is still on its way: the context ends up running.
  jorp_page_resume_audio: function () {
    const audio = Module['audioContext'];
    if (audio && audio.state !== 'closed') audio.resume();
  },

  jorp_page_close_audio__deps: ['$JorpPage'],
  jorp_page_close_audio: function () {
    const node = JorpPage.audioNode;
    if (!node) return;
    node.onaudioprocess = null;
    node.disconnect();
    JorpPage.audioNode = null;
  },
});
