#include "game.h"

#include "adventure/opening.h"
#include "shell/main_menu.h"
#include "shell/program_viewer.h"
#include "shell/questions.h"
#include "shell/startup.h"

namespace jorp {

namespace {

// The map of the whole game: every scene identifier and the function that shows it.
Scene sceneFor(SceneId id) {
  switch (id) {
    case SceneId::Startup:
      return startup;
    case SceneId::Questions:
      return nameAndAgeQuestions;
    case SceneId::MainMenu:
      return mainMenu;
    case SceneId::QuitConfirmation:
      return quitConfirmation;
    case SceneId::ProgramViewer:
      return programViewer;
    case SceneId::CircleDemo:
      return circleDemo;
    case SceneId::PlaceholderProgram:
      return placeholderProgram;
    case SceneId::StoryOpening:
      return storyOpening;
  }
  return mainMenu;
}

}  // namespace

void runScenes(Run& run, SceneId first) {
  SceneId next = first;
  try {
    for (;;) next = sceneFor(next)(run);
  } catch (const PresentationFailure& failure) {
    run.io.endAfterFailure(failure);
  }
}

int runGame(Platform& platform) {
  Services services(platform);
  Run run(services);
  try {
    runScenes(run, SceneId::Startup);
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
}

}  // namespace jorp
