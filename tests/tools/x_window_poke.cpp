// Plays the player at an X display for the window tests: finds a window whose title starts
// with TITLE, then types a key into it, closes it as its close button would, prints its class
// as a desktop sees it (the instance name, a blank, the class name), resizes or destroys it,
// takes the keyboard's focus from it, or saves what it shows as a binary PPM picture.
//   x_window_poke TITLE key KEYSYM   (e.g. "1", "Return", "Up"; "ctrl+F12" with Control held)
//   x_window_poke TITLE close
//   x_window_poke TITLE class
//   x_window_poke TITLE resize WIDTH HEIGHT   (as a window manager or xdotool would)
//   x_window_poke TITLE destroy               (as xkill or another client might)
//   x_window_poke TITLE capture FILE
//   x_window_poke TITLE shows FILE            waits until the window is the size of the PAM
//                                             picture FILE (RGB_ALPHA) and shows each of its
//                                             opaque pixels; a clear one may show anything
//   x_window_poke TITLE unfocus               (the focus given to no window)
//   x_window_poke TITLE windows   prints "ready", then, once no window has been shown for a
//                                 second, how many windows were shown and how many had TITLE
//   x_window_poke TITLE minimise  (as the window manager's button would; waits until it is)
//   x_window_poke TITLE restore   (the minimised window made the active one again)
//   x_window_poke TITLE name      prints the whole title, of a shown or a minimised window
//   x_window_poke TITLE point     moves the pointer a little over the window's middle
//   x_window_poke TITLE cursor    prints "hidden" when the cursor shown is blank, else "shown"
//   x_window_poke TITLE geometry  prints "X Y WIDTH HEIGHT" of the window on the screen, and
//                                 "in SCREEN_WIDTH SCREEN_HEIGHT"
//   x_window_poke - manager       waits until a window manager runs on the display
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Each wait ends on what it waits for; its two minutes only catch a hang.
constexpr int kPatienceTenths = 1200;

// Which windows a search takes: only those shown, or minimised ones too.
enum class Showing { kShown, kShownOrMinimised };

std::optional<std::string> nameOf(Display* display, Window window) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return std::nullopt;
  std::string text = name;
  XFree(name);
  return text;
}

// The state a window manager gives a client window (ICCCM's WM_STATE), or none.
std::optional<long> managedState(Display* display, Window window) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, wmState, 0, 2, False, wmState, &type, &format, &items,
                         &after, &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  std::optional<long> state;
  if (format == 32 && items > 0) state = reinterpret_cast<long*>(data)[0];
  XFree(data);
  return state;
}

bool isWindowTitled(Display* display, Window window, const std::string& title, Showing showing) {
  std::optional<std::string> name = nameOf(display, window);
  if (!name || !name->starts_with(title)) return false;
  if (showing == Showing::kShownOrMinimised && managedState(display, window) == IconicState) {
    return true;
  }
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

std::optional<Window> findWindow(Display* display, Window under, const std::string& title,
                                 Showing showing) {
  if (isWindowTitled(display, under, title, showing)) return under;
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    found = findWindow(display, children[i], title, showing);
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::optional<Window> awaitWindow(Display* display, const std::string& title,
                                  Showing showing = Showing::kShown) {
  for (int tenth = 0; tenth < kPatienceTenths; ++tenth) {
    if (auto window = findWindow(display, DefaultRootWindow(display), title, showing)) {
      return window;
    }
    usleep(100'000);
  }
  return std::nullopt;
}

// Waits until a window manager has said that it runs, by its check window on the root as the
// desktop's window manager conventions have it; from then on it takes the windows made.
bool awaitWindowManager(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  for (int tenth = 0; tenth < kPatienceTenths; ++tenth) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data != nullptr) XFree(data);
    if (found) return true;
    usleep(100'000);
  }
  return false;
}

// Waits until the window manager has put the window in `state`.
bool awaitState(Display* display, Window window, long state) {
  for (int tenth = 0; tenth < kPatienceTenths; ++tenth) {
    if (managedState(display, window) == state) return true;
    usleep(100'000);
  }
  return false;
}

bool minimiseWindow(Display* display, Window window) {
  if (XIconifyWindow(display, window, DefaultScreen(display)) == 0) return false;
  XSync(display, False);
  return awaitState(display, window, IconicState);
}

// A message about `window` of the given type, its first datum `first`, sent now.
XEvent clientMessage(Display* display, Window window, const char* type, long first) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, type, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = first;
  event.xclient.data.l[1] = CurrentTime;
  return event;
}

// As a task bar does it: the window manager is asked to make the window the active one.
bool restoreWindow(Display* display, Window window) {
  constexpr long kFromAPager = 2;
  XEvent event = clientMessage(display, window, "_NET_ACTIVE_WINDOW", kFromAPager);
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display, False);
  return awaitState(display, window, NormalState);
}

// Two steps, so that the pointer moves even when it already was at the middle.
void pointAt(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return;
  for (int step = 0; step < 2; ++step) {
    XWarpPointer(display, None, window, 0, 0, 0, 0, attributes.width / 2 + step,
                 attributes.height / 2 + step);
    XSync(display, False);
  }
}

std::optional<bool> cursorIsBlank(Display* display) {
  int event = 0, error = 0;
  if (!XFixesQueryExtension(display, &event, &error)) return std::nullopt;
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == nullptr) return std::nullopt;
  bool blank = true;
  for (int i = 0; i < image->width * image->height; ++i) {
    blank = blank && (image->pixels[i] >> 24) == 0;
  }
  XFree(image);
  return blank;
}

// What becomes of a key: pressed and released, or only one of the two, so that a test can hold
// it for as long as it likes.
enum class KeyMotion { kType, kHold, kLetGo };

bool moveKey(Display* display, Window window, std::string keysymName, KeyMotion motion) {
  const std::string kCtrl = "ctrl+";
  const bool withControl = keysymName.starts_with(kCtrl);
  if (withControl) keysymName.erase(0, kCtrl.size());
  KeySym keysym = XStringToKeysym(keysymName.c_str());
  KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
  KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  if (code == 0 || (withControl && control == 0)) return false;
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  if (withControl) XTestFakeKeyEvent(display, control, True, 0);
  if (motion != KeyMotion::kLetGo) XTestFakeKeyEvent(display, code, True, 0);
  if (motion != KeyMotion::kHold) XTestFakeKeyEvent(display, code, False, 0);
  if (withControl) XTestFakeKeyEvent(display, control, False, 0);
  XSync(display, False);
  return true;
}

void closeWindow(Display* display, Window window) {
  XEvent event = clientMessage(display, window, "WM_PROTOCOLS",
                               static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

// A window that goes while it is looked at (one a program makes and drops as it starts, say)
// is no error of ours: each call's own result tells whether it worked.
int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

bool hasTitle(Display* display, Window window, const std::string& title) {
  return nameOf(display, window) == title;
}

// Counts the top-level windows shown until none has been shown for a second (or the patience
// runs out).
int watchWindows(Display* display, const std::string& title) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  constexpr int kQuietTenths = 10;
  int shown = 0, titled = 0, showing = 0, quiet = 0;
  for (int tenth = 0;
       tenth < kPatienceTenths && !(shown > 0 && showing == 0 && quiet >= kQuietTenths);) {
    if (XPending(display) == 0) {
      usleep(100'000);
      ++tenth;
      ++quiet;
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    quiet = 0;
    if (event.type == MapNotify) {
      ++shown;
      ++showing;
      if (hasTitle(display, event.xmap.window, title)) ++titled;
    } else if (event.type == UnmapNotify && event.xunmap.send_event == False) {
      // A window withdrawn is also told to the root by its own client, as the desktop's
      // conventions have it: only the server's own news counts.
      --showing;
    }
  }
  std::printf("shown %d titled %d\n", shown, titled);
  return 0;
}

bool printClass(Display* display, Window window) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return false;
  std::printf("%s %s\n", hint.res_name, hint.res_class);
  XFree(hint.res_name);
  XFree(hint.res_class);
  return true;
}

// Where the window's inside is on the screen, frame and title bar left out.
bool printGeometry(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  int x = 0, y = 0;
  Window child = None;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  std::printf("%d %d %d %d in %d %d\n", x, y, attributes.width, attributes.height,
              DisplayWidth(display, DefaultScreen(display)),
              DisplayHeight(display, DefaultScreen(display)));
  return true;
}

void resizeWindow(Display* display, Window window, const char* width, const char* height) {
  XResizeWindow(display, window, static_cast<unsigned>(std::atoi(width)),
                static_cast<unsigned>(std::atoi(height)));
  XSync(display, False);
}

// What the window shows, as red, green and blue bytes row by row.
struct Shown {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

std::optional<Shown> shownBy(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  Shown shown{image->width, image->height, {}};
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      for (int shift : {16, 8, 0}) {
        shown.rgb.push_back(static_cast<unsigned char>((pixel >> shift) & 0xFF));
      }
    }
  }
  XDestroyImage(image);
  return shown;
}

bool captureWindow(Display* display, Window window, const char* path) {
  std::optional<Shown> shown = shownBy(display, window);
  if (!shown) return false;
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", shown->width, shown->height);
  std::fwrite(shown->rgb.data(), 1, shown->rgb.size(), file);
  return std::fclose(file) == 0;
}

// A picture as a PAM file of red, green, blue and alpha bytes holds it; none where the file
// holds no such picture.
std::optional<Shown> readExpected(const char* path, std::vector<unsigned char>& alpha) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return std::nullopt;
  Shown expected;
  const bool headed = std::fscanf(file,
                                  "P7 WIDTH %d HEIGHT %d DEPTH 4 MAXVAL 255 TUPLTYPE RGB_ALPHA "
                                  "ENDHDR%*1[\n]",
                                  &expected.width, &expected.height) == 2 &&
                      expected.width > 0 && expected.height > 0;
  std::vector<unsigned char> rgba(headed ? static_cast<std::size_t>(expected.width) *
                                               static_cast<std::size_t>(expected.height) * 4
                                         : 0);
  const bool whole = headed && std::fread(rgba.data(), 1, rgba.size(), file) == rgba.size();
  std::fclose(file);
  if (!whole) return std::nullopt;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    expected.rgb.insert(expected.rgb.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i),
                        rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
    alpha.push_back(rgba[i + 3]);
  }
  return expected;
}

bool showsAsExpected(const Shown& shown, const Shown& expected,
                     const std::vector<unsigned char>& alpha) {
  if (shown.width != expected.width || shown.height != expected.height) return false;
  for (std::size_t i = 0; i < alpha.size(); ++i) {
    if (alpha[i] != 0 && !std::equal(shown.rgb.begin() + static_cast<std::ptrdiff_t>(3 * i),
                                     shown.rgb.begin() + static_cast<std::ptrdiff_t>(3 * i + 3),
                                     expected.rgb.begin() + static_cast<std::ptrdiff_t>(3 * i))) {
      return false;
    }
  }
  return true;
}

// Waits until the window shows the picture in `path`: a program paints when it can, and a
// window resized from outside is the new size before it is painted.
bool awaitShowing(Display* display, Window window, const char* path) {
  std::vector<unsigned char> alpha;
  const std::optional<Shown> expected = readExpected(path, alpha);
  if (!expected) {
    std::fprintf(stderr, "x_window_poke: %s is no RGB_ALPHA PAM picture\n", path);
    return false;
  }
  for (int tenth = 0; tenth < kPatienceTenths; ++tenth) {
    const std::optional<Shown> shown = shownBy(display, window);
    if (shown && showsAsExpected(*shown, *expected, alpha)) return true;
    usleep(100'000);
  }
  std::fprintf(stderr, "x_window_poke: the window never showed %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Each command with the number of arguments the program is given for it, title included.
  static constexpr std::pair<std::string_view, int> kCommands[] = {
      {"key", 4},      {"hold", 4},    {"letgo", 4},   {"close", 3},   {"class", 3},
      {"resize", 5},   {"destroy", 3}, {"capture", 4}, {"unfocus", 3}, {"windows", 3},
      {"minimise", 3}, {"restore", 3}, {"name", 3},    {"point", 3},   {"cursor", 3},
      {"geometry", 3}, {"manager", 3}, {"shows", 4}};
  const std::string_view command = argc >= 3 ? argv[2] : "";
  const bool known = std::ranges::any_of(
      kCommands, [&](const auto& entry) { return entry.first == command && entry.second == argc; });
  auto is = [&](std::string_view name) { return known && command == name; };
  if (!known) {
    std::fprintf(stderr,
                 "usage: x_window_poke TITLE key|hold|letgo KEYSYM | TITLE close | TITLE class | "
                 "TITLE resize WIDTH HEIGHT | TITLE destroy | TITLE capture FILE | "
                 "TITLE unfocus | TITLE windows | TITLE minimise | TITLE restore | "
                 "TITLE name | TITLE point | TITLE cursor | TITLE geometry | TITLE shows FILE | "
                 "- manager\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_window_poke: no display\n");
    return 1;
  }
  XSetErrorHandler(ignoreError);
  if (is("windows")) {
    int status = watchWindows(display, argv[1]);
    XCloseDisplay(display);
    return status;
  }
  if (is("manager")) {
    const bool running = awaitWindowManager(display);
    if (!running) std::fprintf(stderr, "x_window_poke: no window manager came\n");
    XCloseDisplay(display);
    return running ? 0 : 1;
  }
  std::optional<Window> window = awaitWindow(
      display, argv[1], is("restore") || is("name") ? Showing::kShownOrMinimised : Showing::kShown);
  bool done = false;
  if (!window) {
    std::fprintf(stderr, "x_window_poke: no window titled %s\n", argv[1]);
  } else if (is("minimise") || is("restore")) {
    done = is("minimise") ? minimiseWindow(display, *window) : restoreWindow(display, *window);
    if (!done) std::fprintf(stderr, "x_window_poke: the window manager did not do it\n");
  } else if (is("name")) {
    std::printf("%s\n", nameOf(display, *window).value_or("").c_str());
    done = true;
  } else if (is("geometry")) {
    done = printGeometry(display, *window);
  } else if (is("point")) {
    pointAt(display, *window);
    done = true;
  } else if (is("cursor")) {
    std::optional<bool> blank = cursorIsBlank(display);
    if (blank) std::printf("%s\n", *blank ? "hidden" : "shown");
    done = blank.has_value();
    if (!done) std::fprintf(stderr, "x_window_poke: no cursor image\n");
  } else if (is("key") || is("hold") || is("letgo")) {
    const KeyMotion motion =
        is("key") ? KeyMotion::kType : (is("hold") ? KeyMotion::kHold : KeyMotion::kLetGo);
    done = moveKey(display, *window, argv[3], motion);
    if (!done) std::fprintf(stderr, "x_window_poke: no key %s\n", argv[3]);
  } else if (is("class")) {
    done = printClass(display, *window);
    if (!done) std::fprintf(stderr, "x_window_poke: %s has no class\n", argv[1]);
  } else if (is("destroy")) {
    XDestroyWindow(display, *window);
    XSync(display, False);
    done = true;
  } else if (is("resize")) {
    resizeWindow(display, *window, argv[3], argv[4]);
    done = true;
  } else if (is("unfocus")) {
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
    XSync(display, False);
    done = true;
  } else if (is("shows")) {
    done = awaitShowing(display, *window, argv[3]);
  } else if (is("capture")) {
    done = captureWindow(display, *window, argv[3]);
    if (!done) std::fprintf(stderr, "x_window_poke: cannot capture into %s\n", argv[3]);
  } else {
    closeWindow(display, *window);
    done = true;
  }
  XCloseDisplay(display);
  return done ? 0 : 1;
}
