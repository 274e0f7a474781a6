// A small PNG encoder for the project's own tools (the icon generator at build time, the README
// screenshots): 8-bit RGBA, one deflate stream, no other chunks. Needs only zlib, which the build
// has anyway.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jorp::tools {

// Writes width × height pixels, row by row, as 0xAARRGGBB; throws std::runtime_error on failure.
void writePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& argb);

}  // namespace jorp::tools
