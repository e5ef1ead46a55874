#pragma once
// The controller series that the model dialogs offer, in the order of their
// list: the entry shown, the model description file listing the series'
// models, and the high byte of those models' codes.
#include "document/LocalisedDataFile.h"

#include <cstdint>
#include <string>

namespace qv {

struct ModelSeries {
    const char* entry;
    const char* fileName;
    int32_t highByte;
};

inline constexpr int32_t kModelSeriesCount = 4;
extern const ModelSeries kModelSeries[kModelSeriesCount];

// The series a freshly opened dialog shows (VA100).
inline constexpr int32_t kDefaultModelSeries = 1;

// The series index of a model code, found by its high byte; current when no
// series has it (negative codes included).
int32_t SeriesOfModelCode(int32_t modelCode, int32_t current);

// The path of a series' model description file in folder; empty for an index
// outside the list.
std::string ModelDescriptionPath(const std::string& folder, int32_t series);
// The series' model description file of folder in the running interface
// language (FindLocalisedDataFile); an empty path for an index outside the
// list.
LocalisedDataFile ModelDescriptionFileOf(const std::string& folder, int32_t series);

} // namespace qv
