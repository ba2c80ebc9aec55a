// The editor's picture as a .non file, as other nonogram programs read it.
#pragma once

#include "core/grid.h"

#include <string>

namespace editor {

// The picture's clues and its goal line, in the .non format, with its title and author when given (UTF-8).
std::string nonTextOf(const board::Grid& answer, const std::string& title = {}, const std::string& author = {});

} // namespace editor
