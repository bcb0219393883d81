#include <iostream>

#include "app/command_line.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  // A crash must not take the log's last lines with it: they say what the game was doing.
  platform::log().flushOnFatalSignals();
  return runCommandLine(argc, argv, std::cout, std::cerr);
}
