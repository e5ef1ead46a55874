/*
 * Checks the arithmetic that turns a device name such as D100 into a coil or register address, and
 * back again. The table tests parse a text into a DeviceRef, build a MonitorModel for a family
 * number and compare the address with the expected one, or with kNoAddress where the device is
 * refused. A device keeps the same address in each family that accepts it; the family and the
 * AddressMapUse decide whether it is accepted. The last two tests walk the address spans of a
 * model, which must cover its devices and leave out the gaps between them.
 */
#include "monitor/DeviceAddressMap.h"

#include "core/controller/ModelFamilies.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Zero cannot mark a refusal, because it is the real coil address of X0.
constexpr int32_t kNoAddress = -1;

// One device has an expected coil and an expected register, since T and C have both: a contact and
// a current value. The trailing underscore is needed because register is a reserved word.
struct MapCase {
    AddressMapUse use;
    int32_t family;
    const char* device;
    int32_t coil;      // kNoAddress: refused
    int32_t register_; // kNoAddress: refused
};

std::string MapCaseName(const MapCase& c) {
    return std::string(c.device) + " family " + std::to_string(c.family) + " use " +
           std::to_string(int(c.use));
}

void CheckMapCases(const std::vector<MapCase>& cases) {
    for (const MapCase& c : cases) {
        SCOPED_TRACE(MapCaseName(c));
        DeviceRef device;
        // A text that does not parse ends the whole table, as the assertion returns from this
        // helper.
        ASSERT_TRUE(ParseDeviceText(c.device, device));
        const MonitorModel model = MonitorModelOfFamily(c.family);
        int32_t address = kNoAddress;
        bool hasCoil = CoilAddress(c.use, model, device, address);
        // The returned flag is looked at first, so a refusal demands nothing of the address
        // output.
        EXPECT_EQ(hasCoil ? address : kNoAddress, c.coil);
        // Reset so that a register call returning true without writing its output shows up as -1
        // and not as the coil address left from above.
        address = kNoAddress;
        bool hasRegister = RegisterAddress(c.use, model, device, address);
        EXPECT_EQ(hasRegister ? address : kNoAddress, c.register_);
    }
}

TEST(DeviceAddressMap, CycleFollowsTheMapWithItsFamilyExceptions) {
    const auto U = AddressMapUse::Cycle;
    // Addresses run in blocks. M1536 starts a second block at 7424, so M7679 is 7424 + 6143 =
    // 13567. Counters from C200 take two registers each, so C255 is 17096 + 2 * 55 = 17206 and D0
    // follows at 17208. V and Z alternate from 25720 with Z first, so V15 is 25720 + 2 * 15 + 1 =
    // 25751. W is 32768 plus its number.
    CheckMapCases({
        {U, 0, "X0", 0, kNoAddress},
        {U, 0, "X377", 255, kNoAddress},
        {U, 0, "Y0", 256, kNoAddress},
        {U, 0, "Y377", 511, kNoAddress},
        {U, 0, "M0", 512, kNoAddress},
        {U, 0, "M1535", 2047, kNoAddress},
        {U, 0, "M1536", 7424, kNoAddress},
        {U, 0, "M7679", 13567, kNoAddress},
        {U, 0, "M7680", kNoAddress, kNoAddress},
        {U, 0, "M8000", 3840, kNoAddress},
        {U, 0, "M8511", 4351, kNoAddress},
        {U, 2, "M1536", kNoAddress, kNoAddress},
        {U, 4, "M1536", kNoAddress, kNoAddress},
        {U, 5, "M1536", 7424, kNoAddress},
        {U, 0, "S0", 2048, kNoAddress},
        {U, 0, "S1023", 3071, kNoAddress},
        {U, 0, "S1024", 4352, kNoAddress},
        {U, 0, "S4095", 7423, kNoAddress},
        {U, 3, "S1024", kNoAddress, kNoAddress},
        {U, 0, "T0", 3072, 16384},
        {U, 0, "T511", 3583, 16895},
        {U, 0, "C0", 3584, 16896},
        {U, 0, "C199", 3783, 17095},
        {U, 0, "C200", 3784, 17096},
        {U, 0, "C255", 3839, 17206},
        {U, 0, "C256", 13568, 26576},
        {U, 0, "C511", 13823, 27086},
        {U, 0, "D0", kNoAddress, 17208},
        {U, 0, "D8001", kNoAddress, 25209},
        {U, 0, "D8010", kNoAddress, 25218},
        {U, 0, "D8511", kNoAddress, 25719},
        {U, 0, "Z0", kNoAddress, 25720},
        {U, 0, "V0", kNoAddress, 25721},
        {U, 0, "V15", kNoAddress, 25751},
        {U, 0, "Z16", kNoAddress, kNoAddress},
        {U, 0, "W0", kNoAddress, 32768},
        {U, 0, "W9999", kNoAddress, 42767},
        {U, 0, "W10000", kNoAddress, kNoAddress},
        {U, 5, "W10000", kNoAddress, 42768},
    });
}

TEST(DeviceAddressMap, CompositeReadsFollowTheFamilyTables) {
    const auto U = AddressMapUse::Composite;
    // This use applies the family's own ranges, so C256 is refused in family 0 although the cycle
    // use accepts it. Family 2 has T0 to T39 and T196 to T255, C0 to C99 and C220 to C255. Devices
    // after a gap are not renumbered: the register of C220 is still 17096 + 2 * 20 = 17136.
    CheckMapCases({
        {U, 0, "D100", kNoAddress, 17308},
        {U, 0, "V15", kNoAddress, 25751},
        // V and Z exist only from 0 to 15, in every family.
        {U, 0, "V16", kNoAddress, kNoAddress},
        {U, 4, "Z16", kNoAddress, kNoAddress},
        {U, 0, "C256", kNoAddress, kNoAddress},
        {U, 2, "C99", 3683, 16995},
        {U, 2, "C100", kNoAddress, kNoAddress},
        {U, 2, "C220", 3804, 17136},
        {U, 2, "T39", 3111, 16423},
        {U, 2, "T40", kNoAddress, kNoAddress},
        {U, 2, "T196", 3268, 16580},
        {U, 3, "M1536", kNoAddress, kNoAddress},
        {U, 3, "S1024", kNoAddress, kNoAddress},
        {U, 2, "D512", kNoAddress, kNoAddress},
        {U, 2, "D8000", kNoAddress, 25208},
        {U, 2, "W0", kNoAddress, kNoAddress},
        {U, 4, "D2047", kNoAddress, 19255},
        {U, 4, "D2048", kNoAddress, kNoAddress},
        {U, 4, "D8000", kNoAddress, 25208},
        {U, 4, "T255", 3327, 16639},
        {U, 4, "T256", kNoAddress, kNoAddress},
        {U, 4, "M8256", 4096, kNoAddress},
        {U, 4, "M8511", 4351, kNoAddress},
        {U, 4, "C255", 3839, 17206},
        // W is refused in family 4; family 5 reads it up to the model's last W.
        {U, 4, "W0", kNoAddress, kNoAddress},
        {U, 5, "W32767", kNoAddress, 65535},
        {U, 5, "C256", 13568, 26576},
        {U, 5, "M7679", 13567, kNoAddress},
        // Family 5 bounds the special M by its last special M.
        {U, 5, "M8511", 4351, kNoAddress},
        {U, 5, "M8512", kNoAddress, kNoAddress},
        {U, 5, "S4095", 7423, kNoAddress},
    });
}

TEST(DeviceAddressMap, DeviceMonitorReadsVAndZAsOneBlockAndWOnlyInFamilyFive) {
    const auto U = AddressMapUse::DeviceMonitor;
    // V3 and Z3 both give 25720, the start of the shared V and Z block: the number is left out
    // here, while in the other uses V3 would be 25720 + 7. A caller has to pick the device out of
    // the block itself.
    CheckMapCases({
        {U, 0, "V3", kNoAddress, 25720},
        {U, 0, "Z3", kNoAddress, 25720},
        {U, 0, "W100", kNoAddress, kNoAddress},
        {U, 4, "W100", kNoAddress, kNoAddress},
        {U, 5, "W100", kNoAddress, 32868},
        {U, 2, "T40", kNoAddress, kNoAddress},
        {U, 2, "T30", 3102, 16414},
        {U, 2, "T196", 3268, 16580},
        {U, 0, "M1500", 2012, kNoAddress},
        {U, 0, "C200", 3784, 17096},
        {U, 5, "C256", 13568, 26576},
        {U, 2, "D8000", kNoAddress, 25208},
    });
    struct SetCase {
        int32_t family;
        const char* device;
        int32_t address;
    };
    // Setting values have registers of their own, apart from the current values. Timers start at
    // 25752, just after V15, and counters at 26264, which is 512 further. From C200 each takes
    // two, so C255 is 26464 + 2 * 55 = 26574. C256 starts another block at 27088, after the
    // current value of C511. D has no setting and is refused.
    const SetCase setCases[] = {
        {0, "T0", 25752},   {2, "T30", 25782},       {2, "T196", 25948},    {0, "T511", 26263},
        {0, "C0", 26264},   {0, "C199", 26463},      {0, "C200", 26464},    {0, "C255", 26574},
        {5, "C256", 27088}, {0, "C256", kNoAddress}, {0, "D0", kNoAddress},
    };
    for (const SetCase& c : setCases) {
        SCOPED_TRACE(c.device);
        DeviceRef device;
        ASSERT_TRUE(ParseDeviceText(c.device, device));
        int32_t address = kNoAddress;
        bool ok = SetValueRegisterAddress(MonitorModelOfFamily(c.family), device, address);
        EXPECT_EQ(ok ? address : kNoAddress, c.address);
    }
}

TEST(DeviceAddressMap, SetValueFollowsItsDeviceTable) {
    const auto U = AddressMapUse::SetValue;
    // C150 and T100 fall into the gaps of family 2 and are refused, while C230 lies beyond its gap
    // and gives 17096 + 2 * 30 = 17156. C256 is accepted in family 5 but not in family 0. W is
    // accepted in family 0 and refused in families 3 and 4.
    CheckMapCases({
        {U, 0, "X7", 7, kNoAddress},
        {U, 0, "M8000", 3840, kNoAddress},
        {U, 0, "M1536", 7424, kNoAddress},
        {U, 0, "S1024", 4352, kNoAddress},
        {U, 5, "C256", 13568, 26576},
        {U, 0, "C256", kNoAddress, kNoAddress},
        {U, 2, "C150", kNoAddress, kNoAddress},
        {U, 2, "T100", kNoAddress, kNoAddress},
        {U, 2, "C230", 3814, 17156},
        {U, 0, "D8511", kNoAddress, 25719},
        {U, 0, "D100", kNoAddress, 17308},
        {U, 4, "W0", kNoAddress, kNoAddress},
        {U, 0, "W9999", kNoAddress, 42767},
        {U, 3, "W0", kNoAddress, kNoAddress},
    });
}

TEST(DeviceAddressMap, LastDevicesOfTheirAreasTakeOneRegister) {
    struct LastCase {
        int32_t family;
        const char* device;
        bool lastOfArea;
        bool refusesPair;
    };
    // A pair needs the following register to belong to the same value. After C199 comes C200, a
    // counter with two registers of its own, so C199 refuses. V3 is not last but refuses too,
    // because the next register is Z4; Z15 can pair with V15. C200 and C511 already hold two
    // registers, and W32767 in family 4 is no device there, so it counts as the last of nothing.
    const LastCase cases[] = {
        {0, "D8511", true, true},   {0, "W9999", true, true},    {0, "T511", true, true},
        {0, "C199", true, true},    {0, "V15", true, true},      {0, "V3", false, true},
        {0, "D8510", false, false}, {0, "C200", false, false},   {0, "Z15", false, false},
        {2, "D511", true, true},    {2, "T39", true, true},      {2, "T255", true, true},
        {2, "C99", true, true},     {2, "C230", false, false},   {3, "D8511", true, true},
        {4, "D2047", true, true},   {4, "D8511", true, true},    {4, "T255", true, true},
        {4, "C199", true, true},    {4, "W32767", false, false}, {5, "W32767", true, true},
        {5, "D7999", true, true},   {5, "C511", false, false},
    };
    for (const LastCase& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " family " + std::to_string(c.family));
        DeviceRef device;
        ASSERT_TRUE(ParseDeviceText(c.device, device));
        const MonitorModel model = MonitorModelOfFamily(c.family);
        EXPECT_EQ(IsLastOfArea(model, device), c.lastOfArea);
        EXPECT_EQ(RefusesRegisterPair(model, device), c.refusesPair);
    }
}

TEST(DeviceAddressMap, DeviceTextsParseStrictly) {
    struct TextCase {
        const char* text;
        bool ok;
        char letter;
        int32_t number;
    };
    // X17 is octal, so its number is 15. 4294975807 is 2^32 + 8511 and would become D8511 if it
    // wrapped in 32 bits. Lower case is refused here, unlike in the entry editor, which accepts
    // d100, so text typed by a user has to be normalised before it reaches this parser.
    const TextCase cases[] = {
        {"X17", true, 'X', 15},
        {"Y377", true, 'Y', 255},
        {"X8", false, 0, 0},
        {"D100", true, 'D', 100},
        {"W32767", true, 'W', 32767},
        // Over-long numbers are refused instead of wrapping into a valid one.
        {"D4294975807", false, 0, 0},
        {"D000100", false, 0, 0},
        {"d100", false, 0, 0},
        {"D", false, 0, 0},
        {"K4", false, 0, 0},
        {"D1A", false, 0, 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        DeviceRef device;
        ASSERT_EQ(ParseDeviceText(c.text, device), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(device.letter, c.letter);
        EXPECT_EQ(device.number, c.number);
        // DeviceText pads X and Y to three digits, so X17 comes back as X017, with 3 - 2 = 1 zero
        // added. The subtraction is unsigned and relies on the accepted X and Y texts here having
        // at most three digits.
        EXPECT_EQ(DeviceText(device), c.letter == 'X' || c.letter == 'Y'
                                          ? std::string(c.text).substr(0, 1) +
                                                std::string(3 - (std::string(c.text).size() - 1), '0') +
                                                std::string(c.text).substr(1)
                                          : std::string(c.text));
    }
}

// Every device the controller of a family has names itself back from its
// coil and its value register, and lies inside the model's address spans.
TEST(DeviceAddressMap, AddressesNameTheirDevicesInEveryFamily) {
    for (int32_t family = 0; family <= 5; ++family) {
        SCOPED_TRACE(family);
        const MonitorModel model = MonitorModelOfFamily(family);
        const auto coilSpans = ModelCoilSpans(model);
        const auto registerSpans = ModelRegisterSpans(model);
        for (char letter : {'X', 'Y', 'M', 'S', 'T', 'C', 'D', 'V', 'Z', 'W'}) {
            // The upper bound lies past W32767, the highest number in use, so the walk also
            // crosses the end of the largest area.
            for (int32_t n = 0; n <= 33000; ++n) {
                const DeviceRef device{letter, n};
                // Numbers outside the controller's ranges are passed over; the checks below hold
                // only for devices the family has.
                if (!DeviceInUseRanges(AddressMapUse::Controller, model, device)) continue;
                int32_t address = 0;
                // A refusal is no failure here: D, V, Z and W have no coil, and X, Y, M and S have
                // no value register.
                if (CoilAddress(AddressMapUse::Controller, model, device, address)) {
                    // A fatal check stops at the first device that does not match, instead of
                    // reporting thousands of followers from one shifted block.
                    ASSERT_EQ(CoilDeviceName(address), DeviceText(device));
                    ASSERT_TRUE(SpansCover(coilSpans, address, 1)) << DeviceText(device);
                }
                if (RegisterAddress(AddressMapUse::Controller, model, device, address)) {
                    DeviceRef back;
                    ASSERT_TRUE(RegisterDevice(address, back)) << DeviceText(device);
                    ASSERT_EQ(back, device);
                    // Counters from C200 have a value of two registers, so both must lie in the
                    // spans and not just the first.
                    ASSERT_TRUE(SpansCover(registerSpans, address, ValueRegisterCount(device)))
                        << DeviceText(device);
                }
            }
        }
    }
}

// The controller lacks the devices between a family's ranges: the blocks
// the older plan read across them (T196, C96, C220 in families 2 and 3)
// must not be covered.
TEST(DeviceAddressMap, ModelSpansLeaveOutTheGapsOfTheFamily) {
    struct SpanCase {
        int32_t family;
        bool coils;
        int32_t start;
        int32_t count;
        bool covered;
    };
    // Coil 3268 is T196, so four coils from there exist in family 2, but eight from 3264 begin at
    // T192 inside the gap. From C96 at 3680, four coils end at C99 and eight run into the gap.
    // Sixteen coils from 13560 cross from M7679 into C256, which family 5 covers and family 0 does
    // not. Register 42767 is W9999, the last W of family 0, so two registers are one too many.
    const SpanCase cases[] = {
        {2, true, 3268, 4, true},    {2, true, 3264, 8, false},    {2, true, 3680, 4, true},
        {2, true, 3680, 8, false},   {2, true, 3804, 4, true},     {2, true, 3800, 8, false},
        {0, true, 3264, 8, true},    {0, true, 0, 2000, true},     {2, true, 7424, 8, false},
        {0, true, 13560, 16, false}, {5, true, 13560, 16, true},   {2, false, 16580, 4, true},
        {2, false, 16576, 8, false}, {0, false, 25208, 125, true}, {2, false, 17720, 1, false},
        {0, false, 25720, 32, true}, {0, false, 25752, 512, true}, {0, false, 42767, 2, false},
        {4, false, 32768, 1, false}, {5, false, 65535, 1, true},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.family) + " " + std::to_string(c.start));
        const MonitorModel model = MonitorModelOfFamily(c.family);
        // Coils and registers are separate address spaces, so the same number names different
        // devices in each and the flag has to pick the matching span list.
        EXPECT_EQ(SpansCover(c.coils ? ModelCoilSpans(model) : ModelRegisterSpans(model), c.start, c.count),
                  c.covered);
    }
}

} // namespace
} // namespace qv
