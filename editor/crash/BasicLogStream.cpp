// The crash log's stream.
#include "editor/crash/BasicLogStream.h"

#include "framework/CodePage.h"
#include "framework/WindowsText.h"

#include <windows.h>

namespace app {

namespace {

const char logName[] = "Pellorin";

// The temporary folder as the editor names it: taken whole in UTF-16, and where the code
// page cannot hold it, by its short name. False when it has no name the code page holds.
bool TemporaryFolder(std::string& folder)
{
    const std::wstring temp = AfxWholeAnswer([](LPWSTR buffer, DWORD size) { return ::GetTempPathW(size, buffer); });
    if (temp.empty())
        return false;
    ::CreateDirectoryW(temp.c_str(), nullptr);
    CString name;
    if (!AfxNameFromWide(temp.c_str(), name)) {
        const std::wstring shortName = AfxWholeAnswer(
            [&temp](LPWSTR buffer, DWORD size) { return ::GetShortPathNameW(temp.c_str(), buffer, size); });
        if (shortName.empty() || !AfxNameFromWide(shortName.c_str(), name))
            return false;
    }
    folder = name.GetString();
    return true;
}

} // namespace

BasicLogStream_t::BasicLogStream_t()
{
    std::string folder;
    if (!TemporaryFolder(folder)) {
        setstate(std::ios_base::badbit);
        return;
    }
    folder += logName;
    folder += "\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    path = folder + logName + ".log";
    open(path, std::ios_base::out | std::ios_base::app);
}

void AppendToLog(const std::string& record)
{
    BasicLogStream_t log;
    if (log.good())
        log << record;
}

} // namespace app
