// Reading a screen back as a person sees it: every character cell compared with the glyph tables,
// so a test checks the pixels, not the console's idea of what it printed.
#pragma once

#include <string>
#include <vector>

#include "platform/frame.h"
#include "presentation/framebuffer.h"
#include "presentation/screen_mode.h"

namespace jorp::test {

// One text per row, decoded cell by cell with the glyph tables of the mode's cell size: a cell
// whose pixels match no glyph (in any one colour on colour 0) decodes as '?'.
std::vector<std::string> decodeScreen(const Framebuffer& pixels, const ScreenMode& mode);

// The row with trailing blanks removed.
std::string trimRight(std::string row);

// A decoded text as UTF-8: printable ASCII as itself, every other code as its code page 437
// character.
std::string utf8(const std::string& codes);

// Writes the pixels as a PNG file, scaled up by a whole factor.
void writePng(const std::string& path, const Framebuffer& pixels, const Palette& palette);

}  // namespace jorp::test
