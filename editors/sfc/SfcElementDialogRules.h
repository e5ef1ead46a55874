#pragma once
// The element dialog's rules without the window: which kinds it offers at a
// cell, the label of each kind, which fields a kind uses, the name limit,
// and how the chart view prepares the dialog for a tool or for the element
// under the cursor.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CSFCChart;

// The kinds in list order for the chart's answer at the cell (0 initial-step
// cell, 1 step cell, 2 connecting cell); the vertical line always ends it.
std::vector<int32_t> SfcOfferedKinds(int32_t offered);
// String id of a kind's list label; 0 for other kinds.
int32_t SfcKindLabelId(int32_t kind);

struct SfcElementFieldStates {
    bool number = true;
    bool name = true;
};
SfcElementFieldStates SfcFieldStatesOf(int32_t kind);

// The name as the element record holds it: at most 49 bytes as it is written
// in the project's code page, never cutting a character.
inline constexpr size_t kSfcNameMaxBytes = 49;
std::string SfcLimitName(const std::string& name);

// What the chart view hands the dialog.
struct SfcElementDialogSetup {
    int32_t kind = -1;
    std::string number;
    std::string name;
    int32_t lock = 0;
    int32_t edit = 0;
    int32_t offered = 0;
};

// Prepares the dialog for a tool code, or -1 for the element in the cell:
// 1 open it, 0 open nothing (an empty cell), 6 the SFC error to report.
int32_t PrepareSfcElementDialog(CSFCChart& chart, int32_t row, int32_t column, int32_t toolCode,
                                SfcElementDialogSetup& setup);

} // namespace qv
