#include <cstdio>

#include "app/command_line.h"
#include "platform/core/log.h"
#include "platform/core/text_out.h"

int main(int argc, char** argv) {
  // A crash must not take the log's last lines with it: they say what the game was doing.
  platform::log().flushOnFatalSignals();
  platform::FileOut out(stdout), err(stderr);
  return runCommandLine(argc, argv, out, err);
}
