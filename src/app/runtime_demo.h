// The runtime's own demonstration: a dynamic ball falling through a trigger box.
#pragma once
#include <cstdint>
#include "platform/core/text_out.h"

// Runs `frames` headless frames and writes one JSON line per trigger begin/end, then a summary.
int runRuntimeDemo(int frames, uint64_t seed, platform::TextOut& out);
