#pragma once
// What a change of controller model reads from and changes in the open
// project. The project document implements it.
#include "core/program/CProgramUnit.h"
#include "document/LatchRangeDefaults.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The device kind and number range of one device value table.
struct ValueTableRange {
    int32_t kind = 0;
    int32_t first = 0;
    int32_t last = 0;
};

class ModelChangeTarget {
public:
    virtual ~ModelChangeTarget() = default;

    // Whether a project is open; without one only the device value tables are
    // checked.
    virtual bool IsProjectOpen() const = 0;
    // The device value tables, in list order.
    virtual std::vector<ValueTableRange> ValueTableRanges() const = 0;
    // Adds the devices the programs use to used, and the devices their
    // operands cover beyond those (the further words of 32-bit and block
    // operands) to covered.
    virtual void CollectUsedDevices(std::vector<std::string>& used, std::vector<std::string>& covered) = 0;
    // The programs, in list order; owned by the project.
    virtual std::vector<CProgramUnit*> Programs() = 0;
    // The module kinds of the expansion chain, first module first (the
    // same question the program check asks, under the same name).
    virtual std::vector<int32_t> ExpansionModuleTypes() const = 0;
    // Replaces the project's ten latch-range texts.
    virtual void SetLatchRanges(const LatchRanges& ranges) = 0;
};

} // namespace qv
