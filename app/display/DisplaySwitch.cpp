#include "app/display/DisplaySwitch.h"

#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectTexts.h"
#include "editors/EditorView.h"
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"
#include "platform/UiServices.h"

namespace qv {

ProjectRecordTexts RecordTextsOf(DisplaySwitchHost& host) {
    return {host.GetPrintSettings(), host.GetValueTables(), host.GetCanNodes()};
}

namespace {

void RefreshFrame(DisplaySwitchHost& host) {
    host.InvalidateFrame();
    host.ShowDeviceCommentsAnew();
    // The IL view rebuilds its list twice, as its rebuild command is sent.
    if (host.ViewKind() == ViewKind::IL) {
        host.RebuildActiveViewList();
        host.RebuildActiveViewList();
    }
    host.RebuildProjectTree();
}

} // namespace

void ShowRewrittenTexts(DisplaySwitchHost& host, ProjectDocument& doc) {
    doc.RebuildDeviceCommentRows();
    host.ForgetEditHistories();
    host.MarkProjectModified();
    RefreshFrame(host);
}

void SwitchProjectDisplay(DisplaySwitchHost& host) {
    ProjectDocument* doc = host.GetProjectDoc();
    if (!doc) {
        // Without a project the print slots (those the next project
        // replaces) pass through the conversion with none in force.
        ConvertPrintSlots(host.GetPrintSettings());
        RefreshFrame(host);
        return;
    }
    const ProjectRecordTexts records = RecordTextsOf(host);
    const PlacedTexts texts = CollectPlacedProjectTexts(*doc, records);
    const ScriptSwitchMemory* previous = doc->lastDisplaySwitch ? &*doc->lastDisplaySwitch : nullptr;
    ScriptSwitchPlan plan = PlanScriptSwitch(texts, doc->textCodePage, previous);
    // Byte rules (a print slot's length among them) measure in the new code
    // page from here on.
    doc->textCodePage = plan.to;
    SetSystemCodePage(plan.to);
    const bool changed = PlaceProjectTexts(*doc, records, plan.results);
    doc->lastDisplaySwitch = std::move(plan.memory);
    if (changed)
        ShowRewrittenTexts(host, *doc);
    else
        RefreshFrame(host);
}

bool OnDisplaySwitch(DisplaySwitchHost& host) {
    const int answer = Ui().MessageBox(ResourceString(DisplaySwitchText::SaveQuestion),
                                       ResourceString(DisplaySwitchText::SaveCaption),
                                       MsgBox::YesNoCancel | MsgBox::IconQuestion);
    if (answer == MsgBox::IdYes) {
        if (!host.SaveProject()) return false;
    } else if (answer != MsgBox::IdNo) {
        return false;
    }
    // No goes on without saving: the project keeps its unsaved changes and
    // still counts as modified.
    SwitchProjectDisplay(host);
    return true;
}

} // namespace qv
