// Placeholder until the viewer lands.
#include "shell/program_viewer.h"

namespace jorp {
SceneId programViewer(Run&) { return SceneId::MainMenu; }
SceneId circleDemo(Run&) { return SceneId::MainMenu; }
SceneId placeholderProgram(Run&) { return SceneId::MainMenu; }
}  // namespace jorp
