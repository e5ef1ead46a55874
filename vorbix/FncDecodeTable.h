/*
 * Lists the applied instructions sparsely, one entry per function number in use, and spreads them
 * at compile time into a dense table indexed directly by that number. BuildFncForms matches each
 * catalogue mnemonic that has a function number against the two names stored here, which settles
 * the 32-bit and pulse flags that MakeFncWord puts into the first code word. Pulse names are not
 * stored; IsPulseNameOf derives them from these names. A changed name or number that leaves such a
 * catalogue row unmatched therefore stops the build.
 */
#pragma once
// Names of the applied instructions by function number, as the decoder
// writes them: the 16-bit form, the 32-bit form ("NULL" when the form does
// not exist) and the number of operands. The encoder takes the function
// number and the 32-bit and pulse flags of each catalogue form from the same
// names, so the two directions cannot disagree.
#include <array>
#include <cstdint>
#include <string_view>

namespace qv::vorbix {

// One row of the dense table; the function number is not stored because it is the index. A form
// that does not exist is the four-letter text "NULL", not an empty view, and IsPulseNameOf tests
// for exactly that text so that it accepts no pulse name for it.
struct FncDecodeRow {
    std::string_view name16;
    std::string_view name32;
    // BuildFncForms requires this to equal the operand count of the matching catalogue row, except
    // for ASC.
    int32_t operandCount;
};

// The highest listed number is 246, so 247 to 250 hold filler rows. A catalogue row numbered 251
// or more fails the check in BuildFncForms.
inline constexpr int32_t kFncDecodeCount = 251; // function numbers 0-250

namespace detail {

// A row together with its function number, so that the list can leave gaps such as 98 and 99.
struct FncDecodeEntry {
    int32_t fnc;
    std::string_view name16;
    std::string_view name32;
    int32_t operandCount;
};

// The 32-bit name is written out because it is not always the 16-bit name with a D in front: WAND
// pairs with DAND, and 143 has only AXDRVA. As an example of the numbers at work, MOV at 12
// encodes as 0xA000 + 4 * 12 = 0xA030, DMOV adds 2 for 0xA032, and the pulse form of DMOV adds
// 0x1000 for 0xB032.
inline constexpr FncDecodeEntry kFncDecodeEntries[] = {
    {0, "CJ", "NULL", 1},        {1, "CALL", "NULL", 1},      {2, "SRET", "NULL", 0},
    {3, "IRET", "NULL", 0},      {4, "EI", "NULL", 0},        {5, "DI", "NULL", 0},
    {6, "FEND", "NULL", 0},      {7, "WDT", "NULL", 0},       {8, "FOR", "NULL", 1},
    {9, "NEXT", "NULL", 0},      {10, "CMP", "DCMP", 3},      {11, "ZCP", "DZCP", 4},
    {12, "MOV", "DMOV", 2},      {13, "SMOV", "NULL", 5},     {14, "CML", "DCML", 2},
    {15, "BMOV", "NULL", 3},     {16, "FMOV", "DFMOV", 3},    {17, "XCH", "DXCH", 2},
    {18, "BCD", "DBCD", 2},      {19, "BIN", "DBIN", 2},      {20, "ADD", "DADD", 3},
    {21, "SUB", "DSUB", 3},      {22, "MUL", "DMUL", 3},      {23, "DIV", "DDIV", 3},
    {24, "INC", "DINC", 1},      {25, "DEC", "DDEC", 1},      {26, "WAND", "DAND", 3},
    {27, "WOR", "DOR", 3},       {28, "WXOR", "DXOR", 3},     {29, "NEG", "DNEG", 1},
    {30, "ROR", "DROR", 2},      {31, "ROL", "DROL", 2},      {32, "RCR", "DRCR", 2},
    {33, "RCL", "DRCL", 2},      {34, "SFTR", "NULL", 4},     {35, "SFTL", "NULL", 4},
    {36, "WSFR", "NULL", 4},     {37, "WSFL", "NULL", 4},     {38, "SFWR", "NULL", 3},
    {39, "SFRD", "NULL", 3},     {40, "ZRST", "NULL", 2},     {41, "DECO", "NULL", 3},
    {42, "ENCO", "NULL", 3},     {43, "SUM", "DSUM", 2},      {44, "BON", "DBON", 3},
    {45, "MEAN", "DMEAN", 3},    {46, "ANS", "NULL", 3},      {47, "ANR", "NULL", 0},
    {48, "SQR", "DSQR", 2},      {49, "FLT", "DFLT", 2},      {50, "REF", "NULL", 2},
    {51, "REFF", "NULL", 1},     {52, "MTR", "NULL", 4},      {53, "NULL", "DHSCS", 3},
    {54, "NULL", "DHSCR", 3},    {55, "NULL", "DHSZ", 4},     {56, "SPD", "DSPD", 3},
    {57, "PLSY", "DPLSY", 3},    {58, "PWM", "NULL", 3},      {59, "PLSR", "DPLSR", 4},
    {60, "IST", "NULL", 3},      {61, "SER", "DSER", 4},      {62, "ABSD", "DABSD", 4},
    {63, "INCD", "NULL", 4},     {64, "TTMR", "NULL", 2},     {65, "STMR", "NULL", 3},
    {66, "ALT", "NULL", 1},      {67, "RAMP", "NULL", 4},     {68, "ROTC", "NULL", 4},
    {69, "SORT", "NULL", 5},     {70, "TKY", "DTKY", 3},      {71, "HKY", "DHKY", 4},
    {72, "DSW", "NULL", 4},      {73, "SEGD", "NULL", 2},     {74, "SEGL", "NULL", 3},
    {75, "ARWS", "NULL", 4},     {76, "ASC", "NULL", 5},      {77, "PR", "NULL", 2},
    {78, "FROM", "DFROM", 4},    {79, "TO", "DTO", 4},        {80, "RS", "NULL", 5},
    {81, "PRUN", "DPRUN", 2},    {82, "ASCI", "NULL", 3},     {83, "HEX", "NULL", 3},
    {84, "CCD", "NULL", 3},      {85, "VRRD", "NULL", 2},     {86, "VRSC", "NULL", 2},
    {87, "MBUS", "NULL", 5},     {88, "PID", "NULL", 4},      {89, "EPSC", "NULL", 4},
    {90, "COIW", "NULL", 4},     {91, "MCIR", "NULL", 5},     {92, "MCIW", "NULL", 5},
    {93, "REGW", "NULL", 4},     {94, "MRGR", "NULL", 5},     {95, "MRGW", "NULL", 5},
    {96, "ICIR", "NULL", 5},     {97, "IRGR", "NULL", 5},     {100, "STORE", "NULL", 3},
    {101, "LOAD", "NULL", 3},    {110, "NULL", "DECMP", 3},   {111, "NULL", "DEZCP", 4},
    {112, "NULL", "DEMOV", 2},   {116, "NULL", "DESTR", 3},   {117, "NULL", "DEVAL", 2},
    {118, "NULL", "DEBCD", 2},   {119, "NULL", "DEBIN", 2},   {120, "NULL", "DEADD", 3},
    {121, "NULL", "DESUB", 3},   {122, "NULL", "DEMUL", 3},   {123, "NULL", "DEDIV", 3},
    {124, "NULL", "DEXP", 2},    {125, "NULL", "DLOGE", 2},   {126, "NULL", "DLOG10", 2},
    {127, "NULL", "DESQR", 2},   {128, "NULL", "DENEG", 1},   {129, "INT", "DINT", 2},
    {130, "NULL", "DSIN", 2},    {131, "NULL", "DCOS", 2},    {132, "NULL", "DTAN", 2},
    {133, "NULL", "DASIN", 2},   {134, "NULL", "DACOS", 2},   {135, "NULL", "DATAN", 2},
    {136, "NULL", "DRAD", 2},    {137, "NULL", "DDEG", 2},    {140, "SDOR", "NULL", 4},
    {141, "SDOW", "DSDOW", 5},   {142, "NMT", "NULL", 2},     {143, "NULL", "AXDRVA", 5},
    {144, "NULL", "AXDRVI", 5},  {145, "AXENAB", "NULL", 1},  {146, "AXRST", "NULL", 1},
    {147, "SWAP", "DSWAP", 1},   {148, "NULL", "AXJOGA", 4},  {149, "NULL", "AXZRN", 5},
    {150, "AXSTOP", "NULL", 1},  {151, "AXHALT", "NULL", 1},  {152, "NULL", "AXTCTR", 4},
    {153, "NULL", "AXJOG", 5},   {155, "NULL", "DZCPD", 4},   {156, "ZRN", "DZRN", 4},
    {157, "PLSV", "DPLSV", 3},   {158, "DRVI", "DDRVI", 4},   {159, "DRVA", "DDRVA", 4},
    {160, "TCMP", "NULL", 5},    {161, "TZCP", "NULL", 4},    {162, "TADD", "NULL", 3},
    {163, "TSUB", "NULL", 3},    {164, "HTOS", "DHTOS", 2},   {165, "STOH", "DSTOH", 2},
    {166, "TRD", "NULL", 1},     {167, "TWR", "NULL", 1},     {169, "HOUR", "DHOUR", 3},
    {170, "GRY", "DGRY", 2},     {171, "GBIN", "DGBIN", 2},   {176, "RD3A", "NULL", 3},
    {177, "WR3A", "NULL", 3},    {188, "CRC", "NULL", 3},     {190, "DTLK", "NULL", 1},
    {191, "RMIO", "NULL", 1},    {192, "TEXT", "NULL", 3},    {193, "DTLK2", "NULL", 3},
    {200, "NULL", "DPPMI", 5},   {201, "NULL", "DPPMA", 5},   {202, "NULL", "DCWI", 5},
    {203, "NULL", "DCWA", 5},    {204, "NULL", "DPTPO", 3},   {205, "NULL", "DCLLM", 5},
    {206, "NULL", "DVSPO", 5},   {207, "NULL", "DICF", 3},    {208, "CSFO", "NULL", 4},
    {209, "SLCH", "NULL", 1},    {210, "NULL", "DLINI", 4},   {211, "NULL", "DLINA", 4},
    {212, "NULL", "DCIMI", 3},   {213, "NULL", "DCIMA", 3},   {214, "NULL", "DBALI", 4},
    {215, "NULL", "DBALA", 4},   {224, "LD=", "DLD=", 2},     {225, "LD>", "DLD>", 2},
    {226, "LD<", "DLD<", 2},     {228, "LD<>", "DLD<>", 2},   {229, "LD<=", "DLD<=", 2},
    {230, "LD>=", "DLD>=", 2},   {232, "AND=", "DAND=", 2},   {233, "AND>", "DAND>", 2},
    {234, "AND<", "DAND<", 2},   {236, "AND<>", "DAND<>", 2}, {237, "AND<=", "DAND<=", 2},
    {238, "AND>=", "DAND>=", 2}, {240, "OR=", "DOR=", 2},     {241, "OR>", "DOR>", 2},
    {242, "OR<", "DOR<", 2},     {244, "OR<>", "DOR<>", 2},   {245, "OR<=", "DOR<=", 2},
    {246, "OR>=", "DOR>=", 2},
};

consteval std::array<FncDecodeRow, kFncDecodeCount> BuildFncDecodeTable() {
    std::array<FncDecodeRow, kFncDecodeCount> t{};
    // Done before the entries go in, so an unlisted number such as 98 reads as "NULL" in both
    // forms with no operands, instead of the empty names left by value initialisation.
    for (auto& r : t)
        r = {"NULL", "NULL", 0};
    // Each entry lands at its own number, so the order of the list does not matter, but a number
    // listed twice would keep only its later entry. A number outside 0 to 250 would index past the
    // array, which constant evaluation rejects at build time.
    for (const FncDecodeEntry& e : kFncDecodeEntries)
        t[e.fnc] = {e.name16, e.name32, e.operandCount};
    return t;
}

} // namespace detail

// Indexing does no bounds check at run time, so a number must be known to lie in 0 to 250 before
// it is used here.
inline constexpr std::array<FncDecodeRow, kFncDecodeCount> FncDecodeTable = detail::BuildFncDecodeTable();

} // namespace qv::vorbix
