/*
 * Turns the bytes of one read into characters: it gathers the texts that were read, lets them
 * decide one code page together, then decodes each part with it. Parts that were not read are
 * skipped and leave the project's own untouched. Gathering must come first, because the element
 * table names are decoded in place.
 */
#include "link/ControllerReadTexts.h"

#include "document/CDeviceCommentTable.h"
#include "document/ProjectDocument.h"
#include "link/ControllerTextBytes.h"
#include "platform/TextCodec.h"

namespace qv {

namespace {

std::vector<std::string> ControllerBytesRead(const ControllerReadTexts& read) {
    std::vector<std::string> bytes;
    if (read.programNames) bytes.insert(bytes.end(), read.programNames->begin(), read.programNames->end());
    if (read.comments) {
        for (const auto& table : read.comments->store.Tables())
            for (const CommentEntry& entry : table->Entries())
                bytes.emplace_back(table->TextOf(entry));
        for (const PLabelAlias& alias : read.comments->aliases)
            bytes.push_back(alias.alias);
    }
    if (read.documents) bytes.insert(bytes.end(), read.documents->begin(), read.documents->end());
    if (read.elementTables)
        for (const DeviceValueTable& table : *read.elementTables)
            bytes.push_back(table.name);
    return bytes;
}

// Builds the decoded store aside under the same class keys and numbers, then replaces the
// project's comments and aliases as a whole, so entries the read did not bring are gone.
void PutControllerComments(ProjectDocument& document, const ControllerReadTexts::Comments& read,
                           CodePage cp) {
    CDeviceCommentStore decoded;
    for (const auto& table : read.store.Tables())
        for (const CommentEntry& entry : table->Entries())
            decoded.SetCommentByKey(table->classKey, entry.number, DecodeText(table->TextOf(entry), cp));
    std::vector<PLabelAlias> aliases;
    for (const PLabelAlias& alias : read.aliases)
        aliases.push_back({alias.label, DecodeText(alias.alias, cp)});
    // The stores must exist before GetDeviceComments hands out the one to assign to.
    document.EnsureCommentStores();
    // The store object stays where the programs point to; its tables change.
    document.GetDeviceComments() = std::move(decoded);
    document.aliases = std::move(aliases);
}

} // namespace

CodePage DecodeControllerTexts(ProjectDocument& document, ControllerReadTexts& read) {
    const CodePage cp = ControllerReadCodePage(ControllerBytesRead(read), document.textCodePage);
    // Names match programs by position and the shorter list ends the loop: with 3 names and 2
    // programs the third is dropped.
    if (read.programNames)
        for (size_t i = 0; i < read.programNames->size() && i < document.programs.size(); ++i)
            document.programs[i].name = DecodeText((*read.programNames)[i], cp);
    if (read.comments) PutControllerComments(document, *read.comments, cp);
    if (read.documents)
        for (size_t i = 0; i < read.documents->size() && i < document.documentTexts.size(); ++i)
            document.documentTexts[i] = DecodeText((*read.documents)[i], cp);
    if (read.elementTables)
        for (DeviceValueTable& table : *read.elementTables)
            table.name = DecodeText(table.name, cp);
    // Emptied so that a second call finds nothing and cannot decode the element table names twice;
    // the tables themselves stay with their owner.
    read = ControllerReadTexts{};
    return cp;
}

void DecodeControllerTexts(std::vector<std::string>& texts, CodePage project) {
    const CodePage cp = ControllerReadCodePage(texts, project);
    for (std::string& text : texts)
        text = DecodeText(text, cp);
}

} // namespace qv
