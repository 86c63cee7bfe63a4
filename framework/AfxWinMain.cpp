// The program's entry: the framework's WinMain runs the one application object.
// Its first step keeps the process's library search to the system folder
// (LibrarySearch.h). Before start-up it looks beside the program for a resource-only
// language library named after the program and the three-letter language name
// ("SetupENU.dll"), first of the user's language, then the system's, then "LOC", and
// makes the first one found the module that resources come from. It is loaded for its
// resources only: whoever could put a file beside the program must not have code of his
// run by it. The program's path is taken whole in UTF-16: the look-alike of a folder
// that the code page cannot hold is another folder, and no place to look.
#include "framework/CWinApp.h"
#include "framework/Globals.h"
#include "framework/LibrarySearch.h"
#include "framework/WindowsText.h"

std::wstring AfxLanguageLibraryPath(HINSTANCE hProgram, LPCWSTR language)
{
    const std::wstring path = AfxModuleFileName(hProgram);
    if (path.empty())
        return path;
    return path.substr(0, path.rfind(L'.')) + language + L".dll";
}

HINSTANCE AfxLoadLanguageLibrary(HINSTANCE hInstance)
{
    LANGID languages[] = { ::GetUserDefaultUILanguage(), ::GetSystemDefaultUILanguage() };
    for (LANGID language : languages) {
        WCHAR abbreviation[16] = {};
        if (!::GetLocaleInfoW(MAKELCID(language, SORT_DEFAULT), LOCALE_SABBREVLANGNAME, abbreviation, 16))
            continue;
        const std::wstring candidate = AfxLanguageLibraryPath(hInstance, abbreviation);
        if (::GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) {
            if (HINSTANCE library = AfxLoadResourceLibrary(candidate.c_str()))
                return library;
        }
    }
    const std::wstring fallback = AfxLanguageLibraryPath(hInstance, L"LOC");
    if (::GetFileAttributesW(fallback.c_str()) != INVALID_FILE_ATTRIBUTES)
        return AfxLoadResourceLibrary(fallback.c_str());
    return nullptr;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPTSTR, int nCmdShow)
{
    AfxRestrictLibrarySearch();
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = hInstance;
    app->m_nCmdShow = nCmdShow;
    if (HINSTANCE language = AfxLoadLanguageLibrary(hInstance))
        AfxSetResourceHandle(language);
    app->InitApplicationNames();
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}

extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, nullptr, nCmdShow);
}
