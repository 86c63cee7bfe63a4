// The full path of a file name, as the document and the recent-file list keep it.
#pragma once
#include <windows.h>
#include <tchar.h>
#include "framework/CString.h"

// Gives in full the full path of name, whole whatever its length, made in UTF-16 from the
// current folder as Windows names it; where Windows cannot form it, the name as given.
// FALSE when the code page cannot hold that path: full then shows it for a message, '?'
// standing for what the code page cannot hold.
BOOL AfxFullPathOf(LPCTSTR name, CString& full);
