/*
 * Links model codes to controller series and series to their description files, with the position
 * in one table as the shared index.
 */
#include "document/ModelSeries.h"

#include "platform/Paths.h"

namespace qv {

const ModelSeries kModelSeries[kModelSeriesCount] = {
    {"KVX03", "kvx03.spe", 0x00},
    {"VA100", "kvx04_1.spe", 0x10},
    {"MV200", "kvx04_2.spe", 0x11},
    {"MV300", "kvx04_3.spe", 0x12},
};

int32_t SeriesOfModelCode(int32_t modelCode, int32_t current) {
    // Without this test a small negative code such as -5 would divide to 0 and be taken for KVX03.
    if (modelCode < 0) return current;
    for (int32_t i = 0; i < kModelSeriesCount; ++i)
        if (modelCode / 256 == kModelSeries[i].highByte) return i;
    return current;
}

std::string ModelDescriptionPath(const std::string& folder, int32_t series) {
    if (series < 0 || series >= kModelSeriesCount) return {};
    return JoinPath(folder, kModelSeries[series].fileName);
}

LocalisedDataFile ModelDescriptionFileOf(const std::string& folder, int32_t series) {
    if (series < 0 || series >= kModelSeriesCount) return {};
    return FindLocalisedDataFile(folder, kModelSeries[series].fileName);
}

} // namespace qv
