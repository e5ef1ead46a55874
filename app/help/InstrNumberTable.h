#pragma once
// The applied instructions listed before a synchronous online update starts:
// their function numbers and names.
#include <array>

namespace qv {

struct InstrNumberRow {
    const char* number;
    const char* name;
};

inline constexpr std::array<InstrNumberRow, 33> kInstrNumberTable{{
    {"F46", "ANS"},   {"F52", "MTR"},   {"F53", "HSCS"},  {"F54", "HSCR"}, {"F55", "HSZ"},   {"F56", "SPD"},
    {"F57", "PLSY"},  {"F58", "PWM"},   {"F59", "PLSR"},  {"F60", "ISR"},  {"F62", "ABSD"},  {"F63", "INCD"},
    {"F64", "TTMR"},  {"F65", "STMR"},  {"F67", "RAMP"},  {"F68", "ROTC"}, {"F69", "SORT"},  {"F70", "TKY"},
    {"F71", "HKY"},   {"F72", "DSW"},   {"F74", "SEGL"},  {"F75", "ARWS"}, {"F77", "PR"},    {"F80", "RS"},
    {"F87", "MBUS"},  {"F88", "PID"},   {"F155", "PG"},   {"F156", "ZRN"}, {"F157", "PLSV"}, {"F158", "DRVI"},
    {"F159", "DRVA"}, {"F190", "DTLK"}, {"F191", "RMIO"},
}};

} // namespace qv
