// The application and the shell: reading the command line, carrying out its shell
// command, and registering the documents' file types so that the shell opens them
// with this program.
#include "framework/CWinApp.h"
#include "framework/CCommandLineInfo.h"
#include "framework/CDocTemplate.h"
#include "framework/CFileDialog.h"
#include "framework/CodePage.h"
#include "framework/FullPath.h"
#include "framework/FrameworkIds.h"
#include "framework/WindowsText.h"
#include <shellapi.h>
#include <vector>

namespace {

// An argument and whether the code page holds it exactly.
struct Argument
{
    CString text;
    BOOL held;
};

// The arguments after the program's name, taken from Windows as UTF-16 and split as the
// C runtime splits names and switches.
std::vector<Argument> CommandLineArguments()
{
    std::vector<Argument> args;
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; argv && i < count; ++i) {
        Argument arg;
        arg.held = AfxNameFromWide(argv[i], arg.text);
        args.push_back(arg);
    }
    ::LocalFree(argv);
    return args;
}

// Registry texts are written in UTF-16, so that a program's path that the code page
// cannot hold is registered as it is.
void SetKeyValue(HKEY root, const std::wstring& keyName, const std::wstring& value)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(root, keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     (DWORD)((value.size() + 1) * sizeof(WCHAR)));
    ::RegCloseKey(key);
}

} // namespace

// Each argument is handed to ParseParam in order, with a third argument telling whether it is the
// last one.
void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    std::vector<Argument> args = CommandLineArguments();
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& arg = args[i].text;
        // A leading '/' or '-' makes the argument a switch, passed on without that character: "/p"
        // reaches ParseParam as "p" with the flag TRUE. An empty argument is never a switch.
        bool flag = !arg.IsEmpty() && (arg[0] == _T('/') || arg[0] == _T('-'));
        rCmdInfo.ParseParam(flag ? arg.GetString() + 1 : arg.GetString(), flag, i + 1 == args.size());
        // Whether ParseParam took this argument as the file name is judged by comparing
        // m_strFileName with it; only then does an inexact conversion mark the name unheld, and
        // ProcessShellCommand refuses to open such a name.
        if (!flag && !args[i].held && rCmdInfo.m_strFileName == arg)
            rCmdInfo.m_bFileNameHeld = FALSE;
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // ID_FILE_NEW is first routed through the command maps, and OnFileNew runs only when no
        // handler took it; success means that a main window now exists.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Printing is not offered: the file is opened, when its name names it.
        if (!rCmdInfo.m_bFileNameHeld) {
            CString full;
            AfxFullPathOf(rCmdInfo.m_strFileName.GetString(), full);
            AfxReportUnheldName(full.GetString());
            return FALSE;
        }
        return OpenDocumentFile(rCmdInfo.m_strFileName.GetString()) != nullptr;
    case CCommandLineInfo::AppRegister:
        // Both registry commands end with FALSE, whatever their registry writes did.
        RegisterShellFileTypes(TRUE);
        return FALSE;
    case CCommandLineInfo::AppUnregister:
        UnregisterShellFileTypes();
        return FALSE;
    default:
        // Any other shell command succeeds without doing anything.
        return TRUE;
    }
}

void CWinApp::EnableShellOpen()
{
    m_bShellOpen = true;
}

void CWinApp::RegisterShellFileTypes(BOOL bCompat)
{
    // An empty name means Windows could not give the module's file name, and then nothing is
    // registered.
    const std::wstring program = AfxModuleFileName(m_hInstance);
    if (program.empty())
        return;
    // The program path is quoted so that a path with spaces stays one argument, e.g. "C:\My
    // App\a.exe" "%1".
    const std::wstring quoted = L"\"" + program + L"\"";
    for (CDocTemplate* pTemplate : m_templates) {
        CString typeIdText, typeName, extension;
        // A template without a registry file type id is skipped, so it gets no keys.
        if (!pTemplate->GetDocString(typeIdText, CDocTemplate::regFileTypeId) || typeIdText.IsEmpty())
            continue;
        pTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
        pTemplate->GetDocString(extension, CDocTemplate::filterExt);
        const std::wstring typeId = AfxWideOf(typeIdText.GetString());
        HKEY classes = HKEY_CLASSES_ROOT;
        // The type id's key gets the type name as its default value, DefaultIcon gets the
        // program's first icon (",0"), and the open verb gets the program with the file in quotes.
        SetKeyValue(classes, typeId, AfxWideOf(typeName.GetString()));
        SetKeyValue(classes, typeId + L"\\DefaultIcon", program + L",0");
        SetKeyValue(classes, typeId + L"\\shell\\open\\command", quoted + L" \"%1\"");
        // The print and printto verbs send /p and /pt; ParseCommandLine passes these to ParseParam
        // as the switches "p" and "pt".
        if (bCompat) {
            SetKeyValue(classes, typeId + L"\\shell\\print\\command", quoted + L" /p \"%1\"");
            SetKeyValue(classes, typeId + L"\\shell\\printto\\command", quoted + L" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
        }
        // Only an extension that begins with '.' is pointed at the type id, e.g. the key ".txt"
        // gets the type id as its default value.
        if (!extension.IsEmpty() && extension[0] == _T('.'))
            SetKeyValue(classes, AfxWideOf(extension.GetString()), typeId);
    }
}

void CWinApp::UnregisterShellFileTypes()
{
    for (CDocTemplate* pTemplate : m_templates) {
        CString typeId, extension;
        if (!pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty())
            continue;
        pTemplate->GetDocString(extension, CDocTemplate::filterExt);
        ::RegDeleteTree(HKEY_CLASSES_ROOT, typeId.GetString());
        if (!extension.IsEmpty() && extension[0] == _T('.'))
            ::RegDeleteTree(HKEY_CLASSES_ROOT, extension.GetString());
    }
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    // With no template given, the first registered template supplies the filter and the default
    // extension.
    if (!pTemplate && !m_templates.empty())
        pTemplate = m_templates.front();
    CString filter, extension;
    if (pTemplate) {
        CString filterName;
        // Filter entries are name and pattern pairs split by '|'. A name "Text (*.txt)" with the
        // extension ".txt" gives "Text (*.txt)|*.txt|", then the all-files pair, and the whole
        // filter ends in "||".
        if (pTemplate->GetDocString(filterName, CDocTemplate::filterName) && !filterName.IsEmpty() &&
            pTemplate->GetDocString(extension, CDocTemplate::filterExt) && !extension.IsEmpty())
            filter += filterName + _T('|') + _T('*') + extension + _T('|');
    }
    filter += AfxLoadText(AFX_IDS_ALLFILTER) + _T("|*.*||");
    // The default extension is passed without its dot (".txt" becomes "txt"). A save dialog also
    // asks before overwriting.
    CFileDialog dialog(bOpenFileDialog, extension.IsEmpty() ? nullptr : extension.GetString() + 1, fileName.GetString(),
                       lFlags | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT),
                       filter.GetString(), m_pMainWnd);
    // A zero id, or a string that loads empty, keeps the dialog's own title. title must outlive
    // DoModal, because m_ofn keeps only its pointer.
    CString title = nIDSTitle ? AfxLoadText(nIDSTitle) : CString();
    if (!title.IsEmpty())
        dialog.m_ofn.lpstrTitle = title.GetString();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // fileName changes only when the user confirms the dialog.
    fileName = dialog.GetPathName();
    return TRUE;
}
