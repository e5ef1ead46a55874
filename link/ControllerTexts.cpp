#include "link/ControllerTexts.h"

#include "document/CDeviceCommentTable.h"
#include "document/ProjectDocument.h"
#include "document/ProjectTextsInOneCodePage.h"
#include "platform/UiThreadCheck.h"

namespace qv {

ControllerTexts ControllerTextsOf(ProjectDocument& document) {
    QV_ASSERT_UI_THREAD();
    ControllerTexts texts;
    document.EnsureCommentStores();
    // The project holds its texts as they are written only while 'written'
    // lives, on this thread, with nothing painted meanwhile.
    const DocumentTextsWritten written(document);
    for (const auto& table : document.GetDeviceComments().Tables())
        for (const CommentEntry& entry : table->Entries())
            texts.comments.SetCommentByKey(table->classKey, entry.number, std::string(table->TextOf(entry)));
    texts.aliases = document.aliases;
    texts.documents.assign(document.documentTexts.begin(), document.documentTexts.end());
    return texts;
}

} // namespace qv
