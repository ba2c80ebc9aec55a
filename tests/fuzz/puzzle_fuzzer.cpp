// libFuzzer target of the puzzle reader: never crashes, takes its cells from between the quotes, and
// whatever it accepts writes back and reads back as the same board.
#include "formats/puzzle_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace board;

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "round trip broken: %s\n", what); // unbuffered, so it survives the abort
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = parsePuzzle(bytes);
    if (!parsed)
        return 0;

    // The cells are what stands between the first two quotes of the file, read column by column.
    const std::size_t open = bytes.find('"');
    const std::size_t close = open == std::string_view::npos ? open : bytes.find('"', open + 1);
    if (close == std::string_view::npos)
        broken("accepted a line without its two quotes");
    const std::string_view raw = bytes.substr(open + 1, close - open - 1);
    if (parsed->cells != raw)
        broken("the cell string is not the bytes between the quotes");

    const Int16 n = parsed->size;
    if (n < MinPuzzleSize || n > MaxPuzzleSize)
        broken("size outside the bounds");
    if (bytes.size() > MaxPuzzleBytes)
        broken("accepted more than a puzzle's worth of bytes");

    // Up to the first byte above ASCII, a character is a byte: the cells there are checked by place.
    std::size_t ascii = 0;
    while (ascii < raw.size() && static_cast<unsigned char>(raw[ascii]) < 0x80)
        ++ascii;
    Grid answer(n);
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y) {
            const Int16 v = cellValue(*parsed, x, y);
            if (v < 0 || v > 9)
                broken("cell value is not one digit");
            const std::size_t k = std::size_t(x) * std::size_t(n) + std::size_t(y);
            if (ascii == raw.size() || k < ascii) {
                const char c = k < raw.size() ? raw[k] : '0';
                if (v != (c >= '0' && c <= '9' ? c - '0' : 0))
                    broken("a cell's value is not the digit at its column-major place");
            }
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
    return 0;
}
