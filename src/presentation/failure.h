// How a presentation operation that was given an invalid argument stops the run. The operation
// throws; the run's top level prints the message and where it happened, silences the sound,
// asks for one key and ends with a non-zero exit code (see run_failure.h).
#pragma once

#include <string>

namespace jorp {

struct PresentationFailure {
  std::string message;  // "Illegal function call", "Overflow" or "*Break*"
  std::string where;    // the operation, e.g. "setColour"; empty for a break
};

[[noreturn]] inline void illegalFunctionCall(const char* where) {
  throw PresentationFailure{"Illegal function call", where};
}

}  // namespace jorp
