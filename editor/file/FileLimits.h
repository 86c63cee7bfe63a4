// What the editor holds of a checklist file. The editor is a 32-bit process with
// 2 GiB of address space, and holds each line of a file as an item of its model and
// of the tree: 230 to 340 bytes of address space a line. An open runs out of memory,
// or the tree's insert fails, between 7 and 8 million short lines. A file at these
// limits takes at most about 350 MiB. Where the tree control's time grows with the
// square of its items (Wine's), such a file still opens in minutes: a million lines in
// groups of ten checklists of ten entries took 200 s there, of empty checklists 100 s,
// and two million lines of empty checklists 340 s (bench/OpenLimitBench.cpp).
#pragma once

#include <string>

namespace app {

// The largest checklist file the editor opens or saves, in bytes: thousands of
// times any real checklist (the editor's own limits keep them to kilobytes).
const unsigned long long largestFile = 64ull * 1024 * 1024;

// The most lines with something on them (neither empty nor a comment: the line of
// a group, checklist or entry, or a closing bracket) that a file the editor opens
// or saves may have; each is about one item of the tree.
const unsigned long mostLines = 1000000;

// True when the file is within both limits, read as an open reads it. A file that
// cannot be opened is within them: its open reports what keeps it from it.
bool IsWithinLimits(const std::string& path);

// The limits in words, for the user: "64 MiB and 1000000 lines".
std::string LimitsText();

} // namespace app
