// How long programs take from their start to a first readable frame, in an X display (run it
// through bench/launch_time.sh, which starts a virtual one). Each program is started in turn,
// alternately, the given number of times; the display's root window is captured (shared memory,
// about a millisecond a capture) until the top text row of a 40-column picture, read back with
// the glyphs as the end-to-end tests read the screen, shows the expected line. The program is
// then asked to quit. Reports every launch, the median of each program, and each median against
// the last program's. A program may be preceded by settings of its environment, as in a shell
// ("SDL_RENDER_DRIVER=opengl build/bench/grote-jorp", one argument).
//   launch_time <launches> <expected line> <program> [<program>...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "presentation/framebuffer.h"
#include "presentation/palette.h"
#include "presentation/screen_mode.h"
#include "support/screen_text.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class RootCapture {
 public:
  RootCapture() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) throw std::runtime_error("no X display");
    const int screen = DefaultScreen(display_);
    width_ = DisplayWidth(display_, screen);
    height_ = DisplayHeight(display_, screen);
    image_ =
        XShmCreateImage(display_, DefaultVisual(display_, screen),
                        static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap, nullptr,
                        &shm_, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    if (image_ == nullptr || image_->bits_per_pixel != 32)
      throw std::runtime_error("the display is not 24-bit");
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * height_,
                        IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(display_, &shm_);
    XSync(display_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);
  }
  ~RootCapture() {
    XShmDetach(display_, &shm_);
    shmdt(shm_.shmaddr);
    XCloseDisplay(display_);
  }

  // The top text row of the 40-column picture now on the screen (the centred 4:3 rectangle).
  std::string topRow() {
    XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes);
    const jorp::ScreenMode& mode = *jorp::findScreenMode(7);
    int pictureWidth = width_, pictureHeight = width_ * 3 / 4;
    if (pictureHeight > height_) {
      pictureHeight = height_;
      pictureWidth = height_ * 4 / 3;
    }
    const int left = (width_ - pictureWidth) / 2, top = (height_ - pictureHeight) / 2;
    jorp::Framebuffer grid;
    grid.resize(mode.width, mode.height);
    for (int y = 0; y < mode.cellHeight; ++y) {
      const int iy = top + static_cast<int>((y + 0.5) * pictureHeight / mode.height);
      for (int x = 0; x < mode.width; ++x) {
        const int ix = left + static_cast<int>((x + 0.5) * pictureWidth / mode.width);
        grid.plot(x, y, nearestColour(XGetPixel(image_, ix, iy)));
      }
    }
    return jorp::test::trimRight(jorp::test::decodeScreen(grid, mode).front());
  }

 private:
  static std::uint8_t nearestColour(unsigned long pixel) {
    const long r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    const jorp::Palette& colours = jorp::sixteenColourPalette();
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
      const jorp::Rgb& c = colours[static_cast<std::size_t>(i)];
      const long distance = (r - c.r) * (r - c.r) + (g - c.g) * (g - c.g) + (b - c.b) * (b - c.b);
      if (bestDistance < 0 || distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    }
    return static_cast<std::uint8_t>(best);
  }

  Display* display_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  int width_ = 0, height_ = 0;
};

// A program with the settings of its environment in front ("NAME=value ... path").
struct Launch {
  std::string program;
  std::vector<std::string> environment;  // the caller's, with the settings in place
};

Launch parseLaunch(const std::string& commandLine) {
  Launch launch;
  std::vector<std::string> settings;
  std::size_t start = 0;
  while (start < commandLine.size()) {
    const std::size_t end = std::min(commandLine.find(' ', start), commandLine.size());
    const std::string word = commandLine.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (launch.program.empty() && word.find('=') != std::string::npos)
      settings.push_back(word);
    else
      launch.program += (launch.program.empty() ? "" : " ") + word;
  }
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const std::string& s) {
      return s.compare(0, name.size(), name) == 0;
    });
    if (!replaced) launch.environment.push_back(entry);
  }
  launch.environment.insert(launch.environment.end(), settings.begin(), settings.end());
  return launch;
}

// Starts the program, waits for the line, asks it to quit; the seconds to the line.
double timeLaunch(RootCapture& screen, const std::string& commandLine, const std::string& line) {
  const Launch launch = parseLaunch(commandLine);
  const std::string& program = launch.program;
  std::vector<char*> environment;
  for (const std::string& entry : launch.environment)
    environment.push_back(const_cast<char*>(entry.c_str()));
  environment.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment.data()) != 0)
    throw std::runtime_error("cannot start " + program);
  posix_spawn_file_actions_destroy(&actions);
  double seconds = -1;
  while (Clock::now() - start < 20s) {
    if (screen.topRow() == line) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  // The window is gone and the screen black again before the next launch.
  const Clock::time_point gone = Clock::now();
  while (!screen.topRow().empty() && Clock::now() - gone < 5s) std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(300ms);
  if (seconds < 0) throw std::runtime_error(program + " never showed \"" + line + "\"");
  return seconds;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <launches> <expected line> <program> [<program>...]\n",
                 argv[0]);
    return 2;
  }
  const int launches = std::max(1, std::atoi(argv[1]));
  const std::string line = argv[2];
  const std::vector<std::string> programs(argv + 3, argv + argc);
  try {
    RootCapture screen;
    std::vector<std::vector<double>> times(programs.size());
    for (int i = 0; i < launches; ++i)
      for (std::size_t p = 0; p < programs.size(); ++p) {
        times[p].push_back(timeLaunch(screen, programs[p], line));
        std::printf("  launch %d of %s: %.1f ms\n", i + 1, programs[p].c_str(),
                    times[p].back() * 1000);
        std::fflush(stdout);
      }
    const double yardstick = median(times.back());
    for (std::size_t p = 0; p < programs.size(); ++p)
      std::printf("%-80s median %7.1f ms over %d launches, %.2f times %s\n", programs[p].c_str(),
                  median(times[p]) * 1000, launches, median(times[p]) / yardstick,
                  programs.back().c_str());
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "launch_time: %s\n", failure.what());
    return 1;
  }
  return 0;
}
