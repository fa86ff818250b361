// Closes a program's window the way a window manager's close button does:
// it sends the window a WM_DELETE_WINDOW message and leaves the rest to the
// program. Waits up to TIMEOUT_MS for a shown top-level window of process PID.
// Usage: tolvane_close_window PID [TIMEOUT_MS]
// Exit code 0 when the message was sent, 1 when no such window appeared,
// 2 on bad usage or no X display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

std::optional<unsigned long> WindowPid(Display* display, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &remaining, &data) != Success)
    return std::nullopt;
  std::optional<unsigned long> pid;
  if (data != nullptr && format == 32 && count == 1)
    pid = *reinterpret_cast<unsigned long*>(data);  // Xlib hands 32-bit items as longs
  if (data != nullptr) XFree(data);
  return pid;
}

bool AcceptsDelete(Display* display, Window window, Atom deleteAtom) {
  Atom* protocols = nullptr;
  int count = 0;
  if (XGetWMProtocols(display, window, &protocols, &count) == 0) return false;
  bool accepts = false;
  for (int i = 0; i < count; ++i) accepts = accepts || protocols[i] == deleteAtom;
  XFree(protocols);
  return accepts;
}

// Without a window manager the program's top-level windows are the root's children.
std::optional<Window> FindShownWindow(Display* display, unsigned long pid) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  const Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &count) == 0)
    return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) == 0) continue;
    if (attributes.map_state != IsViewable) continue;
    if (WindowPid(display, children[i], pidAtom) != pid) continue;
    if (AcceptsDelete(display, children[i], deleteAtom)) found = children[i];
  }
  if (children != nullptr) XFree(children);
  return found;
}

void SendDelete(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: tolvane_close_window PID [TIMEOUT_MS]\n", stderr);
    return 2;
  }
  const unsigned long pid = std::stoul(argv[1]);
  const auto timeout = std::chrono::milliseconds(argc == 3 ? std::stol(argv[2]) : 10000);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("tolvane_close_window: no X display\n", stderr);
    return 2;
  }

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::optional<Window> window;
  while (!(window = FindShownWindow(display, pid)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (window) SendDelete(display, *window);
  XCloseDisplay(display);
  if (!window) std::fprintf(stderr, "tolvane_close_window: no window of process %lu\n", pid);
  return window ? 0 : 1;
}
