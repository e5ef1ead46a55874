/*
 * Shows a mark-up text as a shaped, translucent top-level widget. Mouse, wheel and key events from
 * the owner or from the tip itself go through RelayEvent to the controller, which calls back
 * through the ToolTipHost methods. DisplayTip does the expensive work once per tip: it measures,
 * places, shapes, fills the background and renders a picture. paintEvent then only combines the
 * shadow and that picture at the current transparency step, rendering again when the picture is
 * marked stale. The controller speaks in screen coordinates, while the shape, the picture and the
 * links are in window coordinates.
 */
#include "controls/ui/CPPToolTip.h"
#include "controls/ui/ListQtInput.h"

#include "controls/tooltip/ToolTipDebugText.h"
#include "controls/ui/OpenAddress.h"
#include "platform/qt/QtDrawContext.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <algorithm>

namespace qv {
namespace {

// Rect has exclusive right and bottom edges, so each rectangle is passed as a corner and a size;
// QRect's own right() and bottom() are inclusive. An empty region gives an empty QRegion.
QRegion ToQRegion(const Region& region) {
    QRegion out;
    for (const Rect& r : region.Rects())
        out += QRect(r.left, r.top, r.Width(), r.Height());
    return out;
}

// The rectangle spans all monitors of the virtual desktop, so left and top can be negative.
// Without a screen it falls back to 1024 x 768.
Rect VirtualScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
    // QRect::right() is left + width - 1, hence the sums: a desktop 1024 wide starting at 0 gives
    // right = 1024, not 1023.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

// The timers are declared before the controller because the controller is built on them and must
// be destroyed first. The timer callback touches m_controller only when a timer fires, by which
// time it has been constructed.
CPPToolTip::CPPToolTip()
    // A tooltip window: showing it never takes the keyboard from the window
    // the user types in.
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      m_timers(MakeTimers([this](uint32_t id) { m_controller.OnTimer(id); })), m_controller(*this, *m_timers),
      m_sizes(DefaultToolTipSizes(true)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without tracking, move events would arrive only while a button is held, and hovering a link
    // would go unnoticed.
    setMouseTracking(true);
    const SystemColours colours = DefaultSystemColours();
    m_borderColour = colours[SysColour::InfoText];
    m_controller.SetDefaultColours(colours[SysColour::InfoBk], colours[SysColour::InfoBk],
                                   colours[SysColour::InfoBk]);
    m_renderer.SetAddressOpener([](const std::string& address) { OpenAddress(address); });
    // A file that cannot be loaded gives an empty Image instead of an error.
    m_renderer.SetImageFileLoader([](const std::string& path) {
        QImage image;
        return image.load(QString::fromStdString(path)) ? ImageFromQImage(image) : Image();
    });
}

CPPToolTip::~CPPToolTip() {
    // The callback captures this and schedules repaints, so it is removed before the members and
    // the widget base are torn down.
    m_renderer.SetHoverNotify({});
}

// Replaces the whole size table, so SetSize calls have to come after it to last. The widget is not
// reparented: whoever created the tip still has to delete it.
bool CPPToolTip::Create(QWidget* parent, bool balloon) {
    m_parent = parent;
    SetDefaultSizes(balloon);
    // A hovered link restyles itself: the tip is drawn again, opaque.
    m_renderer.SetHoverNotify([this](int32_t) {
        if (!m_repaintOnRequest) return;
        // The flag holds for one paint only; RedrawTip marks the picture stale so that this paint
        // shows the link's new look.
        m_drawOpaque = true;
        RedrawTip();
    });
    // Every state other than active, such as inactive or hidden, counts as deactivation. With this
    // as the context object the connection ends with the tip.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        m_controller.OnActivateApp(state == Qt::ApplicationActive);
    });
    m_controller.Start();
    return true;
}

void CPPToolTip::DestroyTooltip() {
    m_controller.Stop();
}

void CPPToolTip::SetSize(int32_t index, int32_t value) {
    if (index >= 0 && index < ToolTipSize::Count) m_sizes[size_t(index)] = value;
}

void CPPToolTip::SetDefaultSizes(bool balloon) {
    m_sizes = DefaultToolTipSizes(balloon);
}

void CPPToolTip::SetColorBk(Colour begin, Colour mid, Colour end) {
    m_controller.SetDefaultColours(begin, mid, end);
}

void CPPToolTip::SetBorder(Colour colour, int32_t width, int32_t height) {
    m_borderColour = colour;
    m_borderWidth = width;
    m_borderHeight = height;
}

void CPPToolTip::SetTooltipShadow(int32_t offsetX, int32_t offsetY, int32_t darkenPercent, bool gradient,
                                  int32_t depthX, int32_t depthY) {
    m_shadow = {offsetX, offsetY, std::min(darkenPercent, 100), gradient, depthX, depthY};
}

void CPPToolTip::ShowHelpTooltip(QPoint screenPoint, const std::string& text, uint32_t iconHandle) {
    m_controller.ShowHelpTooltip(ToPoint(screenPoint), text, iconHandle);
}

void CPPToolTip::HideTooltip() {
    m_controller.HideTooltip();
}

// Translates a Qt event into the controller's terms with a global position. The event is neither
// accepted nor changed, so the owner goes on handling it as usual; other event types are ignored.
void CPPToolTip::RelayEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        m_controller.RelayEvent(ToolTipEvent::MouseMove,
                                ToPoint(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
        break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Point at = ToPoint(mouse->globalPosition().toPoint());
        m_controller.RelayEvent(mouse->button() == Qt::LeftButton ? ToolTipEvent::LeftButtonDown
                                                                  : ToolTipEvent::OtherButtonDown,
                                at);
        break;
    }
    // Qt sends a double click in place of the second press, so a quick second left click arrives
    // here and counts as another button, not as a left press. All three types are carried by
    // QMouseEvent, which makes the cast valid.
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        m_controller.RelayEvent(ToolTipEvent::OtherButtonDown,
                                ToPoint(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
        break;
    case QEvent::Wheel:
        m_controller.RelayEvent(ToolTipEvent::MouseWheel, ToPoint(QCursor::pos()));
        break;
    // Key events carry no position, so the cursor's current place is used.
    case QEvent::KeyPress:
        m_controller.RelayEvent(ToolTipEvent::KeyDown, ToPoint(QCursor::pos()));
        break;
    default:
        break;
    }
}

bool CPPToolTip::event(QEvent* event) {
    // What reaches the tooltip itself is relayed as what reaches its owner.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        RelayEvent(event);
        // Handled here, these events do not reach the QWidget handlers.
        return true;
    default:
        // Mouse moves must take this path: QWidget passes them to mouseMoveEvent, which checks for
        // links before it relays them.
        return QWidget::event(event);
    }
}

void CPPToolTip::mouseMoveEvent(QMouseEvent* event) {
    const bool link = m_renderer.HandleSetCursor(ToPoint(event->position().toPoint()));
    setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    RelayEvent(event);
}

// --- ToolTipHost ------------------------------------------------------------

bool CPPToolTip::IsTipVisible() {
    return isVisible();
}

Point CPPToolTip::CursorPosition() {
    return ToPoint(QCursor::pos());
}

// Tests the tip's real outline, so the cut-off corners and the shadow do not count as the tip.
// With the window at (100, 50), screen point (130, 70) is tested as (30, 20).
bool CPPToolTip::IsOverTip(Point screenPoint) {
    return isVisible() && m_shape.Contains({screenPoint.x - x(), screenPoint.y - y()});
}

void CPPToolTip::DisplayTip(const ToolTipInfo& tip, Point point) {
    m_tip = tip;
    Size text;
    {
        // Measuring needs a painter before the tip's size is known, so a one-pixel image stands in
        // for the final picture.
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        QtDrawContext dc(painter);
        text = m_renderer.MeasureText(dc, tip.text);
    }
    // A tip is never larger than the screen: its pictures are made at its size.
    const Rect screen = VirtualScreen();
    text.cx = std::min(text.cx, screen.Width());
    text.cy = std::min(text.cy, screen.Height());
    const int32_t mx = m_sizes[ToolTipSize::MarginX];
    const int32_t my = m_sizes[ToolTipSize::MarginY];
    // With a text of 120 x 40 and margins of 10 and 8, content is {10, 8, 130, 48} and body is {0,
    // 0, 140, 56}.
    const Rect content{mx, my, mx + text.cx, my + text.cy};
    const Rect body{0, 0, text.cx + 2 * mx, text.cy + 2 * my};
    m_placement =
        ComputeToolTipDirection(int32_t(tip.direction), point, body, content, m_sizes, VirtualScreen());
    // From here on the direction is read from the placement, not from the tip, since it is the one
    // the anchor and rectangles belong to.
    const ToolTipPlacement& p = m_placement;
    // Below the point the tip keeps clear of the mouse cursor.
    if (p.direction == 0) point.y += 60;
    m_shape = CreateToolTipShape(p.direction, p.anchor, p.full.Width(), p.full.Height(), m_sizes);

    m_background = Image(p.full.Width(), p.full.Height());
    {
        // The wrapper shares its pixels with m_background, so painting on it fills the background
        // itself. The block ends the painter before PaintAnchorStrip works on the same pixels.
        QImage wrapped = WrapImage(m_background);
        QPainter painter(&wrapped);
        QtDrawContext dc(painter);
        m_renderer.DrawManager().FillEffect(dc, int32_t(tip.effect), p.body, tip.colourBegin, tip.colourMid,
                                            tip.colourEnd, tip.granularity, 5);
    }
    PaintAnchorStrip(m_background, p.direction, p.body, p.full);

    // The mask has to include the shifted copy of the shape, or the shadow would be cut off.
    Region window = m_shape;
    if (m_shadow.offsetX != 0 || m_shadow.offsetY != 0)
        window = window.United(m_shape.Offset(m_shadow.offsetX, m_shadow.offsetY));
    // Puts the anchor exactly on the point: for point (500, 300) and anchor (20, 70) the window's
    // corner goes to (480, 230).
    setGeometry(point.x - p.anchor.x, point.y - p.anchor.y, p.full.Width() + m_shadow.offsetX,
                p.full.Height() + m_shadow.offsetY);
    setMask(ToQRegion(window));
    // Drawn now: the draw pass also records where the links are.
    m_tipImage = RenderTip();
    m_tipDirty = false;
    show();
    // show() does nothing for a tip that is already visible, so a new text replacing an old one
    // needs this repaint.
    update();
}

// Rendering waits for the next paint, so several requests in a row cost one rendering.
void CPPToolTip::RedrawTip() {
    m_tipDirty = true;
    update();
}

void CPPToolTip::HideTipWindow() {
    hide();
}

void CPPToolTip::ClickTip(Point screenPoint) {
    m_renderer.HandleClick({screenPoint.x - x(), screenPoint.y - y()});
}

bool CPPToolTip::AdvanceTipAnimations() {
    return m_renderer.AdvanceAnimations();
}

std::string CPPToolTip::DebugText(Point screenPoint) {
    const auto facts = [](const QWidget& w) {
        ToolTipWindowFacts f;
        f.className = w.metaObject()->className();
        f.title = ToCodePage(w.windowTitle());
        // The widget's address stands for its handle: asking for a native
        // window would make one.
        f.handle = uint32_t(reinterpret_cast<quintptr>(&w));
        // Gives 0 when the object name is not a number.
        f.controlId = w.objectName().toInt();
        f.styles = uint32_t(w.windowFlags());
        // A child widget's own geometry is relative to its parent, so the origin is mapped to get
        // screen coordinates.
        const QRect r(w.mapToGlobal(QPoint(0, 0)), w.size());
        f.rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return f;
    };
    const QWidget* window = QApplication::widgetAt(QPoint(screenPoint.x, screenPoint.y));
    if (!window) return {};
    const QWidget* owner = window->parentWidget();
    const ToolTipWindowFacts ownerFacts = owner ? facts(*owner) : ToolTipWindowFacts{};
    return ToolTipDebugText(facts(*window), owner ? &ownerFacts : nullptr, screenPoint);
}

// --- Drawing ------------------------------------------------------------------

QImage CPPToolTip::RenderTip() {
    // The text goes onto a copy, so m_background stays without text and serves every later redraw.
    QImage tip = WrapImage(std::as_const(m_background)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tip);
    QtDrawContext dc(painter);
    // Relies on the measuring done in DisplayTip: the text is not passed again, so MeasureText
    // must have run first.
    m_renderer.DrawMeasuredText(dc, m_placement.content);
    if (m_borderWidth > 0 && m_borderHeight > 0)
        dc.FillRegion(m_shape.Frame(m_borderWidth, m_borderHeight), m_borderColour);
    return tip;
}

void CPPToolTip::paintEvent(QPaintEvent*) {
    // Step 0 is opaque and 100 invisible: step 25 draws with opacity 0.75.
    const int32_t step = m_drawOpaque ? 0 : m_controller.TransparencyStep();
    m_drawOpaque = false;
    QPainter painter(this);
    // The shadow is drawn before the clip is set because it reaches beyond the shape. It gets the
    // same step and so fades along with the tip.
    if (m_shadow.offsetX != 0 || m_shadow.offsetY != 0) {
        const Image shadow =
            ToolTipShadowImage(m_shape, m_placement.full.Width(), m_placement.full.Height(), m_shadow, step);
        painter.drawImage(m_shadow.offsetX, m_shadow.offsetY, WrapImage(shadow));
    }
    if (m_tipDirty) {
        m_tipImage = RenderTip();
        m_tipDirty = false;
    }
    painter.setClipRegion(ToQRegion(m_shape));
    painter.setOpacity(double(100 - step) / 100.0);
    painter.drawImage(0, 0, m_tipImage);
}

} // namespace qv
