// The scope chart without its window: the sample rings and their window of
// four divisions, the traces and arrows, where things are drawn, the value
// labels, the traces cut to pixel columns, and the rows a 2-pixel trace
// covers in each column.
#include "monitor/ScopeChart.h"
#include "monitor/ScopeGeometry.h"
#include "monitor/ScopePainter.h"
#include "monitor/ScopeTracePoints.h"
#include "monitor/ScopeTraceSpans.h"

#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace qv {
namespace {

ScopeSamples::Values Same(double value) {
    ScopeSamples::Values values;
    values.fill(value);
    return values;
}

TEST(ScopeSamples, RingsKeepTheirOrderAcrossWrapsAndGrowth) {
    ScopeSamples samples;
    // Grows while the window fills, then wraps many times at a steady size.
    for (int i = 0; i < 5000; ++i) {
        ScopeSamples::Values values;
        for (size_t t = 0; t < values.size(); ++t)
            values[t] = i * 10.0 + double(t);
        samples.Append(i * 0.1, values);
        samples.TrimTo(i < 2000 ? 1.0e9 : 30.0);
    }
    ASSERT_EQ(samples.Size(), 301u);
    for (size_t i = 0; i < samples.Size(); ++i) {
        const int n = 4699 + int(i);
        EXPECT_DOUBLE_EQ(samples.Time(i), n * 0.1);
        EXPECT_EQ(samples.Value(7, i), n * 10.0 + 7.0);
    }
    samples.Clear();
    EXPECT_TRUE(samples.Empty());
    samples.Append(1.0, Same(3.0));
    EXPECT_EQ(samples.NewestValue(2), 3.0);
}

TEST(ScopeChart, TheWindowHoldsFourDivisions) {
    ScopeChart chart;
    for (int i = 0; i <= 300; ++i)
        chart.AddSamples(i * 0.1, Same(0.0));
    // 5.0 s a division: the last 20 s, about 200 samples.
    EXPECT_NEAR(double(chart.Samples().Size()), 201.0, 1.0);
    EXPECT_LE(chart.Samples().NewestTime() - chart.Samples().OldestTime(), 20.0);
    // Down to 2.0 s: the next sample trims to 8 s.
    for (int i = 0; i < 30; ++i)
        chart.ClickArrow(ScopeArrow::Left);
    EXPECT_NEAR(chart.m_dSecondsPerDiv, 2.0, 1e-9);
    chart.AddSamples(30.1, Same(0.0));
    EXPECT_LE(chart.Samples().NewestTime() - chart.Samples().OldestTime(), 8.0 + 1e-9);
    EXPECT_NEAR(double(chart.Samples().Size()), 81.0, 1.0);
}

TEST(ScopeChart, ArrowsStepTheTimeScaleNeverBelowATenth) {
    struct Case {
        double from;
        ScopeArrow arrow;
        double to;
    };
    const Case cases[] = {
        {5.0, ScopeArrow::Right, 5.1}, {5.0, ScopeArrow::Left, 4.9}, {0.1, ScopeArrow::Left, 0.1},
        {0.15, ScopeArrow::Left, 0.1}, {0.2, ScopeArrow::Left, 0.1}, {0.1, ScopeArrow::Right, 0.2},
        {5.0, ScopeArrow::None, 5.0},
    };
    for (const Case& c : cases) {
        ScopeChart chart;
        chart.m_dSecondsPerDiv = c.from;
        chart.ClickArrow(c.arrow);
        EXPECT_NEAR(chart.m_dSecondsPerDiv, c.to, 1e-9) << c.from;
        EXPECT_GE(chart.m_dSecondsPerDiv, 0.1);
    }
}

TEST(ScopeChart, TraceSlots) {
    ScopeChart chart;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(chart.AddTrace(Rgb(uint8_t(i), 0, 0)));
    EXPECT_FALSE(chart.AddTrace(Rgb(9, 0, 0)));
    ASSERT_TRUE(chart.RemoveTrace(2));
    EXPECT_EQ(chart.TraceCount(), 7);
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(chart.TraceColour(i), Rgb(uint8_t(i + 1), 0, 0));
    EXPECT_EQ(chart.TraceColour(7), Rgb(255, 255, 255));
    EXPECT_FALSE(chart.RemoveTrace(8));
    EXPECT_FALSE(chart.SetTraceColor(-1, 0));
    EXPECT_TRUE(chart.SetTraceColor(7, Rgb(1, 2, 3)));
    EXPECT_FALSE(chart.SetValueScale(100.0));
    EXPECT_TRUE(chart.SetValueScale(50.0));
}

TEST(ScopeGeometry, InsetsArrowsAndMarkers) {
    const ScopeGeometry g = LayoutScope({600, 300});
    EXPECT_EQ(g.frame, (Rect{3, 3, 597, 297}));
    EXPECT_EQ(g.plot, (Rect{43, 8, 574, 272}));
    EXPECT_EQ(g.arrowStrip.left, 582);
    EXPECT_EQ(g.clip.Bounds(), (Rect{45, 10, 572, 270}));
    EXPECT_EQ(g.zeroY, 8 + 264 / 2);
    // The arrows: C = 587, B = 272.
    EXPECT_TRUE(g.rightArrow.Contains({590, 282}));
    EXPECT_FALSE(g.rightArrow.Contains({584, 282}));
    EXPECT_TRUE(g.leftArrow.Contains({584, 282}));
    EXPECT_EQ(g.rightArrow.Bounds().top, 277);

    // A trigger time of two divisions sits under the middle of the plot.
    const Region time = ScopeTriggerTimeMarker(g, 10.0, 5.0);
    const int32_t middle = g.plot.left + g.plot.Width() / 2;
    EXPECT_TRUE(time.Contains({middle, g.plot.bottom + 20}));
    EXPECT_EQ((time.Bounds().left + time.Bounds().right) / 2, middle);
    const Region level = ScopeTriggerLevelMarker(g, 0.5);
    EXPECT_TRUE(level.Contains({g.frame.left + 12, g.plot.bottom - g.plot.Height() / 2}));

    // Grid: the zero line and a quarter of the height apart on both sides.
    EXPECT_EQ(ScopeGridRows(g), (std::vector<int32_t>{140, 206, 74}));
    EXPECT_EQ(ScopeGridColumns(g), (std::vector<int32_t>{175, 308, 441}));
}

TEST(ScopeGeometry, ValueLabels) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.5, "0.5"},     {-0.5, "-0.5"},   {0.0, "0.0"},  {1.0, "1"},    {400.0, "400"},    {999.0, "999"},
        {12345.0, "12K"}, {-3000.0, "-3K"}, {3.2e6, "3M"}, {7.0e9, "7G"}, {1.0e12, "1000G"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScopeValueText(c.value), c.text) << c.value;
}

// With no traces only the grid is drawn; the time labels still run from 0.0
// to four divisions.
TEST(ScopePainter, EmptyChartDrawsGridAndTimeLabels) {
    ScopeChart chart;
    ScopePainter painter;
    test::RecordingDrawContext dc;
    painter.Paint(dc, chart, LayoutScope({600, 300}), nullptr);
    EXPECT_EQ(dc.texts, (std::vector<std::string>{"0.0", "5.0", "10.0", "15.0", "20.0"}));
    EXPECT_EQ(std::count_if(dc.calls.begin(), dc.calls.end(),
                            [](const std::string& call) { return call.rfind("polyline", 0) == 0; }),
              0);
    EXPECT_EQ(dc.SavedDepth(), 0u);
}

TEST(ScopePainter, LabelsPerChannelInItsColour) {
    ScopeChart chart;
    std::vector<GraphChannel> channels = {
        MakeGraphChannel(Rgb(255, 0, 0), "D0", 16, 0, 400.0f, 0.0f, 100.0),
        MakeGraphChannel(Rgb(0, 255, 0), "D1", 16, 0, 2000.0f, -2000.0f, 100.0),
    };
    ScopePainter painter;
    test::RecordingDrawContext dc;
    painter.Paint(dc, chart, LayoutScope({600, 300}), &channels);
    const std::vector<std::string> labels(dc.styledTexts.begin(), dc.styledTexts.begin() + 6);
    EXPECT_EQ(labels, (std::vector<std::string>{"'200' #ff0000 15", "'0.0' #ff0000 15", "'400' #ff0000 15",
                                                "'0.0' #00ff00 15", "'-2K' #00ff00 15", "'2K' #00ff00 15"}));
}

// Many samples on each pixel column: the columns' cut keeps at most four
// points a column and passes through the same pixels of every column.
TEST(ScopeTracePoints, ColumnsKeepTheExtremesOfEachColumn) {
    const ScopeGeometry g = LayoutScope({600, 300});
    ScopeSamples samples;
    for (int i = 0; i < 10000; ++i) {
        ScopeSamples::Values values{};
        values[0] = 150.0 * std::sin(i * 0.013) + 40.0 * std::sin(i * 1.7);
        samples.Append(i * 0.002, values);
    }
    std::vector<Point> full;
    std::vector<Point> columns;
    ScopeTracePolyline(samples, 0, g, 5.0, 100.0, full);
    ScopeTraceColumns(samples, 0, g, 5.0, 100.0, columns);
    ASSERT_EQ(full.size(), 10000u);
    std::map<int32_t, std::pair<int32_t, int32_t>> spanFull;
    std::map<int32_t, std::pair<int32_t, int32_t>> spanColumns;
    std::map<int32_t, int32_t> perColumn;
    auto span = [](std::map<int32_t, std::pair<int32_t, int32_t>>& spans, Point p) {
        auto [it, added] = spans.emplace(p.x, std::make_pair(p.y, p.y));
        it->second.first = std::min(it->second.first, p.y);
        it->second.second = std::max(it->second.second, p.y);
    };
    for (const Point& p : full)
        span(spanFull, p);
    for (const Point& p : columns) {
        span(spanColumns, p);
        ++perColumn[p.x];
    }
    EXPECT_EQ(spanColumns, spanFull);
    for (const auto& [x, count] : perColumn)
        EXPECT_LE(count, 4) << x;
    // Where the line enters and leaves each column is kept.
    EXPECT_EQ(columns.front(), full.front());
    EXPECT_EQ(columns.back(), full.back());
    EXPECT_LT(columns.size(), full.size() / 2);
}

// The rows a 2-pixel round pen covers, column by column, as a raster engine
// strokes it (pixels whose centre lies within 1 of the line): a run up a
// column, a step to the next column up and down, a flat run, one point.
TEST(ScopeTraceSpans, RowsOfATwoPixelLine) {
    using Spans = std::map<int32_t, ScopeSpan>;
    struct Case {
        const char* name;
        std::vector<Point> points;
        Spans expected;
    };
    const Case cases[] = {
        {"up a column", {{10, 5}, {10, 8}}, {{9, {4, 9}}, {10, {4, 9}}}},
        {"one column down", {{10, 0}, {11, 4}}, {{9, {-1, 2}}, {10, {-1, 5}}, {11, {2, 5}}}},
        {"one column up", {{10, 0}, {11, -5}}, {{9, {-3, 1}}, {10, {-6, 1}}, {11, {-6, -2}}}},
        {"flat", {{10, 3}, {13, 3}}, {{9, {2, 4}}, {10, {2, 4}}, {11, {2, 4}}, {12, {2, 4}}, {13, {2, 4}}}},
        {"a column's extremes joined",
         {{10, 0}, {10, 6}, {10, -2}, {11, 1}},
         {{9, {-3, 7}}, {10, {-3, 7}}, {11, {-1, 2}}}},
        {"one point", {{10, 3}}, {}},
    };
    for (const Case& c : cases) {
        std::vector<ScopeSpan> spans;
        ScopeTraceSpans(c.points, 2, 0, 40, spans);
        ASSERT_EQ(spans.size(), 40u);
        Spans drawn;
        for (size_t x = 0; x < spans.size(); ++x)
            if (!spans[x].Empty()) drawn[int32_t(x)] = spans[x];
        EXPECT_EQ(drawn, c.expected) << c.name;
    }
    // Columns outside the asked range are left out.
    std::vector<ScopeSpan> spans;
    ScopeTraceSpans({{10, 5}, {10, 8}}, 2, 10, 12, spans);
    EXPECT_EQ(spans, (std::vector<ScopeSpan>{{4, 9}, {}}));
}

} // namespace
} // namespace qv
