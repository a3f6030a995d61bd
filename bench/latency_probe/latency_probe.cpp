// Measures the game's window as a player sees it, on an X display: it starts the program, and
// for each run presses keys with XTest and watches the window's pixels (XDamage to wake, XShm
// to read them back) until the picture changes.
//   latency_probe menu RUNS PROGRAM [ARGS...]     '4' on the speed menu: until anything changes
//   latency_probe play RUNS PROGRAM [ARGS...]     Left in a level just started: until the player
//                                                 moves
//   latency_probe startup RUNS PROGRAM [ARGS...]  the windows made, shown and destroyed while
//                                                 the program starts, and when its first picture
//                                                 appears
//   latency_probe pacing RUNS PROGRAM [ARGS...]   the intervals between the pictures presented
//                                                 in 8 s of a level, arrows pressed now and then
//   latency_probe rewind RUNS PROGRAM [ARGS...]   the pictures presented a second in 3 s of a
//                                                 level, then in 3 s of Ctrl+R held
//   latency_probe doom RUNS PROGRAM [ARGS...]     a Doom port (chocolate-doom; ARGS give it
//                                                 freedoom1.wad, whose E1M1 the watched part is
//                                                 chosen in) turning Left at the level's start
//                                                 in a 960 x 720 window: until the view changes
//   latency_probe dosbox RUNS PROGRAM [ARGS...]   DOSBox echoing a key at its Z:\> prompt: until
//                                                 the character appears
// Each run is a fresh start of PROGRAM; the peers (doom, dosbox) each get a folder of their own
// for their settings and home, so nothing of the user's is read or written. It prints every
// run's figure, then the median and the 95th percentile; pacing prints the spread of all the
// intervals of all its runs. The peers' presses come the way the game's do, so their figures
// stand beside its own.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Command = std::vector<std::string>;
constexpr char kTitle[] = "Crunchlet";
// The game's screen and where the player stands at a level's start (its 9 x 9 image around
// the centre of cell 10, 11), with a margin for its first step.
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kPlayerX = 95;
constexpr int kPlayerY = 105;
constexpr int kPlayerReach = 8;
// A press comes up to this long after the picture has held still (see awaitStillAtAnyMoment).
constexpr double kPressSpreadMs = 100;

// Windows come and go while the program starts; a request about one already gone is no error
// of the probe's.
int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Region {
  int x, y, width, height;
};

class Display_ {
 public:
  Display_() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
      std::fprintf(stderr, "latency_probe: no X display\n");
      std::exit(1);
    }
    int error = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &error) || !XShmQueryExtension(display_)) {
      std::fprintf(stderr, "latency_probe: the display lacks XDamage or XShm\n");
      std::exit(1);
    }
    XSetErrorHandler(ignoreError);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  }
  ~Display_() { XCloseDisplay(display_); }

  Display* get() const { return display_; }
  int damageNotify() const { return damageEvent_ + XDamageNotify; }
  // Forgets the events of the run before.
  void drain() { XSync(display_, True); }

  // Waits up to `ms` for the next event; false when none came.
  bool nextEvent(XEvent& event, double ms) {
    if (XPending(display_) == 0) {
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      if (poll(&fd, 1, std::max(0, static_cast<int>(ms))) <= 0) return false;
    }
    if (XPending(display_) == 0) return false;
    XNextEvent(display_, &event);
    return true;
  }

 private:
  Display* display_;
  int damageEvent_ = 0;
};

// Whether the window's title holds `title`.
bool isTitled(Display* display, Window window, const char* title) {
  char* name = nullptr;
  bool titled = XFetchName(display, window, &name) != 0 && name != nullptr &&
                std::strstr(name, title) != nullptr;
  if (name != nullptr) XFree(name);
  return titled;
}

std::optional<Window> findViewable(Display* display, Window under, const char* title) {
  XWindowAttributes attributes;
  if (isTitled(display, under, title) && XGetWindowAttributes(display, under, &attributes) != 0 &&
      attributes.map_state == IsViewable) {
    return under;
  }
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) found = findViewable(display, children[i], title);
  if (children != nullptr) XFree(children);
  return found;
}

// A copy of part of a window, read through shared memory.
class Grabber {
 public:
  Grabber(Display* display, Window window, Region region)
      : display_(display), window_(window), region_(region) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    image_ = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                             ZPixmap, nullptr, &shm_, static_cast<unsigned>(region.width),
                             static_cast<unsigned>(region.height));
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line * image_->height),
                        IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(display, &shm_);
    XSync(display, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);
  }
  ~Grabber() {
    XShmDetach(display_, &shm_);
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
  }
  Grabber(const Grabber&) = delete;
  Grabber& operator=(const Grabber&) = delete;

  std::vector<char> grab() {
    XShmGetImage(display_, window_, image_, region_.x, region_.y, AllPlanes);
    return {image_->data, image_->data + image_->bytes_per_line * image_->height};
  }

 private:
  Display* display_;
  Window window_;
  Region region_;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;
};

class Program {
 public:
  // Starts `command`. A peer, given its `home`, keeps everything it keeps there, and its talk
  // goes nowhere so that only the probe's own lines are printed.
  explicit Program(const Command& command, const std::string& home = {}) : started_(Clock::now()) {
    pid_ = fork();
    if (pid_ == 0) {
      if (!home.empty()) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CACHE_HOME");
      }
      std::vector<char*> argv;
      for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      std::perror("latency_probe: exec");
      _exit(127);
    }
  }
  // Some programs ask before they quit when told to: they get a moment, then no choice.
  ~Program() {
    kill(pid_, SIGTERM);
    for (int waited = 0; waited < kQuitPatienceMs; waited += 10) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      usleep(10'000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  Clock::time_point started() const { return started_; }

 private:
  static constexpr int kQuitPatienceMs = 1000;
  pid_t pid_;
  Clock::time_point started_;
};

// The game's window, watched for changes of its pixels in one region.
class Watched {
 public:
  Watched(Display_& x, Window window, Region region)
      : x_(x),
        window_(window),
        grabber_(x.get(), window, region),
        damage_(XDamageCreate(x.get(), window, XDamageReportNonEmpty)) {
    XSync(x.get(), False);
    reference_ = grabber_.grab();
  }
  ~Watched() { XDamageDestroy(x_.get(), damage_); }
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;

  // Waits up to `ms` for the region to differ from the last picture taken; true when it did.
  bool awaitChange(double ms) {
    const auto start = Clock::now();
    for (;;) {
      double left = ms - msSince(start);
      if (left <= 0) return false;
      XEvent event;
      if (!x_.nextEvent(event, left)) continue;
      if (event.type != x_.damageNotify()) continue;
      XDamageSubtract(x_.get(), damage_, None, None);
      std::vector<char> now = grabber_.grab();
      if (now != reference_) {
        reference_ = std::move(now);
        return true;
      }
    }
  }
  // Waits until the region has held still for `stillMs`, at most `ms` in all.
  bool awaitStill(double stillMs, double ms) {
    const auto start = Clock::now();
    while (msSince(start) < ms) {
      if (!awaitChange(stillMs)) return true;
    }
    return false;
  }

  // The times at which the window was drawn in the next `ms`, whatever it showed: each
  // present damages it once.
  std::vector<Clock::time_point> drawnTimes(double ms) {
    std::vector<Clock::time_point> times;
    const auto start = Clock::now();
    for (;;) {
      const double left = ms - msSince(start);
      if (left <= 0) break;
      XEvent event;
      if (!x_.nextEvent(event, left) || event.type != x_.damageNotify()) continue;
      XDamageSubtract(x_.get(), damage_, None, None);
      times.push_back(Clock::now());
    }
    return times;
  }

  void press(const char* keysymName) {
    KeyCode code = XKeysymToKeycode(x_.get(), XStringToKeysym(keysymName));
    XSetInputFocus(x_.get(), window_, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(x_.get(), code, True, 0);
    XSync(x_.get(), False);
  }
  void release(const char* keysymName) {
    KeyCode code = XKeysymToKeycode(x_.get(), XStringToKeysym(keysymName));
    XTestFakeKeyEvent(x_.get(), code, False, 0);
    XSync(x_.get(), False);
  }

 private:
  Display_& x_;
  Window window_;
  Grabber grabber_;
  Damage damage_;
  std::vector<char> reference_;
};

std::optional<Window> awaitWindow(Display_& x, const char* title, double ms) {
  const auto start = Clock::now();
  while (msSince(start) < ms) {
    if (auto window = findViewable(x.get(), DefaultRootWindow(x.get()), title)) return window;
    XEvent event;
    x.nextEvent(event, 20);
  }
  return std::nullopt;
}

Region wholeWindow(Display* display, Window window) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  return {0, 0, attributes.width, attributes.height};
}

// The player's square in window pixels: the screen fills the window at 4:3 (letterboxed to it).
Region playerRegion(Display* display, Window window) {
  Region all = wholeWindow(display, window);
  int shownWidth = std::min(all.width, all.height * 4 / 3);
  int shownHeight = shownWidth * 3 / 4;
  int left = (all.width - shownWidth) / 2;
  int top = (all.height - shownHeight) / 2;
  auto xOf = [&](int x) { return left + x * shownWidth / kScreenWidth; };
  auto yOf = [&](int y) { return top + y * shownHeight / kScreenHeight; };
  int x0 = xOf(kPlayerX - kPlayerReach), x1 = xOf(kPlayerX + kPlayerReach + 1);
  int y0 = yOf(kPlayerY - kPlayerReach), y1 = yOf(kPlayerY + kPlayerReach + 1);
  return {x0, y0, x1 - x0, y1 - y0};
}

void type(Watched& watched, const char* key) {
  watched.press(key);
  watched.release(key);
}

// Presses `key`, returns the ms until the region changed, or nothing.
std::optional<double> timeKey(Watched& watched, const char* key) {
  const auto pressed = Clock::now();
  watched.press(key);
  bool changed = watched.awaitChange(1000);
  double ms = msSince(pressed);
  watched.release(key);
  if (!changed) return std::nullopt;
  return ms;
}

// A player presses at any moment of the game's frame and of the display's refresh. A still
// wait ends a whole number of refreshes after the picture it began with (400 ms are 24 of them
// at 60 Hz), which would put every press at one moment of the refresh: the press comes a
// random while later instead, the region still unchanged.
bool awaitStillAtAnyMoment(Watched& watched, double stillMs, double ms, std::mt19937& random) {
  std::uniform_real_distribution<double> extra(0, kPressSpreadMs);
  const auto start = Clock::now();
  while (msSince(start) < ms) {
    if (!watched.awaitStill(stillMs, ms - msSince(start))) return false;
    if (!watched.awaitChange(extra(random))) return true;
  }
  return false;
}

// Starts the program, waits for its speed menu to stand still, and goes on with `then`.
template <typename Then>
std::optional<double> fromTheMenu(Display_& x, const Command& command, Then then) {
  Program program(command);
  auto window = awaitWindow(x, kTitle, 10'000);
  if (!window) return std::nullopt;
  Watched whole(x, *window, wholeWindow(x.get(), *window));
  if (!whole.awaitStill(500, 10'000)) return std::nullopt;
  return then(*window, whole);
}

std::optional<double> menuRun(Display_& x, const Command& command, std::mt19937& random) {
  return fromTheMenu(x, command, [&random](Window, Watched& whole) -> std::optional<double> {
    if (!awaitStillAtAnyMoment(whole, 500, 10'000, random)) return std::nullopt;
    return timeKey(whole, "4");
  });
}

// Speed 4 on the menu, then through the title and the ready pause into the level.
void startLevel(Watched& whole) {
  type(whole, "4");
  usleep(1'500'000);
  type(whole, "space");  // the title
  usleep(2'000'000);
  type(whole, "space");  // the ready pause
}

std::optional<double> playRun(Display_& x, const Command& command, std::mt19937& random) {
  return fromTheMenu(x, command,
                     [&x, &random](Window window, Watched& whole) -> std::optional<double> {
                       startLevel(whole);
                       Watched player(x, window, playerRegion(x.get(), window));
                       if (!awaitStillAtAnyMoment(player, 400, 5'000, random)) return std::nullopt;
                       return timeKey(player, "Left");
                     });
}

// The intervals between presents over 8 s of play, an arrow pressed every half second or so
// (the keys that change the pictures' timing, if anything does).
constexpr double kPacingMs = 8'000;
constexpr const char* kArrows[] = {"Left", "Right", "Up", "Down"};

std::vector<double> pacingRun(Display_& x, const Command& command, std::mt19937& random) {
  std::vector<double> intervals;
  fromTheMenu(x, command, [&](Window, Watched& whole) -> std::optional<double> {
    startLevel(whole);
    usleep(500'000);
    std::uniform_real_distribution<double> gap(300, 700);
    std::uniform_int_distribution<std::size_t> arrow(0, std::size(kArrows) - 1);
    std::vector<Clock::time_point> times;
    for (double spent = 0; spent < kPacingMs;) {
      const double ms = gap(random);
      const std::vector<Clock::time_point> more = whole.drawnTimes(ms);
      times.insert(times.end(), more.begin(), more.end());
      spent += ms;
      type(whole, kArrows[arrow(random)]);
    }
    for (std::size_t i = 1; i < times.size(); ++i) {
      intervals.push_back(
          std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count());
    }
    return std::nullopt;
  });
  return intervals;
}

// The pictures presented a second in play, and then while the rewind is held (Ctrl+R) and the
// game runs back through that play, in one run.
struct RewindRates {
  double playing;
  double rewinding;
};
constexpr double kRewindMs = 3'000;

std::optional<RewindRates> rewindRun(Display_& x, const Command& command) {
  std::optional<RewindRates> rates;
  fromTheMenu(x, command, [&](Window, Watched& whole) -> std::optional<double> {
    startLevel(whole);
    usleep(3'000'000);
    type(whole, "Left");
    const auto perSecond = [](const std::vector<Clock::time_point>& times) {
      return static_cast<double>(times.size()) / (kRewindMs / 1000);
    };
    const double playing = perSecond(whole.drawnTimes(kRewindMs));
    whole.press("Control_L");
    whole.press("r");
    const double rewinding = perSecond(whole.drawnTimes(kRewindMs));
    whole.release("r");
    whole.release("Control_L");
    rates = RewindRates{playing, rewinding};
    return std::nullopt;
  });
  return rates;
}

// Prints what happens to the game's windows in the first seconds, and returns when the first
// picture appeared in the window that stays.
std::optional<double> startupRun(Display_& x, const Command& command) {
  Program program(command);
  Window shown = None;
  std::optional<double> firstPicture;
  int made = 0, maps = 0, destroyed = 0;
  std::optional<Watched> watched;
  const auto start = program.started();
  while (msSince(start) < 2000) {
    XEvent event;
    if (!x.nextEvent(event, 2000 - msSince(start))) continue;
    double at = msSince(start);
    switch (event.type) {
      case CreateNotify:
        ++made;
        std::printf("  %6.1f ms  window 0x%lx made\n", at, event.xcreatewindow.window);
        break;
      case MapNotify:
        ++maps;
        std::printf("  %6.1f ms  window 0x%lx shown\n", at, event.xmap.window);
        if (isTitled(x.get(), event.xmap.window, kTitle)) {
          shown = event.xmap.window;
          watched.emplace(x, shown, wholeWindow(x.get(), shown));
          // Already drawn when shown: the first grab is the picture itself.
          bool blank = true;
          {
            Grabber grabber(x.get(), shown, wholeWindow(x.get(), shown));
            for (char c : grabber.grab()) blank = blank && c == 0;
          }
          if (!blank && !firstPicture) firstPicture = at;
        }
        break;
      case DestroyNotify:
        ++destroyed;
        std::printf("  %6.1f ms  window 0x%lx destroyed\n", at, event.xdestroywindow.window);
        if (shown != None && shown == event.xdestroywindow.window) {
          watched.reset();
          shown = None;
        }
        break;
      default:
        if (watched && event.type == x.damageNotify() && !firstPicture) {
          firstPicture = at;
        }
        break;
    }
  }
  std::printf("  windows made %d, shown %d, destroyed %d; first picture at %.1f ms\n", made, maps,
              destroyed, firstPicture.value_or(-1));
  return firstPicture;
}

// A folder of one run's own, gone with everything in it after the run.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "latency_probe.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("latency_probe: mkdtemp");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A program measured beside the game: its settings and arguments bring it, freshly started, to
// where one key shows at once; `shows` is the part of its window that only that key changes.
struct Peer {
  const char* mode;
  const char* title;  // a part of its window's title
  const char* key;
  Region shows;     // in window pixels, which the arguments fix
  double settleMs;  // from its window's showing to its taking keys
  const char* configName;
  const char* config;
  Command (*arguments)(const std::string& config, const std::string& folder);
};

const Peer kPeers[] = {
    // The far wall down the corridor ahead at E1M1's start. The room around the player flickers
    // and the ceiling beside it is animated, and so is the status bar's face; that wall alone
    // holds still until the view turns. The view's size is the one the region was found in.
    {.mode = "doom",
     .title = "Chocolate Doom",
     .key = "Left",
     .shows = {416, 264, 144, 24},
     .settleMs = 3000,
     .configName = "default.cfg",
     .config = "screenblocks 9\n",
     .arguments = [](const std::string& config, const std::string& folder) -> Command {
       // clang-format off
       return {"-warp", "1", "1", "-nomonsters",       // alone in E1M1
               "-nosound", "-nomouse",                 // nothing but the keyboard
               "-window", "-geometry", "960x720",      // the window the region is in
               "-config", config, "-savedir", folder,  // nothing of the user's
               "-extraconfig", folder + "/chocolate-doom.cfg"};
       // clang-format on
     }},
    // The cell after "Z:\>" on the second row (cls, then the prompt's blank line), 8 x 16 at
    // twice the 320 x 200 text mode; its last three rows hold the blinking cursor.
    {.mode = "dosbox",
     .title = "DOSBox",
     .key = "x",
     .shows = {32, 16, 8, 13},
     .settleMs = 1500,
     .configName = "dosbox.conf",
     .config =
         "[sdl]\nfullscreen=false\noutput=surface\nwindowresolution=original\nautolock=false\n"
         "[render]\nframeskip=0\naspect=false\nscaler=normal2x\n"
         "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
         "[midi]\nmpu401=none\nmididevice=none\n[sblaster]\nsbtype=none\n[gus]\ngus=false\n",
     .arguments = [](const std::string& config, const std::string&) -> Command {
       return {"-conf", config, "-c", "cls"};
     }},
};

const Peer* peerNamed(const std::string& mode) {
  for (const Peer& peer : kPeers) {
    if (mode == peer.mode) return &peer;
  }
  return nullptr;
}

std::optional<double> peerRun(Display_& x, const Peer& peer, const Command& command,
                              std::mt19937& random) {
  const ScratchFolder folder;
  const std::string config = folder.path() + "/" + peer.configName;
  if (!(std::ofstream(config) << peer.config)) return std::nullopt;
  Command started = command;
  const Command arguments = peer.arguments(config, folder.path());
  started.insert(started.end(), arguments.begin(), arguments.end());
  Program program(started, folder.path());
  auto window = awaitWindow(x, peer.title, 10'000);
  if (!window) return std::nullopt;
  usleep(static_cast<useconds_t>(peer.settleMs * 1000));
  Watched shown(x, *window, peer.shows);
  if (!awaitStillAtAnyMoment(shown, 400, 5'000, random)) return std::nullopt;
  return timeKey(shown, peer.key);
}

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  std::size_t rank = static_cast<std::size_t>(share * static_cast<double>(values.size()) + 0.999);
  return values[std::min(values.size(), std::max<std::size_t>(rank, 1)) - 1];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: latency_probe menu|play|startup|pacing|rewind|doom|dosbox RUNS PROGRAM "
                 "[ARGS...]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const int runs = std::atoi(argv[2]);
  const Command program(argv + 3, argv + argc);
  const Peer* peer = peerNamed(mode);
  Display_ x;
  std::mt19937 random{std::random_device{}()};
  if (mode == "pacing") {
    std::vector<double> intervals;
    for (int run = 0; run < runs; ++run) {
      x.drain();
      const std::vector<double> more = pacingRun(x, program, random);
      intervals.insert(intervals.end(), more.begin(), more.end());
    }
    if (intervals.empty()) return 1;
    std::printf("pacing: %zu intervals, median %.1f ms, p5 %.1f ms, p95 %.1f ms, longest %.1f ms\n",
                intervals.size(), percentile(intervals, 0.5), percentile(intervals, 0.05),
                percentile(intervals, 0.95), percentile(intervals, 1.0));
    return 0;
  }
  if (mode == "rewind") {
    std::vector<double> playing;
    std::vector<double> rewinding;
    for (int run = 0; run < runs; ++run) {
      x.drain();
      if (const std::optional<RewindRates> rates = rewindRun(x, program)) {
        playing.push_back(rates->playing);
        rewinding.push_back(rates->rewinding);
        std::printf("run %2d: %.1f pictures/s playing, %.1f rewinding\n", run + 1, rates->playing,
                    rates->rewinding);
      }
    }
    if (playing.empty()) return 1;
    std::printf("rewind: %zu runs, pictures a second: playing median %.1f, rewinding median %.1f\n",
                playing.size(), percentile(playing, 0.5), percentile(rewinding, 0.5));
    return 0;
  }
  std::vector<double> figures;
  int failed = 0;
  for (int run = 0; run < runs; ++run) {
    std::optional<double> figure;
    x.drain();
    if (peer != nullptr) {
      figure = peerRun(x, *peer, program, random);
    } else if (mode == "menu") {
      figure = menuRun(x, program, random);
    } else if (mode == "play") {
      figure = playRun(x, program, random);
    } else if (mode == "startup") {
      figure = startupRun(x, program);
    } else {
      std::fprintf(stderr, "latency_probe: unknown mode %s\n", mode.c_str());
      return 2;
    }
    if (figure) {
      figures.push_back(*figure);
      std::printf("run %2d: %.1f ms\n", run + 1, *figure);
    } else {
      ++failed;
      std::printf("run %2d: no change seen\n", run + 1);
    }
    std::fflush(stdout);
  }
  if (figures.empty()) return 1;
  std::printf("%s: %zu runs (%d without a change), median %.1f ms, p95 %.1f ms\n", mode.c_str(),
              figures.size(), failed, percentile(figures, 0.5), percentile(figures, 0.95));
  return 0;
}
