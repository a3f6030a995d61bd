/*
 * Prints a hint to try --headless on standard error and returns status 1, whatever the options.
 */
#include "host/sdl_host.h"

#include <cstdio>

namespace crunchlet {

int runWindowed(const CommandLine&) {
  std::fputs("crunchlet: the window is not built yet; try --headless\n", stderr);
  return 1;
}

}  // namespace crunchlet
