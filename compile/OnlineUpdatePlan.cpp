#include "compile/OnlineUpdatePlan.h"

#include "core/catalogue/InstrQueries.h"

#include <algorithm>
#include <numeric>

namespace qv {

namespace {

constexpr const char* kNopStatement = "NOP";

int32_t SumOfCounts(const std::vector<int32_t>& counts, size_t first, size_t last) {
    return std::accumulate(counts.begin() + std::ptrdiff_t(first), counts.begin() + std::ptrdiff_t(last), 0);
}

OnlineUpdatePlan Refused(OnlineUpdatePlan plan, int32_t status) {
    plan.status = status;
    plan.statements.clear();
    return plan;
}

} // namespace

bool JoinChangedRanges(const std::vector<RowRange>& ranges, RowRange& span) {
    if (ranges.empty()) return false;
    for (size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].firstRow != ranges[i - 1].lastRow + 1) return false;
    span = {ranges.front().firstRow, ranges.back().lastRow};
    return true;
}

uint16_t DirectoryRecordAddress(int32_t position) {
    return position < 8 ? uint16_t(0xF000 + 16 * position) : uint16_t(0xF400 + 16 * (position - 8));
}

OnlineUpdatePlan PlanOnlineUpdate(const std::vector<CompiledNetwork>& networks, RowRange changedRows,
                                  const ControllerPrograms& controller, int32_t programPosition) {
    OnlineUpdatePlan plan;
    plan.changedRows = changedRows;
    plan.programPosition = programPosition;
    if (programPosition < 0 || size_t(programPosition) >= controller.stepCounts.size())
        return Refused(plan, UpdatePlanStatus::Inconsistent);
    const int32_t oldCount = controller.stepCounts[size_t(programPosition)];
    plan.oldLast = oldCount - 1;

    int32_t start = 0;
    int32_t end = -1;
    for (size_t i = 0; i < networks.size(); ++i) {
        const CompiledNetwork& net = networks[i];
        if (net.firstRow == changedRows.firstRow) start = net.firstStep;
        if (net.lastRow < changedRows.firstRow) {
            plan.networkBefore = int32_t(i);
            // At or after start, not only after it: a first network of a
            // single step (last step 0) ends before the stretch as well.
            if (net.lastStep >= start) start = net.lastStep + 1;
        }
        if (net.lastRow <= changedRows.lastRow && net.lastStep > end) end = net.lastStep;
        if (net.firstRow >= changedRows.firstRow && net.lastRow <= changedRows.lastRow) {
            plan.lastNetworkInRange = int32_t(i);
            for (const std::string& text : net.statementTexts)
                if (GetStatementKind(text) == LineKind::Statement)
                    plan.statements.push_back({0, TextEntryKind::Statement, text, 0});
        }
    }
    end = std::max(end, start - 1);
    plan.start = start;
    plan.end = end;
    plan.size = end - start + 1;
    const int32_t newLast = networks.empty() ? -1 : networks.back().lastStep;
    plan.shrink = plan.oldLast - newLast;
    plan.oldSize = plan.shrink + plan.size;

    if (plan.oldSize < 0) return Refused(plan, UpdatePlanStatus::Inconsistent);
    // A stretch that became shorter goes out at its old length, padded, so
    // the edit carries the larger of the two lengths.
    if (std::max(plan.size, plan.oldSize) > kMaxUpdateWords)
        return Refused(plan, UpdatePlanStatus::TooManySteps);
    plan.newStepCount = oldCount;
    if (plan.Longer())
        plan.newStepCount += plan.size - plan.oldSize;
    else
        plan.size = plan.oldSize;

    const auto& counts = controller.stepCounts;
    const int32_t offset = SumOfCounts(counts, 0, size_t(programPosition));
    plan.address = uint16_t(kProgramAreaAddress + offset + start);
    plan.directoryAddress = DirectoryRecordAddress(programPosition);
    plan.closeTotal = SumOfCounts(counts, 0, counts.size()) - oldCount + plan.newStepCount +
                      (controller.endsWithEnd ? 0 : 1);
    return plan;
}

int32_t EncodeUpdateCode(OnlineUpdatePlan& plan, int32_t& failedIndex) {
    plan.code.fill(0);
    int32_t position = 0;
    return EncodeStatementList(plan.statements, plan.code, plan.size, position, failedIndex);
}

void PadStretchWithNop(std::vector<CompiledNetwork>& networks, const OnlineUpdatePlan& plan) {
    const int32_t shrink = plan.shrink;
    if (shrink <= 0 || networks.empty()) return;
    const std::vector<std::string> nops(size_t(shrink), kNopStatement);
    // The stretch's end is held by the last network inside the changed rows;
    // when the changed rows lost every network, by the network before them,
    // or, at the program's start, by the first network after them (the NOP
    // rows then come first). Every step of the controller's program stays
    // covered by a network, which a later update's addresses rely on.
    int32_t holder = plan.lastNetworkInRange >= 0 ? plan.lastNetworkInRange : plan.networkBefore;
    if (holder >= 0) {
        CompiledNetwork& net = networks[size_t(holder)];
        net.statementTexts.insert(net.statementTexts.end(), nops.begin(), nops.end());
        net.lastStep += shrink;
    } else {
        auto after = std::find_if(networks.begin(), networks.end(),
                                  [&](const CompiledNetwork& net) { return net.firstStep > plan.end; });
        if (after != networks.end()) {
            after->statementTexts.insert(after->statementTexts.begin(), nops.begin(), nops.end());
            after->lastStep += shrink;
            holder = int32_t(after - networks.begin());
        }
    }
    // The holder has moved already (a network of comment rows alone may
    // start after the stretch's end).
    for (size_t i = 0; i < networks.size(); ++i) {
        if (int32_t(i) == holder || networks[i].firstStep <= plan.end) continue;
        networks[i].firstStep += shrink;
        networks[i].lastStep += shrink;
    }
    CompiledNetwork& last = networks.back();
    if (last.lastStep < plan.oldLast) {
        last.statementTexts.insert(last.statementTexts.end(), nops.begin(), nops.end());
        last.lastStep = plan.oldLast;
    }
}

} // namespace qv
