#pragma once
// The comment import: reads the lines of a comma-separated comment file (as
// the export writes them, or as a spreadsheet saves them) into a store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class CControllerModel;
class CDeviceCommentStore;

// A comment text taken from the file holds at most this many bytes.
inline constexpr size_t kMaxImportedCommentBytes = 39;
// A longer line (without its line end) ends the import.
inline constexpr size_t kMaxImportLineBytes = 65534;

struct ImportedComment {
    int32_t classKey = 0;
    int32_t number = 0;
    std::string text; // empty: the device's comment is removed
};

// One line without its line end: the device before the first comma (a
// device of the model, see IsImportableDevice), the comment field after it
// with its quotes undone and a leading apostrophe dropped. Zero bytes are
// dropped from the line first. Later fields are ignored. Nothing for a line
// that does not fit, such as a column title.
std::optional<ImportedComment> ParseCommentCsvLine(std::string_view line, const CControllerModel& model);

// Stores every fitting line of the bytes into the store, in file order;
// lines end with LF or CR LF. Reading stops at a line that is too long;
// the lines before it stay imported.
void ImportCommentCsvBytes(std::string_view bytes, CDeviceCommentStore& store, const CControllerModel& model);

// The file's comments into the store; 61482 and false when it cannot be read.
bool ImportCommentCsv(const std::string& path, CDeviceCommentStore& store, const CControllerModel& model);

} // namespace qv
