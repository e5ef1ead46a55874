/*
 * Sets up a simulation run: device memory is cleared outside the latched ranges, logic state, tick
 * counter and error specials are reset, and the steps of the given programs are flattened into one
 * statement list. PrepareSimulation drives this and passes statements to AppendSimStatement, which
 * grows four vectors of SimRunState in step, so one index serves them all. The label tables store
 * those same indices, which is why flow targets are resolved only after the last statement is in
 * place. CollectSimProgramSteps gathers the step lists in the form PrepareSimulation takes.
 */
#include "simulator/SimStatementList.h"

#include "core/controller/ModelFamilies.h"
#include "core/program/CProgramUnit.h"
#include "core/statement/MathExpansion.h"
#include "document/ProjectContent.h"
#include "simulator/SimFlowTargets.h"
#include "simulator/SimOperand.h"
#include "simulator/SimRunState.h"

#include <algorithm>
#include <cstdlib>

namespace qv {

namespace {

constexpr int32_t kKeepImageRelay = 8033;

template <typename T> void ZeroSimRange(std::vector<T>& area, int64_t first, int64_t last) {
    first = std::max<int64_t>(first, 0);
    // Both bounds are inclusive. The size is made signed first, so an empty area gives a last
    // index of -1 and the loop does not run.
    last = std::min<int64_t>(last, int64_t(area.size()) - 1);
    for (int64_t i = first; i <= last; ++i)
        area[size_t(i)] = T{};
}

// Clears [floor, start) and [end, ceiling]: the area outside the latched
// range start..end-1 up to the last clearable element. A start at or below
// the floor clears nothing below (the parameter may be read as the lowest
// number there is, so start - 1 is formed only above the floor).
template <typename T>
void ZeroOutsideLatch(std::vector<T>& area, int64_t floor, int64_t start, int64_t end, int64_t ceiling) {
    if (start > floor) ZeroSimRange(area, floor, std::min(start - 1, ceiling));
    // The element at end is itself cleared. For M with start 500 and end 1024, 0 to 499 are
    // cleared and nothing here, as 1024 lies past 1022; start 0 and end 0 clear all of 0 to 1022.
    ZeroSimRange(area, std::max(end, floor), ceiling);
}

// latch must hold ten numbers, because it is indexed up to 9 without a check. Counter contacts and
// edge memories are cleared whatever the ranges say.
void ClearWithLatch(SimDeviceImage& im, const std::vector<int64_t>& latch) {
    std::fill(im.x.begin(), im.x.end(), 0);
    std::fill(im.y.begin(), im.y.end(), 0);
    ZeroOutsideLatch(im.m, 0, latch[0], latch[1], 1022);
    ZeroOutsideLatch(im.s, 0, latch[2], latch[3], 1022);
    // The retentive timers T246 to T255 keep their state.
    ZeroSimRange(im.tContact, 0, 245), ZeroSimRange(im.tContact, 256, 511);
    ZeroSimRange(im.tValue, 0, 245), ZeroSimRange(im.tValue, 256, 511);
    ZeroSimRange(im.tStamp, 0, 245), ZeroSimRange(im.tStamp, 256, 511);
    // Unlike contact, value and stamp, this is cleared for the retentive timers as well.
    std::fill(im.tSet.begin(), im.tSet.end(), 0);
    ZeroOutsideLatch(im.cValue, 0, latch[4], latch[5], 198);
    ZeroOutsideLatch(im.cValue, 200, latch[6], latch[7], 510);
    std::fill(im.cContact.begin(), im.cContact.end(), 0);
    std::fill(im.cSet.begin(), im.cSet.end(), 0);
    ZeroOutsideLatch(im.d, 0, latch[8], latch[9], 510);
    std::fill(im.v.begin(), im.v.end(), 0);
    std::fill(im.z.begin(), im.z.end(), 0);
    std::fill(im.w.begin(), im.w.end(), 0);
    for (auto* area : {&im.prevX, &im.prevY, &im.prevM, &im.prevS, &im.prevT, &im.prevC})
        std::fill(area->begin(), area->end(), 0);
}

// Indexes directly, so both areas must reach element 8069. D8068 is passed over and keeps its
// value, while M8068 is cleared.
void ResetErrorSpecials(SimDeviceImage& im) {
    im.m[8004] = im.m[8005] = 0;
    im.d[8004] = im.d[8005] = 0;
    for (int32_t k = 8060; k <= 8069; ++k)
        im.m[size_t(k)] = 0;
    for (int32_t k = 8060; k <= 8067; ++k)
        im.d[size_t(k)] = 0;
    im.d[8069] = 0;
}

int32_t LabelNumber(const std::string& text, size_t from) {
    // substr throws when the start lies past the end, so the start is capped at the text's length.
    return SimParseNumber(std::string_view(text).substr(std::min(from, text.size())), 10);
}

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

void DetectLabels(SimRunState& state, const std::string& text, int32_t index) {
    if (text.size() > 3 && text.compare(0, 3, "STL") == 0) {
        // The search starts behind "STL" so that its own S is not found: in "STL S20" it stops at
        // position 4 and the number is read from 5.
        const size_t s = text.find('S', 3);
        if (s != std::string::npos) state.stepLabels.push_back({LabelNumber(text, s + 1), index});
    } else if (text == "RET") {
        // RET goes into the same table as the steps, in list order, with -1 in place of a step
        // number.
        state.stepLabels.push_back({-1, index});
    } else if (text.size() > 1 && text[0] == 'P' && IsDigitChar(text[1])) {
        state.pointerLabels.push_back({LabelNumber(text, 1), index});
    } else if (text.size() > 1 && text[0] == 'I' && IsDigitChar(text[1])) {
        state.interruptLabels.push_back({LabelNumber(text, 1), index});
    } else if (text.size() > 2 && text[0] == 'I' && text[1] >= 'A' && text[1] <= 'D' &&
               IsDigitChar(text[2])) {
        // The letter picks a block of one hundred above 1000: C followed by 5 gives 5 + 1000 + 200
        // = 1205.
        state.interruptLabels.push_back({LabelNumber(text, 2) + 1000 + 100 * (text[1] - 'A'), index});
    }
}

void AppendSimStatement(SimRunState& state, TextEntry entry) {
    // Decoding must come before the move below, which takes the text out of entry.
    state.decoded.push_back(DecodeSimStatement(entry.text, state.ranges));
    state.statements.push_back(std::move(entry));
    state.edges.push_back(0);
    state.tenKeyMemory.push_back(-1);
    DetectLabels(state, state.statements.back().text, int32_t(state.statements.size()) - 1);
}

} // namespace

void PrepareSimulation(SimRunState& state, const std::vector<std::vector<TextEntry>>& programs,
                       const std::vector<std::string>& parameters, const SimStepCounter& stepCount) {
    SimDeviceImage& im = state.image;
    // Any value other than 1 clears the image.
    if (im.m[kKeepImageRelay] != 1) {
        if (parameters.size() < 10) {
            im.ClearAll();
        } else {
            std::vector<int64_t> latch;
            for (size_t k = 0; k < 10; ++k)
                latch.push_back(std::strtol(parameters[k].c_str(), nullptr, 10));
            ClearWithLatch(im, latch);
        }
    }
    state.logic = SimLogicState{};
    state.clockRelays.tickCounter.store(0, std::memory_order_relaxed);
    ResetErrorSpecials(im);

    state.statements.clear();
    state.decoded.clear();
    state.edges.clear();
    state.tenKeyMemory.clear();
    state.stepLabels.clear();
    state.pointerLabels.clear();
    state.interruptLabels.clear();

    const int32_t temporaryStart = MathTemporaryStart(state.ranges.family, state.ranges.dMax);
    for (const std::vector<TextEntry>& steps : programs) {
        // Skipped entries take no place in the list, so a statement's index is not its position in
        // the program's steps.
        for (const TextEntry& entry : steps) {
            if (entry.kind != TextEntryKind::Statement) continue;
            if (!IsMathFamilyStatement(entry.text)) {
                AppendSimStatement(state, entry);
                continue;
            }
            std::vector<std::string> parts;
            SplitMathStatement(entry.text, parts, temporaryStart);
            for (std::string& part : parts) {
                // Calling an empty std::function throws, so without a counter the parts get 0
                // words.
                const int32_t words = stepCount ? stepCount(part) : 0;
                AppendSimStatement(state, TextEntry{words, TextEntryKind::Statement, std::move(part), 0});
            }
        }
    }
    ResolveSimFlowTargets(state);
}

std::vector<std::vector<TextEntry>> CollectSimProgramSteps(const ProjectContent& project) {
    std::vector<std::vector<TextEntry>> steps;
    for (const ProgramEntry& entry : project.programs)
        if (entry.program) steps.push_back(entry.program->m_steps);
    return steps;
}

} // namespace qv
