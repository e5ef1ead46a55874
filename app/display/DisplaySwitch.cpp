#include "app/display/DisplaySwitch.h"

#include "app/display/ProjectTextMessages.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectTexts.h"
#include "editors/EditorView.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"
#include "platform/UiServices.h"

#include <optional>

namespace qv {

void ForgetSwitchIntoOtherCodePage(ProjectDocument& doc) {
    if (doc.lastDisplaySwitch && doc.lastDisplaySwitch->from.codePage != SystemCodePage())
        doc.lastDisplaySwitch.reset();
}

ProjectRecordTexts RecordTextsOf(DisplaySwitchHost& host) {
    return {host.GetPrintSettings(), host.GetValueTables(), host.GetCanNodes()};
}

namespace {

// Converts the project's texts as one plan, after asking the user which
// code page texts read together are in when they do not tell. What the
// switch has to say afterwards: how many texts it left, or which texts kept
// it from converting any; nothing when the user cancelled.
std::optional<std::string> SwitchProjectTexts(DisplaySwitchHost& host, ProjectDocument& doc) {
    const ProjectRecordTexts records = RecordTextsOf(host);
    const PlacedTexts texts = CollectPlacedProjectTexts(doc, records);
    const ScriptSwitchMemory* previous = doc.lastDisplaySwitch ? &*doc.lastDisplaySwitch : nullptr;
    ScriptSwitchPlan plan;
    for (;;) {
        plan = PlanScriptSwitch(texts, doc.textOrigins, SystemCodePage(), previous);
        for (const auto& [source, codePage] : plan.decided)
            doc.textOrigins.Decide(source, codePage);
        if (!plan.undecided) break;
        const std::optional<CodePage> chosen = AskCodePage(*plan.undecided);
        if (!chosen) return std::nullopt;
        doc.textOrigins.Decide(plan.undecided->source, *chosen);
    }
    if (!plan.unwritable.empty())
        return Format(ResourceString(DisplaySwitchText::TextsUnwritable).c_str(),
                      int(PlacesOf(plan.unwritable)), CodePageName(plan.to.codePage),
                      NamedTexts(plan.unwritable).c_str());
    // Each text where the plan found it (a place that holds another text
    // keeps it).
    const bool changed = PlaceProjectTexts(doc, records, plan.results, &texts.texts);
    doc.lastDisplaySwitch = std::move(plan.memory);
    if (changed) {
        // The device-comment rows of IL programs follow the converted comments.
        doc.RebuildDeviceCommentRows();
        host.ForgetEditHistories();
        host.MarkProjectModified();
    }
    // Every text is in the form the switch wrote now.
    doc.textOrigins.Reset(CollectPlacedProjectTexts(doc, records), plan.to);
    if (plan.leftTexts == 0) return std::string();
    return Format(ResourceString(DisplaySwitchText::TextsLeft).c_str(), int(plan.leftTexts));
}

} // namespace

bool SwitchProjectDisplay(DisplaySwitchHost& host) {
    std::string said;
    if (ProjectDocument* doc = host.GetProjectDoc()) {
        const std::optional<std::string> outcome = SwitchProjectTexts(host, *doc);
        if (!outcome) return false;
        said = *outcome;
    } else {
        // Without a project the print slots (those the next project
        // replaces) pass through the conversion with none in force.
        ConvertPrintSlots(host.GetPrintSettings());
    }

    host.InvalidateFrame();
    host.ShowDeviceCommentsAnew();
    // The IL view rebuilds its list twice, as its rebuild command is sent.
    if (host.ViewKind() == ViewKind::IL) {
        host.RebuildActiveViewList();
        host.RebuildActiveViewList();
    }
    host.RebuildProjectTree();
    if (!said.empty()) Ui().MessageBox(said, {}, MsgBox::Ok | MsgBox::IconInformation);
    return true;
}

bool OnDisplaySwitch(DisplaySwitchHost& host) {
    const int answer = Ui().MessageBox(ResourceString(DisplaySwitchText::SaveQuestion),
                                       ResourceString(DisplaySwitchText::SaveCaption),
                                       MsgBox::YesNoCancel | MsgBox::IconQuestion);
    if (answer == MsgBox::IdYes) {
        ProjectDocument* doc = host.GetProjectDoc();
        const uint64_t before = doc ? doc->textOrigins.Version() : 0;
        if (!host.SaveProject()) return false;
        // The save converted the project into this interface's code page
        // first, at the user's choice: that was the switch.
        if (doc && doc->textOrigins.Version() != before) return true;
    } else if (answer != MsgBox::IdNo) {
        return false;
    }
    // No goes on without saving: the project keeps its unsaved changes and
    // still counts as modified.
    return SwitchProjectDisplay(host);
}

} // namespace qv
