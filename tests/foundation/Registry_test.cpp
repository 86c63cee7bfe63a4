// Registry keys and values, on the test's own key in the prefix's registry.
#include "foundation/glo/GLO_Exception.h"
#include "foundation/win/WIN_CompanyKeys.h"
#include "foundation/win/WIN_ConstRegValue.h"
#include "foundation/win/WIN_Exception.h"
#include "foundation/win/WIN_RegKey.h"

#include "tests/foundation/RaisePoint.h"
#include "tests/foundation/TestRegistryKey.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using win::RegKey_t;

// Exercises win::RegKey_t and win::ConstRegValue_t against a scratch key that TestRegistryKey_t
// provides under HKEY_CURRENT_USER. Each test sets up state through that helper or the raw Win32
// registry API, then reads it back through the wrappers. The tests check names, access rights,
// counts and enumeration, shared handles, and the RegError_t or glo::Assert_t each misuse raises.
// Failures go through ExpectRaise, which takes the exception type, a lambda, a source name such as
// regFile and a number. It returns a pointer-like result that is null-checked before its code and
// text are read.
const char regFile[] = "WIN_RegKey";

class Registry : public ::testing::Test {
protected:
    // Members are built in declaration order: test, then root, then key. So the scratch key exists
    // before key opens test.GetPath() under root. key is opened with KeyReader_t, so tests that
    // write go through test or through a KeyCreator_t.
    Registry() : root(HKEY_CURRENT_USER, "HKEY_CURRENT_USER"), key(root, test.GetPath(), RegKey_t::KeyReader_t()) {}

    // Builds the exact what() text of a RegError_t: the system message for code, then "; Reg name:
    // " and the level or value name. For example, RegText(2, "Missing") is expected when opening
    // stops at a missing level named Missing.
    std::string RegText(unsigned long code, const std::string& name) const
    {
        return win::GetErrorText(code) + "; Reg name: " + name;
    }

    // The scratch key; the tests use its own calls to create subkeys and values behind the
    // wrappers' back and to check what exists.
    TestRegistryKey_t test;
    // Wraps the predefined HKEY_CURRENT_USER handle under its text name, as the parent for key.
    RegKey_t root;
    RegKey_t key;
};

// Asks for the subkey count of a raw handle; success means the handle is still open. The copy test
// uses this to see when the last RegKey_t sharing a handle has closed it.
bool IsOpen(HKEY key)
{
    DWORD count = 0;
    return ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

} // namespace

// A path is opened level by level and the key takes the last part as its name. A trailing
// backslash adds no empty level, so "Software\\Quorel\\" is named Quorel.
TEST_F(Registry, OpensPathsLevelByLevelNamedByTheLastPart)
{
    EXPECT_EQ(test.GetName(), key.GetName());
    const RegKey_t created(key, "Software\\Quorel\\", RegKey_t::KeyCreator_t());
    EXPECT_EQ("Quorel", created.GetName());
    EXPECT_TRUE(test.Exists("Software\\Quorel"));

    const RegKey_t deep(key, "A\\B\\C", RegKey_t::KeyCreator_t());
    EXPECT_EQ("C", deep.GetName());
    EXPECT_TRUE(test.Exists("A\\B\\C"));
    const RegKey_t read(key, "A\\B\\C", RegKey_t::KeyReader_t());
    EXPECT_EQ("C", read.GetName());
}

TEST_F(Registry, ReaderOpensForReadingAndCreatorForWriting)
{
    test.CreateSubKey("Existing");
    const RegKey_t read(key, "Existing", RegKey_t::KeyReader_t());
    const DWORD one = 1;
    // The reader handle lacks write access, so setting a value through it is denied. A creator
    // opening the same existing key may write.
    EXPECT_EQ(ERROR_ACCESS_DENIED, ::RegSetValueExA(read.GetHKey(), "v", 0, REG_DWORD,
                                                    reinterpret_cast<const BYTE*>(&one), 4));
    const RegKey_t written(key, "Existing", RegKey_t::KeyCreator_t());
    EXPECT_EQ(ERROR_SUCCESS, ::RegSetValueExA(written.GetHKey(), "v", 0, REG_DWORD,
                                              reinterpret_cast<const BYTE*>(&one), 4));
}

TEST_F(Registry, MissingKeyNamesTheFirstMissingLevel)
{
    test.CreateSubKey("Here");
    // Here exists but Missing does not, so opening stops at the second level. The error carries
    // code 2 (ERROR_FILE_NOT_FOUND) and names that level, not the whole path or Deeper.
    const auto error = ExpectRaise<win::RegError_t>(
        [&] { RegKey_t(key, "Here\\Missing\\Deeper", RegKey_t::KeyReader_t()); }, regFile, 524);
    ASSERT_TRUE(error);
    EXPECT_EQ(2u, error->GetCode());
    EXPECT_EQ(RegText(2, "Missing"), error->what());
    // The system text keeps its line end before the key name.
    EXPECT_NE(std::string::npos, std::string(error->what()).find("\n; Reg name: Missing"));
}

TEST_F(Registry, BadlyFormedPathsAssert)
{
    // An empty path and a path that starts with a backslash both assert, and for the latter
    // nothing named Lead is created.
    ExpectRaise<glo::Assert_t>([&] { RegKey_t(key, "", RegKey_t::KeyCreator_t()); }, regFile, 159);
    ExpectRaise<glo::Assert_t>([&] { RegKey_t(key, "\\Lead", RegKey_t::KeyCreator_t()); }, regFile, 159);
    EXPECT_FALSE(test.Exists("Lead"));
    // The levels before two backslashes in a row are opened (here: created) first.
    ExpectRaise<glo::Assert_t>([&] { RegKey_t(key, "First\\\\Second", RegKey_t::KeyCreator_t()); },
                               regFile, 159);
    EXPECT_TRUE(test.Exists("First"));
    EXPECT_FALSE(test.Exists("Second"));
}

TEST_F(Registry, CountsAndEnumerates)
{
    for (const char* name : {"K1", "K2", "K3"})
        test.CreateSubKey(name);
    const DWORD value = 7;
    test.SetValue("first", REG_DWORD, &value, 4);
    test.SetValue("second value", REG_SZ, "text", 5);

    // The counts come from the keys and values the scratch key was given: three subkeys and two
    // values.
    EXPECT_EQ(3u, key.GetSubKeyCount());
    EXPECT_EQ(2u, key.GetValueCount());
    // Enumeration order is not pinned, so the two names are compared as a set.
    const std::set<std::string> names{key.GetValueName(0), key.GetValueName(1)};
    EXPECT_EQ((std::set<std::string>{"first", "second value"}), names);
    // Index 2 equals the value count, the first index out of range, so it asserts.
    ExpectRaise<glo::Assert_t>([&] { key.GetValueName(2); }, regFile, 185);

    std::set<std::string> keys;
    for (unsigned i = 0; i < 3; ++i) {
        // Opening by index: for each index a reader and a creator reach the same subkey, whose
        // name is gathered.
        const RegKey_t read(key, i, RegKey_t::KeyReader_t());
        const RegKey_t created(key, i, RegKey_t::KeyCreator_t());
        EXPECT_EQ(read.GetName(), created.GetName());
        keys.insert(read.GetName());
    }
    EXPECT_EQ((std::set<std::string>{"K1", "K2", "K3"}), keys);
    // Index 3 equals the subkey count. Each constructor asserts, each from its own raise point.
    ExpectRaise<glo::Assert_t>([&] { RegKey_t(key, 3u, RegKey_t::KeyCreator_t()); }, regFile, 68);
    ExpectRaise<glo::Assert_t>([&] { RegKey_t(key, 3u, RegKey_t::KeyReader_t()); }, regFile, 110);

    EXPECT_TRUE(key.HasValue("first"));
    EXPECT_FALSE(key.HasValue("third"));
}

TEST_F(Registry, ANameTheCodePageCannotHoldIsRefusedNotTakenForItsLookAlike)
{
    // "\u0141\u00F3d\u017A" (Lodz with its Polish letters) beside "L\xF3" "dz", the name that
    // code page 1252 makes of it.
    const wchar_t unheld[] = L"\u0141\u00F3d\u017A";
    // The literal is split so the hex escape ends before the following d. Written as one literal,
    // the d would be read as a further hex digit of the escape.
    const std::string lookAlike = "L\xF3" "dz";
    HKEY made = nullptr;
    // Made through the wide API, so the key holds a name the narrow API cannot express exactly.
    // The look-alike is then added as both a subkey and a value beside it.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(test.Get(), unheld, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made,
                                               nullptr));
    ::RegCloseKey(made);
    test.CreateSubKey(lookAlike);
    const DWORD value = 7;
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(test.Get(), unheld, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4));
    test.SetValue(lookAlike, REG_DWORD, &value, 4);

    // The refusal carries ERROR_NO_UNICODE_TRANSLATION and the name as the narrow conversion
    // renders it.
    const std::string refusal = RegText(ERROR_NO_UNICODE_TRANSLATION, "?\xF3" "d?");
    std::vector<std::string> keys, values;
    // Each of two indices is tried for both keys and values in whatever order the system returns
    // them. The unheld name must raise exactly refusal, and the look-alike must come back. So each
    // list ends holding only the look-alike, never a second copy taken for it.
    for (unsigned i = 0; i < 2; ++i) {
        for (auto* names : {&keys, &values}) {
            try {
                names->push_back(names == &keys ? RegKey_t(key, i, RegKey_t::KeyReader_t()).GetName()
                                                : key.GetValueName(i));
            } catch (const win::RegError_t& error) {
                EXPECT_EQ(refusal, error.what());
            }
        }
    }
    EXPECT_EQ(std::vector<std::string>{lookAlike}, keys);
    EXPECT_EQ(std::vector<std::string>{lookAlike}, values);
}

TEST_F(Registry, QueriesOfADeletedKeyNameIt)
{
    const RegKey_t gone(key, "Gone", RegKey_t::KeyCreator_t());
    // The key is deleted while gone still holds an open handle to it.
    ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteKeyA(test.Get(), "Gone"));
    // The raw probe shows whether this system fails queries on such a handle. Its code is the one
    // the wrapper's errors must carry.
    const DWORD probe = ::RegQueryInfoKeyA(gone.GetHKey(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (probe == ERROR_SUCCESS)
        GTEST_SKIP() << "this platform still answers queries of a deleted key";
    // The error names the deleted key itself, Gone.
    auto subKeys = ExpectRaise<win::RegError_t>([&] { gone.GetSubKeyCount(); }, regFile, 117);
    ASSERT_TRUE(subKeys);
    EXPECT_EQ(probe, subKeys->GetCode());
    EXPECT_EQ(RegText(probe, "Gone"), subKeys->what());
    ExpectRaise<win::RegError_t>([&] { gone.GetValueCount(); }, regFile, 192);
    // Creating a child under the deleted key fails and names the child being created. The code is
    // not pinned, only that the text matches it.
    auto created = ExpectRaise<win::RegError_t>([&] { RegKey_t(gone, "New", RegKey_t::KeyCreator_t()); },
                                                regFile, 469);
    ASSERT_TRUE(created);
    EXPECT_EQ(RegText(created->GetCode(), "New"), created->what());
}

TEST_F(Registry, CopiesShareTheOpenKeyUntilTheLastGoes)
{
    auto first = std::make_unique<RegKey_t>(key, "Shared", RegKey_t::KeyCreator_t());
    const HKEY raw = first->GetHKey();
    auto copy = std::make_unique<RegKey_t>(*first);
    EXPECT_EQ(raw, copy->GetHKey());
    EXPECT_EQ("Shared", copy->GetName());
    // Destroying first must not close the handle, because copy still shares it.
    first.reset();
    EXPECT_TRUE(IsOpen(raw));
    copy.reset();
    // The handle closes only once the last sharer is gone.
    EXPECT_FALSE(IsOpen(raw));
}

TEST_F(Registry, FlagValuesAreOneBinaryByte)
{
    const unsigned char one = 1;
    const unsigned char zero = 0;
    const DWORD number = 1;
    test.SetValue("on", REG_BINARY, &one, 1);
    test.SetValue("off", REG_BINARY, &zero, 1);
    // A one-byte value of type REG_SZ: the right size but the wrong type for a flag.
    test.SetValue("emptyText", REG_SZ, "", 1);
    test.SetValue("number", REG_DWORD, &number, 4);
    test.SetValue("twoBytes", REG_BINARY, "\1\1", 2);

    const win::ConstRegValue_t<bool> on(key, "on");
    ASSERT_TRUE(on.HasValue());
    EXPECT_TRUE(on.GetValue());
    const win::ConstRegValue_t<bool> off(key, "off");
    ASSERT_TRUE(off.HasValue());
    EXPECT_FALSE(off.GetValue());

    const win::ConstRegValue_t<bool> missing(key, "missing");
    EXPECT_FALSE(missing.HasValue());
    // Reading an absent value asserts, from GLO_Optional, rather than yielding a default.
    ExpectRaise<glo::Assert_t>([&] { missing.GetValue(); }, "GLO_Optional", 102);

    // One byte of the wrong type: the call succeeded, so the code is 0.
    auto text = ExpectRaise<win::RegError_t>([&] { win::ConstRegValue_t<bool>(key, "emptyText"); },
                                             regFile, 569);
    ASSERT_TRUE(text);
    EXPECT_EQ(0u, text->GetCode());
    EXPECT_EQ(RegText(0, "emptyText"), text->what());
    // The DWORD is four bytes and the binary value two. Both are longer than a flag's one byte,
    // and either fails with the same code whatever its type.
    for (const char* longer : {"number", "twoBytes"}) {
        auto more = ExpectRaise<win::RegError_t>([&] { win::ConstRegValue_t<bool>(key, longer); },
                                                 regFile, 569);
        ASSERT_TRUE(more);
        EXPECT_EQ(234u, more->GetCode()); // ERROR_MORE_DATA
    }
}

TEST_F(Registry, FlagValuesAreReadOnce)
{
    const unsigned char one = 1;
    const unsigned char zero = 0;
    test.SetValue("flag", REG_BINARY, &one, 1);
    // The value is read when the object is built, so changing it afterwards leaves the flag at its
    // first value.
    const win::ConstRegValue_t<bool> flag(key, "flag");
    test.SetValue("flag", REG_BINARY, &zero, 1);
    EXPECT_TRUE(flag.GetValue());
}

TEST(RegistryRoots, AreTheSystemsRootKeys)
{
    EXPECT_EQ(HKEY_CURRENT_USER, win::CurrentUserRootKey().GetHKey());
    EXPECT_EQ("HKEY_CURRENT_USER", win::CurrentUserRootKey().GetName());
    EXPECT_EQ(HKEY_LOCAL_MACHINE, win::LocalMachineRootKey().GetHKey());
    EXPECT_EQ("HKEY_LOCAL_MACHINE", win::LocalMachineRootKey().GetName());
    // Both calls return the same object, which the address comparison shows.
    EXPECT_EQ(&win::CurrentUserRootKey(), &win::CurrentUserRootKey());
}
