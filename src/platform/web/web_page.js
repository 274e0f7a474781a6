// The program's imports from the page (see web_page.h and web_screen_text.h), linked into the
// program: glue only. Each import reads or writes the program's memory and the game's stack
// (unwound and rewound around a sleep) and hands the rest to the bridge the page gave the
// module as its jorpPage (page/program_bridge.js), where the page's own script keeps the
// picture, the keys, the waits, the screen's text and the audio node. The page calls the
// program back through its exports: a key event as it comes, the sharp size of a picture, the
// audio node's blocks.
mergeInto(LibraryManager.library, {
  // The page hands over each key event as it comes: its name and place written into the
  // platform's two fields, then the platform's own call (jorp_web_key) with the flags the page
  // made of it (page/program_contract.js), which never waits. True when it is a key of the game's.
  jorp_page_attach: function (platform, name, code, size) {
    Module['jorpPage'].attach(function (key) {
      stringToUTF8(key.name, name, size);
      stringToUTF8(key.code, code, size);
      return Module['_jorp_web_key'](platform, key.character, key.flags) !== 0;
    }, function (frameWidth, frameHeight, targetWidth, targetHeight) {
      const size = Module['_jorp_web_sharp_size'](frameWidth, frameHeight, targetWidth, targetHeight);
      return { width: size >>> 16, height: size & 0xffff };
    });
  },

  jorp_page_detach: function () {
    Module['jorpPage'].detach();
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

  jorp_page_typing_line: function (typing) {
    Module['jorpPage'].typingLine(typing !== 0);
  },

  jorp_page_typed_line: function (codes, length, cursor) {
    Module['jorpPage'].typedLine(HEAPU8.subarray(codes, codes + length), cursor);
  },

  // The wait's number, which the page names (page/program_contract.js).
  jorp_page_key_wait: function (wait) {
    Module['jorpPage'].keyWait(wait);
  },

  jorp_page_take_resize: function () {
    return Module['jorpPage'].takeResize() ? 1 : 0;
  },

  jorp_page_sleep: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['jorpPage'].sleep(milliseconds, wakeUp);
    });
  },

  jorp_page_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['jorpPage'].yieldTurn(wakeUp);
    });
  },

  jorp_page_drawable_size: function (width, height) {
    const size = Module['jorpPage'].drawableSize();
    HEAP32[width >> 2] = size.width;
    HEAP32[height >> 2] = size.height;
  },

  jorp_page_show_frame: function (rgba, width, height) {
    Module['jorpPage'].showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },

  jorp_page_draw_picture: function (x, y, width, height, sharpWidth, sharpHeight) {
    Module['jorpPage'].drawPicture(x, y, width, height, sharpWidth, sharpHeight);
  },

  jorp_page_open_audio: function (audioOutput, samples, capacity) {
    return Module['jorpPage'].openAudio(capacity, function (count, askedAt, restarted) {
      const quiet = Module['_jorp_web_render_audio'](audioOutput, samples, count, askedAt, restarted ? 1 : 0);
      return { samples: HEAPF32.subarray(samples >> 2, (samples >> 2) + count), quiet: quiet !== 0 };
    });
  },

  jorp_page_now: function () {
    return Module['jorpPage'].now();
  },

  jorp_page_kept_game_size: function () {
    const kept = Module['jorpPage'].loadGame();
    return kept ? kept.length : 0;
  },

  jorp_page_load_game: function (bytes, size) {
    const kept = Module['jorpPage'].loadGame();
    if (kept && kept.length === size) HEAPU8.set(kept, bytes);
  },

  jorp_page_keep_game: function (bytes, size) {
    Module['jorpPage'].keepGame(HEAPU8.slice(bytes, bytes + size));
  },

  jorp_page_resume_audio: function (dropQueued) {
    return Module['jorpPage'].resumeAudio(dropQueued !== 0) ? 1 : 0;
  },

  jorp_page_close_audio: function () {
    Module['jorpPage'].closeAudio();
  },

  jorp_screen_text_attach: function () {
    Module['jorpPage'].attachText();
  },

  jorp_screen_text_detach: function () {
    Module['jorpPage'].detachText();
  },

  jorp_screen_text_show: function (codes, covered, columns, rows) {
    const cells = columns * rows;
    Module['jorpPage'].showText(HEAPU8.subarray(codes, codes + cells),
      HEAPU8.subarray(covered, covered + cells), columns, rows);
  },
});
