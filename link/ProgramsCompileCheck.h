#pragma once
// The compile of every program and the check of those to be written, made
// before programs go to the controller or are compared with it. Both change
// the programs and report through the frame's windows (the error list, the
// chart view's error cell), so they run on the window's thread; the link's
// worker only learns the verdict.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class ProjectCommandHost;
class ProjectDocument;

inline constexpr int32_t kNothingChangedText = 64532; // "PLC中的内容未改变。"
inline constexpr int32_t kProgramNotCompiledText = 70600;

// Compiles every program. When one does not compile, the error list shows
// it (its name and, for a chart, why) in place of earlier findings, and the
// result is false.
bool CompileAllListingFailure(ProjectDocument& doc, ProjectCommandHost& host);

struct ProgramsCheckVerdict {
    bool compiled = false;
    // A ProgramCheckResult once compiled.
    int32_t check = 0;
    // The error list's first text when a program did not compile.
    std::string failure;
};

// Compiles every program, then checks those of programs (in write order;
// empty: every program) as one list. Errors and warnings are listed before
// the caller refuses or asks, so that the user sees where each stands. A
// device driven twice is a warning at every write: the verdict depends on
// the programs alone.
ProgramsCheckVerdict CompileAndCheckForWrite(ProjectDocument& doc, ProjectCommandHost& host,
                                             std::vector<int32_t> programs);

} // namespace qv
