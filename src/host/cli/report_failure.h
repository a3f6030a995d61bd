// How a run that cannot go on says so.
#pragma once

#include <exception>

namespace crunchlet {

// Writes "crunchlet: " and the error's message to standard error; returns exit status 1.
int reportFailure(const std::exception& error);

}  // namespace crunchlet
