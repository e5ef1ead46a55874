/*
 * Draws a project's CANopen network in a scrollable viewport and turns mouse, key, context menu
 * and routed edit commands into changes of its node list. Mouse input is converted to logical
 * coordinates and passed to m_controller; painting, dialogs and commands reach the same nodes
 * through Nodes(), where each node carries its own selected flag. Adding, deleting or editing
 * slaves ends in SlavesChanged, which marks the project modified and then settles the PDO
 * placement. Nodes are laid out again before each drawing, since the list can change between
 * paints. The view takes the router's View level when shown or focused and gives it up on
 * destruction.
 */
#include "canopen/ui/CNetworkView.h"

#include "canopen/NetworkClipboardFile.h"
#include "canopen/NetworkNodeList.h"
#include "canopen/PlacementSettling.h"
#include "canopen/ui/NetworkDialogs.h"
#include "document/CDeviceCommentStore.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "editors/ui/EditorViewRegistry.h"
#include "platform/qt/CMemDC.h"
#include "platform/qt/ResourceMenu.h"

#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

namespace qv {

namespace {

constexpr int kScrollLine = 20;

// The result refers either to the host's records or to the caller's list, so whichever is chosen
// must outlive the controller built on it.
std::vector<CNetworkNode>& NodeListOf(EditorHost& host, std::vector<CNetworkNode>& own) {
    ProjectRecords* records = host.EditableRecords();
    return records ? records->canNodes : own;
}

} // namespace

// m_ownNodes has to be declared before m_controller, because members are initialised in
// declaration order and NodeListOf may hand that list to the controller. It starts with a master
// so that element 0 exists even without records.
CNetworkView::CNetworkView(EditorHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), m_host(host), m_ownNodes{MakeMasterNode()},
      m_controller(NodeListOf(host, m_ownNodes)), m_pictures(host.ProgramDir()) {
    // Every paint covers the whole exposed area, so nothing erases first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    // The layout is computed for the viewport's width, so there is nothing to scroll to sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // The document is looked up on each call, not captured here, so the code page follows the
    // document the host has at that moment.
    m_controller.textCodePage = [this] {
        const ProjectDocument* doc = m_host.GetProjectDoc();
        return doc ? doc->textCodePage : SystemCodePage();
    };
    RegisterCommands();
}

CNetworkView::~CNetworkView() {
    // m_router stays null until the view is first shown or focused. Another view may have
    // installed its commands since, and the comparison keeps its target in place.
    if (m_router && m_router->Target(CommandLevel::View) == &m_commands)
        m_router->SetTarget(CommandLevel::View, nullptr);
}

// ---- Layout and painting -----------------------------------------------------------------

int32_t CNetworkView::ClientWidth() const {
    return viewport()->width();
}

// Only the vertical offset matters: with the bar at 100, a click at viewport y 30 is logical y
// 130.
Point CNetworkView::LogicalPoint(const QPoint& viewportPoint) const {
    return {viewportPoint.x(), viewportPoint.y() + verticalScrollBar()->value()};
}

void CNetworkView::UpdateScrollSizes() {
    const Size extent = NetworkExtent(ClientWidth());
    const int page = viewport()->height();
    // The range is the part of the extent that does not fit: 900 high in a viewport of 600 gives 0
    // to 300, while 400 gives 0 to 0 and hides the bar's travel altogether.
    verticalScrollBar()->setRange(0, std::max(0, extent.cy - page));
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(kScrollLine);
}

void CNetworkView::LayoutNodes() {
    m_controller.Layout(ClientWidth(), m_pictures.LayoutSizes());
}

void CNetworkView::paintEvent(QPaintEvent* event) {
    // Comes before the scroll value is read below: a network that has shrunk reduces the range,
    // and Qt then pulls the value back into it.
    UpdateScrollSizes();
    // Nodes added or moved by others since the last paint get their places.
    LayoutNodes();
    QPainter painter(viewport());
    CMemDC memDc(painter, event->rect(), QPoint(0, verticalScrollBar()->value()));
    DrawNetwork(memDc.Dc(), Nodes(), ClientWidth(), m_pictures, m_controller.Band(), memDc.ClipBox());
}

// Draws from offset 0 and passes no clip box, so the result does not depend on the scroll
// position. The controller's current band is drawn too, as on the screen.
QImage CNetworkView::RenderNetwork() {
    LayoutNodes();
    const Size extent = NetworkExtent(ClientWidth());
    QImage image(extent.cx, extent.cy, QImage::Format_RGB32);
    QPainter painter(&image);
    CMemDC memDc(painter, QRect(0, 0, extent.cx, extent.cy), QPoint(0, 0));
    DrawNetwork(memDc.Dc(), Nodes(), ClientWidth(), m_pictures, m_controller.Band());
    return image;
}

void CNetworkView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
    // A new width changes where the nodes belong, so places are computed here already and mouse
    // input before the next paint meets current ones.
    LayoutNodes();
}

// Replaces the base handling with a full repaint; paintEvent reads the new offset from the scroll
// bar itself, so the deltas are not needed.
void CNetworkView::scrollContentsBy(int, int) {
    viewport()->update();
}

void CNetworkView::Refresh() {
    viewport()->update();
}

void CNetworkView::DeselectAll() {
    ClearSelection(Nodes());
    Refresh();
}

void CNetworkView::OnMonitorToggle() {
    if (!m_host.IsMonitoring()) return;
    m_host.StopMonitoring();
    Refresh();
}

// ---- Mouse and keys --------------------------------------------------------------------------

void CNetworkView::mousePressEvent(QMouseEvent* event) {
    const Point point = LogicalPoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        m_controller.OnLButtonDown(point, (event->modifiers() & Qt::ControlModifier) != 0);
        Refresh();
    } else if (event->button() == Qt::RightButton) {
        const NetworkMenuStates states = m_controller.OnRButtonDown(point);
        // repaint() draws at once, whereas update() would only queue a paint. The picture is thus
        // current before the menu opens and starts its own event loop.
        viewport()->repaint();
        ShowPopupMenu(states);
    }
}

void CNetworkView::mouseMoveEvent(QMouseEvent* event) {
    // buttons() holds all buttons now down, so the equality fails when the right one is held along
    // with the left, and also when none is.
    const bool leftOnly = event->buttons() == Qt::LeftButton &&
                          (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == 0;
    m_controller.OnMouseMove(LogicalPoint(event->position().toPoint()), leftOnly);
    Refresh();
}

void CNetworkView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_controller.OnLButtonUp();
    Refresh();
}

void CNetworkView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The first click of the double click chose the node.
    const int32_t first = FirstSelected(Nodes());
    // Negative means that no node is selected, as after a double click on empty ground.
    if (first < 0) return;
    // A double click on the master opens the PDO mapping; its settings are reached through
    // OnProperties instead.
    if (first == 0) {
        MapPdos();
    } else {
        EditNode(size_t(first));
    }
    Refresh();
}

void CNetworkView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        OnDelete();
    } else if (event->key() == Qt::Key_F5) {
        OnRefresh();
    } else {
        // Other keys go to the base class, which scrolls with the arrow and page keys.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// ---- Commands ---------------------------------------------------------------------------------

void CNetworkView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    InstallCommands();
}

void CNetworkView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    InstallCommands();
}

// Called on both show and focus, because with several views open the last caller holds the View
// level. The router is remembered for the destructor's check.
void CNetworkView::InstallCommands() {
    m_router = &m_host.Router();
    m_router->SetTarget(CommandLevel::View, &m_commands);
}

// Governs the routed cut and copy commands; the context menu takes its states from the controller.
bool CNetworkView::CutCopyEnabled() const {
    return m_host.ProgramEditable() && !m_host.IsSimulating();
}

void CNetworkView::RegisterCommands() {
    // Only the standard edit commands go through the router: the context
    // menu's own ids are shared with commands of the frame's menus.
    const auto cutCopy = [this](CommandUi& ui) { ui.Enable(CutCopyEnabled()); };
    m_commands.OnCommand(kEditCopy, [this] { OnCopy(); });
    m_commands.OnUpdate(kEditCopy, cutCopy);
    m_commands.OnCommand(kEditCut, [this] { OnCut(); });
    m_commands.OnUpdate(kEditCut, cutCopy);
    m_commands.OnCommand(kEditPaste, [this] { OnPaste(); });
}

// Accepts both the context menu's ids and the standard edit ids, which share handlers. An unknown
// id does nothing.
void CNetworkView::RunCommand(uint32_t id) {
    switch (id) {
    case kDelete:
        OnDelete();
        break;
    case kCut:
    case kEditCut:
        OnCut();
        break;
    case kCopy:
    case kEditCopy:
        OnCopy();
        break;
    case kPaste:
    case kEditPaste:
        OnPaste();
        break;
    case kRefresh:
        OnRefresh();
        break;
    case kParameterEdit:
        OnParameterEdit();
        break;
    case kProperties:
        OnProperties();
        break;
    case kModifyDevice:
        OnModifyDevice();
        break;
    default:
        break;
    }
}

void CNetworkView::ShowPopupMenu(const NetworkMenuStates& states) {
    QMenu menu(this);
    FillResourceMenu(menu, kPopupMenu, [&states](QAction& action, uint32_t id) {
        switch (id) {
        case kDelete:
            action.setEnabled(states.deleteEnabled);
            break;
        case kCut:
            action.setEnabled(states.cutEnabled);
            break;
        case kCopy:
            action.setEnabled(states.copyEnabled);
            break;
        case kPaste:
            action.setEnabled(states.pasteEnabled);
            break;
        case kRefresh:
            action.setEnabled(states.refreshEnabled);
            break;
        case kParameterEdit:
            action.setEnabled(states.parameterEditEnabled);
            break;
        case kProperties:
            action.setEnabled(states.propertiesEnabled);
            break;
        default:
            break;
        }
    });
    // exec() returns null when the menu is dismissed. The chosen action belongs to the local menu,
    // so its id is read while the menu still exists.
    if (QAction* chosen = menu.exec(QCursor::pos())) RunCommand(chosen->data().toUInt());
}

void CNetworkView::OnDelete() {
    m_controller.OnDelete();
    SlavesChanged();
    Refresh();
}

void CNetworkView::OnCopy() {
    m_controller.Copy(NetworkClipboardPath(), GetNetworkRecycler());
    Refresh();
}

void CNetworkView::OnCut() {
    // Cut reports whether it took nodes out; without a change the project is not marked modified.
    if (m_controller.Cut(NetworkClipboardPath(), GetNetworkRecycler())) SlavesChanged();
    Refresh();
}

void CNetworkView::OnPaste() {
    const ProjectRecords& records = m_host.Records();
    if (m_controller.Paste(NetworkClipboardPath(), records.edsCatalogue, m_host.ProgramDir()))
        SlavesChanged();
    Refresh();
}

void CNetworkView::OnRefresh() {
    m_controller.OnRefresh();
    Refresh();
}

void CNetworkView::OnProperties() {
    const int32_t first = FirstSelected(Nodes());
    if (first == 0)
        EditMaster();
    else if (first > 0)
        EditNode(size_t(first));
    Refresh();
}

// The dialog edits a copy of the settings, so a Cancel leaves the master untouched. An accepted
// change marks the project but does not settle the slaves' placement.
void CNetworkView::EditMaster() {
    NetworkDialogs* dialogs = GetNetworkDialogs();
    if (!dialogs || Nodes().empty()) return;
    MasterSettings settings = MasterSettingsOf(Nodes()[0]);
    if (!dialogs->EditMaster(this, Nodes(), settings)) return;
    ApplyMasterSettings(Nodes()[0], settings);
    m_host.MarkProjectModified();
}

// As with the master, the dialog works on a copy that is written back on acceptance. The index is
// checked against the current list before use.
void CNetworkView::EditNode(size_t index) {
    NetworkDialogs* dialogs = GetNetworkDialogs();
    if (!dialogs || index >= Nodes().size()) return;
    NodeConfiguration configuration = NodeConfigurationOf(Nodes(), index);
    if (!dialogs->EditNode(this, Nodes(), index, configuration)) return;
    ApplyNodeConfiguration(Nodes()[index], configuration);
    SlavesChanged();
}

void CNetworkView::OnParameterEdit() {
    NetworkDialogs* dialogs = GetNetworkDialogs();
    if (!dialogs) return;
    // Starts at 1 to pass over the master. Each selected slave gets its own dialog in turn, and
    // each accepted one is settled before the next opens.
    for (size_t i = 1; i < Nodes().size(); ++i)
        if (Nodes()[i].selected && dialogs->EditParameters(this, Nodes(), i)) SlavesChanged();
    Refresh();
}

bool CNetworkView::SettlePlacement() {
    ProjectDocument* document = m_host.GetProjectDoc();
    if (!document) return false;
    // Must come before specialNotes is dereferenced below.
    document->EnsureCommentStores();
    return SettleNetworkPlacement(Nodes(), *document->specialNotes);
}

// The result of SettlePlacement can be dropped here because the project is already marked
// modified.
void CNetworkView::SlavesChanged() {
    m_host.MarkProjectModified();
    // A node deleted or edited has left the placement: the W notes follow
    // at once, not at the next Node List Configuration.
    SettlePlacement();
}

void CNetworkView::MapPdos() {
    NetworkDialogs* dialogs = GetNetworkDialogs();
    ProjectDocument* document = m_host.GetProjectDoc();
    if (!dialogs || !document) return;
    // The dialog starts from the network's placement, settled and said as
    // when the project is opened: an uploaded or older network may hold
    // nodes on each other's bytes.
    if (SettlePlacement()) {
        // Moved nodes count as a change of their own, so the project stays marked even if the
        // mapping dialog is then cancelled.
        m_host.MarkProjectModified();
        Refresh();
    }
    if (dialogs->MapPdos(this, Nodes(), *document->specialNotes)) m_host.MarkProjectModified();
}

void CNetworkView::OnModifyDevice() {
    NetworkDialogs* dialogs = GetNetworkDialogs();
    if (!dialogs) return;
    // Taken by reference and used across the dialogs below, so the records' catalogue must stay in
    // place until the loop ends.
    const std::vector<EdsCatalogueEntry>& catalogue = m_host.Records().edsCatalogue;
    for (size_t i = 1; i < Nodes().size(); ++i)
        if (Nodes()[i].selected && dialogs->ModifyDevice(this, Nodes(), i, catalogue)) SlavesChanged();
    Refresh();
}

// ---- Registration ------------------------------------------------------------------------------

void RegisterNetworkEditor() {
    RegisterEditorView(ViewKind::Network, [](EditorHost& host, QWidget* parent) -> QWidget* {
        // The parent passed in owns the view by Qt's rules and deletes it; with a null parent that
        // falls to the caller.
        return new CNetworkView(host, parent);
    });
}

} // namespace qv
