#include "editors/fbd/ui/CFBDView.h"

#include "core/element/CElement.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "editors/fbd/CFBDProgram.h"
#include "editors/fbd/ui/CFBDEdit.h"
#include "editors/fbd/ui/FBDCursors.h"
#include "editors/fbd/ui/FBDOperandTipWindow.h"
#include "editors/fbd/ui/FBDViewEnvironment.h"
#include "editors/ui/EditorViewRegistry.h"
#include "platform/MenuTemplate.h"
#include "platform/UiServices.h"
#include "platform/qt/CMemDC.h"
#include "platform/qt/QtText.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace qv {
namespace {

// The scroll view's page and line sizes.
constexpr int kFbdScrollPage = 480;
constexpr int kFbdScrollLine = 48;

} // namespace

CFBDView::CFBDView(EditorHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), m_host(host), m_style(FBDViewStyle::ForDpi(logicalDpiY())),
      m_tip(std::make_unique<FBDOperandTipWindow>(this)), m_frameHooks(host) {
    setObjectName(QStringLiteral("fbdView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // The view paints every pixel it exposes.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    m_environment = std::make_unique<FBDViewEnvironment>(
        host, m_style,
        FBDViewEnvironment::Sources{[this] { return m_program ? m_program->m_elementCommentsShown : 0; },
                                    [this](int32_t& role, int32_t& invalid) {
                                        if (!m_edit) return false;
                                        role = m_edit->Role();
                                        invalid = m_edit->Invalid();
                                        return true;
                                    }});
    m_environment->Install();
    ShowInsertMode();
    SetCursorResource(0);
    RegisterCommands();
}

CFBDView::~CFBDView() {
    m_tip->Hide();
    if (m_router && m_router->Target(CommandLevel::View) == &m_commands)
        m_router->SetTarget(CommandLevel::View, nullptr);
}

// ---- Program, layout and scroll sizes ----------------------------------------------

CFBDProgram* CFBDView::GetProgram() const {
    const ProjectDocument* doc = m_host.GetProjectDoc();
    return doc ? doc->GetActiveFbdProgram() : nullptr;
}

void CFBDView::AttachProgram() {
    m_program = GetProgram();
    if (m_program) m_program->LayoutNetworks();
    UpdateScrollSizes();
    viewport()->update();
}

void CFBDView::UpdateScrollSizes() {
    m_extent = m_program ? MeasureFBDExtent(*m_program) : FBDExtent{};
    UpdateScrollBars();
}

void CFBDView::UpdateScrollBars() {
    const Size total = FBDScrollTotal(m_extent);
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, total.cx - client.width()));
    horizontalScrollBar()->setPageStep(std::min(kFbdScrollPage, std::max(1, client.width())));
    horizontalScrollBar()->setSingleStep(kFbdScrollLine);
    verticalScrollBar()->setRange(0, std::max(0, total.cy - client.height()));
    verticalScrollBar()->setPageStep(std::min(kFbdScrollPage, std::max(1, client.height())));
    verticalScrollBar()->setSingleStep(kFbdScrollLine);
}

QPoint CFBDView::ScrollOrigin() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

Point CFBDView::LogicalPoint(QPoint viewportPoint) const {
    const QPoint p = viewportPoint + ScrollOrigin();
    return {p.x(), p.y()};
}

Rect CFBDView::VisibleRect() const {
    const QPoint o = ScrollOrigin();
    return {o.x(), o.y(), o.x() + viewport()->width(), o.y() + viewport()->height()};
}

void CFBDView::ScrollToCurrent() {
    CFBDProgram* program = m_program;
    if (!program || program->m_networks.empty()) return;
    const Rect visible = VisibleRect();
    const int32_t n = program->m_currentNetwork;
    if (n < 0 || n >= int32_t(program->m_networks.size())) return;
    CFBDNetwork& network = program->m_networks[size_t(n)];
    const int32_t e = program->m_currentElement;
    if (e >= 0 && e < int32_t(network.m_elements.size())) {
        CElement& element = *network.m_elements[size_t(e)];
        const int32_t h = element.ShowComment(program->m_elementCommentsShown);
        const int32_t w = element.CalcTextWidth();
        if (element.m_y < visible.top || element.m_y + h > visible.bottom) verticalScrollBar()->setValue(element.m_y);
        if (element.m_x < visible.left || element.m_x + w > visible.right)
            horizontalScrollBar()->setValue(element.m_x);
        element.m_selected = 1;
        network.m_selected = 1;
        viewport()->update();
        return;
    }
    if (network.GetTop() < visible.top || network.GetTop() + network.GetHeight() > visible.bottom)
        verticalScrollBar()->setValue(network.GetTop());
}

void CFBDView::OnShowCursor() {
    viewport()->update();
    ScrollToCurrent();
}

// ---- EditorView ----------------------------------------------------------------------

void CFBDView::ReleaseProgram() {
    DeselectAll();
}

void CFBDView::OnProgramActivated() {
    AttachProgram();
}

void CFBDView::ClearUndoHistory() {}

void CFBDView::Refresh() {
    m_program = GetProgram();
    UpdateScrollSizes();
    viewport()->update();
    ScrollToCurrent();
}

void CFBDView::ShowCompileError() {
    m_program = GetProgram();
    ScrollToCurrent();
    viewport()->update();
}

void CFBDView::DeselectAll() {
    if (m_program) m_program->ClearSelection();
    viewport()->update();
}

void CFBDView::SetPlacementTool(int32_t toolCode) {
    m_marks.toolCode = toolCode;
    ChooseToolCursor();
}

// ---- Cursors and status --------------------------------------------------------------

void CFBDView::SetCursorResource(int32_t resource) {
    m_cursorResource = resource;
    viewport()->setCursor(FbdCursor(resource));
}

void CFBDView::ChooseToolCursor() {
    SetCursorResource(FbdCursorForTool(m_marks.toolCode, m_linkRefused));
}

void CFBDView::ShowInsertMode() {
    m_host.SetStatusPaneText(kInsertPane, ResourceString(m_insertMode ? kInsertText : kOverwriteText));
}

bool CFBDView::EditingAllowed() const {
    return m_host.ProgramEditable();
}

// ---- Painting --------------------------------------------------------------------------

void CFBDView::PaintInto(QPainter& painter, const QRect& exposed) {
    CMemDC memDc(painter, exposed, ScrollOrigin());
    FBDPaintArea area;
    area.visible = VisibleRect();
    area.exposed = memDc.ClipBox();
    area.maxNetworkWidth = m_extent.maxWidth;
    const std::string locked = EditingAllowed() ? std::string() : ResourceString(kLockedText);
    PaintFBDView(memDc.Dc(), m_program, m_style, area, m_marks, locked);
}

void CFBDView::paintEvent(QPaintEvent* event) {
    // While a print job holds the tile positions the screen keeps what it
    // shows.
    if (m_printing) return;
    if (CFBDProgram* now = GetProgram(); now != m_program) {
        m_program = now;
        if (m_program) m_program->LayoutNetworks();
        UpdateScrollSizes();
    }
    QPainter painter(viewport());
    PaintInto(painter, event->rect());
}

void CFBDView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CFBDView::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
}

// ---- Showing, focus, commands ------------------------------------------------------

void CFBDView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    m_environment->Install();
    InstallCommands();
    if (parentWidget()) m_frameHooks.Attach(parentWidget());
    if (!m_program) AttachProgram();
}

void CFBDView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    m_environment->Install();
    InstallCommands();
}

void CFBDView::InstallCommands() {
    m_router = &m_host.Router();
    m_router->SetTarget(CommandLevel::View, &m_commands);
}

void CFBDView::RegisterCommands() {
    // Go to is never offered in the FBD view.
    m_commands.OnUpdate(kGoto, [](CommandUi& ui) { ui.Enable(false); });
    m_commands.OnUpdate(kGotoOther, [](CommandUi& ui) { ui.Enable(false); });
    m_commands.OnCommand(kPrint, [this] { OnFilePrintCommand(); });
    m_commands.OnCommand(kPrintPreview, [this] { PrintPreview(); });
}

// ---- Mouse and keys --------------------------------------------------------------------

void CFBDView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        OnRightPress();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CFBDView::mouseMoveEvent(QMouseEvent* event) {
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CFBDView::mouseReleaseEvent(QMouseEvent* event) {
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CFBDView::mouseDoubleClickEvent(QMouseEvent* event) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void CFBDView::keyPressEvent(QKeyEvent* event) {
    if (!EditingAllowed()) return;
    QScrollBar* vertical = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (vertical->value() > 0) vertical->setValue(vertical->value() - viewport()->height());
        break;
    case Qt::Key_PageDown:
        vertical->setValue(vertical->value() + viewport()->height());
        break;
    case Qt::Key_End:
        vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Home:
        vertical->setValue(0);
        break;
    case Qt::Key_Insert:
        if (!m_host.IsSimulating()) {
            m_insertMode = m_insertMode ? 0 : 1;
            ShowInsertMode();
        }
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    viewport()->update();
}

void CFBDView::OnRightPress() {
    setFocus(Qt::MouseFocusReason);
    if (!EditingAllowed()) return;
    m_marks.rubberBand = false;
    m_marks.pinMarker = false;
    viewport()->update();
    if (m_marks.toolCode != 0) {
        m_marks.movingLink = false;
        m_marks.toolCode = 0;
        SetCursorResource(0);
        return;
    }
    if (!m_host.IsSimulating()) ShowPopupMenu();
}

void CFBDView::ShowPopupMenu() {
    QMenu menu(this);
    menu.setObjectName(QString::number(kPopupMenu));
    for (const MenuEntry& entry : LoadMenu(kPopupMenu)) {
        if (entry.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(entry.text));
        action->setObjectName(QString::number(entry.id));
        action->setData(entry.id);
        if (entry.id == kShowComments) {
            action->setCheckable(true);
            action->setChecked(m_program && m_program->m_commentsShown);
        }
    }
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen && m_router) m_router->Execute(chosen->data().toUInt());
}

// ---- Printing -------------------------------------------------------------------------

void CFBDView::OnFilePrintCommand() {}

void CFBDView::PrintNow() {}

void CFBDView::PrintPreview() {}

void CFBDView::BeginPrinting(DrawContext&, PrintJobInfo&) {}

void CFBDView::PrintPage(DrawContext&, PrintJobInfo&) {}

void CFBDView::EndPrinting(DrawContext&, PrintJobInfo&) {}

// ---- Registration -----------------------------------------------------------------------

void RegisterFbdEditor() {
    RegisterEditorView(ViewKind::FBD,
                       [](EditorHost& host, QWidget* parent) -> QWidget* { return new CFBDView(host, parent); });
}

} // namespace qv
