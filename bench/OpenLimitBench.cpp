// How large a checklist file the editor can hold: makes one valid file of a
// given shape and opens it as the editor does (the main frame with the tree and
// the preview), then reports what the open did, the tree's item count, the
// memory the process uses and the largest free piece of its address space.
// Run it once a file (a process that ran out of memory is no measure of the next):
//
//   open_limit_bench SHAPE COUNT [LENGTH]
//
//   entries     one group, one checklist of COUNT entries of LENGTH characters (0)
//   checklists  one group of COUNT empty checklists
//   groups      COUNT empty groups
//   mixed       groups of 10 checklists of 10 entries of LENGTH characters, COUNT entries in all
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchApplication.h"
#include "bench/BenchClock.h"
#include "editor/document/Document.h"
#include "editor/file/Crc.h"
#include "editor/preview/View.h"
#include "editor/shell/Application.h"
#include "editor/shell/MainFrame.h"
#include "editor/tree/TreeView.h"
#include "foundation/glo/GLO_Exception.h"
#include "framework/CTestHook.h"

namespace {

app::Application_t theApplication;

// Writes the file's bytes as they come, with their CRC trailer at the end; holds
// no more of the file than one buffer.
class FileMaker {
public:
    explicit FileMaker(const std::string& path) : out(path, std::ios::binary | std::ios::trunc) {}
    void Line(const std::string& text)
    {
        buffer += text;
        buffer += "\r\n";
        if (buffer.size() > 1 << 20)
            Flush();
    }
    void Raw(const std::string& bytes) { buffer += bytes; }
    // Writes the trailer; the file's size, or 0 when it could not be written.
    unsigned long long Finish()
    {
        Flush();
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>(crc >> 8 * i));
        out.close();
        return out ? size + 4 : 0;
    }

private:
    void Flush()
    {
        crc = app::Crc_t::Compute(buffer.data(), buffer.size(), crc);
        out.write(buffer.data(), buffer.size());
        size += buffer.size();
        buffer.clear();
    }

    std::ofstream out;
    std::string buffer;
    std::uint32_t crc = 0xFFFFFFFF;
    unsigned long long size = 0;
};

unsigned long long MakeFile(const std::string& path, const std::string& shape, long count, int length)
{
    FileMaker file(path);
    file.Raw(std::string("\xF0\xF0\xF0\xF0\0\1\0\0", 8));
    file.Line("");
    for (const char* text : {"PN", "Make", "Info", "Maker", "Copyright"})
        file.Line(text);
    const std::string entry = "c0" + std::string(length, 'x');
    if (shape == "entries") {
        file.Line("<0Group");
        file.Line("(0Checklist");
        for (long e = 0; e < count; ++e)
            file.Line(entry);
        file.Line(")");
        file.Line(">");
    } else if (shape == "checklists") {
        file.Line("<0Group");
        for (long c = 0; c < count; ++c) {
            file.Line("(0");
            file.Line(")");
        }
        file.Line(">");
    } else if (shape == "groups") {
        for (long g = 0; g < count; ++g) {
            file.Line("<0");
            file.Line(">");
        }
    } else if (shape == "mixed") {
        for (long e = 0; e < count; ) {
            file.Line("<0Group");
            for (int c = 0; c < 10 && e < count; ++c) {
                file.Line("(0Checklist");
                for (int n = 0; n < 10 && e < count; ++n, ++e)
                    file.Line(entry);
                file.Line(")");
            }
            file.Line(">");
        }
    } else {
        return 0;
    }
    file.Line("END");
    return file.Finish();
}

double Mib(unsigned long long bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// The process's private bytes with their peak, and how much more address space it
// could take in pieces of 1 MiB (Wine shows the space it keeps for the program as
// reserved, so the free regions that the system lists do not tell).
void PrintMemory(const char* when)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    std::vector<void*> pieces;
    while (void* piece = ::VirtualAlloc(nullptr, 1 << 20, MEM_RESERVE, PAGE_NOACCESS))
        pieces.push_back(piece);
    for (void* piece : pieces)
        ::VirtualFree(piece, 0, MEM_RELEASE);
    std::printf("%s: private %.0f MiB (peak %.0f MiB), address space left %u MiB\n", when,
                Mib(counters.PagefileUsage), Mib(counters.PeakPagefileUsage), static_cast<unsigned>(pieces.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("open_limit_bench SHAPE COUNT [LENGTH]\n");
        return 2;
    }
    const std::string shape = argv[1];
    const long count = std::atol(argv[2]);
    const int length = argc > 3 ? std::atoi(argv[3]) : 0;
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string path =
        std::string(temp) + "open_limit_bench" + std::to_string(::GetCurrentProcessId()) + ".kiv";
    const unsigned long long size = MakeFile(path, shape, count, length);
    if (!size) {
        std::printf("cannot make %s\n", path.c_str());
        return 2;
    }
    std::printf("%s %ld (length %d): %llu bytes (%.1f MiB)\n", shape.c_str(), count, length, size, Mib(size));
    std::fflush(stdout);

    PrepareApplication(theApplication);
    theApplication.OnFileNew();
    auto* frame = dynamic_cast<app::MainFrame_t*>(theApplication.m_pMainWnd);
    if (!frame) {
        std::printf("no main frame\n");
        return 2;
    }
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    PrintMemory("before");
    std::fflush(stdout);

    const double start = Seconds();
    bool opened = false;
    std::string failure;
    CTestHook hook;
    try {
        opened = theApplication.OpenDocumentFile(path.c_str()) != nullptr;
        AfxRethrowPendingException();
    } catch (const glo::Exception_t& e) {
        failure = std::string(e.GetFile()) + " " + std::to_string(e.GetLine()) + " " + e.what();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    const double seconds = Seconds() - start;
    ::DeleteFileA(path.c_str());
    std::printf("%s in %.1f s%s%s\n", opened ? "opened" : "not opened", seconds, failure.empty() ? "" : ": ",
                failure.c_str());
    for (const CTestHook::Shown& shown : hook.Log())
        std::printf("message: %s\n", shown.text.GetString());
    auto* tree = static_cast<app::TreeView_t*>(frame->GetSplitter().GetPane(0, 0));
    std::printf("tree items: %u\n", tree->GetTreeCtrl().GetCount());
    PrintMemory("after");
    return opened ? 0 : 1;
}
