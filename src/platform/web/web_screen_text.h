// The page's side of the screen's text, written in JavaScript (page/screen_text.js, reached through
// the imports' glue web_page.js): the live region beside the canvas that holds the screen's rows as
// real text, for screen readers, copying and the browser's translation, and the canvas as the
// application region that takes the game's keys. Only the web platform calls these, with the text
// the presentation hands down with each frame (ScreenText).
#pragma once

#include <cstdint>

extern "C" {

// Takes the page's live region for the text (emptied) and gives the canvas, the page's
// application region, the focus and keeps it there. After jorp_page_attach.
void jorp_screen_text_attach();
// Shows what is still pending; the last screen's text stays. Before jorp_page_detach, which
// stops keeping the focus.
void jorp_screen_text_detach();
// The screen's text changed: columns × rows code page 437 codes and the covered flags, row by
// row. The page shows it once it has stood still for a moment.
void jorp_screen_text_show(const std::uint8_t* codes, const std::uint8_t* covered, int columns,
                           int rows);
}
