#include "app/display/DisplaySwitch.h"

#include "core/services/ResourceStrings.h"
#include "core/statement/DisplayTextConversion.h"
#include "document/DeviceValueTable.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "editors/EditorView.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"
#include "platform/UiServices.h"
#include "print/HeaderFooterText.h"

namespace qv {

void ConvertPrintSlots(PrintSettings& settings) {
    for (size_t k = 0; k < settings.szHeader.size(); ++k) {
        settings.szHeader[k] = CutSlotText(ConvertDisplayText(settings.szHeader[k]));
        settings.szFooter[k] = CutSlotText(ConvertDisplayText(settings.szFooter[k]));
    }
}

void ForgetSwitchIntoOtherCodePage(ProjectDocument& doc) {
    if (doc.lastDisplaySwitch && doc.lastDisplaySwitch->from.codePage != SystemCodePage())
        doc.lastDisplaySwitch.reset();
}

namespace {

// Every text the switch converts, each through the display-text conversion.
void PassProjectTexts(DisplaySwitchHost& host, ProjectDocument& doc) {
    doc.ConvertTextScript();
    ConvertPrintSlots(host.GetPrintSettings());
    for (DeviceValueTable& table : host.GetValueTables())
        table.name = ConvertDisplayText(table.name);
}

// Converts the project's texts as one plan; the number of texts left as
// they were.
size_t SwitchProjectTexts(DisplaySwitchHost& host, ProjectDocument& doc) {
    std::vector<std::string> texts;
    {
        const DisplayTextConversionScope collecting(texts);
        PassProjectTexts(host, doc);
    }
    ScriptSwitchPlan plan =
        PlanScriptSwitch(texts, SystemCodePage(), doc.lastDisplaySwitch ? &*doc.lastDisplaySwitch : nullptr);
    bool changed = false;
    {
        const DisplayTextConversionScope replacing(plan.replacements);
        PassProjectTexts(host, doc);
        changed = replacing.ChangedAny();
    }
    doc.lastDisplaySwitch = std::move(plan.memory);
    if (changed) {
        // The device-comment rows of IL programs follow the converted comments.
        doc.RebuildDeviceCommentRows();
        host.ForgetEditHistories();
        host.MarkProjectModified();
    }
    return plan.leftTexts;
}

} // namespace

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

    size_t left = 0;
    if (ProjectDocument* doc = host.GetProjectDoc()) {
        left = SwitchProjectTexts(host, *doc);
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
    if (left > 0)
        Ui().MessageBox(Format(ResourceString(DisplaySwitchText::TextsLeft).c_str(), int(left)), {},
                        MsgBox::Ok | MsgBox::IconInformation);
    return true;
}

} // namespace qv
