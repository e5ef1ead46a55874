// Master control, the block skip, jumps and subroutines, step-ladder
// blocks, FOR loops and the program end: they move the statement index or
// change the enables of the drive condition.
#include "simulator/CSimCpu.h"
#include "simulator/SimFlowTargets.h"
#include "simulator/SimInterpreter.h"
#include "simulator/SimRunState.h"

namespace qv {

namespace {

int32_t LastSimStatement(const SimRunState& state) {
    return int32_t(state.statements.size()) - 1;
}

// Runs the body of the FOR at `at` count times. A round ends when the index
// comes to the NEXT, wherever the body's jumps lead in between: a
// subroutine called from the body runs after the FEND and returns into it.
// Coming to the end of the list (END, FEND, CJ P63, or a jump out of the
// body that ran on to the end), a stop of the run or the watchdog ends the
// loop and the scan.
int32_t RunSimForBody(SimRunState& state, int32_t at, int32_t next, int32_t count, int32_t* index) {
    const int32_t size = int32_t(state.statements.size());
    for (int32_t round = 0; round < count; ++round) {
        for (int32_t i = at + 1; i != next; ++i) {
            if (i >= size) {
                *index = LastSimStatement(state);
                return SimResult::Done;
            }
            if (InterpretStatement(state, &i) == SimResult::MissingToken) {
                *index = i;
                return SimResult::MissingToken;
            }
            // The body's statements count for the scan's watchdog, and an
            // error that stops the run ends the scan here too.
            if (state.watchdogFired || state.CountStatementForWatchdog() || !state.runFlag) {
                *index = LastSimStatement(state);
                return SimResult::Done;
            }
        }
    }
    *index = next;
    return SimResult::Done;
}

} // namespace

int32_t CSimCpu::ExecMC(const SimInstruction& s, int32_t drive, int32_t*) {
    if (!s.Has(1) || !s.Has(2)) return SimResult::MissingToken;
    SimLogicState& logic = m_state.logic;
    if (s.number != logic.mcLevel + 1) return SimResult::NestingLevel;
    if (!StoreResolved(s.operands[1], drive)) return SimResult::OperandError;
    logic.mcStack.emplace_back(logic.mcLevel, logic.mcEnable);
    logic.mcLevel = s.number;
    logic.mcEnable = uint8_t(drive);
    return SimResult::Done;
}

int32_t CSimCpu::ExecMCR(const SimInstruction& s, int32_t*) {
    if (!s.Has(1)) return SimResult::MissingToken;
    SimLogicState& logic = m_state.logic;
    if (s.number > logic.mcLevel || logic.mcStack.empty()) return SimResult::NestingLevel;
    // The record MC Nn pushed holds the level before it, n - 1; it and the
    // records of deeper levels go.
    for (size_t k = logic.mcStack.size(); k-- > 0;) {
        if (int64_t(logic.mcStack[k].first) != int64_t(s.number) - 1) continue;
        logic.mcLevel = logic.mcStack[k].first;
        logic.mcEnable = logic.mcStack[k].second;
        logic.mcStack.resize(k);
        return SimResult::Done;
    }
    return SimResult::NestingLevel;
}

int32_t CSimCpu::ExecSMCS(const SimInstruction&, int32_t drive, int32_t*) {
    m_state.logic.smcEnable = uint8_t(drive);
    return SimResult::Done;
}

int32_t CSimCpu::ExecSMCR(const SimInstruction&, int32_t*) {
    m_state.logic.smcEnable = 1;
    return SimResult::Done;
}

int32_t CSimCpu::ExecJCS(const SimInstruction& s, int32_t drive, int32_t* index) {
    if (drive != 1) return SimResult::Done;
    *index = s.targetKnown ? s.target : FindSimJcr(m_state, *index);
    return SimResult::Done;
}

int32_t CSimCpu::ExecJCR(const SimInstruction&, int32_t*) {
    return SimResult::Done;
}

int32_t CSimCpu::JumpTarget(const SimInstruction& s, bool endPointer, int32_t& target) const {
    if (s.targetKnown) {
        target = s.target;
    } else {
        int32_t label = 0;
        if (!LoadResolved(s.operands[0], label)) return SimResult::OperandError;
        target = endPointer ? FindSimJumpTarget(m_state, label) : FindSimPointerLabel(m_state, label);
    }
    return target < 0 ? SimResult::LabelNotFound : SimResult::Done;
}

int32_t CSimCpu::ExecCJ(const SimInstruction& s, int32_t drive, int32_t* index, int32_t pulse) {
    if (pulse ? !(drive == 1 && m_state.edges[size_t(*index)] == 0) : drive == 0) return SimResult::Done;
    if (!s.Has(1)) return SimResult::MissingToken;
    int32_t target = 0;
    if (const int32_t code = JumpTarget(s, true, target)) return code;
    *index = target;
    return SimResult::Done;
}

int32_t CSimCpu::ExecCALL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t pulse) {
    if (pulse ? !(drive == 1 && m_state.edges[size_t(*index)] == 0) : drive == 0) return SimResult::Done;
    if (!s.Has(1)) return SimResult::MissingToken;
    // P63 names no subroutine: CALL P63 finds no label.
    int32_t target = 0;
    if (const int32_t code = JumpTarget(s, false, target)) return code;
    std::vector<int32_t>& calls = m_state.logic.callStack;
    if (calls.size() >= kSimCallDepthLimit) return SimResult::NestedTooDeep;
    calls.push_back(*index);
    *index = target;
    return SimResult::Done;
}

int32_t CSimCpu::ExecSRET(const SimInstruction&, int32_t* index) {
    std::vector<int32_t>& calls = m_state.logic.callStack;
    if (calls.empty()) return SimResult::ReturnWithoutCall;
    *index = calls.back();
    calls.pop_back();
    return SimResult::Done;
}

int32_t CSimCpu::ExecSTL(const SimInstruction& s, int32_t* drive, int32_t* index) {
    SimLogicState& logic = m_state.logic;
    logic.stlMode = 1;
    if (!s.Has(1)) return SimResult::MissingToken;
    int32_t step = 0;
    if (!LoadResolved(s.operands[1], step)) return SimResult::OperandError;
    const int32_t at = *index;
    bool skip = false;
    if (step == 1) {
        *drive = 1;
        logic.activeStl = at;
        const bool grouped = s.targetKnown ? s.followsStl != 0 : SimFollowsStl(m_state, at);
        if (grouped) {
            skip = logic.stepState == 0;
        } else {
            if (!StoreResolved(s.operands[0], 1)) return SimResult::OperandError;
            logic.stepState = 1;
        }
    } else {
        *drive = 0;
        logic.stepState = 0;
        // A step that was on at its previous execution runs its block once
        // more with the step state 0, so that its outputs switch off.
        skip = m_state.edges[size_t(at)] != 1;
    }
    // The STL contact starts the block on the rail: the step state is the
    // condition of a statement right after it (a coil of the step's own),
    // not what the previous block's contacts left.
    logic.accumulator = uint8_t((logic.accumulator << 1) | (logic.stepState & 1));
    if (skip) {
        const int32_t target = s.targetKnown ? s.target : FindSimStepSkip(m_state, s.number, at);
        if (target >= 0) *index = target;
    }
    return SimResult::Done;
}

int32_t CSimCpu::ExecRET(const SimInstruction&, int32_t*) {
    m_state.logic.stlMode = 0;
    m_state.logic.activeStl = -1;
    return SimResult::Done;
}

int32_t CSimCpu::ExecFOR(const SimInstruction& s, int32_t* index) {
    if (!s.Has(1)) return SimResult::MissingToken;
    int32_t count = 0;
    if (!LoadResolved(s.operands[0], count)) return SimResult::OperandError;
    const int32_t at = *index;
    const int32_t next = s.targetKnown ? s.target : FindSimNext(m_state, at);
    if (next < 0) return SimResult::ForWithoutNext;
    // The body runs on this thread's stack through the interpreter, so a
    // FOR that its own body reaches again nests one executor deeper.
    if (m_state.forDepth >= kSimForDepthLimit) return SimResult::NestedTooDeep;
    ++m_state.forDepth;
    const int32_t result = RunSimForBody(m_state, at, next, count, index);
    --m_state.forDepth;
    return result;
}

int32_t CSimCpu::ExecFEND(const SimInstruction&, int32_t* index) {
    *index = LastSimStatement(m_state);
    return SimResult::Done;
}

} // namespace qv
