// Asks a window to close the way a window manager's close button does: the window must offer
// WM_DELETE_WINDOW among its WM_PROTOCOLS, and then gets that client message. The virtual display
// of the end-to-end scripts has no window manager, so this stands in for its close button:
//   jorp_close_window <window id>
// Exit code 0 when the request was sent, 1 when the window does not offer closing, 2 on errors.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace jorp::test {
namespace {

bool offersDelete(Display* display, Window window, Atom deleteWindow) {
  Atom* protocols = nullptr;
  int count = 0;
  if (XGetWMProtocols(display, window, &protocols, &count) == 0) return false;
  bool offered = false;
  for (int i = 0; i < count; ++i) offered = offered || protocols[i] == deleteWindow;
  XFree(protocols);
  return offered;
}

void sendDelete(Display* display, Window window, Atom deleteWindow) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(deleteWindow);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

int run(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <window id>\n", argv[0]);
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 2;
  }
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const bool offered = offersDelete(display, window, deleteWindow);
  if (offered)
    sendDelete(display, window, deleteWindow);
  else
    std::fprintf(stderr, "%s: window %lu does not offer WM_DELETE_WINDOW\n", argv[0], window);
  XCloseDisplay(display);
  return offered ? 0 : 1;
}

}  // namespace
}  // namespace jorp::test

int main(int argc, char** argv) {
  return jorp::test::run(argc, argv);
}
