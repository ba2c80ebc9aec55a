// The clue numbers the user's marks speak for: runs they settle (greyed with the finished clues)
// and lines they contradict (in red while that option is on).
#pragma once

#include "core/board_state.h"
#include "view/board_painter.h"

#include <vector>

namespace teselka {

class ClueMarks {
public:
    // Writes the per-number inks of both bands into `style`: GreyInk for the settled runs of lines
    // not finished whole when `greySettled`, RedInk for every number of a contradicted line when
    // `redContradicted`. Only the lines whose marks changed since the last call are worked out again.
    void apply(const board::BoardState& state, bool greySettled, bool redContradicted, board::ClueStyle& style);

private:
    struct Line {
        std::vector<board::Int16> marks, clues;
        std::vector<char> settled;
        bool contradicts = false;
        bool known = false;
        bool withSettled = false; // the settled runs were worked out too
    };
    void update(Line& line, const board::Grid& board, const board::Grid& answer, bool column, board::Int16 i,
                bool settled);

    board::Grid answer_;
    std::vector<Line> columns_, rows_;
};

} // namespace teselka
