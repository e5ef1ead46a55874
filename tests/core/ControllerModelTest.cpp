/*
 * Checks the controller model, whose mode selects the device ranges that operand texts are tested
 * against, and the table of model records and budgets. SetModelMode updates the ranges in place
 * and tells the listener; a family may leave some ranges as the previous one set them, so the
 * order of mode changes matters. The device and operand checks then take a text, some with a width
 * in bits, and accept or refuse it. Copies take the values but not the listener, so a copy can be
 * used apart from the model it came from.
 */
#include "core/controller/ControllerModel.h"
#include "core/controller/ControllerModelTable.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/CResTextService.h"
#include "core/services/ModelNames.h"

#include <gtest/gtest.h>
#include <vector>

namespace qv {
namespace {

TEST(ControllerModel, RangesAfterConstructionAndPerFamily) {
    CControllerModel m;
    // The reference is taken once and stays good: later SetModelMode calls change the object it
    // refers to.
    const DeviceRanges& r = m.Ranges();
    EXPECT_EQ(m.ModelMode(), 0);
    EXPECT_EQ(r.cFirstMax, 199);
    EXPECT_EQ(r.cMax, 255);
    EXPECT_EQ(r.dFirstMax, 7999);
    EXPECT_EQ(r.mFirstMax, 7679);
    EXPECT_EQ(r.sMax, 4095);
    EXPECT_EQ(r.tFirstMax, 511);
    EXPECT_EQ(r.wMax, 9999);

    // QH is set first so that the second timer range starts at 196. Base doesn't write that range,
    // and the checks below show the QH value still standing.
    m.SetModelMode(ModelMode::QH);
    EXPECT_EQ(r.tSecondMin, 196);
    m.SetModelMode(ModelMode::Base);
    EXPECT_EQ(r.tSecondMin, 196) << "the base family leaves the second timer range as it was";
    EXPECT_EQ(r.tSecondMax, 255);

    m.SetModelMode(ModelMode::MV300);
    EXPECT_EQ(r.wMax, 32767);
    EXPECT_EQ(r.cMax, 511);
    EXPECT_EQ(r.fMax, 1999);
    // Coming from MV300, the W limit of 32767 survives the change, while the first D range shrinks
    // to 2047.
    m.SetModelMode(ModelMode::MV200);
    EXPECT_EQ(r.dFirstMax, 2047);
    EXPECT_EQ(r.wMax, 32767) << "MV200 leaves W as it was";
    EXPECT_EQ(m.LastOrdinaryDataRegister(), 2047);
}

TEST(ControllerModel, ModeListenerHearsEveryChange) {
    CControllerModel m;
    std::vector<int32_t> heard;
    m.SetModeListener([&](int32_t mode) { heard.push_back(mode); });
    m.SetModelMode(3);
    m.SetModelMode(5);
    EXPECT_EQ(heard, (std::vector<int32_t>{3, 5}));
}

// What a worker takes with it: the values, as they were when copied, and
// none of the original's listener.
TEST(ControllerModel, CopyIsASnapshotOfTheValuesWithoutTheListener) {
    CControllerModel selected;
    std::vector<int32_t> heard;
    selected.SetModeListener([&](int32_t mode) { heard.push_back(mode); });
    selected.SetModelCode(7);
    selected.SetModelMode(ModelMode::MV300);
    // Setting MV300 above was heard. Clearing here and again further down leaves only calls that a
    // copy might wrongly make.
    heard.clear();

    CControllerModel copy(selected);
    EXPECT_EQ(copy.ModelCode(), 7);
    EXPECT_EQ(copy.ModelMode(), ModelMode::MV300);
    EXPECT_EQ(copy.Ranges().wMax, 32767);
    EXPECT_TRUE(copy.IsDeviceInRange("W20000"));

    selected.SetModelCode(8);
    selected.SetModelMode(ModelMode::QH);
    EXPECT_EQ(copy.ModelCode(), 7) << "the selected model changing later leaves the copy as it was";
    EXPECT_EQ(copy.Ranges().wMax, 32767);
    EXPECT_TRUE(copy.IsDeviceInRange("W20000"));

    heard.clear();
    copy.SetModelMode(ModelMode::MV200);
    // Default construction followed by assignment exercises the assignment operator, which the
    // copy constructor check above doesn't reach.
    CControllerModel assigned;
    assigned = selected;
    assigned.SetModelMode(ModelMode::Base);
    EXPECT_TRUE(heard.empty()) << "only the instance the listener was set on tells it";
    EXPECT_EQ(assigned.ModelCode(), 8);

    std::vector<int32_t> own;
    CControllerModel target;
    target.SetModeListener([&](int32_t mode) { own.push_back(mode); });
    target = selected;
    EXPECT_EQ(target.ModelMode(), ModelMode::QH);
    target.SetModelMode(ModelMode::MV300);
    // Only MV300 is in the list: taking over QH by assignment changes the mode without telling the
    // listener.
    EXPECT_EQ(own, (std::vector<int32_t>{ModelMode::MV300})) << "assignment keeps the target's own listener";
    EXPECT_TRUE(heard.empty());
}

TEST(ControllerModel, IsDeviceInRangePerMode) {
    // X numbers are octal, so X018 is no number and X377 is the last one. Some letters have two
    // ranges: in modes 2 and 3 T39 and T200 pass, but T100 falls in the gap between them. The
    // 20-digit D number must be refused, not wrapped round into a valid one.
    struct Case {
        const char* device;
        bool valid[6]; // modes 0-5
    } cases[] = {
        {"x017", {1, 1, 1, 1, 1, 1}},
        {"X018", {0, 0, 0, 0, 0, 0}},
        {"X377", {1, 1, 1, 1, 1, 1}},
        {"X400", {0, 0, 0, 0, 0, 0}},
        {"T100", {1, 1, 0, 0, 1, 1}},
        {"T39", {1, 1, 1, 1, 1, 1}},
        {"T200", {1, 1, 1, 1, 1, 1}},
        {"T256", {1, 1, 0, 0, 0, 1}},
        {"T511", {1, 1, 0, 0, 0, 1}},
        {"W0", {1, 1, 0, 0, 0, 1}},
        {"W9999", {1, 1, 0, 0, 0, 1}},
        {"W10000", {0, 0, 0, 0, 0, 1}},
        {"W32768", {0, 0, 0, 0, 0, 0}},
        {"D2048", {1, 1, 0, 0, 0, 1}},
        {"D2047", {1, 1, 0, 0, 1, 1}},
        {"D8000", {1, 1, 1, 1, 1, 1}},
        {"D8512", {0, 0, 0, 0, 0, 0}},
        {"D512", {1, 1, 0, 0, 1, 1}},
        {"M7679", {1, 1, 0, 0, 0, 1}},
        {"M7680", {0, 0, 0, 0, 0, 0}},
        {"M8511", {1, 1, 1, 1, 1, 1}},
        {"C100", {1, 1, 0, 0, 1, 1}},
        {"C220", {1, 1, 1, 1, 1, 1}},
        {"C256", {0, 0, 0, 0, 0, 1}},
        {"S1024", {1, 1, 0, 0, 0, 1}},
        {"P63", {0, 0, 0, 0, 0, 0}},
        {"P255", {1, 1, 1, 1, 1, 1}},
        {"I15", {0, 0, 0, 0, 0, 0}},
        {"I20", {1, 1, 1, 1, 1, 1}},
        {"I10", {1, 1, 1, 1, 1, 1}},
        {"I899", {1, 1, 1, 1, 1, 1}},
        {"F10", {0, 0, 0, 0, 0, 0}},
        {"D", {0, 0, 0, 0, 0, 0}},
        {"V15", {1, 1, 1, 1, 1, 1}},
        {"Z16", {0, 0, 0, 0, 0, 0}},
        {"D1A", {0, 0, 0, 0, 0, 0}},
        {"D99999999999999999999", {0, 0, 0, 0, 0, 0}},
    };
    CControllerModel m;
    // One model goes through the modes in rising order, so a range that a family doesn't set still
    // holds what an earlier mode left there.
    for (int32_t mode = 0; mode <= 5; ++mode) {
        m.SetModelMode(mode);
        for (const auto& c : cases)
            EXPECT_EQ(m.IsDeviceInRange(c.device), c.valid[mode]) << c.device << " mode " << mode;
    }
}

TEST(ControllerModel, CheckOperandText) {
    // An index is accepted only where the flag allows it. At width 32 the index must be a Z: D0Z1
    // passes, D0V1 and a bare V1 don't. Numbers with E need width 32, and blanks around the text
    // are ignored. The last row holds bytes above 0x7F, which must be refused as a device number.
    struct Case {
        const char* text;
        bool indexAllowed;
        int32_t width;
        bool valid;
    } cases[] = {
        {"N7", false, 16, true},    {"N8", false, 16, false},       {"D0V1", false, 16, false},
        {"D0V1", true, 16, true},   {" D0 ", true, 16, true},       {"E1.5", true, 32, true},
        {"K1.5", true, 32, false},  {"D0V1", true, 32, false},      {"D0Z1", true, 32, true},
        {"V1", true, 32, false},    {"E1.5", true, 16, false},      {"K4M0", true, 16, true},
        {"K4M0Z1", true, 16, true}, {"X0", true, 0, true},          {"A1", true, 16, false},
        {"D", true, 16, false},     {"D0*", true, 16, false},       {"T0", false, 16, true},
        {"K-5", false, 16, true},   {"D\xD6\xD0", true, 16, false},
    };
    CControllerModel m;
    for (const auto& c : cases)
        EXPECT_EQ(m.CheckOperandText(c.text, c.indexAllowed, c.width), c.valid)
            << c.text << " index " << c.indexAllowed << " width " << c.width;
}

TEST(ControllerModel, OperandSyntax) {
    // K values must fit the signed width: -32768 passes at 16 bits and -32769 doesn't. In K4M0 the
    // digit counts groups of four bits, so K4 fills 16 bits and K8 needs 32. After E, 13
    // characters pass and 14 fail. Index numbers stop at 15. A lone K is refused, yet K+, K-, E
    // and H pass, so acceptance doesn't mean that a number is present.
    struct Case {
        const char* text;
        int32_t width;
        bool valid;
    } cases[] = {
        {"K32767", 16, true},
        {"K32768", 16, false},
        {"K-32768", 18, true},
        {"K-32769", 16, false},
        {"K-2147483648", 32, true},
        {"K2147483648", 32, false},
        {"K2147483647", 32, true},
        {"K-2147483649", 32, false},
        {"K12345678901", 32, false},
        {"K999999999999", 16, false},
        {"K", 16, false},
        {"K+", 16, true},
        {"K-", 32, true},
        {"K1-", 16, false},
        {"K5", 0, false},
        {"E1.5", 32, true},
        {"E-0.25", 32, true},
        {"E.5", 32, false},
        {"E1.", 32, false},
        {"E1.2.3", 32, false},
        {"E1+2", 32, false},
        {"E1.5", 16, false},
        {"E", 32, true},
        {"E1.2345678901234", 32, false},
        {"E1.23456789012", 32, true},
        {"E1.234567890123", 32, false},
        {"E1.0E3", 32, false},
        {"HFFFF", 16, true},
        {"HFFFFF", 16, false},
        {"H12345678", 32, true},
        {"H123456789", 32, false},
        {"Hffff", 18, true},
        {"HFFV0", 16, true},
        {"HFFV16", 16, false},
        {"HV0", 16, false},
        {"H", 16, true},
        {"H1", 0, false},
        {"HG", 16, false},
        {"K4M0", 16, true},
        {"K8M0", 16, false},
        {"K8M0", 32, true},
        {"K0M0", 16, false},
        {"K10M0", 16, false},
        {"K4M0", 2, false},
        {"D10V3", 16, true},
        {"D10V-3", 16, false},
        {"D10V16", 16, false},
        {"M0V1", 2, false},
        {"M0Z1", 2, true},
        {"M0V1", 0, true},
        {"K100V2", 16, true},
        {"K-100Z2", 16, true},
        {"K4M0Z1", 16, true},
        {"K4M0V1", 32, true},
        {"K4T0Z1", 16, false},
        {"K4M0D1", 16, false},
        {"X17", 0, true},
        {"X18", 0, false},
        {"DDV1", 16, false},
        {"PV1", 16, false},
        {"123", 16, false},
        {"K1M2V3X", 16, false},
    };
    // A new model is in mode 0, so the device ranges behind these results are those after
    // construction.
    CControllerModel m;
    for (const auto& c : cases)
        EXPECT_EQ(m.CheckOperandSyntax(c.text, c.width), c.valid) << c.text << " width " << c.width;
}

TEST(ControllerModel, IsValidDeviceOperand) {
    // The text is passed by reference and may be rewritten: X7 comes back as X007, while the
    // refused X8 stays as it was. An empty third column means the text afterwards isn't compared,
    // not that it becomes empty.
    struct Case {
        const char* in;
        bool valid;
        const char* out;
    } cases[] = {
        {"X7", true, "X007"},   {"Y377", true, "Y377"}, {"X8", false, "X8"}, {"X400", false, "X400"},
        {"T511", true, "T511"}, {"T512", false, ""},    {"D8511", true, ""}, {"M7680", false, ""},
        {"M8000", true, ""},    {"P255", true, ""},     {"P256", false, ""}, {"W9999", true, ""},
        {"W10000", false, ""},  {"", false, ""},        {"D1V1", false, ""}, {"Q1", false, ""},
        {"D", false, ""},
    };
    CControllerModel m;
    for (const auto& c : cases) {
        // A fresh copy for each row, because the call may change it.
        std::string s = c.in;
        EXPECT_EQ(m.IsValidDeviceOperand(s), c.valid) << c.in;
        if (*c.out) {
            EXPECT_EQ(s, c.out);
        }
    }
    m.SetModelMode(ModelMode::MV300);
    std::string w = "W32767";
    EXPECT_TRUE(m.IsValidDeviceOperand(w));
}

// The monitor's device test against its fixed ranges: only W follows the
// model; a bare letter is refused (every device text names a number).
TEST(ControllerModel, IsValidDeviceOperandKeepsTheFixedRanges) {
    // These limits differ from those of IsDeviceInRange. C511 passes here although that check
    // refuses C256 in mode 0, and lower-case d100 is refused although x017 passes there. M has a
    // gap: 7680 to 7999 is refused, and 8000 to 8511 is valid.
    struct Case {
        const char* in;
        bool valid;
        const char* out;
    } cases[] = {
        {"M7999", false, ""},
        {"M8511", true, "M8511"},
        {"M8512", false, ""},
        {"X377", true, "X377"},
        {"X378", false, ""},
        {"X", false, "X"},
        {"d100", false, ""},
        {"D1A", false, ""},
        {"V15", true, ""},
        {"Z16", false, ""},
        {"S4095", true, ""},
        {"S4096", false, ""},
        {"C511", true, ""},
        {"K10", false, ""},
        {"I100", false, ""},

        {"D99999999999999999999", false, ""},
    };
    CControllerModel m;
    for (const auto& c : cases) {
        std::string s = c.in;
        EXPECT_EQ(m.IsValidDeviceOperand(s), c.valid) << c.in;
        if (*c.out) {
            EXPECT_EQ(s, c.out) << c.in;
        }
    }
    // Unlike the stored W range, which MV200 leaves at 32767 after MV300, this check goes back to
    // 9999 as soon as the mode is no longer MV300.
    std::string w = "W10000";
    EXPECT_FALSE(m.IsValidDeviceOperand(w));
    m.SetModelMode(ModelMode::MV300);
    EXPECT_TRUE(m.IsValidDeviceOperand(w));
    m.SetModelMode(ModelMode::MV200);
    EXPECT_FALSE(m.IsValidDeviceOperand(w)) << "the W limit of the other families is 9999";
}

TEST(ControllerModelTable, RecordsAndBudgets) {
    // The search returns a pointer to the record, or null for a code the table doesn't hold, such
    // as 2; callers have to test it before use.
    const ControllerModelRecord* r = FindControllerModel(4196);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->inputCount, 16);
    EXPECT_EQ(r->outputCount, 8);
    EXPECT_EQ(r->capacity, 8000);
    EXPECT_EQ(FindControllerModel(2), nullptr);
    // Code that uses a position in the table relies on this order, so the records at index 0 and
    // 93 are pinned.
    EXPECT_EQ(ControllerModelTable[0].modelCode, 0);
    EXPECT_EQ(ControllerModelTable[93].modelCode, 4669);
    EXPECT_EQ(FindControllerModel(4669)->capacity, 24000);

    // By display name, byte for byte (the resource library is loaded for every core test).
    std::string name = CResTextService::Instance()->FindModelTypeStr(4196);
    ASSERT_FALSE(name.empty());
    // The pointers are compared, so both searches must end at the same record, not just at equal
    // values. A trailing blank is enough to miss, since nothing is trimmed.
    EXPECT_EQ(FindControllerModelByName(name), FindControllerModel(4196));
    EXPECT_EQ(FindControllerModelByName(name + " "), nullptr);
    EXPECT_EQ(FindControllerModelByName(""), nullptr);

    // Code 2 has no record and shows the fallback: 0, 0 and 200. In these rows a model with a base
    // unit share has a second budget equal to its first, as 4099 with 300, 130 and 300; those with
    // share 0 have 200.
    struct Case {
        int32_t code, expansion, share, second;
    } cases[] = {
        {81, 340, 0, 200}, {1, 160, 0, 200},      {193, 160, 0, 200},    {4196, 500, 0, 200},
        {2, 0, 0, 200},    {4099, 300, 130, 300}, {4357, 500, 230, 500}, {4613, 500, 240, 500},
        {0, 410, 0, 200},  {152, 280, 0, 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetExpansionBudget(c.code), c.expansion) << c.code;
        EXPECT_EQ(GetBaseUnitShare(c.code), c.share) << c.code;
        EXPECT_EQ(GetSecondExpansionBudget(c.code), c.second) << c.code;
    }
}

} // namespace
} // namespace qv
