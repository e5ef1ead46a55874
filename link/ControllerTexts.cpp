/*
 * Takes the texts a write will send out of the project as encoded copies, and warns about those
 * that cannot go as they are. ControllerTextsOf encodes each text into one struct;
 * SayControllerTextsRewritten gathers the unencoded texts into a single message and changes none
 * of them. Both take the code page from the document, so the warning matches the copy only while
 * the document stays unchanged between the two calls.
 */
#include "link/ControllerTexts.h"

#include "document/CDeviceCommentTable.h"
#include "document/ProjectDocument.h"
#include "link/ControllerTextBytes.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCheck.h"

namespace qv {

ControllerTexts ControllerTextsOf(ProjectDocument& document) {
    QV_ASSERT_UI_THREAD();
    ControllerTexts texts;
    const CodePage cp = document.textCodePage;
    texts.codePage = cp;
    document.EnsureCommentStores();
    // The copy's store holds bytes of the code page, measured so.
    const CodePageBytesScope bytes(cp);
    for (const auto& table : document.GetDeviceComments().Tables())
        for (const CommentEntry& entry : table->Entries())
            texts.comments.SetCommentByKey(table->classKey, entry.number,
                                           ControllerBytesOf(table->TextOf(entry), cp));
    for (const PLabelAlias& alias : document.aliases)
        texts.aliases.push_back({alias.label, ControllerBytesOf(alias.alias, cp)});
    for (const std::string& text : document.documentTexts)
        texts.documents.push_back(ControllerBytesOf(text, cp));
    return texts;
}

void SayControllerTextsRewritten(ProjectDocument& document, const ControllerTextsWritten& parts) {
    QV_ASSERT_UI_THREAD();
    std::vector<std::string> texts;
    if (parts.comments) {
        for (const auto& table : document.GetDeviceComments().Tables())
            for (const CommentEntry& entry : table->Entries())
                texts.emplace_back(table->TextOf(entry));
        for (const PLabelAlias& alias : document.aliases)
            texts.push_back(alias.alias);
    }
    if (parts.documents)
        texts.insert(texts.end(), document.documentTexts.begin(), document.documentTexts.end());
    if (parts.programs) {
        // An empty list means all programs; the indexed loop below then runs zero times, so the
        // two loops never both add names.
        if (parts.programs->empty())
            for (const ProgramEntry& entry : document.programs)
                texts.push_back(entry.name);
        // A negative index becomes a huge size_t and fails the bound check like one past the end,
        // so both are skipped.
        for (const int32_t index : *parts.programs)
            if (size_t(index) < document.programs.size())
                texts.push_back(document.programs[size_t(index)].name);
    }
    if (parts.elementTables)
        for (const DeviceValueTable& table : *parts.elementTables)
            texts.push_back(table.name);
    const std::string message = ControllerTextsRewrittenMessage(texts, document.textCodePage);
    if (!message.empty()) Ui().MessageBox(message, {}, MsgBox::Ok | MsgBox::IconWarning);
}

} // namespace qv
