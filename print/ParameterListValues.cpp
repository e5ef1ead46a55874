/*
 * Copies what the parameter list prints out of the project into one plain structure of texts and
 * numbers.
 */
#include "print/ParameterListValues.h"

#include "document/ChannelModeWord.h"
#include "document/ProjectDocument.h"

#include <algorithm>

namespace qv {

ParameterListValues ParameterValuesOf(const ProjectDocument* doc, int32_t family) {
    ParameterListValues v;
    // Comes before the null test, so the rows are filled even without a project.
    v.deviceRows = LatchRowsOfFamily(family);
    if (!doc) return v;
    v.memoryCapacity = doc->programCapacity;
    v.commentCapacity = doc->commentCapacity;
    // The smaller size bounds the copy: with six stored ranges, texts 6 to 9 stay empty, and
    // ranges past the tenth are left out.
    const size_t latches = std::min(v.latchTexts.size(), doc->latchRanges.size());
    std::copy_n(doc->latchRanges.begin(), latches, v.latchTexts.begin());
    const ControllerParameters& p = doc->parameters;
    v.kvx02AdModules = p.counters.kvx02AdModules;
    v.adModules = p.counters.adModules;
    v.kvx02DaChannels = p.counters.kvx02DaChannels;
    v.daChannels = p.counters.daChannels;
    v.adFilter = p.adSettingWord;
    for (size_t k = 0; k < v.adModeWords.size(); ++k)
        v.adModeWords[k] = ChannelModeWord(p.adChannelModes, k);
    for (size_t k = 0; k < v.daModeWords.size(); ++k)
        v.daModeWords[k] = ChannelModeWord(p.daChannelModes, k);
    return v;
}

} // namespace qv
