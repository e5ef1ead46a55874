// Compiling the active program and showing it in another notation: each
// conversion keeps the entry's name and position and replaces its program
// only when the conversion succeeded.
#include "compile/CBooleanChecker.h"
#include "compile/CBooleanToFBD.h"
#include "compile/CBooleanToLadder.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CResTextService.h"
#include "document/ProjectDocument.h"

#include <utility>

namespace qv {

namespace {

// Looks up the text for the ladder's own compile error code. Without a text service the result is
// empty, and the caller's return value of 0 is then the only sign of failure.
std::string LadderErrorText(const CLadderProgram& ladder) {
    CResTextService* texts = CResTextService::Instance();
    return texts ? texts->FindLadErrorStr(ladder.compileErrorCode) : std::string();
}

// Lets the builder rebuild a ladder program from a step list.
int32_t BuildLadder(CBooleanToLadder& builder, std::vector<TextEntry>& statements, CLadderProgram& target) {
    // The builder outlives this call, while the statements and the target can be locals of the
    // caller, so both pointers are set just for Convert and cleared afterwards; otherwise the
    // builder would keep dangling pointers.
    builder.statements = &statements;
    builder.program = &target;
    const int32_t result = builder.Convert();
    builder.statements = nullptr;
    builder.program = nullptr;
    return result;
}

} // namespace

// Swaps the program object inside the active entry and hands back the old one, which is destroyed
// at once when the caller ignores the result. The active index is used unchecked, so callers must
// have validated it.
std::unique_ptr<CProgramUnit> ProjectDocument::ReplaceActiveProgram(int32_t kind,
                                                                    std::unique_ptr<CProgramUnit> program) {
    ProgramEntry& entry = programs[size_t(activeProgramIndex)];
    // Steps kept for the old program object are of no use for the new one.
    pendingUndo.Drop(entry.program.get());
    entry.kind = kind;
    std::unique_ptr<CProgramUnit> old = std::exchange(entry.program, std::move(program));
    AttachComments(*entry.program, kind);
    // SelectProgram would not do here: the index is unchanged, so it would return early and leave
    // the active pointer on the old object.
    ActivateProgram(activeProgramIndex);
    return old;
}

// Returns 1 when there is nothing to compile, that is, for an invalid active index or a kind
// without a case here.
int32_t ProjectDocument::CompileActiveProgram() {
    if (!IsValidProgramIndex(activeProgramIndex)) return 1;
    ProgramEntry& entry = programs[size_t(activeProgramIndex)];
    switch (entry.kind) {
    case ProgramKind::IL:
    case ProgramKind::FBD:
    case ProgramKind::SFC:
        // An SFC program reports its own failure (the element or the chart
        // cell and its error text).
        return entry.program->Compile();
    case ProgramKind::Ladder: {
        auto& ladder = static_cast<CLadderProgram&>(*entry.program);
        if (!ladder.Compile()) {
            compileErrorText = LadderErrorText(ladder);
            return 0;
        }
        // After a good compile the ladder is rebuilt from its own steps: source list and target
        // belong to the same object. The value returned is the builder's, so a ladder that
        // compiled can still yield 0.
        return BuildLadder(GetLadderBuilder(), ladder.m_steps, ladder);
    }
    default:
        return 1;
    }
}

// Compiles first so that the step list copied into the IL program matches the ladder as it now
// stands. On a compile error the ladder stays active; on success it is destroyed, its steps having
// been copied before the swap.
int32_t ProjectDocument::ConvertLadderToIL() {
    if (!IsValidProgramIndex(activeProgramIndex)) return 0;
    ProgramEntry& entry = programs[size_t(activeProgramIndex)];
    if (entry.kind != ProgramKind::Ladder) return 0;
    auto& ladder = static_cast<CLadderProgram&>(*entry.program);
    const int32_t result = ladder.Compile();
    if (!result) {
        compileErrorText = LadderErrorText(ladder);
        return 0;
    }
    auto il = std::make_unique<CBooleanProgram>();
    il->m_steps = ladder.m_steps;
    ReplaceActiveProgram(ProgramKind::IL, std::move(il));
    return result;
}

// The builder gets a copy of the steps and a separate ladder, so on a result of 0 the IL program
// is still in place, unchanged, and the new ladder is simply dropped.
int32_t ProjectDocument::ConvertILToLadder() {
    if (!IsValidProgramIndex(activeProgramIndex)) return 0;
    ProgramEntry& entry = programs[size_t(activeProgramIndex)];
    if (entry.kind != ProgramKind::IL) return 0;
    auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
    std::vector<TextEntry> statements = entry.program->m_steps;
    const int32_t result = BuildLadder(GetLadderBuilder(), statements, *ladder);
    if (result) ReplaceActiveProgram(ProgramKind::Ladder, std::move(ladder));
    return result;
}

// The converter is made on first use and kept for later calls; here it takes the IL step list
// directly, not a copy.
int32_t ProjectDocument::ConvertToFBD() {
    if (!IsValidProgramIndex(activeProgramIndex)) return 0;
    ProgramEntry& entry = programs[size_t(activeProgramIndex)];
    if (entry.kind != ProgramKind::IL) return 0;
    if (!m_fbdConverter) m_fbdConverter = std::make_unique<CBooleanToFBD>();
    auto fbd = std::make_unique<CFBDProgram>();
    m_fbdConverter->m_program = fbd.get();
    m_fbdConverter->m_rows = &entry.program->m_steps;
    const int32_t result = m_fbdConverter->Convert();
    // Must come before the replacement below, which destroys the IL program whose step list m_rows
    // points at.
    m_fbdConverter->m_program = nullptr;
    m_fbdConverter->m_rows = nullptr;
    if (result) ReplaceActiveProgram(ProgramKind::FBD, std::move(fbd));
    return result;
}

// Copies the step list as it stands, without compiling first as ConvertLadderToIL does. The caller
// owns the returned program and can keep it.
std::unique_ptr<CProgramUnit> ProjectDocument::MakeILFromActive() {
    if (!IsValidProgramIndex(activeProgramIndex)) return nullptr;
    ProgramEntry& entry = programs[size_t(activeProgramIndex)];
    if (entry.kind == ProgramKind::IL) return nullptr;
    auto il = std::make_unique<CBooleanProgram>();
    il->m_steps = entry.program->m_steps;
    return ReplaceActiveProgram(ProgramKind::IL, std::move(il));
}

// Runs the checker on a copy of the steps, so the project's program is not touched. Codes outside
// the list below do not count: with errors 21, 28, 20 in that order, 28 is reported. A result of 1
// leaves an earlier error text standing.
int32_t ProjectDocument::CheckCurrentProgram(int32_t secondPass) {
    if (!IsValidProgramIndex(activeProgramIndex)) return 1;
    CBooleanProgram statements;
    statements.m_steps = programs[size_t(activeProgramIndex)].program->m_steps;
    CBooleanChecker checker;
    checker.SetProgram(statements);
    checker.Run();
    if (secondPass) checker.CheckOrCompareForms();
    for (const CheckError& error : checker.errors) {
        if (error.code == 20 || error.code == 22 || error.code == 23 || error.code == 28 ||
            error.code == 32) {
            CResTextService* service = CResTextService::Instance();
            compileErrorText = service ? service->FindBooleanErrStr(error.code) : std::to_string(error.code);
            return 0;
        }
    }
    return 1;
}

} // namespace qv
