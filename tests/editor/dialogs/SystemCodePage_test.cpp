// The dialogs under the system's code page, which ctest runs again under code pages of
// every family. A file written on a Latin-1 system holds the degree and plus-minus
// signs (0xB0, 0xB1) before letters and digits; double-byte code pages read such a pair
// as one character, or as none at all.
#include <gtest/gtest.h>

#include "editor/dialogs/EntryEditorDialog.h"
#include "editor/dialogs/KivPropertyDialog.h"
#include "editor/dialogs/TitleEditorDialog.h"
#include "editor/document/Document.h"
#include "editor/shell/ResourceIds.h"
#include "tests/editor/dialogs/DialogDriver.h"

using app::Entry_t;
using namespace views_test;

namespace {

// Runs the dialog, answering it with act's button.
template <class Dialog, class Act>
void RunToOk(Dialog& dialog, Act act)
{
    CTestHook hook;
    hook.AnswerDialog(act);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(0u, hook.Unanswered());
}

const auto justOk = [](CDialog&) { return IDOK; };

} // namespace

TEST(SystemCodePage, TypingKeepsTheBytesAroundAndACharacterOutsideTheSetVanishesWhole)
{
    const Entry_t entry("FLAPS \xB1" "5 DEG", Entry_t::ChallengeResponse, Entry_t::Left, "OAT 20\xB0" "CXY");
    app::EntryEditorDialog_t dialog(entry);
    RunToOk(dialog, [](CDialog& d) {
        SetCaret(d, IDC_ENTRY_TEXT, 0);
        Type(d, IDC_ENTRY_TEXT, "X");
        // Pasted between "C" and "XY" with a letter: the character goes, and the caret ends
        // after the letter, counted as the edit counts (in UTF-16 units here).
        SetCaret(d, IDC_ENTRY_RESPONSE, 1000);
        Press(d, IDC_ENTRY_RESPONSE, VK_LEFT);
        Press(d, IDC_ENTRY_RESPONSE, VK_LEFT);
        Paste(d, IDC_ENTRY_RESPONSE, OutsideCharacter() + "Q");
        EXPECT_EQ(static_cast<int>(Read("OAT 20\xB0" "CQ").size()), Caret(d, IDC_ENTRY_RESPONSE));
        Type(d, IDC_ENTRY_RESPONSE, "Z");
        return IDOK;
    });
    EXPECT_EQ(Entry_t("XFLAPS \xB1" "5 DEG", Entry_t::ChallengeResponse, Entry_t::Left, "OAT 20\xB0" "CQZXY"),
              dialog.GetEntry());

    app::TitleEditorDialog_t name("Group Properties", "ENG \xB1" "5");
    RunToOk(name, [](CDialog& d) {
        SetCaret(d, IDC_TITLE_NAME, 0);
        Type(d, IDC_TITLE_NAME, "X");
        return IDOK;
    });
    EXPECT_EQ("XENG \xB1" "5", name.name);

    // The file properties take no filter: a character typed there keeps the code page's own
    // bytes, and one the code page cannot hold vanishes rather than become another (a best
    // fit makes "a" of an a with macron under 1252).
    app::Document_t document;
    app::KivFileHeader_t header = document.GetHeader();
    const std::string given = "TARN \xB1" "5 20\xB0";
    header.SetCheckListName(given);
    header.SetAircraftMakeModel(given);
    header.SetAircraftInfo(given);
    header.SetManufacturerId(given);
    header.SetCopyrightInfo(given);
    app::KivPropertyDialog_t properties(header, true);
    RunToOk(properties, [](CDialog& d) {
        for (int id : {IDC_CHECKLIST_NAME, IDC_AIRCRAFT_MAKE_MODEL, IDC_AIRCRAFT_INFO, IDC_MANUFACTURER_ID,
                       IDC_COPYRIGHT_INFO}) {
            SetCaret(d, id, 0);
            Type(d, id, "X");
        }
        SetCaret(d, IDC_COPYRIGHT_INFO, 1000);
        Type(d, IDC_COPYRIGHT_INFO, L"\x0101" + Read(OutsideCharacter()));
        return IDOK;
    });
    const UINT codePage = ::GetACP();
    const std::string macron = codePage == 936 ? "\xA8\xA1" : codePage == 1257 ? "\xE2" : codePage == CP_UTF8 ? "\xC4\x81" : "";
    const app::KivFileHeader_t edited = properties.GetHeader();
    for (const std::string& text : {edited.GetCheckListName(), edited.GetAircraftMakeModel(), edited.GetAircraftInfo(),
                                    edited.GetManufacturerId()})
        EXPECT_EQ("X" + given, text);
    EXPECT_EQ("X" + given + macron + OutsideCharacter(), edited.GetCopyrightInfo());
}

// What was given goes with what the user deleted: text typed in its place is taken as
// the user sees it, also where it shows as the bytes did ("?" for a byte that the
// double-byte code pages read as no character).
TEST(SystemCodePage, AFieldDeletedAndRetypedSavesWhatWasTyped)
{
    const auto retype = [](CDialog& d, int id) {
        ::SendMessageA(Item(d, id), EM_SETSEL, 0, -1);
        Press(d, id, VK_DELETE);
        Type(d, id, "DEG?");
    };
    app::EntryEditorDialog_t entry(Entry_t("DEG\x81", Entry_t::Note));
    RunToOk(entry, [&](CDialog& d) {
        retype(d, IDC_ENTRY_TEXT);
        return IDOK;
    });
    EXPECT_EQ("DEG?", entry.GetEntry().text);

    app::TitleEditorDialog_t name("Checklist Properties", "DEG\x81");
    RunToOk(name, [&](CDialog& d) {
        retype(d, IDC_TITLE_NAME);
        return IDOK;
    });
    EXPECT_EQ("DEG?", name.name);
}

TEST(SystemCodePage, FieldsLeftAloneKeepTheirBytes)
{
    const Entry_t flaps("FLAPS \xB1" "5 DEG", Entry_t::ChallengeResponse, Entry_t::Left, "20\xB0");
    app::EntryEditorDialog_t entry(flaps);
    RunToOk(entry, justOk);
    EXPECT_EQ(flaps, entry.GetEntry());

    app::TitleEditorDialog_t name("Group Properties", "ENG \xB1" "5");
    RunToOk(name, justOk);
    EXPECT_EQ("ENG \xB1" "5", name.name);

    app::Document_t document;
    app::KivFileHeader_t header = document.GetHeader();
    header.SetAircraftMakeModel("TARN \xB1" "5");
    header.SetCopyrightInfo("20\xB0");
    app::KivPropertyDialog_t properties(header, true);
    RunToOk(properties, justOk);
    EXPECT_EQ(header, properties.GetHeader());
}
