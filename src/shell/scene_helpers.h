// The idioms scenes are written in, so that a scene reads like its screen: print these rows, wait
// for any key, read the key of a choice prompt.
#pragma once

#include <initializer_list>
#include <string_view>

#include "run.h"

namespace jorp {

// printLine of each row in turn; an empty row is an empty line.
inline void printLines(Run& run, std::initializer_list<std::string_view> rows) {
  for (std::string_view row : rows) run.io.console.printLine(row);
}

// Any key continues; the key is discarded.
inline void keyWait(Run& run) {
  run.io.keyboard.waitKey();
}

// Waits for the prompt's key and keeps it in lastKey, which the scene then compares.
inline const Text& choiceKey(Run& run) {
  run.vars.lastKey = run.io.keyboard.waitKey();
  return run.vars.lastKey;
}

}  // namespace jorp
