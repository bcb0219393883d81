// `splodge-pop progress show|set`: look at or write the progress file by hand.
#pragma once
#include <ostream>
#include <string>
#include <vector>

int runProgressTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
