/*
 * Holds one process-wide version number, the current format's until SetFileFormatVersion replaces
 * it.
 */
#include "core/file/FileFormatVersion.h"

namespace qv {

namespace {
int32_t g_version = kCurrentFileFormatVersion;
}

int32_t FileFormatVersion() {
    return g_version;
}
void SetFileFormatVersion(int32_t version) {
    g_version = version;
}

} // namespace qv
