#pragma once
// Where the models find the comment of a device. The project document's
// comment stores implement it.
#include <string>

namespace qv {

class DeviceCommentSource {
public:
    virtual ~DeviceCommentSource() = default;
    // The comment of a device such as X000 or D8000; "" when it has none or
    // the text names no device.
    virtual std::string GetComment(const std::string& device) const = 0;
};

} // namespace qv
