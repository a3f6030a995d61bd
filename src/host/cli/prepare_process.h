// The process made safe to run before anything else is done.
#pragma once

namespace crunchlet {

// Before anything else: descriptors 0, 1 and 2 that were closed are opened on /dev/null, so
// that no file the program opens can take one of them and receive its messages; and SIGPIPE
// is ignored, so that a reader of the messages that goes away never ends the game (the write
// fails instead); and SIGXFSZ too, so that a file grown past the size limit (ulimit -f) fails
// its write as a full disk does, told and cleared away, instead of killing the game.
void prepareProcess();

}  // namespace crunchlet
