// Opening registry keys level by level, counting and enumerating their content.
#include "foundation/win/WIN_RegKey.h"

#include "foundation/glo/GLO_Exception.h"
#include "foundation/win/WIN_Exception.h"
#include "framework/CodePage.h"

#include <vector>

namespace win {

namespace {

// The file name given with every error thrown from this file.
const char thisFile[] = "WIN_RegKey";

// A name that the registry enumerates, taken in UTF-16 as the program's; one that the code
// page cannot hold is refused ("?" standing for what it cannot hold): its look-alike would
// name another key or value.
std::string HeldName(const wchar_t* wide, int line)
{
    CString name;
    if (!AfxNameFromWide(wide, name))
        throw RegError_t(thisFile, line, name.GetString(), ERROR_NO_UNICODE_TRANSLATION);
    return name.GetString();
}

} // namespace

HKEY RegKey_t::KeyReader_t::Open(HKEY parent, const std::string& name) const
{
    HKEY key = nullptr;
    // KEY_READ only, so a key opened by the reader cannot be written through its handle.
    const LONG result = ::RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key);
    if (result != ERROR_SUCCESS)
        throw RegError_t(thisFile, 524, name, result);
    return key;
}

HKEY RegKey_t::KeyCreator_t::Open(HKEY parent, const std::string& name) const
{
    HKEY key = nullptr;
    // Opens the key if it exists and creates it otherwise, with an empty class and no options,
    // asking for rights to read, to set values and to create sub-keys.
    const LONG result = ::RegCreateKeyExA(parent, name.c_str(), 0, const_cast<char*>(""), 0,
                                          KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr,
                                          &key, nullptr);
    if (result != ERROR_SUCCESS)
        throw RegError_t(thisFile, 469, name, result);
    return key;
}

// Wraps one of the registry's root handles; name is kept so that errors can report it.
RegKey_t::RegKey_t(HKEY root, const std::string& name)
    : handle(new RegKeyHandle_t(root)), name(name)
{
}

RegKey_t::RegKey_t(const RegKey_t& parent, const std::string& path, const KeyInitializer_t& strategy)
{
    Open(parent, path, strategy);
}

RegKey_t::RegKey_t(const RegKey_t& parent, unsigned index, const KeyCreator_t& strategy)
{
    // The three numbers go into the failures OpenIndexed may throw, so a failure here reports
    // differently from one in the reader constructor.
    OpenIndexed(parent, index, strategy, 68, 76, 90);
}

RegKey_t::RegKey_t(const RegKey_t& parent, unsigned index, const KeyReader_t& strategy)
{
    OpenIndexed(parent, index, strategy, 110, 118, 132);
}

// Opens the first level of path, then the rest below it: only the last level
// stays open, and an exception on the way releases every level opened so far.
void RegKey_t::Open(const RegKey_t& parent, const std::string& path, const KeyInitializer_t& strategy)
{
    // Example: "a\\b\\c" splits into head "a" and tail "b\\c", and "a\\" leaves the tail empty and
    // opens just "a". An empty path, a leading backslash or a doubled backslash leaves head empty
    // and throws.
    const std::size_t slash = path.find('\\');
    const std::string head = path.substr(0, slash);
    const std::string tail = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    if (head.empty())
        throw glo::Assert_t(thisFile, 159);

    RegKey_t level;
    level.handle = new RegKeyHandle_t(strategy.Open(parent.GetHKey(), head));
    level.name = head;
    if (tail.empty()) {
        // On the last level the local key's handle is taken over by this object, so it stays open
        // after level goes out of scope.
        handle = level.handle;
        name = head;
    } else {
        Open(level, tail, strategy);
    }
}

void RegKey_t::OpenIndexed(const RegKey_t& parent, unsigned index, const KeyInitializer_t& strategy,
                           int rangeLine, int infoLine, int enumLine)
{
    // An index at or past the sub-key count is refused before any enumeration.
    if (index >= parent.GetSubKeyCount())
        throw glo::Assert_t(thisFile, rangeLine);
    DWORD longest = 0;
    // The longest sub-key name length comes without room for the terminating null, hence the +1
    // below. The length passed to the enumeration is counted in characters, not bytes.
    LONG result = ::RegQueryInfoKeyW(parent.GetHKey(), nullptr, nullptr, nullptr, nullptr, &longest,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (result != ERROR_SUCCESS)
        throw RegError_t(thisFile, infoLine, parent.name, result);
    std::vector<wchar_t> buffer(longest + 1, L'\0');
    DWORD length = longest + 1;
    result = ::RegEnumKeyExW(parent.GetHKey(), index, buffer.data(), &length, nullptr, nullptr,
                             nullptr, nullptr);
    if (result != ERROR_SUCCESS)
        throw RegError_t(thisFile, enumLine, parent.name, result);
    // The enumerated name is opened by name through Open, so the same strategy decides whether the
    // key is read or created.
    Open(parent, HeldName(buffer.data(), __LINE__), strategy);
}

unsigned RegKey_t::GetSubKeyCount() const
{
    DWORD count = 0;
    // A count does not depend on text encoding, so the 8-bit query is enough.
    const LONG result = ::RegQueryInfoKeyA(GetHKey(), nullptr, nullptr, nullptr, &count, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (result != ERROR_SUCCESS)
        throw RegError_t(thisFile, 117, name, result);
    return count;
}

unsigned RegKey_t::GetValueCount() const
{
    DWORD count = 0;
    const LONG result = ::RegQueryInfoKeyA(GetHKey(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, &count, nullptr, nullptr, nullptr, nullptr);
    if (result != ERROR_SUCCESS)
        throw RegError_t(thisFile, 192, name, result);
    return count;
}

// A failed enumeration is not reported: it yields an empty name.
std::string RegKey_t::GetValueName(unsigned index) const
{
    if (index >= GetValueCount())
        throw glo::Assert_t(thisFile, 185);
    DWORD longest = 0;
    const LONG result = ::RegQueryInfoKeyW(GetHKey(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, &longest, nullptr, nullptr, nullptr);
    if (result != ERROR_SUCCESS)
        throw RegError_t(thisFile, 194, name, result);
    std::vector<wchar_t> buffer(longest + 1, L'\0');
    DWORD length = longest + 1;
    ::RegEnumValueW(GetHKey(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    return HeldName(buffer.data(), __LINE__);
}

bool RegKey_t::HasValue(const std::string& valueName) const
{
    // With every data pointer null only the value's existence is asked for, and any failure, not
    // just absence, gives false.
    return ::RegQueryValueExA(GetHKey(), valueName.c_str(), nullptr, nullptr, nullptr, nullptr)
           == ERROR_SUCCESS;
}

} // namespace win
