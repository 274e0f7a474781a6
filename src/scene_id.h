// Every scene of the game by name. Scenes return the identifier of the scene that comes next and
// game.cpp maps identifiers to scene functions, so the shell and the story never call each other.
#pragma once

namespace jorp {

enum class SceneId {
  Startup,
  Questions,
  MainMenu,
  QuitConfirmation,
  ProgramViewer,
  CircleDemo,
  PlaceholderProgram,
  StoryOpening,
};

}  // namespace jorp
