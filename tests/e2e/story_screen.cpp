// Prints the story's shared screens (tests/support/story_screens.h) and its route
// (tests/support/story_route.h) for the tests that play the story in a real window or browser:
//   jorp_story_screen main-menu|crossroads|huisenkerk-square   the screen, a row a line
//   jorp_story_screen route                                    the whole route as JSON
//   jorp_story_screen route <section>                          one section, a step a line, for
//       the shell: the typed name, the keys by xdotool's names, what the step leads to, its rows
//       joined by "\n", its seconds and its mode, separated by tabs ("-" for none)
// Exit code 2 for an unknown name.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/story_route.h"
#include "support/story_screens.h"

namespace {

using jorp::test::RouteStep;

std::string json(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string json(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (const std::string& text : texts) out += (out.size() > 1 ? ", " : "") + json(text);
  return out + "]";
}

void printJson() {
  std::printf("{\n");
  const auto& route = jorp::test::storyRoute();
  for (std::size_t s = 0; s < route.size(); ++s) {
    std::printf("  %s: [\n", json(route[s].name).c_str());
    for (std::size_t i = 0; i < route[s].steps.size(); ++i) {
      const RouteStep& step = route[s].steps[i];
      std::printf(
          "    {\"typed\": %s, \"keys\": %s, \"what\": %s, \"rows\": %s, \"seconds\": %d, "
          "\"mode\": %d}%s\n",
          json(step.typed).c_str(), json(step.keys).c_str(), json(step.what).c_str(),
          json(step.rows).c_str(), step.seconds, step.mode,
          i + 1 < route[s].steps.size() ? "," : "");
    }
    std::printf("  ]%s\n", s + 1 < route.size() ? "," : "");
  }
  std::printf("}\n");
}

std::string xdotoolName(const std::string& key, int anyBefore) {
  const std::string text = jorp::test::routeKeyText(key, anyBefore);
  if (text == " ") return "space";
  if (text == "\r") return "Return";
  if (text == "\x1b") return "Escape";
  return text;
}

// A field of a line: tabs and line ends would end it, so none may be in the text.
std::string field(const std::string& text) {
  if (text.find_first_of("\t\n\\") != std::string::npos)
    throw std::invalid_argument("a route text with a tab, line end or backslash: " + text);
  return text.empty() ? "-" : text;
}

void printLines(const std::string& section) {
  for (const RouteStep& step : jorp::test::routeSection(section).steps) {
    std::string keys;
    int any = 0;
    for (const std::string& key : step.keys)
      keys += (keys.empty() ? "" : " ") + xdotoolName(key, key == "any" ? any++ : any);
    std::string joined;
    for (std::size_t r = 0; r < step.rows.size(); ++r)
      joined += (r > 0 ? "\\n" : "") + (step.rows[r].empty() ? std::string() : field(step.rows[r]));
    std::printf("%s\t%s\t%s\t%s\t%s\t%d\n", field(step.typed).c_str(), field(keys).c_str(),
                field(step.what).c_str(), step.rows.empty() ? "-" : joined.c_str(),
                step.seconds > 0 ? std::to_string(step.seconds).c_str() : "-", step.mode);
  }
}

const std::vector<std::string>* screenNamed(const std::string& name) {
  if (name == "main-menu") return &jorp::test::kMainMenu;
  if (name == "crossroads") return &jorp::test::kCrossroads;
  if (name == "huisenkerk-square") return &jorp::test::kHuisenkerkSquare;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 1 && args[0] == "route") {
      printJson();
      return 0;
    }
    if (args.size() == 2 && args[0] == "route") {
      printLines(args[1]);
      return 0;
    }
    if (args.size() == 1)
      if (const std::vector<std::string>* screen = screenNamed(args[0])) {
        for (const std::string& row : *screen) std::printf("%s\n", row.c_str());
        return 0;
      }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "jorp_story_screen: %s\n", failure.what());
    return 2;
  }
  std::fprintf(stderr,
               "usage: jorp_story_screen main-menu|crossroads|huisenkerk-square | route "
               "[<section>]\n");
  return 2;
}
