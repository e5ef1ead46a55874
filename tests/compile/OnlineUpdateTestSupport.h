#pragma once
// A compiled program for the on-line update tests, as the compile and the
// rebuild of the ladder leave it: three networks over rows 0-1, 2-3 and 4-5,
// each statement one word. The middle network is the changed one; the
// controller still holds the program with that stretch at its old length.
#include "compile/OnlineUpdatePlan.h"
#include "core/ladder/LadderTypes.h"

#include <string>
#include <vector>

namespace qv::test {

// A network of `words` one-word statements "LD <device><i>" after a block
// comment line, at steps firstStep on.
inline CompiledNetwork OneWordNetwork(int32_t firstRow, int32_t lastRow, int32_t firstStep, int32_t words,
                                      const std::string& device) {
    CompiledNetwork net{firstRow, lastRow, firstStep, firstStep + words - 1, 0, 0, {"* " + device}};
    for (int32_t i = 0; i < words; ++i)
        net.statementTexts.push_back("LD " + device + std::to_string(i));
    return net;
}

// Program position 1 of three; the other two occupy 50 and 30 words.
inline constexpr int32_t kEditedPosition = 1;
inline constexpr int32_t kWordsBefore = 50;
inline constexpr int32_t kWordsAfter = 30;
// The networks around the changed rows: 10 steps before, 5 after.
inline constexpr int32_t kStepsBeforeStretch = 10;
inline constexpr int32_t kStepsAfterStretch = 5;
inline constexpr RowRange kChangedRows{2, 3};

inline std::vector<CompiledNetwork> ThreeNetworks(int32_t stretchWords) {
    return {OneWordNetwork(0, 1, 0, kStepsBeforeStretch, "X"),
            OneWordNetwork(2, 3, kStepsBeforeStretch, stretchWords, "M"),
            OneWordNetwork(4, 5, kStepsBeforeStretch + stretchWords, kStepsAfterStretch, "Y")};
}

// The controller's record of the project with the stretch oldWords long.
inline ControllerPrograms ControllerWithStretch(int32_t oldWords, int32_t endsWithEnd = 1) {
    return {{kWordsBefore, kStepsBeforeStretch + oldWords + kStepsAfterStretch, kWordsAfter}, endsWithEnd};
}

} // namespace qv::test
