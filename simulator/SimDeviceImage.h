#pragma once
// The simulated controller's device memory: bit areas, word areas, counter
// values, timer and counter bookkeeping and the previous-scan copy of the bit
// areas that edge contacts compare with. It holds more cells than any model
// family admits; SimDeviceRanges says which numbers an operand may address.
#include <cstdint>
#include <vector>

namespace qv {

struct SimDeviceImage {
    static constexpr int32_t kIoCells = 256;
    static constexpr int32_t kMCells = 9000;
    static constexpr int32_t kSCells = 5000;
    static constexpr int32_t kTimerCells = 512;
    static constexpr int32_t kCounterCells = 512;
    static constexpr int32_t kDCells = 9000;
    static constexpr int32_t kWCells = 40000;
    static constexpr int32_t kIndexCells = 16;

    // Bit cells hold 0 or 1 as written; a width-0 store writes its value
    // unchanged, so a bit cell may hold any number.
    std::vector<int32_t> x = std::vector<int32_t>(kIoCells);
    std::vector<int32_t> y = std::vector<int32_t>(kIoCells);
    std::vector<int32_t> m = std::vector<int32_t>(kMCells);
    std::vector<int32_t> s = std::vector<int32_t>(kSCells);
    std::vector<int32_t> tContact = std::vector<int32_t>(kTimerCells);
    std::vector<int32_t> cContact = std::vector<int32_t>(kCounterCells);
    std::vector<uint16_t> tValue = std::vector<uint16_t>(kTimerCells);
    std::vector<int32_t> cValue = std::vector<int32_t>(kCounterCells);
    std::vector<uint16_t> d = std::vector<uint16_t>(kDCells);
    std::vector<uint16_t> w = std::vector<uint16_t>(kWCells);
    std::vector<uint16_t> v = std::vector<uint16_t>(kIndexCells);
    std::vector<uint16_t> z = std::vector<uint16_t>(kIndexCells);

    // Timer and counter bookkeeping, indexed by timer or counter number.
    std::vector<uint16_t> tSet = std::vector<uint16_t>(kTimerCells);
    std::vector<uint32_t> tStamp = std::vector<uint32_t>(kTimerCells);
    std::vector<int32_t> cSet = std::vector<int32_t>(kCounterCells);

    // The bit areas as they stood at the end of the previous scan.
    std::vector<int32_t> prevX = std::vector<int32_t>(kIoCells);
    std::vector<int32_t> prevY = std::vector<int32_t>(kIoCells);
    std::vector<int32_t> prevM = std::vector<int32_t>(kMCells);
    std::vector<int32_t> prevS = std::vector<int32_t>(kSCells);
    std::vector<int32_t> prevT = std::vector<int32_t>(kTimerCells);
    std::vector<int32_t> prevC = std::vector<int32_t>(kCounterCells);

    bool operator==(const SimDeviceImage&) const = default;

    // The current bit area of a bit device letter (X, Y, M, S, T contacts,
    // C contacts); null for any other letter. Inline: bit groups look it up
    // at every read and write.
    std::vector<int32_t>* BitArea(char letter) {
        switch (letter) {
        case 'X':
            return &x;
        case 'Y':
            return &y;
        case 'M':
            return &m;
        case 'S':
            return &s;
        case 'T':
            return &tContact;
        case 'C':
            return &cContact;
        default:
            return nullptr;
        }
    }
    const std::vector<int32_t>* BitArea(char letter) const {
        return const_cast<SimDeviceImage*>(this)->BitArea(letter);
    }

    // Every cell of every area, bookkeeping and previous-scan copy to 0.
    void ClearAll();
    // Copies the current X, Y, M, S, T-contact and C-contact cells into the
    // previous-scan areas (the end of every scan).
    void CopyBitsToPrevious();
};

} // namespace qv
