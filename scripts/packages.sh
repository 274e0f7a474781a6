# The Debian packages the game needs to build (BUILD_PACKAGES) and its tests to run (TEST_PACKAGES:
# Node.js for the page script's own unit tests,
# the unit tests (a few under valgrind) and end-to-end tests, a PulseAudio sound server of their
# own among them, the benchmarks, the fuzzers and the thread sanitizer's build with clang (llvm for
# its reports' symbols), and the Debian package built with
# cpack and installed on a fresh root made with debootstrap); the web version's to build and serve
# (WEB_PACKAGES) and its tests' browsers (WEB_TEST_PACKAGES).
BUILD_PACKAGES=(g++ make cmake pkg-config libsdl2-dev zlib1g-dev console-data)
TEST_PACKAGES=(nodejs libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libx11-dev libxext-dev xvfb xauth xdotool x11-apps x11-xserver-utils imagemagick procps openbox wmctrl clang libclang-rt-dev llvm dpkg-dev file debootstrap valgrind pulseaudio pulseaudio-utils)
WEB_PACKAGES=(emscripten esbuild python3 brotli)
WEB_TEST_PACKAGES=(chromium firefox-esr)
