// The editor program among folders whose names the code page cannot hold, each beside
// its look-alike (the name that Windows' 8-bit calls give for it, "Lódz" for "Łódź"
// under 1252), which holds a decoy: started in such a current folder, with its
// temporary folder there, and started as a copy there or in a folder whose path takes
// more than MAX_PATH bytes of a double-byte code page. Run under several code pages.
#include "tests/editor/shell/ProgramTest.h"

#include "framework/CodePage.h"

#include <algorithm>
#include <vector>

namespace {

// "Łódź": no single-byte code page but 1250 holds all of it, nor does 932.
const std::wstring lodz = L"\u0141\u00F3d\u017A";

// The text in the code page's bytes, "?" for what it cannot hold; held tells whether it holds all.
std::string Narrowed(const std::wstring& text, bool& held)
{
    BOOL usedDefault = FALSE;
    char bytes[2048] = {};
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, bytes, sizeof bytes - 1, "?", &usedDefault);
    held = !usedDefault;
    return bytes;
}

std::string Narrowed(const std::wstring& text)
{
    bool held = false;
    return Narrowed(text, held);
}

// The name that Windows' 8-bit calls give for it: the code page's best fit.
std::wstring LookAlike(const std::wstring& name)
{
    char bytes[512] = {};
    ::WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, bytes, sizeof bytes - 1, nullptr, nullptr);
    wchar_t wide[512] = {};
    ::MultiByteToWideChar(CP_ACP, 0, bytes, -1, wide, 511);
    return wide;
}

// The names of the files in a folder.
std::vector<std::wstring> FilesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::wstring RegistryText(HKEY root, const wchar_t* path)
{
    wchar_t text[2048] = {};
    DWORD size = sizeof text - sizeof(wchar_t);
    ::RegGetValueW(root, path, nullptr, RRF_RT_REG_SZ, nullptr, text, &size);
    return text;
}

class ProgramFolders : public Program {
protected:
    // A folder of the test's and its look-alike beside it, when the code page has one
    // that can name a folder ("?" cannot) other than it.
    void MakeFolders(const std::wstring& name)
    {
        real = temp.WideFile(name);
        ASSERT_TRUE(::CreateDirectoryW(real.c_str(), nullptr));
        const std::wstring lookAlike = LookAlike(name);
        nearOne.clear();
        if (lookAlike != name && lookAlike.find(L'?') == std::wstring::npos) {
            nearOne = temp.WideFile(lookAlike);
            ASSERT_TRUE(::CreateDirectoryW(nearOne.c_str(), nullptr));
        }
    }

    // Starts a copy of the program in the real folder from now on.
    void CopyProgram()
    {
        const std::wstring built = program;
        program = real + L"\\KIV.exe";
        ASSERT_TRUE(::CopyFileW(built.c_str(), program.c_str(), FALSE));
    }

    // The file type names the program that runs, as Windows names it.
    void ExpectRegisteredAsItself() const
    {
        EXPECT_EQ(L"\"" + program + L"\" \"%1\"", RegistryText(HKEY_CLASSES_ROOT, L"KivDocument\\shell\\open\\command"))
            << "the code page's look-alike: " << Narrowed(program);
        EXPECT_EQ(program + L",0", RegistryText(HKEY_CLASSES_ROOT, L"KivDocument\\DefaultIcon"));
    }

    std::wstring real;
    std::wstring nearOne;   // empty when there is no look-alike
};

} // namespace

TEST_F(ProgramFolders, ARelativeNameOpensTheFileInTheCurrentFolderOrIsRefusedByItsPath)
{
    MakeFolders(lodz);
    WriteBytes(real + L"\\a.kiv", ReadBytes(WriteChecklistFile("a.kiv")));
    // The look-alike's file is damaged: opened, it would be reported as corrupt.
    const std::string decoy = "not a checklist";
    if (!nearOne.empty())
        WriteBytes(nearOne + L"\\a.kiv", decoy);
    folder = real;
    bool held = false;
    const std::string shown = Narrowed(real + L"\\a.kiv", held);
    if (held) {
        HWND main = Start("a.kiv");
        ASSERT_NE(nullptr, main);
        EXPECT_EQ("a.kiv - Pellorin", TextOf(main));
        EXPECT_TRUE(Close(main));
        return;
    }
    EXPECT_EQ(shown + " contains an invalid path.", StoppedWith("a.kiv"));
    if (!nearOne.empty()) {
        EXPECT_EQ(decoy, ReadBytes(nearOne + L"\\a.kiv"));
    }
}

TEST_F(ProgramFolders, TheCrashRecordLandsInTheTemporaryFolderWhateverItsName)
{
    const DWORD number = 1;
    registry.SetOem(REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number));
    // "Łódź", and two Chinese characters, which a single-byte code page has no look-alike of.
    for (const std::wstring& name : {lodz, std::wstring(L"\u4E2D\u6587")}) {
        SCOPED_TRACE(Narrowed(name));
        MakeFolders(name);
        ::SetEnvironmentVariableW(L"TMP", real.c_str());
        ::SetEnvironmentVariableW(L"TEMP", real.c_str());
        EXPECT_EQ(registryMessage, StoppedWith(""));
        const std::string log = ReadBytes(real + L"\\Pellorin\\Pellorin.log");
        EXPECT_NE(std::string::npos, log.find("; Reg name: OEM")) << log;
        if (!nearOne.empty()) {
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW((nearOne + L"\\Pellorin").c_str()));
        }
    }
}

TEST_F(ProgramFolders, ACopyInAFolderTheCodePageCannotHoldNamesItselfAndLooksBesideItself)
{
    MakeFolders(lodz);
    CopyProgram();
    // Beside the look-alike: a help file, and a language library naming the program otherwise.
    if (!nearOne.empty()) {
        WriteBytes(nearOne + L"\\KIV.HLP", "not a help file");
        ASSERT_TRUE(::CopyFileW(AfxWideOf(BuildProgram("tests\\editor\\shell\\kiv_decoy_language.dll").c_str()).c_str(),
                                (nearOne + L"\\KIVLOC.dll").c_str(), FALSE));
    }
    HWND main = Start("");
    ASSERT_NE(nullptr, main);
    ExpectRegisteredAsItself();
    ::PostMessageA(main, WM_COMMAND, 57670, 0);   // Help
    HWND box = kiv->WaitForDialog();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Pellorin", TextOf(box));
    EXPECT_EQ("Help is not available: the help file " + Narrowed(real + L"\\KIV.HLP") + " was not found.",
              MessageOf(box));
    Press(box, IDOK);
    EXPECT_TRUE(Close(main));
}

TEST_F(ProgramFolders, ACopyInAFolderOfMoreBytesThanMaxPathNamesItselfWholeAndSavesThere)
{
    // 140 hiragana: two bytes each under 932, more than MAX_PATH bytes with the folders above.
    std::wstring name;
    for (int i = 0; i < 140; ++i)
        name += static_cast<wchar_t>(0x3042 + i % 40);
    MakeFolders(name);
    CopyProgram();
    const std::wstring file = real + L"\\a.kiv";
    WriteBytes(file, ReadBytes(WriteChecklistFile("a.kiv")));
    bool held = false;
    Narrowed(file, held);
    HWND main = Start(held ? L"\"" + file + L"\"" : L"");
    ASSERT_NE(nullptr, main);
    ExpectRegisteredAsItself();
    if (held) {
        EXPECT_EQ("a.kiv - Pellorin", TextOf(main));
        // The first group deleted and the file saved through a temporary file beside it,
        // which is gone afterwards. A message about the save would keep the command from
        // returning.
        DWORD_PTR answer = 0;
        EXPECT_TRUE(::SendMessageTimeoutA(main, WM_COMMAND, 32801, 0, SMTO_NORMAL, 60000, &answer));   // Delete
        EXPECT_TRUE(::SendMessageTimeoutA(main, WM_COMMAND, 57603, 0, SMTO_NORMAL, 60000, &answer));   // Save
        const std::string saved = ReadBytes(file);
        EXPECT_EQ(std::string::npos, saved.find("Before Start"));
        EXPECT_NE(std::string::npos, saved.find("<0Emergency"));
        EXPECT_EQ((std::vector<std::wstring>{L"KIV.exe", L"a.kiv"}), FilesIn(real));
    }
    EXPECT_TRUE(Close(main));
}
