#include "canopen/EdsFileExport.h"

#include "platform/File.h"
#include "platform/FileErrorText.h"

#include <cerrno>

namespace qv {

EdsExportResult ExportEdsFile(const std::string& source, const std::string& target) {
    // The source is read whole before the target is touched, and the target
    // is replaced through a temporary file, so exporting a file onto itself
    // leaves it as it was.
    EdsExportResult result;
    std::string bytes;
    if (source.empty()) {
        result.failure = EdsExportResult::Failure::ReadSource;
        result.reason = FileErrorReason(ENOENT);
    } else if (!ReadWholeFile(source, bytes, &result.reason)) {
        result.failure = EdsExportResult::Failure::ReadSource;
    } else if (!WriteFileAtomically(target, bytes, &result.reason)) {
        result.failure = EdsExportResult::Failure::WriteTarget;
    }
    return result;
}

} // namespace qv
