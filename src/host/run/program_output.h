// What the program says and how it ends: its output on standard output, its problems on
// standard error, and the exit status an error that stops it comes to. Every host and the
// command line go through here, so that an error means the same wherever it is met.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace crunchlet {

// Writes `text` to standard output; exit status 0, or 1 with the reason on standard error
// when it cannot be written (a full disk, a closed pipe).
int printed(const std::string& text);

// Writes `text`, one line, to standard error, its control characters escaped (see
// escapedControls): a message may hold any name or byte the program was given.
void printedProblem(std::string_view text);

// Writes "crunchlet: " and the problem as printedProblem does.
void reportProblem(std::string_view problem);

// The exit status of a program stopped by `error`: 2 when it is the fault of the command line
// or of a key script, found before anything ran; 1 for anything else.
int exitStatusFor(const std::exception& error);

// Says on standard error what stopped the program (a key script's errors name their file and
// line instead of the program) and returns exitStatusFor(error). A command line's error is
// followed by the usage, which only the program's entry knows.
int reportFailure(const std::exception& error);

}  // namespace crunchlet
