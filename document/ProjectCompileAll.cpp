// Compile all and the error check of the whole project.
#include "compile/CBooleanChecker.h"
#include "compile/CBooleanToLadder.h"
#include "compile/CompileCommand.h"
#include "compile/SFCProgramCompile.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "document/ProjectErrorPlaces.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCheck.h"

#include <algorithm>
#include <numeric>

namespace qv {

namespace {

constexpr int32_t kLargerThanCapacityText = 61590;
constexpr int32_t kNoErrorsText = 61596;
constexpr int32_t kQuotedNameText = 64415;
constexpr int32_t kProgramsAfterEndText = 65040;
constexpr int32_t kNameSeparatorText = 65041;

// The first row of an IL program whose error mark is set; -1 when none.
int32_t FirstErrorRow(const CProgramUnit& program) {
    // The row is an index into all step entries, not only the statements.
    const auto& rows = program.m_steps;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].extra != 0) return int32_t(i);
    return -1;
}

// Compiles a ladder program and rebuilds its networks from the statements,
// keeping its comment display and, when the rebuild succeeds, its width and
// its cursor, as the compile command does: the rebuild puts the cursor on
// the first row, and the editor would show the top of the program.
bool CompileLadder(CLadderProgram& ladder, CBooleanToLadder& builder) {
    // Saved before anything changes, because the rebuild replaces the networks and moves the
    // cursor.
    const LadderViewState view = SaveLadderViewState(ladder);
    const int32_t columns = ladder.maxColumns;
    // A failed compile returns before the builder is touched, so the existing networks are not
    // rebuilt.
    if (!ladder.Compile()) return false;
    builder.statements = &ladder.m_steps;
    builder.program = &ladder;
    const int32_t rebuilt = builder.Convert();
    // The builder comes from outside and outlives this call, so its pointers are cleared on
    // success and failure alike; they must not outlast the ladder program.
    builder.statements = nullptr;
    builder.program = nullptr;
    if (!rebuilt) {
        RestoreLadderViewState(ladder, view, false);
        return false;
    }
    // The saved width goes back before the layout and row groups are redone, and the view state is
    // restored last, on the finished rows.
    ladder.maxColumns = columns;
    ladder.LayoutNetworks();
    ladder.RebuildRowGroups();
    RestoreLadderViewState(ladder, view, true);
    return true;
}

bool IsEndStatement(const TextEntry& entry) {
    if (entry.kind != TextEntryKind::Statement) return false;
    const std::string text = Trim(entry.text);
    // The blank in "END " keeps longer words that begin with END from matching; the comparison is
    // case-sensitive.
    return text == "END" || text.starts_with("END ");
}

int32_t StepsOf(const CProgramUnit& program) {
    int32_t steps = 0;
    // Entries of other kinds add nothing to the size.
    for (const TextEntry& entry : program.m_steps)
        if (entry.kind == TextEntryKind::Statement) steps += entry.stepCount;
    return steps;
}

} // namespace

// Works through the programs in list order and stops at the first that fails or is too large;
// programs before it stay compiled. The outcome is kept in compileAllResult as well as returned, 1
// for success and 0 for failure. Each way out clears the host's compile-all flag.
int32_t ProjectDocument::CompileAll(ProjectCommandHost& host) {
    QV_ASSERT_UI_THREAD();
    host.FocusMainFrame();
    host.SetCompileAllFlag(1);
    compileAllResult = 1;
    host.RequestToolReset();

    for (size_t i = 0; i < programs.size(); ++i) {
        ProgramEntry& entry = programs[i];
        bool ok = true;
        switch (entry.kind) {
        case ProgramKind::IL:
            // IL programs are not compiled here; their existing error flag decides.
            ok = static_cast<CBooleanProgram&>(*entry.program).hasErrors == 0;
            break;
        case ProgramKind::Ladder:
            // View kinds 0 to 3 use the same numbers as ProgramKind, which makes this comparison
            // valid.
            if (int32_t(i) == activeProgramIndex && host.CurrentViewKind() == ProgramKind::Ladder)
                host.DeselectLadderView();
            ok = CompileLadder(static_cast<CLadderProgram&>(*entry.program), GetLadderBuilder());
            break;
        case ProgramKind::FBD: {
            auto& fbd = static_cast<CFBDProgram&>(*entry.program);
            ok = fbd.Compile() != 0;
            // The layout is redone whether or not the compile succeeded, so a failed program is
            // laid out before it is shown.
            fbd.LayoutNetworks();
            if (host.CurrentViewKind() == ProgramKind::FBD) host.UpdateFbdScrollSizes();
            break;
        }
        case ProgramKind::SFC: {
            // Silent: the failed program is shown below.
            SFCCompileReport report = CurrentSFCCompileReport();
            report.compileAllRunning = [] { return int32_t(1); };
            ok = CompileSFCProgram(static_cast<CSFCProgram&>(*entry.program), report) != 0;
            break;
        }
        default:
            break;
        }
        if (!ok) {
            compileAllResult = 0;
            host.SetCompileAllFlag(0);
            // Only IL errors are located by row; the other kinds pass -1.
            const int32_t row = entry.kind == ProgramKind::IL ? FirstErrorRow(*entry.program) : -1;
            host.ShowFailedProgram(int32_t(i), entry.kind, row);
            return 0;
        }
        // Each program must fit the controller on its own.
        if (StepsOf(*entry.program) > programCapacity) {
            Ui().MessageBox(ResourceString(kLargerThanCapacityText));
            compileAllResult = 0;
            // Leaves the program loop, so unlike a failed compile this case still reaches the
            // repaint below.
            break;
        }
    }
    host.RepaintAfterCompileAll(host.CurrentViewKind());
    host.SetCompileAllFlag(0);
    return compileAllResult;
}

// Joins copies of the programs' steps into one temporary program and runs the checker over it, so
// errors that depend on several programs can be found. The programs themselves are not changed.
std::vector<CheckError> ProjectDocument::CheckProgramsAsOneList(const std::vector<int32_t>& programIndexes) {
    CBooleanProgram all;
    CBooleanChecker checker;
    for (int32_t index : programIndexes) {
        if (!IsValidProgramIndex(index)) continue;
        const std::vector<TextEntry>& steps = programs[size_t(index)].program->m_steps;
        // Recorded before the steps are appended: programs of 10 and 5 entries start at 0 and 10,
        // so joined row 12 is row 2 of the second. Skipped indexes get no start.
        checker.programStarts.push_back(int32_t(all.m_steps.size()));
        all.m_steps.insert(all.m_steps.end(), steps.begin(), steps.end());
    }
    checker.SetProgram(all);
    checker.document = this;
    checker.Run();
    return checker.errors;
}

// Lists the programs that follow the first one holding an END statement, which is not listed
// itself. With END in program 1, no statements in 2 and some in 3, the result is 3 alone.
std::vector<int32_t> ProjectDocument::ProgramsAfterEnd() const {
    std::vector<int32_t> after;
    bool ended = false;
    for (size_t i = 0; i < programs.size(); ++i) {
        const auto& steps = programs[i].program->m_steps;
        if (ended) {
            // Programs without a statement are left out, as they have nothing to run.
            if (std::any_of(steps.begin(), steps.end(),
                            [](const TextEntry& e) { return e.kind == TextEntryKind::Statement; }))
                after.push_back(int32_t(i));
            continue;
        }
        ended = std::any_of(steps.begin(), steps.end(), IsEndStatement);
    }
    return after;
}

void ProjectDocument::WarnOfProgramsAfterEnd() const {
    const std::vector<int32_t> never = ProgramsAfterEnd();
    if (never.empty()) return;
    std::string names;
    for (int32_t index : never) {
        // The separator goes in front of each name but the first, so none trails at the end.
        if (!names.empty()) names += ResourceString(kNameSeparatorText);
        names += Format(ResourceString(kQuotedNameText).c_str(), programs[size_t(index)].name.c_str());
    }
    Ui().MessageBox(Format(ResourceString(kProgramsAfterEndText).c_str(), names.c_str()), {},
                    MsgBox::Ok | MsgBox::IconWarning);
}

void ProjectDocument::WarnIfActiveProgramNeverRuns() const {
    const std::vector<int32_t> never = ProgramsAfterEnd();
    // Silent unless the active program is among them, but the warning then names all such
    // programs.
    if (std::find(never.begin(), never.end(), activeProgramIndex) != never.end()) WarnOfProgramsAfterEnd();
}

void ProjectDocument::ErrorCheck(ProjectCommandHost& host) {
    // CompileAll has already shown the failed program or the capacity message, so nothing more is
    // reported here.
    if (!CompileAll(host)) return;
    std::vector<int32_t> all(programs.size());
    std::iota(all.begin(), all.end(), 0);
    const std::vector<CheckError> errors = CheckProgramsAsOneList(all);
    // Handed over even when empty, so the host receives the result of a check without errors too.
    host.SetErrorList(errors);
    // Shown before either result, since a program after END is a warning and does not count as an
    // error.
    WarnOfProgramsAfterEnd();
    if (errors.empty()) {
        Ui().MessageBox(ResourceString(kNoErrorsText));
        return;
    }
    host.ShowErrorList(ProjectErrorTexts(*this, errors));
}

} // namespace qv
