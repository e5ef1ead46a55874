#include "canopen/EdsFileExport.h"

#include "platform/File.h"

namespace qv {

bool ExportEdsFile(const std::string& source, const std::string& target) {
    // The source is read whole before the target is touched, and the target
    // is replaced through a temporary file, so exporting a file onto itself
    // leaves it as it was.
    std::string bytes;
    if (source.empty() || !ReadWholeFile(source, bytes)) return false;
    return WriteFileAtomically(target, bytes);
}

} // namespace qv
