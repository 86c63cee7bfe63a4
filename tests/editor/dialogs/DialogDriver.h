// Drives a live dialog as a person would: typing into an edit, choosing a combo
// box item, reading back what the controls show.
#pragma once

#include <string>

#include "framework/Framework.h"

namespace views_test {

HWND Item(CWnd& dialog, int id);
std::string TextOf(CWnd& dialog, int id);
// Sends each character as a key press would.
void Type(CWnd& dialog, int id, const std::string& characters);
// Presses a key that types nothing (VK_LEFT, ...).
void Press(CWnd& dialog, int id, UINT key);
// Types characters of UTF-16 as a keyboard of any language would.
void Type(CWnd& dialog, int id, const std::wstring& characters);
// Replaces the selection, as a paste does (of 8-bit text, or of UTF-16).
void Paste(CWnd& dialog, int id, const std::string& text);
void Paste(CWnd& dialog, int id, const std::wstring& text);
// The caret (an empty selection) of an edit; -1 when the selection is not empty.
int Caret(CWnd& dialog, int id);
void SetCaret(CWnd& dialog, int id, int position);
// Selects item index (-1: none) and tells the dialog, as the control does when a person picks it.
void Choose(CWnd& dialog, int id, int index);
int Selection(CWnd& dialog, int id);
// The texts of a combo box's items.
std::string Items(CWnd& dialog, int id);
bool Enabled(CWnd& dialog, int id);
// What an edit shows, in UTF-16.
std::wstring WideTextOf(CWnd& dialog, int id);

// What the system's code page reads bytes as: what an edit shows for them.
std::wstring Read(const std::string& bytes);
// A character of the system's code page outside the allowed set: one of two bytes where
// the code page has them (a katakana, a hanzi, a hangul syllable, a hanzi), of three under
// UTF-8 (a hanzi), else the byte 0xA4 (the currency sign, a Thai letter, the sheqel sign).
std::string OutsideCharacter();

} // namespace views_test
