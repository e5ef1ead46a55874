#pragma once
// Steps from an operand to the ones after it by the successor rule
// (CSimCpu::NextDevice) without forming their texts. For a plain, indexed
// or grouped device written in the usual form the successor is the same
// device, index and group size with the number one higher (a whole group
// higher for a group), so the walk only moves the resolved number. Any other
// text (SimOperand::successorByNumber clear) may resolve its successor's
// text differently; the walk then forms each successor's text and resolves
// it, as an executor on texts does.
#include "simulator/SimOperand.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

enum class SimAccess : uint8_t { Read, Write };

class SimOperandWalk {
public:
    // text: the first operand; first: that text resolved for the access at
    // the width (ResolveReadOperand or ResolveWriteOperand), which tells
    // how its successors resolve.
    SimOperandWalk(std::string_view text, const SimOperand& first, SimAccess access, int32_t width)
        : m_op(first), m_width(width), m_access(access), m_byText(!first.successorByNumber) {
        if (m_byText)
            m_text = text;
        else if (first.kind == SimOperandKind::Group || first.kind == SimOperandKind::IndexedGroup)
            m_stride = first.groupBits;
    }

    const SimOperand& Current() const { return m_op; }
    // Moves on by steps successors (0 or more).
    void Advance(int64_t steps = 1) {
        if (m_byText)
            AdvanceByText(steps);
        else if (steps != 0)
            m_op.number += steps * m_stride, m_op.cell = SimCell::None;
    }
    // Each successor is the current operand with its number moved on.
    bool MovesNumber() const { return !m_byText; }

private:
    void AdvanceByText(int64_t steps);

    SimOperand m_op;
    std::string m_text; // the current text, kept only when walking by text
    int64_t m_stride = 1;
    int32_t m_width = 0;
    SimAccess m_access = SimAccess::Read;
    bool m_byText = false;
};

} // namespace qv
