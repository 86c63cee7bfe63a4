// The text of one edit control of a dialog, kept as bytes in the code page of 8-bit
// texts, as Windows' 8-bit edit controls keep it. What the user did not touch keeps the
// bytes it was given, also those the code page reads as no character; what the user
// typed or pasted is taken as the characters the user sees.
//
// At every change, the text before and after it share a start and an end (behind the
// caret, where the change ends): the field's characters there keep their bytes, also
// where the change began with a character that shows as the one it replaced (the edit
// tells of a change only after it). Each character the change brought in between is
// converted without a best fit; one that the code page cannot hold vanishes whole, and
// in a filtered field so does every one that is not one allowed byte (a double-byte
// character whatever its bytes, a newline). Edits that keep UTF-16 (Wine's, also in an
// 8-bit window) and edits that keep bytes are compared alike, by the UTF-16 they show.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/Framework.h"

namespace app {

class FieldBytes_t {
public:
    enum class Filter { None, AllowedChars };

    FieldBytes_t(int id, Filter filter);

    int Id() const { return id; }
    // Loading shows value. Saving takes a change not taken yet (a program may set a
    // multi-line edit's text without notice), then gives the field's bytes.
    void Exchange(CDataExchange* pDX, std::string& value);
    // The field becomes bytes, which the edit then shows.
    void Show(CWnd* dialog, const std::string& bytes);
    // The edit's text changed: the change is taken. When the edit shows other than the
    // field then (something vanished), it shows the field again, with the caret where the
    // user was among the characters kept.
    void OnChange(CWnd* dialog);

private:
    // A character of the field: its bytes and the UTF-16 the edit shows for them.
    struct Char_t {
        std::string bytes;
        std::wstring shown;
    };

    static std::vector<Char_t> Split(const std::string& bytes);
    void Load(HWND edit, const std::string& bytes);
    void Take(HWND edit);
    // What a typed character keeps of its bytes: nothing when it vanishes.
    std::string Judged(const std::wstring& character) const;
    void PutCaret(HWND edit, std::size_t offset) const;
    std::wstring Shown() const;
    std::string Bytes() const;

    int id;
    Filter filter;
    std::vector<Char_t> chars;
};

} // namespace app
