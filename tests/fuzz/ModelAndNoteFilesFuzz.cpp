// The model description files and the special-device notes file.
#include "FuzzTargets.h"

#include "document/ModelDescriptionFile.h"
#include "document/SpecialElemNoteFile.h"

#include <string_view>

namespace qv::fuzz {

int FuzzModelAndNoteFiles(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ModelDescriptionList lists;
    ParseModelDescriptions(bytes, lists);
    for (const std::string& name : lists.names)
        ModelEntryOfName(lists.names, name);
    ParseSpecialElemNotes(bytes);
    return 0;
}

} // namespace qv::fuzz
