#pragma once
// Strings of 16-bit registers, read or written in order from a first
// operand on, each register the successor of the one before. A string of
// plain D or W registers that all exist is read and written in the image
// directly; any other string is walked operand by operand, stopping at the
// first one that cannot be read or written, as a walk on the texts would.
#include "simulator/CSimCpu.h"
#include "simulator/SimOperandWalk.h"

namespace qv {

template <typename Take>
bool CSimCpu::ReadRegisters(const SimOperand& first, std::string_view text, int32_t count,
                            Take&& take) const {
    if (const uint16_t* cells = RegisterRun(first, text, count)) {
        for (int32_t k = 0; k < count; ++k)
            take(int32_t(cells[k]));
        return true;
    }
    SimOperandWalk walk(text, first, SimAccess::Read, 16);
    for (int32_t k = 0; k < count; ++k, walk.Advance()) {
        int32_t value = 0;
        if (!LoadResolved(walk.Current(), value)) return false;
        take(value);
    }
    return true;
}

template <typename Produce>
bool CSimCpu::WriteRegisters(const SimOperand& first, std::string_view text, int32_t count,
                             Produce&& produce) {
    if (uint16_t* cells = RegisterRun(first, text, count)) {
        for (int32_t k = 0; k < count; ++k)
            cells[k] = uint16_t(uint32_t(produce(k)));
        return true;
    }
    SimOperandWalk walk(text, first, SimAccess::Write, 16);
    for (int32_t k = 0; k < count; ++k, walk.Advance())
        if (!StoreResolved(walk.Current(), produce(k))) return false;
    return true;
}

} // namespace qv
