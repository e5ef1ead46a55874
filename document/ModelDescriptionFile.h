#pragma once
// The model description files: one per series, a text file in the system code
// page listing the series' models by name, each followed by lines that
// describe it.
//
//   TYPE:MV300-24MR;       a model: its name between "TYPE:" and the line's
//   <description line>     last character; every further line longer than
//   <description line>     4 characters describes the model begun last
//
// Lines end with LF or CR LF and are trimmed of blanks, tabs and CR before
// they are looked at; lines of 4 characters or fewer are left out wherever
// they stand.
#include "document/LocalisedDataFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The models of one file in file order; descriptions[k] belongs to names[k]
// and holds its description lines, each followed by CR LF.
struct ModelDescriptionList {
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
};

enum class ModelFileStatus {
    Read,
    CannotOpen, // missing or unreadable
    TooLarge,   // far larger than any description file; not read
    NotText,    // holds a zero byte
    NoModel,    // holds no "TYPE:" line
};

// Files above this size are refused unread.
inline constexpr size_t kMaxModelFileBytes = 1 << 20;

// Cuts the file's bytes into models. A model without description lines gets
// an empty description, so that names and descriptions stay paired by
// position; lines before the first "TYPE:" line belong to no model and are
// left out. On any status but Read, lists is left as it was.
ModelFileStatus ParseModelDescriptions(std::string_view bytes, ModelDescriptionList& lists);

// Reads a model description file into lists. A file that cannot be used is
// refused with message 61482 and leaves lists as they were. The file at a
// path is taken to be in GBK, as the simplified Chinese files ship; a file
// of one interface language is read in its own (LocalisedDataFile).
ModelFileStatus ReadModelDescriptionFile(const std::string& path, ModelDescriptionList& lists);
ModelFileStatus ReadModelDescriptionFile(const LocalisedDataFile& file, ModelDescriptionList& lists);

// The entry a model list selects for a model name: the last entry with that
// name, byte for byte, or entry 0 when none has it.
int32_t ModelEntryOfName(const std::vector<std::string>& names, std::string_view name);

} // namespace qv
