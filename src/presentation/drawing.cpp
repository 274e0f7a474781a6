// The drawing-string language and circles. A drawing string is a row of one-letter pen commands
// that move the console's graphics cursor, drawing lines as it goes; the settings it leaves (pen
// colour, scale, angle) carry over to the next string until the console resets them.
#include "presentation/drawing.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "presentation/drawing_string_reader.h"
#include "presentation/failure.h"
#include "presentation/raster.h"

namespace jorp {

namespace {

constexpr int kMaxScale = 255;
constexpr int kFullTurn = 360;
// Beyond this the cursor is lost far off the screen; a move there is refused rather than
// letting the coordinates overflow.
constexpr long long kCoordinateLimit = 1LL << 24;
constexpr double kCircleLimit = 32768;

[[noreturn]] void illegalInString() {
  illegalFunctionCall("drawString");
}

int numberIn(DrawingStringReader& reader, int low, int high) {
  const int value = reader.number();
  if (value < low || value > high) illegalInString();
  return value;
}

// The unit step of each move letter, on the screen (y grows downwards).
struct Step {
  char letter;
  int dx;
  int dy;
};
constexpr Step kSteps[] = {{'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
                           {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1}};

const Step* findStep(char letter) {
  for (const Step& step : kSteps)
    if (step.letter == letter) return &step;
  return nullptr;
}

// The circle's arguments rounded to whole numbers, halves to even.
int roundedCoordinate(float value) {
  const double rounded = std::nearbyint(static_cast<double>(value));
  if (std::isnan(rounded)) illegalFunctionCall("drawCircle");
  if (rounded >= kCircleLimit || rounded < -kCircleLimit)
    throw PresentationFailure{"Overflow", "drawCircle"};
  return static_cast<int>(rounded);
}

}  // namespace

void Drawing::drawString(std::string_view commands) {
  GraphicsState& pen = console_.graphics();
  pen.blindPrefix = false;
  pen.stayPrefix = false;
  console_.display().touch();
  DrawingStringReader reader(commands);
  while (!reader.atEnd()) runCommand(reader);
}

void Drawing::runCommand(DrawingStringReader& reader) {
  GraphicsState& pen = console_.graphics();
  const char command = reader.takeCommand();
  if (const Step* step = findStep(command)) {
    const long long n = reader.optionalNumber().value_or(1);
    return moveBy(step->dx * n, step->dy * n);
  }
  switch (command) {
    case 'M':
      return moveCommand(reader);
    case 'B':
      pen.blindPrefix = true;
      return;
    case 'N':
      pen.stayPrefix = true;
      return;
    case 'C':
      pen.penColour = penColourFor(reader.number());
      return;
    case 'S':
      pen.scale = numberIn(reader, 1, kMaxScale);
      return;
    case 'A':
      return setAngle(numberIn(reader, 0, 3) * 90);
    case 'T': {
      if (!reader.take('A')) illegalInString();
      const int degrees = numberIn(reader, -kFullTurn, kFullTurn);
      return setAngle(degrees < 0 ? degrees + kFullTurn : degrees);
    }
    case 'P':
      return fillCommand(reader);
    default:
      illegalInString();  // X included: strings by reference are not supported
  }
}

void Drawing::moveCommand(DrawingStringReader& reader) {
  const char first = reader.peek();
  const bool relative = first == '+' || first == '-';
  const int x = reader.number();
  reader.comma();
  const int y = reader.number();
  if (relative)
    moveBy(x, y);
  else
    moveTo(x, y);
}

void Drawing::fillCommand(DrawingStringReader& reader) {
  const int fill = penColourFor(reader.number());
  reader.comma();
  const int border = penColourFor(reader.number());
  const GraphicsState& pen = console_.graphics();
  floodFill(console_.display().framebuffer(), {pen.x, pen.y}, static_cast<std::uint8_t>(fill),
            static_cast<std::uint8_t>(border), console_.display().text().cover());
}

void Drawing::setAngle(int degrees) {
  GraphicsState& pen = console_.graphics();
  pen.angle = degrees;
}

void Drawing::moveBy(long long dx, long long dy) {
  const GraphicsState& pen = console_.graphics();
  if (pen.scale != 0) {
    dx = dx * pen.scale / 4;
    dy = dy * pen.scale / 4;
  }
  if (pen.angle % kFullTurn != 0) {
    // Turned counter-clockwise as seen on the screen, whose pixels are not square: distances
    // are compared in pixel widths, so vertical ones count 256 / aspect.
    const double radians = pen.angle * std::numbers::pi / 180;
    const double aspect = console_.mode().aspect / 256.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const auto x = static_cast<double>(dx);
    const auto y = static_cast<double>(dy);
    dx = std::llround(x * c + y / aspect * s);
    dy = std::llround(y * c - x * aspect * s);
  }
  moveTo(pen.x + dx, pen.y + dy);
}

void Drawing::moveTo(long long x, long long y) {
  if (std::llabs(x) > kCoordinateLimit || std::llabs(y) > kCoordinateLimit) illegalInString();
  GraphicsState& pen = console_.graphics();
  const PixelPoint target{static_cast<int>(x), static_cast<int>(y)};
  if (!pen.blindPrefix)
    drawLine(console_.display().framebuffer(), {pen.x, pen.y}, target,
             static_cast<std::uint8_t>(pen.penColour), console_.display().text().cover());
  if (!pen.stayPrefix) {
    pen.x = target.x;
    pen.y = target.y;
  }
  pen.blindPrefix = false;
  pen.stayPrefix = false;
}

int Drawing::penColourFor(int value) const {
  const int colour = value & 0xFF;
  const int last = console_.mode().colours - 1;
  return colour > last ? last : colour;
}

void Drawing::drawCircle(float centreX, float centreY, float radius, int colour) {
  const double r = std::nearbyint(static_cast<double>(radius));
  if (!(r >= 0) || colour < -1) illegalFunctionCall("drawCircle");
  if (r >= kCircleLimit) throw PresentationFailure{"Overflow", "drawCircle"};
  const PixelPoint centre{roundedCoordinate(centreX), roundedCoordinate(centreY)};

  GraphicsState& pen = console_.graphics();
  pen.penColour = colour == -1 ? console_.foregroundColour() : penColourFor(colour);
  pen.x = centre.x;
  pen.y = centre.y;
  // A circle changes nothing but pixels; while frames are not shown (a kept game replayed) it is
  // left out, or the circle demo's cycles would make a replay as long as the watching was.
  if (!console_.display().shown()) return;
  console_.display().touch();
  drawCircleOutline(console_.display().framebuffer(), centre, static_cast<int>(r),
                    console_.mode().aspect, static_cast<std::uint8_t>(pen.penColour),
                    console_.display().text().cover());
}

}  // namespace jorp
