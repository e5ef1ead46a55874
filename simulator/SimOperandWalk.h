#pragma once
// Steps from an operand to the ones after it by the successor rule
// (CSimCpu::NextDevice) without forming their texts. For a plain, indexed
// or grouped device written in the usual form the successor is the same
// device, index and group size with the number one higher (a whole group
// higher for a group), so the walk only moves the resolved number. Any other
// text (constants, index registers carrying an index, lower-case or unusual
// spellings) may resolve its successor's text differently; the walk then
// forms each successor's text and resolves it, as an executor on texts does.
#include "simulator/SimOperand.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

enum class SimAccess : uint8_t { Read, Write };

class SimOperandWalk {
public:
    // text: the first operand; first: that text resolved for the access at
    // the width (ResolveReadOperand or ResolveWriteOperand).
    SimOperandWalk(std::string_view text, const SimOperand& first, SimAccess access, int32_t width);

    const SimOperand& Current() const { return m_op; }
    // Moves on by steps successors (0 or more).
    void Advance(int64_t steps = 1);

private:
    SimOperand m_op;
    std::string m_text; // the current text, kept only when walking by text
    int64_t m_stride = 1;
    int32_t m_width = 0;
    SimAccess m_access = SimAccess::Read;
    bool m_byText = false;
};

// Whether the successor of the text resolves to its resolved operand with
// the number moved on by one step (a group's size for a group).
bool SimSuccessorMovesNumber(std::string_view text, const SimOperand& resolved);

} // namespace qv
