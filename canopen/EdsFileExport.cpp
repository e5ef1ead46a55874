#include "canopen/EdsFileExport.h"

#include "platform/File.h"
#include "platform/FileErrorText.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace qv {

EdsExportResult ReadEdsExportSource(const std::string& source, std::string& bytes) {
    EdsExportResult result;
    std::error_code error;
    if (source.empty() || (!std::filesystem::exists(source, error) && !error)) {
        result.failure = EdsExportResult::Failure::NoSource;
        result.reason = FileErrorReason(ENOENT);
    } else if (!ReadWholeFile(source, bytes, &result.reason)) {
        result.failure = EdsExportResult::Failure::ReadSource;
    }
    return result;
}

EdsExportResult WriteEdsExport(const std::string& target, const std::string& bytes) {
    EdsExportResult result;
    if (!WriteFileAtomically(target, bytes, &result.reason))
        result.failure = EdsExportResult::Failure::WriteTarget;
    return result;
}

EdsExportResult ExportEdsFile(const std::string& source, const std::string& target) {
    // The source is read whole before the target is touched, and the target
    // is replaced through a temporary file, so exporting a file onto itself
    // leaves it as it was.
    std::string bytes;
    EdsExportResult result = ReadEdsExportSource(source, bytes);
    return result.Ok() ? WriteEdsExport(target, bytes) : result;
}

} // namespace qv
