// Bytes of a file shown in a message: what a terminal or a dialog would obey as a command never reaches it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace board {

// How many characters of an offending line a message quotes.
inline constexpr std::size_t QuotedCharacters = 40;

// `bytes` with printable ASCII (space to '~') and well-formed UTF-8 characters as they are, and every
// other byte as \xHH in lower-case hex: control bytes (ESC is \x1b, CR is \x0d, tab is \x09), DEL, the
// C1 controls U+0080 … U+009F (some terminals obey them), and any byte of a malformed, overlong,
// surrogate or out-of-range sequence. A backslash stands as it is. Each shown character or escaped byte
// counts as one; past `maxCharacters` the text is cut and ends in "…". The result is printable UTF-8,
// so passing it through again changes nothing but the cut.
inline std::string printable(std::string_view bytes, std::size_t maxCharacters = QuotedCharacters)
{
    constexpr char hex[] = "0123456789abcdef";
    std::string out;
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (shown == maxCharacters) {
            out += "\xE2\x80\xA6";
            break;
        }
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The length of a well-formed UTF-8 sequence starting at i, or 0 (Unicode's table of them).
        std::size_t length = 0;
        if (c >= 0x20 && c < 0x7f) {
            length = 1;
        } else if (c >= 0xc2 && c <= 0xf4) {
            const std::size_t need = c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
            unsigned char low = 0x80, high = 0xbf; // the range of the second byte
            if (c == 0xe0)
                low = 0xa0;
            else if (c == 0xed)
                high = 0x9f;
            else if (c == 0xf0)
                low = 0x90;
            else if (c == 0xf4)
                high = 0x8f;
            bool ok = i + need <= bytes.size();
            for (std::size_t k = 1; ok && k < need; ++k) {
                const auto b = static_cast<unsigned char>(bytes[i + k]);
                ok = k == 1 ? b >= low && b <= high : b >= 0x80 && b <= 0xbf;
            }
            // U+0080 … U+009F are C2 80 … C2 9F.
            if (ok && !(c == 0xc2 && static_cast<unsigned char>(bytes[i + 1]) < 0xa0))
                length = need;
        }
        if (length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
        }
        ++shown;
    }
    return out;
}

} // namespace board
