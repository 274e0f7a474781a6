# The Debian packages the game needs to build (BUILD_PACKAGES) and its tests to run (TEST_PACKAGES);
# the web version's to build and serve (WEB_PACKAGES) and its tests' browser (WEB_TEST_PACKAGES).
BUILD_PACKAGES=(g++ make cmake pkg-config libsdl2-dev zlib1g-dev console-data)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libx11-dev xvfb xauth xdotool x11-apps imagemagick procps openbox wmctrl)
WEB_PACKAGES=(emscripten python3)
WEB_TEST_PACKAGES=(chromium)
