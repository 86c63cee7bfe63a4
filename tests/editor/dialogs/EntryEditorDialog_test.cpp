// The entry dialog, run modally and driven through its controls.
#include <gtest/gtest.h>

#include "editor/dialogs/EntryEditorDialog.h"
#include "editor/shell/ResourceIds.h"
#include "foundation/glo/GLO_Exception.h"
#include "tests/editor/dialogs/DialogDriver.h"
#include "tests/foundation/RaisePoint.h"

using app::EntryEditorDialog_t;
using app::Entry_t;
using namespace views_test;

namespace {

// Challenge is item 5 and Note is item 1 of the type list checked in the first test; Center is
// item 5 of withCenter, the list offered only to kinds other than Challenge.
const int challengeItem = 5;
const int noteItem = 1;
const int centerItem = 5;
const char allIndents[] = "Left Justified|Indent 1 Level|Indent 2 Levels|Indent 3 Levels|Indent 4 Levels";
const std::string withCenter = std::string(allIndents) + "|Center";

// Opens the dialog on entry, lets act work on the live dialog and presses the
// button act returns; the edited entry when that ended it with OK.
template <class Act>
Entry_t Edit(const Entry_t& entry, Act act, INT_PTR expected = IDOK)
{
    // The hook holds the answer until the dialog is live; no unanswered item afterwards shows that
    // act actually ran.
    EntryEditorDialog_t dialog(entry);
    CTestHook hook;
    hook.AnswerDialog([&](CDialog& live) { return act(live); });
    EXPECT_EQ(expected, dialog.DoModal());
    EXPECT_EQ(0u, hook.Unanswered());
    // GetEntry is read whatever button ended the dialog, so a Cancel test sees the unchanged
    // entry.
    return dialog.GetEntry();
}

} // namespace

TEST(EntryEditorDialog, AChallengeWithResponseOpensAsAChallengeAndComesBackWhole)
{
    // The two newlines at the end of the response are shown as a blank-line count of 2, with the
    // response reading "SET". On OK they are put back, so the entry returns equal to the original.
    const Entry_t flaps("Flaps", Entry_t::ChallengeResponse, Entry_t::Indent1, "SET\n\n");
    const Entry_t edited = Edit(flaps, [](CDialog& d) {
        char caption[64] = "";
        ::GetWindowTextA(d.GetSafeHwnd(), caption, sizeof caption);
        EXPECT_STREQ("Entry Properties", caption);
        EXPECT_EQ("Plain Text|Note|Subtitle|Warning|Caution|Challenge", Items(d, IDC_ENTRY_TYPE));
        EXPECT_EQ(challengeItem, Selection(d, IDC_ENTRY_TYPE));
        EXPECT_EQ(allIndents, Items(d, IDC_ENTRY_JUSTIFICATION));
        EXPECT_EQ(Entry_t::Indent1, Selection(d, IDC_ENTRY_JUSTIFICATION));
        EXPECT_EQ("Flaps", TextOf(d, IDC_ENTRY_TEXT));
        EXPECT_EQ("SET", TextOf(d, IDC_ENTRY_RESPONSE));
        EXPECT_TRUE(Enabled(d, IDC_ENTRY_RESPONSE));
        EXPECT_EQ("2", TextOf(d, IDC_BLANK_LINES));
        return IDOK;
    });
    EXPECT_EQ(flaps, edited);
}

TEST(EntryEditorDialog, AChallengeWithoutResponseKeepsItsKindAndItsBlankLinesGoToTheText)
{
    // With no response, the text's single trailing newline is the one blank line.
    const Entry_t check("Check\n", Entry_t::Challenge, Entry_t::Indent2);
    EXPECT_EQ(check, Edit(check, [](CDialog& d) {
                  EXPECT_EQ("Check", TextOf(d, IDC_ENTRY_TEXT));
                  EXPECT_EQ("1", TextOf(d, IDC_BLANK_LINES));
                  return IDOK;
              }));

    // A response typed in makes it a challenge with response, which takes the blank lines.
    const Entry_t answered = Edit(check, [](CDialog& d) {
        Type(d, IDC_ENTRY_RESPONSE, "ON");
        return IDOK;
    });
    // Typing a response moves that blank line from the text to the response: "Check" plus "ON\n".
    EXPECT_EQ(Entry_t("Check", Entry_t::ChallengeResponse, Entry_t::Indent2, "ON\n"), answered);
}

TEST(EntryEditorDialog, OtherKindsKeepTheirKindAndOfferCenter)
{
    // Three trailing newlines give a count of 3.
    const Entry_t note("Use the checklist\n\n\n", Entry_t::Note, Entry_t::Center);
    EXPECT_EQ(note, Edit(note, [](CDialog& d) {
                  EXPECT_EQ(noteItem, Selection(d, IDC_ENTRY_TYPE));
                  EXPECT_EQ(withCenter, Items(d, IDC_ENTRY_JUSTIFICATION));
                  EXPECT_EQ(centerItem, Selection(d, IDC_ENTRY_JUSTIFICATION));
                  EXPECT_FALSE(Enabled(d, IDC_ENTRY_RESPONSE));
                  EXPECT_EQ("3", TextOf(d, IDC_BLANK_LINES));
                  return IDOK;
              }));
}

TEST(EntryEditorDialog, ChallengeChosenAgainKeepsWhatWasTypedAndLeavingItEmptiesTheResponseForGood)
{
    const Entry_t flaps("Flaps", Entry_t::ChallengeResponse, Entry_t::Left, "SET");
    const Entry_t edited = Edit(flaps, [](CDialog& d) {
        // The caret at 5 is the end of "Flaps", so the typed " 1" gives "Flaps 1".
        SetCaret(d, IDC_ENTRY_TEXT, 5);
        Type(d, IDC_ENTRY_TEXT, " 1");
        SetCaret(d, IDC_ENTRY_RESPONSE, 3);
        Type(d, IDC_ENTRY_RESPONSE, " 15");
        Choose(d, IDC_ENTRY_TYPE, challengeItem);
        EXPECT_EQ("Flaps 1", TextOf(d, IDC_ENTRY_TEXT));
        EXPECT_EQ("SET 15", TextOf(d, IDC_ENTRY_RESPONSE));
        EXPECT_TRUE(Enabled(d, IDC_ENTRY_RESPONSE));

        // Leaving Challenge disables and clears the response and rebuilds the justification list
        // with Center, selecting item 0.
        Choose(d, IDC_ENTRY_TYPE, noteItem);
        EXPECT_FALSE(Enabled(d, IDC_ENTRY_RESPONSE));
        EXPECT_EQ("", TextOf(d, IDC_ENTRY_RESPONSE));
        EXPECT_EQ(withCenter, Items(d, IDC_ENTRY_JUSTIFICATION));
        EXPECT_EQ(0, Selection(d, IDC_ENTRY_JUSTIFICATION));
        Choose(d, IDC_ENTRY_JUSTIFICATION, centerItem);

        // Back to Challenge: the response stays empty, and the centred entry becomes left-justified.
        Choose(d, IDC_ENTRY_TYPE, challengeItem);
        EXPECT_TRUE(Enabled(d, IDC_ENTRY_RESPONSE));
        EXPECT_EQ("", TextOf(d, IDC_ENTRY_RESPONSE));
        EXPECT_EQ(allIndents, Items(d, IDC_ENTRY_JUSTIFICATION));
        EXPECT_EQ(0, Selection(d, IDC_ENTRY_JUSTIFICATION));
        return IDOK;
    });
    EXPECT_EQ(Entry_t("Flaps 1", Entry_t::Challenge, Entry_t::Left), edited);
}

TEST(EntryEditorDialog, AnIndentSurvivesAChangeOfType)
{
    const Entry_t warning("Hot", Entry_t::Warning, Entry_t::Indent3);
    const Entry_t edited = Edit(warning, [](CDialog& d) {
        Choose(d, IDC_ENTRY_TYPE, challengeItem);
        // Indent3 is at the same index in both lists, so the choice is kept.
        EXPECT_EQ(Entry_t::Indent3, Selection(d, IDC_ENTRY_JUSTIFICATION));
        return IDOK;
    });
    EXPECT_EQ(Entry_t("Hot", Entry_t::Challenge, Entry_t::Indent3), edited);
}

TEST(EntryEditorDialog, ACentredChallengeFromAFileKeepsItsJustificationUntilChanged)
{
    const Entry_t centred("", Entry_t::Challenge, Entry_t::Center);
    EXPECT_EQ(centred, Edit(centred, [](CDialog& d) {
                  // Center has no item in the Challenge list, so nothing is selected, yet OK
                  // returns the justification unchanged.
                  EXPECT_EQ(-1, Selection(d, IDC_ENTRY_JUSTIFICATION));
                  return IDOK;
              }));
}

TEST(EntryEditorDialog, CharactersOutsideTheAllowedSetVanishAsTheyAreTyped)
{
    const Entry_t edited = Edit(Entry_t("", Entry_t::Challenge), [](CDialog& d) {
        for (int id : {IDC_ENTRY_TEXT, IDC_ENTRY_RESPONSE}) {
            // Trace: "ab~" leaves "ab" with the caret at 2. "cd" makes "abcd". A brace and a tab
            // at 2 are dropped, and the caret stays at 2.
            Type(d, id, "ab~");
            EXPECT_EQ("ab", TextOf(d, id));
            EXPECT_EQ(2, Caret(d, id));
            Type(d, id, "cd");
            SetCaret(d, id, 2);
            Type(d, id, "{");
            EXPECT_EQ("abcd", TextOf(d, id));
            EXPECT_EQ(2, Caret(d, id));
            Type(d, id, "\t");
            EXPECT_EQ("abcd", TextOf(d, id));
            EXPECT_EQ(2, Caret(d, id));
            // A paste loses its tilde, bar, brace and line break; the caret ends after what is kept.
            Paste(d, id, "X~|Y}\r\nZ");
            EXPECT_EQ("abXYZcd", TextOf(d, id));
            // Of the paste, only "XYZ" is kept, so the caret ends at 2 + 3 = 5.
            EXPECT_EQ(5, Caret(d, id));
            // The degree and plus-minus signs are allowed.
            SetCaret(d, id, 7);
            // The backtick is dropped, so the two kept signs move the caret from 7 to 9.
            Type(d, id, "\xB0\xB1`");
            EXPECT_EQ("abXYZcd\xB0\xB1", TextOf(d, id));
            EXPECT_EQ(9, Caret(d, id));
            // A character outside the set goes whole, and the caret ends after the text pasted with it.
            SetCaret(d, id, 2);
            Paste(d, id, L"\x4E2DQ");
            EXPECT_EQ("abQXYZcd\xB0\xB1", TextOf(d, id));
            // Only Q is kept, so the caret ends at 2 + 1 = 3.
            EXPECT_EQ(3, Caret(d, id));
        }
        return IDOK;
    });
    const std::string kept = "abQXYZcd\xB0\xB1";
    // The same text typed into both fields makes the challenge one with response.
    EXPECT_EQ(Entry_t(kept, Entry_t::ChallengeResponse, Entry_t::Left, kept), edited);
}

TEST(EntryEditorDialog, TextAndResponseTogetherHoldAtMost500Characters)
{
    EntryEditorDialog_t dialog(Entry_t("", Entry_t::Challenge));
    CTestHook hook;
    hook.AnswerDialog([](CDialog& d) {
        // 300 + 201 = 501 characters, one over the limit, so OK brings up the message box instead
        // of closing.
        d.SetDlgItemText(IDC_ENTRY_TEXT, std::string(300, 'T').c_str());
        d.SetDlgItemText(IDC_ENTRY_RESPONSE, std::string(201, 'R').c_str());
        return IDOK;
    });
    hook.AnswerMessageBox(IDOK);
    bool stayedOpen = false;
    // The second answer runs in the dialog that is still open; 300 + 200 = 500 is accepted.
    hook.AnswerDialog([&](CDialog& d) {
        stayedOpen = !d.IsEnded();
        d.SetDlgItemText(IDC_ENTRY_RESPONSE, std::string(200, 'R').c_str());
        return IDOK;
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(0u, hook.Unanswered());
    // The log holds the dialog, the box and the dialog again, so entry 1 is the box.
    ASSERT_EQ(3u, hook.Log().size());
    EXPECT_EQ(CTestHook::Kind::Box, hook.Log()[1].kind);
    EXPECT_STREQ("The total number of Text and Response characters cannot exceed 500.",
                 static_cast<LPCTSTR>(hook.Log()[1].text));
    // The low four bits of the style hold the button set, where MB_OK is 0.
    EXPECT_EQ(static_cast<UINT>(MB_OK), hook.Log()[1].style & 0xF);
    EXPECT_EQ(Entry_t(std::string(300, 'T'), Entry_t::ChallengeResponse, Entry_t::Left, std::string(200, 'R')),
              dialog.GetEntry());
}

TEST(EntryEditorDialog, TheEditsTakeAtMost500CharactersAndTheCountTwoDigits)
{
    Edit(Entry_t(std::string(500, 'T'), Entry_t::Challenge), [](CDialog& d) {
        SetCaret(d, IDC_ENTRY_TEXT, 500);
        Type(d, IDC_ENTRY_TEXT, "x");
        // The text edit takes at most 500 characters, so the x typed at the end is refused.
        EXPECT_EQ(500u, TextOf(d, IDC_ENTRY_TEXT).size());
        d.SetDlgItemText(IDC_BLANK_LINES, "");
        Type(d, IDC_BLANK_LINES, "123");
        // The count edit takes two digits, so the 3 is refused.
        EXPECT_EQ("12", TextOf(d, IDC_BLANK_LINES));
        return IDCANCEL;
    }, IDCANCEL);
}

TEST(EntryEditorDialog, TheBlankLineCountIsCheckedOnTheWayInAndOut)
{
    // A count beyond 99 shows, and comes back, as 0.
    EXPECT_EQ(Entry_t("x", Entry_t::PlainText), Edit(Entry_t("x" + std::string(150, '\n'), Entry_t::PlainText),
                                                     [](CDialog& d) {
                                                         // 150 newlines are over 99, so the count shows 0,
                                                         // and on OK the text comes back with no newlines.
                                                         EXPECT_EQ("0", TextOf(d, IDC_BLANK_LINES));
                                                         return IDOK;
                                                     }));
    // Letters leave the count as it was; a negative count gives no blank lines.
    const Entry_t three("x\n\n\n", Entry_t::Caution);
    EXPECT_EQ(three, Edit(three, [](CDialog& d) {
                  // Text that is not a number leaves the count at 3, so the entry is unchanged.
                  d.SetDlgItemText(IDC_BLANK_LINES, "ab");
                  return IDOK;
              }));
    EXPECT_EQ(Entry_t("x", Entry_t::Caution), Edit(three, [](CDialog& d) {
                  d.SetDlgItemText(IDC_BLANK_LINES, "-5");
                  return IDOK;
              }));
    EXPECT_EQ(Entry_t("x" + std::string(42, '\n'), Entry_t::Caution), Edit(three, [](CDialog& d) {
                  d.SetDlgItemText(IDC_BLANK_LINES, "42");
                  return IDOK;
              }));
}

TEST(EntryEditorDialog, CancelLeavesTheEntryAsItWas)
{
    const Entry_t subtitle("ENGINE START\n", Entry_t::Subtitle, Entry_t::Center);
    EntryEditorDialog_t dialog(subtitle);
    CTestHook hook;
    hook.AnswerDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_ENTRY_TEXT, "changed");
        return IDCANCEL;
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // The text changed in the live dialog does not reach the entry when it ends with Cancel.
    EXPECT_EQ(subtitle, dialog.GetEntry());
}

TEST(EntryEditorDialog, ASelectionChangeWithoutASelectionIsAnInternalFault)
{
    for (int id : {IDC_ENTRY_TYPE, IDC_ENTRY_JUSTIFICATION}) {
        EntryEditorDialog_t dialog(Entry_t("x", Entry_t::Note));
        CTestHook hook;
        hook.AnswerDialog([id](CDialog& d) {
            // Selecting -1 and notifying leaves the handler with no selection; for each combo box,
            // ExpectRaise expects a glo::Assert_t at that handler's own place, told apart by the
            // last argument.
            Choose(d, id, -1);
            return IDCANCEL;
        });
        ExpectRaise<glo::Assert_t>([&] { dialog.DoModal(); }, ".\\EntryEditorDialog",
                                   id == IDC_ENTRY_TYPE ? 128 : 155);
    }
}
