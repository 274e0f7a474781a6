// The story's route (support/story_route.h) played on the headless platform by a patient player:
// after each step's keys the screen it names shows its rows, on every path the end-to-end and
// page tests take through the sections. So the route that the real window and the browser are
// driven by is checked against the scenes in a moment.
#include "support/story_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/playthroughs.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

struct RoutePath {
  const char* name;
  std::vector<const char*> sections;
};

bool includesRows(const std::vector<std::string>& screen, const std::vector<std::string>& rows) {
  return std::all_of(rows.begin(), rows.end(), [&](const std::string& row) {
    return std::find(screen.begin(), screen.end(), row) != screen.end();
  });
}

// Checks that each step's rows are on a screen shown after the previous step's.
void expectStepsShown(const std::vector<std::vector<std::string>>& shown,
                      const std::vector<const char*>& sections) {
  std::size_t at = 0;
  for (const char* name : sections)
    for (const RouteStep& step : routeSection(name).steps) {
      if (step.rows.empty()) continue;
      while (at < shown.size() && !includesRows(shown[at], step.rows)) ++at;
      if (at == shown.size()) {
        ADD_FAILURE() << name << ": " << step.what << " was never shown after the step before:\n"
                      << joinRows(step.rows);
        return;
      }
    }
}

TEST(StoryRouteTest, EveryStepShowsItsRowsOnEveryPathThroughTheStory) {
  const std::vector<RoutePath> paths = {
      {"to the victory",
       {"introduction", "story-opening", "kerkenhuis-errands", "kerkenhuis-back-to-the-square",
        "kerkenhuis-finish", "huisenkerk", "laatookmaar", "finale-question", "victory"}},
      {"to the thief alarm",
       {"introduction", "story-opening", "kerkenhuis-errands", "kerkenhuis-back-to-the-square",
        "to-the-statue"}},
  };
  for (const RoutePath& path : paths) {
    SCOPED_TRACE(path.name);
    TestRun t;
    Keys keys;
    for (const char* section : path.sections) {
      const Keys part = routeKeys({section});
      keys.insert(keys.end(), part.begin(), part.end());
    }
    t.platform.answerWaits(keys);
    t.play();
    EXPECT_EQ(t.platform.keysLeft(), 0u);
    expectStepsShown(t.shownScreens(), path.sections);
  }
}

// All three villages with an Escape out of Kerkenhuis in the middle, as the end-to-end and page
// tests play them: the opening again, Kerkenhuis again from its square, and a finished village
// that only redraws the crossroads.
TEST(StoryRouteTest, TheVillagesWithAnEscapeOutOfKerkenhuis) {
  TestRun t;
  t.platform.answerWaits(
      concat({routeKeys({"introduction", "story-opening", "kerkenhuis-errands"}),
              {kEscapeKey},
              routeKeys({"story-opening", "kerkenhuis-again", "kerkenhuis-finish"}),
              {"2"},
              routeKeys({"huisenkerk", "laatookmaar", "finale-question"})}));
  t.play();
  EXPECT_EQ(t.platform.keysLeft(), 0u);
  expectStepsShown(t.shownScreens(), {"introduction", "story-opening", "kerkenhuis-errands",
                                      "story-opening", "kerkenhuis-again", "kerkenhuis-finish",
                                      "huisenkerk", "laatookmaar", "finale-question"});
  EXPECT_EQ(t.run.vars.doneKerkenhuis, "1");
}

TEST(StoryRouteTest, EveryStepNamesItsScreenAndEveryKeyIsAKeypadKey) {
  for (const RouteSection& section : storyRoute())
    for (const RouteStep& step : section.steps) {
      EXPECT_FALSE(step.what.empty()) << section.name;
      for (const std::string& key : step.keys)
        EXPECT_TRUE((key.size() == 1 && key[0] >= '0' && key[0] <= '9') || key == "spatie" ||
                    key == "Enter" || key == "Esc" || key == "any")
            << section.name << ": " << key;
    }
}

}  // namespace
}  // namespace jorp::test
