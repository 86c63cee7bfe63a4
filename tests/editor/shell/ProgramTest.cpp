// The editor program started by a test (see ProgramTest.h).
#include "tests/editor/shell/ProgramTest.h"

#include "editor/file/KivFile.h"
#include "editor/file/KivFileHeader.h"
#include "editor/model/Database.h"
#include "framework/CodePage.h"

// StoppedWith's result is compared with this whole text, so it must match the program's message
// box character for character.
const char registryMessage[] =
    "There is a problem with the Pellorin registry.\n\nPlease re-install Pellorin  and start it again.";

// The build's KIV.exe as a wide path; a test may set program to another path before Start or
// StoppedWith.
Program::Program() : program(AfxWideOf(BuildProgram("editor\\KIV.exe").c_str()))
{
}

HWND Program::Start(const std::string& arguments)
{
    return Start(AfxWideOf(arguments.c_str()));
}

HWND Program::Start(const std::wstring& arguments)
{
    // Each start replaces the process object in kiv, so Close, WaitForDialog and WaitForExit act
    // on the latest start.
    kiv.reset(new KivProcess_t(program, arguments, folder));
    return kiv->WaitForMainWindow();
}

bool Program::Close(HWND main)
{
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    // Starting at 1 means a wait that fails without setting the code still reads as an abnormal
    // end.
    DWORD code = 1;
    return kiv->WaitForExit(code) && code == 0;
}

std::string Program::StoppedWith(const std::string& arguments)
{
    return StoppedWith(AfxWideOf(arguments.c_str()));
}

std::string Program::StoppedWith(const std::wstring& arguments)
{
    kiv.reset(new KivProcess_t(program, arguments, folder));
    HWND box = kiv->WaitForDialog();
    // A marker that equals no expected message, so the caller's comparison fails and shows it.
    if (!box)
        return "(no message)";
    const std::string message = MessageOf(box);
    // Pressing OK lets the stopped program go on to end; an exit code of 0 counts the stop as
    // orderly.
    Press(box, IDOK);
    DWORD code = 1;
    EXPECT_TRUE(kiv->WaitForExit(code));
    EXPECT_EQ(0u, code);
    return message;
}

std::string Program::WriteChecklistFile(const std::string& name)
{
    // Two groups: "Before Start" with the checklist "Cockpit" and its two entries, then
    // "Emergency" with nothing in it.
    app::Database_t database;
    app::Group_t first("Before Start");
    app::CheckList_t checks("Cockpit");
    checks.entries.push_back(app::Entry_t("Seat belts", app::Entry_t::ChallengeResponse, 0, "FASTENED"));
    checks.entries.push_back(app::Entry_t("Fuel", app::Entry_t::ChallengeResponse, 0, "CHECKED"));
    first.checklists.push_back(checks);
    database.groups.push_back(first);
    database.groups.push_back(app::Group_t("Emergency"));
    // The file lies in the test's own temporary folder and is written with a default header.
    const std::string path = temp.File(name);
    EXPECT_TRUE(app::WriteKivFile(path, app::KivFileHeader_t(), database));
    return path;
}
