#pragma once
// A statement of the statement list decoded for the interpreter: its
// executor, the flags of its mnemonic form and its operands resolved for the
// widths its executor uses. A missing operand token or a refused operand is
// kept as such, so the executor reports it where and when it would on the
// statement text.
#include "simulator/SimOperand.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct SimDeviceRanges;

// One value per executor; None: no executor (the statement has no effect).
enum class SimOp : uint8_t {
    None,
    LD,
    OUT,
    OUTI,
    AND,
    ANI,
    ANDP,
    ANDF,
    OR,
    ORI,
    ORF,
    ORP,
    ANB,
    ORB,
    MPS,
    MRD,
    MPP,
    INV,
    PLS,
    PLF,
    SET,
    RST,
    MC,
    MCR,
    SMCS,
    SMCR,
    JCS,
    JCR,
    CJ,
    CALL,
    SRET,
    STL,
    RET,
    FOR,
    FEND,
    // Compare contacts; kind is the comparison (SimCompare).
    CompareLD,
    CompareAND,
    CompareOR,
    // Applied instructions.
    MOV,
    CMP,
    ZCP,
    TCMP,
    SMOV,
    CML,
    BMOV,
    FMOV,
    XCH,
    BCD,
    BIN,
    ADD,
    SUB,
    MUL,
    DIV,
    INC,
    DEC,
    WAND,
    WOR,
    WXOR,
    NEG,
    TKY,
    STMR,
    TTMR,
    INCD,
    ABSD,
    // Rotation, shift and first-in-first-out.
    ROR,
    ROL,
    RCR,
    RCL,
    SFTR,
    SFTL,
    WSFR,
    WSFL,
    SFWR,
    SFRD,
    // Data operations.
    ZRST,
    SUM,
    BON,
    MEAN,
    SQR,
    SER,
    FLT,
    ALT,
    // Decode, encode and annunciators.
    DECO,
    ENCO,
    ANS,
    ANR,
    // Floating point.
    ECMP,
    EZCP,
    EMOV,
    EBCD,
    EBIN,
    EADD,
    ESUB,
    EMUL,
    EDIV,
    ESQR,
    INT,
    SIN,
    COS,
    TAN,
    ASIN,
    ACOS,
    ATAN,
    DEG,
    RAD,
    EXP,
    LOGE,
    LOG10,
    ENEG,
    // Clock records and codes.
    TZCP,
    TADD,
    TSUB,
    TRD,
    TWR,
    SWAP,
    GRY,
    GBIN,
    // Ramp and table sort.
    RAMP,
    SORT,
    // Characters, check codes and the octal transfer.
    ASC,
    ASCI,
    HEX,
    CCD,
    CRC,
    PRUN,
};

// Flags of SimInstruction::special for DECO and ENCO: S or D is a bit
// device (X, Y, M, S), read and written one bit at a time.
namespace SimBitDevice {
enum : uint8_t { Source = 1, Destination = 2 };
}

// Flags of SimInstruction::special for MEAN and SER: in the 32-bit forms the
// table at S (SER also the results at D) steps a double word of two devices
// per item, because its text names T, C or D.
namespace SimDoubleStep {
enum : uint8_t { Source = 1, Destination = 2 };
}

// The comparison of a compare contact.
namespace SimCompare {
enum : uint8_t { EQ = 0, GT = 1, LT = 2, NE = 3, LE = 4, GE = 5 };
}

// What OUT drives, by the first letter of its device.
enum class SimCoilTarget : uint8_t { Bit, Timer, Counter };

// What few executors need, kept apart from the statement so that the
// records a scan runs through stay small: the texts of the first source and
// destination operands, whose successors BMOV, FMOV and the executors that
// walk a run of operands (SORT and the character and check-code
// instructions among them) use (ASC: its text and D); and the operands
// beyond the eight slots. TKY: the ten keys, then the eleven flags. TCMP:
// S1 to S3, S to S+2, then the result bits D to D+2. TZCP, TADD and TSUB:
// the hours of the time records, then their minutes, then their seconds,
// then the three result devices. TRD: the seven clock registers, then D to
// D+6. RAMP: the hold mode relay M8026.
struct SimInstructionTexts {
    std::string sourceText;
    std::string destinationText;
    std::vector<SimOperand> extra;
};

struct SimInstruction {
    static constexpr int32_t kOperandSlots = 8;

    SimOp op = SimOp::None;
    uint8_t kind = 0; // LD: 0 LD, 1 LDP, 2 LDF, 3 LDI
    uint8_t is32 = 0;
    uint8_t pulse = 0;
    // Bit k set when the statement has operand token k + 1.
    uint8_t present = 0;
    // Token 1 begins with S (a step relay of an STL block).
    uint8_t stepDevice = 0;
    // The text is an STL statement whose step the step transfer resets.
    uint8_t resetsStep = 0;
    SimCoilTarget coil = SimCoilTarget::Bit;
    // First letter of token 1 (RST chooses by it).
    char firstLetter = 0;
    // Whether the model family has the timer or counter of OUT and RST.
    uint8_t numberInRange = 0;
    uint8_t targetKnown = 0;
    // STL: the statement before is an STL statement too (a group of steps).
    uint8_t followsStl = 0;
    // Applied instructions: the operand tokens the form needs, and a flag of
    // its own (DIV: the destination is a bit device, so no remainder is
    // stored; XCH: both operands are the same text; ZRST: both operands
    // begin with the same letter; ANS: the first operand is a timer; DECO
    // and ENCO: the SimBitDevice flags of S and D; MEAN and SER: the
    // SimDoubleStep flags of the tables; the floating-point executors: bit k
    // set when the operand in slot k is a K or H constant, read as an
    // integer and converted to the nearest float; PRUN: bit 0 and bit 1 when
    // S and D are M groups of three digits or more).
    uint8_t needed = 0;
    uint8_t special = 0;
    // Timer or counter number of OUT and RST.
    int32_t number = 0;
    // Where program flow goes, found by the preparation (targetKnown set):
    // the label's statement of CJ and CALL (-1: none), the JCR of JCS, the
    // NEXT of FOR (-1: none), the statement before the next block of a
    // skipped STL (-1: none). Without it the executor searches each time.
    int32_t target = -1;
    std::array<SimOperand, kOperandSlots> operands{};

    bool Has(int32_t token) const { return (present >> (token - 1)) & 1; }
    // Tokens 1 to needed are all there.
    bool HasNeeded() const { return (present & ((1u << needed) - 1)) == ((1u << needed) - 1); }

    const std::string& SourceText() const;
    const std::string& DestinationText() const;
    const std::vector<SimOperand>& Extra() const;
    // The texts and extra operands to fill in, made on first use.
    SimInstructionTexts& Texts();

private:
    // Owns the block; a copy of the statement copies it.
    struct TextsBlock {
        std::unique_ptr<SimInstructionTexts> block;
        TextsBlock() = default;
        TextsBlock(const TextsBlock& other)
            : block(other.block ? std::make_unique<SimInstructionTexts>(*other.block) : nullptr) {}
        TextsBlock(TextsBlock&&) noexcept = default;
        TextsBlock& operator=(const TextsBlock& other) {
            if (this != &other) *this = TextsBlock(other);
            return *this;
        }
        TextsBlock& operator=(TextsBlock&&) noexcept = default;
    };
    TextsBlock m_texts;
};

// Token n of a statement text (0 the mnemonic): the text is trimmed and cut
// at runs of blanks. 1 with the trimmed token, 0 when there are fewer tokens.
int32_t SimSplitOperands(std::string_view text, std::string& token, int32_t n);

// The executor and flags of a mnemonic (exact, case-sensitive), from the
// dispatch table.
struct SimDispatch {
    SimOp op = SimOp::None;
    uint8_t kind = 0;
    uint8_t is32 = 0;
    uint8_t pulse = 0;
};
SimDispatch LookupSimDispatch(std::string_view mnemonic);

// Resolves the operands of an applied instruction or compare contact from
// its operand tokens (token 1 first).
void DecodeSimAppliedOperands(SimInstruction& s, const std::vector<std::string>& tokens);

// ASC: the text and destination of the statement text (the text may hold
// blanks, so its tokens do not give them).
void DecodeSimAscText(SimInstruction& s, std::string_view text);

// Decodes one statement text for the interpreter.
SimInstruction DecodeSimStatement(std::string_view text, const SimDeviceRanges& ranges);

} // namespace qv
