// The display switch's pass over the project's texts.
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "core/statement/StatementText.h"
#include "document/ProjectDocument.h"

namespace qv {

void ProjectDocument::ConvertTextScript() {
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
    if (comments) comments->ConvertAllTexts();
    for (PLabelAlias& alias : aliases)
        alias.alias = ConvertDisplayText(alias.alias);
    title = ConvertDisplayText(title);
    description = ConvertDisplayText(description);
    for (std::string& text : documentTexts)
        text = ConvertDisplayText(text);
}

} // namespace qv
