// A small PNG encoder for the project's own tools (the icon generator at build time, the README
// screenshots, the screen atlas): 8-bit RGBA or 8-bit palette, one deflate stream, no other
// chunks. Needs only zlib, which the build has anyway.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jorp::tools {

// Writes width × height pixels, row by row, as 0xAARRGGBB; throws std::runtime_error on failure.
void writePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& argb);

// Writes width × height palette indices, row by row, with the palette's colours as 0xRRGGBB
// (at most 256, every index below their count); throws std::runtime_error on failure.
void writePalettePng(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& indices,
                     const std::vector<std::uint32_t>& palette);

}  // namespace jorp::tools
