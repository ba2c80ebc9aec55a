// Virtual-key codes the board reacts to.
#pragma once

#include "core/grid.h"

namespace board::keys {

inline constexpr Int16 Left = 37;
inline constexpr Int16 Up = 38;
inline constexpr Int16 Right = 39;
inline constexpr Int16 Down = 40;
inline constexpr Int16 C = 67;
inline constexpr Int16 X = 88;
inline constexpr Int16 Z = 90;

} // namespace board::keys
