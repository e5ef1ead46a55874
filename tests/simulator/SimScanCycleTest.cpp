// The scan's special relays and registers, the display image it publishes,
// the readers of that image and the 5 ms clock relays.
#include "simulator/SimScanCycle.h"
#include "SimTestRig.h"
#include "simulator/SimDisplayBoard.h"
#include "support/Fnv1a.h"
#include "support/SimBenchPrograms.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qv {
namespace {

// A scan with no statements still does its own bookkeeping, so every value checked here comes from
// the scan and not from a program. Load leaves the run flag at 1, which is why M8000 reads 1 and
// M8001 reads 0 after the first scan.
TEST(SimScanCycle, EmptyListStillWritesRunRelaysModelCodeAndClockRegisters) {
    SimRig rig;
    rig.Load({});
    // The code is wider than a 16-bit register on purpose: D8001 keeps the low word, 0x2345, and
    // the leading 1 is dropped.
    rig.state.modelCode = 0x12345;
    // Sunday 13 December 2026, 14:05:09.
    rig.clock.local = {9, 5, 14, 13, 12, 2026, 0};
    RunSimScan(rig.state);
    // A reference to the live image, so the checks after the second scan read that scan's results
    // through the same name.
    const SimDeviceImage& im = rig.state.image;
    EXPECT_EQ(im.m[8000], 1);
    EXPECT_EQ(im.m[8001], 0);
    EXPECT_EQ(im.d[8001], 0x2345);
    // Register order is second, minute, hour, day, month, year, weekday: D8013 holds 9, D8016 the
    // day 13 and D8019 the weekday, with 0 for Sunday.
    const int expected[] = {9, 5, 14, 13, 12, 2026, 0};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(im.d[size_t(8013 + k)], expected[k]) << 8013 + k;
    // Saturday, and the registers follow the clock in STOP too.
    rig.state.runFlag = 0;
    rig.clock.local = {0, 0, 0, 19, 12, 2026, 6};
    RunSimScan(rig.state);
    EXPECT_EQ(im.m[8000], 0);
    EXPECT_EQ(im.d[8016], 19);
    EXPECT_EQ(im.d[8019], 6);
}

// Each row sets a few cells, runs one scan and checks the flag left for the next one. Where
// runBefore equals runAfter, the row shows that the cells have no effect.
TEST(SimScanCycle, RunControlBySpecialRelays) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int64_t>> cells;
        int32_t runBefore;
        int32_t runAfter;
    };
    // The decimal digits in D8035 are read as an octal input number. The value 17 means X17, which
    // is x[15], while a plain index of 17 would hit X21; the third row rules that out. The value
    // 377 is x[255], the last input accepted, and 400 would be x[256]. A selection that is no
    // valid input leaves the flag alone, and M8037 wins when M8036 is on too.
    const Case cases[] = {
        {"D8035 = 0 selects X0", {{"M8035", 1}, {"D8035", 0}, {"X0", 0}}, 1, 0},
        {"D8035 = 17 selects X17", {{"M8035", 1}, {"D8035", 17}, {"X17", 1}}, 0, 1},
        {"D8035 = 17 does not read X21", {{"M8035", 1}, {"D8035", 17}, {"X21", 1}}, 1, 0},
        {"D8035 = 8 is not octal", {{"M8035", 1}, {"D8035", 8}}, 1, 1},
        {"D8035 = 400 is past X377", {{"M8035", 1}, {"D8035", 400}}, 1, 1},
        {"D8035 = 377 selects X377", {{"M8035", 1}, {"D8035", 377}, {"X377", 1}}, 0, 1},
        {"D8035 without M8035", {{"D8035", 0}}, 1, 1},
        {"M8036 forces RUN", {{"M8036", 1}}, 0, 1},
        {"M8037 forces STOP after M8036", {{"M8036", 1}, {"M8037", 1}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRig rig;
        rig.Load({});
        // This has to follow Load, which prepares the image and sets the run flag to 1; cells
        // poked or flags set earlier would be lost.
        rig.state.runFlag = c.runBefore;
        for (const auto& [device, value] : c.cells)
            PokeSim(rig.state.image, device, value);
        RunSimScan(rig.state);
        EXPECT_EQ(rig.state.runFlag, c.runAfter);
        // The scan itself ran with the flag it started with.
        EXPECT_EQ(rig.state.image.m[8000], c.runBefore);
    }
}

// M8002 is on for one scan after the flag goes from STOP to RUN. Load sets runFlag to 1 and
// previousRunFlag to 0, so the very first scan already counts as such a change.
TEST(SimScanCycle, InitialPulseRisesInTheScanAfterAForcedRun) {
    SimRig rig;
    rig.Load({});
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.image.m[8002], 1);
    // M8037 takes effect at the end of the scan, so the next scan is the first one in STOP.
    rig.state.image.m[8037] = 1;
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.image.m[8002], 0);
    EXPECT_EQ(rig.state.runFlag, 0);
    // M8037 must go off first, because it overrides M8036 and the simulation would stay in STOP.
    rig.state.image.m[8037] = 0;
    rig.state.image.m[8036] = 1;
    RunSimScan(rig.state); // still STOP in this scan; RUN from the next
    EXPECT_EQ(rig.state.image.m[8000], 0);
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.image.m[8000], 1);
    EXPECT_EQ(rig.state.image.m[8002], 1);
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.image.m[8002], 0);
}

// M8047 switches on the monitor of active steps (D8040 to D8047, M8046) and M8049 the one for S900
// and up (D8049, M8048).
TEST(SimScanCycle, StepAndAnnunciatorMonitors) {
    SimRig rig;
    rig.Load({});
    SimDeviceImage& im = rig.state.image;
    im.m[8047] = 1;
    im.m[8049] = 1;
    // The steps are set out of order, and there are more than eight. Sorted they are 0, 3, 7, 12,
    // 44, 45, 46, 47, 500, 899 and 900, so the last three find no register.
    for (int step : {899, 3, 500, 7, 0, 12, 44, 45, 46, 47, 900})
        im.s[size_t(step)] = 1;
    im.s[950] = 1;
    RunSimScan(rig.state);
    const int lowest[] = {0, 3, 7, 12, 44, 45, 46, 47};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(im.d[size_t(8040 + k)], lowest[k]) << 8040 + k;
    EXPECT_EQ(im.m[8046], 1);
    EXPECT_EQ(im.m[8048], 1);
    // S900 and S950 are both on and the lower number is reported. S899 is on as well but lies
    // below the range of this monitor.
    EXPECT_EQ(im.d[8049], 900);

    std::fill(im.s.begin(), im.s.end(), 0);
    // With a single step left, the other seven registers must be overwritten with 0 and not keep
    // 3, 7, 12 and so on from the scan before.
    im.s[20] = 1;
    RunSimScan(rig.state);
    EXPECT_EQ(im.d[8040], 20);
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(im.d[size_t(8040 + k)], 0) << 8040 + k;
    EXPECT_EQ(im.m[8048], 0);
    EXPECT_EQ(im.d[8049], 0);

    im.s[20] = 0;
    RunSimScan(rig.state);
    // D8040 reads 0 both when no step is on and when S0 is the lowest one; M8046 tells the two
    // apart.
    EXPECT_EQ(im.d[8040], 0);
    EXPECT_EQ(im.m[8046], 0);

    // Without M8047 and M8049 the registers stay as they are.
    im.m[8047] = im.m[8049] = 0;
    im.d[8040] = 77, im.d[8049] = 88;
    // If the monitors still ran, these two steps would put 1 into D8040 and 901 into D8049.
    im.s[1] = im.s[901] = 1;
    RunSimScan(rig.state);
    EXPECT_EQ(im.d[8040], 77);
    EXPECT_EQ(im.d[8049], 88);
}

TEST(SimScanCycle, PublishesTheImageOnceAScanAtItsEnd) {
    SimRig rig;
    rig.Load({"LD X0", "OUT Y0", "MOV K1234 D10"});
    SimDisplayBoard board;
    // Before the first scan, and again after Clear, readers get a null pointer and have to check
    // for it.
    EXPECT_EQ(board.Current(), nullptr);
    rig.state.image.x[0] = 1;
    RunSimScan(rig.state, &board);
    const auto first = board.Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->image.y[0], 1);
    EXPECT_EQ(first->image.d[10], 1234);
    EXPECT_EQ(first->image.m[8000], 1);
    // Writes between scans show only after the next scan; a reader keeps
    // the image it took.
    rig.state.image.x[0] = 0;
    // The live image now differs from the published one, so reading 1234 below shows that the
    // board hands out a separate copy.
    rig.state.image.d[10] = 7;
    EXPECT_EQ(board.Current()->image.d[10], 1234);
    RunSimScan(rig.state, &board);
    EXPECT_EQ(board.Current()->image.y[0], 0);
    EXPECT_EQ(first->image.y[0], 1);
    board.Clear();
    EXPECT_EQ(board.Current(), nullptr);
}

// Only the ranges are filled in. The readers need no scan or run state, so the tests write the
// cells they want straight into the image.
SimDisplayImage DisplayOfFamily(int32_t family) {
    SimDisplayImage display;
    display.ranges = SimDeviceRanges::ForFamily(family, SimRigLimits(family));
    return display;
}

TEST(SimDisplayReaders, DeviceValuesByWidthAndRange) {
    SimDisplayImage display = DisplayOfFamily(0);
    SimDeviceImage& im = display.image;
    im.d[8510] = 2, im.d[8511] = 1;
    im.y[0] = im.y[3] = 1;
    im.cValue[10] = 5, im.cValue[11] = 1, im.cValue[199] = -3, im.cValue[230] = 123456;
    im.z[1] = 5, im.v[1] = 1;
    im.w[9998] = 4, im.w[9999] = 1;
    struct Case {
        const char* device;
        int32_t n;
        int32_t width;
        int32_t ok;
        int32_t value;
    };
    // 32-bit reads take the low word from the lower number: D8510 gives 1 * 65536 + 2 = 65538, and
    // D8511 is refused because its partner is out of range. Z1 takes its high word from V1. C10
    // joins two counters, but C199 and C230 give their own value. For K4Y0 the number shifts the
    // first bit: Y0 and Y3 give 1 + 8 = 9, and from Y1 on Y3 is bit 2, giving 4. Width 0 reads a
    // contact, so D refuses it.
    const Case cases[] = {
        {"D", 8511, 32, 0, -1}, {"D", 8510, 32, 1, 65538}, {"D", 7999, 32, 1, 0},     {"K4Y0", 0, 1, 1, 9},
        {"K4Y0", 1, 1, 1, 4},   {"K9Y0", 0, 1, 0, -1},     {"K0Y0", 0, 1, 0, -1},     {"C", 10, 32, 1, 65541},
        {"C", 199, 32, 1, -3},  {"C", 230, 32, 1, 123456}, {"C", 230, 16, 0, -1},     {"C", 199, 16, 1, -3},
        {"Z", 1, 32, 1, 65541}, {"Z", 15, 32, 0, -1},      {"W", 9998, 32, 1, 65540}, {"W", 9999, 32, 0, -1},
        {"P", 499, 16, 1, 499}, {"P", 500, 16, 0, -1},     {"K", -5, 32, 1, -5},      {"Y", 3, 0, 1, 1},
        {"D", 0, 0, 0, -1},     {"M", 7680, 0, 0, -1},     {"M", 8000, 0, 1, 0},      {"D", 8000, 8, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.n) + " width " + std::to_string(c.width));
        // A refused read must leave the caller's variable untouched, so the refused rows expect
        // this -1 again.
        int32_t value = -1;
        EXPECT_EQ(GetSimDeviceValue(display, c.device, c.n, value, c.width), c.ok);
        EXPECT_EQ(value, c.value);
    }
    // Family 2 refuses T100 yet accepts T200, so a range check against a highest number alone
    // would not do.
    SimDisplayImage family2 = DisplayOfFamily(2);
    family2.image.tContact[200] = 1;
    int32_t value = -1;
    EXPECT_EQ(GetSimDeviceValue(family2, "T", 100, value, 0), 0);
    EXPECT_EQ(GetSimDeviceValue(family2, "T", 200, value, 0), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(GetSimDeviceValue(family2, "C", 99, value, 32), 0);
    EXPECT_EQ(GetSimDeviceValue(family2, "D", 511, value, 32), 0);
}

TEST(SimDisplayReaders, OperandsAsProgramsWriteThem) {
    SimDisplayImage display = DisplayOfFamily(0);
    SimDeviceImage& im = display.image;
    im.z[1] = 5;
    im.d[15] = 4321;
    im.x[15] = 1; // X17
    im.m[3] = im.m[4] = 1;
    im.z[0] = 2, im.v[0] = 0;
    im.d[2] = 1, im.d[3] = 2;
    struct Case {
        const char* operand;
        int32_t width;
        int32_t ok;
        int32_t value;
    };
    // The index is added before reading: D10Z1 with Z1 = 5 reads D15, and K1M0Z1 starts at M5 and
    // finds 0. K1M2V0 covers M2 to M5, where M3 and M4 are bits 1 and 2, giving 6. D0Z0 at 32 bits
    // reads D2 and D3, 2 * 65536 + 1 = 131073; V0 as a 32-bit index is refused. X10Z0 is x[8 + 2],
    // which is off.
    const Case cases[] = {
        {"D10Z1", 16, 1, 4321},  {"X17", 0, 1, 1},    {"K100", 16, 1, 100}, {"H1F", 16, 1, 31},
        {"D", 16, 0, -1},        {"K1M0", 16, 1, 8},  {"K1M0Z1", 16, 1, 0}, {"K1M2V0", 16, 1, 6},
        {"D0Z0", 32, 1, 131073}, {"D0V0", 32, 0, -1}, {"K8M0", 32, 1, 24},  {"Q5", 16, 0, -1},
        {"X10Z0", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operand) + " width " + std::to_string(c.width));
        int32_t value = -1;
        EXPECT_EQ(ReadSimOperand(display, c.operand, value, c.width), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(SimClockRelays, ToggleEvery1And10And100TicksAndOnceIn6000) {
    SimClockRelays clock;
    clock.running = 1;
    int changes[4] = {};
    int32_t before[4] = {};
    int32_t highest = 0;
    // Two full rounds of the counter let the slowest relay change twice and bring the counter back
    // to 0, which the checks after the loop rely on.
    for (int tick = 0; tick < 2 * kSimClockTicks; ++tick) {
        SimClockTimerProc(clock);
        highest = std::max(highest, clock.tickCounter.load());
        for (int k = 0; k < 4; ++k) {
            const int32_t now = clock.relays[k].load();
            changes[k] += now != before[k];
            before[k] = now;
        }
    }
    // The counter wraps at kSimClockTicks and never shows that value itself.
    EXPECT_EQ(highest, kSimClockTicks - 1);
    EXPECT_EQ(changes[0], 2 * kSimClockTicks);
    EXPECT_EQ(changes[1], 2 * kSimClockTicks / 10);
    EXPECT_EQ(changes[2], 2 * kSimClockTicks / 100);
    // Once per wrap: one full minute of period at 5 ms a tick.
    EXPECT_EQ(changes[3], 2);
    EXPECT_EQ(clock.tickCounter.load(), 0);

    // In STOP only the counter returns to 0; the relays keep their state.
    SimClockTimerProc(clock);
    // One more running tick has moved the counter off 0, so its return to 0 in STOP can be seen.
    // This relay flips on every running tick and would give away a tick that still toggled.
    const int32_t m8011 = clock.relays[0].load();
    clock.running = 0;
    SimClockTimerProc(clock);
    EXPECT_EQ(clock.tickCounter.load(), 0);
    EXPECT_EQ(clock.relays[0].load(), m8011);
}

// The relay states are set by hand and the timer procedure is not called, so they hold still
// during the scans. Entry 0 appears as M8011 and entry 2 as M8013.
TEST(SimClockRelays, TheScanSeesTheRelaysAndTellsTheClockItsRunFlag) {
    SimRig rig;
    rig.Load({"LD M8011", "OUT Y0", "LD M8013", "OUT Y1"});
    rig.state.clockRelays.relays[0] = 1;
    rig.state.clockRelays.relays[2] = 1;
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.image.y[0], 1);
    EXPECT_EQ(rig.state.image.y[1], 1);
    EXPECT_EQ(rig.state.clockRelays.running.load(), 1);
    rig.state.image.m[8037] = 1;
    RunSimScan(rig.state);
    // The clock gets the flag as M8037 left it, within the same scan, whereas M8000 follows one
    // scan later.
    EXPECT_EQ(rig.state.clockRelays.running.load(), 0);
}

// FNV-1a over the bytes of every area of the image, the logic state, the
// per-statement edge and key memories and the run flags.
class SimImageDigest {
public:
    // The cell count goes in before the bytes, so a cell moving from the end of one area to the
    // start of the next changes the digest.
    template <typename T> void Add(const std::vector<T>& cells) {
        Add(int32_t(cells.size()));
        Bytes(cells.data(), cells.size() * sizeof(T));
    }
    void Add(int32_t value) { Bytes(&value, sizeof value); }
    // The digest depends on the order of these calls; adding, dropping or moving one changes all
    // the expected numbers below.
    void Add(const SimRunState& state) {
        const SimDeviceImage& im = state.image;
        for (const auto* area : {&im.x, &im.y, &im.m, &im.s, &im.tContact, &im.cContact, &im.cValue, &im.cSet,
                                 &im.prevX, &im.prevY, &im.prevM, &im.prevS, &im.prevT, &im.prevC})
            Add(*area);
        // A second list is needed because a braced list in a range-for takes pointers of one type
        // only, and these areas hold 16-bit cells.
        for (const auto* area : {&im.tValue, &im.d, &im.w, &im.v, &im.z, &im.tSet})
            Add(*area);
        Add(im.tStamp);
        const SimLogicState& logic = state.logic;
        Add(logic.accumulator), Add(logic.mcEnable), Add(logic.mcLevel), Add(logic.smcEnable);
        Add(logic.stlMode), Add(logic.stepState), Add(logic.activeStl);
        Add(logic.stack), Add(logic.callStack);
        // The pairs are added member by member, so no padding bytes can enter the digest.
        for (const auto& [level, enable] : logic.mcStack)
            Add(level), Add(enable);
        Add(state.edges), Add(state.tenKeyMemory);
        Add(state.runFlag), Add(state.sortPass), Add(state.forDepth);
    }
    uint64_t Value() const { return m_digest.Value(); }

private:
    void Bytes(const void* data, size_t size) { m_digest.Add(data, size); }
    test::Fnv1a m_digest;
};

// The benchmark's programs, one per instruction mix, run five scans with
// changing inputs and a clock that moves between scans; what they leave in
// the image and the logic state is what it has always been.
TEST(SimScanCycle, BenchmarkProgramsLeaveTheSameImage) {
    // Indexed by mix. On a mismatch the test prints the digest it got.
    const uint64_t expected[test::kSimBenchMixes] = {
        7019154417866811565ull, 4338061781313934565ull,  1823273505444432595ull,  6081356267638985100ull,
        1910474580598633745ull, 3299969909472717288ull,  1104679212840653914ull,  10940526875176712759ull,
        6895860445565813131ull, 10220570264618136047ull, 13133396235327568018ull, 11496737187751576337ull,
        5844687403620864585ull,
    };
    for (int32_t mix = 0; mix < test::kSimBenchMixes; ++mix) {
        SCOPED_TRACE("mix " + std::to_string(mix));
        SimRig rig;
        rig.clock.local = SimLocalTime{9, 8, 7, 6, 5, 2024, 3};
        rig.Load(test::SimBenchProgram(mix));
        SimDeviceImage& im = rig.state.image;
        // Has to come after Load, whose preparation clears the steps.
        for (size_t step = 0; step < 1000; ++step)
            im.s[step] = 1;
        // One digest collects the state after each of the five scans, so a difference that later
        // scans wipe out still shows.
        SimImageDigest digest;
        for (int32_t scan = 0; scan < 5; ++scan) {
            // Two of every five inputs are on, and the pattern moves with the scan: inputs 0, 3
            // and 5 start on, then 1 and 4 take over. Programs therefore see inputs both rise and
            // fall.
            for (size_t input = 0; input < 256; ++input)
                im.x[input] = (input * 7 + size_t(scan) * 3) % 5 < 2;
            RunSimScan(rig.state);
            digest.Add(rig.state);
            // The scripted clock has step 0, so time stands still within a scan and moves only
            // here.
            rig.clock.now += 130;
            ++rig.clock.local.second;
        }
        EXPECT_EQ(rig.state.runFlag, 1);
        EXPECT_EQ(digest.Value(), expected[mix]) << digest.Value();
    }
}

} // namespace
} // namespace qv
