// The checklist file: header, body and CRC trailer on disk, byte for byte.
#include "tests/editor/DiskFaults.h"
#include "tests/editor/TempFolder.h"

#include "editor/shell/Application.h"
#include "editor/file/Crc.h"
#include "editor/file/FileLimits.h"
#include "editor/model/Database.h"
#include "editor/file/KivFile.h"
#include "editor/file/KivFileHeader.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

using app::Crc_t;
using app::Database_t;
using app::KivFileHeader_t;

namespace {

// What Add New Group makes of a new document.
void AddNewGroup(Database_t& database)
{
    // Builds one group holding one checklist with one left-justified challenge entry; once
    // written, these become the "<0New Group", "(0New Checklist" and "c0New Entry" lines of
    // newFileText below.
    app::CheckList_t checklist("New Checklist");
    checklist.entries.emplace_back("New Entry", app::Entry_t::Challenge, app::Entry_t::Left);
    app::Group_t group("New Group");
    group.checklists.push_back(checklist);
    database.groups.push_back(group);
}

// Serialises through Write, so headers and databases can be compared by their written text rather
// than member by member.
std::string Written(const KivFileHeader_t& header)
{
    std::ostringstream out;
    header.Write(out);
    return out.str();
}

std::string Written(const Database_t& database)
{
    std::ostringstream out;
    database.Write(out);
    return out.str();
}

// Reads header and body as the editor opens a file; true when both read whole.
bool ReadKivFile(const std::string& path, KivFileHeader_t& header, Database_t& database)
{
    // Both reads run even when the header read fails, and success needs both an unfailed stream
    // and a database that met its END line.
    app::KivInputFile_t in(path);
    header.Read(in);
    database.Read(in);
    return !in.fail() && database.IsComplete();
}

std::string Bytes(std::initializer_list<unsigned char> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The text part of a new file as it lies on disk, with each line ended by CR LF; it is 199 bytes,
// so with the eight header bytes, their CR LF and the four-byte trailer a file comes to 213.
const std::string newFileText = "QUOREL CHECKLIST PN XXX-XXXXX-XX\r\n"
                                "Aircraft Make and Model\r\n"
                                "Aircraft specific identification\r\n"
                                "Manufacturer Identification\r\n"
                                "Copyright Information\r\n"
                                "<0New Group\r\n"
                                "(0New Checklist\r\n"
                                "c0New Entry\r\n"
                                ")\r\n"
                                ">\r\n"
                                "END\r\n";

// Turns the application's OEM mode on for a scope; the destructor sets it off rather than back to
// its earlier value.
class OemMode {
public:
    explicit OemMode(bool on) { app::Application_t::SetOemMode(on); }
    ~OemMode() { app::Application_t::SetOemMode(false); }
};

class KivFile : public testing::Test {
protected:
    // Declared before path, so path is built from a folder that is already constructed; each test
    // gets its own folder.
    TempFolder folder;
    const std::string path = folder.File("checklist.kiv");
};

} // namespace

TEST(Crc, CheckValuesAtEveryStartInMemory)
{
    // The same new file that TheNewGroupFileByteForByte writes, once with the user-made byte at 1
    // and once at 0; their sums are the trailers the user and OEM file tests below expect.
    const std::string user = Bytes({0xF0, 0xF0, 0xF0, 0xF0, 0, 1, 0, 0}) + "\r\n" + newFileText;
    const std::string oem = Bytes({0xF0, 0xF0, 0xF0, 0xF0, 0, 0, 0, 0}) + "\r\n" + newFileText;
    for (std::size_t start = 0; start < 8; ++start) {
        SCOPED_TRACE(start);
        // Pads with start filler characters and passes a pointer past them, so the same bytes are
        // summed from each of eight alignments, and every alignment must give the same value.
        const auto crc = [start](const std::string& bytes) {
            const std::string placed = std::string(start, 'x') + bytes;
            return Crc_t::Compute(placed.data() + start, bytes.size());
        };
        // No bytes give all ones, which is why a file holding only FF FF FF FF passes the check in
        // AnyChangedByteFailsTheCheck.
        EXPECT_EQ(0xFFFFFFFFu, crc(""));
        EXPECT_EQ(0x174841BCu, crc("a"));
        EXPECT_EQ(0x651F2550u, crc("12345678"));
        EXPECT_EQ(0x340BC6D9u, crc("123456789"));
        EXPECT_EQ(0xB47C851Bu, crc("123456789123456789"));
        EXPECT_EQ(0xADF5E127u, crc(user));
        EXPECT_EQ(0xFFC8A9E3u, crc(oem));
    }
}

TEST_F(KivFile, TheNewGroupFileByteForByte)
{
    Database_t database;
    AddNewGroup(database);
    ASSERT_TRUE(app::WriteKivFile(path, KivFileHeader_t(), database));
    // The stored sum 0xADF5E127 appears least significant byte first, as 27 E1 F5 AD.
    const std::string expected = Bytes({0xF0, 0xF0, 0xF0, 0xF0, 0x00, 0x01, 0x00, 0x00}) + "\r\n" +
                                 newFileText + Bytes({0x27, 0xE1, 0xF5, 0xAD});
    // 8 header bytes, CR LF, 199 bytes of text and a 4-byte trailer.
    EXPECT_EQ(213u, expected.size());
    EXPECT_EQ(expected, ReadBytes(path));

    Crc_t crc(path);
    EXPECT_TRUE(crc.Check());
    EXPECT_EQ(0xADF5E127u, crc.GetStoredCrc());

    KivFileHeader_t header;
    // A name that differs from the default, so equality after the read proves the read replaced
    // each field rather than keeping the starting value.
    header.SetCheckListName("other");
    Database_t read;
    ASSERT_TRUE(ReadKivFile(path, header, read));
    EXPECT_EQ(KivFileHeader_t(), header);
    EXPECT_EQ(Written(database), Written(read));
}

TEST_F(KivFile, InOemModeTheFileIsNotUserMade)
{
    // With OEM mode on, a default header is not user made, so byte 5 of the file is 0 and the
    // trailer becomes the OEM sum from the Crc test.
    OemMode oem(true);
    KivFileHeader_t header;
    EXPECT_EQ(0, header.GetUserMade());
    Database_t database;
    AddNewGroup(database);
    ASSERT_TRUE(app::WriteKivFile(path, header, database));
    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(213u, bytes.size());
    EXPECT_EQ('\0', bytes[5]);
    // The trailer starts at 209, right after the 209 bytes it sums.
    EXPECT_EQ(Bytes({0xE3, 0xA9, 0xC8, 0xFF}), bytes.substr(209));
    EXPECT_TRUE(Crc_t(path).Check());
}

TEST_F(KivFile, TheRuntimesTextModeOutputGivesTheSameBytes)
{
    KivFileHeader_t header;
    // Values 26, 10 and 13 put Ctrl-Z, line feed and carriage return into the header bytes, the
    // bytes a text-mode stream treats specially.
    header.SetRevision(26);
    header.SetDefaultGroup(10);
    header.SetDefaultCheckList(13);
    Database_t database;
    AddNewGroup(database);
    ASSERT_TRUE(app::WriteKivFile(path, header, database));
    const std::string earlier = folder.File("earlier.kiv");
    {
        // A text-mode stream turns each line feed, including a header byte of 10, into CR LF; the
        // binary writer must give the same bytes once Append adds the trailer of what is on disk.
        std::ofstream textMode(earlier);
        textMode << header << database;
    }
    Crc_t(earlier).Append();
    EXPECT_EQ(ReadBytes(earlier), ReadBytes(path));
}

TEST_F(KivFile, HeaderBytesTenThirteenAndTwentySixSurviveTheRoundTrip)
{
    // Each value goes into all four header bytes at once; on disk a 10 becomes CR LF, so the read
    // must turn that pair back into one byte.
    for (int value : {10, 13, 26}) {
        KivFileHeader_t header;
        header.SetRevision(static_cast<std::uint8_t>(value));
        header.SetUserMade(static_cast<std::uint8_t>(value));
        header.SetDefaultGroup(static_cast<std::uint8_t>(value));
        header.SetDefaultCheckList(static_cast<std::uint8_t>(value));
        Database_t database;
        AddNewGroup(database);
        ASSERT_TRUE(app::WriteKivFile(path, header, database));
        if (value == 10) {
            // The magic, then each of the four header bytes of 10 as CR LF, then the CR LF that
            // ends the header line: 14 bytes.
            EXPECT_EQ(Bytes({0xF0, 0xF0, 0xF0, 0xF0, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A}),
                      ReadBytes(path).substr(0, 14));
        }
        EXPECT_TRUE(Crc_t(path).Check()) << value;

        KivFileHeader_t read;
        Database_t readDatabase;
        EXPECT_TRUE(ReadKivFile(path, read, readDatabase)) << value;
        EXPECT_EQ(header, read) << value;
        EXPECT_EQ(Written(database), Written(readDatabase)) << value;
    }
}

TEST_F(KivFile, EveryHeaderByteValueSurvivesTheRoundTrip)
{
    // The four bytes differ in each pass (value, 255 - value, value + 13, value + 3), so a field
    // read from the wrong place would not compare equal; the empty database makes the body just
    // END.
    for (int value = 0; value < 256; ++value) {
        KivFileHeader_t header;
        header.SetRevision(static_cast<std::uint8_t>(value));
        header.SetUserMade(static_cast<std::uint8_t>(255 - value));
        header.SetDefaultGroup(static_cast<std::uint8_t>((value + 13) % 256));
        header.SetDefaultCheckList(static_cast<std::uint8_t>((value + 3) % 256));
        Database_t database;
        ASSERT_TRUE(app::WriteKivFile(path, header, database));
        KivFileHeader_t read;
        Database_t readDatabase;
        EXPECT_TRUE(ReadKivFile(path, read, readDatabase)) << value;
        EXPECT_EQ(header, read) << value;
    }
}

TEST_F(KivFile, TextsKeepEveryByteButTheLineFeed)
{
    KivFileHeader_t header;
    // The explicit length of 20 keeps the embedded NUL, where the literal on its own would stop;
    // the name also ends in a lone CR.
    header.SetCheckListName(std::string("lone \r, \x1A and \0 inside", 20) + "\r");
    Database_t database;
    AddNewGroup(database);
    // A group name made only of Ctrl-Z and CR bytes; neither may end the read or be dropped.
    database.groups.front().name = "\x1A\x1A\r\r";
    ASSERT_TRUE(app::WriteKivFile(path, header, database));
    KivFileHeader_t read;
    Database_t readDatabase;
    ASSERT_TRUE(ReadKivFile(path, read, readDatabase));
    EXPECT_EQ(header.GetCheckListName(), read.GetCheckListName());
    EXPECT_EQ("\x1A\x1A\r\r", readDatabase.groups.front().name);
}

TEST_F(KivFile, AnyChangedByteFailsTheCheck)
{
    Database_t database;
    AddNewGroup(database);
    ASSERT_TRUE(app::WriteKivFile(path, KivFileHeader_t(), database));
    const std::string original = ReadBytes(path);
    for (std::size_t i = 0; i < original.size(); ++i) {
        std::string changed = original;
        // Flips bit i % 8 of byte i, so each byte, trailer bytes included, is changed once, with
        // the flipped bit moving through all eight positions.
        changed[i] = static_cast<char>(changed[i] ^ (1 << (i % 8)));
        WriteBytes(path, changed);
        EXPECT_FALSE(Crc_t(path).Check()) << "byte " << i;
    }
    // Three bytes are too few to hold a trailer.
    WriteBytes(path, original.substr(0, 3));
    EXPECT_FALSE(Crc_t(path).Check());
    // Four bytes are a trailer alone, but here they are the F0 magic bytes, not FF FF FF FF, which
    // is the sum of no bytes.
    WriteBytes(path, original.substr(0, 4));
    EXPECT_FALSE(Crc_t(path).Check());
    WriteBytes(path, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(Crc_t(path).Check()) << "the trailer of nothing";
    EXPECT_FALSE(Crc_t(folder.File("missing.kiv")).Check());
    // Grows the file to 0x80000001 bytes; the check must fail for a file of this size.
    ResizeFile(path, 0x80000001ull);
    EXPECT_FALSE(Crc_t(path).Check()) << "more than a 32-bit process can hold";
}

TEST_F(KivFile, AppendAddsTheTrailerOfTheBytesOnDiskAndReportsWhatItCannot)
{
    WriteBytes(path, "123456789");
    {
        // With the disk full the append fails, and the file stays exactly as it was.
        DiskFault full(DiskFull);
        EXPECT_FALSE(Crc_t(path).Append());
    }
    EXPECT_EQ("123456789", ReadBytes(path));
    EXPECT_TRUE(Crc_t(path).Append());
    // The trailer of "123456789" is the 0x340BC6D9 from the Crc test, stored least significant
    // byte first.
    EXPECT_EQ("123456789" + Bytes({0xD9, 0xC6, 0x0B, 0x34}), ReadBytes(path));
    EXPECT_TRUE(Crc_t(path).Check());

    const std::string missing = folder.File("missing.kiv");
    EXPECT_FALSE(Crc_t(missing).Append());
    // Append on a missing file must fail without creating the file.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(missing.c_str())) << "a trailer alone was written";
}

TEST_F(KivFile, AFileThatCannotBeOpenedOrWrittenFails)
{
    // Opening a missing file leaves the input stream failed from the start.
    app::KivInputFile_t in(folder.File("missing.kiv"));
    EXPECT_TRUE(in.fail());
    Database_t database;
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(app::WriteKivFile(folder.File("no such folder\\x.kiv"), KivFileHeader_t(), database));
    // Every way a write can fail: the whole file, its body or its trailer.
    AddNewGroup(database);
    // Each fault holds only for its own loop pass; the three cover a write that fails outright, a
    // first write that fails, and a disk that fills after the first write.
    for (app::DiskFault_t writeFault : {DiskFull, FirstWriteFails, FullAfterFirstWrite}) {
        DiskFault fault(writeFault);
        EXPECT_FALSE(app::WriteKivFile(path, KivFileHeader_t(), database));
    }
}

TEST_F(KivFile, LineEndsAcrossTheReadBuffer)
{
    // CR LF pairs and lone CRs at every place around the buffer's 64 KiB edges,
    // and a lone CR that ends the file.
    std::string text, expected;
    // Integer division gives 28086 pieces: every third is "\r\r\n\r" (4 bytes) and the others
    // "ab\r\ncd" (6 bytes), making 9362 groups of 16 bytes, 149792 in all, which cross two 64 KiB
    // edges. On reading, each CR LF becomes LF and each lone CR stays.
    for (int i = 0; i < 3 * 65536 / 7; ++i) {
        text += i % 3 ? "ab\r\ncd" : "\r\r\n\r";
        expected += i % 3 ? "ab\ncd" : "\r\n\r";
    }
    // Shifting the text by 0 to 15 filler bytes moves each kind of CR, CR LF and piece boundary
    // onto each buffer edge.
    for (std::size_t shift = 0; shift < 16; ++shift) {
        SCOPED_TRACE(shift);
        WriteBytes(path, std::string(shift, 'x') + text + "\r");
        app::KivInputFile_t in(path);
        // Reads through the stream buffer up to the end of the file.
        const std::string read(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(std::string(shift, 'x') + expected + "\r", read);
    }
}

// What the editor holds: 64 MiB, and a million lines with something on them;
// empty lines and comment lines hold nothing, a blank is something.
TEST_F(KivFile, TheLimitsAreBytesAndLinesWithSomethingOnThem)
{
    std::string lines;
    // Every thousandth pass adds an empty line, a lone LF line, a comment and " c0", whose leading
    // blank counts as something, so the lines with something number 999000 plus 1000: exactly one
    // million.
    for (int n = 0; n < 1000000; ++n)
        lines += n % 1000 ? "c0\r\n" : "\r\n\n* comment\r\n c0\r\n";
    WriteBytes(path, lines);
    EXPECT_TRUE(app::IsWithinLimits(path));
    // An empty line adds nothing to the count, so the file stays within the limit.
    WriteBytes(path, lines + "\r\n");
    EXPECT_TRUE(app::IsWithinLimits(path));
    // The ")" is the million-and-first line with something on it.
    WriteBytes(path, lines + ")");
    EXPECT_FALSE(app::IsWithinLimits(path));

    WriteBytes(path, "");
    // 64 MiB of zero bytes with no line end is one line; a single byte more breaks the size limit.
    ResizeFile(path, 64ull << 20);   // one line of zeros
    EXPECT_TRUE(app::IsWithinLimits(path));
    ResizeFile(path, (64ull << 20) + 1);
    EXPECT_FALSE(app::IsWithinLimits(path));
    // A file that cannot be opened passes here, which leaves the failure for whatever opens it
    // next.
    EXPECT_TRUE(app::IsWithinLimits(folder.File("missing.kiv"))) << "its open reports it";
}

TEST(KivFileHeader, NewHeader)
{
    // A default-constructed header, the one a new document starts with.
    const KivFileHeader_t header;
    EXPECT_TRUE(header.HasValidMagic());
    EXPECT_EQ(0xF0F0F0F0u, header.GetMagic());
    EXPECT_EQ(0, header.GetRevision());
    EXPECT_EQ(1, header.GetUserMade());
    EXPECT_EQ(0, header.GetDefaultGroup());
    EXPECT_EQ(0, header.GetDefaultCheckList());
    EXPECT_EQ("QUOREL CHECKLIST PN XXX-XXXXX-XX", header.GetCheckListName());
    EXPECT_EQ("Aircraft Make and Model", header.GetAircraftMakeModel());
    EXPECT_EQ("Aircraft specific identification", header.GetAircraftInfo());
    EXPECT_EQ("Manufacturer Identification", header.GetManufacturerId());
    EXPECT_EQ("Copyright Information", header.GetCopyrightInfo());
}

TEST(KivFileHeader, EqualityCoversEveryMember)
{
    const KivFileHeader_t header;
    // Checks both operators, so neither may ignore a member that the other compares.
    auto differs = [&](void (*change)(KivFileHeader_t&)) {
        KivFileHeader_t changed = header;
        change(changed);
        return changed != header && !(changed == header);
    };
    EXPECT_TRUE(differs([](KivFileHeader_t& h) { h.SetRevision(1); }));
    EXPECT_TRUE(differs([](KivFileHeader_t& h) { h.SetUserMade(0); }));
    EXPECT_TRUE(differs([](KivFileHeader_t& h) { h.SetDefaultGroup(2); }));
    EXPECT_TRUE(differs([](KivFileHeader_t& h) { h.SetDefaultCheckList(3); }));
    EXPECT_TRUE(differs([](KivFileHeader_t& h) { h.SetCheckListName("x"); }));
    EXPECT_TRUE(differs([](KivFileHeader_t& h) { h.SetAircraftMakeModel("x"); }));
    EXPECT_TRUE(differs([](KivFileHeader_t& h) { h.SetAircraftInfo("x"); }));
    EXPECT_TRUE(differs([](KivFileHeader_t& h) { h.SetManufacturerId("x"); }));
    EXPECT_TRUE(differs([](KivFileHeader_t& h) { h.SetCopyrightInfo("x"); }));
    // A header with the wrong magic and one-letter texts still reads without failing the stream;
    // only HasValidMagic reports the magic, and the header read this way differs from the default.
    std::istringstream wrongMagic(Bytes({'A', 'B', 'C', 'D', 0, 1, 0, 0}) + "\nA\nB\nC\nD\nE\n");
    KivFileHeader_t read;
    EXPECT_FALSE(read.Read(wrongMagic).fail());
    EXPECT_FALSE(read.HasValidMagic());
    EXPECT_NE(header, read);
}

TEST(KivFileHeader, CommentAndEmptyLinesBeforeEachTextAreSkipped)
{
    // Header bytes 7, 1, 2 and 3; the rest of that line is skipped, and so are any "*" comment
    // lines and empty lines before each of the five texts, which leaves "END" for the database
    // read.
    std::istringstream in(Bytes({0xF0, 0xF0, 0xF0, 0xF0, 7, 1, 2, 3}) +
                          "rest of the line is ignored\n*c\nName\n\nMake\n*c\n\n*c\nInfo\nMaker\n\n\nCopy\nEND\n");
    KivFileHeader_t header;
    EXPECT_FALSE(header.Read(in).fail());
    EXPECT_EQ(7, header.GetRevision());
    EXPECT_EQ(2, header.GetDefaultGroup());
    EXPECT_EQ(3, header.GetDefaultCheckList());
    EXPECT_EQ("Name", header.GetCheckListName());
    EXPECT_EQ("Make", header.GetAircraftMakeModel());
    EXPECT_EQ("Info", header.GetAircraftInfo());
    EXPECT_EQ("Maker", header.GetManufacturerId());
    EXPECT_EQ("Copy", header.GetCopyrightInfo());
    Database_t database;
    EXPECT_FALSE(database.Read(in).fail());
    EXPECT_TRUE(database.IsComplete());
}

TEST(KivFileHeader, ShortInputFailsTheStream)
{
    const std::string full = Written(KivFileHeader_t());
    // The last text may lack its line feed; before it every end fails the read.
    for (std::size_t length : {0u, 3u, 7u, 8u, 9u, 20u, full.rfind("Copyright")}) {
        std::istringstream in(full.substr(0, length));
        KivFileHeader_t header;
        header.Read(in);
        EXPECT_TRUE(in.fail()) << length;
    }
    std::istringstream in(full);
    KivFileHeader_t header;
    // The whole header reads without failing.
    EXPECT_FALSE(header.Read(in).fail());

    std::ostringstream failed;
    // Write must leave a failed stream untouched; clearing the state afterwards shows that nothing
    // reached the buffer.
    failed.setstate(std::ios::failbit);
    KivFileHeader_t().Write(failed);
    failed.clear();
    EXPECT_EQ("", failed.str());
}
