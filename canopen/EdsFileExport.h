#pragma once
// Saving a copy of a node's EDS file where the user chooses.
#include <string>

namespace qv {

struct EdsExportResult {
    enum class Failure {
        None,
        ReadSource,  // the node's EDS file could not be read
        WriteTarget, // the chosen file could not be written
    };
    Failure failure = Failure::None;
    std::string reason; // the system's reason

    bool Ok() const { return failure == Failure::None; }
};

// Copies the source file whole to the target, which is replaced only once
// the copy is complete (the target may be the source itself). On failure
// the target is unchanged and the result says which file failed and why.
EdsExportResult ExportEdsFile(const std::string& source, const std::string& target);

} // namespace qv
