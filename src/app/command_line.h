// The splodge-pop command line: play in a window, run headless, or manage the progress file.
#pragma once
#include <ostream>

int runCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);
