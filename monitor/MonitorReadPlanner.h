#pragma once
// The fewest reads that cover a set of addresses: windows of at most 2000
// coils (function 1) or of at most the register limit (function 3), each
// inside one span of addresses the controller has, so that no read is
// refused for touching a device the model lacks.
#include "monitor/DeviceAddressMap.h"

#include <cstdint>
#include <vector>

namespace qv {

inline constexpr int32_t kCoilWindowLimit = 2000;

// Registers per read: 60 in families 2-4, else 125, as the Modbus master.
int32_t RegisterWindowLimit(int32_t family);

struct ReadWindow {
    bool coils = false;
    int32_t start = 0;
    int32_t count = 0;
    int32_t End() const { return start + count; }
    bool Holds(int32_t address) const { return address >= start && address < start + count; }
    bool operator==(const ReadWindow&) const = default;
};

// Covers every address (duplicates allowed, any order) that lies inside a
// span with the fewest windows of at most limit addresses; each window runs
// from the first to the last address it covers. Addresses outside every
// span are left out.
std::vector<ReadWindow> PlanReadWindows(bool coils, std::vector<int32_t> addresses,
                                        const std::vector<AddressSpan>& spans, int32_t limit);

} // namespace qv
