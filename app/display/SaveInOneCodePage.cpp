#include "app/display/SaveInOneCodePage.h"

#include "app/display/DisplaySwitch.h"
#include "app/display/ProjectTextMessages.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectTexts.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace qv {

bool SettleCodePageForSave(DisplaySwitchHost& host) {
    ProjectDocument* doc = host.GetProjectDoc();
    if (!doc) return true;
    const CodePage system = SystemCodePage();
    const std::vector<TextSource>& sources = doc->textOrigins.Sources();
    if (std::all_of(sources.begin(), sources.end(),
                    [system](const TextSource& source) { return source.codePage == system; }))
        return true;
    const PlacedTexts texts = CollectPlacedProjectTexts(*doc, RecordTextsOf(host));
    FileTextsPlan plan;
    for (;;) {
        plan = PlanFileTexts(texts, doc->textOrigins, system);
        for (const auto& [source, codePage] : plan.decided)
            doc->textOrigins.Decide(source, codePage);
        if (!plan.undecided) break;
        const std::optional<CodePage> chosen = AskCodePage(*plan.undecided);
        if (!chosen) return false;
        doc->textOrigins.Decide(plan.undecided->source, *chosen);
    }
    if (plan.unwritable.empty()) return true;
    const char* file = CodePageName(*plan.codePage);
    const int answer = Ui().MessageBox(Format(ResourceString(SaveCodePageText::TextsTheFileLacks).c_str(),
                                              file, int(PlacesOf(plan.unwritable)), file,
                                              NamedTexts(plan.unwritable).c_str(), CodePageName(system)),
                                       {}, MsgBox::YesNo | MsgBox::IconWarning);
    if (answer != MsgBox::IdYes) return false;
    // Saved only once every text is in this interface's code page.
    const uint64_t before = doc->textOrigins.Version();
    return SwitchProjectDisplay(host) && doc->textOrigins.Version() != before;
}

} // namespace qv
