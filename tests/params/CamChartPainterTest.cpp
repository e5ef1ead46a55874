// The cam chart's drawing: the labels of its axes, where the reference
// label goes, the curves' points, and the grid alone when there is nothing
// to scale by.
#include "params/CamChartPainter.h"
#include "platform/ByteString.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qv {
namespace {

using test::RecordingDrawContext;

// A client of 460 x 300: plot 60,20-430,260, H = 220, base line 250,
// middle line 140.
constexpr Rect kCamClient{0, 0, 460, 300};

using Labels = std::vector<std::string>;

TEST(CamChartPainter, AxisLabels) {
    struct Case {
        const char* name;
        CamChartData chart;
        Labels slave;
        Labels velocity;
        Labels master;
    };
    CamChartData bipolar;
    bipolar.bipolarSlave = true;
    bipolar.bipolarVelocity = true;
    bipolar.peakSlope = 3;
    CamChartData drawn;
    drawn.masterRange = 1000;
    drawn.slaveRange = 7;
    drawn.peakSlope = 250;
    const Case cases[] = {
        {"never given a curve",
         CamChartData{},
         {"0", "25", "50", "75", "100"},
         {"0.00", "0.00", "0.00", "0.00", "0.00"},
         {"0", "60", "120", "180", "240", "300", "360"}},
        {"bipolar",
         bipolar,
         {"-100", "-50", "0", "50", "100"},
         {"-3.00", "-1.50", "0.00", "1.50", "3.00"},
         {}},
        {"integer steps",
         drawn,
         {"0", "1", "3", "5", "7"},
         {"0.00", "62.50", "125.00", "187.50", "250.00"},
         {"0", "166", "333", "500", "666", "833", "1000"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CamSlaveLabels(c.chart), c.slave) << c.name;
        EXPECT_EQ(CamVelocityLabels(c.chart), c.velocity) << c.name;
        if (!c.master.empty()) {
            EXPECT_EQ(CamMasterLabels(c.chart), c.master) << c.name;
        }
    }
}

// A drawn text and the box it covers (8 pixels a byte, 16 high).
struct CamDrawnText {
    std::string text;
    int32_t left = 0, top = 0;
    int32_t Right() const { return left + int32_t(text.size()) * RecordingDrawContext::kCharWidth; }
    int32_t Bottom() const { return top + RecordingDrawContext::kLineHeight; }
};

std::vector<CamDrawnText> CamDrawnTexts(const RecordingDrawContext& dc) {
    std::vector<CamDrawnText> texts;
    for (const std::string& call : dc.CallsStartingWith("textout '")) {
        const size_t close = call.rfind('\'');
        CamDrawnText t;
        t.text = call.substr(9, close - 9);
        std::sscanf(call.c_str() + close + 1, " %d,%d", &t.left, &t.top);
        texts.push_back(t);
    }
    return texts;
}

// Every label of the chart stands clear of every other: the slave and
// velocity labels of a row, the reference label and the master labels.
TEST(CamChartPainter, LabelsStandClearOfEachOther) {
    struct Case {
        const char* name;
        int32_t reference;
        bool bipolar;
    };
    const Case cases[] = {
        {"never given a curve", 0, false}, {"on the 50 line", 50, false}, {"just under 25", 24, false},
        {"between lines", 37, false},      {"top line", 100, false},      {"bipolar middle", 0, true},
        {"far below", -5000, false},
    };
    for (const Case& c : cases) {
        CamChartData chart;
        chart.reference = c.reference;
        chart.bipolarSlave = c.bipolar;
        RecordingDrawContext dc;
        PaintCamChart(dc, kCamClient, chart);
        const std::vector<CamDrawnText> texts = CamDrawnTexts(dc);
        ASSERT_EQ(texts.size(), 5u + 5u + 1u + 7u) << c.name;
        for (size_t a = 0; a < texts.size(); ++a)
            for (size_t b = a + 1; b < texts.size(); ++b) {
                const CamDrawnText& p = texts[a];
                const CamDrawnText& q = texts[b];
                const bool apart =
                    p.Right() <= q.left || q.Right() <= p.left || p.Bottom() <= q.top || q.Bottom() <= p.top;
                EXPECT_TRUE(apart) << c.name << ": '" << p.text << "' " << p.left << "," << p.top << " and '"
                                   << q.text << "' " << q.left << "," << q.top;
            }
    }
}

// The reference label is centred on its line where that is clear of the
// grid labels (the slave label above each line, the velocity label below),
// else in the nearest clear place with a leader from the line to it.
TEST(CamChartPainter, ReferenceLabelKeepsClearOfTheGridLabels) {
    struct Case {
        int32_t reference;
        bool bipolar;
        int32_t r;        // the reference line's height
        int32_t labelTop; // the label's top
        bool leader;
    };
    // Grid lines at 250, 195, 140, 85, 30; their labels cover 16 pixels
    // either side, and the reference label keeps 2 more from them.
    const Case cases[] = {
        {0, false, 250, 216, true},       // on the lowest line: the gap above its labels
        {24, false, 197, 213, true},      // just under the 25 line: the gap below its labels
        {37, false, 168, 160, false},     // between the lines: centred
        {100, false, 29, 48, true},       // the top line (250 - 2.2 x 100 truncates to 29)
        {0, true, 140, 106, true},        // on the middle line of a bipolar axis
        {-5000, false, 11250, 216, true}, // far below: not down among the master labels
    };
    for (const Case& c : cases) {
        CamChartData chart;
        chart.reference = c.reference;
        chart.bipolarSlave = c.bipolar;
        RecordingDrawContext dc;
        PaintCamChart(dc, kCamClient, chart);
        const std::string label = std::to_string(c.reference);
        const auto lines = dc.CallsStartingWith("line 61," + std::to_string(c.r) + "-430,");
        EXPECT_FALSE(lines.empty()) << c.reference;
        const int32_t width = int32_t(label.size()) * 8;
        const std::string text =
            "textout '" + label + "' " + std::to_string(55 - width) + "," + std::to_string(c.labelTop);
        EXPECT_NE(std::find(dc.calls.begin(), dc.calls.end(), text), dc.calls.end()) << c.reference;
        const std::string leader = "line 61," + std::to_string(c.r) + "-55," + std::to_string(c.labelTop + 8);
        EXPECT_EQ(std::find(dc.calls.begin(), dc.calls.end(), leader) != dc.calls.end(), c.leader)
            << c.reference;
    }
}

// The vertical grid lines and the master labels use the curves' scale: a
// point at a label's master value lies on that label's line.
TEST(CamChartPainter, GridLinesAndMasterLabelsFollowTheCurvesScale) {
    for (const int32_t range : {360, 1024, 1200, 100000}) {
        CamChartData chart;
        chart.hasCurve = true;
        chart.masterRange = range;
        chart.slaveRange = 50;
        chart.peakSlope = 1;
        const std::vector<std::string> labels = CamMasterLabels(chart);
        chart.pointCount = 5;
        for (size_t k = 0; k < 5; ++k) {
            chart.master[k] = std::stoi(labels[k + 1]);
            chart.slave[k] = int32_t(k * 10);
        }
        RecordingDrawContext dc;
        PaintCamChart(dc, kCamClient, chart);
        const std::vector<Point> curve = CamPositionCurve(chart, CamPlotRect(kCamClient));
        const std::vector<CamDrawnText> texts = CamDrawnTexts(dc);
        for (size_t k = 0; k < 5; ++k) {
            SCOPED_TRACE(labels[k + 1]);
            const int32_t x = curve[k + 1].x;
            // Within the pixel the label's truncated value may lose.
            const bool onLine = !dc.CallsStartingWith(Format("line %d,21-%d,259", x, x)).empty() ||
                                !dc.CallsStartingWith(Format("line %d,21-%d,259", x + 1, x + 1)).empty();
            EXPECT_TRUE(onLine) << range;
            const auto label = std::find_if(texts.begin(), texts.end(), [&](const CamDrawnText& t) {
                return t.text == labels[k + 1] && t.top == 265;
            });
            ASSERT_NE(label, texts.end()) << range;
            EXPECT_LE(std::abs((label->left + label->Right()) / 2 - x), 1) << range;
        }
    }
    // The table: the peak at master 200 of 1024 lies between the
    // lines of 170 (x 121) and 341 (x 183), a sixth of the way on.
    CamChartData chart;
    chart.hasCurve = true;
    chart.masterRange = 1024;
    chart.slaveRange = 50;
    chart.peakSlope = 1;
    chart.pointCount = 3;
    chart.master[0] = 100, chart.slave[0] = 10;
    chart.master[1] = 200, chart.slave[1] = 50;
    chart.master[2] = 300, chart.slave[2] = 0;
    RecordingDrawContext dc;
    PaintCamChart(dc, kCamClient, chart);
    EXPECT_FALSE(dc.CallsStartingWith("line 121,21-121,259").empty());
    EXPECT_FALSE(dc.CallsStartingWith("line 183,21-183,259").empty());
    EXPECT_EQ(CamPositionCurve(chart, CamPlotRect(kCamClient))[2].x, 132);
}

TEST(CamChartPainter, CurvePoints) {
    CamChartData chart;
    chart.hasCurve = true;
    chart.pointCount = 2;
    chart.masterRange = 370;
    chart.slaveRange = 110;
    chart.peakSlope = 10;
    chart.closingSlope = -5.9f;
    chart.bipolarVelocity = true;
    chart.master[0] = 185;
    chart.slave[0] = 55;
    chart.master[1] = 370;
    chart.slave[1] = 110;
    chart.slopes[0] = 10.7f;
    chart.slopes[1] = -10.0f;
    const Rect plot = CamPlotRect(kCamClient);
    EXPECT_EQ(plot.left, 60);
    EXPECT_EQ(plot.bottom, 260);
    // x = 370 / 370 * master + 60; y = 250 - 2 * slave.
    EXPECT_EQ(CamPositionCurve(chart, plot),
              (std::vector<Point>{{60, 250}, {245, 140}, {430, 30}, {430, 250}}));
    // Bipolar: zero at 140, 11 pixels a unit; values truncated first.
    EXPECT_EQ(CamVelocityCurve(chart, plot),
              (std::vector<Point>{{60, 195}, {245, 30}, {430, 250}, {430, 195}}));
}

// A range or the peak slope of 0 leaves nothing to scale by: the grid alone
// (without the reference when the slave range is 0), and nothing divides
// by zero.
TEST(CamChartPainter, NothingToScaleByDrawsTheGridOnly) {
    CamChartData base;
    base.hasCurve = true;
    base.pointCount = 1;
    base.master[0] = 10;
    base.slave[0] = 10;
    base.peakSlope = 2;
    struct Case {
        const char* name;
        int32_t masterRange;
        int32_t slaveRange;
        float peak;
        size_t polylines;
    };
    const Case cases[] = {
        {"all set", 360, 100, 2, 2},
        {"master range 0", 0, 100, 2, 0},
        {"slave range 0", 360, 0, 2, 0},
        {"peak slope 0", 360, 100, 0, 0},
    };
    for (const Case& c : cases) {
        CamChartData chart = base;
        chart.masterRange = c.masterRange;
        chart.slaveRange = c.slaveRange;
        chart.peakSlope = c.peak;
        RecordingDrawContext dc;
        PaintCamChart(dc, kCamClient, chart);
        EXPECT_EQ(dc.CallsStartingWith("polyline").size(), c.polylines) << c.name;
        EXPECT_EQ(dc.SavedDepth(), 0u) << c.name;
    }
}

// Tables at the ends of the value range: labels in full, the reference far
// outside the plot, a slope beyond the int32 range; nothing overflows.
TEST(CamChartPainter, ExtremeValues) {
    CamChartData chart;
    chart.hasCurve = true;
    chart.pointCount = 2;
    chart.masterRange = INT32_MAX;
    chart.slaveRange = INT32_MAX;
    chart.reference = INT32_MIN;
    chart.peakSlope = 3e9f;
    chart.master[0] = 1;
    chart.slave[0] = INT32_MIN + 1;
    chart.master[1] = INT32_MAX;
    chart.slave[1] = INT32_MAX;
    chart.slopes[0] = -4e9f;
    EXPECT_EQ(CamSlaveLabels(chart), (Labels{"0", "536870911", "1073741823", "1610612735", "2147483647"}));
    EXPECT_EQ(CamMasterLabels(chart).back(), "2147483647");
    RecordingDrawContext dc;
    PaintCamChart(dc, kCamClient, chart);
    EXPECT_EQ(dc.CallsStartingWith("polyline").size(), 2u);
    EXPECT_FALSE(dc.CallsStartingWith("line 61,470-430,470").empty());
    chart.slaveRange = 1; // the reference 220 x 2^31 pixels down: held
    RecordingDrawContext held;
    PaintCamChart(held, kCamClient, chart);
    EXPECT_FALSE(held.CallsStartingWith("line 61,16777216-430,16777216").empty());
}

} // namespace
} // namespace qv
