#include "non_exchange.h"

#include "formats/non_file.h"
#include "play/grid_picture.h"

namespace editor {

std::string nonTextOf(const board::Grid& answer, const std::string& title, const std::string& author)
{
    solve::NonPuzzle out;
    out.title = title;
    out.author = author;
    const solve::Picture picture = solve::pictureOf(answer);
    out.puzzle = solve::cluesOf(picture);
    out.goal = picture;
    return solve::formatNon(out);
}

} // namespace editor
