// CInstallActions: the program's folder, the source drive, system folders and
// environment paths, and a file's version.
#include "Setup/actions/InstallActions.h"
#include "Setup/actions/SystemLibrary.h"

#include "framework/WindowsText.h"

#include <cwctype>

CString CInstallActions::GetModuleDirectory(HMODULE module)
{
    CString path(AfxModuleFileName(module).c_str());
    // With no backslash ReverseFind gives -1 and Left(0) leaves an empty text; otherwise the
    // backslash is kept, so C:\Setup\Setup.exe gives C:\Setup\.
    path = path.Left(path.ReverseFind(L'\\') + 1);
    return path.TrimLeft(L'"');
}

CString CInstallActions::GetSourceDrive()
{
    return GetSourceDrive(CString(GetCommandLineW()));
}

CString CInstallActions::GetSourceDrive(const CString& commandLine)
{
    // A distribution disc is named by a drive root at the end of the command line.
    CString line(commandLine);
    line.TrimRight();
    int length = line.GetLength();
    int colon = line.ReverseFind(L':');
    // The colon must follow a letter; a missing colon (-1) or one at the very start is refused.
    if (colon < 1 || !iswalpha(line[colon - 1]))
        return CString();
    // For "setup.exe D:\" the colon sits two before the end and the last character is a backslash,
    // so "D:\" comes back; a colon earlier in the line, as in "C:\x\setup.exe", gives an empty
    // text.
    if (colon == length - 2 && line[length - 1] == L'\\')
        return line.Right(3);
    if (colon == length - 1)  // "D:" without its backslash still names the root
        return line.Right(2) + L'\\';
    return CString();
}

CString CInstallActions::GetSystemDirectoryPath()
{
    wchar_t buffer[MAX_PATH] = L"";
    UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    // A length of 3 or less (a failed call or a bare root) or one of MAX_PATH or more (the path
    // did not fit) falls back to the fixed path.
    if (length <= 3 || length >= MAX_PATH)
        return CString(L"c:\\windows\\system32");
    return CString(buffer);
}

CString CInstallActions::GetSystemDrive()
{
    wchar_t buffer[MAX_PATH] = L"";
    UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    if (length <= 2 || length >= MAX_PATH)
        return CString(L"C:");
    // Keeps the drive letter and colon, so c:\windows\system32 gives "C:".
    return CString(buffer, 2).MakeUpper();
}

CString CInstallActions::ExpandEnvironmentPath(const CString& name)
{
    const DWORD kRoom = 0x7FFF;
    CString input(name);
    if (input.Find(L'%') < 0)
        input = L"%" + input + L"%";
    CString expanded;
    DWORD length = ExpandEnvironmentStringsW(input, expanded.GetBuffer(kRoom), kRoom);
    expanded.ReleaseBuffer();
    // The length counts the ending null; 0 is a failed call, and kRoom or more is refused as a
    // text that may not have fit.
    if (length == 0 || length >= kRoom)
        return CString();
    expanded.Trim();
    // An undefined variable stays as it was written.
    if (expanded.CompareNoCase(input) == 0)
        return CString();
    return expanded;
}

CString CInstallActions::GetWindowsDirectoryPath()
{
    return ExpandEnvironmentPath(L"windir");
}

DWORD CInstallActions::GetFileVersionMS(const CString& path)
{
    CSystemLibrary version(L"version.dll");
    auto getSize = version.Entry<decltype(&GetFileVersionInfoSizeW)>("GetFileVersionInfoSizeW");
    auto getInfo = version.Entry<decltype(&GetFileVersionInfoW)>("GetFileVersionInfoW");
    auto query = version.Entry<decltype(&VerQueryValueW)>("VerQueryValueW");
    if (!getSize || !getInfo || !query)
        return 0;
    DWORD handle = 0;
    DWORD size = getSize(path, &handle);
    if (size == 0)
        return 0;
    std::vector<BYTE> block(size);
    if (!getInfo(path, 0, size, block.data()))
        return 0;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoLength = 0;
    // The root block "\" holds the fixed version record; a missing or short record gives 0.
    if (!query(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoLength) || !info ||
        infoLength < sizeof(VS_FIXEDFILEINFO))
        return 0;
    // The high word is the major version and the low word the minor, so 6.1 gives 0x00060001.
    return info->dwFileVersionMS;
}
