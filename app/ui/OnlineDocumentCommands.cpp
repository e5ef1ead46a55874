// The controller document command (32904): the document dialog on the
// project's document texts, whose reads and writes run on the online
// commands' worker. Its enable rule (monitoring off, model family 0 or 1)
// stays with the main frame's own rules.
#include "app/MainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineTransferState.h"
#include "document/ProjectDocument.h"
#include "link/DocumentTextTransfer.h"
#include "link/OnlineState.h"
#include "link/TransferPrompt.h"
#include "link/ui/CPasswordInputDlg.h"
#include "link/ui/CPlcDocumentDlg.h"
#include "platform/CommandRouter.h"
#include "platform/UiThreadCall.h"

#include <QtCore/QPointer>

namespace qv {

namespace {

constexpr uint32_t kPlcDocumentCommand = 32904;

// The password question of a transfer on the worker, asked on the UI thread.
class DialogTransferPrompt : public TransferPrompt {
public:
    explicit DialogTransferPrompt(QWidget* parent) : m_parent(parent) {}
    bool AskPassword(std::string& password) override {
        bool typed = false;
        CallOnUiThread([&] { typed = CPasswordInputDlg::Ask(m_parent, password); });
        return typed;
    }

private:
    QPointer<QWidget> m_parent;
};

void OpenPlcDocumentDialog(OnlineCommands& commands) {
    ProjectDocument* doc = commands.Frame().GetProjectDoc();
    if (doc == nullptr) return;
    CPlcDocumentDlg::Transfer transfer;
    if (commands.Online().Link()) {
        transfer = [&commands, doc](bool write, ChosenDocuments chosen,
                                    std::function<void(ChosenDocumentsResult)> done) {
            QWidget* parent = commands.DialogParent();
            // The texts as the controller keeps them are made here, where
            // the project's texts are read; the worker only sends them.
            if (write) chosen.texts = DocumentTextsAsWritten(*doc, chosen.texts);
            return commands.Runner().Start<ChosenDocumentsResult>(
                [&commands, doc, write, chosen = std::move(chosen), parent] {
                    DialogTransferPrompt prompt(parent);
                    OnlineState& online = commands.Online();
                    return write ? WriteChosenDocuments(*doc, online, prompt, chosen)
                                 : ReadChosenDocuments(*doc, online, prompt, chosen);
                },
                [&commands, done = std::move(done)](ChosenDocumentsResult result) {
                    if (result.password.entered)
                        KeepControllerPassword(commands.TransferState(), result.password.password,
                                               result.password.level % 4);
                    done(std::move(result));
                });
        };
    }
    CPlcDocumentDlg dialog(doc->documentTexts, std::move(transfer), commands.DialogParent());
    dialog.exec();
}

} // namespace

void RegisterDocumentCommands(OnlineCommands& commands, CommandMap& map) {
    map.OnCommand(kPlcDocumentCommand, [&commands] { OpenPlcDocumentDialog(commands); });
}

} // namespace qv
