/*
 * Keeps the device library, the frame's catalogue and the library tree in step. FillEdsTree does
 * this in one pass, and the wizard receives it as a callback. In the other direction the tree
 * reports to this object as its listener, and the number stored in an item tells the frame which
 * device is meant.
 */
#include "app/ui/MainFrameDeviceLibrary.h"

#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "canopen/EdsLibraryMessages.h"
#include "canopen/ui/CEdsWizardDlg.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "platform/Paths.h"
#include "platform/ShellDeletePath.h"
#include "platform/UiServices.h"

#include <map>

namespace qv {

MainFrameDeviceLibrary::MainFrameDeviceLibrary(CMainFrame& window, CCJTreeCtrl& tree)
    : m_library(window.Frame().ProgramDir()), m_window(window), m_tree(tree) {
    m_tree.SetNotifyTarget(this);
}

void MainFrameDeviceLibrary::FillEdsTree() {
    m_library.FillEdsTree();
    m_window.Frame().SetEdsCatalogue(m_library.Catalogue());
    m_tree.clear();
    // Maps an entry's number to its item so that later entries find their parent. Parents have to
    // come before their children in TreeItems; an entry whose parent is not in the map yet becomes
    // a top-level item.
    std::map<int32_t, QTreeWidgetItem*> items;
    for (const EdsTreeItem& entry : m_library.TreeItems()) {
        const auto parent = items.find(entry.parentData);
        items[entry.data] =
            m_tree.InsertItem(entry.text, parent == items.end() ? nullptr : parent->second, entry.data);
    }
    // Expanding waits for a second pass, when the children exist too.
    for (const EdsTreeItem& entry : m_library.TreeItems())
        if (entry.expanded) items[entry.data]->setExpanded(true);
    // An installed device whose file went missing is not left out unsaid.
    if (!m_library.UnreadableDevices().empty())
        Ui().MessageBox(EdsUnreadableLibraryMessage(m_library.UnreadableDevices()), {}, MsgBox::IconWarning);
}

void MainFrameDeviceLibrary::OnEdsWizard() {
    // The folder chooser starts beside the program.
    CEdsWizardDlg wizard(
        m_library, m_window.Frame().Records().canNodes, [this] { FillEdsTree(); }, TrashFolder(),
        ExecutableDir(), &m_window);
    wizard.exec();
}

void MainFrameDeviceLibrary::OnTreeDoubleClick(int32_t data) {
    m_window.Frame().OnTreeDoubleClick(data);
}

void MainFrameDeviceLibrary::OnTreeDropOutside(QPoint globalPoint) {
    // Only a drop on the network view itself adds the dragged device.
    if (m_window.Frame().ViewKind() != ViewKind::Network) return;
    // The cast goes from the editor interface to the widget side of the same object; it also gives
    // null when there is no active view.
    auto* view = dynamic_cast<QWidget*>(m_window.ActiveView());
    if (!view || !view->isVisible() || !view->rect().contains(view->mapFromGlobal(globalPoint))) return;
    if (QTreeWidgetItem* item = m_tree.GetSelectedItem())
        m_window.Frame().AddCatalogueNode(m_tree.GetItemData(item));
}

} // namespace qv
