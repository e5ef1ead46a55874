// The cam table's rules: cell values, the point count, the check of a table
// taken from the list, and what drawing computes for the chart.
#include "params/CamTableEdit.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

std::vector<CamRowTexts> CamZeroRows() {
    return std::vector<CamRowTexts>(kCamPointCount, CamRowTexts{"0", "0"});
}

TEST(CamTableEdit, CellValuesAndPointNumbers) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {{"12", 12},
                          {"-40", -40},
                          {"+7", 7},
                          {"15abc", 15},
                          {"abc", 0},
                          {"", 0},
                          {"- 3", 0},
                          {"2147483647", INT32_MAX},
                          {"-2147483648", INT32_MIN},
                          {"99999999999", INT32_MAX},
                          {"-99999999999", INT32_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(CamCellValue(c.text), c.value) << c.text;
    EXPECT_EQ(CamPointNumberText(1), "001");
    EXPECT_EQ(CamPointNumberText(128), "128");
}

// A cell whose whole number the point's 32 bits cannot hold is found by its
// row; other texts are the cell reading's.
TEST(CamTableEdit, CellsPastTheInt32Range) {
    const struct {
        const char* master;
        const char* slave;
        int32_t row;
    } cases[] = {
        {"2147483647", "-2147483648", 0}, {"2147483648", "0", 3},  {"0", "-2147483649", 3}, {"15abc", "", 0},
        {" 99999999999 ", "1", 3},        {"+2147483648", "1", 3},
    };
    for (const auto& c : cases) {
        std::vector<CamRowTexts> rows = CamZeroRows();
        rows[2] = {c.master, c.slave};
        EXPECT_EQ(FirstCamCellPastRange(rows), c.row) << c.master << " " << c.slave;
    }
}

TEST(CamTableEdit, PointCountEndsAtTheLastNonZeroPoint) {
    CamTableSet set;
    EXPECT_EQ(CamPointCount(set, 2), 0);
    set.slave[2][4] = 1; // rows of zeros inside the range count
    EXPECT_EQ(CamPointCount(set, 2), 5);
    set.master[2][127] = 3;
    EXPECT_EQ(CamPointCount(set, 2), 128);
    EXPECT_EQ(CamPointCount(set, 1), 0);
}

// The check takes the rows before the first incomplete one (and that row's
// master value), then refuses a master value above the cycle and one below
// its predecessor; rows past the last point are not judged.
TEST(CamTableEdit, ValidateTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, CamRowTexts>> rows; // row index and texts over zero rows
        int32_t cycle;
        CamTableCheck check;
    };
    const Case cases[] = {
        {"all zero", {}, 1024, {0, 0, 0}},
        {"ascending", {{0, {"100", "5"}}, {1, {"100", "-9"}}, {2, {"1024", "0"}}}, 1024, {0, 0, 3}},
        {"empty slave in row 3", {{0, {"100", "5"}}, {2, {"300", ""}}}, 1024, {kMsgCamRowIncomplete, 3, 0}},
        {"empty master in row 128", {{127, {"", "1"}}}, 1024, {kMsgCamRowIncomplete, 128, 0}},
        {"above the cycle", {{0, {"100", "5"}}, {1, {"1025", "5"}}}, 1024, {kMsgCamMasterAboveCycle, 0, 0}},
        {"descending", {{0, {"300", "5"}}, {1, {"200", "5"}}}, 1024, {kMsgCamMasterDescending, 0, 0}},
        {"descending to the zeros after the last point", {{0, {"300", "5"}}}, 1024, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<CamRowTexts> rows = CamZeroRows();
        for (const auto& [index, texts] : c.rows)
            rows[size_t(index)] = texts;
        CamTableSet set;
        const CamTableCheck check = ValidateCamTable(rows, c.cycle, set, 5);
        EXPECT_EQ(check.message, c.check.message) << c.name;
        EXPECT_EQ(check.row, c.check.row) << c.name;
        EXPECT_EQ(check.pointCount, c.check.pointCount) << c.name;
    }

    // What an incomplete row leaves behind: the rows before it and its
    // master value; nothing after it.
    CamTableSet set;
    set.slave[0][1] = 77;
    set.master[0][2] = 88;
    std::vector<CamRowTexts> rows = CamZeroRows();
    rows[0] = {"10", "11"};
    rows[1] = {"20", ""};
    rows[2] = {"30", "31"};
    EXPECT_FALSE(ValidateCamTable(rows, 1024, set, 0).Ok());
    EXPECT_EQ(set.master[0][0], 10);
    EXPECT_EQ(set.slave[0][0], 11);
    EXPECT_EQ(set.master[0][1], 20);
    EXPECT_EQ(set.slave[0][1], 77);
    EXPECT_EQ(set.master[0][2], 88);
}

TEST(CamTableEdit, ParametersStoredAndShown) {
    CamTableSet set;
    std::array<int32_t, kCamTableCount> v1142{}, v1144{};
    const CamParameters built;
    EXPECT_EQ(built, (CamParameters{0, 0, 1024, 0, 0, 0}));
    const CamParameters p{1, 2, 3, 4, 5, 6};
    StoreCamParameters(p, set, 7, v1142, v1144);
    EXPECT_EQ(CamParametersOfTable(set, 7, v1142, v1144), p);
    EXPECT_EQ(set.value1022[7], 1);
    EXPECT_EQ(set.modeIndex[7], 6);
    // A table never given parameters nor points shows the built values.
    EXPECT_EQ(CamParametersOfTable(set, 6, v1142, v1144), built);
    // A table that holds anything shows what it holds, a cycle of 0 too.
    using Values = std::array<int32_t, kCamTableCount>;
    using Give = void (*)(CamTableSet&, Values&);
    const Give gives[] = {
        [](CamTableSet& s, Values&) { s.slave[6][127] = 1; },
        [](CamTableSet& s, Values&) { s.master[6][0] = 1; },
        [](CamTableSet& s, Values&) { s.value1093[6] = 1; },
        [](CamTableSet& s, Values&) { s.modeIndex[6] = 1; },
        [](CamTableSet&, Values& v) { v[6] = 1; },
    };
    for (Give give : gives) {
        CamTableSet held;
        Values v{};
        give(held, v);
        EXPECT_EQ(CamParametersOfTable(held, 6, v, v1144).cycleLength, 0);
    }
}

// Slopes: slave steps over master steps in hundreds; a master step below
// 100 keeps the slope it had; value 0 takes point 0's slave value; the
// closing slope leads back to 0 at the cycle's end; the peak is the largest
// integer magnitude over the counted points.
TEST(CamTableEdit, SlopesClosingSlopeAndPeak) {
    CamTableSet set;
    const int32_t masters[] = {100, 300, 350, 600};
    const int32_t slaves[] = {50, 250, 400, -100};
    for (int k = 0; k < 4; ++k) {
        set.master[0][k] = masters[k];
        set.slave[0][k] = slaves[k];
    }
    CamCurveState state;
    state.slopes[2] = 9.5f; // master step 250 / 100 = 2: replaced
    state.slopes[1] = 4.0f; // master step 50: kept
    ComputeCamCurve(set, 0, 4, 1000, state);
    EXPECT_FLOAT_EQ(state.slopes[0], 25.0f); // 50 / (200 / 100)
    EXPECT_FLOAT_EQ(state.slopes[1], 4.0f);
    EXPECT_FLOAT_EQ(state.slopes[2], -250.0f);        // -500 / 2
    EXPECT_FLOAT_EQ(state.slopes[3], 100.0f / -6.0f); // to the zero row: -600 / 100
    EXPECT_FLOAT_EQ(state.slopes[127], 0.0f);
    EXPECT_FLOAT_EQ(state.closingSlope, 100.0f / 4.0f); // 100 / ((1000 - 600) / 100)
    EXPECT_EQ(state.peakSlope, 250);
    EXPECT_TRUE(state.negativeSlope);
    EXPECT_EQ(state.largestSlave, 400);
    EXPECT_TRUE(state.negativeSlave);

    // A last point at the cycle's end keeps the closing slope; a slave of
    // -1 is not negative.
    set.master[0][3] = 1000;
    set.slave[0][3] = -1;
    ComputeCamCurve(set, 0, 4, 1000, state);
    EXPECT_FLOAT_EQ(state.closingSlope, 25.0f);
    EXPECT_FALSE(state.negativeSlave);

    // A slope beyond the int32 range: the peak holds at its largest value.
    CamTableSet steep;
    steep.master[0][0] = 0;
    steep.slave[0][0] = INT32_MIN;
    steep.master[0][1] = 100;
    steep.slave[0][1] = INT32_MAX;
    CamCurveState steepState;
    ComputeCamCurve(steep, 0, 2, 100, steepState);
    EXPECT_EQ(steepState.peakSlope, INT32_MAX);
}

// The chart of a drawn table takes its ranges from the table; a table
// without points shows the empty grid's ranges.
TEST(CamTableEdit, ChartOfATable) {
    CamTableSet set;
    set.master[1][0] = 200;
    set.slave[1][0] = -300;
    set.value1022[1] = 40;
    set.cycleLength[1] = 400;
    CamCurveState state;
    ComputeCamCurve(set, 1, 1, 400, state);
    const CamChartData chart = CamChartOfTable(set, 1, 1, state);
    EXPECT_TRUE(chart.hasCurve);
    EXPECT_EQ(chart.pointCount, 1);
    EXPECT_EQ(chart.masterRange, 400);
    EXPECT_EQ(chart.slaveRange, 300);
    EXPECT_TRUE(chart.bipolarSlave);
    EXPECT_EQ(chart.reference, 40);
    EXPECT_EQ(chart.master[0], 200);

    const CamChartData empty = CamChartOfTable(set, 2, 0, state);
    EXPECT_EQ(empty.masterRange, 360);
    EXPECT_EQ(empty.slaveRange, 100);
    EXPECT_EQ(empty.reference, 0);
    EXPECT_FALSE(empty.bipolarSlave);

    const CamChartData reset = CamEmptyChart(set, 1, state);
    EXPECT_FALSE(reset.hasCurve);
    EXPECT_EQ(reset.masterRange, 360);
    EXPECT_EQ(reset.slave[0], -300) << "the points are handed over";
}

} // namespace
} // namespace qv
