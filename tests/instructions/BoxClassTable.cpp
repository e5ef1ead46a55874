// The box classes, one row each, grouped by family.
#include "BoxTestSupport.h"

namespace qv::test {

using enum FormSet;

// One row describes one box class, in this order: type code, base mnemonic, set of forms, class
// number of the first form, roles in statement order, height with the comment band shown, whether
// the record holds the D flag, whether position 1 is the answer for any role, and whether the
// record holds the P flag. The last two are left out where the defaults fit. Class numbers count
// up in the order of the forms: DEC is 174, DDEC 175 and DECP 176. A first number of -1, as for
// PG, means that there is no catalogue row.
const std::vector<BoxClass>& Classes() {
    // Two columns need care in a new row. Roles follow the statement, not the record: BMOV is {I1,
    // O1, I2} because its count is written third, though the record stores it before the
    // destination. The height is 120 plus 30 for each pin on the fuller side: CMP has two inputs
    // and one output, so 120 + 60 = 180, and TCMP with four inputs has 240. A row is picked up by
    // each test that loops over the table; types 46 and 47 have none and are tested by themselves.
    static const std::vector<BoxClass> classes = {
        // Data handling.
        {10, "CMP", Four, 122, {I1, I2, O1}, 180, true},
        {11, "ZCP", Four, 126, {I1, I2, I3, O1}, 210, true},
        {12, "MOV", Four, 96, {I1, O1}, 150, true},
        {13, "SMOV", Pulse, 130, {I1, I2, I3, O1, O2}, 210, false},
        {14, "CML", Four, 132, {I1, O1}, 150, true},
        {15, "BMOV", Pulse, 136, {I1, O1, I2}, 180, true},
        {16, "FMOV", Four, 138, {I1, O1, I2}, 180, true},
        {17, "XCH", Four, 142, {I1, I2}, 180, true},
        {18, "BCD", Four, 146, {I1, O1}, 150, true},
        {19, "BIN", Four, 150, {I1, O1}, 150, true},
        {20, "ADD", Four, 154, {I1, I2, O1}, 180, true},
        {21, "SUB", Four, 158, {I1, I2, O1}, 180, true},
        {22, "MUL", Four, 162, {I1, I2, O1}, 180, true},
        {23, "DIV", Four, 166, {I1, I2, O1}, 180, true},
        {24, "INC", Four, 170, {I1}, 150, true, true},
        {25, "DEC", Four, 174, {I1}, 150, true, true},
        {26, "WAND", WordLogic, 178, {I1, I2, O1}, 180, true},
        {27, "WOR", WordLogic, 182, {I1, I2, O1}, 180, true},
        {28, "WXOR", WordLogic, 186, {I1, I2, O1}, 180, true},
        {29, "NEG", Four, 190, {I1}, 150, true, true},
        {30, "ROR", Four, 194, {I1, I2}, 180, true},
        {31, "ROL", RolOrder, 198, {I1, I2}, 180, true},
        {32, "RCR", Four, 202, {I1, I2}, 180, true},
        {33, "RCL", Four, 206, {I1, I2}, 180, true},
        {34, "SFTR", Pulse, 210, {I1, O1, I2, I3}, 210, false},
        {35, "SFTL", Pulse, 212, {I1, O1, I2, I3}, 210, false},
        {36, "WSFR", Pulse, 214, {I1, O1, I2, I3}, 210, false},
        {37, "WSFL", Pulse, 216, {I1, O1, I2, I3}, 210, false},
        {38, "SFWR", Pulse, 218, {I1, O1, I2}, 180, false},
        {39, "SFRD", Pulse, 220, {I1, O1, I2}, 180, false},
        {40, "ZRST", Pulse, 222, {I1, I2}, 180, false},
        {41, "DECO", Pulse, 224, {I1, O1, I2}, 180, false},
        {42, "ENCO", Pulse, 226, {I1, O1, I2}, 180, false},
        {43, "SUM", Four, 228, {I1, O1}, 150, true},
        {44, "BON", Four, 232, {I1, O1, I2}, 180, true},
        {45, "MEAN", Four, 236, {I1, O1, I2}, 180, true},
        {48, "SQR", Four, 243, {I1, O1}, 150, true},
        {49, "FLT", Four, 247, {I1, O1}, 150, true},
        // Floating point, positioning, code and clock (first share).
        {111, "DEZCP", Double, 308, {I1, I2, I3, O1}, 210, true},
        {121, "DESUB", Double, 316, {I1, I2, O1}, 180, true},
        {124, "DEXP", Double, 389, {I1, O1}, 150, true},
        {125, "DLOGE", Double, 391, {I1, O1}, 150, true},
        {126, "DLOG10", Double, 393, {I1, O1}, 150, true},
        {129, "INT", Four, 324, {I1, O1}, 150, false, false, false},
        {130, "DSIN", Double, 328, {I1, O1}, 150, true},
        {132, "DTAN", Double, 332, {I1, O1}, 150, true},
        {136, "DRAD", Double, 340, {I1, O1}, 150, true},
        {147, "SWAP", Four, 344, {I1}, 150, true, true},
        {155, "PG", Single, -1, {I1}, 150, true, true},
        {156, "ZRN", Width, 377, {I1, I2, I3, O1}, 210, true, false, false},
        {157, "PLSV", Width, 373, {I1, O1, O2}, 180, true, false, false},
        {160, "TCMP", Pulse, 348, {I1, I2, I3, I4, O1}, 240, false},
        {161, "TZCP", Pulse, 350, {I1, I2, I3, O1}, 210, false},
        {162, "TADD", Pulse, 352, {I1, I2, O1}, 180, false},
        {163, "TSUB", Pulse, 354, {I1, I2, O1}, 180, false},
        {166, "TRD", Pulse, 356, {O1}, 150, false, true},
        {167, "TWR", Pulse, 358, {I1}, 150, false, true},
        {170, "GRY", Four, 360, {I1, O1}, 150, true},
        {171, "GBIN", Four, 364, {I1, O1}, 150, true},

        // Convenience, high-speed counter and refresh, pulse output.

        // Alternate, ramp, rotary table, sort, keypad, switch and display.

        // Serial data, code conversion, ASCII text and print, potentiometer,
        // PID, MBUS and EPSC, data link, remote I/O and text.
        // (ASC reads its text by blanks, not by words: its own tests.)
        {77, "PR", Sole, 288, {I1, O1}, 150, false, false, false},
        {80, "RS", Sole, 289, {I1, I2, O1, O2, I3}, 210, false, false, false},
        {81, "PRUN", Four, 290, {I1, O1}, 150, true, false, true, 375},
        {82, "ASCI", Pulse, 292, {I1, O1, I2}, 180, false},
        {83, "HEX", Pulse, 294, {I1, O1, I2}, 180, false},
        {84, "CCD", Pulse, 296, {I1, O1, I2}, 180, false},
        {85, "VRRD", Pulse, 298, {I1, O1}, 150, false},
        {86, "VRSC", Pulse, 300, {I1, O1}, 150, false},
        {87, "MBUS", Sole, 302, {I1, I2, O1, O2, I3}, 210, false, false, false},
        {88, "PID", Sole, 303, {I1, I2, I3, O1}, 210, false, false, false},
        {89, "EPSC", Pulse, 304, {I1, I2, I3, O1}, 210, false},
        {188, "CRC", Pulse, 379, {I1, O1, I2}, 180, false},
        {190, "DTLK", Sole, 381, {I1}, 150, false, true, false},
        {191, "RMIO", Sole, 382, {I1}, 150, false, true, false},
        {192, "TEXTP", PulseOnly, 383, {O1, I1, I2}, 180, false},
        {193, "DTLK2", Sole, 386, {I1, I2, I3}, 210, false, false, false},

        // Floating-point compare, move, conversion and arithmetic,
        // trigonometric and angle conversion, positioning drive.
    };
    // The table is built on the first call and lives until the program ends, so references to its
    // rows stay valid for the callers' loops. It is const because the tests share this one copy.
    return classes;
}

} // namespace qv::test
