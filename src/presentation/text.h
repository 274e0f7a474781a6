// Texts as the game compares them: exact equality, order by unsigned codes, and the text of one
// code.
#pragma once

#include <string_view>

#include "platform/text.h"

namespace jorp {

// The one-character text of code 0..255; any other code is an illegal function call.
Text charText(int code);

// Text order: codes compared as unsigned numbers, a prefix before the longer text.
bool textBefore(std::string_view a, std::string_view b);

}  // namespace jorp
