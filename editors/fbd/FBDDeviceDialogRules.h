#pragma once
// The rules of the device element dialogs (X input; Y and M; S, T and C):
// the device list of the model family, the item a device text selects, the
// typing filter of the combo box and the device text OK makes. Families 0
// to 3 have fixed lists; families 4 and above take the model's ranges.
#include "core/controller/ControllerModel.h"
#include "editors/fbd/FBDEditFilter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

enum class FBDDeviceKind { X, Y, M, S, T, C };

char DeviceKindLetter(FBDDeviceKind kind);
// The kind of a device element code (70000 X ... 70005 C).
FBDDeviceKind DeviceKindOfCode(int32_t elementCode);

// The numbers a device dialog offers, as closed ranges in list order.
struct FBDDeviceSpan {
    int32_t first;
    int32_t last;
};
std::vector<FBDDeviceSpan> DeviceListSpans(FBDDeviceKind kind, int32_t family, const DeviceRanges& ranges);
// X000-X377 and Y000-Y377 in octal with three digits; the others in decimal.
std::vector<std::string> DeviceListItems(FBDDeviceKind kind, int32_t family, const DeviceRanges& ranges);
// The item of a device text; -1 when the list does not offer its number.
int32_t DeviceListItemOf(FBDDeviceKind kind, int32_t family, const DeviceRanges& ranges,
                         const std::string& deviceText);
// The combo box's edit limit in characters.
int32_t DeviceTextLimit(FBDDeviceKind kind);
// The filter of each change of the combo box's text: the kind's letter
// first, then decimal digits. Whether the number exists is OK's to judge.
FBDEditVerdict DeviceTypingVerdict(FBDDeviceKind kind, const std::string& text);

struct FBDDeviceAnswer {
    std::string deviceText;
    bool accepted = false; // the list offers the number
};
// X and Y get three digits; M, S, T and C lose their leading zeros. A number
// the list lacks (X8, X400, a gap of the model) is not accepted.
FBDDeviceAnswer ComposeDeviceText(FBDDeviceKind kind, int32_t family, const DeviceRanges& ranges,
                                  const std::string& comboText);

} // namespace qv
