// Helpers of the disk-image library's tests.
#include "tests/img_varnok/ImgTestSupport.h"

#include "img_varnok/IMG_FileBuffer.h"
#include "img_varnok/IMG_FileIO.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

TempFolder::TempFolder()
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    // The process id keeps folders of test runs in parallel processes apart, and the static serial
    // keeps folders made in one process apart, so the second folder of process 4242 ends in
    // "img_test_4242_2". GetTempPathA returns a path ending in a backslash, so no separator is
    // added.
    static int serial = 0;
    folder = std::string(base) + "img_test_" + std::to_string(GetCurrentProcessId()) + "_" +
             std::to_string(++serial);
    CreateDirectoryA(folder.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Path("*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE)
    {
        // Only files directly inside are deleted. The "." and ".." entries also match "*" and
        // their DeleteFileA fails without effect, so RemoveDirectoryA succeeds only when no
        // subfolder remains.
        do
            DeleteFileA(Path(found.cFileName).c_str());
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, since both iterators are then at the
    // end.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> Pattern(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    // The seed is spread and offset so that seed 0 starts at state 1. Each byte takes bits 16 to
    // 23 of the next state. For seed 0 the state becomes 1103527590, and 1103527590 >> 16 is
    // 16838, whose low byte gives 198.
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& b : bytes)
    {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

uint32_t SumOf(const std::vector<uint8_t>& bytes)
{
    uint32_t sum = 0;
    // The sum wraps modulo 2^32, which can only happen beyond about 16.8 million bytes.
    for (uint8_t b : bytes)
        sum += b;
    return sum;
}

std::vector<uint8_t> Xored(std::vector<uint8_t> bytes)
{
    // Applying this twice gives back the original bytes.
    for (uint8_t& b : bytes)
        b ^= IMG_FileBuffer::ScrambleByte;
    return bytes;
}

namespace
{
IMG_FileIO::WindowsCalls original;  // the real calls, kept while one is replaced
int callsLeft = 0;
DWORD failure = 0;

// True when this call is the one to fail; its error is then set.
bool FailsNow()
{
    // The counter starts at nth, so with nth 2 the first call passes and the second fails. Later
    // calls take the count below zero, so only one call fails. An nth of zero or less makes no
    // call fail.
    if (--callsLeft != 0)
        return false;
    SetLastError(failure);
    return true;
}

BOOL WINAPI FailingSize(HANDLE file, PLARGE_INTEGER size)
{
    // A call that is not the failing one goes to the saved real call.
    return FailsNow() ? FALSE : original.getFileSizeEx(file, size);
}

DWORD WINAPI FailingSeek(HANDLE file, LONG low, PLONG high, DWORD method)
{
    return FailsNow() ? INVALID_SET_FILE_POINTER : original.setFilePointer(file, low, high, method);
}

BOOL WINAPI FailingRead(HANDLE file, LPVOID bytes, DWORD count, LPDWORD done, LPOVERLAPPED overlapped)
{
    return FailsNow() ? FALSE : original.readFile(file, bytes, count, done, overlapped);
}

BOOL WINAPI FailingWrite(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD done, LPOVERLAPPED overlapped)
{
    return FailsNow() ? FALSE : original.writeFile(file, bytes, count, done, overlapped);
}
}

FailingCall::FailingCall(Which which, int nth, DWORD error)
{
    callsLeft = nth;
    failure = error;
    // The whole table is copied before one entry is replaced, so the destructor can put every call
    // back.
    original = IMG_FileIO::windowsCalls;
    IMG_FileIO::WindowsCalls& calls = IMG_FileIO::windowsCalls;
    switch (which)
    {
    case Size: calls.getFileSizeEx = FailingSize; break;
    case Seek: calls.setFilePointer = FailingSeek; break;
    case Read: calls.readFile = FailingRead; break;
    case Write: calls.writeFile = FailingWrite; break;
    }
}

FailingCall::~FailingCall()
{
    IMG_FileIO::windowsCalls = original;
}

void ResizeFile(const std::string& path, uint64_t size)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    // SetFilePointerEx and SetEndOfFile run only when the open worked. Together they shrink or
    // grow the file to exactly size.
    const bool resized = file != INVALID_HANDLE_VALUE && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) &&
                         SetEndOfFile(file);
    CloseHandle(file);
    if (!resized)
        throw std::runtime_error("cannot resize " + path);
}

namespace
{
uint64_t readLimit = 0;
uint64_t bytesAsked = 0;

BOOL WINAPI LimitedRead(HANDLE file, LPVOID bytes, DWORD count, LPDWORD done, LPOVERLAPPED overlapped)
{
    // The count grows before the check and keeps growing, so once the limit is crossed every later
    // read fails too. With limit 100, reads of 64 and 64 reach 128, and the second read fails.
    bytesAsked += count;
    if (bytesAsked > readLimit)
    {
        SetLastError(ERROR_IO_DEVICE);
        return FALSE;
    }
    return original.readFile(file, bytes, count, done, overlapped);
}
}

ReadLimit::ReadLimit(uint64_t limit)
{
    readLimit = limit;
    // The count restarts so that BytesAsked covers only this object's lifetime.
    bytesAsked = 0;
    original = IMG_FileIO::windowsCalls;
    IMG_FileIO::windowsCalls.readFile = LimitedRead;
}

ReadLimit::~ReadLimit()
{
    IMG_FileIO::windowsCalls = original;
}

uint64_t ReadLimit::BytesAsked() const
{
    return bytesAsked;
}
