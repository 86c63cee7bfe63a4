// Texts that Windows hands over, read in UTF-16 and whole: never cut where they do not
// fit a buffer, never read past the size Windows gives for them. Both builds read them
// so; the 8-bit build then takes a name through AfxNameFromWide (CodePage.h).
#pragma once
#include <windows.h>
#include <functional>
#include <string>

// A module's file name (null: the program's), however long; empty when Windows
// cannot give it.
std::wstring AfxModuleFileName(HMODULE module);

// The text of a call that fills a buffer of the size it is given and, where the text
// does not fit, answers the size it needs (GetFullPathNameW, GetTempPathW,
// GetShortPathNameW); empty when the call fails.
std::wstring AfxWholeAnswer(const std::function<DWORD(LPWSTR buffer, DWORD size)>& call);

// A string value of size bytes (a registry value, a device property): the whole
// characters it holds, up to the first zero; an odd last byte is no character.
std::wstring AfxStringOfValue(const void* data, DWORD size);

// The REG_SZ value of that name, read whole (AfxStringOfValue); FALSE when there is
// none or it is of another type.
BOOL AfxQueryStringValue(HKEY key, LPCWSTR name, std::wstring& text);
