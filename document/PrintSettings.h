#pragma once
// The print settings of the project: page records, five values, the page
// margins and the header and footer texts with their field string ids.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct PrintPageRecord {
    int32_t value = 0;
    // Not kept across a save: reading sets both to -1.
    int32_t first = -1;
    int32_t second = -1;

    bool operator==(const PrintPageRecord&) const = default;
};

// One area of three 100-byte text slots.
using PrintTextArea = std::array<std::string, 3>;
inline constexpr size_t kPrintSlotBytes = 100;

struct PrintSettings {
    std::vector<PrintPageRecord> records;
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t valueC = 0;
    int32_t valueD = 0;
    int32_t valueE = 0;
    std::array<float, 4> marginsCm{1.5f, 1.5f, 1.5f, 1.5f};
    PrintTextArea headerTexts;
    PrintTextArea footerTexts;
    std::array<int32_t, 3> headerFieldIds{};
    std::array<int32_t, 3> footerFieldIds{};

    bool operator==(const PrintSettings&) const = default;

    // The settings a project starts from, and that a file without print
    // settings opens with: no records, values and areas zero, margins 1.5 cm,
    // the page-number text in the header's first and the footer's second
    // slot, field id 61530 in the same places.
    void Reset();
};

} // namespace qv
