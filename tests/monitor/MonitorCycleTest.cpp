// The monitor cycle against the fake controller over a pseudo-terminal.
#include "monitor/MonitorCycle.h"
#include "monitor/CMonitorEngine.h"
#include "support/FakeLinkRig.h"
#include "support/FakeModelAddresses.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace qv::test {
namespace {

using Area = FakeController::Area;

// Fixture that runs one monitor cycle against the fake controller. Open must come before Run,
// because it connects the link and fills model and context, which Run and the address checks use;
// calling it again switches to another family.
class MonitorCycleRig : public ::testing::Test {
protected:
    // The same family goes to the link and to the model, so the addresses the fake is given are
    // those the cycle plans for. It returns void because ASSERT_TRUE can only be used in such a
    // function.
    void Open(int32_t family) {
        // Only the replies the fake withholds wait the reply time-out.
        rig.faultTimed = true;
        ASSERT_TRUE(rig.Connect(Transport::Pty, false, family));
        model = MonitorModelOfFamily(family);
        GiveFakeModelAddresses(rig.Fake(), model);
        context = MakeMonitorCycleContext(model, 1);
    }

    // Each call uses a new engine, so no watch list is left over from an earlier run; only the
    // fake's words and the connection persist between calls.
    MonitorCycleResult Run(const std::vector<std::string>& watch,
                           const std::vector<std::string>& texts = {}) {
        CMonitorEngine engine;
        engine.SetWatchList(watch);
        engine.SetWatchTexts(texts);
        // Tests compare exact frame counts, so frames of an earlier run must not be counted with
        // this one.
        rig.Fake().ClearFrames();
        CPlcLink& link = rig.Link();
        return RunMonitorCycle(
            engine.Snapshot(), context,
            [&link](const uint8_t* request, uint32_t length, uint8_t* reply, uint32_t replyLength) {
                return int32_t(link.CommandSend(request, length, reply, replyLength));
            });
    }

    // An operand that was not read has no entry here, so comparing the whole map also proves that
    // nothing extra came back. Two records of one name would show as one, the later value winning.
    static std::map<std::string, int32_t> Values(const MonitorCycleResult& r) {
        std::map<std::string, int32_t> out;
        for (const MonitorValueRecord& v : r.values)
            out[std::string(MonitorRecordName(v))] = v.value;
        return out;
    }

    // Lists each request as function, then address and count, in the order the fake received them.
    std::vector<std::pair<uint8_t, std::pair<uint16_t, uint16_t>>> Requests() const {
        std::vector<std::pair<uint8_t, std::pair<uint16_t, uint16_t>>> out;
        for (const auto& f : rig.fake->Frames())
            out.push_back({f.Function(), {f.Address(), f.Count()}});
        return out;
    }

    FakeLinkRig rig;
    MonitorModel model;
    MonitorCycleContext context;
};

TEST_F(MonitorCycleRig, NeighbouringBitsShareOneRequest) {
    Open(0);
    // X numbers are octal: X7 is coil 7 and X10 is coil 8, so the two are neighbours.
    rig.Fake().SetWord(Area::Coil, 7, 1);
    rig.Fake().SetWord(Area::Coil, 8, 1);
    const MonitorCycleResult r = Run({"X0", "X7", "X10"});
    ASSERT_FALSE(r.Failed());
    EXPECT_EQ(Values(r), (std::map<std::string, int32_t>{{"X000", 0}, {"X007", 1}, {"X010", 1}}));
    // Run state, the X coils, the status coils, the status registers.
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].first, 0x6C);
    // From coil 0 to coil 8 is a count of 9. The unwatched X1 to X6 are read along, which costs
    // less than a second request.
    EXPECT_EQ(requests[1], (std::pair<uint8_t, std::pair<uint16_t, uint16_t>>{0x01, {0, 9}}));
    // The count of 7 spans registers 25212 to 25218 in one request, including those between the
    // needed ones.
    EXPECT_EQ(requests[3], (std::pair<uint8_t, std::pair<uint16_t, uint16_t>>{0x03, {25212, 7}}));
    EXPECT_EQ(r.frames, 4);
}

TEST_F(MonitorCycleRig, FamilyTwoReadsOnlyDevicesItHas) {
    Open(2);
    // Coil 3268 is T196. M1536, T40 and C100 are watched too but missing in this family: they are
    // dropped without failing the cycle.
    rig.Fake().SetWord(Area::Coil, 3268, 1);
    const MonitorCycleResult r = Run({"M1535", "M1536", "T196", "T40", "C99", "C100"});
    ASSERT_FALSE(r.Failed()) << r.errorText;
    EXPECT_EQ(Values(r), (std::map<std::string, int32_t>{{"M1535", 0}, {"T196", 1}, {"C99", 0}}));
}

TEST_F(MonitorCycleRig, ValuesOfCountersDoubleWordsAndCompositeOperands) {
    Open(0);
    FakeController& fake = rig.Fake();
    // A value from C200 takes two registers, low word first: 1 + 2 * 65536 = 131073.
    fake.SetWords(Area::Register, 17096, {0x0001, 0x0002}); // C200
    // Also low word first: 0x000186A0 is 100000.
    fake.SetWords(Area::Register, 17308, {0x86A0, 0x0001}); // D100, D101
    // D8511 is the last D register and has no partner for a double word, so it is read as one
    // word.
    fake.SetWord(Area::Register, 25719, 77);                // D8511
    // D0Z1 adds the content of Z1 to the device number: with Z1 = 5 it reads D5.
    fake.SetWord(Area::Register, 17208 + 5, 555);           // D5
    fake.SetWord(Area::Register, 25722, 5);                 // Z1
    // T3Z1 becomes T8 in the same way, and its record comes back as \";T3Z1\", a value and not a
    // contact.
    fake.SetWord(Area::Register, 16384 + 8, 88);            // T8
    // An index also applies to a constant: K10Z2 is 10 + 3 = 13 and has no device of its own to
    // read.
    fake.SetWord(Area::Register, 25724, 3);                 // Z2
    // M1530 to M1535 are coils 2042 to 2047, but M1536 lies at 7424. K4M1530 therefore crosses a
    // gap in the coil addresses and must be put together from two places.
    for (int32_t i = 0; i < 16; ++i)
        fake.SetWord(Area::Coil, uint16_t(2042 + (i < 6 ? i : 0)), 1);
    fake.SetWord(Area::Coil, 7424, 1);             // M1536
    // X037 is octal for 31, the last of the 32 bits of K8X0, so it sets the sign bit of the
    // result.
    fake.SetWord(Area::Coil, 31, 1);               // X037
    fake.SetWord(Area::Register, 16384 + 5, 1234); // T5
    const MonitorCycleResult r = Run({";C200", "#D100", "#D8511", ";T5"},
                                     {"D0Z1", "K10Z2", "T3Z1", "K4M1530", "#K8X0", "D0Z3", "K9M0", "K0M0"});
    ASSERT_FALSE(r.Failed()) << r.errorText;
    const auto values = Values(r);
    EXPECT_EQ(values.at(";C200"), 1 + 65536 * 2);
    EXPECT_EQ(values.at("#D100"), 100000);
    EXPECT_EQ(values.at("#D8511"), 77);
    EXPECT_EQ(values.at(";T5"), 1234);
    EXPECT_EQ(values.at("D0Z1"), 555);
    EXPECT_EQ(values.at("K10Z2"), 13);
    EXPECT_EQ(values.at(";T3Z1"), 88);
    // Bits 0 to 5 come from M1530 to M1535 and bit 6 from M1536: 0x3F + 0x40 = 0x7F.
    EXPECT_EQ(values.at("K4M1530"), 0x3F | 1 << 6);
    EXPECT_EQ(values.at("#K8X0"), int32_t(0x80000000u));
    // Groups exist from K1 to K8 only.
    EXPECT_EQ(values.count("K9M0"), 0u);
    EXPECT_EQ(values.count("K0M0"), 0u);
    // Z3 was left at 0, so this is D0 itself. The call to at() throws if the operand was not read,
    // so the 0 is a value that came back.
    EXPECT_EQ(values.at("D0Z3"), 0);
}

TEST_F(MonitorCycleRig, ANegativeIndexReadsNothing) {
    Open(0);
    // The index word is signed, so D0Z1 points before D0. Such an operand gets no record at all,
    // not a record of 0, and the cycle still succeeds.
    rig.Fake().SetWord(Area::Register, 25722, 65535); // Z1 = -1
    const MonitorCycleResult r = Run({}, {"D0Z1"});
    ASSERT_FALSE(r.Failed());
    EXPECT_TRUE(Values(r).empty());
}

TEST_F(MonitorCycleRig, AnEmptyEngineReadsTheStatusOnly) {
    Open(0);
    rig.Fake().SetWord(Area::Register, kScanWordRegister, 321);
    rig.Fake().SetWord(Area::Coil, kStatusCoil + 4, 1);
    rig.Fake().SetWord(Area::Register, kErrorCodeRegister, 6501);
    const MonitorCycleResult r = Run({});
    ASSERT_FALSE(r.Failed());
    EXPECT_TRUE(r.values.empty());
    // The run state, the status coils and the status registers take one frame each and are read
    // whatever is watched.
    EXPECT_EQ(r.frames, 3);
    EXPECT_EQ(r.runState, 0);
    EXPECT_EQ(r.scanWord, 321);
    EXPECT_EQ(r.plcStatus, 1);
    EXPECT_EQ(r.diagnosticCode, 6501);
}

TEST_F(MonitorCycleRig, TheFirstFailedReadEndsTheCycleWithItsMessage) {
    struct FailCase {
        FakeController::Fault fault;
        int32_t text;
    };
    const FailCase cases[] = {
        {FakeController::Fault::NoReply, 61459},
        {FakeController::Fault::BadCrc, 61456},
        {FakeController::Fault::Exception, 61460},
    };
    for (const FailCase& c : cases) {
        // A new connection for each case keeps the fault and the frames of the last case out of
        // this one.
        Open(0);
        // Function 0x01 reads coils, and index 0 picks the first such request. The register reads
        // for D0 and the status come later in a cycle, so a last frame of 0x01 shows that they
        // were not sent.
        rig.Fake().FailFunction(0x01, 0, c.fault);
        const MonitorCycleResult r = Run({"X0", "Y0", "D0"});
        EXPECT_EQ(r.errorText, c.text);
        // Nothing after the failed read.
        EXPECT_EQ(rig.Fake().Frames().back().Function(), 0x01);
    }
}

// The fewest frames: for generated screens in every family, one run-state
// request plus the least number of windows that cover what the screen
// needs, computed here without the planner.
struct ScreenNeeds {
    // Addresses are added in any order and may repeat; LeastWindows sorts them and drops
    // duplicates. Coils and registers are kept apart because one request cannot read both.
    std::vector<int32_t> coils;
    std::vector<int32_t> registers;
};

// Finds the minimum by dynamic programming over the sorted addresses; no addresses give 0. For 0,
// 5 and 12 in one span with a limit of 8, least becomes 0, 1, 1, 2: 0 and 5 share a window, but 0
// to 12 would need 13.
int32_t LeastWindows(std::vector<int32_t> addresses, const std::vector<AddressSpan>& spans, int32_t limit) {
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    // End() is exclusive. Addresses outside the spans all get -1 and would look like one span, so
    // device addresses are checked with SpansCover before they are added.
    auto spanOf = [&spans](int32_t a) {
        for (size_t s = 0; s < spans.size(); ++s)
            if (a >= spans[s].start && a < spans[s].End()) return int32_t(s);
        return -1;
    };
    // least[i]: windows for the first i addresses; a window may take
    // addresses j..i-1 when they lie in one span within the limit.
    std::vector<int32_t> least(addresses.size() + 1, 1 << 30);
    least[0] = 0;
    for (size_t i = 1; i <= addresses.size(); ++i)
        for (size_t j = i; j-- > 0;) {
            // The limit counts the addresses from first to last, gaps included. Stopping here is
            // right because the addresses are sorted: a smaller j only widens the window or moves
            // it further from the span.
            if (addresses[i - 1] - addresses[j] + 1 > limit ||
                spanOf(addresses[j]) != spanOf(addresses[i - 1]))
                break;
            least[i] = std::min(least[i], least[j] + 1);
        }
    return least.back();
}

TEST_F(MonitorCycleRig, FramesPerRefreshAreTheLeastPossibleInEveryFamily) {
    // The fixed seed gives the same screens on each run. Adding, removing or reordering a call to
    // random() changes the screens that follow.
    std::mt19937 random(40);
    for (int32_t family = 0; family <= 5; ++family) {
        Open(family);
        const ModelAddressSpace space = ModelAddressSpaceOf(model);
        for (int screen = 0; screen < 12; ++screen) {
            SCOPED_TRACE(std::to_string(family) + "/" + std::to_string(screen));
            std::vector<std::string> watch;
            ScreenNeeds needs;
            // The status is read in each cycle, so its addresses belong to the needs of every
            // screen and may share windows with watched devices.
            for (int32_t s = 0; s < 8; ++s) {
                needs.coils.push_back(kStatusCoil + s);
            }
            needs.registers = {kErrorCodeRegister, kWarningCodeRegister, kScanWordRegister};
            // Bit groups of the screen (K1 to K4 of X, Y, M or S): every bit
            // the model has, from their first device on.
            std::vector<std::string> groups;
            for (int g = int(random() % 3); g > 0; --g) {
                const char letter = "XYMS"[random() % 4];
                const int32_t k = 1 + int32_t(random() % 4);
                const DeviceRef first{letter,
                                      int32_t(random() % (letter == 'X' || letter == 'Y' ? 200 : 1000))};
                groups.push_back("K" + std::to_string(k) + DeviceText(first));
                int32_t address = 0;
                // The group is already in the list given to Run, but without its first device it
                // must cost no read.
                if (!CoilAddress(AddressMapUse::Composite, model, first, address)) continue;
                // Each bit is looked up by itself, since neighbouring device numbers need not have
                // neighbouring coils and a group may run past the last device of the model.
                for (int32_t i = 0; i < 4 * k; ++i)
                    if (CoilAddress(AddressMapUse::Composite, model, {letter, first.number + i}, address) &&
                        SpansCover(space.coils, address, 1))
                        needs.coils.push_back(address);
            }
            const int items = 5 + int(random() % 40);
            const char letters[] = "XYMSTCDWVZ";
            for (int i = 0; i < items; ++i) {
                const char letter = letters[random() % 10];
                const int32_t base = letter == 'M' && random() % 3 == 0 ? 8000 : 0;
                const int32_t span = letter == 'W' ? 12000 : letter == 'M' || letter == 'D' ? 8600 : 520;
                // The number may be one the model lacks. Its text is still watched, but it adds
                // nothing to the needs, so a request for it would break the frame count.
                DeviceRef device{letter, base + int32_t(random() % uint32_t(span))};
                const bool asValue = (letter == 'T' || letter == 'C') && random() % 2;
                const bool asDouble = (letter == 'D' || letter == 'W') && random() % 4 == 0;
                std::string text = DeviceText(device);
                int32_t address = 0;
                if (asDouble) {
                    watch.push_back("#" + text);
                    if (!RegisterAddress(AddressMapUse::Composite, model, device, address)) continue;
                    // The last device of an area has no second register, as with #D8511 above.
                    // Otherwise both registers must be covered, or neither is needed.
                    const int32_t count = IsLastOfArea(model, device) ? 1 : 2;
                    if (!SpansCover(space.registers, address, count)) continue;
                    for (int32_t k = 0; k < count; ++k)
                        needs.registers.push_back(address + k);
                } else if (asValue) {
                    watch.push_back(";" + text);
                    if (!RegisterAddress(AddressMapUse::Cycle, model, device, address)) continue;
                    // Some counters hold their value in two registers, like C200 above, and both
                    // must then be needed.
                    const int32_t count = ValueRegisterCount(device);
                    if (!SpansCover(space.registers, address, count)) continue;
                    for (int32_t k = 0; k < count; ++k)
                        needs.registers.push_back(address + k);
                } else if (std::string_view("XYMSTC").find(letter) != std::string_view::npos) {
                    watch.push_back(text);
                    if (CoilAddress(AddressMapUse::Cycle, model, device, address) &&
                        SpansCover(space.coils, address, 1))
                        needs.coils.push_back(address);
                } else {
                    watch.push_back(text);
                    if (RegisterAddress(AddressMapUse::Cycle, model, device, address) &&
                        SpansCover(space.registers, address, 1))
                        needs.registers.push_back(address);
                }
            }
            const MonitorCycleResult r = Run(watch, groups);
            ASSERT_FALSE(r.Failed()) << r.errorText;
            const int32_t least = 1 + LeastWindows(needs.coils, space.coils, kCoilWindowLimit) +
                                  LeastWindows(needs.registers, space.registers, RegisterWindowLimit(family));
            // The fake's own count is checked as well as the cycle's, so a wrong r.frames cannot
            // hide an extra request.
            EXPECT_EQ(int32_t(rig.Fake().Frames().size()), least);
            EXPECT_EQ(r.frames, least);
        }
    }
}

} // namespace
} // namespace qv::test
