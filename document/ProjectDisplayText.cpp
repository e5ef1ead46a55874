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

void ProjectDocument::ConvertProgramTexts() {
    for (ProgramEntry& entry : programs) {
        entry.name =
            ConvertDisplayText(entry.name, {TextPlaceKind::ProgramName, 0, uint32_t(kMaxProgramNameBytes)});
        ConvertProgramRowTexts(entry);
    }
}

void ProjectDocument::ConvertCommentTexts() {
    if (comments) comments->ConvertAllTexts();
    for (PLabelAlias& alias : aliases)
        alias.alias = ConvertDisplayText(alias.alias, {TextPlaceKind::Alias, alias.label});
}

void ProjectDocument::ConvertDocumentTexts() {
    for (size_t i = 0; i < documentTexts.size(); ++i)
        documentTexts[i] = ConvertDisplayText(
            documentTexts[i], {TextPlaceKind::DocumentText, int64_t(i), uint32_t(kMaxDocumentTextBytes)});
}

void ProjectDocument::ConvertTextScript() {
    ConvertProgramTexts();
    ConvertCommentTexts();
    title = ConvertDisplayText(title, {TextPlaceKind::Title, 0, uint32_t(kMaxTitleBytes)});
    description =
        ConvertDisplayText(description, {TextPlaceKind::Description, 0, uint32_t(kMaxDescriptionBytes)});
    ConvertDocumentTexts();
}

void ProjectDocument::NoteTextsReadFromController(ControllerReadParts parts) {
    PlacedTexts texts;
    {
        const DisplayTextConversionScope collecting(texts.texts, &texts.places);
        if (parts.programs) ConvertProgramTexts();
        if (parts.comments) ConvertCommentTexts();
        if (parts.documents) ConvertDocumentTexts();
    }
    if (!texts.texts.empty()) textOrigins.AddSource(texts);
}

void ProjectDocument::NoteTextsImportedInto(int32_t index) {
    if (!IsValidProgramIndex(index)) return;
    // The program's name was typed: it is the interface's.
    PlacedTexts texts;
    {
        const DisplayTextConversionScope collecting(texts.texts, &texts.places);
        ConvertProgramRowTexts(programs[size_t(index)]);
    }
    if (!texts.texts.empty()) textOrigins.AddSource(texts);
}

} // namespace qv
