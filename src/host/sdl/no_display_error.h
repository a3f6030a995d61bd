// The window's failure to open or to draw.
#pragma once

#include <stdexcept>

namespace crunchlet {

// There is no display to open a window on, or none that the window can draw on.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace crunchlet
