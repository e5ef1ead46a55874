#pragma once
// The executor object of the simulator: the operand core that reads and
// writes devices of the run's image by operand text or resolved operand,
// and the executors of the instruction families. It owns nothing; the run
// state it is bound to outlives it.
#include "simulator/SimInstruction.h"
#include "simulator/SimOperand.h"
#include "simulator/SimRunState.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qv {

class SimOperandWalk;

// Result codes of executors.
namespace SimResult {
enum : int32_t {
    Done = 0,
    MissingToken = 1,
    LabelNotFound = 6507,
    StackFull = 6603,
    StackEmpty = 6604,
    ReturnWithoutCall = 6607,
    NestedTooDeep = 6608,
    ForWithoutNext = 6610,
    NestingLevel = 6613,
    OperandError = 6706,
};
}

// Subroutine calls, or FOR loops running one inside the other, nested
// deeper than this stop the run (NestedTooDeep): a subroutine that keeps
// calling itself, or a jump back in front of the FOR whose body it stands
// in, would otherwise grow the call stack, or the executor's own stack,
// until the watchdog fires.
inline constexpr size_t kSimCallDepthLimit = 64;
inline constexpr int32_t kSimForDepthLimit = 64;

// A 32-bit table (fill, drum, mean, search) whose text names T, C or D
// takes two devices per item; any other steps one device or group.
inline bool SimTableStepsPairs(std::string_view text) {
    return text.find_first_of("TCD") != std::string_view::npos;
}

// A 16-bit register's value as a signed number (its low 16 bits).
inline int32_t SimSignedWord(int32_t value) {
    return int16_t(uint16_t(uint32_t(value)));
}

class CSimCpu {
public:
    explicit CSimCpu(SimRunState& state) : m_state(state) {}
    virtual ~CSimCpu() = default;

    // --- Operand core: 1 success, 0 refusal (nothing changes on refusal,
    // except the bits a refused group store wrote before the refused one).

    // Token n of the statement (0 the mnemonic), cut at runs of blanks.
    int32_t SplitOperands(std::string_view text, std::string& token, int32_t n) const;
    int32_t ReadOperand(std::string_view operand, int32_t& value, int32_t width) const;
    int32_t WriteOperand(std::string_view operand, int32_t value, int32_t width);
    // Width 0, 16, 32: a device letter and cell number. Width 1: a bit-group
    // text and an offset added to its first bit device.
    int32_t LoadDeviceValue(std::string_view device, int32_t number, int32_t& value, int32_t width) const;
    int32_t StoreDeviceValue(std::string_view device, int32_t number, int32_t value, int32_t width);
    // The previous-scan value of a bit device (no range check, no index).
    int32_t GetPreviousBit(std::string_view operand) const;
    // The operand after this one (D100 -> D101, K4M0 -> K4M16, X007 -> X010).
    static std::string NextDevice(std::string_view operand);

    // The same on resolved operands; a bound one (SimOperand::cell) reads
    // and writes its cell directly.
    // Inlined wherever they are used: every executor reads and writes its
    // operands through them.
    [[gnu::always_inline]] bool LoadResolved(const SimOperand& op, int32_t& value) const;
    [[gnu::always_inline]] bool StoreResolved(const SimOperand& op, int32_t value);
    // Runs of count operands from the walk's current one, each step
    // successors after the one before: the number read or written before the
    // first refused one (the writes before it stay).
    int32_t LoadRun(const SimOperandWalk& from, int32_t count, int32_t step, int32_t* values) const;
    int32_t StoreRun(const SimOperandWalk& from, int32_t count, int32_t step, const int32_t* values);
    int32_t PreviousBitOf(const SimOperand& op) const;
    // The cells that LoadRun and StoreRun read and write directly for a run
    // of count devices from first on (a walk's current operand, step 1): the
    // first bit cell of a bit run, the first word of a 16-bit run of D or W;
    // null when they go device by device. Executors that move a run within
    // itself move these cells in place.
    int32_t* BitRunCells(const SimOperand& first, int32_t count);
    uint16_t* WordRunCells(const SimOperand& first, int32_t count);

    // --- Contacts and the logic stack.
    int32_t ExecLD(const SimInstruction& s, int32_t* index, int32_t kind);
    int32_t ExecAND(const SimInstruction& s, int32_t* index);
    int32_t ExecANI(const SimInstruction& s, int32_t* index);
    int32_t ExecANDP(const SimInstruction& s, int32_t* index);
    int32_t ExecANDF(const SimInstruction& s, int32_t* index);
    int32_t ExecOR(const SimInstruction& s, int32_t* index);
    int32_t ExecORI(const SimInstruction& s, int32_t* index);
    int32_t ExecORP(const SimInstruction& s, int32_t* index);
    int32_t ExecORF(const SimInstruction& s, int32_t* index);
    int32_t ExecANB(const SimInstruction& s, int32_t* index);
    int32_t ExecORB(const SimInstruction& s, int32_t* index);
    int32_t ExecMPS(const SimInstruction& s, int32_t* index);
    int32_t ExecMRD(const SimInstruction& s, int32_t* index);
    int32_t ExecMPP(const SimInstruction& s, int32_t* index);
    int32_t ExecINV(const SimInstruction& s, int32_t drive, int32_t* index);

    // --- Coils, timers and counters.
    int32_t ExecOUT(const SimInstruction& s, int32_t drive, int32_t* index);
    int32_t ExecOUTI(const SimInstruction& s, int32_t drive, int32_t* index);
    int32_t ExecSET(const SimInstruction& s, int32_t drive, int32_t* index);
    int32_t ExecRST(const SimInstruction& s, int32_t drive, int32_t* index);
    int32_t ExecPLS(const SimInstruction& s, int32_t drive, int32_t* index);
    int32_t ExecPLF(const SimInstruction& s, int32_t drive, int32_t* index);

    // --- Master control and program flow.
    int32_t ExecMC(const SimInstruction& s, int32_t drive, int32_t* index);
    int32_t ExecMCR(const SimInstruction& s, int32_t* index);
    int32_t ExecSMCS(const SimInstruction& s, int32_t drive, int32_t* index);
    int32_t ExecSMCR(const SimInstruction& s, int32_t* index);
    int32_t ExecJCS(const SimInstruction& s, int32_t drive, int32_t* index);
    int32_t ExecJCR(const SimInstruction& s, int32_t* index);
    int32_t ExecCJ(const SimInstruction& s, int32_t drive, int32_t* index, int32_t pulse);
    int32_t ExecCALL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t pulse);
    int32_t ExecSRET(const SimInstruction& s, int32_t* index);
    int32_t ExecSTL(const SimInstruction& s, int32_t* drive, int32_t* index);
    int32_t ExecRET(const SimInstruction& s, int32_t* index);
    int32_t ExecFOR(const SimInstruction& s, int32_t* index);
    int32_t ExecFEND(const SimInstruction& s, int32_t* index);

    // --- Compare contacts: evaluated whatever the drive condition.
    int32_t ExecLDEQ(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecLDGT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecLDLT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecLDNE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecLDLE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecLDGE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecANDEQ(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecANDGT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecANDLT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecANDNE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecANDLE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecANDGE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecOREQ(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecORGT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecORLT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecORNE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecORLE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecORGE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);

    // --- Applied instructions: moves, compares, conversions, arithmetic.
    int32_t ExecMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecCMP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecZCP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecTCMP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecCML(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecBMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecFMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecXCH(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecBCD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecBIN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecADD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSUB(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecMUL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecDIV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecINC(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecDEC(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecWAND(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecWOR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecWXOR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecNEG(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecTKY(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSTMR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecTTMR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecINCD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecABSD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);

    // --- Rotation, shift and first-in-first-out.
    int32_t ExecROR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecROL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecRCR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecRCL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSFTR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSFTL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecWSFR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecWSFL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSFWR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSFRD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);

    // --- Data operations.
    int32_t ExecZRST(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSUM(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecBON(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecMEAN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSQR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSER(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecFLT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecALT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);

    // --- Decode, encode and annunciators.
    int32_t ExecDECO(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecENCO(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecANS(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecANR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);

    // --- Floating point: single-precision values in register pairs.
    int32_t ExecECMP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecEZCP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecEMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecEBCD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecEBIN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecEADD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecESUB(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecEMUL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecEDIV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecESQR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecINT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSIN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecCOS(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecTAN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecASIN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecACOS(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecATAN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecDEG(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecRAD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecEXP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecLOGE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecLOG10(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecENEG(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);

    // --- Time records, byte swap and Gray code.
    int32_t ExecTZCP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecTADD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecTSUB(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecTRD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecTWR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSWAP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecGRY(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecGBIN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);

    // --- Ramp and table sort, which carry on over several scans.
    int32_t ExecRAMP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecSORT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);

    // --- Character strings, check codes and the octal bit transfer.
    int32_t ExecASC(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecASCI(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecHEX(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecCCD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecCRC(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);
    int32_t ExecPRUN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t is32, int32_t pulse);

private:
    bool LoadUnbound(const SimOperand& op, int32_t& value) const;
    bool StoreUnbound(const SimOperand& op, int32_t value);
    bool LoadCell(char letter, int64_t n, int32_t& value, int32_t width) const;
    bool StoreCell(char letter, int64_t n, int32_t value, int32_t width);
    // Inline (SimOperandCore.cpp, their only callers): each tries the cells
    // in range first and goes device by device only when that fails.
    [[gnu::always_inline]] bool LoadGroup(const SimOperand& op, int64_t offset, int32_t& value) const;
    [[gnu::always_inline]] bool StoreGroup(const SimOperand& op, int64_t offset, int32_t value);
    [[gnu::always_inline]] bool IndexValue(const SimOperand& op, int32_t& value) const;
    // The device-by-device ways of LoadGroup and StoreGroup, out of line.
    bool LoadGroupByDevice(const SimOperand& op, int64_t offset, int32_t& value) const;
    bool StoreGroupByDevice(const SimOperand& op, int64_t offset, int32_t value);

    // Contact test of kind 0 plain, 1 rising edge, 2 falling edge, 3 inverted.
    int32_t ContactTest(const SimOperand& op, int32_t kind, int32_t& result) const;
    int32_t SeriesContact(const SimInstruction& s, int32_t kind);
    int32_t ParallelContact(const SimInstruction& s, int32_t kind);
    int32_t OutTimer(const SimInstruction& s, int32_t drive, int32_t edge);
    int32_t OutCounter(const SimInstruction& s, int32_t drive, int32_t edge);
    // Combining 0 LD, 1 AND, 2 OR.
    int32_t CompareContact(const SimInstruction& s, int32_t combining);
    // The common start of an applied executor: -1 to go on, else the result
    // (a pulse form after its edge or no drive: 0; a missing operand: 1).
    int32_t AppliedGuard(const SimInstruction& s, int32_t drive, const int32_t* index) const {
        if (s.pulse && m_state.edges[size_t(*index)] != 0) return SimResult::Done;
        if (drive != 1) return SimResult::Done;
        if (!s.HasNeeded()) return SimResult::MissingToken;
        return -1;
    }
    // The next position of a fill: the next device, or for a 32-bit fill of
    // T, C or D the next double word.
    static std::string NextFillPosition(const std::string& operand, int32_t is32);
    // The label statement of CJ or CALL; for CJ (endPointer set) P63 is the
    // jump to the end of the program.
    int32_t JumpTarget(const SimInstruction& s, bool endPointer, int32_t& target) const;
    // Writes the bits to the resolved operands in order; false at the first
    // refused one.
    bool StoreBits(const SimOperand* first, std::initializer_list<int32_t> bits);
    // Writes 0 to the steps of the active STL block (the step transfer).
    void ResetActiveSteps();
    // ROR, ROL, RCR and RCL: rotation right or left, through the carry or not.
    int32_t RotateWord(const SimInstruction& s, bool right, bool throughCarry);
    // SFTR, SFTL, WSFR and WSFL: the string moves toward D (right) or away.
    int32_t ShiftString(const SimInstruction& s, bool right);

    // A floating-point source: the bits of a float, or for a K or H
    // constant (SimInstruction::special) the integer converted.
    bool LoadFloat(const SimInstruction& s, size_t slot, double& value) const;
    // Rounds the result to single precision and stores it.
    int32_t StoreFloatResult(const SimInstruction& s, size_t slot, double value);
    // D = function(S); tokensFirst: a missing token is reported even when
    // the statement is not driven.
    int32_t FloatFunction(const SimInstruction& s, int32_t drive, const int32_t* index,
                          double (*function)(double), bool tokensFirst = false);
    // D = operation(S1, S2).
    int32_t FloatArithmetic(const SimInstruction& s, int32_t drive, const int32_t* index,
                            double (*operation)(double, double));
    bool LoadTimeFields(const SimInstruction& s, int32_t records, int32_t* fields, bool& valid) const;
    bool LoadGrayValue(const SimInstruction& s, uint32_t& value) const;
    [[gnu::always_inline]] bool LoadStringCount(const SimOperand& op, int32_t limit, int32_t& n) const;
    // Hands take the bytes of the source string a block at a time, as a
    // std::span<const uint8_t>.
    template <typename TakeBytes>
    bool ReadByteString(const SimInstruction& s, bool eightBit, int32_t count, TakeBytes&& take) const;
    // Strings of 16-bit registers (SimRegisterStrings.h), from first on,
    // each the successor of the one before: reading them in order into take
    // (ReadRegisterBlocks: a std::span<const int32_t> of registers at a
    // time), and writing produce(k) to register k; false at the first
    // register that cannot be read or written.
    template <typename TakeBlock>
    bool ReadRegisterBlocks(const SimOperand& first, std::string_view text, int32_t count,
                            TakeBlock&& take) const;
    template <typename Take>
    bool ReadRegisters(const SimOperand& first, std::string_view text, int32_t count, Take&& take) const;
    template <typename Produce>
    bool WriteRegisters(const SimOperand& first, std::string_view text, int32_t count, Produce&& produce);

    SimRunState& m_state;
};

inline bool CSimCpu::LoadResolved(const SimOperand& op, int32_t& value) const {
    const SimDeviceImage& im = m_state.image;
    const size_t n = size_t(op.number);
    const auto pair = [n](const std::vector<uint16_t>& area) {
        return int32_t(uint32_t(area[n]) | (uint32_t(area[n + 1]) << 16));
    };
    switch (op.cell) {
    case SimCell::None:
        break;
    case SimCell::Constant:
        return value = int32_t(op.number), true;
    case SimCell::X:
        return value = im.x[n], true;
    case SimCell::Y:
        return value = im.y[n], true;
    case SimCell::M:
        return value = im.m[n], true;
    case SimCell::S:
        return value = im.s[n], true;
    case SimCell::TContact:
        return value = im.tContact[n], true;
    case SimCell::CContact:
        return value = im.cContact[n], true;
    case SimCell::D16:
        return value = im.d[n], true;
    case SimCell::W16:
        return value = im.w[n], true;
    case SimCell::T16:
        return value = im.tValue[n], true;
    case SimCell::D32:
        return value = pair(im.d), true;
    case SimCell::W32:
        return value = pair(im.w), true;
    case SimCell::T32:
        return value = pair(im.tValue), true;
    }
    return LoadUnbound(op, value);
}

inline bool CSimCpu::StoreResolved(const SimOperand& op, int32_t value) {
    SimDeviceImage& im = m_state.image;
    const size_t n = size_t(op.number);
    const auto pair = [n, value](std::vector<uint16_t>& area) {
        area[n] = uint16_t(uint32_t(value));
        area[n + 1] = uint16_t(uint32_t(value) >> 16);
    };
    switch (op.cell) {
    case SimCell::None:
    case SimCell::Constant:
        break;
    case SimCell::X:
        return im.x[n] = value, true;
    case SimCell::Y:
        return im.y[n] = value, true;
    case SimCell::M:
        return im.m[n] = value, true;
    case SimCell::S:
        return im.s[n] = value, true;
    case SimCell::TContact:
        return im.tContact[n] = value, true;
    case SimCell::CContact:
        return im.cContact[n] = value, true;
    case SimCell::D16:
        return im.d[n] = uint16_t(uint32_t(value)), true;
    case SimCell::W16:
        return im.w[n] = uint16_t(uint32_t(value)), true;
    case SimCell::T16:
        return im.tValue[n] = uint16_t(uint32_t(value)), true;
    case SimCell::D32:
        return pair(im.d), true;
    case SimCell::W32:
        return pair(im.w), true;
    case SimCell::T32:
        return pair(im.tValue), true;
    }
    return StoreUnbound(op, value);
}

} // namespace qv
