// The application's profile: values under HKEY_CURRENT_USER
// "Software\<registry key>\<profile name>\<section>", and the standard settings
// (the recent-file list) loaded at start-up and saved at the end.
#include "framework/CWinApp.h"
#include "framework/CRecentFileList.h"
#include "framework/FrameworkIds.h"
#include "framework/CodePage.h"
#include "framework/WindowsText.h"

namespace {

// Opens the key, creating it if it does not exist, with read and write access; it returns null on
// any failure, and the caller closes a key it gets.
HKEY CreateKey(HKEY parent, LPCTSTR name)
{
    HKEY key = nullptr;
    if (::RegCreateKeyEx(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                         nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

} // namespace

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_registryKey = lpszRegistryKey;
    m_pszRegistryKey = m_registryKey.GetString();
    // The profile name is the application name as it stands at this call, or empty if there is
    // none yet.
    m_profileName = m_pszAppName ? m_pszAppName : _T("");
    m_pszProfileName = m_profileName.GetString();
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    SetRegistryKey(AfxLoadText(nIDRegistryKey).GetString());
}

HKEY CWinApp::GetAppRegistryKey()
{
    // Both names exist only after SetRegistryKey; without them no profile call touches the
    // registry.
    if (!m_pszRegistryKey || !m_pszProfileName)
        return nullptr;
    // For example, registry key "MyKey" and application "Edit" give "Software\MyKey\Edit".
    CString path = CString(_T("Software\\")) + m_pszRegistryKey + _T("\\") + m_pszProfileName;
    return CreateKey(HKEY_CURRENT_USER, path.GetString());
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY appKey = GetAppRegistryKey();
    if (!appKey)
        return nullptr;
    // The section key stays valid after its parent is closed.
    HKEY sectionKey = CreateKey(appKey, lpszSection);
    ::RegCloseKey(appKey);
    return sectionKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return (UINT)nDefault;
    DWORD value = 0, type = 0, size = sizeof(value);
    LONG status = ::RegQueryValueEx(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    ::RegCloseKey(key);
    // The default is returned when the value is missing, is not a DWORD, or is larger than four
    // bytes; a default of -1 comes back as 0xFFFFFFFF.
    return status == ERROR_SUCCESS && type == REG_DWORD ? (UINT)value : (UINT)nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return FALSE;
    // A negative value is stored as its two's-complement bit pattern, and GetProfileInt returns
    // those same bits as a UINT.
    DWORD value = (DWORD)nValue;
    LONG status = ::RegSetValueEx(key, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString fallback = lpszDefault ? lpszDefault : _T("");
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return fallback;
    // Read in UTF-16 and whole in both builds; the 8-bit one narrows it as it narrows names.
    CString result = fallback;
    std::wstring text;
    // A null entry becomes the empty name, which reads the key's default value.
    if (AfxQueryStringValue(key, AfxWideOf(lpszEntry ? lpszEntry : _T("")).c_str(), text))
        AfxNameFromWide(text.c_str(), result);
    ::RegCloseKey(key);
    return result;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return FALSE;
    LONG status;
    // Deleting a value that is not there returns an error status, so the result is FALSE.
    if (!lpszValue)
        status = ::RegDeleteValue(key, lpszEntry);
    else
        status = ::RegSetValueEx(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                 (DWORD)((lstrlen(lpszValue) + 1) * sizeof(TCHAR)));
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // Any earlier list is discarded without being written.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    // The cap of 16 matches the ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16 range in CWinApp's message
    // map.
    if (nMaxMRU > 16)
        nMaxMRU = 16;
    m_pRecentFileList = new CRecentFileList(0, _T("Recent File List"), _T("File%d"), (int)nMaxMRU);
    // The list is read at once, so SetRegistryKey must come first or the list starts empty.
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    // Without a recent-file list nothing is written.
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}
