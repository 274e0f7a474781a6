// Code page 437 and Unicode: which character each of the 256 codes shows (codes 0..31 and 127
// are the code page's pictures: smileys, card suits, arrows, the house).
#pragma once

#include <cstdint>
#include <optional>

namespace jorp {

char32_t cp437ToUnicode(std::uint8_t code);

// The code that shows this character, if the code page has one.
std::optional<std::uint8_t> unicodeToCp437(char32_t character);

}  // namespace jorp
