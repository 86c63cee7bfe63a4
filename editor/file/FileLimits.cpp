// What the editor holds of a checklist file.
#include "editor/file/FileLimits.h"

#include "editor/file/KivFile.h"

namespace app {

bool IsWithinLimits(const std::string& path)
{
    KivInputFile_t in(path);
    if (!in)
        return true;
    // The size is checked before any byte is scanned, so a file beyond largestFile is refused
    // without being read line by line.
    if (in.IsTooLarge())
        return false;
    std::streambuf& text = *in.rdbuf();
    unsigned long lines = 0;
    int previous = '\n';
    for (int c = text.sbumpc(); c != std::char_traits<char>::eof(); previous = c, c = text.sbumpc()) {
        if (previous == '\n' && c != '\n' && c != '*' && ++lines > mostLines)
            return false;
    }
    return true;
}

std::string LimitsText()
{
    // Integer division turns the byte limit into whole MiB: 67108864 / 1048576 gives 64.
    return std::to_string(largestFile / (1024 * 1024)) + " MiB and " + std::to_string(mostLines) + " lines";
}

} // namespace app
