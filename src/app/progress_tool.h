// `splodge-pop progress show|set`: look at or write the progress file by hand.
#pragma once
#include "platform/core/text_out.h"
#include <string>
#include <vector>

int runProgressTool(const std::vector<std::string>& args, platform::TextOut& out, platform::TextOut& err);
