#pragma once
// The rules of the cam table dialog without its controls: the text of the
// list's cells and their values, the point count of a table, the check of a
// table taken from the list (ValidateTable), and what drawing a table
// computes (the slopes between its points, the closing slope back to the
// cycle's end, the peak slope and the slave range) for the chart.
#include "document/CamTableSet.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr int32_t kMsgCamMasterDescending = 63039; // the master values must increase
inline constexpr int32_t kMsgCamRowIncomplete = 63040;    // "%d": the row lacks a value
inline constexpr int32_t kMsgCamMasterAboveCycle = 68505; // "%d": a master value exceeds the cycle
// "%d": the largest master value (the last point's) falls short of the cycle.
inline constexpr int32_t kMsgCamLastPointShortOfCycle = 68506;
// The cycle value of a dialog that has not been given one.
inline constexpr int32_t kCamDefaultCycle = 1024;

// The values of the six parameter controls of one table. value1142 and
// value1144 live only in the dialog and in cam files.
struct CamParameters {
    int32_t value1022 = 0;
    int32_t value1093 = 0;
    int32_t cycleLength = kCamDefaultCycle;
    int32_t value1142 = 0;
    int32_t value1144 = 0;
    int32_t modeIndex = 0;
    bool operator==(const CamParameters&) const = default;
};

// The two editable cells of one list row, as typed.
struct CamRowTexts {
    std::string master;
    std::string slave;
};

// The value of a cell: the decimal number at the start of the text, with an
// optional sign; 0 when the text does not start with one. Digits beyond the
// int32 range saturate.
int32_t CamCellValue(std::string_view text);
// The 1-based row of the first cell holding a whole number beyond the
// int32 range that a point is stored and sent in (which CamCellValue would
// saturate); 0 when there is none.
int32_t FirstCamCellPastRange(const std::vector<CamRowTexts>& rows);
// Column 1 of a row: "001" to "128".
std::string CamPointNumberText(int32_t row);
// The rows that show a table: "%d" of each master and slave value.
std::vector<CamRowTexts> CamRowsOfTable(const CamTableSet& set, int32_t table);

// The leading points up to and including the last point whose master or
// slave value is not 0.
int32_t CamPointCount(const CamTableSet& set, int32_t table);

// Every row's values become the table's points.
void TakeCamRows(const std::vector<CamRowTexts>& rows, CamTableSet& set, int32_t table);

// The outcome of checking a table: message 0 and the point count, or the
// message that refused it (row: the 1-based row of 63040; 68505 is shown
// with the cycle value).
struct CamTableCheck {
    int32_t message = 0;
    int32_t row = 0;
    int32_t pointCount = 0;
    bool Ok() const { return message == 0; }
};
// Takes the rows into the table and checks it: no empty cell (the rows
// before an incomplete one, and its master value when it has one, are
// taken all the same), no counted master value above the cycle value, none
// below its predecessor.
CamTableCheck ValidateCamTable(const std::vector<CamRowTexts>& rows, int32_t cycleValue, CamTableSet& set,
                               int32_t table);

// The parameter controls' values stored into the table, and back. A table
// that holds nothing (no point, every parameter 0) was never set: it shows
// the parameters the dialog starts with.
void StoreCamParameters(const CamParameters& parameters, CamTableSet& set, int32_t table,
                        std::array<int32_t, kCamTableCount>& value1142,
                        std::array<int32_t, kCamTableCount>& value1144);
CamParameters CamParametersOfTable(const CamTableSet& set, int32_t table,
                                   const std::array<int32_t, kCamTableCount>& value1142,
                                   const std::array<int32_t, kCamTableCount>& value1144);

// What drawing computes. The slopes and the closing slope keep their
// previous values where a master step is too small to divide by, so the
// state lives for the dialog's run, across tables.
struct CamCurveState {
    std::array<float, kCamPointCount> slopes{};
    float closingSlope = 0;
    int32_t peakSlope = 0;
    bool negativeSlope = false;
    int32_t largestSlave = 0;
    bool negativeSlave = false;
};
// Slopes are slave steps over master steps counted in hundreds (truncated):
// value k for points k and k + 1 (k = 1..126); value 0 is the slave value of
// point 0 over the first master step; value 127 is never set. The closing
// slope leads from the last point back to 0 at the cycle's end. The peak is
// the largest integer magnitude among the counted points' slopes.
void ComputeCamCurve(const CamTableSet& set, int32_t table, int32_t pointCount, int32_t cycleLength,
                     CamCurveState& state);

// What the chart draws (all copies).
struct CamChartData {
    bool hasCurve = false;
    int32_t pointCount = 0;
    int32_t masterRange = 360;
    int32_t slaveRange = 100;
    bool bipolarSlave = false;
    int32_t reference = 0;
    float peakSlope = 0;
    bool bipolarVelocity = false;
    float closingSlope = 0;
    std::array<int32_t, kCamPointCount> master{};
    std::array<int32_t, kCamPointCount> slave{};
    std::array<float, kCamPointCount> slopes{};
};
// The chart of a drawn table: its ranges from the points (the empty grid's
// 360 and 100 for a table without points), the curve state, the points.
CamChartData CamChartOfTable(const CamTableSet& set, int32_t table, int32_t pointCount,
                             const CamCurveState& state);
// The empty grid with the table's points handed over (after a table switch).
CamChartData CamEmptyChart(const CamTableSet& set, int32_t table, const CamCurveState& state);

} // namespace qv
