/*
 * Converts between the list's texts, the stored cam tables and the data a chart is drawn from.
 * Rows enter a table through TakeCamRows or, with checks, through ValidateCamTable, and come back
 * through CamRowsOfTable. For a chart with a curve ComputeCamCurve has to run first, since it
 * fills the CamCurveState that CamChartOfTable copies from. A table index out of range changes
 * nothing and gives an empty or default result; for ValidateCamTable that is message 0 with a
 * point count of 0.
 */
#include "params/CamTableEdit.h"

#include "platform/DialogData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace qv {

namespace {

bool CamIndexOk(int32_t table) {
    return table >= 0 && table < kCamTableCount;
}

// The integer part, held to the int32 range (a slope over a master step of
// one hundred may exceed it).
int32_t CamTruncated(float value) {
    // The lower limit is one above the int32 minimum so that std::abs of the result always fits.
    // The negated comparison also catches a NaN, which would otherwise reach the cast.
    const double whole = std::trunc(double(value));
    if (!(whole > double(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min() + 1;
    if (whole >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(whole);
}

} // namespace

// Reading stops at the first character that is no digit: " 12a" gives 12, "-x" gives 0.
int32_t CamCellValue(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // The cap, one past the largest int32, keeps a long digit string from overflowing the
        // 64-bit value and still lets "-2147483648" come out exactly. Without a minus sign the
        // value is cut to 2147483647 below.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            value = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

// Cells that hold no whole number are passed over, so a result of 0 does not mean that the cells
// are filled or numeric.
int32_t FirstCamCellPastRange(const std::vector<CamRowTexts>& rows) {
    for (size_t k = 0; k < rows.size(); ++k)
        for (const std::string* cell : {&rows[k].master, &rows[k].slave})
            if (IsWholeNumberText(*cell) && !ParseDialogInt(*cell)) return int32_t(k + 1);
    return 0;
}

std::string CamPointNumberText(int32_t row) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3d", row);
    return text;
}

std::vector<CamRowTexts> CamRowsOfTable(const CamTableSet& set, int32_t table) {
    std::vector<CamRowTexts> rows(kCamPointCount);
    if (!CamIndexOk(table)) return rows;
    for (int32_t k = 0; k < kCamPointCount; ++k)
        rows[size_t(k)] = {std::to_string(set.master[table][k]), std::to_string(set.slave[table][k])};
    return rows;
}

int32_t CamPointCount(const CamTableSet& set, int32_t table) {
    if (!CamIndexOk(table)) return 0;
    // Searching from the end keeps zero points that lie between others: when only points 0 and 4
    // hold values, the count is 5.
    for (int32_t k = kCamPointCount; k > 0; --k)
        if (set.master[table][k - 1] != 0 || set.slave[table][k - 1] != 0) return k;
    return 0;
}

void TakeCamRows(const std::vector<CamRowTexts>& rows, CamTableSet& set, int32_t table) {
    if (!CamIndexOk(table)) return;
    for (int32_t k = 0; k < kCamPointCount; ++k) {
        // Rows missing at the end of the list are stored as 0, so that no point of the table's
        // earlier contents survives.
        const CamRowTexts* row = size_t(k) < rows.size() ? &rows[size_t(k)] : nullptr;
        set.master[table][k] = row ? CamCellValue(row->master) : 0;
        set.slave[table][k] = row ? CamCellValue(row->slave) : 0;
    }
}

CamTableCheck ValidateCamTable(const std::vector<CamRowTexts>& rows, int32_t cycleValue, CamTableSet& set,
                               int32_t table) {
    CamTableCheck check;
    if (!CamIndexOk(table)) return check;
    for (int32_t k = 0; k < kCamPointCount; ++k) {
        static const CamRowTexts kMissingRow;
        // A missing row counts as one with empty cells: a list of 100 full rows is refused at row
        // 101.
        const CamRowTexts& row = size_t(k) < rows.size() ? rows[size_t(k)] : kMissingRow;
        if (!row.master.empty()) set.master[table][k] = CamCellValue(row.master);
        if (row.master.empty() || row.slave.empty()) {
            check.message = kMsgCamRowIncomplete;
            check.row = k + 1;
            return check;
        }
        set.slave[table][k] = CamCellValue(row.slave);
    }
    // Counted only now because CamPointCount reads the table, which must hold all the new rows
    // first. The refusals below leave those rows in the table.
    const int32_t count = CamPointCount(set, table);
    for (int32_t k = 0; k < count; ++k) {
        const int32_t master = set.master[table][k];
        if (master > cycleValue) {
            check.message = kMsgCamMasterAboveCycle;
            return check;
        }
        // Equal neighbours pass: 0, 100, 100 is accepted, 0, 100, 90 is refused.
        if (k > 0 && master < set.master[table][k - 1]) {
            check.message = kMsgCamMasterDescending;
            return check;
        }
    }
    check.pointCount = count;
    return check;
}

void StoreCamParameters(const CamParameters& parameters, CamTableSet& set, int32_t table,
                        std::array<int32_t, kCamTableCount>& value1142,
                        std::array<int32_t, kCamTableCount>& value1144) {
    if (!CamIndexOk(table)) return;
    set.value1022[table] = parameters.value1022;
    set.value1093[table] = parameters.value1093;
    set.cycleLength[table] = parameters.cycleLength;
    value1142[size_t(table)] = parameters.value1142;
    value1144[size_t(table)] = parameters.value1144;
    set.modeIndex[table] = parameters.modeIndex;
}

CamParameters CamParametersOfTable(const CamTableSet& set, int32_t table,
                                   const std::array<int32_t, kCamTableCount>& value1142,
                                   const std::array<int32_t, kCamTableCount>& value1144) {
    if (!CamIndexOk(table)) return {};
    // One value other than 0 is enough to make the table count as set; its stored values are then
    // returned as they are, even a cycle length of 0 instead of the default 1024.
    const bool neverSet = CamPointCount(set, table) == 0 && set.value1022[table] == 0 &&
                          set.value1093[table] == 0 && set.cycleLength[table] == 0 &&
                          set.modeIndex[table] == 0 && value1142[size_t(table)] == 0 &&
                          value1144[size_t(table)] == 0;
    if (neverSet) return {};
    return {set.value1022[table],     set.value1093[table],     set.cycleLength[table],
            value1142[size_t(table)], value1144[size_t(table)], set.modeIndex[table]};
}

void ComputeCamCurve(const CamTableSet& set, int32_t table, int32_t pointCount, int32_t cycleLength,
                     CamCurveState& state) {
    if (!CamIndexOk(table)) return;
    const auto& master = set.master[table];
    const auto& slave = set.slave[table];
    const int32_t n = std::clamp(pointCount, 0, kCamPointCount);

    state.largestSlave = 0;
    state.negativeSlave = false;
    for (int32_t k = 0; k < n; ++k) {
        // The magnitude is taken in 64 bits because that of the int32 minimum does not fit in 32;
        // it is then held to the int32 maximum.
        state.largestSlave = std::max(
            state.largestSlave,
            int32_t(std::min<int64_t>(std::llabs(int64_t(slave[k])), std::numeric_limits<int32_t>::max())));
        if (slave[k] < -1) state.negativeSlave = true;
    }

    // Master steps in hundreds; 64-bit so that extreme values cannot wrap.
    auto step = [&](int32_t k) { return (int64_t(master[k + 1]) - master[k]) / 100; };
    if (const int64_t d = step(0); d != 0) state.slopes[0] = float(double(slave[0]) / double(d));
    // Covers the uncounted points too and ends at 126, as each slope needs point k + 1. Example:
    // master 100 to 350 gives a step of 250 / 100 = 2, and slave 10 to 50 then gives a slope of 40
    // / 2 = 20.
    for (int32_t k = 1; k <= kCamPointCount - 2; ++k)
        if (const int64_t d = step(k); d != 0)
            state.slopes[size_t(k)] = float(double(int64_t(slave[k + 1]) - slave[k]) / double(d));

    if (n > 0) {
        // Example: with a cycle length of 1024 and a last point at master 800, slave 50, rest is
        // 224 / 100 = 2 and the closing slope -25. Without points there is no last one to start
        // from and the old value stays.
        const int64_t rest = (int64_t(cycleLength) - master[n - 1]) / 100;
        if (rest != 0) state.closingSlope = float(-double(slave[n - 1]) / double(rest));
    }

    // Only integer parts count: a slope of 2.9 enters as 2, and if none reaches a magnitude of 1
    // the peak is 0, which leaves the chart nothing to scale its curves by.
    state.peakSlope = std::abs(CamTruncated(state.slopes[0]));
    state.negativeSlope = false;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t magnitude = std::abs(CamTruncated(state.slopes[size_t(k)]));
        if (magnitude > state.peakSlope) state.peakSlope = magnitude;
        if (state.slopes[size_t(k)] < -1) state.negativeSlope = true;
    }
}

// Ranges and hasCurve keep their defaults, so the points travel along without a curve being drawn.
CamChartData CamEmptyChart(const CamTableSet& set, int32_t table, const CamCurveState& state) {
    CamChartData chart;
    if (!CamIndexOk(table)) return chart;
    chart.master = set.master[table];
    chart.slave = set.slave[table];
    chart.slopes = state.slopes;
    return chart;
}

CamChartData CamChartOfTable(const CamTableSet& set, int32_t table, int32_t pointCount,
                             const CamCurveState& state) {
    CamChartData chart = CamEmptyChart(set, table, state);
    if (!CamIndexOk(table)) return chart;
    chart.pointCount = std::clamp(pointCount, 0, kCamPointCount);
    // The test keeps the default ranges for a table without points; hasCurve is set below in
    // either case.
    if (chart.pointCount != 0) {
        chart.reference = set.value1022[table];
        chart.masterRange = set.cycleLength[table];
        chart.slaveRange = state.largestSlave;
        chart.bipolarSlave = state.negativeSlave;
    }
    chart.peakSlope = float(state.peakSlope);
    chart.closingSlope = state.closingSlope;
    chart.bipolarVelocity = state.negativeSlope;
    chart.hasCurve = true;
    return chart;
}

} // namespace qv
