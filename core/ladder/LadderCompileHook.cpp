/*
 * Keeps one process-wide hook and routes the ladder program's two compile calls through it. Both
 * calls first note that the statements change, even when no hook is installed and the answer is 0.
 */
#include "core/ladder/LadderCompileHook.h"

#include "core/ladder/CLadderProgram.h"
#include "core/services/CResTextService.h"

#include <utility>

namespace qv {

namespace {
LadderCompileHook& Hook() {
    // Built on first use, so the hook can be set during static initialisation too.
    static LadderCompileHook hook;
    return hook;
}
} // namespace

void SetLadderCompileHook(LadderCompileHook hook) {
    Hook() = std::move(hook);
}

const LadderCompileHook& CurrentLadderCompileHook() {
    return Hook();
}

int32_t CLadderProgram::Compile() {
    NoteStatementsChanged();
    const LadderCompileHook& hook = CurrentLadderCompileHook();
    return hook.compile ? hook.compile(*this) : 0;
}

int32_t CLadderProgram::CompileToStatements() {
    NoteStatementsChanged();
    const LadderCompileHook& hook = CurrentLadderCompileHook();
    return hook.compileToStatements ? hook.compileToStatements(*this) : 0;
}

// Gives an empty text when no text service exists.
std::string CLadderProgram::GetErrorText() const {
    const CResTextService* texts = CResTextService::Instance();
    return texts ? texts->FindLadErrorStr(compileErrorCode) : std::string();
}

} // namespace qv
