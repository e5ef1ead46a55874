/*
 * Restores the stored bytes when the field returns merely their converted form.
 */
#include "canopen/ui/UnchangedTextBytes.h"

#include "platform/qt/QtText.h"

namespace qv {

void KeepBytesIfUnchanged(const std::string& stored, std::string& read) {
    if (read != stored && read == ToCodePage(ToQString(stored))) read = stored;
}

} // namespace qv
