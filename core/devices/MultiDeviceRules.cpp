/*
 * Maps a mnemonic to the rule for the devices that follow its operands. A caller finds the family
 * first, then asks BlockSize for each of its blocks, passing the n that SetCountOf reads when
 * DependsOnSetCount says the block needs it. Families with an empty block list carry their meaning
 * in the kind alone, so a caller must look at both.
 */
#include "core/devices/MultiDeviceRules.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t L = kLastOperand;
constexpr BlockCount F = BlockCount::Fixed;

// A row {L, 2, F} means two more devices after the last operand: a CMP with the result M0 also
// covers M1 and M2.
const std::vector<DeviceFamily>& Families() {
    using K = DeviceFamilyKind;
    // Built once on first use and never changed, so the pointers that FindDeviceFamily returns
    // stay valid.
    static const std::vector<DeviceFamily> families = {
        {{"CMP", "DCMP", "CMPP", "DCMPP"}, K::Plain, {{L, 2, F}}},
        {{"ZCP", "DZCP", "ZCPP", "DZCPP"}, K::Plain, {{L, 2, F}}},
        {{"DECMP", "DECMPP"}, K::Plain, {{L, 2, F}}},
        {{"DEZCP", "DEZCPP"}, K::Plain, {{L, 2, F}}},
        {{"IST"}, K::Plain, {{1, 7, F}}},
        {{"STMR"}, K::Plain, {{L, 3, F}}},
        {{"DMUL", "DMULP", "DDIV", "DDIVP"}, K::DoubleProduct, {{L, 3, F}}},
        {{"DSW"},
         K::Plain,
         {{1, 0, BlockCount::SwitchInputs}, {2, 3, F}, {3, 0, BlockCount::SwitchRegisters}}},
        {{"SEGL"}, K::Plain, {{1, 0, BlockCount::SegmentSource}, {2, 0, BlockCount::SegmentOutputs}}},
        {{"ARWS"}, K::Plain, {{1, 3, F}, {3, 7, F}}},
        {{"TCMP", "TCMPP"}, K::Plain, {{4, 2, F}, {L, 2, F}}},
        {{"TZCP", "TZCPP"}, K::Plain, {{1, 2, F}, {2, 2, F}, {3, 2, F}, {L, 2, F}}},
        {{"TADD", "TADDP", "TSUB", "TSUBP"}, K::Plain, {{1, 2, F}, {2, 2, F}, {L, 2, F}}},
        {{"TRD", "TRDP", "TWR", "TWRP"}, K::Plain, {{L, 6, F}}},
        {{"TTMR"}, K::Plain, {{1, 1, F}}},
        {{"SPD"}, K::Plain, {{L, 2, F}}},
        {{"DSPD"}, K::Plain, {{L, 5, F}}},
        {{"SER", "SERP"}, K::Plain, {{3, 4, F}}},
        {{"DSER", "DSERP"}, K::Plain, {{3, 9, F}}},
        {{"PID"}, K::Plain, {{3, 24, F}}},
        {{"TKY", "DTKY"}, K::Plain, {{1, 9, F}, {L, 10, F}}},
        {{"HKY", "DHKY"}, K::Plain, {{1, 3, F}, {2, 3, F}, {L, 7, F}}},
        {{"PR"}, K::Plain, {{L, 9, F}}},
        {{"ROTC"}, K::Plain, {{1, 2, F}, {L, 7, F}}},
        {{"RAMP"}, K::Plain, {{3, 1, F}}},
        {{"MTR"}, K::Plain, {{1, 7, F}}},
        {{"CSFO"}, K::Plain, {{2, 4, F}, {3, 2, F}}},
        {{"INCD"}, K::Plain, {{2, 1, F}}},
        {{"CCD", "CCDP"}, K::Plain, {{2, 1, F}}},
        {{"MUL", "MULP", "DIV", "DIVP"}, K::WordProduct, {}},
        {{"ASC"}, K::Text, {}},
        {{"INT", "INTP"}, K::IntConvert, {}},
        {{"FLT", "FLTP"}, K::FloatConvert, {}},
    };
    return families;
}

} // namespace

// The first family holding the mnemonic wins, so a mnemonic belongs in one row only. Pulse and
// double-word forms are not derived; each needs its own entry.
const DeviceFamily* FindDeviceFamily(std::string_view mnemonic) {
    for (const DeviceFamily& family : Families())
        if (std::find(family.mnemonics.begin(), family.mnemonics.end(), mnemonic) != family.mnemonics.end())
            return &family;
    return nullptr;
}

int32_t SetCountOf(std::string_view lastOperand) {
    if (lastOperand.empty()) return 0;
    char c = lastOperand.back();
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

int32_t BlockSize(const DeviceBlock& block, int32_t n) {
    switch (block.kind) {
    case BlockCount::Fixed:
        return block.count;
    case BlockCount::SwitchInputs:
        // Four inputs per digit switch set, less the named one: n = 2 gives 7. An n of 0 gives -1,
        // for which AddFollowingDevices adds nothing.
        return 4 * n - 1;
    case BlockCount::SwitchRegisters:
        return n - 1;
    case BlockCount::SegmentSource:
        // From n = 4 on, the source takes a second device and the outputs grow from 8 to 12,
        // counting the named ones.
        return n >= 4 ? 1 : 0;
    case BlockCount::SegmentOutputs:
        return n >= 4 ? 11 : 7;
    }
    return 0;
}

bool DependsOnSetCount(const DeviceBlock& block) {
    return block.kind != BlockCount::Fixed;
}

} // namespace qv
