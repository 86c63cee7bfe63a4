// The bytes of a dialog's edit field.
#include "editor/dialogs/FieldBytes.h"

#include <algorithm>

#include "editor/model/AllowedChars.h"
#include "foundation/afx/AFX_GetDlgItem.h"

namespace app {

namespace {

// The longest character of any code page, in bytes.
const std::size_t longestChar = 4;

// What an edit shows for bytes.
std::wstring Wide(const std::string& bytes)
{
    return AfxWideOf(bytes.c_str());
}

// Positions in an edit: Windows' 8-bit edit controls count the bytes of their text, those
// that keep UTF-16 count its units. The two counts of a text are equal only where each
// of its characters is one byte and one unit, and then they agree everywhere.
bool CountsBytes(HWND edit, std::size_t units)
{
    const LRESULT lines = ::SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
    const LRESULT lastLine = ::SendMessageA(edit, EM_LINEINDEX, lines - 1, 0);
    return lastLine + ::SendMessageA(edit, EM_LINELENGTH, lastLine, 0) != static_cast<LRESULT>(units);
}

// The caret (the selection's end) as a position in the UTF-16 text the edit shows.
std::size_t Caret(HWND edit, const std::wstring& shown)
{
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (!CountsBytes(edit, shown.size()))
        return std::min<std::size_t>(end, shown.size());
    CString bytes;
    CWnd::FromHandle(edit)->GetWindowText(bytes);
    return AfxWideOf(bytes.GetString(), std::min(static_cast<int>(end), bytes.GetLength())).size();
}

} // namespace

FieldBytes_t::FieldBytes_t(int id, Filter filter) : id(id), filter(filter)
{
}

void FieldBytes_t::Exchange(CDataExchange* pDX, std::string& value)
{
    const HWND edit = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        Take(edit);
        value = Bytes();
    } else {
        Load(edit, value);
    }
}

void FieldBytes_t::Show(CWnd* dialog, const std::string& bytes)
{
    Load(afx::GetDlgItemChecked(dialog, id)->GetSafeHwnd(), bytes);
}

void FieldBytes_t::OnChange(CWnd* dialog)
{
    Take(afx::GetDlgItemChecked(dialog, id)->GetSafeHwnd());
}

// The characters of AfxNextChar, each with the UTF-16 the code page reads for it. One that
// the code page reads otherwise before the bytes after it than alone joins them (the first
// byte of a broken UTF-8 sequence reads as one with the rest of it), so that the characters
// show together what the bytes show.
std::vector<FieldBytes_t::Char_t> FieldBytes_t::Split(const std::string& bytes)
{
    std::vector<Char_t> split;
    std::size_t start = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        at = AfxNextChar(bytes.c_str() + at) - bytes.c_str();
        const std::string character = bytes.substr(start, at - start);
        const std::string next = bytes.substr(at, longestChar);
        const std::wstring shown = Wide(character);
        if (shown + Wide(next) != Wide(character + next))
            continue;
        split.push_back({character, shown});
        start = at;
    }
    return split;
}

// Loading stores the bytes first: the change notice that setting the text raises finds nothing new.
void FieldBytes_t::Load(HWND edit, const std::string& bytes)
{
    chars = Split(bytes);
    ::SetWindowTextA(edit, bytes.c_str());
}

void FieldBytes_t::Take(HWND edit)
{
    const std::wstring before = Shown();
    const std::wstring now = AfxWideWindowText(edit);
    if (now == before)
        return;
    // The change ends at the caret: the common end lies behind it, the common start before that end.
    const std::size_t caret = Caret(edit, now);
    std::size_t end = 0;
    while (end < before.size() && end < now.size() - caret &&
           before[before.size() - 1 - end] == now[now.size() - 1 - end])
        ++end;
    std::size_t start = 0;
    while (start < before.size() - end && start < now.size() - end && before[start] == now[start])
        ++start;
    // Both shrink to whole characters of the field: [0, first) showing head units, and
    // [last, size) showing tail units.
    std::size_t first = 0;
    std::size_t head = 0;
    while (first < chars.size() && head + chars[first].shown.size() <= start)
        head += chars[first++].shown.size();
    std::size_t last = chars.size();
    std::size_t tail = 0;
    while (last > first && tail + chars[last - 1].shown.size() <= end)
        tail += chars[--last].shown.size();

    // The text now, part by part, with the bytes each part keeps; the caret follows the
    // parts before it.
    std::string bytes;
    std::size_t caretByte = 0;
    std::size_t taken = 0;
    const auto take = [&](std::size_t units, const std::string& kept) {
        bytes += kept;
        taken += units;
        if (taken <= caret)
            caretByte = bytes.size();
    };
    for (std::size_t i = 0; i < first; ++i)
        take(chars[i].shown.size(), chars[i].bytes);
    while (taken < now.size() - tail) {
        const bool pair = IS_HIGH_SURROGATE(now[taken]) && taken + 1 < now.size() - tail &&
                          IS_LOW_SURROGATE(now[taken + 1]);
        const std::size_t units = pair ? 2 : 1;
        take(units, Judged(now.substr(taken, units)));
    }
    for (std::size_t i = last; i < chars.size(); ++i)
        take(chars[i].shown.size(), chars[i].bytes);

    chars = Split(bytes);
    if (Shown() == now)
        return;
    ::SetWindowTextA(edit, bytes.c_str());
    PutCaret(edit, caretByte);
}

std::string FieldBytes_t::Judged(const std::wstring& character) const
{
    CString converted;
    if (!AfxNameFromWide(character.c_str(), converted))
        return "";
    const std::string bytes(converted.GetString(), converted.GetLength());
    if (filter == Filter::AllowedChars && KeepAllowedChars(bytes) != bytes)
        return "";
    return bytes;
}

// The caret after the field's first offset bytes, in the edit's own positions.
void FieldBytes_t::PutCaret(HWND edit, std::size_t offset) const
{
    const bool countsBytes = CountsBytes(edit, Shown().size());
    std::size_t position = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < chars.size() && at < offset; ++i) {
        at += chars[i].bytes.size();
        position += countsBytes ? chars[i].bytes.size() : chars[i].shown.size();
    }
    ::SendMessageA(edit, EM_SETSEL, position, position);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

std::wstring FieldBytes_t::Shown() const
{
    std::wstring shown;
    for (const Char_t& c : chars)
        shown += c.shown;
    return shown;
}

std::string FieldBytes_t::Bytes() const
{
    std::string bytes;
    for (const Char_t& c : chars)
        bytes += c.bytes;
    return bytes;
}

} // namespace app
