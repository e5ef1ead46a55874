/*
 * Turns the document's text-token switch on around an ordinary project write, and judges a
 * finished copy by the state of its file trailer alone.
 */
#include "app/AutosaveCopy.h"

#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "document/ProjectFileTrailer.h"

#include <unistd.h>

namespace qv {

std::string OldTextsNotePath(const std::string& copy) {
    return copy + ".texts";
}

int32_t WriteAutosaveCopy(ProjectDocument& doc, const std::string& copy, const ProjectRecords& records) {
    doc.writesTextTokens = true;
    const int32_t written = doc.WriteProjectFile(copy, records);
    doc.writesTextTokens = false;
    // A result of 0 counts as a failed write and leaves the old texts note in place.
    if (written) ::unlink(OldTextsNotePath(copy).c_str());
    return written;
}

std::string AutosaveCopyTextsText(const std::string& copy) {
    if (ReadFileTrailer(copy).state != FileTrailer::State::Damaged) return {};
    return FormatMessageArgs(AutosaveCopyText::TextsDamaged, {});
}

} // namespace qv
