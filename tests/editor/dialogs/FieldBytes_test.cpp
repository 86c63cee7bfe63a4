// The rule of the entry and name dialogs' fields, tried at random under the system's code
// page (ctest runs it again under code pages of every family): what the user did not
// touch keeps the bytes a file gave it, what the user typed or pasted keeps the bytes of
// the allowed characters the user sees, and a character that is not one allowed byte
// vanishes whole. Set TEST_SEED to run one seed again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "editor/dialogs/EntryEditorDialog.h"
#include "editor/dialogs/TitleEditorDialog.h"
#include "editor/shell/ResourceIds.h"
#include "tests/editor/dialogs/DialogDriver.h"

using app::Entry_t;
using namespace views_test;

namespace {

// Something the user types (keys) or pastes, as 8-bit text or UTF-16, and the bytes the
// field must keep of it.
struct Input_t {
    bool keys;
    std::string bytes;
    std::wstring wide;
    std::string kept;
};

std::vector<Input_t> Inputs()
{
    const UINT codePage = ::GetACP();
    const bool latin = codePage >= 1250 && codePage <= 1258;
    // 936, 949 and 950 read the byte of the degree sign as the first of two.
    const bool firstBytes = codePage == 936 || codePage == 949 || codePage == 950;
    return {
        {true, "", L"Q", "Q"}, {true, "", L"7", "7"}, {true, "", L" ", " "}, {true, "", L"~", ""},
        // The degree and plus-minus signs are one allowed byte where Latin-1 holds them.
        {true, "", L"\x00B0", latin ? "\xB0" : ""}, {true, "", L"\x00B1", latin ? "\xB1" : ""},
        // Characters whose bytes are two signs in 936 (bei), 949 (gat) and 950 (ting).
        {true, "", L"\x5317", ""}, {true, "", L"\xAC19", ""}, {true, "", L"\x505C", ""},
        {false, "\xB0" "C", L"", firstBytes ? "" : codePage == CP_UTF8 ? "C" : "\xB0" "C"},
        {false, "A~B|C\tD\r\n", L"", "ABCD"}, {false, OutsideCharacter() + "5", L"", "5"},
        {false, "", L"\x4E2DQ", "Q"},
    };
}

// The places where the code page reads the bytes before and after as it reads them whole:
// (position in what the edit shows, byte offset).
std::vector<std::pair<int, std::size_t>> Cuts(const std::string& bytes)
{
    std::vector<std::pair<int, std::size_t>> cuts;
    for (std::size_t at = 0; at <= bytes.size(); ++at) {
        const std::wstring before = Read(bytes.substr(0, at));
        if (before + Read(bytes.substr(at)) == Read(bytes) &&
            (cuts.empty() || cuts.back().first < static_cast<int>(before.size())))
            cuts.emplace_back(static_cast<int>(before.size()), at);
    }
    return cuts;
}

class RandomUser {
public:
    explicit RandomUser(unsigned seed) : random(seed), inputs(Inputs()) {}

    // A text as a file written on a Latin-1 system holds it: runs of degree and plus-minus
    // signs before letters, digits, spaces and the end, and now and then an e acute (the
    // first of three bytes in UTF-8, which reads it with a sign after it as one broken
    // sequence).
    std::string FileText()
    {
        const char* const runs[] = {"\xB0", "\xB1", "\xB0\xB1", "\xB1\xB0", "\xB0\xB0", "\xB1\xB1", "\xE9", "\xE9\xB0"};
        const char* const after[] = {"C", "5", " ", "A", "x", "20 "};
        std::string text = "OAT ";
        for (int i = Below(5); i >= 0; --i)
            text += std::string(runs[Below(8)]) + after[Below(6)];
        return Below(2) ? text + runs[Below(6)] : text;
    }

    // Deletes a selection of the field id, which holds bytes, or types or pastes over one.
    // Returns the bytes the field must hold then and the byte offset of the caret.
    std::pair<std::string, std::size_t> Edit(CWnd& d, int id, const std::string& bytes)
    {
        const auto cuts = Cuts(bytes);
        for (;;) {
            const std::size_t from = Below(static_cast<int>(cuts.size()));
            std::size_t to = from + Below(std::min<int>(3, static_cast<int>(cuts.size() - from)));
            const bool deletes = from < to && Below(3) == 0;
            const Input_t& input = inputs[Below(static_cast<int>(inputs.size()))];
            // The edit tells of a change only after it: text that begins with what it
            // replaces shows as keeping that, which keeps its bytes.
            const std::wstring shown = input.bytes.empty() ? input.wide : Read(input.bytes);
            if (!deletes && from < to && shown[0] == Read(bytes)[cuts[from].first])
                to = from;
            const std::string kept = deletes ? "" : input.kept;
            const std::string after = bytes.substr(0, cuts[from].second) + kept + bytes.substr(cuts[to].second);
            // Wine reads a text that ends in the first byte of a UTF-8 sequence past its end.
            if (::GetACP() == CP_UTF8 && !after.empty() && after.back() == '\xE9')
                continue;
            ::SendMessageW(Item(d, id), EM_SETSEL, cuts[from].first, cuts[to].first);
            if (deletes && Below(2))
                Press(d, id, VK_DELETE);
            else if (deletes)
                Type(d, id, L"\b");
            else if (input.keys)
                Type(d, id, input.wide);
            else if (!input.bytes.empty())
                Paste(d, id, input.bytes);
            else
                Paste(d, id, input.wide);
            return {after, cuts[from].second + kept.size()};
        }
    }

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::mt19937 random;
    std::vector<Input_t> inputs;
};

unsigned Seed()
{
    const char* given = std::getenv("TEST_SEED");
    if (given)
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Edits the field id of the live dialog d at random; after every edit the field's bytes
// (read back as OK reads them), what the edit shows and the caret are checked.
template <class Bytes>
void EditAtRandom(RandomUser& user, CDialog& d, int id, std::string bytes, Bytes fieldBytes)
{
    for (int step = 0; step < 40 && !::testing::Test::HasFailure(); ++step) {
        const std::string held = "field " + std::to_string(id) + " held " + ::testing::PrintToString(bytes);
        const auto expected = user.Edit(d, id, bytes);
        bytes = expected.first;
        ASSERT_TRUE(d.UpdateData(TRUE));
        EXPECT_EQ(bytes, fieldBytes()) << held;
        EXPECT_EQ(Read(bytes), WideTextOf(d, id)) << held;
        for (const auto& cut : Cuts(bytes)) {
            if (cut.second == expected.second) {
                EXPECT_EQ(cut.first, Caret(d, id)) << held;
            }
        }
    }
}

} // namespace

TEST(FieldBytes, RandomEditsKeepTheBytesNotTouchedAndTakeWhatIsTypedAsSeen)
{
    const unsigned seed = Seed();
    SCOPED_TRACE(::testing::Message() << "TEST_SEED=" << seed);
    RandomUser user(seed);
    for (int round = 0; round < 3 && !::testing::Test::HasFailure(); ++round) {
        const std::string text = user.FileText();
        const std::string response = user.FileText();
        app::EntryEditorDialog_t entry(Entry_t(text, Entry_t::ChallengeResponse, Entry_t::Left, response));
        CTestHook hook;
        hook.AnswerDialog([&](CDialog& d) {
            EditAtRandom(user, d, IDC_ENTRY_TEXT, text, [&] { return entry.GetEntry().text; });
            EditAtRandom(user, d, IDC_ENTRY_RESPONSE, response, [&] { return entry.GetEntry().response; });
            return IDCANCEL;
        });
        entry.DoModal();

        const std::string name = user.FileText();
        app::TitleEditorDialog_t title("Checklist Properties", name);
        hook.AnswerDialog([&](CDialog& d) {
            EditAtRandom(user, d, IDC_TITLE_NAME, name, [&] { return title.name; });
            return IDCANCEL;
        });
        title.DoModal();
    }
}
