/*
 * Decides whether a project fits a controller model by its analogue modules, its devices and its
 * instructions. The device checks share one walk that splits a device text into letter and number
 * and asks a rule for the model group whether the model lacks it. The instruction checks run one
 * CProgramUnit test over the programs and need non-null pointers. Set 4 has the opposite sense to
 * the other sets: its true reports a find, not a pass. Nothing is kept between calls.
 */
#include "document/ModelFitnessChecks.h"

#include "core/controller/ModelFamilies.h"

namespace qv {

namespace {

// The number after a device's letter: its leading decimal digits, 0 without
// any; long digit runs saturate far above every device range.
int64_t DeviceNumber(const std::string& device) {
    int64_t n = 0;
    // Starts behind the letter and stops at the first character that is no digit, so "D8000" gives
    // 8000 and "D" gives 0. Once n has reached 100000000 further digits are skipped, which bounds
    // it at 999999999 and rules out overflow.
    for (size_t i = 1; i < device.size() && device[i] >= '0' && device[i] <= '9'; ++i)
        if (n < 100000000) n = n * 10 + (device[i] - '0');
    return n;
}

bool Between(int64_t n, int64_t low, int64_t high) {
    return n >= low && n <= high;
}

// fails(letter, number) is true for a device the model lacks.
template <typename Fails>
bool CheckDevices(const std::vector<std::string>& devices, std::string& failing, Fails fails) {
    for (const std::string& device : devices) {
        // Set before the test, so that a refusal leaves the device's name behind. An empty text is
        // refused here because its letter would read as '\0', which the rules below let pass.
        failing = device;
        if (device.empty() || fails(device[0], DeviceNumber(device))) return false;
    }
    failing.clear();
    return true;
}

// M has a gap instead of an upper limit: M7679 and M8000 pass, M7680 to M7999 fail. The limits of
// the other letters are the last numbers that pass, so D8511 fits and D8512 does not.
bool LargeModelFails(char letter, int64_t n, bool withW) {
    switch (letter) {
    case 'C':
        return n > 255;
    case 'D':
        return n > 8511;
    case 'M':
        return Between(n, 7680, 7999);
    case 'S':
        return n > 4095;
    case 'T':
        return n > 511;
    case 'W':
        return !withW || n > 9999;
    default:
        return false;
    }
}

// D and M have two ranges with a gap between them, and only numbers strictly inside the gap fail.
// With dFirstMax 511 and dSecondMin 8000, D511 and D8000 pass while D512 to D7999 fail.
bool ModelRangesFail(char letter, int64_t n, const DeviceRanges& r, bool withW) {
    switch (letter) {
    case 'C':
        return n > r.cMax;
    case 'D':
        return n > r.dFirstMax && n < r.dSecondMin;
    case 'M':
        return n > r.mFirstMax && n < r.mSecondMin;
    case 'S':
        return n > r.sMax;
    case 'T':
        return n > r.tFirstMax;
    case 'W':
        return !withW || n > r.wMax;
    default:
        return false;
    }
}

// check is a pointer to a member function, which lets one loop serve several instruction sets. An
// empty list passes.
template <typename Check> bool EveryProgramPasses(ProgramList programs, Check check) {
    for (CProgramUnit* program : programs)
        if (!(program->*check)()) return false;
    return true;
}

} // namespace

bool CheckExpansionForModel(int32_t modelCode, const AnalogueCounters& counters, size_t chainLength) {
    const int32_t a = counters.daChannels;
    const int32_t b = counters.adModules;
    const int32_t c = counters.kvx02DaChannels;
    const int32_t d = counters.kvx02AdModules;
    // This group takes no KVX02 modules at all. It is also the only one in which the chain length
    // matters.
    if (IsModelVB8(modelCode) || IsModelMV200(modelCode) || IsModelMV300(modelCode)) {
        if (IsModelWithoutExpansion(modelCode) && chainLength > 0) return false;
        return b <= 7 && a <= 8 && c <= 0 && d <= 0;
    }
    // The mask keeps bits 6 and 7, so the test holds exactly when bit 7 of the code is set: 0x95
    // passes and 0x40 does not. QH models are kept out and fall through to the tighter rule at the
    // end.
    if ((modelCode & 0xC0) >= 0x80 && !IsModelQH(modelCode)) {
        const bool noKvx02 = c == 0 && d == 0;
        const bool onlyKvx02 = a == 0 && b == 0;
        // Mixing the two module types lowers the limits. Eight A/D modules fit alone, but a single
        // KVX02 D/A channel beside them makes the case mixed, where b may be 7 at most, and the
        // chain is refused. With no modules counted the first case applies and passes.
        const bool inputs = noKvx02 ? b <= 8 : onlyKvx02 ? d <= 2 : (b <= 7 && d <= 1);
        const bool outputs = noKvx02 ? a <= 8 : onlyKvx02 ? c <= 2 : (a <= 8 && c <= 2);
        return inputs && outputs;
    }
    // Here the two types exclude each other: either up to two of each KVX02 count, or one A/D
    // module and two D/A channels. One A/D module together with one KVX02 A/D module is refused.
    if (a == 0 && b == 0) return d <= 2 && c <= 2;
    return d == 0 && c == 0 && b <= 1 && a <= 2;
}

bool CheckDevicesSmallModel(std::vector<std::string> devices, std::string& failing) {
    return CheckDevices(devices, failing, [](char letter, int64_t n) {
        // C and T have a gap below their upper limit: C99 and C220 pass but C100 does not, and T39
        // and T196 pass but T40 does not. W is refused whatever its number.
        switch (letter) {
        case 'C':
            return Between(n, 100, 219) || n > 255;
        case 'D':
            return Between(n, 512, 7999);
        case 'M':
            return Between(n, 1536, 7999);
        case 'S':
            return n > 1023;
        case 'T':
            return Between(n, 40, 195) || n > 255;
        case 'W':
            return true;
        default:
            return false;
        }
    });
}

bool CheckDevicesLargeModel(std::vector<std::string> devices, std::string& failing) {
    return CheckDevices(devices, failing,
                        [](char letter, int64_t n) { return LargeModelFails(letter, n, true); });
}

bool CheckDevicesLargeModelNoW(std::vector<std::string> devices, std::string& failing) {
    return CheckDevices(devices, failing,
                        [](char letter, int64_t n) { return LargeModelFails(letter, n, false); });
}

bool CheckDevicesModelRanges(std::vector<std::string> devices, std::string& failing,
                             const DeviceRanges& ranges) {
    return CheckDevices(devices, failing, [&ranges](char letter, int64_t n) {
        return ModelRangesFail(letter, n, ranges, false);
    });
}

bool CheckDevicesModelRangesW(std::vector<std::string> devices, std::string& failing,
                              const DeviceRanges& ranges) {
    return CheckDevices(devices, failing, [&ranges](char letter, int64_t n) {
        return ModelRangesFail(letter, n, ranges, true);
    });
}

bool CheckInstructionSet0(ProgramList programs) {
    return EveryProgramPasses(programs, &CProgramUnit::CheckMV300Instructions);
}
bool CheckInstructionSet1(ProgramList programs) {
    return EveryProgramPasses(programs, &CProgramUnit::CheckMV200Instructions);
}
bool CheckInstructionSet2(ProgramList programs) {
    return EveryProgramPasses(programs, &CProgramUnit::CheckVB8Instructions);
}
bool CheckInstructionSet3(ProgramList programs) {
    return EveryProgramPasses(programs, &CProgramUnit::CheckQHInstructions);
}
bool CheckInstructionSet4(ProgramList programs) {
    // Stops at the first program that uses such an instruction, so only a false answer means that
    // the whole list was looked at.
    for (CProgramUnit* program : programs)
        if (program->UsesVB8OnlyInstructions()) return true;
    return false;
}
bool CheckInstructionSet5(ProgramList programs) {
    return EveryProgramPasses(programs, &CProgramUnit::CheckBaseInstructions);
}

} // namespace qv
