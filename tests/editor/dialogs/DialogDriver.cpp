// Drives a live dialog through its controls' messages.
#include "tests/editor/dialogs/DialogDriver.h"

#include <vector>

namespace views_test {

HWND Item(CWnd& dialog, int id)
{
    // Returns null when the dialog has no control with that id.
    return ::GetDlgItem(dialog.GetSafeHwnd(), id);
}

std::string TextOf(CWnd& dialog, int id)
{
    const HWND item = Item(dialog, id);
    // The extra element holds the zero that GetWindowTextA writes; for an empty control the vector
    // holds only that zero.
    std::vector<char> text(::GetWindowTextLengthA(item) + 1, '\0');
    ::GetWindowTextA(item, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void Type(CWnd& dialog, int id, const std::string& characters)
{
    // The cast keeps bytes above 0x7F from sign-extending, so '\xB0' goes as 176. An lParam of 1
    // is a repeat count of one.
    for (char c : characters)
        ::SendMessageA(Item(dialog, id), WM_CHAR, static_cast<unsigned char>(c), 1);
}

void Type(CWnd& dialog, int id, const std::wstring& characters)
{
    for (wchar_t c : characters)
        ::SendMessageW(Item(dialog, id), WM_CHAR, c, 1);
}

// In WM_KEYUP's lParam the top two bits mark the previous key state and the transition, and the
// repeat count is 1, as for a real key release.
void Press(CWnd& dialog, int id, UINT key)
{
    ::SendMessageA(Item(dialog, id), WM_KEYDOWN, key, 1);
    ::SendMessageA(Item(dialog, id), WM_KEYUP, key, 0xC0000001);
}

void Paste(CWnd& dialog, int id, const std::string& text)
{
    ::SendMessageA(Item(dialog, id), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Paste(CWnd& dialog, int id, const std::wstring& text)
{
    ::SendMessageW(Item(dialog, id), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

int Caret(CWnd& dialog, int id)
{
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(Item(dialog, id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // EM_GETSEL writes the start and end of the selection; only when they are equal is there a
    // caret position to return.
    return start == end ? static_cast<int>(end) : -1;
}

void SetCaret(CWnd& dialog, int id, int position)
{
    ::SendMessageA(Item(dialog, id), EM_SETSEL, position, position);
}

// CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand to the dialog as
// WM_COMMAND, carrying the combo box's handle, which lets the dialog's handler run.
void Choose(CWnd& dialog, int id, int index)
{
    const HWND combo = Item(dialog, id);
    ::SendMessageA(combo, CB_SETCURSEL, index, 0);
    ::SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

int Selection(CWnd& dialog, int id)
{
    return static_cast<int>(::SendMessageA(Item(dialog, id), CB_GETCURSEL, 0, 0));
}

std::string Items(CWnd& dialog, int id)
{
    const HWND combo = Item(dialog, id);
    std::string items;
    const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::vector<char> text(::SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) + 1, '\0');
        ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        // The items are joined with "|": items A, B and C give "A|B|C", and a combo box with no
        // items gives an empty string.
        items += (i ? "|" : "") + std::string(text.data());
    }
    return items;
}

bool Enabled(CWnd& dialog, int id)
{
    return ::IsWindowEnabled(Item(dialog, id)) != FALSE;
}

std::wstring WideTextOf(CWnd& dialog, int id)
{
    const HWND item = Item(dialog, id);
    std::vector<wchar_t> text(::GetWindowTextLengthW(item) + 1, L'\0');
    ::GetWindowTextW(item, text.data(), static_cast<int>(text.size()));
    return text.data();
}

std::wstring Read(const std::string& bytes)
{
    // As a window reads its text: up to and with its zero.
    std::vector<wchar_t> wide(bytes.size() + 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    // The conversion stops at the first zero byte, and bytes.size() + 1 units always fit the
    // result plus its zero.
    return wide.data();
}

std::string OutsideCharacter()
{
    switch (::GetACP()) {
    case 932: return "\x83\x41";
    case 936: return "\xD6\xD0";
    case 949: return "\xB0\xA1";
    case 950: return "\xA4\xA4";
    case CP_UTF8: return "\xE4\xB8\xAD";
    default: return "\xA4";
    }
}

} // namespace views_test
