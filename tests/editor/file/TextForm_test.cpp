// The checklist text form: entries, checklists, groups and the database body,
// written and read back, with every kind of damaged line.
#include "editor/model/AllowedChars.h"
#include "editor/model/Database.h"
#include "foundation/glo/GLO_Exception.h"
#include "framework/CodePage.h"
#include "tests/editor/document/AllocationLimit.h"

#include <gtest/gtest.h>

#include <sstream>

using app::CheckList_t;
using app::Database_t;
using app::Entry_t;
using app::Group_t;

namespace {

// The text that Write gives for any item with a Write member taking an output stream.
template <class T>
std::string Written(const T& item)
{
    std::ostringstream out;
    item.Write(out);
    return out.str();
}

// Reads one item from the text into the given starting value; returns the
// stream, so that its state and the rest of the input can be checked.
template <class T>
std::istringstream& ReadInto(T& item, std::istringstream& in)
{
    item.Read(in);
    return in;
}

// Clears the stream state first, so the unread input can be taken even after a failed read.
std::string Rest(std::istringstream& in)
{
    in.clear();
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Differs from a default entry in kind, justification and text, so a read that leaves an entry
// unchanged can be told apart from one that resets it.
const Entry_t untouched("untouched", Entry_t::Note, Entry_t::Indent2, "");

// The entry read from the text by an entry that was `untouched` before.
Entry_t ReadEntry(const std::string& text, bool expectGood)
{
    std::istringstream in(text);
    Entry_t entry = untouched;
    entry.Read(in);
    EXPECT_EQ(expectGood, in.good()) << text;
    return entry;
}

// An entry's lines, followed by more input.
Entry_t Entry(const std::string& lines)
{
    // The trailing "x" keeps the stream from reaching the end of input on the entry's last line,
    // which would make good() false even for a well-formed entry.
    return ReadEntry(lines + "x", true);
}

// Input that fails the entry read.
Entry_t FailedEntry(const std::string& text)
{
    return ReadEntry(text, false);
}

} // namespace

TEST(EntryLine, EveryKindAndJustificationHasItsCharacter)
{
    // Kind letters indexed by kind and justification characters indexed by justification: kind 6,
    // 'r', is the only kind written with "~" and its response, and justification 5 is centred.
    const char* kinds = "anptwcr";
    const char* justifications = "01234c";
    for (int kind = 0; kind <= 6; ++kind)
        for (int justification = 0; justification <= 5; ++justification) {
            const Entry_t entry("Text", kind, justification, "Resp");
            const std::string expected = std::string{kinds[kind], justifications[justification]} +
                                         (kind == 6 ? "Text~Resp\n" : "Text\n");
            EXPECT_EQ(expected, Written(entry));
            // Every other kind leaves its response unwritten, so what reads back is the entry
            // without a response.
            EXPECT_EQ(kind == 6 ? entry : Entry_t("Text", kind, justification), Entry(expected));
        }
}

TEST(EntryLine, KindOrJustificationOutOfRangeIsAnAssertionOfEntry)
{
    std::ostringstream out;
    const struct {
        int kind, justification, line;
    } cases[] = {{7, 0, 72}, {-1, 0, 72}, {7, 9, 72}, {0, 6, 103}, {0, -1, 103}};
    for (const auto& c : cases) {
        try {
            Entry_t("Text", c.kind, c.justification).Write(out);
            ADD_FAILURE() << "no assertion";
        } catch (const glo::Assert_t& e) {
            EXPECT_STREQ("Entry", e.GetFile());
            EXPECT_EQ(c.line, e.GetLine());
        }
    }
    // Each bad entry throws before anything reaches the stream.
    EXPECT_EQ("", out.str()) << "nothing is written for a bad entry";
}

TEST(EntryLine, ResponsesAndTildes)
{
    // Only a challenge with response has a response; it starts after the first tilde.
    EXPECT_EQ(Entry_t("Flaps", Entry_t::ChallengeResponse, 0, "Set ~ 15"), Entry("r0Flaps~Set ~ 15\n"));
    // In any kind other than 'r', a tilde is plain text.
    EXPECT_EQ(Entry_t("A~B", Entry_t::Challenge, 0, ""), Entry("c0A~B\n"));
    // Writing drops a response held by a kind that has none.
    EXPECT_EQ("c0A\n", Written(Entry_t("A", Entry_t::Challenge, 0, "dropped")));

    // An 'r' line without a tilde fails the read and leaves the entry unchanged, but the line is
    // still consumed.
    std::istringstream noTilde("r0Flaps set\nc0Next\n");
    Entry_t entry = untouched;
    EXPECT_TRUE(ReadInto(entry, noTilde).fail());
    EXPECT_EQ(untouched, entry);
    EXPECT_EQ("c0Next\n", Rest(noTilde)) << "the line without a tilde is consumed";
}

TEST(EntryLine, JustificationCharacters)
{
    // A justification character outside "01234c" reads as Left.
    EXPECT_EQ(Entry_t::Left, Entry("c7Text\n").justification);
    EXPECT_EQ(Entry_t::Left, Entry("c0Text\n").justification);
    EXPECT_EQ(Entry_t::Indent4, Entry("c4Text\n").justification);
    EXPECT_EQ(Entry_t("", Entry_t::Challenge, Entry_t::Center), Entry("cc\n"));
}

TEST(EntryLine, BlankLinesAfterAnEntryBelongToItAndAreWrittenBack)
{
    // Each empty line after an entry adds a line feed to its text, so two empty lines give
    // "Plain\n\n"; Write then adds the entry's own line end, and the ")" line is left for the
    // checklist.
    std::istringstream in("p0Plain\n\n\n)\n");
    Entry_t plain;
    EXPECT_TRUE(ReadInto(plain, in).good());
    EXPECT_EQ("Plain\n\n", plain.text);
    EXPECT_EQ("p0Plain\n\n\n", Written(plain));
    EXPECT_EQ(")\n", Rest(in));

    // For a response entry, the empty line joins the response, not the text.
    const Entry_t response = Entry("r1Gear~Down\n\n");
    EXPECT_EQ("Down\n", response.response);
    EXPECT_EQ("Gear", response.text);
    EXPECT_EQ("r1Gear~Down\n\n", Written(response));
}

TEST(EntryLine, CommentAndEmptyLinesBeforeAnEntryAreSkipped)
{
    // Comment and empty lines are dropped before an entry, unlike after one.
    EXPECT_EQ(Entry_t("After"), Entry("* a comment\n\n\n*another\nc0After\n"));
}

TEST(EntryLine, BadStartsFailWithoutChangingTheEntry)
{
    // ")" is not a kind letter; it is put back so that a checklist read can still find its closing
    // line.
    std::istringstream notAKind(")\n");
    Entry_t entry = untouched;
    EXPECT_TRUE(ReadInto(entry, notAKind).fail());
    EXPECT_EQ(untouched, entry);
    EXPECT_EQ(")\n", Rest(notAKind)) << "the character is put back";

    EXPECT_EQ(untouched, FailedEntry(""));
    EXPECT_EQ(untouched, FailedEntry("c")) << "input ends before the justification";
    // A leading blank is not a kind letter either.
    EXPECT_EQ(untouched, FailedEntry(" c0blank first\n"));

    std::istringstream alreadyFailed("c0Text\n");
    alreadyFailed.setstate(std::ios::failbit);
    // The comma expression reads first and then yields the entry: a stream that has already failed
    // leaves it as it was.
    EXPECT_EQ(untouched, (ReadInto(entry, alreadyFailed), entry));
}

TEST(EntryLine, InputEndingAfterTheJustificationFillsTheEntryButFails)
{
    // The entry takes what was read, but reaching the end of input leaves the stream not good.
    EXPECT_EQ(Entry_t("", Entry_t::Warning, Entry_t::Indent1), FailedEntry("w1"));
    EXPECT_EQ(Entry_t("Last words", Entry_t::Note), FailedEntry("n0Last words"));
    EXPECT_EQ(Entry_t("Last", Entry_t::Note), FailedEntry("n0Last\n")) << "nothing follows the line";
}

TEST(EntryValue, EqualityComparesAllFourMembers)
{
    const Entry_t base("T", Entry_t::ChallengeResponse, Entry_t::Indent1, "R");
    EXPECT_EQ(base, Entry_t(base));
    EXPECT_NE(base, Entry_t("t", Entry_t::ChallengeResponse, Entry_t::Indent1, "R"));
    EXPECT_NE(base, Entry_t("T", Entry_t::Challenge, Entry_t::Indent1, "R"));
    EXPECT_NE(base, Entry_t("T", Entry_t::ChallengeResponse, Entry_t::Indent2, "R"));
    EXPECT_NE(base, Entry_t("T", Entry_t::ChallengeResponse, Entry_t::Indent1, "R\n"));
    const Entry_t defaulted;
    // A default entry is an empty, left-justified challenge.
    EXPECT_EQ(Entry_t("", Entry_t::Challenge, Entry_t::Left, ""), defaulted);
}

TEST(CheckListBlock, WritesNameEntriesAndClosingLine)
{
    CheckList_t checklist("Before Start");
    checklist.entries = {Entry_t("Doors", Entry_t::ChallengeResponse, 0, "Closed"),
                         Entry_t("Caution!", Entry_t::Caution, Entry_t::Center)};
    // 'a' is Caution's kind letter and 'c' its centred justification; the ")" line closes the
    // checklist.
    EXPECT_EQ("(0Before Start\nr0Doors~Closed\nac" "Caution!\n)\n", Written(checklist));

    // The read stops after ")", leaving "<next" unread.
    std::istringstream in(Written(checklist) + "<next");
    CheckList_t read;
    EXPECT_TRUE(ReadInto(read, in).good());
    EXPECT_EQ(checklist.name, read.name);
    EXPECT_EQ(checklist.entries, read.entries);
    EXPECT_EQ("<next", Rest(in));
}

TEST(CheckListBlock, NamesAndTheIgnoredCharacter)
{
    CheckList_t checklist("old");
    // "(0" with nothing after it gives an empty name.
    std::istringstream emptyName("(0\n)\n");
    EXPECT_TRUE(ReadInto(checklist, emptyName).good());
    EXPECT_EQ("", checklist.name);
    EXPECT_TRUE(checklist.entries.empty());

    // The character after "(" is ignored whatever it is, and the name is the rest of the line
    // taken as it stands, markers included.
    std::istringstream anyCharacter("(X<any> *name* (0)\nc0E\n)\n");
    EXPECT_TRUE(ReadInto(checklist, anyCharacter).good());
    EXPECT_EQ("<any> *name* (0)", checklist.name);
    ASSERT_EQ(1u, checklist.entries.size());
}

TEST(CheckListBlock, CommentsBlankLinesAndBlanksBetweenEntries)
{
    CheckList_t checklist;
    // An empty line after a comment is dropped along with it; one after an entry joins that
    // entry's text.
    std::istringstream comment("(0C\nc0One\n* note\n\nc0Two\n\n)\n");
    EXPECT_TRUE(ReadInto(checklist, comment).good());
    ASSERT_EQ(2u, checklist.entries.size());
    EXPECT_EQ("One", checklist.entries.front().text) << "empty lines after a comment are lost";
    EXPECT_EQ("Two\n", checklist.entries.back().text) << "an empty line after an entry joins it";

    CheckList_t blanks("kept");
    // A line of blanks is neither empty nor a valid entry, so the whole checklist read fails and
    // the name stays as it was.
    std::istringstream lineOfBlanks("(0C\nc0One\n   \nc0Two\n)\n");
    EXPECT_TRUE(ReadInto(blanks, lineOfBlanks).fail());
    EXPECT_EQ("kept", blanks.name);
}

TEST(CheckListBlock, FailedStreamsAreLeftAlone)
{
    std::ostringstream out;
    out.setstate(std::ios::failbit);
    CheckList_t("Name").Write(out);
    out.clear();
    EXPECT_EQ("", out.str());
    out.setstate(std::ios::badbit);
    Group_t("Name").Write(out);
    out.clear();
    EXPECT_EQ("", out.str());
}

TEST(CheckListBlock, AnEntryWithoutALineFeedAtTheEndIsNotAppended)
{
    CheckList_t checklist("kept");
    // The last entry ends at the end of input with no line feed, so the read fails and the
    // checklist gets neither the new name nor any entries.
    std::istringstream in("(0C\nc0One\nc0Two");
    EXPECT_TRUE(ReadInto(checklist, in).fail());
    EXPECT_EQ("kept", checklist.name);
    EXPECT_TRUE(checklist.entries.empty());
}

TEST(GroupBlock, ReadsItsChecklistsAndWritesThemBack)
{
    const std::string text = "<0Normal\n(0One\nc0A\n)\n(0Two\n)\n>\n";
    std::istringstream in(text);
    Group_t group;
    EXPECT_TRUE(ReadInto(group, in).good());
    EXPECT_EQ("Normal", group.name);
    ASSERT_EQ(2u, group.checklists.size());
    EXPECT_EQ("Two", group.checklists.back().name);
    // Written back, the group gives exactly the text it was read from.
    EXPECT_EQ(text, Written(group));
}

TEST(DatabaseBody, EndLineAlone)
{
    Database_t database;
    std::istringstream in("END\n");
    EXPECT_FALSE(ReadInto(database, in).fail());
    EXPECT_TRUE(database.IsComplete());
    EXPECT_TRUE(database.groups.empty());
    EXPECT_EQ("END\n", Written(database));

    // END must be the exact line: a trailing blank, lower case, extra letters, no input or only a
    // comment each leave the database incomplete and the stream failed.
    for (const char* body : {"END \n", "end\n", "ENDE\n", "", "* only a comment\n"}) {
        Database_t notComplete;
        std::istringstream bad(body);
        EXPECT_TRUE(ReadInto(notComplete, bad).fail()) << body;
        EXPECT_FALSE(notComplete.IsComplete()) << body;
    }
}

TEST(DatabaseBody, ADamagedBlockFailsEveryEnclosingReadAndKeepsEarlierGroups)
{
    Database_t database;
    // In G2, "x0B" has no valid kind, so G2's read fails and the database read stops before END,
    // keeping only G1.
    std::istringstream in("<0G1\n(0C\nc0A\n)\n>\n<0G2\n(0C\nc0A\nx0B\n)\n>\nEND\n");
    EXPECT_TRUE(ReadInto(database, in).fail());
    EXPECT_FALSE(database.IsComplete());
    ASSERT_EQ(1u, database.groups.size());
    EXPECT_EQ("G1", database.groups.front().name);
}

TEST(DatabaseBody, ReadingAppendsToTheGroupsHeldAndClearsTheEndFlag)
{
    Database_t database;
    database.groups.push_back(Group_t("Held"));
    // A final END without a line feed still completes the body, and the group read is appended
    // after the one already held.
    std::istringstream in("* comment\n<0New\n>\n\nEND");
    EXPECT_FALSE(ReadInto(database, in).fail());
    EXPECT_TRUE(database.IsComplete());
    ASSERT_EQ(2u, database.groups.size());
    EXPECT_EQ("New", database.groups.back().name);

    // A second read starts out incomplete; with no END it fails, yet the group it read is kept,
    // which makes three.
    std::istringstream again("<0More\n>\n");
    EXPECT_TRUE(ReadInto(database, again).fail());
    EXPECT_FALSE(database.IsComplete());
    EXPECT_EQ(3u, database.groups.size());
}

TEST(DatabaseBody, WrittenModelsReadBackEqual)
{
    Database_t database;
    for (int g = 0; g < 3; ++g) {
        Group_t group("Group " + std::to_string(g));
        for (int c = 0; c < g + 1; ++c) {
            // The first checklist of each group has an empty name.
            CheckList_t checklist(c == 0 ? "" : "List " + std::to_string(c));
            for (int kind = 0; kind < 6; ++kind)
                checklist.entries.emplace_back("Text*~<(" + std::string(kind, '\n'), kind, (kind + g) % 6);
            // The response holds a tilde after the first one and ends in a line feed.
            checklist.entries.emplace_back("Challenge*<(", Entry_t::ChallengeResponse, g % 6, "Resp~x\n");
            group.checklists.push_back(checklist);
        }
        database.groups.push_back(group);
    }
    std::istringstream in(Written(database));
    Database_t read;
    EXPECT_FALSE(ReadInto(read, in).fail());
    EXPECT_TRUE(read.IsComplete());
    EXPECT_EQ(Written(database), Written(read));
    ASSERT_EQ(3u, read.groups.size());
    EXPECT_EQ(database.groups.back().checklists.back().entries,
              read.groups.back().checklists.back().entries);
}

// What a read builds moves into its place: at no time does it hold a second copy
// of a checklist or group (for a large file that copy is what memory cannot hold).
TEST(DatabaseBody, ReadingHoldsWhatItReadsOnce)
{
    // 300 entries of 10000 characters each, about 3 MB in one checklist.
    std::string body = "<0Group\n(0Checklist\n";
    for (int e = 0; e < 300; ++e)
        body += "p0" + std::string(10000, 'a' + e % 26) + "\n";
    body += ")\n>\nEND\n";
    std::istringstream in(body);
    Database_t database;
    long long held, peak;
    {
        HeapPeak_t watch;
        EXPECT_FALSE(ReadInto(database, in).fail());
        held = watch.Held();
        peak = watch.Peak();
    }
    ASSERT_EQ(300u, database.groups.front().checklists.front().entries.size());
    EXPECT_GT(held, 3000000);
    // The peak may exceed what stays held by less than a tenth, far less than a second copy of the
    // checklist would need.
    EXPECT_LT(peak, held + held / 10) << "held " << held;
}

TEST(IndexedAccess, OutOfRangeIndexesGiveTheEnd)
{
    Database_t database;
    database.groups = {Group_t("A"), Group_t("B")};
    // With two groups, index 1 is the last; 2 and -1 both give end() rather than failing.
    EXPECT_EQ("B", database.GroupAt(1)->name);
    EXPECT_EQ(database.groups.end(), database.GroupAt(2));
    EXPECT_EQ(database.groups.end(), database.GroupAt(-1));

    Group_t& group = *database.GroupAt(0);
    group.checklists = {CheckList_t("C")};
    EXPECT_EQ("C", group.CheckListAt(0)->name);
    EXPECT_EQ(group.checklists.end(), group.CheckListAt(1));
    const CheckList_t& checklist = *group.CheckListAt(0);
    EXPECT_EQ(checklist.entries.end(), checklist.EntryAt(0));
    EXPECT_EQ(checklist.entries.end(), checklist.EntryAt(-5));
}

TEST(AllowedCharacters, TheNinetyTwoInTheirOrder)
{
    // 26 upper-case and 26 lower-case letters, the blank and 27 punctuation marks, ten digits and
    // two bytes above 0x7F: 92 in all.
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz !\"#$%&'()*+,-./:;<=>?@[\\]^_0123456789\xB0\xB1",
              app::AllowedChars);
    EXPECT_EQ(92u, app::AllowedChars.size());
}

TEST(AllowedCharacters, TheFilterKeepsOnlyThem)
{
    // Tab, "~", "{", "}", "|", "`", LF and CR are dropped, and everything else here is in the set
    // and stays in order.
    EXPECT_EQ("Temp 20\xB0 \xB1" "5%", app::KeepAllowedChars("Temp\t 20\xB0 ~\xB1{5}|`%\n\r"));
    // Nothing here is allowed, so the result is empty.
    EXPECT_EQ("", app::KeepAllowedChars("~{}|`\t\n\x7F\x80\xE9\xFF"));
    EXPECT_EQ(app::AllowedChars, app::KeepAllowedChars(app::AllowedChars));

    // Under code page 932 a double-byte character goes whole ("\x83\x65\x83\x58\x83\x67" is
    // three katakana).
    AfxSetCodePageForTest(932);
    // Each pair starting with "\x83" goes whole, as one double-byte character.
    EXPECT_EQ("AB", app::KeepAllowedChars("A\x83\x65\x83\x58\x83\x67" "B"));
    // The pair "\x83\x41" goes whole even though its second byte on its own is "A"; the final
    // "\xB0" is a single byte here, so it stays.
    EXPECT_EQ("AB\xB0", app::KeepAllowedChars("A\x83\x65" "B\x83\x41\xB0"));

    // Code pages 936, 949 and 950 read "\xB0" and "\xB1" as first bytes: a double-byte
    // character goes whole also where both its bytes are allowed ("\xB0" "C", "\xB1\xB1").
    for (UINT codePage : {936u, 949u, 950u}) {
        AfxSetCodePageForTest(codePage);
        // "\xB0" "C", "\xB0\xA1" and "\xB1\xB1" each go as one character, leaving "OAT 20 ".
        EXPECT_EQ("OAT 20 ", app::KeepAllowedChars("OAT 20\xB0" "C\xB0\xA1 \xB1\xB1")) << codePage;
    }
    // Under UTF-8 a typed degree sign is two bytes, the first outside the set: both go.
    AfxSetCodePageForTest(CP_UTF8);
    // A lone "\xB0" stays, while the two-byte "\xC2\xB0" and the three-byte "\xE4\xB8\xAD" go
    // whole.
    EXPECT_EQ("20\xB0" "C", app::KeepAllowedChars("20\xB0" "C\xC2\xB0\xE4\xB8\xAD"));
    // Restores the default code page so that later tests are not affected.
    AfxSetCodePageForTest(0);
}
