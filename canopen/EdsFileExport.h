#pragma once
// Saving a copy of a node's EDS file where the user chooses.
#include <string>

namespace qv {

struct EdsExportResult {
    enum class Failure {
        None,
        NoSource,    // the node has no EDS file, or its file is no longer there
        ReadSource,  // the node's EDS file could not be read
        WriteTarget, // the chosen file could not be written
    };
    Failure failure = Failure::None;
    std::string reason; // the system's reason

    bool Ok() const { return failure == Failure::None; }
};

// The source file read whole into bytes, before a target is asked for: a
// node whose file is gone is refused before the user chooses where to put
// its copy.
EdsExportResult ReadEdsExportSource(const std::string& source, std::string& bytes);
// Writes what ReadEdsExportSource read to the target, replaced only once
// the copy is complete; on failure the target is unchanged.
EdsExportResult WriteEdsExport(const std::string& target, const std::string& bytes);

// Both in turn: the source file copied whole to the target (which may be
// the source itself). On failure the target is unchanged and the result
// says which file failed and why.
EdsExportResult ExportEdsFile(const std::string& source, const std::string& target);

} // namespace qv
