// The memory-map command: what the controller holds is read on the online
// worker into temp/Mem.map in the data folder; the progress window follows
// the reads, and the messages of the parts that failed are shown at the end,
// before "OK".
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CProgressDlg.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/PasswordPromptAdapter.h"
#include "link/MemoryMapRead.h"
#include "link/TransferProgress.h"
#include "platform/CommandRouter.h"
#include "platform/UiServices.h"

#include <QtCore/QPointer>

namespace qv {

namespace {

constexpr uint32_t kMemoryMapCommand = 33006;

} // namespace

void RegisterMemoryMapCommands(OnlineCommands& commands, CommandMap& map) {
    map.OnCommand(kMemoryMapCommand, [&commands] {
        ProjectDocument* document = commands.Frame().GetProjectDoc();
        if (!document) return;
        QPointer<CProgressDlg> window = commands.Window().ProgressDialog();
        const std::string folder = commands.Frame().ProgramDir();
        const bool started = commands.Runner().Start<MemoryMapReadResult>(
            [&commands, document, window, folder] {
                PasswordPromptAdapter prompt(commands.DialogParent());
                TransferProgress progress([window](const ProgressUpdate& update) {
                    if (!window) return;
                    window->show();
                    window->Apply(update);
                });
                return ReadMemoryMap(*document, commands.Online(), prompt, progress, folder);
            },
            [window](MemoryMapReadResult result) {
                if (window) window->hide();
                for (const std::string& message : result.messages)
                    Ui().MessageBox(message);
                if (result.written) Ui().MessageBox("OK");
            });
        (void)started;
    });
    // The reads go through the open project's document.
    map.OnUpdate(kMemoryMapCommand, [&commands](CommandUi& ui) {
        ui.Enable(!commands.Busy() && commands.Online().IsConnected() && commands.Frame().GetProjectDoc());
    });
}

} // namespace qv
