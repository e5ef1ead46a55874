/*
 * Builds the list by composing each device name of the ranges and asking the comment source for
 * it, so the order of the loops is the order of the list.
 */
#include "print/DeviceCommentList.h"

#include "core/devices/DeviceCommentSource.h"
#include "platform/ByteString.h"

#include <string>

namespace qv {
namespace {

void AddIfCommented(const DeviceCommentSource& comments, const std::string& device,
                    std::vector<DeviceCommentPair>& pairs) {
    std::string comment = Trim(comments.GetComment(device));
    if (!comment.empty()) pairs.push_back({device, std::move(comment)});
}

} // namespace

void BuildPrintCommentList(const DeviceCommentSource& comments, std::vector<DeviceCommentPair>& pairs) {
    pairs.clear();
    // The format pads to three octal digits: 8 becomes X010 and 255 becomes X377.
    for (const char* letter : {"X", "Y"})
        for (int n = 0; n <= 255; ++n)
            AddIfCommented(comments, Format("%s%.3o", letter, unsigned(n)), pairs);
    struct DecimalRange {
        char letter;
        int first;
        int last;
    };
    // Both ends are included; M has two rows because 7680 to 7999 are left out.
    static constexpr DecimalRange kRanges[] = {{'M', 0, 7679}, {'M', 8000, 8511}, {'S', 0, 4095},
                                               {'T', 0, 511},  {'C', 0, 255},     {'D', 0, 8511},
                                               {'P', 0, 127},  {'I', 0, 899}};
    for (const DecimalRange& r : kRanges)
        for (int n = r.first; n <= r.last; ++n)
            AddIfCommented(comments, Format("%c%d", r.letter, n), pairs);
    // The letter stands inside these names, so no row above can express them.
    for (char letter : {'A', 'B', 'C', 'D'})
        AddIfCommented(comments, Format("I%c00", letter), pairs);
}

} // namespace qv
