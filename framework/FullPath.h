// The full path of a file name, as the document and the recent-file list keep it.
#pragma once
#include <windows.h>
#include <tchar.h>
#include "framework/CString.h"

// The full path of name in full, whole whatever its length, made in UTF-16 from the
// current folder as it is; where Windows cannot form it, the name as given. FALSE when
// the code page cannot hold that path ('?' then stands in full for what it cannot hold).
BOOL AfxFullPathOf(LPCTSTR name, CString& full);
