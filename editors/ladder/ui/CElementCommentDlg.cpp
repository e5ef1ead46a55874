/*
 * Builds the dialog's caption from a resource text followed directly by the bracketed device name.
 */
#include "editors/ladder/ui/CElementCommentDlg.h"

#include "core/services/ResourceStrings.h"

namespace qv {

namespace {
constexpr int32_t kDeviceWord = 61600;
} // namespace

std::string CElementCommentDlg::Caption() const {
    return ResourceString(kDeviceWord) + "[" + m_device + "]";
}

} // namespace qv
