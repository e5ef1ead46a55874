/*
 * Finds where a jump, call, loop or skipped step block continues, by linear searches through the
 * statement texts and the two label tables. ResolveSimFlowTargets runs those searches once for
 * each decoded statement that needs one and stores the answer in the statement itself. The
 * statement list, the label tables and the decoded list must be filled before it runs, and an
 * index into the decoded list must mean the same statement in the statement list.
 */
#include "simulator/SimFlowTargets.h"

#include "simulator/SimRunState.h"

namespace qv {

int32_t FindSimPointerLabel(const SimRunState& state, int32_t number) {
    for (const SimLabel& label : state.pointerLabels)
        if (label.number == number) return label.index;
    return -1;
}

int32_t FindSimJumpTarget(const SimRunState& state, int32_t number) {
    // An empty statement list gives -1 here, the same answer as a label that is not found.
    if (number == kSimEndPointer) return int32_t(state.statements.size()) - 1;
    return FindSimPointerLabel(state, number);
}

int32_t FindSimJcr(const SimRunState& state, int32_t from) {
    const int32_t count = int32_t(state.statements.size());
    for (int32_t i = from + 1; i < count; ++i)
        if (state.statements[size_t(i)].text == "JCR") return i;
    return count - 1;
}

int32_t FindSimNext(const SimRunState& state, int32_t from) {
    // The FOR at from counts as open already. With FOR, FOR, NEXT, NEXT at 0 to 3 and from 0,
    // depth goes 2, 1, 0 and the result is 3.
    int32_t depth = 1;
    const int32_t count = int32_t(state.statements.size());
    for (int32_t i = from + 1; i < count; ++i) {
        const std::string& text = state.statements[size_t(i)].text;
        if (text.size() > 3 && text.compare(0, 3, "FOR") == 0)
            ++depth;
        else if (text.compare(0, 4, "NEXT") == 0)
            --depth;
        if (depth == 0) return i;
    }
    return -1;
}

int32_t FindSimStepSkip(const SimRunState& state, int32_t step, int32_t from) {
    const std::vector<SimLabel>& labels = state.stepLabels;
    // Written as k + 1 < size because the row after k is read, and because size - 1 would wrap on
    // an empty table. If the step stands at 5 and the next row at 12, the result is 11.
    for (size_t k = 0; k + 1 < labels.size(); ++k)
        if (labels[k].number == step && labels[k].index >= from) return labels[k + 1].index - 1;
    return -1;
}

bool SimFollowsStl(const SimRunState& state, int32_t from) {
    // Statement 0 has nothing before it, and from - 1 would become a huge index.
    if (from < 1) return false;
    const std::string& text = state.statements[size_t(from - 1)].text;
    return text.size() > 3 && text.compare(0, 3, "STL") == 0;
}

void ResolveSimFlowTargets(SimRunState& state) {
    for (size_t i = 0; i < state.decoded.size(); ++i) {
        SimInstruction& s = state.decoded[i];
        const int32_t at = int32_t(i);
        switch (s.op) {
        case SimOp::CJ:
        case SimOp::CALL: {
            // Only a label operand names a fixed target; a register operand
            // is read when the jump runs.
            const SimOperand& op = s.operands[0];
            if (s.Has(1) && op.kind == SimOperandKind::Cell && op.letter == 'P' &&
                state.ranges.IsPointer(op.number)) {
                const int32_t label = int32_t(op.number);
                // Only CJ gives the end pointer its special meaning; CALL looks that number up
                // like any other label.
                s.target =
                    s.op == SimOp::CJ ? FindSimJumpTarget(state, label) : FindSimPointerLabel(state, label);
                // Known means that the search was made, not that it succeeded: the target may
                // still be -1.
                s.targetKnown = 1;
            }
            break;
        }
        case SimOp::JCS:
            s.target = FindSimJcr(state, at), s.targetKnown = 1;
            break;
        case SimOp::FOR:
            s.target = FindSimNext(state, at), s.targetKnown = 1;
            break;
        case SimOp::STL:
            s.target = FindSimStepSkip(state, s.number, at), s.targetKnown = 1;
            s.followsStl = SimFollowsStl(state, at);
            break;
        default:
            break;
        }
    }
}

} // namespace qv
