// The standard descriptors held open, and SIGPIPE and SIGXFSZ ignored.
#include "host/cli/prepare_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace crunchlet {
namespace {

constexpr int kStandardDescriptors = 3;

}  // namespace

void prepareProcess() {
  for (int descriptor = 0; descriptor < kStandardDescriptors; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1) continue;
    // open() gives the lowest free number, which is this one.
    if (open("/dev/null", O_RDWR) < 0) _exit(1);
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace crunchlet
