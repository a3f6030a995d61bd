// How a run that cannot go on says so.
#include "host/cli/report_failure.h"

#include <iostream>

#include "host/cli/exit_status.h"

namespace crunchlet {

int reportFailure(const std::exception& error) {
  std::cerr << "crunchlet: " << error.what() << '\n';
  return exit_status::kFailure;
}

}  // namespace crunchlet
