#include "simulator/SimOperandWalk.h"

#include "simulator/CSimCpu.h"

namespace qv {

namespace {

bool IsDigitAt(std::string_view text, size_t pos) {
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

size_t SkipDigits(std::string_view text, size_t pos) {
    while (IsDigitAt(text, pos))
        ++pos;
    return pos;
}

SimOperand ResolveForAccess(std::string_view text, SimAccess access, int32_t width) {
    return access == SimAccess::Write ? ResolveWriteOperand(text, width) : ResolveReadOperand(text, width);
}

} // namespace

bool SimSuccessorMovesNumber(std::string_view text, const SimOperand& op) {
    const bool group = op.kind == SimOperandKind::Group || op.kind == SimOperandKind::IndexedGroup;
    const bool indexed = op.kind == SimOperandKind::Indexed || op.kind == SimOperandKind::IndexedGroup;
    if (op.kind == SimOperandKind::Refused) return false;
    // Constants step through their texts (K12 is read as a group prefix by
    // the successor rule), and a V or Z base loses its index there.
    if (!group && (op.letter == 'K' || op.letter == 'H' || op.letter == 'E')) return false;
    if (op.kind == SimOperandKind::Indexed && (op.letter == 'V' || op.letter == 'Z')) return false;
    if (op.letter < 'A' || op.letter > 'Z') return false;
    size_t pos = 0;
    if (group) {
        if (text.size() < 3 || text[0] != 'K' || text[1] != char('0' + op.groupBits / 4) ||
            text[2] != op.letter)
            return false;
        pos = SkipDigits(text, 3);
    } else {
        if (text.empty() || text[0] != op.letter) return false;
        pos = SkipDigits(text, 1);
    }
    if (!indexed) return pos == text.size();
    if (pos >= text.size() || text[pos] != op.indexLetter || !IsDigitAt(text, pos + 1)) return false;
    return SkipDigits(text, pos + 1) == text.size();
}

SimOperandWalk::SimOperandWalk(std::string_view text, const SimOperand& first, SimAccess access,
                               int32_t width)
    : m_op(first), m_width(width), m_access(access) {
    m_byText = !SimSuccessorMovesNumber(text, first);
    if (m_byText)
        m_text = text;
    else if (first.kind == SimOperandKind::Group || first.kind == SimOperandKind::IndexedGroup)
        m_stride = first.groupBits;
}

void SimOperandWalk::Advance(int64_t steps) {
    if (!m_byText) {
        m_op.number += steps * m_stride;
        return;
    }
    if (steps <= 0) return;
    for (int64_t k = 0; k < steps; ++k)
        m_text = CSimCpu::NextDevice(m_text);
    m_op = ResolveForAccess(m_text, m_access, m_width);
}

} // namespace qv
