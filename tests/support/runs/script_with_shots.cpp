/*
 * Merges shot lines into a key script by read number, in one pass over both; this relies on the
 * script's reads being in rising order.
 */
#include "support/runs/script_with_shots.h"

#include <fstream>
#include <sstream>

#include "support/readers/file_contents.h"

namespace crunchlet::test_support {

std::string scriptWithShots(const std::string& script, const std::map<long, std::string>& shots) {
  std::ostringstream out;
  auto shot = shots.begin();
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const long read = std::stol(line.substr(first));
    // A shot goes ahead of the line for the same read: with lines at 3 and 7, shots at 5 and 7
    // both come out between them.
    for (; shot != shots.end() && shot->first <= read; ++shot) {
      out << shot->first << " shot " << shot->second << '\n';
    }
    out << line << '\n';
  }
  // Shots after the script's last read go at the end.
  for (; shot != shots.end(); ++shot) out << shot->first << " shot " << shot->second << '\n';
  return out.str();
}

}  // namespace crunchlet::test_support
