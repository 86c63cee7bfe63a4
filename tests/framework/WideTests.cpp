// The UTF-16 build of the framework, as Setup uses it: texts, dialogs with their
// data exchange, message boxes answered by the hook, and the clipboard.
#include "framework/Framework.h"
#include "tests/framework/TestIds.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

// Stops the build unless TCHAR is two bytes, so every L"" literal here has the same character type
// as the framework's CString.
static_assert(sizeof(TCHAR) == 2, "this test is built for the UTF-16 framework");

namespace {

// Binds the name and number controls to the two fields below. The test shows DoDataExchange
// filling the controls before the hook answers and reading them back when OK is pressed.
class CNameDialog : public CDialog
{
public:
    CNameDialog() : CDialog(IDD_NUMBER) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_name);
        DDX_Text(pDX, IDC_NUMBER, m_number);
    }
    // These starting values are what the controls show first; the first answer reads the name back
    // to check the non-ASCII characters arrive whole.
    CString m_name = L"Gr\u00FC\u00DFe";
    int m_number = -5;
};

} // namespace

TEST(WideFramework, StringsKeepCharactersOutsideTheCodePage)
{
    EXPECT_EQ(CString(L"Gr\u00FC\u00DFe \u03A9"), AfxLoadText(IDS_WIDE_TEXT));
    EXPECT_EQ(CString(L"Ready"), AfxLoadText(AFX_IDS_IDLEMESSAGE));
}

TEST(WideFramework, ADialogExchangesWideTextsAndNumbers)
{
    CNameDialog dialog;
    CTestHook hook;
    CString shown;
    // Queued answers are used in order. This first one types a number that is no integer, so the
    // OK exchange fails, shows a message box and leaves the dialog open for the second answer.
    hook.AnswerDialog([&](CDialog& d) {
        d.GetDlgItemText(IDC_NAME, shown);
        d.SetDlgItemText(IDC_NAME, L"\u03A9mega");
        d.SetDlgItemText(IDC_NUMBER, L"x");
        return IDOK;
    });
    // Answers the "enter an integer" box that the rejected "x" raises, between the two dialog
    // answers.
    hook.AnswerMessageBox(IDOK);
    hook.AnswerDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NUMBER, L"-17");
        return IDOK;
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(CString(L"Gr\u00FC\u00DFe"), shown);
    EXPECT_EQ(CString(L"\u03A9mega"), dialog.m_name);
    EXPECT_EQ(-17, dialog.m_number);
    // One entry per answer, in order: dialog, message box, dialog. That makes index 1 the message
    // box text.
    ASSERT_EQ(3u, hook.Log().size());
    EXPECT_EQ(CString(L"Please enter an integer."), hook.Log()[1].text);
}

TEST(WideFramework, FilesAndTheClipboardTakeWidePaths)
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    // A non-ASCII file name, so creating, opening and reporting the path all go through the wide
    // calls.
    CString path = CString(folder) + L"\u00FCber.bin";
    {
        // The inner scope closes the file before it is opened again for reading.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write("x", 1);
    }
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    EXPECT_EQ(1u, file.GetLength());
    EXPECT_EQ(path, file.GetFilePath());
    file.Close();
    ::DeleteFileW(path);

    // The source takes the cached block; the data object attached afterwards should see the
    // registered format on the clipboard.
    CLIPFORMAT format = (CLIPFORMAT)::RegisterClipboardFormatW(L"FRAMEWORK WIDE TEST");
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    COleDataSource* source = new COleDataSource;
    source->CacheGlobalData(format, block);
    source->SetClipboard();
    COleDataObject data;
    data.AttachClipboard();
    EXPECT_TRUE(data.IsDataAvailable(format));
}

namespace {

CString ProgramStem()
{
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString stem = path;
    // Drops everything from the last '.', e.g. C:\t\run.exe becomes C:\t\run.
    return stem.Left(stem.ReverseFind(L'.'));
}

CString FolderOfProgram()
{
    CString stem = ProgramStem();
    // The +1 keeps the trailing backslash: C:\t\run becomes C:\t\.
    return stem.Left(stem.ReverseFind(L'\\') + 1);
}

} // namespace

TEST(WideFramework, TheLanguageLibraryBesideTheProgramIsFoundByItsLanguageNameAndRunsNoCode)
{
    CString built = FolderOfProgram() + L"framework_test_language.dll";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(built));
    wchar_t language[16] = {};
    // The abbreviated language name is appended to the stem: with "ENU", run.exe looks for
    // runENU.dll, with runLOC.dll as the fallback.
    ASSERT_TRUE(::GetLocaleInfoW(MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT), LOCALE_SABBREVLANGNAME,
                                 language, 16));
    CString named = ProgramStem() + language + L".dll";
    CString fallback = ProgramStem() + L"LOC.dll";
    ::DeleteFileW(named);
    ::DeleteFileW(fallback);
    // With neither name present, no library is found.
    EXPECT_EQ(nullptr, AfxLoadLanguageLibrary(::GetModuleHandleW(nullptr)));

    // Each name is tried alone, because the copy is deleted at the end of the loop before the next
    // one is made.
    for (const CString& name : { named, fallback }) {
        ASSERT_TRUE(::CopyFileW(built, name, FALSE));
        HINSTANCE library = AfxLoadLanguageLibrary(::GetModuleHandleW(nullptr));
        ASSERT_NE(nullptr, library) << name.ToAnsi();
        // A count of 0 means the variable is unset, so the library's own code never set it while
        // loading.
        EXPECT_EQ(0u, ::GetEnvironmentVariableW(L"FRAMEWORK_TEST_LANGUAGE_LIBRARY_RAN", nullptr, 0))
            << "the library's code ran";
        // Texts are read from the library only while it is the resource handle.
        AfxSetResourceHandle(library);
        EXPECT_EQ(CString(L"From the language library"), AfxLoadText(IDS_WIDE_TEXT));
        AfxSetResourceHandle(nullptr);
        ::FreeLibrary(library);
        ::DeleteFileW(name);
    }
}

TEST(WideFramework, AProfileStringIsReadNoFurtherThanItGoes)
{
    CWinApp app(L"WideTest");
    app.SetRegistryKey(L"FrameworkTests");
    const wchar_t section[] = L"Software\\FrameworkTests\\WideTest\\Settings";
    // 13 bytes: six characters and half of a seventh, with no terminator.
    const char odd[] = "C\0:\0\\\0a\0b\0c\0d";
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_CURRENT_USER, section, L"Name", REG_SZ, odd, 13));
    // The read stops at the sixth whole character, so the lone 'd' byte is dropped and nothing
    // past the 13 bytes is read as text.
    EXPECT_STREQ(L"C:\\abc", app.GetProfileString(L"Settings", L"Name").GetString());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\FrameworkTests\\WideTest");
}

TEST(WideFramework, FileFindWalksTheMatchesOfAPattern)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    CString folder = CString(temp) + L"find-test\\";
    ::CreateDirectoryW(folder, nullptr);
    for (LPCWSTR name : { L"one.msi", L"two.msi", L"other.txt" }) {
        // Each file is created empty and closed at the end of its loop pass.
        CFile file(folder + name, CFile::modeCreate | CFile::modeWrite);
    }
    CFileFind find;
    ASSERT_TRUE(find.FindFile(folder + L"*.msi"));
    std::vector<CString> found;
    BOOL more = TRUE;
    // FindFile does not yet point at a match, so FindNextFile runs before each read. Its FALSE
    // result marks the current match as the last one, which is still recorded.
    while (more) {
        more = find.FindNextFile();
        found.push_back(find.GetFilePath());
        EXPECT_FALSE(find.IsDirectory());
    }
    // Sorted because the order of matches is not fixed.
    std::sort(found.begin(), found.end());
    EXPECT_EQ((std::vector<CString>{ folder + L"one.msi", folder + L"two.msi" }), found);
    EXPECT_FALSE(find.FindFile(folder + L"*.none"));
    for (LPCWSTR name : { L"one.msi", L"two.msi", L"other.txt" })
        ::DeleteFileW(folder + name);
    ::RemoveDirectoryW(folder);
}
