// The introduction's questions: the girlfriend's name and the hero's age.
#pragma once

#include "run.h"

namespace jorp {

SceneId nameAndAgeQuestions(Run& run);

}  // namespace jorp
