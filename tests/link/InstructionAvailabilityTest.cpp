// Which statements an older controller refuses: the comparison group by
// family, version and firmware, the floating-point group by mnemonic, the
// controllers that need the floating-point check, and the walks over a step
// list.
#include "link/InstructionAvailability.h"

#include "core/controller/ModelFamilies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

struct CompareCase {
    const char* statement;
    ControllerVersions controller;
    int32_t refused;
};

TEST(InstructionAvailabilityTest, CompareGroupFollowsFamilyVersionAndFirmware) {
    const CompareCase cases[] = {
        // MV200: version 19 and above, or 18 with firmware 1830 and above.
        {"LDP= D0 K5", {ModelMode::MV200, 18, 1829}, 1},
        {"LDP= D0 K5", {ModelMode::MV200, 18, 1830}, 0},
        {"LDP= D0 K5", {ModelMode::MV200, 17, 9999}, 1},
        {"LDP= D0 K5", {ModelMode::MV200, 19, 0}, 0},
        // MV300: version 20 and above, or 19 with firmware 1930 and above.
        {"DORP<> D0 D2", {ModelMode::MV300, 19, 1929}, 1},
        {"DORP<> D0 D2", {ModelMode::MV300, 19, 1930}, 0},
        {"DORP<> D0 D2", {ModelMode::MV300, 18, 9999}, 1},
        {"DORP<> D0 D2", {ModelMode::MV300, 20, 0}, 0},
        // The MV200 firmware rule does not carry over to MV300.
        {"ANDP> D0 K1", {ModelMode::MV300, 18, 1830}, 1},
        // Every other family refuses whatever its version.
        {"ICIR D0", {ModelMode::Base, 99, 9999}, 1},
        {"IRGR D0", {ModelMode::QH, 99, 9999}, 1},
        {"DANDP>= D0 D2", {ModelMode::VB8, 99, 9999}, 1},
        {"ORP< D0 K1", {ModelMode::M7319, 99, 9999}, 1},
        // Outside the group nothing is refused, not even on the oldest controller.
        {"LD= D0 K5", {ModelMode::Base, 0, 0}, 0},
        {"LDP X0", {ModelMode::Base, 0, 0}, 0},
        // The mnemonic is compared exactly: case and whole word.
        {"ldp= D0 K5", {ModelMode::Base, 0, 0}, 0},
        {"LDP=D0", {ModelMode::Base, 0, 0}, 0},
        {"ICIRX D0", {ModelMode::Base, 0, 0}, 0},
        // A statement without operands is its own mnemonic.
        {"ICIR", {ModelMode::Base, 0, 0}, 1},
        {"", {ModelMode::Base, 0, 0}, 0},
    };
    for (const CompareCase& c : cases)
        EXPECT_EQ(IsCompareInstrRefused(c.statement, c.controller), c.refused)
            << c.statement << " family " << c.controller.family << " version " << c.controller.version
            << " firmware " << c.controller.firmware;
}

TEST(InstructionAvailabilityTest, FloatGroupIsTheTenMnemonicsOnly) {
    for (const char* statement :
         {"DEMOV E1.5 D0", "DEMOVP E1.5 D0", "DEXP D0 D2", "DEXPP D0 D2", "DLOGE D0 D2", "DLOGEP D0 D2",
          "DLOG10 D0 D2", "DLOG10P D0 D2", "DENEG D0", "DENEGP D0"})
        EXPECT_EQ(IsFloatInstrRefused(statement), 1) << statement;
    // The other floating-point instructions pass, constants or not.
    for (const char* statement : {"DEADD D0 D2 D4", "DEADD E1.5 D2 D4", "DECMP E0 D0 M0", "DSIN D0 D2",
                                  "DEMO", "demov E1.5 D0", "DEMOVX D0 D2", ""})
        EXPECT_EQ(IsFloatInstrRefused(statement), 0) << statement;
}

TEST(InstructionAvailabilityTest, FloatCheckOnlyForOldQhAndGeneralControllers) {
    struct Case {
        ControllerVersions controller;
        bool needed;
    };
    const Case cases[] = {
        {{ModelMode::QH, 14, 0}, true},    {{ModelMode::QH, 15, 0}, false},
        {{ModelMode::Base, 19, 0}, true},  {{ModelMode::Base, 20, 0}, false},
        {{ModelMode::M7319, 19, 0}, true}, {{ModelMode::M7319, 20, 0}, false},
        {{ModelMode::VB8, 0, 0}, false},   {{ModelMode::MV200, 0, 0}, false},
        {{ModelMode::MV300, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeedsFloatCheck(c.controller), c.needed)
            << "family " << c.controller.family << " version " << c.controller.version;
}

std::vector<TextEntry> Steps(std::initializer_list<const char*> texts) {
    std::vector<TextEntry> steps;
    for (const char* text : texts)
        steps.push_back({1, TextEntryKind::Statement, text, 0});
    return steps;
}

TEST(InstructionAvailabilityTest, StepListWalksFindTheFirstRefusedEntry) {
    const ControllerVersions old{ModelMode::MV200, 18, 1829};
    const ControllerVersions current{ModelMode::MV200, 19, 0};
    std::vector<TextEntry> steps = Steps({"LD X0", "OUT Y0", "END"});
    steps.insert(steps.begin(), {-1, TextEntryKind::LineComment, "; LDP= D0 K5 DEMOV", 0});
    // Comment and label entries are walked like statements but never match.
    steps.insert(steps.begin(), {1, TextEntryKind::Statement, "P0", 0});
    EXPECT_FALSE(UsesCompareContacts(steps, old));
    EXPECT_FALSE(UsesFloatInstructions(steps));

    steps.push_back({5, TextEntryKind::Statement, "ANDP<= D0 K3", 0});
    EXPECT_TRUE(UsesCompareContacts(steps, old));
    EXPECT_FALSE(UsesCompareContacts(steps, current));

    steps.push_back({5, TextEntryKind::Statement, "DLOG10 D0 D2", 0});
    EXPECT_TRUE(UsesFloatInstructions(steps));
    EXPECT_FALSE(UsesCompareContacts({}, old));
    EXPECT_FALSE(UsesFloatInstructions({}));
}

} // namespace
} // namespace qv
