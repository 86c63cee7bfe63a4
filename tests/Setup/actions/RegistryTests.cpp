// Tests of the registry value readers and writers, the tree deletion and the RunOnce
// resume entry, on keys of the tests' own.
#include "tests/Setup/actions/SetupTestSupport.h"

#include <gtest/gtest.h>

using setup_test::TestKey;

namespace {

// The root name carries the process id, so test programs running at the same time never share or
// delete each other's keys.
CString OwnRoot()
{
    CString path;
    path.Format(L"Software\\QuorelSetupTests_%lu", GetCurrentProcessId());
    return path;
}

// Stores a value of any type and exact byte size through the registry API directly. This creates
// values the program's own writers never produce, such as odd byte counts. An ASSERT failure here
// returns only from this helper, not from the calling test.
void SetRaw(HKEY root, const CString& path, const wchar_t* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(root, path, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    // The size is passed through unchanged, so a caller may leave out the terminator or split a
    // wide character.
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

class RegistryValues : public ::testing::Test
{
protected:
    // Members are built in declaration order: parent is constructed before key and destroyed after
    // it, and key's path lies under parent's.
    TestKey parent{HKEY_CURRENT_USER, OwnRoot()};
    TestKey key{HKEY_CURRENT_USER, OwnRoot() + L"\\Values"};
};

TEST_F(RegistryValues, StringsRoundTrip)
{
    // The round trip keeps a trailing backslash. An empty string reads back as empty text with
    // success, not as a missing value.
    EXPECT_TRUE(CInstallActions::WriteRegistryString(HKEY_CURRENT_USER, key.Path(), L"InstallDir", L"C:\\Maps\\"));
    CString text;
    EXPECT_TRUE(CInstallActions::ReadRegistryString(HKEY_CURRENT_USER, key.Path(), L"InstallDir", text));
    EXPECT_EQ(text, L"C:\\Maps\\");
    EXPECT_TRUE(CInstallActions::WriteRegistryString(HKEY_CURRENT_USER, key.Path(), L"Empty", L""));
    EXPECT_TRUE(CInstallActions::ReadRegistryString(HKEY_CURRENT_USER, key.Path(), L"Empty", text));
    EXPECT_EQ(text, L"");
}

TEST_F(RegistryValues, MissingKeysAndValuesReadAsEmpty)
{
    // The out text starts non-empty so that the check proves a failed read clears it.
    CString text(L"stale");
    EXPECT_FALSE(CInstallActions::ReadRegistryString(HKEY_CURRENT_USER, key.Path(), L"None", text));
    EXPECT_EQ(text, L"");
    text = L"stale";
    // A missing key fails in the same way as a missing value and also clears the text.
    EXPECT_FALSE(CInstallActions::ReadRegistryString(HKEY_CURRENT_USER, key.Path() + L"\\Missing", L"x", text));
    EXPECT_EQ(text, L"");
    // Writers do not create keys.
    EXPECT_FALSE(CInstallActions::WriteRegistryString(HKEY_CURRENT_USER, key.Path() + L"\\Missing", L"x", L"y"));
    EXPECT_FALSE(CInstallActions::WriteRegistryDword(HKEY_CURRENT_USER, key.Path() + L"\\Missing", L"x", 1));
}

TEST_F(RegistryValues, StringIsItsWholeCharactersUpTo150)
{
    // 13 bytes: half of a seventh character is none.
    SetRaw(HKEY_CURRENT_USER, key.Path(), L"Odd", REG_SZ, L"C:\\abcd", 13);
    // The 13 bytes cover six whole wide characters (12 bytes) and one stray byte, so the reader
    // yields the first six characters, "C:\\abc".
    CString odd;
    EXPECT_TRUE(CInstallActions::ReadRegistryString(HKEY_CURRENT_USER, key.Path(), L"Odd", odd));
    EXPECT_EQ(odd, L"C:\\abc");

    // Stored without terminator: the writer adds one when a zero follows the data.
    std::wstring exact(150, L'e');
    std::wstring stored = exact + L"!";
    // 300 bytes are exactly the 150 'e' characters. The '!' and the terminator are left out, so
    // the reader must end the text at 150 characters without reaching past the data.
    SetRaw(HKEY_CURRENT_USER, key.Path(), L"Exact", REG_SZ, stored.data(), 300);
    CString text;
    EXPECT_TRUE(CInstallActions::ReadRegistryString(HKEY_CURRENT_USER, key.Path(), L"Exact", text));
    EXPECT_EQ(text.GetLength(), 150);
    EXPECT_EQ(text, exact.c_str());

    std::wstring longer(151, L'l');
    // 304 bytes hold the 151 letters plus a terminator. One character over the 150 limit makes the
    // read fail and clear the text.
    SetRaw(HKEY_CURRENT_USER, key.Path(), L"Longer", REG_SZ, longer.c_str(), 304);
    text = L"stale";
    EXPECT_FALSE(CInstallActions::ReadRegistryString(HKEY_CURRENT_USER, key.Path(), L"Longer", text));
    EXPECT_EQ(text, L"");
}

TEST_F(RegistryValues, DwordsAndBinaries)
{
    EXPECT_TRUE(CInstallActions::WriteRegistryDword(HKEY_CURRENT_USER, key.Path(), L"Count", 0xC0FFEE));
    DWORD value = 0;
    EXPECT_TRUE(CInstallActions::ReadRegistryDword(HKEY_CURRENT_USER, key.Path(), L"Count", value));
    EXPECT_EQ(value, 0xC0FFEEu);
    // A missing DWORD fails and resets the out value to 0, not leaving the earlier 0xC0FFEE.
    EXPECT_FALSE(CInstallActions::ReadRegistryDword(HKEY_CURRENT_USER, key.Path(), L"None", value));
    EXPECT_EQ(value, 0u);

    const BYTE bytes[] = {1, 2, 3};
    EXPECT_TRUE(CInstallActions::WriteRegistryBinary(HKEY_CURRENT_USER, key.Path(), L"Blob", bytes, 3));
    BYTE read[8] = {};
    DWORD size = sizeof(read), type = 0;
    // The binary value is read back with RegGetValueW directly. This checks that the writer stored
    // type REG_BINARY and exactly the 3 bytes given, with no padding.
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, key.Path(), L"Blob", RRF_RT_ANY, &type, read, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(read[2], 3);
}

TEST_F(RegistryValues, DeleteRegistryTree)
{
    // Builds subkeys two levels deep under Tree, so the deletion must remove nested keys and not
    // only empty ones.
    key.CreateSubkey(L"Tree\\A\\B");
    key.CreateSubkey(L"Tree\\C");
    EXPECT_TRUE(CInstallActions::DeleteRegistryTree(HKEY_CURRENT_USER, key.Path() + L"\\Tree"));
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.Path() + L"\\Tree", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    // Deleting a tree that is already gone still succeeds. A path whose parent key is missing
    // fails. So do a path without a backslash and one that starts with a backslash.
    EXPECT_TRUE(CInstallActions::DeleteRegistryTree(HKEY_CURRENT_USER, key.Path() + L"\\Tree"));
    EXPECT_FALSE(CInstallActions::DeleteRegistryTree(HKEY_CURRENT_USER, key.Path() + L"\\No\\Parent"));
    EXPECT_FALSE(CInstallActions::DeleteRegistryTree(HKEY_CURRENT_USER, L"NoBackslash"));
    EXPECT_FALSE(CInstallActions::DeleteRegistryTree(HKEY_CURRENT_USER, L"\\Leading"));
}

// Removes the RunOnce value again, whatever the test did, so that the prefix never
// starts this program after a restart.
class ResumeValueGuard
{
public:
    // Deletes the resume value under HKEY_LOCAL_MACHINE's RunOnce key. If that key cannot be
    // opened for writing, the destructor does nothing.
    ~ResumeValueGuard()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunOnce, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueW(key, L"QuorelInstallResume");
            RegCloseKey(key);
        }
    }
    static constexpr const wchar_t* kRunOnce = L"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
};

TEST(InstallResume, WritesAndClearsTheCommandLine)
{
    // The guard is declared before any assertion, so its destructor runs even when ASSERT_TRUE
    // leaves the test early.
    ResumeValueGuard guard;
    ASSERT_TRUE(CInstallActions::SetInstallResume());
    CString text;
    EXPECT_TRUE(CInstallActions::ReadRegistryString(HKEY_LOCAL_MACHINE, ResumeValueGuard::kRunOnce,
                                                    L"QuorelInstallResume", text));
    // The stored text is this process's own command line, cut to its first 150 characters, the
    // reader's limit.
    EXPECT_EQ(text, CString(GetCommandLineW()).Left(150));
    // The second read still succeeds and yields empty text, so clearing leaves an empty value in
    // place rather than deleting it.
    EXPECT_TRUE(CInstallActions::ClearInstallResume());
    EXPECT_TRUE(CInstallActions::ReadRegistryString(HKEY_LOCAL_MACHINE, ResumeValueGuard::kRunOnce,
                                                    L"QuorelInstallResume", text));
    EXPECT_EQ(text, L"");
}

}  // namespace
