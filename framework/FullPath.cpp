// The full path of a file name (see FullPath.h).
#include "framework/FullPath.h"
#include "framework/CodePage.h"
#include "framework/WindowsText.h"
#include <string>

BOOL AfxFullPathOf(LPCTSTR name, CString& full)
{
    // A null name is treated as empty, and an empty name comes back as it is with TRUE.
    full = name ? name : _T("");
    if (full.IsEmpty())
        return TRUE;
    const std::wstring given = AfxWideOf(full.GetString());
    const std::wstring path =
        AfxWholeAnswer([&given](LPWSTR buffer, DWORD size) { return ::GetFullPathNameW(given.c_str(), size, buffer, nullptr); });
    if (path.empty())
        return TRUE;
    // TRUE only when the code page holds the whole path exactly.
    return AfxNameFromWide(path.c_str(), full);
}
