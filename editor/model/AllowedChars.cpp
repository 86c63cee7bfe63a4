// The characters that names and entry texts may hold.
#include "editor/model/AllowedChars.h"

#include "framework/CodePage.h"

namespace app {

namespace {

std::string Range(char first, char last)
{
    // Both ends are included and compared as unsigned bytes, so ranges above 0x7F would work too.
    // A first above last gives an empty string.
    std::string range;
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c)
        range += static_cast<char>(c);
    return range;
}

} // namespace

// 26 + 26 + 1 + 15 + 7 + 5 + 10 + 2 bytes make the 92 characters. Their order does not matter to
// the find below.
const std::string AllowedChars = Range('A', 'Z') + Range('a', 'z') + " " + Range('!', '/') +
                                 Range(':', '@') + Range('[', '_') + Range('0', '9') + "\xB0\xB1";

std::string KeepAllowedChars(const std::string& text)
{
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        // Each step moves by one whole character of the code page. A byte is tested against the
        // list only when it is a character by itself, so "A", a two-byte character, then "b"
        // becomes "Ab".
        const std::size_t length = AfxNextChar(text.c_str() + at) - (text.c_str() + at);
        if (length == 1 && AllowedChars.find(text[at]) != std::string::npos)
            kept += text[at];
        at += length;
    }
    return kept;
}

} // namespace app
