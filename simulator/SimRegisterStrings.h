#pragma once
// Strings of 16-bit registers, read or written in order from a first
// operand on, each register the successor of the one before. They go
// through the operand runs a block at a time, so a string of any length
// needs no buffer of its own length and stops at the first register that
// cannot be read or written, the writes before it staying. A reader that
// keeps a running value (a check code) takes a whole block at a time, so the
// value stays in a local through its loop.
#include "simulator/CSimCpu.h"
#include "simulator/SimOperandWalk.h"

#include <algorithm>
#include <array>
#include <span>

namespace qv {

inline constexpr int32_t kSimRegisterBlock = 256;

template <typename TakeBlock>
bool CSimCpu::ReadRegisterBlocks(const SimOperand& first, std::string_view text, int32_t count,
                                 TakeBlock&& take) const {
    SimOperandWalk walk(text, first, SimAccess::Read, 16);
    std::array<int32_t, kSimRegisterBlock> block;
    for (int32_t done = 0; done < count;) {
        const int32_t length = std::min(count - done, kSimRegisterBlock);
        if (LoadRun(walk, length, 1, block.data()) < length) return false;
        take(std::span<const int32_t>(block.data(), size_t(length)));
        done += length;
        if (done < count) walk.Advance(length);
    }
    return true;
}

template <typename Take>
bool CSimCpu::ReadRegisters(const SimOperand& first, std::string_view text, int32_t count,
                            Take&& take) const {
    return ReadRegisterBlocks(first, text, count, [&](std::span<const int32_t> block) {
        for (const int32_t value : block)
            take(value);
    });
}

template <typename Produce>
bool CSimCpu::WriteRegisters(const SimOperand& first, std::string_view text, int32_t count,
                             Produce&& produce) {
    SimOperandWalk walk(text, first, SimAccess::Write, 16);
    std::array<int32_t, kSimRegisterBlock> block;
    for (int32_t done = 0; done < count;) {
        const int32_t length = std::min(count - done, kSimRegisterBlock);
        for (int32_t k = 0; k < length; ++k)
            block[size_t(k)] = produce(done + k);
        if (StoreRun(walk, length, 1, block.data()) < length) return false;
        done += length;
        if (done < count) walk.Advance(length);
    }
    return true;
}

} // namespace qv
