// The project tree's handlers of the main frame: clicks, context menus,
// dropping a program onto another, renaming.
#include "app/FbdPaletteTree.h"
#include "app/MainFrame.h"
#include "canopen/EdsNode.h"
#include "canopen/NetworkViewController.h"
#include "document/ProjectDocument.h"
#include "editors/EditorView.h"
#include "platform/UiServices.h"

namespace qv {

namespace {

// The device-library tree gives catalogue entry n the item data 1000 + n.
constexpr int32_t kFirstCatalogueItem = 1000;

} // namespace

ProjectTreeContent MainFrame::TreeContent() const {
    if (!m_doc) return {};
    std::vector<std::string> programs;
    for (const ProgramEntry& entry : m_doc->programs)
        programs.push_back(entry.name);
    std::vector<std::string> tables;
    for (const DeviceValueTable& table : m_records.valueTables)
        tables.push_back(table.name);
    ProjectTreeContent content = BuildProjectTreeContent(programs, tables);
    if (m_viewKind == ViewKind::FBD) {
        const std::vector<ProjectTreeItem> palette = FbdPaletteTreeItems();
        content.items.insert(content.items.end(), palette.begin(), palette.end());
    }
    return content;
}

bool MainFrame::ChoosePaletteTool() {
    const int32_t data = m_window.TreeCaretData();
    if (!IsFbdPaletteItem(data) || m_viewKind != ViewKind::FBD) return false;
    // While simulating the palette chooses nothing.
    if (IsSimulating()) return true;
    if (EditorView* view = m_window.ActiveView()) view->SetPlacementTool(FbdPaletteTool(data));
    return true;
}

void MainFrame::OnTreeEscape() {
    if (m_viewKind != ViewKind::FBD) return;
    if (EditorView* view = m_window.ActiveView(); view && view->PlacementTool() != 0)
        view->SetPlacementTool(0);
}

void MainFrame::BuildProjectTree() {
    m_window.SetProjectTree(TreeContent());
}

void MainFrame::SelectActiveProgramItem() {
    if (m_curProgram >= 0) m_window.SetTreeCaretData(TreeData::FirstProgram + m_curProgram);
}

void MainFrame::RestoreTreeSelection() {
    m_window.SetTreeCaretData(m_lastTreeItem);
}

void MainFrame::OnTreeSelect() {
    if (m_viewKind == ViewKind::Network || ChoosePaletteTool()) return;
    const int32_t data = m_window.TreeCaretData();
    if (!IsProgramItem(data) || !m_doc || ProjectHeld()) return;
    m_lastTreeItem = data;
    ActivateProgram(data - TreeData::FirstProgram);
    m_treeClickArmed = true;
}

void MainFrame::OnTreeContextMenu() {
    if (m_viewKind == ViewKind::Network || !m_doc || ChoosePaletteTool()) return;
    const int32_t data = m_window.TreeCaretData();
    if (data == TreeData::None || data == TreeData::Root) return;
    if (IsProgramItem(data)) {
        ActivateProgram(data - TreeData::FirstProgram);
        // The program shown is the one clicked: the tree comes back to it
        // when the editor shown takes the focus.
        m_lastTreeItem = data;
    }
    const int32_t menu = TreeContextMenuFor(data);
    // While simulating the menus are not shown.
    if (menu == 0 || IsSimulating()) return;
    // Showing the program may have moved the tree under the pointer (a tool
    // bar row comes or goes) and taken its focus: the highlight, the menu and
    // its commands still belong to the item clicked.
    m_window.SetTreeCaretData(data);
    m_treeMenuItem = data;
    m_window.ShowTreeMenu(menu);
    m_treeMenuItem = TreeData::None;
}

int32_t MainFrame::TreeCommandItem() const {
    return m_treeMenuItem != TreeData::None ? m_treeMenuItem : m_window.TreeCaretData();
}

void MainFrame::OnTreeDoubleClick(int32_t data) {
    if (m_viewKind == ViewKind::Network) {
        AddCatalogueNode(data);
        return;
    }
    if (data <= TreeData::Root) return;
    if (data >= TreeData::Parameters && data <= TreeData::LastParameters) {
        m_lastTreeItem = data;
        m_window.PostCommand(FrameCommand::Parameters);
    } else if (data == TreeData::Comments) {
        m_lastTreeItem = data;
        m_window.PostCommand(FrameCommand::UsedDevices);
    } else if (IsElementTableItem(data)) {
        m_lastTreeItem = data;
        OnEditValueTable(data - TreeData::FirstElementTable);
    }
}

void MainFrame::SetEdsCatalogue(std::vector<EdsCatalogueEntry> catalogue) {
    m_edsCatalogue = std::move(catalogue);
    m_records.edsCatalogue = m_edsCatalogue;
}

void MainFrame::AddCatalogueNode(int32_t itemData) {
    // A transfer of the network on the worker would overwrite the node.
    if (itemData == TreeData::None || itemData == TreeData::Root || ProjectHeld()) return;
    EditorView* view = m_window.ActiveView();
    if (!view) return;
    const int32_t entry = itemData - kFirstCatalogueItem;
    if (entry >= 0 && size_t(entry) < m_records.edsCatalogue.size()) {
        // The node takes its description, identity and PDOs from the EDS
        // file; a file that cannot be read gives no node.
        std::string refusal;
        std::optional<CNetworkNode> node = MakeLibraryNode(m_records.edsCatalogue[size_t(entry)], refusal);
        if (!node) {
            Ui().MessageBox(refusal, {}, MsgBox::IconWarning);
            return;
        }
        NetworkViewController(m_records.canNodes).AddNode(std::move(*node));
    }
    // Whatever the item was, the view is redrawn and the project marked.
    view->Refresh();
    MarkProjectModified();
}

bool MainFrame::TreeDropAllowed(int32_t dataUnderCursor) const {
    return (!m_doc || m_doc->syncUpdate == 0) && !ProjectHeld() && IsProgramItem(dataUnderCursor);
}

void MainFrame::OnTreeDrop(int32_t targetData) {
    if (!m_treeClickArmed || !m_doc || ProjectHeld()) return;
    const int32_t sourceData = m_window.TreeCaretData();
    if (m_doc->syncUpdate != 0 || sourceData == TreeData::None || targetData == TreeData::None) return;
    m_treeClickArmed = false;
    if (!IsProgramItem(sourceData) || !IsProgramItem(targetData)) return;
    const int32_t from = sourceData - TreeData::FirstProgram;
    const int32_t to =
        ProgramDropPosition(from, targetData - TreeData::FirstProgram, int32_t(m_doc->programs.size()));
    if (to < 0) return;
    auto& programs = m_doc->programs;
    ProgramEntry moved = std::move(programs[size_t(from)]);
    programs.erase(programs.begin() + from);
    programs.insert(programs.begin() + to, std::move(moved));
    m_doc->RenumberPrograms();
    m_records.printSettings.ProgramMoved(from, to);
    m_doc->SetActiveProgramIndex(to);
    m_curProgram = to;
    m_lastTreeItem = TreeData::FirstProgram + to;
    BuildProjectTree();
    SelectActiveProgramItem();
    MarkProjectModified();
}

void MainFrame::OnRenameProgram() {
    const int32_t data = TreeCommandItem();
    if (!m_doc || !IsProgramItem(data) || ProjectHeld()) return;
    const size_t index = size_t(data - TreeData::FirstProgram);
    if (index >= m_doc->programs.size()) return;
    std::string name = m_doc->programs[index].name;
    if (!m_window.RunProgramNameDialog(name) || name == m_doc->programs[index].name) return;
    m_doc->programs[index].name = name;
    BuildProjectTree();
    m_window.SetTreeCaretData(data);
    MarkProjectModified();
}

} // namespace qv
