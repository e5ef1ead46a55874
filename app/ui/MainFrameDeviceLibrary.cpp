#include "app/ui/MainFrameDeviceLibrary.h"

#include "canopen/ui/CEdsWizardDlg.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "platform/Paths.h"
#include "platform/ShellDeletePath.h"

#include <map>

namespace qv {

MainFrameDeviceLibrary::MainFrameDeviceLibrary(std::string programDir, CCJTreeCtrl& tree, QWidget& window)
    : m_library(std::move(programDir)), m_tree(tree), m_window(window) {}

void MainFrameDeviceLibrary::FillEdsTree() {
    m_library.FillEdsTree();
    m_tree.clear();
    std::map<int32_t, QTreeWidgetItem*> items;
    for (const EdsTreeItem& entry : m_library.TreeItems()) {
        const auto parent = items.find(entry.parentData);
        items[entry.data] =
            m_tree.InsertItem(entry.text, parent == items.end() ? nullptr : parent->second, entry.data);
    }
    for (const EdsTreeItem& entry : m_library.TreeItems())
        if (entry.expanded) items[entry.data]->setExpanded(true);
}

void MainFrameDeviceLibrary::OnEdsWizard() {
    // The folder chooser starts beside the program.
    CEdsWizardDlg wizard(
        m_library, [this] { FillEdsTree(); }, TrashFolder(), ExecutableDir(), &m_window);
    wizard.exec();
}

} // namespace qv
