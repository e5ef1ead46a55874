#include "app/display/SaveInOneCodePage.h"

#include "app/display/DisplaySwitch.h"
#include "app/display/ProjectTextMessages.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectTexts.h"
#include "document/ProjectTextsInOneCodePage.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"
#include "platform/UiServices.h"

namespace qv {

bool SettleCodePageForSave(DisplaySwitchHost& host) {
    ProjectDocument* doc = host.GetProjectDoc();
    if (!doc) return true;
    OneCodePageTexts texts;
    for (;;) {
        texts = ProjectTextsInOneCodePage(*doc, RecordTextsOf(host), TextWriterAsks::Yes);
        KeepDecidedCodePages(*doc, texts);
        if (!texts.undecided) break;
        const std::optional<CodePage> chosen = AskCodePage(*texts.undecided);
        if (!chosen) return false;
        doc->textOrigins.Decide(texts.undecided->source, *chosen);
    }
    if (texts.unwritable.empty()) return true;
    const CodePage system = SystemCodePage();
    const char* file = CodePageName(texts.codePage);
    const int answer = Ui().MessageBox(Format(ResourceString(SaveCodePageText::TextsTheFileLacks).c_str(),
                                              file, int(PlacesOf(texts.unwritable)), file,
                                              NamedTexts(texts.unwritable).c_str(), CodePageName(system)),
                                       {}, MsgBox::YesNo | MsgBox::IconWarning);
    if (answer != MsgBox::IdYes) return false;
    if (texts.codePage == system) {
        // The file is in this interface's code page already: what it lacks
        // are texts read from a file of the other one, which go into it as
        // a switch would take them there; the project's own stay as they are.
        std::vector<PlacedText> left;
        if (TakeOtherCodePageTextsIn(*doc, RecordTextsOf(host), left)) {
            doc->RebuildDeviceCommentRows();
            host.ForgetEditHistories();
            host.MarkProjectModified();
            return true;
        }
        if (!left.empty())
            Ui().MessageBox(Format(ResourceString(DisplaySwitchText::TextsUnwritable).c_str(),
                                   int(PlacesOf(left)), CodePageName(system), NamedTexts(left).c_str()),
                            {}, MsgBox::Ok | MsgBox::IconInformation);
        return false;
    }
    // Saved only once every text is in this interface's code page.
    const uint64_t before = doc->textOrigins.Version();
    return SwitchProjectDisplay(host) && doc->textOrigins.Version() != before;
}

} // namespace qv
