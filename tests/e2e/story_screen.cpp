// Prints one of the story's shared screens (tests/support/story_screens.h), a row a line, for
// the tests that play the story in a real window or browser:
//   jorp_story_screen crossroads|huisenkerk-square
// Exit code 2 for an unknown name.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/story_screens.h"

int main(int argc, char** argv) {
  using jorp::test::kCrossroads;
  using jorp::test::kHuisenkerkSquare;
  const std::vector<std::string>* screen = nullptr;
  if (argc == 2 && std::strcmp(argv[1], "crossroads") == 0) screen = &kCrossroads;
  if (argc == 2 && std::strcmp(argv[1], "huisenkerk-square") == 0) screen = &kHuisenkerkSquare;
  if (screen == nullptr) {
    std::fprintf(stderr, "usage: jorp_story_screen crossroads|huisenkerk-square\n");
    return 2;
  }
  for (const std::string& row : *screen) std::printf("%s\n", row.c_str());
  return 0;
}
