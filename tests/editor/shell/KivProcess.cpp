// The editor program as a child process of a test.
#include "tests/editor/shell/KivProcess.h"

#include "framework/CodePage.h"

#include <stdexcept>
#include <vector>

namespace {

// The state one EnumWindows pass shares with Visit: the child's process id, the caller's test, and
// the first window that passed it, which stays null until one does.
struct Search_t {
    DWORD processId;
    const std::function<bool(HWND)>* match;
    HWND found;
};

// EnumWindows calls this once for each top-level window. Returning FALSE stops the enumeration at
// the first match, so found holds that window.
BOOL CALLBACK Visit(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search_t*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // The owner and visibility checks come first, so match is only called for the child's visible
    // windows.
    if (owner == search->processId && ::IsWindowVisible(window) && (*search->match)(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// Climbs four levels from this test's own executable. From <build>\tests\editor\shell\X.exe the
// four cuts drop X.exe, shell, editor and tests, which leaves <build> for pathInBuild to be joined
// to.
std::string BuildProgram(const std::string& pathInBuild)
{
    // The tests live in <build>\tests\editor\shell.
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    for (int up = 0; up < 4; ++up)
        folder = folder.substr(0, folder.find_last_of('\\'));
    return folder + "\\" + pathInBuild;
}

KivProcess_t::KivProcess_t(const std::string& program, const std::string& arguments)
    : KivProcess_t(program, std::wstring(AfxWideOf(arguments.c_str())))
{
}

KivProcess_t::KivProcess_t(const std::string& program, const std::wstring& arguments)
    : KivProcess_t(AfxWideOf(program.c_str()), arguments, std::wstring())
{
}

KivProcess_t::KivProcess_t(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder)
{
    // The program is quoted so that a path with spaces stays one argument. Program C:\p\k.exe with
    // arguments a b gives the line "C:\p\k.exe" a b.
    std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // CreateProcessW may write into the command line, hence the writable buffer. The null
    // environment gives the child this process's environment, and FALSE keeps it from inheriting
    // any handles. On failure the constructor throws, so no object is left with an empty info.
    if (!::CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &info))
        throw std::runtime_error("cannot start the program");
}

KivProcess_t::~KivProcess_t()
{
    // A zero wait only tests whether the child still runs. A running child is ended and then
    // awaited for up to 10 seconds. Both handles that CreateProcessW returned are closed in either
    // case.
    if (::WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(info.hProcess, 99);
        ::WaitForSingleObject(info.hProcess, 10000);
    }
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
}

HWND KivProcess_t::WaitForWindow(const std::function<bool(HWND)>& match, DWORD timeoutMs) const
{
    const DWORD start = ::GetTickCount();
    // The do loop makes at least one pass, even with a zero timeout. The 50 ms wait on the process
    // handle both paces the polling and ends it early once the child has exited. The unsigned
    // subtraction stays correct across a GetTickCount wrap.
    do {
        Search_t search = {info.dwProcessId, &match, nullptr};
        ::EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        if (::WaitForSingleObject(info.hProcess, 50) == WAIT_OBJECT_0)
            return nullptr;   // ended without showing it
    } while (::GetTickCount() - start < timeoutMs);
    return nullptr;
}

HWND KivProcess_t::WaitForMainWindow() const
{
    // The main window is told apart from the child's other top-level windows by its menu bar.
    return WaitForWindow([](HWND window) { return ::GetMenu(window) != nullptr; });
}

HWND KivProcess_t::WaitForDialog() const
{
    // Requiring a non-empty caption skips a window that has been seen before its text was set.
    return WaitForWindow([](HWND window) { return ClassOf(window) == "#32770" && !TextOf(window).empty(); });
}

bool KivProcess_t::WaitForExit(DWORD& code, DWORD timeoutMs) const
{
    // code is written only when true is returned.
    if (::WaitForSingleObject(info.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    ::GetExitCodeProcess(info.hProcess, &code);
    return true;
}

std::string TextOf(HWND window)
{
    // Each send gives up after 10 seconds, or at once on a hung window, and then leaves length or
    // copied at 0. WM_GETTEXT's size counts the terminating null, hence length + 1, while copied
    // excludes it. A 5-character caption thus gives a 6-byte buffer and copied 5, and the resize
    // keeps the 5.
    DWORD_PTR length = 0;
    ::SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 10000, &length);
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG,
                          10000, &copied);
    text.resize(copied);
    return text;
}

std::string WaitForText(HWND window, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        const std::string text = TextOf(window);
        // Returns as soon as there is text. When the window is gone or the time is up, the text it
        // returns is empty.
        if (!text.empty() || !::IsWindow(window) || ::GetTickCount() - start >= timeoutMs)
            return text;
        ::Sleep(50);
    }
}

std::string ClassOf(HWND window)
{
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::string MessageOf(HWND dialog)
{
    const DWORD start = ::GetTickCount();
    std::string message;
    // Polls for up to 20 seconds while the dialog exists and none of its Static children has text
    // yet.
    while (message.empty() && ::IsWindow(dialog) && ::GetTickCount() - start < 20000) {
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            // The longest Static text wins, so a short label loses to the message.
            if (ClassOf(child) == "Static") {
                const std::string text = TextOf(child);
                if (text.size() > message.size())
                    message = text;
            }
        }
        if (message.empty())
            ::Sleep(50);
    }
    return message;
}

// Posting rather than sending returns at once, so a button that starts a modal loop in the child
// cannot block the test. lParam carries the button's handle, as a real click's notification does.
void Press(HWND dialog, int button)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
}
