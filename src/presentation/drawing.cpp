// Placeholder until the drawing strings land.
#include "presentation/drawing.h"

namespace jorp {
void Drawing::drawString(std::string_view) {}
void Drawing::drawCircle(float, float, float, int) {}
}  // namespace jorp
