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
#include "platform/ShownPath.h"
#include "platform/UiServices.h"
#include "print/HeaderFooterText.h"

#include <algorithm>
#include <optional>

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

// How many characters of a text the switch's messages show, and how many
// texts they name.
constexpr size_t kShownCharacters = 40;
constexpr size_t kNamedTexts = 10;

// The text, held in code page cp, as the messages show it: its first
// characters, read in that code page whichever code page the interface
// shows.
std::string ShownText(std::string_view text, CodePage cp) {
    const std::string utf8 = ToUtf8(text, cp);
    std::string_view rest = utf8;
    for (size_t n = 0; n < kShownCharacters && !rest.empty(); ++n) {
        const Utf8Sequence sequence = ReadUtf8Sequence(rest);
        rest.remove_prefix(std::max<size_t>({sequence.length, sequence.skipped, 1}));
    }
    return ShownPath(std::string_view(utf8).substr(0, utf8.size() - rest.size()));
}

// The code page the user reads the project's texts in, asked with the text
// the plan names in the reading of each; nothing when the user cancels.
std::optional<CodePage> AskCodePage(const std::string& text) {
    const CodePage system = SystemCodePage();
    const CodePage other = system == CodePage::Big5_950 ? CodePage::Gbk936 : CodePage::Big5_950;
    const int answer =
        Ui().MessageBox(Format(ResourceString(DisplaySwitchText::WhichCodePage).c_str(), CodePageName(system),
                               ShownText(text, system).c_str(), CodePageName(other),
                               ShownText(text, other).c_str(), CodePageName(system), CodePageName(other)),
                        {}, MsgBox::YesNoCancel | MsgBox::IconQuestion);
    if (answer == MsgBox::IdYes) return system;
    if (answer == MsgBox::IdNo) return other;
    return std::nullopt;
}

// The message that names the texts a switch into the other code page could
// not take there: how many places hold them, and the first of them.
std::string UnwritableMessage(const ScriptSwitchPlan& plan, const std::vector<std::string>& texts) {
    size_t places = 0;
    for (const std::string& text : texts)
        places += std::find(plan.unwritable.begin(), plan.unwritable.end(), text) != plan.unwritable.end();
    std::string named;
    for (size_t i = 0; i < plan.unwritable.size() && i < kNamedTexts; ++i)
        named += (i ? "\n" : "") + ShownText(plan.unwritable[i], plan.from.codePage);
    return Format(ResourceString(DisplaySwitchText::TextsUnwritable).c_str(), int(places),
                  CodePageName(plan.to.codePage), named.c_str());
}

// Converts the project's texts as one plan, after asking the user which
// code page they are in when the texts do not tell. What the switch has to
// say afterwards: how many texts it left, or which texts kept it from
// converting any; nothing when the user cancelled.
std::optional<std::string> SwitchProjectTexts(DisplaySwitchHost& host, ProjectDocument& doc) {
    std::vector<std::string> texts;
    {
        const DisplayTextConversionScope collecting(texts);
        PassProjectTexts(host, doc);
    }
    const ScriptSwitchMemory* previous = doc.lastDisplaySwitch ? &*doc.lastDisplaySwitch : nullptr;
    ScriptSwitchPlan plan = PlanScriptSwitch(texts, SystemCodePage(), previous);
    if (plan.undecided) {
        const std::optional<CodePage> chosen = AskCodePage(*plan.undecided);
        if (!chosen) return std::nullopt;
        plan = PlanScriptSwitch(texts, SystemCodePage(), nullptr, chosen);
    }
    if (!plan.unwritable.empty()) return UnwritableMessage(plan, texts);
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
    if (plan.leftTexts == 0) return std::string();
    return Format(ResourceString(DisplaySwitchText::TextsLeft).c_str(), int(plan.leftTexts));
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

} // namespace qv
