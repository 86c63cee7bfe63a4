// The open-file and save-file dialogs.
#include "framework/CFileDialog.h"
#include "framework/CodePage.h"
#include "framework/FrameworkInternal.h"
#include "framework/Globals.h"
#include <algorithm>

// Drives the system open-file or save-file dialog from a TCHAR OPENFILENAME whose filter,
// file-name and default-extension pointers all point into the object's own members. The
// constructor builds those buffers. DoModal either takes a test hook's answer or calls
// RunSystemDialog, which copies the settings into an OPENFILENAMEW and hands back the chosen name
// in UTF-16. DoModal then narrows that name and cancels with a report when the code page cannot
// hold it. Whenever m_fileName is reassigned, m_ofn's pointer and size into it must be set again.
IMPLEMENT_DYNAMIC(CFileDialog, CCmdTarget)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_defExt(lpszDefExt ? lpszDefExt : _T("")),
      m_fileName(std::max<size_t>(lpszFileName ? lstrlen(lpszFileName) + 1 : 0, MAX_PATH), 0)
{
    // The proposed name whole, however long: a cut one would name another file.
    if (lpszFileName)
        lstrcpy(m_fileName.data(), lpszFileName);
    // The pipes become separators, and the two nuls after the text end the list even when the
    // filter has no trailing "||"; any extra nuls are harmless.
    if (lpszFilter) {
        // "a|b|c|d||" becomes "a\0b\0c\0d\0\0"
        for (const TCHAR* p = lpszFilter; *p; ++p)
            m_filter.push_back(*p == _T('|') ? _T('\0') : *p);
        m_filter.push_back(_T('\0'));
        m_filter.push_back(_T('\0'));
    }
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.data();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileName.data();
    // The size counts TCHARs and is at least MAX_PATH, so short proposed names still leave room
    // for a longer choice.
    m_ofn.nMaxFile = (DWORD)m_fileName.size();
    m_ofn.lpstrDefExt = m_defExt.IsEmpty() ? nullptr : m_defExt.GetString();
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal()
{
    std::wstring path = AfxWideOf(m_fileName.data());
    int answer = IDCANCEL;
    // The hook returns true when it supplies the answer itself, possibly changing path, and the
    // system dialog is then skipped.
    if (!AfxTestHookAnswerFileDialog(m_bOpenFileDialog, m_ofn.lpstrTitle, path, &answer))
        answer = RunSystemDialog(path) ? IDOK : IDCANCEL;
    if (answer != IDOK)
        return answer;
    CString name;
    if (!AfxNameFromWide(path.c_str(), name)) {
        AfxReportUnheldName(name.GetString());
        return IDCANCEL;
    }
    // The buffer becomes exactly the chosen name plus its terminator; assign may reallocate, so
    // the next two lines must follow it.
    m_fileName.assign(name.GetString(), name.GetString() + name.GetLength() + 1);
    m_ofn.lpstrFile = m_fileName.data();
    m_ofn.nMaxFile = (DWORD)m_fileName.size();
    return IDOK;
}

// The UTF-16 dialog on this dialog's settings; path is the name shown first and then the one chosen.
BOOL CFileDialog::RunSystemDialog(std::wstring& path)
{
    // The owner found here stays in m_ofn for later calls.
    if (!m_ofn.hwndOwner && AfxGetMainWnd())
        m_ofn.hwndOwner = AfxGetMainWnd()->m_hWnd;
    const auto wideOrNull = [](LPCTSTR text) { return text ? AfxWideOf(text) : std::wstring(); };
    // The explicit length carries the embedded nuls and the double nul across the conversion.
    const std::wstring filter = m_filter.empty() ? std::wstring() : AfxWideOf(m_filter.data(), (int)m_filter.size());
    const std::wstring title = wideOrNull(m_ofn.lpstrTitle);
    const std::wstring initialDir = wideOrNull(m_ofn.lpstrInitialDir);
    const std::wstring defExt = wideOrNull(m_ofn.lpstrDefExt);
    std::vector<WCHAR> file(std::max<size_t>(path.size() + 1, MAX_PATH), 0);
    path.copy(file.data(), path.size());

    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_ofn.hwndOwner;
    ofn.hInstance = m_ofn.hInstance;
    ofn.lpstrFilter = m_filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = m_ofn.nFilterIndex;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = (DWORD)file.size();
    ofn.lpstrInitialDir = m_ofn.lpstrInitialDir ? initialDir.c_str() : nullptr;
    ofn.lpstrTitle = m_ofn.lpstrTitle ? title.c_str() : nullptr;
    ofn.lpstrDefExt = m_ofn.lpstrDefExt ? defExt.c_str() : nullptr;
    ofn.Flags = m_ofn.Flags;
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    // An exception raised in a window procedure during the modal loop surfaces only after the
    // dialog has returned.
    AfxRethrowPendingException();
    // The filter the user picked becomes the default for the next call.
    m_ofn.nFilterIndex = ofn.nFilterIndex;
    path = file.data();
    return ok;
}
