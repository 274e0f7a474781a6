// The screen's text on the page (see web_screen_text.h): linked into the program as its imports,
// beside web_page.js. With every frame whose text changed, the game hands down the console's
// grid of code page 437 cells; this turns it into rows of Unicode text (cells a drawing covered
// left out) in a live region beside the canvas, in Dutch, visually hidden but real text: a
// screen reader reads it and can read it again with its own keys, it can be selected and copied,
// and the browser's page translation translates it.
//
// The region is updated only once the text has stood still for a moment, not with every frame:
// a screen printed at once is announced once, whole; rows added to it later (the redo gag, the
// bank's queue) are added as rows, and only they are announced; a screen that blinks (the thief
// alarm) is announced when it settles. The canvas is the game's application region, which takes
// the keys while a screen reader runs, and keeps the focus.
mergeInto(LibraryManager.library, {
  $JorpScreenText: {
    // Code page 437 as Unicode; code 0 and 255 are blanks.
    unicode: ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼' +
      ' !"#$%&\'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂' +
      'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ',
    // How long the text must stand still before the region shows it.
    settleMs: 200,
    region: null,
    canvas: null,
    shown: [], // the rows in the region
    pending: null, // the rows handed down and not yet shown
    timer: null,

    // The rows of the grid: covered cells as blanks, trailing blanks and blank rows left out.
    rowsOf: function (codes, covered, columns, rows) {
      const table = JorpScreenText.unicode;
      const lines = [];
      for (let row = 0; row < rows; row++) {
        let line = '';
        for (let i = row * columns, end = i + columns; i < end; i++)
          line += HEAPU8[covered + i] ? ' ' : table[HEAPU8[codes + i]];
        lines.push(line.trimEnd());
      }
      while (lines.length && lines[lines.length - 1] === '') lines.pop();
      return lines;
    },

    rowElement: function (text) {
      const row = document.createElement('div');
      if (text === '') row.appendChild(document.createElement('br'));
      else row.textContent = text;
      return row;
    },

    // How many of the shown rows scrolled off the top, when the new rows are the shown ones
    // (less those) with rows added below; -1 when they are not.
    scrolledBy: function (shown, rows) {
      for (let off = 0; off < shown.length; off++) {
        const kept = shown.length - off;
        if (kept > rows.length) continue;
        let same = true;
        for (let i = 0; i < kept && same; i++) same = shown[off + i] === rows[i];
        if (same && shown.slice(off).some((row) => row !== '')) return off;
      }
      return -1;
    },

    // Shows the pending rows in the region, in one change of the page.
    settle: function () {
      clearTimeout(JorpScreenText.timer);
      JorpScreenText.timer = null;
      const rows = JorpScreenText.pending;
      JorpScreenText.pending = null;
      const region = JorpScreenText.region;
      if (!rows || !region) return;
      const shown = JorpScreenText.shown;
      if (rows.length === shown.length && rows.every((row, i) => row === shown[i])) return;
      const element = JorpScreenText.rowElement;
      const off = JorpScreenText.scrolledBy(shown, rows);
      const changed = rows.length === shown.length ? rows.filter((row, i) => row !== shown[i]).length : -1;
      if (off >= 0) {
        // Rows added (and the screen scrolled): only the new rows are announced.
        for (let i = 0; i < off; i++) region.firstChild.remove();
        for (let i = shown.length - off; i < rows.length; i++) region.appendChild(element(rows[i]));
      } else if (changed === 1) {
        // One row edited in place (the line being typed).
        const i = rows.findIndex((row, at) => row !== shown[at]);
        region.replaceChild(element(rows[i]), region.children[i]);
      } else {
        // A new screen, announced whole.
        region.replaceChildren(...rows.map(element));
      }
      JorpScreenText.shown = rows;
    },

    // Keeps the focus on the game: never on the hidden text, never lost to the page's body.
    keepFocus: function () {
      setTimeout(function () {
        const canvas = JorpScreenText.canvas;
        if (!canvas) return;
        const active = document.activeElement;
        const region = JorpScreenText.region;
        if (!active || active === document.body || (region && region.contains(active)))
          canvas.focus({ preventScroll: true });
      }, 0);
    },
  },

  // The page holds the region (#screen-text, a polite live log in Dutch) and the canvas as the
  // focusable application region; a run only says so in the canvas's name. Its listeners are the
  // page's (JorpPage.listen), removed when the program detaches from the page.
  jorp_screen_text_attach__deps: ['$JorpScreenText', '$JorpPage'],
  jorp_screen_text_attach: function () {
    const region = document.getElementById('screen-text');
    region.replaceChildren();
    JorpScreenText.region = region;
    JorpScreenText.shown = [];
    JorpScreenText.pending = null;
    const canvas = Module['canvas'];
    canvas.setAttribute('aria-roledescription', 'spel');
    canvas.setAttribute('aria-label', 'De avonturen van Grote Jorp. De toetsen gaan naar het spel; ' +
      'de tekst van het scherm staat erna en wordt voorgelezen.');
    JorpScreenText.canvas = canvas;
    canvas.focus({ preventScroll: true });
    JorpPage.listen(document, 'focusout', JorpScreenText.keepFocus);
    JorpPage.listen(document, 'pointerup', JorpScreenText.keepFocus);
  },

  // The last screen stays in the region, as on the canvas.
  jorp_screen_text_detach__deps: ['$JorpScreenText'],
  jorp_screen_text_detach: function () {
    JorpScreenText.settle();
    JorpScreenText.canvas = null;
  },

  jorp_screen_text_show__deps: ['$JorpScreenText'],
  jorp_screen_text_show: function (codes, covered, columns, rows) {
    JorpScreenText.pending = JorpScreenText.rowsOf(codes, covered, columns, rows);
    clearTimeout(JorpScreenText.timer);
    JorpScreenText.timer = setTimeout(JorpScreenText.settle, JorpScreenText.settleMs);
  },
});
