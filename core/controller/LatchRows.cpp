/*
 * Builds the rows afresh from the family number on each call. Families 2 and 3 share the small
 * values, 4 and 5 have some of their own, and other numbers get the base values.
 */
#include "core/controller/LatchRows.h"

namespace qv {

namespace {

constexpr int32_t kMsgAuxRelay = 61566, kMsgState = 61567, kMsgTimer = 61568, kMsgCounter16 = 61569,
                  kMsgCounter32 = 61570, kMsgDataRegister = 61571;

bool SmallFamily(int32_t family) {
    return family == 2 || family == 3;
}

} // namespace

std::vector<LatchRow> LatchRowsOfFamily(int32_t family) {
    const bool small = SmallFamily(family);
    const bool f4 = family == 4, f5 = family == 5;
    std::vector<LatchRow> rows;
    // The count is last minus first plus one, here 1536 for 0-1535. Text indexes go up in twos
    // from 0 to 8 over the rows that can be latched.
    rows.push_back({kMsgAuxRelay, 'M', small || f4 ? 1536 : 7680, 0, small || f4 ? 1535 : 7679, 0, 1023, 0});
    rows.push_back({kMsgState, 'S', small || f4 ? 1024 : 4096, 0, small || f4 ? 1023 : 4095, 0, 1023, 2});
    // The small count is 100, not 256, because only 0-39 and 196-255 exist: 40 + 60.
    rows.push_back({kMsgTimer, 'T', small ? 100 : f4 ? 256 : 512, 0, small || f4 ? 255 : 511, -1, -1, -1});
    if (small)
        rows.push_back({kMsgCounter16, 'C', 100, 0, 99, 0, 99, 4});
    else
        rows.push_back({kMsgCounter16, 'C', 200, 0, 199, 0, 199, 4});
    if (small)
        rows.push_back({kMsgCounter32, 'C', 36, 220, 255, 220, 255, 6});
    else if (f5)
        rows.push_back({kMsgCounter32, 'C', 312, 200, 511, 200, 511, 6});
    else
        rows.push_back({kMsgCounter32, 'C', 56, 200, 255, 200, 255, 6});
    if (small)
        rows.push_back({kMsgDataRegister, 'D', 512, 0, 511, 400, 511, 8});
    else if (f4)
        rows.push_back({kMsgDataRegister, 'D', 2048, 0, 2047, 200, 511, 8});
    else
        rows.push_back({kMsgDataRegister, 'D', 8000, 0, 7999, 0, 511, 8});
    if (f5) rows.push_back({kMsgDataRegister, 'W', 32768, 0, 32767, -1, -1, -1});
    return rows;
}

} // namespace qv
