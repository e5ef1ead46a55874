// Floating-point compare, move, scientific notation, arithmetic, square
// root, conversion to integer, trigonometry, exponential and logarithms.
// Values are single-precision floats held in register pairs; every result is
// computed in double precision and rounded to single precision once, when it
// is stored.
#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace qv {

namespace {

// Cells of the M area that these executors use as flags. Zero is written by ESQR and INT, borrow
// and carry by INT, and the error relay by EDIV.
constexpr size_t kSimFloatZeroRelay = 8020;
constexpr size_t kSimFloatBorrowRelay = 8021;
constexpr size_t kSimFloatCarryRelay = 8022;
constexpr size_t kSimFloatErrorRelay = 8067;

// 180 / 3.1415926535, and the two factors of the conversion to radians: the
// single-precision 1/180 and the same value of pi.
constexpr double kSimDegreesPerRadian = 57.29577951471995;
// The division is done in float and widened afterwards, which keeps the rounding error of the
// single-precision quotient. A division in double could change the last bit of a stored RAD
// result.
constexpr double kSimOneEightieth = double(1.0f / 180.0f);
constexpr double kSimPi = 3.1415926535;
// The single-precision tenth by which scientific notation scales down.
constexpr double kSimFloatTenth = double(0.1f);

// Copying the bytes reinterprets the bits without breaking the aliasing rules, as a pointer cast
// would. The bits 3F800000 hex give 1.0.
float SimFloatOfBits(int32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

int32_t SimBitsOfFloat(float f) {
    int32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// The one rounding of a result to single precision.
int32_t SimStoredFloat(double value) {
    return SimBitsOfFloat(float(value));
}

} // namespace

// Reads one operand as a number. Bit slot of s.special tells whether that operand is an integer
// constant; on a failed load value keeps what the caller put there.
bool CSimCpu::LoadFloat(const SimInstruction& s, size_t slot, double& value) const {
    int32_t raw = 0;
    if (!LoadResolved(s.operands[slot], raw)) return false;
    // A K or H constant is an integer, converted to the nearest float; any
    // other operand holds the bits of a float.
    const bool integer = (s.special >> slot) & 1;
    // An integer passes through float before it is widened, so it carries no more precision than a
    // register pair could hold: 16777217 becomes 16777216.
    value = integer ? double(float(raw)) : double(SimFloatOfBits(raw));
    return true;
}

// Common exit of the executors that compute a float: value arrives in double precision, is rounded
// here and goes to the operand at slot.
int32_t CSimCpu::StoreFloatResult(const SimInstruction& s, size_t slot, double value) {
    return StoreResolved(s.operands[slot], SimStoredFloat(value)) ? SimResult::Done : SimResult::OperandError;
}

// D = f(S) for the executors whose result needs no check.
int32_t CSimCpu::FloatFunction(const SimInstruction& s, int32_t drive, const int32_t* index,
                               double (*function)(double), bool tokensFirst) {
    // Checked ahead of the guard, so an instruction that lacks an operand reports MissingToken
    // whatever AppliedGuard would return.
    if (tokensFirst && !s.HasNeeded()) return SimResult::MissingToken;
    // A guard of 0 or more is already the instruction's result and ends it here; only a negative
    // one lets the operands be read.
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    double v = 0;
    if (!LoadFloat(s, 0, v)) return SimResult::OperandError;
    return StoreFloatResult(s, 1, function(v));
}

// D = S1 op S2.
int32_t CSimCpu::FloatArithmetic(const SimInstruction& s, int32_t drive, const int32_t* index,
                                 double (*operation)(double, double)) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    double a = 0, b = 0;
    if (!LoadFloat(s, 0, a) || !LoadFloat(s, 1, b)) return SimResult::OperandError;
    // Both operands are exact floats and double has more than twice their precision, so the single
    // rounding at the store gives the same result as single-precision arithmetic would.
    return StoreFloatResult(s, 2, operation(a, b));
}

// Compares two floats and writes three bits in the order greater, equal, less: 2.5 against 1 gives
// 1, 0, 0.
int32_t CSimCpu::ExecECMP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    double a = 0, b = 0;
    if (!LoadFloat(s, 0, a) || !LoadFloat(s, 1, b)) return SimResult::OperandError;
    // A value that is not a number compares as equal.
    const int32_t greater = a > b, less = a < b;
    const int32_t equal = !greater && !less;
    return StoreBits(&s.operands[2], {greater, equal, less}) ? SimResult::Done : SimResult::OperandError;
}

// Compares a float with a zone and writes three bits in the order below, inside, above. Both
// limits count as inside, and so does a value that is not a number, because both comparisons are
// false for it.
int32_t CSimCpu::ExecEZCP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    double low = 0, high = 0, v = 0;
    if (!LoadFloat(s, 0, low) || !LoadFloat(s, 1, high) || !LoadFloat(s, 2, v))
        return SimResult::OperandError;
    // With reversed limits the zone shrinks to the single point low: limits 10 and 5 become 10 and
    // 10, and the value 7 is below.
    if (low > high) high = low;
    const int32_t below = low > v, above = v > high;
    const int32_t inside = !below && !above;
    return StoreBits(&s.operands[3], {below, inside, above}) ? SimResult::Done : SimResult::OperandError;
}

// Moves the bits as loaded, without going through LoadFloat, so nothing is converted or rounded on
// the way.
int32_t CSimCpu::ExecEMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (!s.HasNeeded()) return SimResult::MissingToken;
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    int32_t bits = 0;
    if (!LoadResolved(s.operands[0], bits) || !StoreResolved(s.operands[1], bits))
        return SimResult::OperandError;
    return SimResult::Done;
}

// Splits a float into a four-digit decimal mantissa and a power of ten. 3.14159 is multiplied by
// ten three times to 3141.59, and 3141 and -3 are stored; zero skips the scaling and stores 0 and
// 0.
int32_t CSimCpu::ExecEBCD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    double m = 0;
    if (!LoadFloat(s, 0, m)) return SimResult::OperandError;
    // An infinity or a value that is not a number has no mantissa and
    // exponent.
    if (!std::isfinite(m)) return SimResult::OperandError;
    int32_t n = 0;
    if (m != 0) {
        // Scale into 1000 to 9999. A value just below 10,000 (9999.5) would
        // come back below 1000 if scaled down, and above 9999 again if scaled
        // up: it stays, and its mantissa is 9999.
        for (;;) {
            if (std::fabs(m) > 9999) {
                const double down = m * kSimFloatTenth;
                if (std::fabs(down) < 1000) break;
                m = down, ++n;
            } else if (std::fabs(m) < 1000) {
                m *= 10, --n;
            } else {
                break;
            }
        }
        const double magnitude = std::fabs(m);
        // Admits magnitudes from 1175 at exponent -41 to 3402 at exponent 35, close to the span of
        // normal floats. The fraction still counts here, so 3402.5 at exponent 35 is refused. The
        // check comes before either store, so a refused value leaves both destinations as they
        // were.
        if (n > 35 || n < -41 || (n == 35 && magnitude > 3402) || (n == -41 && magnitude < 1175))
            return SimResult::OperandError;
    }
    // Truncation drops the digits after the fourth and keeps the sign: -1234.56 is stored as
    // -1234.
    if (!StoreResolved(s.operands[1], int32_t(std::trunc(m))) || !StoreResolved(s.operands[2], n))
        return SimResult::OperandError;
    return SimResult::Done;
}

// The reverse of EBCD: mantissa times a power of ten, so 3141 and -3 give 3.141. Digits that EBCD
// cut off do not come back.
int32_t CSimCpu::ExecEBIN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    int32_t mantissa = 0, exponent = 0;
    if (!LoadResolved(s.operands[0], mantissa) || !LoadResolved(s.operands[1], exponent))
        return SimResult::OperandError;
    // Both words are made signed before use, since a negative exponent has to scale down and a
    // negative mantissa has to keep its sign.
    mantissa = SimSignedWord(mantissa);
    exponent = SimSignedWord(exponent);
    // A zero mantissa is zero whatever the exponent (no 0 x infinity).
    const double value = mantissa == 0 ? 0.0 : mantissa * std::pow(10.0, exponent);
    return StoreFloatResult(s, 2, value);
}

int32_t CSimCpu::ExecEADD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    // The lambda must stay without captures, because FloatArithmetic takes a plain function
    // pointer.
    return FloatArithmetic(s, drive, index, [](double a, double b) { return a + b; });
}

int32_t CSimCpu::ExecESUB(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatArithmetic(s, drive, index, [](double a, double b) { return a - b; });
}

int32_t CSimCpu::ExecEMUL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatArithmetic(s, drive, index, [](double a, double b) { return a * b; });
}

// Does not use FloatArithmetic because the divisor has to be checked between load and store.
int32_t CSimCpu::ExecEDIV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    double a = 0, b = 0;
    if (!LoadFloat(s, 0, a) || !LoadFloat(s, 1, b)) return SimResult::OperandError;
    SimDeviceImage& im = m_state.image;
    // A divisor that is not a number is treated like zero: the error relay goes on and the
    // destination keeps its old value.
    if (b == 0 || std::isnan(b)) {
        im.m[kSimFloatErrorRelay] = 1;
        return SimResult::OperandError;
    }
    // A valid division also clears the relay, so it shows the outcome of the latest division that
    // got as far as this check.
    im.m[kSimFloatErrorRelay] = 0;
    return StoreFloatResult(s, 2, a / b);
}

int32_t CSimCpu::ExecESQR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    double v = 0;
    if (!LoadFloat(s, 0, v)) return SimResult::OperandError;
    // Leaves before the zero relay is written, so a refused operand does not change it.
    if (v < 0 || std::isnan(v)) return SimResult::OperandError;
    const double root = std::sqrt(v);
    m_state.image.m[kSimFloatZeroRelay] = root == 0;
    return StoreFloatResult(s, 1, root);
}

// Converts a float to a 16-bit or 32-bit integer by cutting off the fraction, so 2.7 gives 2 and
// -2.7 gives -2. Out of range, the 16-bit form fails and stores nothing, while the 32-bit form
// stores the nearest end of its range.
int32_t CSimCpu::ExecINT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    double v = 0;
    if (!LoadFloat(s, 0, v)) return SimResult::OperandError;
    SimDeviceImage& im = m_state.image;
    // All three flags are cleared before the range check, so its early return leaves the carry
    // relay as the only one on.
    im.m[kSimFloatZeroRelay] = 0, im.m[kSimFloatBorrowRelay] = 0, im.m[kSimFloatCarryRelay] = 0;
    const double whole = std::trunc(v);
    int32_t i = 0;
    if (!s.is32) {
        // A value that is not a number fits no register either.
        if (!(whole >= -32768 && whole <= 32767)) {
            im.m[kSimFloatCarryRelay] = 1;
            return SimResult::OperandError;
        }
        // The check was made on the truncated value, so 32767.9 still fits as 32767 while 32768
        // does not.
        i = int32_t(whole);
    } else if (whole >= 2147483647.0) {
        // Beyond the 32-bit range the value is held at its end; a value that
        // is not a number gives 0.
        i = std::numeric_limits<int32_t>::max();
    } else if (whole <= -2147483648.0) {
        i = std::numeric_limits<int32_t>::min();
    } else if (!std::isnan(whole)) {
        i = int32_t(whole);
    }
    // Tests the operand, not the result: 0.5 is stored as 0 but turns on the borrow relay and not
    // the zero relay.
    if (v == 0) im.m[kSimFloatZeroRelay] = 1;
    // The borrow relay reports any difference between operand and result, a lost fraction as well
    // as a value held at its end: 3000000000 is stored as 2147483647 and sets it, while exactly
    // -2147483648 does not.
    if (double(i) != v) {
        im.m[kSimFloatBorrowRelay] = 1;
    } else {
        im.m[kSimFloatBorrowRelay] = 0, im.m[kSimFloatCarryRelay] = 0;
    }
    return StoreResolved(s.operands[1], i) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecSIN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    // The angle is in radians. The lambda picks the double version of the overloaded std::sin and
    // gives FloatFunction the plain function pointer it needs; the executors below do the same.
    return FloatFunction(s, drive, index, [](double v) { return std::sin(v); });
}

int32_t CSimCpu::ExecCOS(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatFunction(s, drive, index, [](double v) { return std::cos(v); });
}

int32_t CSimCpu::ExecTAN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatFunction(s, drive, index, [](double v) { return std::tan(v); });
}

// An operand outside -1 to 1 gives a value that is not a number, which is stored like any other
// result; the same holds for ACOS.
int32_t CSimCpu::ExecASIN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatFunction(s, drive, index, [](double v) { return std::asin(v); });
}

int32_t CSimCpu::ExecACOS(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatFunction(s, drive, index, [](double v) { return std::acos(v); });
}

int32_t CSimCpu::ExecATAN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatFunction(s, drive, index, [](double v) { return std::atan(v); });
}

int32_t CSimCpu::ExecDEG(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatFunction(s, drive, index, [](double v) { return v * kSimDegreesPerRadian; });
}

// Degrees to radians, multiplied from left to right, first by the rounded 1/180 and then by pi.
// Another grouping could round differently.
int32_t CSimCpu::ExecRAD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatFunction(s, drive, index, [](double v) { return v * kSimOneEightieth * kSimPi; });
}

// The final true makes FloatFunction look for missing operands before the guard; LOGE and LOG10
// pass it too.
int32_t CSimCpu::ExecEXP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatFunction(
        s, drive, index, [](double v) { return std::exp(v); }, true);
}

// Zero gives negative infinity and a negative operand a value that is not a number; both are
// stored and reported as Done, here and in LOG10.
int32_t CSimCpu::ExecLOGE(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatFunction(
        s, drive, index, [](double v) { return std::log(v); }, true);
}

int32_t CSimCpu::ExecLOG10(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    return FloatFunction(
        s, drive, index, [](double v) { return std::log10(v); }, true);
}

// Changes the sign on the raw bits, without a float conversion: 3F800000 hex, which is 1.0,
// becomes BF800000, and 0 becomes negative zero.
int32_t CSimCpu::ExecENEG(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (!s.HasNeeded()) return SimResult::MissingToken;
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    int32_t bits = 0;
    if (!LoadResolved(s.operands[0], bits)) return SimResult::OperandError;
    // The sign bit inverted, for every value alike.
    const int32_t negated = int32_t(uint32_t(bits) ^ 0x80000000u);
    return StoreResolved(s.operands[1], negated) ? SimResult::Done : SimResult::OperandError;
}

} // namespace qv
