// Between the board's column-first grids and the solver's row-major pictures.
#include "play/grid_picture.h"

namespace solve {

Picture pictureOf(const board::Grid& grid)
{
    const int n = grid.size();
    Picture picture(n, n);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            picture.set(x, y, grid(x, y) == board::Filled);
    return picture;
}

board::Grid gridOf(const Picture& picture)
{
    const int n = picture.width;
    board::Grid grid(static_cast<board::Int16>(n));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            grid(x, y) = picture.at(x, y) ? board::Filled : board::Empty;
    return grid;
}

} // namespace solve
