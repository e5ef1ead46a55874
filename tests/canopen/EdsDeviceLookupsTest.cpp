// The lookups of a description: mappable objects by index, and the checks
// made when a node's device is replaced.
#include "canopen/EdsDeviceLookups.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Checks the lookups over an EdsDevice built in memory, with no file read. Each test fills the
// lists its lookup compares: the PDOs of the node against the PDO objects of the device, or their
// mapped entries against its mappable objects. The two checks for a replaced device report
// positions in `nodePdos`, not object indexes. Pdo makes one such node PDO and leaves the fields
// it is not given at their defaults.
NodePdo Pdo(int32_t index, const char* direction, std::vector<PdoMapEntry> mapping = {}) {
    NodePdo p;
    p.index = index;
    p.direction = direction;
    p.mapping = std::move(mapping);
    return p;
}

// Two objects share index and sub-index, and the earlier one gives both name and size. On a miss
// the name is empty and `size` is not touched, as the 7 shows, so a caller must set it beforehand.
TEST(EdsDeviceLookups, FindMappableObjectTakesTheFirst) {
    EdsDevice d;
    d.mappableObjects = {{0x6000, 1, "RO", "first", 1}, {0x6000, 1, "RW", "second", 2}};
    int32_t size = 0;
    EXPECT_EQ(FindMappableObject(d, 0x6000, 1, size), "first");
    EXPECT_EQ(size, 1);
    size = 7;
    EXPECT_EQ(FindMappableObject(d, 0x6000, 2, size), "");
    EXPECT_EQ(size, 7);
}

// rwr objects are read-write objects the device reads out to a transmit
// PDO only, rww objects ones it takes from a receive PDO only.
TEST(EdsDeviceLookups, AccessTypesByDirection) {
    struct Case {
        const char* access;
        bool tx;
        bool rx;
    } cases[] = {
        {"RO", true, false},  {"WO", false, true},    {"RW", true, true},   {"RWR", true, false},
        {"RWW", false, true}, {"CONST", true, false}, {"rww", false, true}, {"rwr", true, false},
        {"", false, false},   {"XX", false, false},
    };
    // The access text is matched in any letter case, but the direction must be exactly "Tx" or
    // "Rx": "tx" fits nothing, not even for RW. An empty or unknown access fits neither direction.
    for (const Case& c : cases) {
        EXPECT_EQ(AccessFitsDirection(c.access, "Tx"), c.tx) << c.access;
        EXPECT_EQ(AccessFitsDirection(c.access, "Rx"), c.rx) << c.access;
        EXPECT_FALSE(AccessFitsDirection(c.access, "tx")) << c.access;
    }
}

TEST(EdsDeviceLookups, UnsupportedPdos) {
    EdsDevice d;
    d.pdoObjects.resize(2);
    d.pdoObjects[0].index = 0x1400;
    d.pdoObjects[1].index = 0x1401;
    d.nodePdos = {Pdo(0x1400, "Rx"), Pdo(0x1402, "Rx"), Pdo(0x1401, "Rx"), Pdo(0x1800, "Tx")};
    // 0x1402 stands at position 1 and 0x1800 at position 3, and neither is among the two objects
    // of the device. 0x1401 is found although the two lists are in different order.
    EXPECT_EQ(FindUnsupportedPdos(d), (std::vector<int32_t>{1, 3}));
}

TEST(EdsDeviceLookups, IncompatibleMappings) {
    // The entry gives 1 byte and a bit length of 0, so in the case "another size" it is the byte
    // sizes, 1 against 2, that disagree.
    const PdoMapEntry byteIn{0x6000, 1, "in", 0, 1};
    struct Case {
        const char* what;
        std::vector<EdsMappableObject> mappable;
        NodePdo pdo;
        bool listed;
    } cases[] = {
        {"Tx of a WO object", {{0x6000, 1, "WO", "in", 1}}, Pdo(0x1800, "Tx", {byteIn}), true},
        {"a fitting entry later in the list",
         {{0x6000, 1, "WO", "in", 1}, {0x6000, 1, "RW", "in", 1}},
         Pdo(0x1800, "Tx", {byteIn}),
         false},
        {"another size", {{0x6000, 1, "RO", "in", 2}}, Pdo(0x1800, "Tx", {byteIn}), true},
        {"no mapping", {}, Pdo(0x1800, "Tx"), false},
        {"Rx of an RWW object", {{0x6000, 1, "RWW", "in", 1}}, Pdo(0x1400, "Rx", {byteIn}), false},
        {"Rx of an RWR object", {{0x6000, 1, "RWR", "in", 1}}, Pdo(0x1400, "Rx", {byteIn}), true},
        {"Tx of an RWW object", {{0x6000, 1, "RWW", "in", 1}}, Pdo(0x1800, "Tx", {byteIn}), true},
        // A dummy entry (data type UNSIGNED8, 8 bits) names no object of the
        // device and fits every PDO.
        {"a dummy entry beside a fitting one",
         {{0x6000, 1, "RO", "in", 1}},
         Pdo(0x1800, "Tx", {byteIn, {0x0005, 0, "", 8, 1}}),
         false},
        {"an entry of a data type's index with a sub-index",
         {},
         Pdo(0x1800, "Tx", {{0x0005, 1, "", 8, 1}}),
         true},
        {"Tx of a CONST object", {{0x6000, 1, "CONST", "in", 1}}, Pdo(0x1800, "Tx", {byteIn}), false},
        {"Rx of a CONST object", {{0x6000, 1, "CONST", "in", 1}}, Pdo(0x1400, "Rx", {byteIn}), true},
        {"another direction text", {{0x6000, 1, "RW", "in", 1}}, Pdo(0x1400, "RX", {byteIn}), true},
    };
    for (const Case& c : cases) {
        EdsDevice d;
        d.mappableObjects = c.mappable;
        d.nodePdos = {c.pdo};
        // Each case has a single PDO, so the result holds one position or none.
        EXPECT_EQ(FindIncompatibleMappings(d).size(), c.listed ? 1u : 0u) << c.what;
    }
}

TEST(EdsDeviceLookups, AtMostAHundredPositions) {
    EdsDevice d;
    // The device has no PDO objects and no mappable objects, so all 130 PDOs fail both checks.
    // Each list stops at 100 entries and keeps the first ones, which makes 99 its last position.
    for (int32_t i = 0; i < 130; ++i)
        d.nodePdos.push_back(Pdo(0x1400, "Rx", {{0x6000, 1, "", 0, 1}}));
    const std::vector<int32_t> unsupported = FindUnsupportedPdos(d);
    const std::vector<int32_t> incompatible = FindIncompatibleMappings(d);
    ASSERT_EQ(unsupported.size(), 100u);
    ASSERT_EQ(incompatible.size(), 100u);
    EXPECT_EQ(unsupported.back(), 99);
    EXPECT_EQ(incompatible.back(), 99);
}

} // namespace
} // namespace qv
