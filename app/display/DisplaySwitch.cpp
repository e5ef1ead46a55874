#include "app/display/DisplaySwitch.h"

#include "core/services/ResourceStrings.h"
#include "core/statement/DisplayTextConversion.h"
#include "document/DeviceValueTable.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "editors/EditorView.h"
#include "platform/CodePage.h"
#include "platform/UiServices.h"
#include "print/HeaderFooterText.h"

namespace qv {

void ConvertPrintSlots(PrintSettings& settings) {
    for (size_t k = 0; k < settings.szHeader.size(); ++k) {
        settings.szHeader[k] = CutSlotText(ConvertDisplayText(settings.szHeader[k]));
        settings.szFooter[k] = CutSlotText(ConvertDisplayText(settings.szFooter[k]));
    }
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

    if (ProjectDocument* doc = host.GetProjectDoc()) {
        const ProjectDocument::DisplayRecoding recoding = doc->NextDisplayRecoding();
        const DisplayTextConversionScope conversion(recoding.from, recoding.to);
        doc->ConvertTextScript();
        ConvertPrintSlots(host.GetPrintSettings());
        for (DeviceValueTable& table : host.GetValueTables())
            table.name = ConvertDisplayText(table.name);
        doc->NoteDisplaySwitched();
        if (conversion.ChangedAny()) host.MarkProjectModified();
    } else {
        // Without a project the print slots (those the next project
        // replaces) pass through the conversion with none in force.
        ConvertPrintSlots(host.GetPrintSettings());
    }

    host.InvalidateFrame();
    // The IL view rebuilds its list twice, as its rebuild command is sent.
    if (host.ViewKind() == ViewKind::IL) {
        host.RebuildActiveViewList();
        host.RebuildActiveViewList();
    }
    host.RebuildProjectTree();
    return true;
}

} // namespace qv
