// The editor program started by a test as a person starts it: KIV.exe of the build, or a
// copy of it elsewhere, in a current folder of the test's choice, with a temporary folder
// (for the crash log) and the registry arranged by the test.
#pragma once

#include "tests/editor/shell/EditorRegistry.h"
#include "tests/editor/shell/KivProcess.h"
#include "tests/editor/shell/OwnTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The message that a problem with the registry stops the start with.
extern const char registryMessage[];

class Program : public ::testing::Test {
protected:
    Program();

    // Starts the program and waits for its main window.
    HWND Start(const std::string& arguments);
    HWND Start(const std::wstring& arguments);
    // Closes the main window; true when the program then ended normally.
    bool Close(HWND main);
    // Starts the program, which stops with a message box: its text, after OK and the end.
    std::string StoppedWith(const std::string& arguments);
    std::string StoppedWith(const std::wstring& arguments);
    // A checklist file in the test's folder with two groups.
    std::string WriteChecklistFile(const std::string& name);

    std::wstring program;   // KIV.exe of the build unless a test starts a copy
    std::wstring folder;    // the current folder it starts in; empty: the test's own
    OwnTempFolder_t temp;
    EditorRegistry_t registry;
    std::unique_ptr<KivProcess_t> kiv;
};
