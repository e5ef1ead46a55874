#pragma once
// The threads of this process other than the caller, for the check that a
// test program ends with no thread of its tests still running: such a
// thread works on while the program's static objects are destroyed and the
// leak check runs, and what it does then is neither waited for nor checked.
#include <string>
#include <vector>

namespace qv::test {

// The names of this process's threads other than the caller's, as the
// system lists them.
std::vector<std::string> OtherThreads();

// Waits for every other thread to end (a joined thread leaves the list a
// moment after its join returns); the names of those still running when the
// wait guard passes.
std::vector<std::string> ThreadsStillRunning();

} // namespace qv::test
