/*
 * Generates the statement list of one big chart: an initial step, ten parallel branches, and a
 * last step that joins them and leads back to the start. LargeChartWithMoves writes the whole list
 * for a given density of MOV statements, and LargeChartStatements searches for the density that
 * brings the total of StepsOf to the wanted size. Every step count is asked from the conversion
 * library when a line is added, so that library has to be usable before the first call.
 */
#include "tests/support/sfc/SfcLargeChart.h"

#include "core/services/CVorbixLib.h"

#include <string>

namespace qv::test {

namespace {

constexpr int32_t kLargeChartSteps = 24000;
constexpr int32_t kLargeChartBranches = 10;
// Step rows 4, 7, ..., 292 in every branch.
constexpr int32_t kLargeChartLevels = 97;

void AddLargeChartLine(std::vector<TextEntry>& lines, const std::string& text) {
    lines.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
}

// The statements the compile writes for the chart; percent / 100 moves in
// each action on average.
std::vector<TextEntry> LargeChartWithMoves(int32_t percent) {
    std::vector<TextEntry> lines;
    auto action = [&](int32_t step) {
        AddLargeChartLine(lines, "OUT M" + std::to_string(step));
        // 37 and 100 share no factor, so the starting shares spread evenly over 0 to 99. With
        // percent 250, step 10 starts at 70 and gets two moves (70, 170), while step 0 gets three
        // (0, 100, 200).
        for (int32_t share = step * 37 % 100; share < percent; share += 100)
            AddLargeChartLine(lines, "MOV K" + std::to_string(share) + " D" + std::to_string(step % 7000));
    };
    auto condition = [&](int32_t step) {
        AddLargeChartLine(lines, "LD M" + std::to_string(2000 + step));
        AddLargeChartLine(lines, "AND M" + std::to_string(4000 + step));
    };
    // Numbers run across the branches first: level 1, branch 3 is step 23. The first unused level
    // gives the last step, 980.
    auto stepOf = [](int32_t level, int32_t branch) { return 10 + level * kLargeChartBranches + branch; };
    const int32_t last = stepOf(kLargeChartLevels, 0);

    AddLargeChartLine(lines, "STL S0");
    action(0);
    condition(0);
    for (int32_t b = 0; b < kLargeChartBranches; ++b)
        AddLargeChartLine(lines, "SET S" + std::to_string(stepOf(0, b)));
    // Stops one level early, since each pass also sets the step of the level below.
    for (int32_t level = 0; level + 1 < kLargeChartLevels; ++level)
        for (int32_t b = 0; b < kLargeChartBranches; ++b) {
            AddLargeChartLine(lines, "STL S" + std::to_string(stepOf(level, b)));
            action(stepOf(level, b));
            condition(stepOf(level, b));
            AddLargeChartLine(lines, "SET S" + std::to_string(stepOf(level + 1, b)));
        }
    const int32_t end = kLargeChartLevels - 1;
    for (int32_t b = 0; b < kLargeChartBranches; ++b) {
        AddLargeChartLine(lines, "STL S" + std::to_string(stepOf(end, b)));
        action(stepOf(end, b));
    }
    // The ten end steps are named again in a row, ahead of a single condition, which is what makes
    // the branches converge.
    for (int32_t b = 0; b < kLargeChartBranches; ++b)
        AddLargeChartLine(lines, "STL S" + std::to_string(stepOf(end, b)));
    condition(last);
    AddLargeChartLine(lines, "SET S" + std::to_string(last));
    AddLargeChartLine(lines, "STL S" + std::to_string(last));
    action(last);
    condition(last + 1);
    AddLargeChartLine(lines, "OUT S0");
    AddLargeChartLine(lines, "RET");
    return lines;
}

} // namespace

int32_t StepsOf(const std::vector<TextEntry>& lines) {
    int32_t steps = 0;
    for (const TextEntry& line : lines)
        steps += line.stepCount;
    return steps;
}

const std::vector<TextEntry>& LargeChartStatements() {
    // The fewest moves (up to 1000 %) that reach the step count: the steps
    // grow with the moves, so a binary search finds them.
    static const std::vector<TextEntry> lines = [] {
        // Each pass builds the full list for the middle value, starting with 500. The upper bound
        // itself is never measured.
        int32_t low = 0, high = 1000;
        while (low < high) {
            const int32_t middle = (low + high) / 2;
            if (StepsOf(LargeChartWithMoves(middle)) < kLargeChartSteps)
                low = middle + 1;
            else
                high = middle;
        }
        return LargeChartWithMoves(low);
    }();
    return lines;
}

} // namespace qv::test
