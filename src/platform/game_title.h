// The game's title, where a machine shows it: the window's title, the application's name to the
// desktop and its sound server, and the desktop entry (CMakeLists.txt reads it from here).
#pragma once

namespace jorp {

inline constexpr const char* kGameTitle = "De avonturen van Grote Jorp";

}  // namespace jorp
