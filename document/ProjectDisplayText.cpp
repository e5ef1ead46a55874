// The pass of the display-text conversion over the document's texts.
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "core/statement/DisplayTextConversion.h"
#include "core/statement/StatementText.h"
#include "document/ProjectDocument.h"
#include "document/ProjectTexts.h"

namespace qv {

// The kind alone selects the cast, so it must match the object's real class. An entry without a
// program, or of a kind not listed, is passed over.
void ProjectDocument::ConvertProgramRowTexts(ProgramEntry& entry) {
    if (!entry.program) return;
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

// Works on any ProjectContent, not just an open document. Each text is replaced by its converted
// form, with a note of the place it belongs to; names, title, description and document texts also
// pass their byte limit.
void PassContentTexts(ProjectContent& content) {
    for (ProgramEntry& entry : content.programs) {
        entry.name =
            ConvertDisplayText(entry.name, {TextPlaceKind::ProgramName, 0, uint32_t(kMaxProgramNameBytes)});
        ProjectDocument::ConvertProgramRowTexts(entry);
    }
    // The store can be null, for instance in content that was moved from.
    if (content.comments) content.comments->ConvertAllTexts();
    // The label tells one alias from another; no byte limit is passed here.
    for (PLabelAlias& alias : content.aliases)
        alias.alias = ConvertDisplayText(alias.alias, {TextPlaceKind::Alias, alias.label});
    content.title = ConvertDisplayText(content.title, {TextPlaceKind::Title, 0, uint32_t(kMaxTitleBytes)});
    content.description = ConvertDisplayText(content.description,
                                             {TextPlaceKind::Description, 0, uint32_t(kMaxDescriptionBytes)});
    std::array<std::string, kDocumentTextCount>& texts = content.documentTexts;
    // The index identifies the text, so the entry at 5 is passed as document text 5 with a limit
    // of 99 bytes.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = ConvertDisplayText(
            texts[i], {TextPlaceKind::DocumentText, int64_t(i), uint32_t(kMaxDocumentTextBytes)});
}

// The document is itself a ProjectContent, so the pass changes its own texts in place.
void ProjectDocument::ConvertTextScript() {
    PassContentTexts(*this);
}

} // namespace qv
