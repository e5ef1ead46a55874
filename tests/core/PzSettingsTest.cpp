/*
 * Checks the settings file byte by byte: five 32-bit integers, then two floats, all little-endian.
 * The helpers build such a file by hand and pass it through ReadPzFile, so short or out-of-range
 * content can be tested without WritePzFile. Only the round-trip test uses both directions. The
 * last test covers the mapping between zoom factors and combo box items.
 */
#include "core/services/PzSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace qv::test {
namespace {

// Shifting out the low byte first makes the result independent of the host's byte order. Passing
// fewer values gives a truncated file image.
std::string PzSettingsBytes(std::initializer_list<int32_t> ints, std::initializer_list<float> floats) {
    std::string bytes;
    auto put = [&bytes](uint32_t u) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char((u >> (8 * i)) & 0xFF));
    };
    for (int32_t v : ints)
        put(uint32_t(v));
    for (float f : floats) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        put(u);
    }
    return bytes;
}

PzSettings ReadBytes(const std::string& bytes) {
    TempDir dir;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read.
    std::ofstream(dir.File("PZ.DAT"), std::ios::binary) << bytes;
    PzSettings settings;
    settings.comPort = 99; // every value is set from the file or its default
    EXPECT_TRUE(ReadPzFile(dir.File("PZ.DAT"), settings));
    return settings;
}

TEST(PzSettingsTest, WrittenFileIs28BytesAndReadsBack) {
    TempDir dir;
    const PzSettings written{3, 2, 0, 1, 0, 0.7f, 1.5f};
    ASSERT_TRUE(WritePzFile(dir.File("PZ.DAT"), written));
    // Opening at the end makes tellg return the size: 5 * 4 + 2 * 4 = 28 bytes.
    std::ifstream in(dir.File("PZ.DAT"), std::ios::binary | std::ios::ate);
    EXPECT_EQ(in.tellg(), 28);
    PzSettings read;
    ASSERT_TRUE(ReadPzFile(dir.File("PZ.DAT"), read));
    EXPECT_EQ(read, written);
}

TEST(PzSettingsTest, ShortFileTakesDefaultsFromTheFirstMissingValue) {
    // Twelve bytes hold three integers. Parity, stop bits and both zooms then come from the
    // defaults 2, 1, 1.0 and 1.0, and the read still succeeds.
    const PzSettings read = ReadBytes(PzSettingsBytes({5, 3, 0}, {}));
    EXPECT_EQ(read, (PzSettings{5, 3, 0, 2, 1, 1.0f, 1.0f}));
}

TEST(PzSettingsTest, MissingFileKeepsTheValues) {
    TempDir dir;
    PzSettings settings{7, 0, 0, 0, 0, 2.0f, 0.5f};
    const PzSettings before = settings;
    EXPECT_FALSE(ReadPzFile(dir.File("none"), settings));
    EXPECT_EQ(settings, before);
}

// NaN needs its own case because it compares false with both limits, so a test for "too small or
// too large" alone would let it through.
TEST(PzSettingsTest, ZoomOutsideTheBoxesReadsOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float zoom : {nan, inf, 0.49f, 2.01f, -1.0f}) {
        const PzSettings read = ReadBytes(PzSettingsBytes({0, 1, 1, 2, 1}, {zoom, zoom}));
        EXPECT_EQ(read.ladderZoom, 1.0f) << zoom;
        EXPECT_EQ(read.sfcZoom, 1.0f) << zoom;
    }
}

// Each link value outside its range reads as its default; the others keep
// what the file holds.
TEST(PzSettingsTest, LinkValueOutsideItsRangeReadsItsDefault) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    const PzSettings defaults;
    struct Case {
        size_t index;
        int32_t value;
        bool kept;
    } cases[] = {
        {0, -1, true},
        {0, kMaxPzComPort, true},
        {0, kMaxPzComPort + 1, false},
        {0, -2, false},
        {0, max, false},
        {0, min, false},
        {1, 0, true},
        {1, 4, true},
        {1, 5, false},
        {1, -1, false},
        {2, 1, true},
        {2, 2, false},
        {2, max, false},
        {3, 2, true},
        {3, 3, false},
        {3, min, false},
        {4, 0, true},
        {4, 2, false},
        {4, -1, false},
    };
    for (const Case& c : cases) {
        // Parity 1 and stop bits 0 differ from their defaults 2 and 1, so a reader that reset
        // every value after one bad one would be caught.
        int32_t ints[5] = {3, 2, 0, 1, 0};
        ints[c.index] = c.value;
        const PzSettings read =
            ReadBytes(PzSettingsBytes({ints[0], ints[1], ints[2], ints[3], ints[4]}, {0.7f, 1.5f}));
        const int32_t got[] = {read.comPort, read.baudIndex, read.dataBitsIndex, read.parityIndex,
                               read.stopBitsIndex};
        const int32_t fallback[] = {defaults.comPort, defaults.baudIndex, defaults.dataBitsIndex,
                                    defaults.parityIndex, defaults.stopBitsIndex};
        for (size_t i = 0; i < 5; ++i) {
            // For the case {3, 3, false}, value 3 must read as its default 2 while the others stay
            // 3, 2, 0 and 0.
            const int32_t expected = i != c.index ? ints[i] : c.kept ? c.value : fallback[i];
            EXPECT_EQ(got[i], expected) << "value " << c.index << " = " << c.value << ", got " << i;
        }
        EXPECT_EQ(read.ladderZoom, 0.7f);
        EXPECT_EQ(read.sfcZoom, 1.5f);
    }
}

// Items step by 0.1 from 0.5, so 1.5 is item 10. As a float, 0.7 lies slightly below its decimal
// value, and truncating (0.7 - 0.5) * 10 would give 1 instead of 2.
TEST(PzSettingsTest, ZoomComboItems) {
    struct Case {
        float zoom;
        int32_t item;
    };
    for (const Case& c : {Case{0.5f, 0}, Case{0.7f, 2}, Case{1.0f, 5}, Case{1.5f, 10}, Case{2.0f, 15}}) {
        EXPECT_EQ(ZoomComboItem(c.zoom), c.item) << c.zoom;
        EXPECT_FLOAT_EQ(ZoomOfComboItem(c.item), c.zoom);
    }
}

} // namespace
} // namespace qv::test
