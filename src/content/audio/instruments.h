// Instrument bodies that both the music and the effects play: the partials of a plucked string
// and of a glockenspiel bar.
#pragma once
#include "content/audio/synth.h"

namespace instruments {

using synth::Partial;

inline constexpr Partial kPluck[] = {{1.0, 1.0f, 0.9},     {2.0016, 0.5f, 0.6},  {3.0108, 0.33f, 0.4}, {4.026, 0.2f, 0.3},
                                     {5.05, 0.12f, 0.22},  {6.086, 0.08f, 0.17}, {7.137, 0.05f, 0.13}, {8.2, 0.03f, 0.1}};
inline constexpr Partial kGlock[] = {{1.0, 1.0f, 0.9}, {2.76, 0.45f, 0.35}, {5.40, 0.22f, 0.15}, {8.93, 0.1f, 0.08}};

template <size_t N>
constexpr int count(const Partial (&)[N]) { return static_cast<int>(N); }

}  // namespace instruments
