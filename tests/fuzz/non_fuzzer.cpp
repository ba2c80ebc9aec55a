// libFuzzer target of the .non reader: never crashes, accepts only well-formed puzzles within the limits,
// names a line of the file in every fault with a message of printable UTF-8 alone, and whatever it
// accepts writes back and reads back the same.
#include "formats/non_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace solve;

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "non reader broken: %s\n", what); // unbuffered, so it survives the abort
    std::abort();
}

void checkShape(const NonPuzzle& p)
{
    const Puzzle& q = p.puzzle;
    if (q.width < 1 || q.width > MaxSide || q.height < 1 || q.height > MaxSide)
        broken("size outside 1 … MaxSide");
    if (q.rows.size() != static_cast<std::size_t>(q.height) || q.columns.size() != static_cast<std::size_t>(q.width))
        broken("not one clue per line");
    for (const auto* clues : {&q.rows, &q.columns})
        for (const Clue& clue : *clues)
            for (int run : clue)
                if (run < 1 || run > MaxSide + 1)
                    broken("a run outside 1 … MaxSide + 1");
    if (p.goal) {
        if (p.goal->width != q.width || p.goal->height != q.height
            || p.goal->cells.size() != static_cast<std::size_t>(q.width) * q.height)
            broken("goal of another size");
        for (std::uint8_t c : p.goal->cells)
            if (c > 1)
                broken("goal cell not 0 or 1");
    }
}

// Whether `s` is UTF-8 a terminal shows and does not obey: decoded here code point by code point, with no
// control character (C0, DEL, C1), no overlong form, no surrogate, nothing past U+10FFFF.
bool printableUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int follow = 0;
        std::uint32_t cp = c;
        if (c >= 0xf0 && c < 0xf8) {
            follow = 3;
            cp = c & 0x07;
        } else if (c >= 0xe0 && c < 0xf0) {
            follow = 2;
            cp = c & 0x0f;
        } else if (c >= 0xc0 && c < 0xe0) {
            follow = 1;
            cp = c & 0x1f;
        } else if (c >= 0x80) {
            return false;
        }
        for (int k = 1; k <= follow; ++k) {
            if (i + k >= s.size())
                return false;
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xc0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3f);
        }
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[follow] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) || cp < 0x20 || (cp >= 0x7f && cp <= 0x9f))
            return false;
        i += follow + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const NonParse parsed = parseNon(text);
    if (!parsed.puzzle) {
        // Lines as an editor counts them: CR LF, LF and CR each end one.
        std::size_t lines = 1;
        for (std::size_t i = 0; i < text.size(); ++i)
            lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        if (parsed.error.what.empty() || parsed.error.fault == NonFault::None)
            broken("a fault without a message or kind");
        if (!printableUtf8(parsed.error.what))
            broken("a fault's message holds a byte that is not printable UTF-8");
        if (parsed.error.line < 0 || static_cast<std::size_t>(parsed.error.line) > lines)
            broken("a fault on a line the file does not have");
        return 0;
    }
    if (text.size() > MaxNonBytes)
        broken("accepted more than MaxNonBytes");
    checkShape(*parsed.puzzle);

    const std::string written = formatNon(*parsed.puzzle);
    const NonParse again = parseNon(written);
    if (!again.puzzle)
        broken("what it wrote does not read back");
    if (again.puzzle->puzzle != parsed.puzzle->puzzle)
        broken("the clues changed on the way back");
    if (again.puzzle->goal != parsed.puzzle->goal)
        broken("the goal changed on the way back");
    if (formatNon(*again.puzzle) != written)
        broken("writing what was read back gives other bytes");
    return 0;
}
