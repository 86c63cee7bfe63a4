// Texts that Windows hands over, read whole (see WindowsText.h).
#include "framework/WindowsText.h"
#include <vector>

namespace {

// Windows' longest path, in characters.
const DWORD kLongestPath = 32768;

} // namespace

std::wstring AfxModuleFileName(HMODULE module)
{
    // A name that does not fit is cut to the buffer, and under older Windows left
    // without its terminator: a length that fills the buffer asks for a larger one.
    for (DWORD size = MAX_PATH;; size *= 2) {
        std::vector<WCHAR> buffer(size, L'\0');
        const DWORD length = ::GetModuleFileNameW(module, buffer.data(), size);
        if (length == 0)
            return std::wstring();
        if (length < size)
            return std::wstring(buffer.data(), length);
        if (size > kLongestPath)
            return std::wstring();
    }
}

std::wstring AfxWholeAnswer(const std::function<DWORD(LPWSTR buffer, DWORD size)>& call)
{
    // What the call names (the current folder, an environment variable) may grow
    // between two calls: the size it needs is asked for again a few times.
    std::vector<WCHAR> buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        const DWORD length = call(buffer.data(), (DWORD)buffer.size());
        if (length == 0)
            return std::wstring();
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.assign(length, L'\0');
    }
    return std::wstring();
}

std::wstring AfxStringOfValue(const void* data, DWORD size)
{
    const WCHAR* text = static_cast<const WCHAR*>(data);
    const size_t characters = data ? size / sizeof(WCHAR) : 0;
    size_t length = 0;
    while (length < characters && text[length])
        ++length;
    return std::wstring(text, length);
}

BOOL AfxQueryStringValue(HKEY key, LPCWSTR name, std::wstring& text)
{
    text.clear();
    // The value may grow between asking for its size and reading it: then again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0, size = 0;
        if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
            return FALSE;
        std::vector<BYTE> data(size, 0);
        const LONG status = ::RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS || type != REG_SZ)
            return FALSE;
        text = AfxStringOfValue(data.data(), size < data.size() ? size : (DWORD)data.size());
        return TRUE;
    }
    return FALSE;
}
