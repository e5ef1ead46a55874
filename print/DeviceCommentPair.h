#pragma once
// One entry of the device comment list: a device and its comment.
#include <string>

namespace qv {

struct DeviceCommentPair {
    std::string strDevice;
    std::string strComment;

    bool operator==(const DeviceCommentPair&) const = default;
};

} // namespace qv
