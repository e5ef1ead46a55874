/*
 * Runs decoded statements against the simulator state and turns their result codes into error
 * relays and stops. A scan enters at InterpretStatementList, whose loop reaches RunSimInstruction
 * directly or through InterpretStatement. RunSimInstruction works out the drive condition,
 * dispatches on op to a CSimCpu executor, records the drive as the statement's edge and passes a
 * result other than Done to ApplyExecResult. Control flow goes through the shared index pointer:
 * executors move it to jump, StopSimRun moves it to the end. Edges and logic live in SimRunState
 * and carry over to later scans, so the order of these steps matters.
 */
#include "simulator/SimInterpreter.h"

#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"

namespace qv {

namespace {

using SimCompareExecutor = int32_t (CSimCpu::*)(const SimInstruction&, int32_t, int32_t*, int32_t, int32_t);

// By combining kind (LD, AND, OR) and comparison (EQ, GT, LT, NE, LE, GE).
constexpr SimCompareExecutor kSimCompareExecutors[3][6] = {
    {&CSimCpu::ExecLDEQ, &CSimCpu::ExecLDGT, &CSimCpu::ExecLDLT, &CSimCpu::ExecLDNE, &CSimCpu::ExecLDLE,
     &CSimCpu::ExecLDGE},
    {&CSimCpu::ExecANDEQ, &CSimCpu::ExecANDGT, &CSimCpu::ExecANDLT, &CSimCpu::ExecANDNE, &CSimCpu::ExecANDLE,
     &CSimCpu::ExecANDGE},
    {&CSimCpu::ExecOREQ, &CSimCpu::ExecORGT, &CSimCpu::ExecORLT, &CSimCpu::ExecORNE, &CSimCpu::ExecORLE,
     &CSimCpu::ExecORGE},
};

// Clears runFlag to end the run and moves the index to end the current scan, because the scan loop
// does not test runFlag itself. The index goes to the last statement and not past it, since the
// loop still increments it: with 12 statements it becomes 11, then 12, and the loop condition
// fails.
void StopSimRun(SimRunState& state, int32_t* index) {
    state.runFlag = 0;
    *index = int32_t(state.statements.size()) - 1;
}

// Picks the executor by op and returns its result code unchanged; error relays and stops are left
// to the caller. The drive is taken by reference so that a change made during the dispatch is
// still visible when the caller stores the edge.
[[gnu::always_inline]] inline int32_t DispatchSimStatement(CSimCpu& cpu, const SimInstruction& s,
                                                           int32_t& drive, int32_t* index) {
    switch (s.op) {
    case SimOp::LD:
        return cpu.ExecLD(s, index, s.kind);
    case SimOp::OUT:
        return cpu.ExecOUT(s, drive, index);
    case SimOp::OUTI:
        return cpu.ExecOUTI(s, drive, index);
    case SimOp::AND:
        return cpu.ExecAND(s, index);
    case SimOp::ANI:
        return cpu.ExecANI(s, index);
    case SimOp::ANDP:
        return cpu.ExecANDP(s, index);
    case SimOp::ANDF:
        return cpu.ExecANDF(s, index);
    case SimOp::OR:
        return cpu.ExecOR(s, index);
    case SimOp::ORI:
        return cpu.ExecORI(s, index);
    case SimOp::ORF:
        return cpu.ExecORF(s, index);
    case SimOp::ORP:
        return cpu.ExecORP(s, index);
    case SimOp::ANB:
        return cpu.ExecANB(s, index);
    case SimOp::ORB:
        return cpu.ExecORB(s, index);
    case SimOp::MPS:
        return cpu.ExecMPS(s, index);
    case SimOp::MRD:
        return cpu.ExecMRD(s, index);
    case SimOp::MPP:
        return cpu.ExecMPP(s, index);
    case SimOp::INV:
        return cpu.ExecINV(s, drive, index);
    case SimOp::PLS:
        return cpu.ExecPLS(s, drive, index);
    case SimOp::PLF:
        return cpu.ExecPLF(s, drive, index);
    case SimOp::SET:
        return cpu.ExecSET(s, drive, index);
    case SimOp::RST:
        return cpu.ExecRST(s, drive, index);
    case SimOp::MC:
        return cpu.ExecMC(s, drive, index);
    case SimOp::MCR:
        return cpu.ExecMCR(s, index);
    case SimOp::SMCS:
        return cpu.ExecSMCS(s, drive, index);
    case SimOp::SMCR:
        return cpu.ExecSMCR(s, index);
    case SimOp::JCS:
        return cpu.ExecJCS(s, drive, index);
    case SimOp::JCR:
        return cpu.ExecJCR(s, index);
    case SimOp::CJ:
        // The plain and the pulse form of CJ share one executor, as do those of CALL; s.pulse
        // tells it which form the statement has.
        return cpu.ExecCJ(s, drive, index, s.pulse);
    case SimOp::CALL:
        return cpu.ExecCALL(s, drive, index, s.pulse);
    case SimOp::SRET:
        return cpu.ExecSRET(s, index);
    case SimOp::STL:
        // ExecSTL gets the address of drive, so a value it writes there, and not the one computed
        // before the dispatch, ends up in the edge memory.
        return cpu.ExecSTL(s, &drive, index);
    case SimOp::RET:
        return cpu.ExecRET(s, index);
    case SimOp::FOR:
        return cpu.ExecFOR(s, index);
    case SimOp::FEND:
        return cpu.ExecFEND(s, index);
    case SimOp::CompareLD:
    case SimOp::CompareAND:
    case SimOp::CompareOR: {
        // The distance from CompareLD is the table row, so CompareLD, CompareAND and CompareOR
        // must stay consecutive in SimOp and in the row order of the table.
        const size_t combining = size_t(s.op) - size_t(SimOp::CompareLD);
        // The columns follow the SimCompare values: CompareOR with kind 5 (GE) takes row 2, column
        // 5, which is ExecORGE. The modulo keeps the column inside the table for a kind above 5.
        return (cpu.*kSimCompareExecutors[combining][s.kind % 6])(s, drive, index, s.is32, s.pulse);
    }
    // From here to PRUN the executors share one signature. Both form flags are passed throughout,
    // even to an executor that leaves them unnamed, as ExecMOV does because it works from operands
    // already resolved for their width.
    case SimOp::MOV:
        return cpu.ExecMOV(s, drive, index, s.is32, s.pulse);
    case SimOp::CMP:
        return cpu.ExecCMP(s, drive, index, s.is32, s.pulse);
    case SimOp::ZCP:
        return cpu.ExecZCP(s, drive, index, s.is32, s.pulse);
    case SimOp::SMOV:
        return cpu.ExecSMOV(s, drive, index, s.is32, s.pulse);
    case SimOp::CML:
        return cpu.ExecCML(s, drive, index, s.is32, s.pulse);
    case SimOp::BMOV:
        return cpu.ExecBMOV(s, drive, index, s.is32, s.pulse);
    case SimOp::FMOV:
        return cpu.ExecFMOV(s, drive, index, s.is32, s.pulse);
    case SimOp::XCH:
        return cpu.ExecXCH(s, drive, index, s.is32, s.pulse);
    case SimOp::BCD:
        return cpu.ExecBCD(s, drive, index, s.is32, s.pulse);
    case SimOp::BIN:
        return cpu.ExecBIN(s, drive, index, s.is32, s.pulse);
    case SimOp::ADD:
        return cpu.ExecADD(s, drive, index, s.is32, s.pulse);
    case SimOp::SUB:
        return cpu.ExecSUB(s, drive, index, s.is32, s.pulse);
    case SimOp::MUL:
        return cpu.ExecMUL(s, drive, index, s.is32, s.pulse);
    case SimOp::DIV:
        return cpu.ExecDIV(s, drive, index, s.is32, s.pulse);
    case SimOp::INC:
        return cpu.ExecINC(s, drive, index, s.is32, s.pulse);
    case SimOp::DEC:
        return cpu.ExecDEC(s, drive, index, s.is32, s.pulse);
    case SimOp::WAND:
        return cpu.ExecWAND(s, drive, index, s.is32, s.pulse);
    case SimOp::WOR:
        return cpu.ExecWOR(s, drive, index, s.is32, s.pulse);
    case SimOp::WXOR:
        return cpu.ExecWXOR(s, drive, index, s.is32, s.pulse);
    case SimOp::NEG:
        return cpu.ExecNEG(s, drive, index, s.is32, s.pulse);
    case SimOp::TCMP:
        return cpu.ExecTCMP(s, drive, index, s.is32, s.pulse);
    case SimOp::TKY:
        return cpu.ExecTKY(s, drive, index, s.is32, s.pulse);
    case SimOp::STMR:
        return cpu.ExecSTMR(s, drive, index, s.is32, s.pulse);
    case SimOp::TTMR:
        return cpu.ExecTTMR(s, drive, index, s.is32, s.pulse);
    case SimOp::INCD:
        return cpu.ExecINCD(s, drive, index, s.is32, s.pulse);
    case SimOp::ABSD:
        return cpu.ExecABSD(s, drive, index, s.is32, s.pulse);
    case SimOp::ROR:
        return cpu.ExecROR(s, drive, index, s.is32, s.pulse);
    case SimOp::ROL:
        return cpu.ExecROL(s, drive, index, s.is32, s.pulse);
    case SimOp::RCR:
        return cpu.ExecRCR(s, drive, index, s.is32, s.pulse);
    case SimOp::RCL:
        return cpu.ExecRCL(s, drive, index, s.is32, s.pulse);
    case SimOp::SFTR:
        return cpu.ExecSFTR(s, drive, index, s.is32, s.pulse);
    case SimOp::SFTL:
        return cpu.ExecSFTL(s, drive, index, s.is32, s.pulse);
    case SimOp::WSFR:
        return cpu.ExecWSFR(s, drive, index, s.is32, s.pulse);
    case SimOp::WSFL:
        return cpu.ExecWSFL(s, drive, index, s.is32, s.pulse);
    case SimOp::SFWR:
        return cpu.ExecSFWR(s, drive, index, s.is32, s.pulse);
    case SimOp::SFRD:
        return cpu.ExecSFRD(s, drive, index, s.is32, s.pulse);
    case SimOp::ZRST:
        return cpu.ExecZRST(s, drive, index, s.is32, s.pulse);
    case SimOp::SUM:
        return cpu.ExecSUM(s, drive, index, s.is32, s.pulse);
    case SimOp::BON:
        return cpu.ExecBON(s, drive, index, s.is32, s.pulse);
    case SimOp::MEAN:
        return cpu.ExecMEAN(s, drive, index, s.is32, s.pulse);
    case SimOp::SQR:
        return cpu.ExecSQR(s, drive, index, s.is32, s.pulse);
    case SimOp::SER:
        return cpu.ExecSER(s, drive, index, s.is32, s.pulse);
    case SimOp::FLT:
        return cpu.ExecFLT(s, drive, index, s.is32, s.pulse);
    case SimOp::ALT:
        return cpu.ExecALT(s, drive, index, s.is32, s.pulse);
    case SimOp::DECO:
        return cpu.ExecDECO(s, drive, index, s.is32, s.pulse);
    case SimOp::ENCO:
        return cpu.ExecENCO(s, drive, index, s.is32, s.pulse);
    case SimOp::ANS:
        return cpu.ExecANS(s, drive, index, s.is32, s.pulse);
    case SimOp::ANR:
        return cpu.ExecANR(s, drive, index, s.is32, s.pulse);
    case SimOp::ECMP:
        return cpu.ExecECMP(s, drive, index, s.is32, s.pulse);
    case SimOp::EZCP:
        return cpu.ExecEZCP(s, drive, index, s.is32, s.pulse);
    case SimOp::EMOV:
        return cpu.ExecEMOV(s, drive, index, s.is32, s.pulse);
    case SimOp::EBCD:
        return cpu.ExecEBCD(s, drive, index, s.is32, s.pulse);
    case SimOp::EBIN:
        return cpu.ExecEBIN(s, drive, index, s.is32, s.pulse);
    case SimOp::EADD:
        return cpu.ExecEADD(s, drive, index, s.is32, s.pulse);
    case SimOp::ESUB:
        return cpu.ExecESUB(s, drive, index, s.is32, s.pulse);
    case SimOp::EMUL:
        return cpu.ExecEMUL(s, drive, index, s.is32, s.pulse);
    case SimOp::EDIV:
        return cpu.ExecEDIV(s, drive, index, s.is32, s.pulse);
    case SimOp::ESQR:
        return cpu.ExecESQR(s, drive, index, s.is32, s.pulse);
    case SimOp::INT:
        return cpu.ExecINT(s, drive, index, s.is32, s.pulse);
    case SimOp::SIN:
        return cpu.ExecSIN(s, drive, index, s.is32, s.pulse);
    case SimOp::COS:
        return cpu.ExecCOS(s, drive, index, s.is32, s.pulse);
    case SimOp::TAN:
        return cpu.ExecTAN(s, drive, index, s.is32, s.pulse);
    case SimOp::ASIN:
        return cpu.ExecASIN(s, drive, index, s.is32, s.pulse);
    case SimOp::ACOS:
        return cpu.ExecACOS(s, drive, index, s.is32, s.pulse);
    case SimOp::ATAN:
        return cpu.ExecATAN(s, drive, index, s.is32, s.pulse);
    case SimOp::DEG:
        return cpu.ExecDEG(s, drive, index, s.is32, s.pulse);
    case SimOp::RAD:
        return cpu.ExecRAD(s, drive, index, s.is32, s.pulse);
    case SimOp::EXP:
        return cpu.ExecEXP(s, drive, index, s.is32, s.pulse);
    case SimOp::LOGE:
        return cpu.ExecLOGE(s, drive, index, s.is32, s.pulse);
    case SimOp::LOG10:
        return cpu.ExecLOG10(s, drive, index, s.is32, s.pulse);
    case SimOp::ENEG:
        return cpu.ExecENEG(s, drive, index, s.is32, s.pulse);
    case SimOp::TZCP:
        return cpu.ExecTZCP(s, drive, index, s.is32, s.pulse);
    case SimOp::TADD:
        return cpu.ExecTADD(s, drive, index, s.is32, s.pulse);
    case SimOp::TSUB:
        return cpu.ExecTSUB(s, drive, index, s.is32, s.pulse);
    case SimOp::TRD:
        return cpu.ExecTRD(s, drive, index, s.is32, s.pulse);
    case SimOp::TWR:
        return cpu.ExecTWR(s, drive, index, s.is32, s.pulse);
    case SimOp::SWAP:
        return cpu.ExecSWAP(s, drive, index, s.is32, s.pulse);
    case SimOp::GRY:
        return cpu.ExecGRY(s, drive, index, s.is32, s.pulse);
    case SimOp::GBIN:
        return cpu.ExecGBIN(s, drive, index, s.is32, s.pulse);
    case SimOp::RAMP:
        return cpu.ExecRAMP(s, drive, index, s.is32, s.pulse);
    case SimOp::SORT:
        return cpu.ExecSORT(s, drive, index, s.is32, s.pulse);
    case SimOp::ASC:
        return cpu.ExecASC(s, drive, index, s.is32, s.pulse);
    case SimOp::ASCI:
        return cpu.ExecASCI(s, drive, index, s.is32, s.pulse);
    case SimOp::HEX:
        return cpu.ExecHEX(s, drive, index, s.is32, s.pulse);
    case SimOp::CCD:
        return cpu.ExecCCD(s, drive, index, s.is32, s.pulse);
    case SimOp::CRC:
        return cpu.ExecCRC(s, drive, index, s.is32, s.pulse);
    case SimOp::PRUN:
        return cpu.ExecPRUN(s, drive, index, s.is32, s.pulse);
    case SimOp::None:
        return SimResult::Done;
    }
    // Reached only by an op without a case. The switch has no default, so compilers that check
    // enum switches can report a newly added SimOp that lacks one; at run time such a statement
    // would do nothing.
    return SimResult::Done;
}

// Inlined into the scan's loop, which runs it for every statement.
[[gnu::always_inline]] inline int32_t RunSimInstruction(CSimCpu& cpu, SimRunState& state,
                                                        const SimInstruction& s, int32_t* index) {
    // Kept because the executor may move *index; the edge below belongs to the statement that ran,
    // not to the jump's destination.
    const int32_t at = *index;
    // Taken before the dispatch, since an executor may change the logic state; the edge has to
    // hold the condition under which this statement was entered.
    int32_t drive = SimDriveCondition(state.logic);
    const int32_t result = DispatchSimStatement(cpu, s, drive, index);
    // Written only after the executor has run: until then the slot holds the drive of the
    // statement's previous execution, which executors such as ExecTTMR compare with the new one to
    // find rising and falling edges. A statement that is jumped over keeps its old value.
    state.edges[size_t(at)] = drive;
    // Comes after the edge is stored, so a statement that ends in an error has its edge recorded
    // too.
    if (result != SimResult::Done) ApplyExecResult(state, result, index);
    return result;
}

// Runs a single statement with an executor object of its own; the scan in Once mode calls
// RunSimInstruction directly and shares one object instead.
int32_t InterpretSimInstruction(SimRunState& state, const SimInstruction& s, int32_t* index) {
    CSimCpu cpu(state);
    return RunSimInstruction(cpu, state, s, index);
}

} // namespace

// In Once mode the statement comes from the prepared decoded list, which must have an entry for
// each index passed in; otherwise InstructionAt supplies it for this execution.
int32_t InterpretStatement(SimRunState& state, int32_t* index) {
    // Only the text path needs a statement decoded here.
    if (state.decodeMode == SimDecodeMode::Once)
        return InterpretSimInstruction(state, state.decoded[size_t(*index)], index);
    // Lives in this frame so that a statement decoded into it stays valid until the executor has
    // returned.
    SimInstruction scratch;
    return InterpretSimInstruction(state, state.InstructionAt(*index, scratch), index);
}

namespace {

// Runs the statements in order, run(&index) running the one at index, until
// the END (a missing token) or the watchdog stops the scan. A FOR loop counts
// its body's statements itself and may have fired the watchdog already.
template <typename Run> [[gnu::always_inline]] inline void RunStatementList(SimRunState& state, Run&& run) {
    // Read once before the loop, so the statement list must not change its length during a scan.
    const int32_t count = int32_t(state.statements.size());
    // The increment also applies after a jump: an executor that leaves index at 20 makes statement
    // 21 the next to run. Jump targets therefore name the statement before the one to continue
    // with.
    for (int32_t index = 0; index < count; ++index) {
        // Leaves at once, without counting the statement for the watchdog. The other stopping
        // codes do not break here; they end the loop through the index that StopSimRun has moved.
        if (run(&index) == SimResult::MissingToken) break;
        // The flag is tested first, so once the watchdog has fired inside a statement the scan
        // ends without counting any further.
        if (state.watchdogFired || state.CountStatementForWatchdog()) break;
    }
}

} // namespace

void InterpretStatementList(SimRunState& state) {
    // The start time and the statement count belong to one scan and are reset before the first
    // statement runs. A watchdogFired left over from the previous scan would end this one after a
    // single statement.
    state.scanStartMs = state.Milliseconds();
    state.scanStatements = 0;
    state.watchdogFired = 0;
    if (state.decodeMode == SimDecodeMode::Once) {
        // The executor object holds nothing but the state: one serves the
        // whole scan.
        CSimCpu cpu(state);
        // Uses the index into decoded directly, so decoded must run parallel to statements, whose
        // size bounds the loop.
        RunStatementList(state, [&](int32_t* index) {
            return RunSimInstruction(cpu, state, state.decoded[size_t(*index)], index);
        });
    } else {
        // Fetches each statement again whenever it is reached, through InterpretStatement.
        RunStatementList(state, [&](int32_t* index) { return InterpretStatement(state, index); });
    }
}

// Works in three steps: a missing token only stops the run, any other code is reported in a relay
// and register pair, and then the run stops unless the pair is number 67. For example, 6705 sets
// M8067 and D8067 = 6705 and the scan goes on, while 6401 sets M8064 and D8064 = 6401 and stops.
void ApplyExecResult(SimRunState& state, int32_t code, int32_t* index) {
    if (code == SimResult::Done) return;
    // Handled before a relay is derived, so a missing token leaves the error relays and registers
    // as they are.
    if (code == SimResult::MissingToken) return StopSimRun(state, index);
    SimDeviceImage& image = state.image;
    int32_t relay = code / 100;
    // Codes up to 2006, and codes whose relay would lie past M8511, report
    // through M8060 and D8060.
    if (code <= 2006 || relay > 511) relay = 60;
    // The register keeps the full code, not just its hundreds, cut to the 16 bits of a D device.
    // The limit of 511 above keeps both subscripts at 8511 or below.
    image.d[size_t(8000 + relay)] = uint16_t(uint32_t(code));
    image.m[size_t(8000 + relay)] = 1;
    // Tested on the relay after the fallback, so a code redirected to 60 stops the run.
    if (relay != 67) StopSimRun(state, index);
}

} // namespace qv
