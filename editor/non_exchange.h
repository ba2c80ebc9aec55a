// The editor's picture as a .non file and back: the text it writes, and what a read file gives the board.
#pragma once

#include "core/grid.h"
#include "formats/non_file.h"
#include "solve/solver.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace editor {

// The picture's clues and its goal line, in the .non format, with its title and author when given (UTF-8).
std::string nonTextOf(const board::Grid& answer, const std::string& title = {}, const std::string& author = {});

// What a .non file brings: a square picture of side 1 … 26 (its goal, checked against its clues, or
// else the first solution of its clues, `several` when there are more), or the reason, in Japanese,
// why nothing of it can be loaded.
struct NonImport {
    std::optional<solve::Picture> picture;
    bool several = false;
    QString error;
    QString title;  // the file's title and author, empty when it has none
    QString author;
};

// Everything but reading the file. `solveClues` solves a file without a goal (the window runs it off its
// thread); only it may take long.
using SolveClues = std::function<solve::Result(const solve::Puzzle&)>;
NonImport importNon(const QByteArray& bytes, const SolveClues& solveClues);

// The parser's fault, in Japanese, with its line.
QString nonFaultText(const solve::NonError& error);

} // namespace editor
