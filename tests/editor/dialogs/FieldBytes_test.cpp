// The rule of the entry and name dialogs' fields, tried at random under the system's code
// page (ctest runs it again under code pages of every family): what the user did not
// touch keeps the bytes a file gave it, what the user typed or pasted keeps the bytes of
// the allowed characters the user sees, and a character that is not one allowed byte
// vanishes whole. Set TEST_SEED to run one seed again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor/dialogs/EntryEditorDialog.h"
#include "editor/dialogs/TitleEditorDialog.h"
#include "editor/shell/ResourceIds.h"
#include "tests/editor/dialogs/DialogDriver.h"

using app::Entry_t;
using namespace views_test;

namespace {

// Something the user types or pastes, and the bytes the field must keep of it.
struct Input_t {
    enum How { Keys, PasteBytes, PasteWide } how;
    std::string bytes;  // pasted as 8-bit text
    std::wstring wide;  // typed or pasted as UTF-16
    std::string kept;
};

std::vector<Input_t> Inputs()
{
    const UINT codePage = ::GetACP();
    const bool latin = codePage >= 1250 && codePage <= 1258;
    // 936, 949 and 950 read the byte of the degree sign as the first of two.
    const bool firstBytes = codePage == 936 || codePage == 949 || codePage == 950;
    return {
        {Input_t::Keys, "", L"Q", "Q"},
        {Input_t::Keys, "", L"7", "7"},
        {Input_t::Keys, "", L" ", " "},
        {Input_t::Keys, "", L"~", ""},
        {Input_t::Keys, "", L"{", ""},
        // The degree and plus-minus signs are one allowed byte where Latin-1 holds them.
        {Input_t::Keys, "", L"\x00B0", latin ? "\xB0" : ""},
        {Input_t::Keys, "", L"\x00B1", latin ? "\xB1" : ""},
        // Whose bytes are those of two signs in 936 (bei), 949 (gat) and 950 (ting).
        {Input_t::Keys, "", L"\x5317", ""},
        {Input_t::Keys, "", L"\xAC19", ""},
        {Input_t::Keys, "", L"\x505C", ""},
        {Input_t::PasteBytes, "\xB0" "C", L"", firstBytes ? "" : codePage == CP_UTF8 ? "C" : "\xB0" "C"},
        {Input_t::PasteBytes, "A~B|C\tD", L"", "ABCD"},
        {Input_t::PasteBytes, "\r\n", L"", ""},
        {Input_t::PasteBytes, OutsideCharacter() + "5", L"", "5"},
        {Input_t::PasteWide, "", L"\x4E2DQ", "Q"},
    };
}

// The places where the code page reads the bytes before and after as it reads them whole:
// (position in what the edit shows, byte offset).
std::vector<std::pair<int, std::size_t>> Cuts(const std::string& bytes)
{
    const std::wstring whole = Read(bytes);
    std::vector<std::pair<int, std::size_t>> cuts;
    for (std::size_t at = 0; at <= bytes.size(); ++at) {
        const std::wstring before = Read(bytes.substr(0, at));
        if (before + Read(bytes.substr(at)) == whole && (cuts.empty() || cuts.back().first < int(before.size())))
            cuts.emplace_back(static_cast<int>(before.size()), at);
    }
    return cuts;
}

class RandomUser {
public:
    explicit RandomUser(unsigned seed) : random(seed), inputs(Inputs()) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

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
        if (Below(2))
            text += runs[Below(6)];
        return text;
    }

    // One edit at random places of the field id, which holds bytes: deletes a selection,
    // or types or pastes over it. Returns the bytes the field must hold then, and the byte
    // offset the caret must stand at; describes the edit in done.
    std::pair<std::string, std::size_t> Edit(CWnd& d, int id, const std::string& bytes, std::string& done)
    {
        const auto cuts = Cuts(bytes);
        for (;;) {
            const std::size_t from = Below(static_cast<int>(cuts.size()));
            std::size_t to = from + Below(std::min<int>(3, static_cast<int>(cuts.size() - from)));
            const bool deletes = from < to && Below(3) == 0;
            const Input_t& input = inputs[Below(static_cast<int>(inputs.size()))];
            // The edit tells of a change only after it: text that begins with what it
            // replaces shows as keeping that, which keeps its bytes.
            const std::wstring inserted = input.how == Input_t::PasteBytes ? Read(input.bytes) : input.wide;
            if (!deletes && from < to && inserted[0] == Read(bytes)[cuts[from].first])
                to = from;
            const std::string kept = deletes ? "" : input.kept;
            const std::string after = bytes.substr(0, cuts[from].second) + kept + bytes.substr(cuts[to].second);
            // Wine reads a text that ends in the first byte of a UTF-8 sequence past its end.
            if (::GetACP() == CP_UTF8 && !after.empty() && after.back() == '\xE9')
                continue;

            const HWND edit = Item(d, id);
            ::SendMessageW(edit, EM_SETSEL, cuts[from].first, cuts[to].first);
            std::ostringstream what;
            what << "over [" << cuts[from].first << ", " << cuts[to].first << ") ";
            if (deletes && Below(2) == 0) {
                Press(d, id, VK_DELETE);
                what << "Delete";
            } else if (deletes) {
                ::SendMessageW(edit, WM_CHAR, VK_BACK, 1);
                what << "Backspace";
            } else if (input.how == Input_t::Keys) {
                Type(d, id, input.wide);
                what << "typed " << Hex(input.wide);
            } else if (input.how == Input_t::PasteBytes) {
                Paste(d, id, input.bytes);
                what << "pasted " << Hex(input.bytes);
            } else {
                Paste(d, id, input.wide);
                what << "pasted " << Hex(input.wide);
            }
            done = what.str();
            return {after, cuts[from].second + kept.size()};
        }
    }

    template <class Text>
    static std::string Hex(const Text& text)
    {
        std::ostringstream hex;
        for (auto c : text)
            hex << std::hex << static_cast<unsigned>(static_cast<std::make_unsigned_t<decltype(c)>>(c)) << ' ';
        return hex.str();
    }

private:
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
        std::string done;
        const auto expected = user.Edit(d, id, bytes, done);
        const std::string before = bytes;
        bytes = expected.first;
        ASSERT_TRUE(d.UpdateData(TRUE));
        EXPECT_EQ(RandomUser::Hex(bytes), RandomUser::Hex(fieldBytes()))
            << "field " << id << " held " << RandomUser::Hex(before) << ", " << done;
        EXPECT_EQ(Read(bytes), WideTextOf(d, id)) << "field " << id << ", " << done;
        for (const auto& cut : Cuts(bytes)) {
            if (cut.second == expected.second)
                EXPECT_EQ(cut.first, Caret(d, id)) << "field " << id << ", " << done;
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
