// Tests of the program folder, the source drive, system folders, environment paths
// and file versions.
#include "tests/Setup/actions/SetupTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, ModuleDirectoryEndsInABackslash)
{
    // With no argument GetModuleDirectory names the folder of this test program. The check drops
    // the one trailing backslash, then compares with the support library's program folder,
    // ignoring case.
    CString folder = CInstallActions::GetModuleDirectory();
    EXPECT_EQ(folder.Right(1), L"\\");
    EXPECT_EQ(folder.Left(folder.GetLength() - 1).CompareNoCase(setup_test::ProgramFolder()), 0);
}

TEST(Paths, ModuleDirectoryIsWholeHoweverLongItsPath)
{
    // A module in a folder whose path is longer than MAX_PATH: that folder, never its parent.
    setup_test::TempFolder temp;
    CString folder = temp.Path();
    // Each pass adds a backslash and a 36-character name, 37 characters in all, and creates that
    // folder. The loop stops at the first path longer than MAX_PATH. Every level must exist before
    // the next one can be created.
    while (folder.GetLength() <= MAX_PATH) {
        folder += L"\\abcdefghijklmnopqrstuvwxyz0123456789";
        ASSERT_TRUE(CreateDirectoryW(folder, nullptr));
    }
    const CString copy = folder + L"\\module.dll";
    ASSERT_TRUE(CopyFileW(setup_test::HelperPath(L"setup_test_module.dll"), copy, FALSE));
    HMODULE module = LoadLibraryW(copy);
    ASSERT_NE(module, nullptr);
    // The expected text is the whole deep folder plus one backslash. A result cut at MAX_PATH
    // characters, or one that stops at an ancestor folder, fails this check.
    EXPECT_EQ(CInstallActions::GetModuleDirectory(module), folder + L"\\");
    FreeLibrary(module);
}

TEST(Paths, SourceDriveIsADriveRootAtTheEndOfTheCommandLine)
{
    // Cases in order: a quoted program path followed by a drive root; a lower-case letter, which
    // is kept as given; trailing spaces, which are dropped; a bare "D:", which gains its
    // backslash. Then: a lone program path, quoted or not, has no drive. A colon with no letter
    // before it is rejected, and empty text gives empty text.
    EXPECT_EQ(CInstallActions::GetSourceDrive(L"\"C:\\Install\\Setup.exe\" D:\\"), L"D:\\");
    EXPECT_EQ(CInstallActions::GetSourceDrive(L"Setup.exe e:\\"), L"e:\\");
    EXPECT_EQ(CInstallActions::GetSourceDrive(L"Setup.exe D:\\  "), L"D:\\");
    EXPECT_EQ(CInstallActions::GetSourceDrive(L"Setup.exe D:"), L"D:\\");
    EXPECT_EQ(CInstallActions::GetSourceDrive(L"\"C:\\Install\\Setup.exe\""), L"");
    EXPECT_EQ(CInstallActions::GetSourceDrive(L"C:\\Install\\Setup.exe"), L"");
    EXPECT_EQ(CInstallActions::GetSourceDrive(L"Setup.exe"), L"");
    EXPECT_EQ(CInstallActions::GetSourceDrive(L"Setup.exe :\\"), L"");
    EXPECT_EQ(CInstallActions::GetSourceDrive(L""), L"");
    // This test program was started by its own name.
    EXPECT_EQ(CInstallActions::GetSourceDrive(), L"");
}

TEST(Paths, SystemFolderAndDrive)
{
    CString system = CInstallActions::GetSystemDirectoryPath();
    CString tail = system.Mid(system.ReverseFind(L'\\') + 1);
    // Either last component is accepted, so the test holds whichever of the two system folders the
    // reader returns. A failure prints the whole path.
    EXPECT_TRUE(tail.CompareNoCase(L"system32") == 0 || tail.CompareNoCase(L"syswow64") == 0) << system.ToAnsi();
    // The drive is the first two characters of the system folder in upper case, with no backslash:
    // "c:\\windows\\system32" gives "C:".
    EXPECT_EQ(CInstallActions::GetSystemDrive(), system.Left(2).MakeUpper());
    EXPECT_EQ(CInstallActions::GetSystemDrive().GetLength(), 2);
}

TEST(Paths, EnvironmentPaths)
{
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    // ExpandEnvironmentPath takes a bare variable name as well as percent-delimited text. The bare
    // name "windir" must equal what GetWindowsDirectoryW reports.
    EXPECT_EQ(CInstallActions::ExpandEnvironmentPath(L"windir").CompareNoCase(windows), 0);
    EXPECT_EQ(CInstallActions::GetWindowsDirectoryPath().CompareNoCase(windows), 0);
    // An undefined variable, bare or between percent signs, yields empty text rather than the
    // unexpanded input.
    EXPECT_EQ(CInstallActions::ExpandEnvironmentPath(L"SETUP_TEST_UNDEFINED_VARIABLE"), L"");
    EXPECT_EQ(CInstallActions::ExpandEnvironmentPath(L"%SETUP_TEST_UNDEFINED_VARIABLE%"), L"");

    SetEnvironmentVariableW(L"SETUP_TEST_FOLDER", L"  C:\\Some Folder ");
    // The bare name gives the value trimmed at both ends. In the second case the whole expanded
    // text is trimmed, so the value's trailing space, now inside the path, survives.
    EXPECT_EQ(CInstallActions::ExpandEnvironmentPath(L"SETUP_TEST_FOLDER"), L"C:\\Some Folder");
    EXPECT_EQ(CInstallActions::ExpandEnvironmentPath(L"%SETUP_TEST_FOLDER%\\bin"), L"C:\\Some Folder \\bin");
    // Passing null deletes the variable, so later tests see it undefined.
    SetEnvironmentVariableW(L"SETUP_TEST_FOLDER", nullptr);
}

TEST(Paths, FileVersionOfASystemLibrary)
{
    CString kernel32 = CInstallActions::GetSystemDirectoryPath() + L"\\kernel32.dll";
    DWORD version = CInstallActions::GetFileVersionMS(kernel32);
    // GetFileVersionMS returns the high DWORD of the version, so HIWORD is the major number. For
    // kernel32 that number is expected to be at least 5.
    EXPECT_GE(HIWORD(version), 5u);
    // A file that cannot be found gives 0 rather than a failure.
    EXPECT_EQ(CInstallActions::GetFileVersionMS(L"C:\\no such folder\\none.dll"), 0u);
}

}  // namespace
