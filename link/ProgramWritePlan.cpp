/*
 * Prepares programs for writing to the controller without any exchange of its own. Each program is
 * compiled, its statements are converted into one shared code image right behind the previous
 * program, and a directory record is packed with the length that took. Checks against the
 * controller's versions come between. The first failure ends the work with an error text, and the
 * plan is then incomplete and must not be used.
 */
#include "link/ProgramWritePlan.h"

#include "compile/CBooleanToLadder.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "link/ControllerTextBytes.h"
#include "link/ProgramCodeImage.h"
#include "link/TransferExchange.h"

#include <array>

namespace qv {

namespace {

constexpr int32_t kFileText = 61598;
constexpr int32_t kFailedText = 61599;
constexpr int32_t kUnavailableText = 62772;
constexpr int32_t kFloatRefusedText = 62859;
constexpr int32_t kVersionTooOldText = 62828;

// What the compile and the rebuild of a ladder program must not change: its
// comment display and its width.
struct LadderView {
    std::array<int32_t, 4> flags{};
    int32_t columns = 0;
};

LadderView SaveView(const CLadderProgram& ladder) {
    return {ladder.commentDisplayFlags, ladder.maxColumns};
}

// Rebuilds a compiled ladder program from its statements and gives it back
// its view, its width only on success; 0 on failure.
int32_t RebuildLadder(CLadderProgram& ladder, const LadderView& view, CBooleanToLadder& builder) {
    // The ladder is both source and target: the builder reads its statements and rebuilds the same
    // object from them.
    builder.statements = &ladder.m_steps;
    builder.program = &ladder;
    const int32_t rebuilt = builder.Convert();
    builder.statements = nullptr;
    builder.program = nullptr;
    ladder.commentDisplayFlags = view.flags;
    if (!rebuilt) return 0;
    // The width has to be back before the layout, which is then made for the user's column count.
    ladder.maxColumns = view.columns;
    ladder.LayoutNetworks();
    ladder.RebuildRowGroups();
    return 1;
}

int32_t CompileProgram(ProgramEntry& entry) {
    switch (entry.kind) {
    case ProgramKind::IL:
        // IL is not compiled here; its existing error state decides.
        return static_cast<CBooleanProgram&>(*entry.program).hasErrors == 0 ? 1 : 0;
    case ProgramKind::Ladder:
        return static_cast<CLadderProgram&>(*entry.program).CompileToStatements();
    default:
        return entry.program->Compile();
    }
}

} // namespace

int32_t PrepareProgramWrite(ProjectDocument& document, const ControllerVersions& controller,
                            ProgramWritePlan& plan, const std::vector<int32_t>& programs) {
    // Clears whatever an earlier call left, since records are appended and programPassword is only
    // ever set to true.
    plan = ProgramWritePlan{};
    plan.image = MakeCodeImage();
    const int32_t capacity = document.programCapacity;
    int32_t position = 0;
    const size_t count = programs.empty() ? document.programs.size() : programs.size();
    for (size_t n = 0; n < count; ++n) {
        const size_t i = programs.empty() ? n : size_t(programs[n]);
        // An index outside the project's list throws std::out_of_range.
        ProgramEntry& entry = document.programs.at(i);
        CProgramUnit& program = *entry.program;
        const std::string failure = ResourceString(kFileText) + entry.name + ResourceString(kFailedText);
        LadderView view;
        // Has to be saved before compiling, which may already change the view.
        if (entry.kind == ProgramKind::Ladder) view = SaveView(static_cast<CLadderProgram&>(program));
        if (!CompileProgram(entry)) {
            SetTransferErrorText(document, failure);
            return 0;
        }
        // position runs on across programs. If the first takes 120 words and the second 80, the
        // second starts at 120, ends at 200 and records 80.
        const int32_t start = position;
        const int32_t converted = ConvertProgramToCode(program.m_steps, plan.image, &position, capacity);
        if (converted == 0) {
            SetTransferErrorText(document,
                                 FormatMessageText(kUnavailableText, program.m_steps[size_t(position)].text));
            return 0;
        }
        if (converted < 0) {
            SetTransferError(document, kTooLargeText);
            return 0;
        }
        if (NeedsFloatCheck(controller) && UsesFloatInstructions(program.m_steps)) {
            SetTransferError(document, kFloatRefusedText);
            return 0;
        }
        if (UsesCompareContacts(program.m_steps, controller)) {
            SetTransferError(document, kVersionTooOldText);
            return 0;
        }
        if (entry.kind == ProgramKind::Ladder &&
            !RebuildLadder(static_cast<CLadderProgram&>(program), view, document.GetLadderBuilder())) {
            SetTransferErrorText(document, failure);
            return 0;
        }
        ProgramHeader header;
        header.kind = entry.kind;
        // Compares the index in the project, not the place in the plan; when a selection leaves
        // out the active program, no record is marked active.
        header.active = int32_t(i) == document.activeProgramIndex;
        header.codeWords = position - start;
        header.name = ControllerBytesOf(entry.name, document.textCodePage);
        header.hasPassword = program.m_passwordState != 0;
        if (header.hasPassword) {
            header.password = program.m_password;
            // One protected program is enough to set this for the whole plan.
            plan.programPassword = true;
        }
        plan.records.push_back(PackProgramHeader(header));
    }
    plan.codeWords = position;
    // A nonzero result is the number of the message that explains the refusal.
    if (const int32_t refusal = FinishCodeImage(plan.image, plan.codeWords, capacity)) {
        SetTransferError(document, refusal);
        return 0;
    }
    return 1;
}

} // namespace qv
