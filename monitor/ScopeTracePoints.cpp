/*
 * Converts one trace's samples to pixel points, measuring time from the oldest sample so that it
 * sits on the plot's left edge. ScopeTracePolyline keeps every point, while ScopeTraceColumns
 * gathers consecutive samples of the same column in a ScopeColumnRun and emits it when the column
 * changes. Both clear the caller's buffer first, so an empty sample set leaves no points.
 */
#include "monitor/ScopeTracePoints.h"

namespace qv {

namespace {

// The points of one pixel column in the order the line visits them.
struct ScopeColumnRun {
    int32_t x = 0;
    int32_t first = 0;
    int32_t last = 0;
    int32_t low = 0;  // the smallest row
    int32_t high = 0; // the largest row
    bool lowFirst = true;

    void Start(Point p) {
        x = p.x;
        first = last = low = high = p.y;
        lowFirst = true;
    }
    void Add(int32_t y) {
        last = y;
        if (y < low) {
            low = y;
            // The new extreme was reached after the other one.
            lowFirst = high == first;
        } else if (y > high) {
            high = y;
            // If the smallest row is no longer the entry row, the line went down to it before
            // reaching this new largest one.
            lowFirst = low != first;
        }
    }
};

void PushScopePoint(std::vector<Point>& points, Point p) {
    // Dropping a repeat of the last point lets a column with a single row give one point instead
    // of four.
    if (points.empty() || points.back() != p) points.push_back(p);
}

void EmitScopeColumn(const ScopeColumnRun& run, std::vector<Point>& points) {
    // Rows 10, 12, 8, 9 in one column come out unchanged as entry, high, low and exit; any rows
    // visited between those extremes would add no pixels.
    PushScopePoint(points, {run.x, run.first});
    if (run.lowFirst) {
        PushScopePoint(points, {run.x, run.low});
        PushScopePoint(points, {run.x, run.high});
    } else {
        PushScopePoint(points, {run.x, run.high});
        PushScopePoint(points, {run.x, run.low});
    }
    PushScopePoint(points, {run.x, run.last});
}

Point ScopeSamplePoint(const ScopeSamples& samples, size_t trace, size_t i, const ScopeGeometry& geometry,
                  double oldest, double secondsPerDiv, double valuePerDiv) {
    return {ScopeColumn(geometry, samples.Time(i) - oldest, secondsPerDiv),
            ScopeRow(geometry, samples.Value(trace, i), valuePerDiv)};
}

} // namespace

void ScopeTracePolyline(const ScopeSamples& samples, size_t trace, const ScopeGeometry& geometry,
                        double secondsPerDiv, double valuePerDiv, std::vector<Point>& points) {
    points.clear();
    if (samples.Empty()) return;
    const double oldest = samples.OldestTime();
    points.reserve(samples.Size());
    for (size_t i = 0; i < samples.Size(); ++i)
        points.push_back(ScopeSamplePoint(samples, trace, i, geometry, oldest, secondsPerDiv, valuePerDiv));
}

void ScopeTraceColumns(const ScopeSamples& samples, size_t trace, const ScopeGeometry& geometry,
                       double secondsPerDiv, double valuePerDiv, std::vector<Point>& points) {
    points.clear();
    if (samples.Empty()) return;
    const double oldest = samples.OldestTime();
    ScopeColumnRun run;
    run.Start(ScopeSamplePoint(samples, trace, 0, geometry, oldest, secondsPerDiv, valuePerDiv));
    for (size_t i = 1; i < samples.Size(); ++i) {
        const Point p = ScopeSamplePoint(samples, trace, i, geometry, oldest, secondsPerDiv, valuePerDiv);
        if (p.x == run.x) {
            run.Add(p.y);
            continue;
        }
        EmitScopeColumn(run, points);
        run.Start(p);
    }
    // The loop emits a column only when the next one starts, so the last column, or a lone sample,
    // has to be emitted here.
    EmitScopeColumn(run, points);
}

} // namespace qv
