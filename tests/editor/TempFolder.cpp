// A temporary folder for a test's files.
#include "tests/editor/TempFolder.h"

#include <windows.h>

#include <cwchar>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// What the folder holds, without its "." and "..", by the names Windows gives in UTF-16
// (a test's folders may have names that the code page cannot hold).
std::vector<WIN32_FIND_DATAW> Entries(const std::wstring& folder)
{
    std::vector<WIN32_FIND_DATAW> entries;
    WIN32_FIND_DATAW found;
    // With the pattern folder\* the search lists the folder's contents; a folder that is missing
    // or cannot be read gives INVALID_HANDLE_VALUE, and the function returns an empty list instead
    // of failing.
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // The "." and ".." entries that the search reports are dropped so that RemoveTree
            // never recurses into the folder itself or into its parent.
            if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0)
                entries.push_back(found);
        } while (FindNextFileW(search, &found));
        // The handle is closed only when the search opened one; the loop ends when FindNextFileW
        // finds no further entry.
        FindClose(search);
    }
    return entries;
}

// Removes the folder with everything in it, read-only files included.
void RemoveTree(const std::wstring& folder)
{
    for (const WIN32_FIND_DATAW& entry : Entries(folder)) {
        const std::wstring path = folder + L"\\" + entry.cFileName;
        // Attributes are reset before the delete or the recursive call because DeleteFileW refuses
        // a read-only file.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        // The test uses the attributes that the search captured before the reset, so a sub-folder
        // is still recognised as one.
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(path);
        else
            DeleteFileW(path.c_str());
    }
    // This runs last because RemoveDirectoryW removes only an empty folder; no failure is
    // reported, so the destructor cannot throw from here.
    RemoveDirectoryW(folder.c_str());
}

std::wstring Widened(const std::string& text)
{
    // Each byte of the code page gives at most one UTF-16 unit, so text.size() units are enough.
    // The string is then cut to the count that MultiByteToWideChar returns, which is 0 when the
    // conversion fails.
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], static_cast<int>(wide.size()))));
    return wide;
}

} // namespace

TempFolder::TempFolder()
{
    char temp[MAX_PATH];
    // The temporary path ends in a backslash, so the name is appended directly. For example,
    // process id 4120 with counter 0 gives ...\kivtest4120_0.
    GetTempPathA(MAX_PATH, temp);
    // A folder of that name may be left by an earlier process with the same id: take the next name.
    static unsigned counter = 0;
    for (;;) {
        path = std::string(temp) + "kivtest" + std::to_string(GetCurrentProcessId()) + "_" +
               std::to_string(counter++);
        if (CreateDirectoryA(path.c_str(), nullptr))
            return;
        // Any error other than a name already taken (a missing temporary folder, or no access)
        // ends the loop with an exception instead of repeating it.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create " + path);
    }
}

TempFolder::~TempFolder()
{
    // Removal goes through UTF-16 so that files whose names the code page cannot hold are still
    // found and deleted.
    RemoveTree(Widened(path));
}

std::wstring TempFolder::WideFile(const std::wstring& name) const
{
    // The path is stored as 8-bit text; it is widened on each call and joined to the UTF-16 name,
    // giving a path for the W-suffixed calls.
    return Widened(path) + L"\\" + name;
}

std::vector<std::string> TempFolder::Files() const
{
    std::vector<std::string> names;
    for (const WIN32_FIND_DATAW& entry : Entries(Widened(path))) {
        // Only plain files are listed, in the order the search returns them; sub-folders are left
        // out.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            char name[MAX_PATH * 2] = {};
            // Passing -1 copies the terminating zero as well. The buffer of twice MAX_PATH bytes
            // leaves room for double-byte code pages, and a character that the code page lacks
            // becomes its default character.
            WideCharToMultiByte(CP_ACP, 0, entry.cFileName, -1, name, sizeof name, nullptr, nullptr);
            names.push_back(name);
        }
    }
    return names;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps \r\n as it is. If the file cannot be opened, the iterator is at its end at
    // once, so the result is an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Truncation replaces any old contents of the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    // OPEN_EXISTING makes opening a missing file fail, which gives the empty result.
    // FILE_SHARE_READ allows other readers of the file while this one reads.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[4096];
    DWORD read = 0;
    // Reading stops when ReadFile fails or returns 0 bytes at the end of the file. For example, a
    // 10000-byte file is read as 4096, 4096 and 1808 bytes, and then a final read of 0.
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read)
        bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    // CREATE_ALWAYS creates the file or truncates an existing one; a share mode of 0 keeps other
    // openers out during the write.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    // Short-circuit evaluation skips WriteFile when the open failed. The write counts as whole
    // only if every byte was reported written.
    const bool whole = file != INVALID_HANDLE_VALUE &&
                       WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    CloseHandle(file);
    // The handle is already closed when the exception is thrown.
    if (!whole)
        throw std::runtime_error("cannot write a file of the test");
}

void ResizeFile(const std::string& path, unsigned long long size)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    // If the open failed, SetFilePointerEx fails on the invalid handle, resized stays false and
    // the exception follows. Otherwise the pointer moved to size becomes the new end: a 3-byte
    // file set to 5 gains two zero bytes, and one set to 1 loses two bytes.
    const bool resized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    if (!resized)
        throw std::runtime_error("cannot resize " + path);
}
