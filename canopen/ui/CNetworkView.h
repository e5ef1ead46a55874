#pragma once
// The network view, the editor of kind 4: the project's CANopen network as
// the controller (the master) and its slaves hanging on a serpentine bus. It
// owns no nodes: it works in place on the node list of the project's records
// (element 0 the master). Selection by click, Ctrl+click and band; the
// context menu 273; Delete and F5; cut, copy and paste through the network
// clipboard file; the master and node dialogs through NetworkDialogs.
#include "canopen/NetworkViewController.h"
#include "canopen/ui/NetworkPictures.h"
#include "editors/EditorHost.h"
#include "editors/EditorView.h"
#include "platform/CommandRouter.h"

#include <QtWidgets/QAbstractScrollArea>

#include <vector>

namespace qv {

class CNetworkView : public QAbstractScrollArea, public EditorView {
    Q_OBJECT

public:
    // Commands of the view's context menu (273).
    static constexpr uint32_t kParameterEdit = 33005;
    static constexpr uint32_t kProperties = 33006;
    static constexpr uint32_t kDelete = 33012;
    static constexpr uint32_t kCut = 33013;
    static constexpr uint32_t kCopy = 33014;
    static constexpr uint32_t kPaste = 33015;
    static constexpr uint32_t kRefresh = 33016;
    static constexpr uint32_t kModifyDevice = 33029;
    // The standard edit commands (Ctrl+C, Ctrl+X, Ctrl+V) of the frame's
    // menus, which reach the view through the router.
    static constexpr uint32_t kEditCopy = 57634;
    static constexpr uint32_t kEditCut = 57635;
    static constexpr uint32_t kEditPaste = 57637;
    static constexpr int32_t kPopupMenu = 273;

    CNetworkView(EditorHost& host, QWidget* parent = nullptr);
    ~CNetworkView() override;

    // EditorView.
    int32_t Kind() const override { return ViewKind::Network; }
    void OnProgramActivated() override { Refresh(); }
    void Refresh() override;
    void DeselectAll() override;
    // Monitoring shows nothing here: the toggle only switches it off.
    void OnMonitorToggle() override;

    // Runs a command of the context menu by its id.
    void RunCommand(uint32_t id);
    const CommandMap& Commands() const { return m_commands; }

    std::vector<CNetworkNode>& Nodes() { return m_controller.Nodes(); }
    const NetworkViewController& Controller() const { return m_controller; }
    // The client width the nodes are placed for.
    int32_t ClientWidth() const;
    // The logical point shown at a point of the viewport.
    Point LogicalPoint(const QPoint& viewportPoint) const;
    // The whole scroll extent painted as the screen shows it.
    QImage RenderNetwork();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void InstallCommands();
    void RegisterCommands();
    void UpdateScrollSizes();
    void LayoutNodes();
    void ShowPopupMenu(const NetworkMenuStates& states);
    bool CutCopyEnabled() const;

    void OnDelete();
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnRefresh();
    void OnProperties();
    void OnParameterEdit();
    void OnModifyDevice();
    void EditNode(size_t index);
    void EditMaster();
    // The placement of the slaves' PDO data (a double click on the master).
    void MapPdos();
    // The network's stored placement settled (PlacementSettling.h) and its
    // W notes made; true when nodes were moved and the user told.
    bool SettlePlacement();
    // After a slave was added, deleted or edited: the project is modified
    // and the W notes are made from the placement as it now is.
    void SlavesChanged();

    EditorHost& m_host;
    // Stands in for the records when the host lends none.
    std::vector<CNetworkNode> m_ownNodes;
    NetworkViewController m_controller;
    NetworkPictures m_pictures;
    CommandMap m_commands;
    CommandRouter* m_router = nullptr;
};

// Registers the network view as the editor of kind 4.
void RegisterNetworkEditor();

} // namespace qv
