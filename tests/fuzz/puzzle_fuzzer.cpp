// libFuzzer target of the puzzle reader: never crashes, and whatever it accepts writes back and
// reads back as the same board.
#include "core/puzzle_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace board;

namespace {

[[noreturn]] void broken(const char* what)
{
    __builtin_printf("round trip broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = parsePuzzle(bytes);
    if (!parsed)
        return 0;

    const Int16 n = parsed->size;
    if (n < MinPuzzleSize || n > MaxPuzzleSize)
        broken("size outside the bounds");
    if (bytes.size() > MaxPuzzleBytes)
        broken("accepted more than a puzzle's worth of bytes");

    Grid answer(n);
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y) {
            const Int16 v = cellValue(*parsed, x, y);
            if (v < 0 || v > 9)
                broken("cell value is not one digit");
            answer(x, y) = v;
        }

    const std::string written = formatPuzzle(answer);
    const std::size_t cells = std::size_t(n) * n;
    if (written.size() != std::to_string(n).size() + cells + 5)
        broken("written file has the wrong length");
    const auto again = parsePuzzle(written);
    if (!again)
        broken("written file does not read back");
    if (again->size != n)
        broken("size changed");
    if (again->cells.size() != cells)
        broken("written cell string is not size * size long");
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y)
            if (cellValue(*again, x, y) != answer(x, y))
                broken("a cell changed");
    // Writing what was read back gives the same bytes again.
    if (formatPuzzle(answer) != written)
        broken("writing is not stable");
    return 0;
}
