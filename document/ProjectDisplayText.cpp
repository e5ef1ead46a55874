// The display switch's pass over the document's texts, and the texts a
// read from the controller put in.
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "core/statement/DisplayTextConversion.h"
#include "core/statement/StatementText.h"
#include "document/ProjectDocument.h"

namespace qv {

void ProjectDocument::ConvertProgramTexts() {
    for (ProgramEntry& entry : programs) {
        entry.name = ConvertDisplayText(entry.name);
        if (!entry.program) continue;
        switch (entry.kind) {
        case ProgramKind::IL:
            static_cast<CBooleanProgram&>(*entry.program).ConvertRowTexts();
            break;
        case ProgramKind::Ladder:
            static_cast<CLadderProgram&>(*entry.program).ConvertRowTexts();
            break;
        case ProgramKind::SFC:
            static_cast<CSFCProgram&>(*entry.program).ConvertBlockTexts();
            break;
        case ProgramKind::FBD:
            static_cast<CFBDProgram&>(*entry.program).ConvertNetworkTexts();
            break;
        default:
            break;
        }
    }
}

void ProjectDocument::ConvertCommentTexts() {
    if (comments) comments->ConvertAllTexts();
    for (PLabelAlias& alias : aliases)
        alias.alias = ConvertDisplayText(alias.alias);
}

void ProjectDocument::ConvertDocumentTexts() {
    for (std::string& text : documentTexts)
        text = ConvertDisplayText(text);
}

void ProjectDocument::ConvertTextScript() {
    ConvertProgramTexts();
    ConvertCommentTexts();
    title = ConvertDisplayText(title);
    description = ConvertDisplayText(description);
    ConvertDocumentTexts();
}

void ProjectDocument::NoteTextsReadFromController(ControllerReadParts parts) {
    std::vector<std::string> texts;
    {
        const DisplayTextConversionScope collecting(texts);
        if (parts.programs) ConvertProgramTexts();
        if (parts.comments) ConvertCommentTexts();
        if (parts.documents) ConvertDocumentTexts();
    }
    if (!texts.empty()) textOrigins.AddSource(texts);
}

} // namespace qv
