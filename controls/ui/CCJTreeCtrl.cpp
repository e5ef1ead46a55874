/*
 * Puts the program's press, drag and notification rules on top of QTreeWidget's own input
 * handling. A left press goes from PressPoint through HitTest to LeftPress, which lets Qt see it
 * if it lies on an item part or the button, flips a check box, sets the current item and only then
 * calls the listeners. The press leaves its offset, drag start and flags in members, which the
 * following moves and the release read and the release clears. Walks and searches run in free
 * functions that see the items through Structure as untyped handles, and ItemOf turns their
 * results back into Qt items.
 */
#include "controls/ui/CCJTreeCtrl.h"

#include "controls/TreeHitTest.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QStyledItemDelegate>

namespace qv {

namespace {

// InsertItem and SetItemData write this role, GetItemData and Structure::ItemData read it. A
// change in just one place would make searches by data miss.
constexpr int kDataRole = Qt::UserRole;

// One hook shared by the trees of the class, built on first use. It is returned by reference so
// that SetFocusLossHook can replace it in place.
std::function<void()>& FocusLossHook() {
    static std::function<void()> hook;
    return hook;
}

// Undoes the conversion of an item pointer to the untyped handle. The handle must have started as
// a QTreeWidgetItem pointer; a null handle stays null, which the walks use for "no item".
QTreeWidgetItem* ItemOf(TreeItem item) {
    return static_cast<QTreeWidgetItem*>(const_cast<void*>(item));
}

// Reads buttons(), the buttons held down, because a move event has no button of its own in
// button().
unsigned MouseKeyFlags(const QMouseEvent& event) {
    unsigned flags = 0;
    if (event.buttons() & Qt::LeftButton) flags |= MouseKeys::LeftButton;
    if (event.buttons() & Qt::RightButton) flags |= MouseKeys::RightButton;
    if (event.buttons() & Qt::MiddleButton) flags |= MouseKeys::MiddleButton;
    if (event.modifiers() & Qt::ShiftModifier) flags |= MouseKeys::Shift;
    if (event.modifiers() & Qt::ControlModifier) flags |= MouseKeys::Control;
    return flags;
}

} // namespace

// The tree's items as the walks and the search see them.
class CCJTreeCtrl::Structure : public TreeStructure {
public:
    explicit Structure(const QTreeWidget& tree) : m_tree(tree) {}

    TreeItem RootItem() const override { return m_tree.topLevelItem(0); }
    TreeItem ChildItem(TreeItem item) const override { return ItemOf(item)->child(0); }
    TreeItem NextSiblingItem(TreeItem item) const override { return Sibling(item, +1); }
    TreeItem PrevSiblingItem(TreeItem item) const override { return Sibling(item, -1); }
    TreeItem ParentItem(TreeItem item) const override { return ItemOf(item)->parent(); }
    std::string ItemText(TreeItem item) const override { return ToCodePage(ItemOf(item)->text(0)); }
    int32_t ItemData(TreeItem item) const override { return ItemOf(item)->data(0, kDataRole).toInt(); }

private:
    // Steps by position among the item's siblings. Qt answers an index outside the list with null,
    // so the ends need no test: from the last of three children, 2 + 1 = 3 gives null, and from
    // the first, 0 - 1 = -1 does too.
    TreeItem Sibling(TreeItem item, int step) const {
        QTreeWidgetItem* at = ItemOf(item);
        if (QTreeWidgetItem* parent = at->parent()) return parent->child(parent->indexOfChild(at) + step);
        return m_tree.topLevelItem(m_tree.indexOfTopLevelItem(at) + step);
    }

    const QTreeWidget& m_tree;
};

// Draws items as usual, but leaves the check box to the tree's own press
// handling, which flips it before the tree tells anyone of the press.
class CCJTreeCtrl::Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Fills in the index's text, icon, check state and feature flags, without which the style
    // cannot place the parts. HitTest measures with the same option, so both agree on where the
    // check box lies.
    QStyleOptionViewItem Option(const QStyleOptionViewItem& base, const QModelIndex& index) const {
        QStyleOptionViewItem option = base;
        initStyleOption(&option, index);
        return option;
    }

    // Returning true reports a mouse event on the check box as handled, which keeps the base class
    // from toggling it on release and so undoing the flip made by LeftPress. Other events, the
    // space key among them, still reach the base class.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const QStyleOptionViewItem full = Option(option, index);
            const QWidget* widget = option.widget;
            QStyle* style = widget ? widget->style() : QApplication::style();
            const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &full, widget);
            if ((full.features & QStyleOptionViewItem::HasCheckIndicator) &&
                box.contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                return true;
            break;
        }
        default:
            break;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
};

CCJTreeCtrl::CCJTreeCtrl(QWidget* parent, int id) : QTreeWidget(parent) {
    // An id of 0 leaves the object name unset.
    if (id) setObjectName(QString::number(id));
    setColumnCount(1);
    setHeaderHidden(true);
    // Buttons and lines at the root too; the selection shows without the focus.
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, Qt sends moves only while a button is held, and the target would get no
    // OnTreeDragCursor calls for a pointer that merely hovers.
    setMouseTracking(true);
    // HitTest casts the tree's delegate back to Delegate without a check, so no other kind of
    // delegate may be set on this tree.
    setItemDelegate(new Delegate(this));
}

CCJTreeCtrl::~CCJTreeCtrl() = default;

void CCJTreeCtrl::SetFocusLossHook(std::function<void()> hook) {
    FocusLossHook() = std::move(hook);
}

QTreeWidgetItem* CCJTreeCtrl::InsertItem(const std::string& text, QTreeWidgetItem* parent, int32_t data) {
    auto* item = new QTreeWidgetItem(QStringList{ToQString(text)});
    item->setData(0, kDataRole, data);
    // Setting a check state is what gives an item its box: an item without one reports no check
    // indicator, and HitTest then finds no box on it. Data and state are set before the item joins
    // the tree, so no itemChanged signal goes out for them.
    if (m_checkBoxes) item->setCheckState(0, Qt::Unchecked);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

std::string CCJTreeCtrl::GetItemText(const QTreeWidgetItem* item) const {
    return item ? ToCodePage(item->text(0)) : std::string();
}

void CCJTreeCtrl::SetItemData(QTreeWidgetItem* item, int32_t data) {
    if (item) item->setData(0, kDataRole, data);
}

// A null item reads as 0, the same as an item whose data is 0.
int32_t CCJTreeCtrl::GetItemData(const QTreeWidgetItem* item) const {
    return item ? item->data(0, kDataRole).toInt() : 0;
}

// On an item inserted without a box this also makes the box appear.
void CCJTreeCtrl::SetCheck(QTreeWidgetItem* item, bool checked) {
    if (item) item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

bool CCJTreeCtrl::GetCheck(const QTreeWidgetItem* item) const {
    return item && item->checkState(0) == Qt::Checked;
}

// Null leaves the current item as it is rather than clearing it.
void CCJTreeCtrl::SelectItem(QTreeWidgetItem* item) {
    if (item) setCurrentItem(item);
}

QTreeWidgetItem* CCJTreeCtrl::GetNextTreeItem(QTreeWidgetItem* item) const {
    // The qv:: prefix is needed because the member of the same name hides the free function. The
    // temporary Structure holds just a reference to the tree and lives until the call returns.
    return ItemOf(qv::GetNextTreeItem(Structure(*this), item));
}

QTreeWidgetItem* CCJTreeCtrl::GetPrevTreeItem(QTreeWidgetItem* item) const {
    return ItemOf(qv::GetPrevTreeItem(Structure(*this), item));
}

QTreeWidgetItem* CCJTreeCtrl::GetLastTreeItem(QTreeWidgetItem* item) const {
    return ItemOf(qv::GetLastTreeItem(Structure(*this), item));
}

QTreeWidgetItem* CCJTreeCtrl::FindItemByData(int32_t value) const {
    return ItemOf(qv::FindItemByData(Structure(*this), value));
}

QTreeWidgetItem* CCJTreeCtrl::FindItem(const std::string& search, bool caseSensitive, bool down,
                                       bool wholeWord, QTreeWidgetItem* start) {
    TreeFindOptions options;
    options.caseSensitive = caseSensitive;
    options.down = down;
    options.wholeWord = wholeWord;
    // The current item is handed over beside start, as the place to search from when start is
    // null. The lambda goes through the virtual AcceptFoundItem, so a derived class can turn down
    // a match.
    return ItemOf(FindTreeItem(Structure(*this), search, options, start, currentItem(),
                               [this](TreeItem item) { return AcceptFoundItem(ItemOf(item)); }));
}

bool CCJTreeCtrl::AcceptFoundItem(QTreeWidgetItem*) {
    return true;
}

// Finds the row with itemAt, then rebuilds where the style draws box, icon and text in it, and
// lets TreeRowHitFlags sort the x position into those parts. The flags pointer may be null.
QTreeWidgetItem* CCJTreeCtrl::HitTest(QPoint point, unsigned* flags) const {
    QTreeWidgetItem* item = itemAt(point);
    if (!item) {
        if (flags) *flags = TreeHit::Nowhere;
        return nullptr;
    }
    const QModelIndex index = indexFromItem(item);
    const QRect cell = visualRect(index);

    QStyleOptionViewItem base;
    initViewItemOption(&base);
    base.rect = cell;
    const QStyleOptionViewItem option = static_cast<Delegate*>(itemDelegate())->Option(base, index);
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    const QRect icon = style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
    const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const bool hasBox = option.features & QStyleOptionViewItem::HasCheckIndicator;
    const bool hasIcon = option.features & QStyleOptionViewItem::HasDecoration;

    TreeRowParts parts;
    // The visual rectangle of a tree cell begins after the indentation, so the button takes the
    // last indentation step to its left: with a cell at x 40 and an indentation of 20 it spans 20
    // to 40.
    parts.buttonRight = cell.left();
    parts.buttonLeft = cell.left() - indentation();
    parts.hasButton =
        item->childCount() > 0 || item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
    parts.labelLeft = text.left();
    // A missing part starts where the next one does and so has no width. With the text at 60, a
    // box at 42 and no icon, the icon and the label both start at 60 and the box runs from 42 to
    // 60.
    parts.iconLeft = hasIcon ? icon.left() : parts.labelLeft;
    parts.stateIconLeft = hasBox ? box.left() : parts.iconLeft;
    // The label is as wide as its text and the focus frame's margins.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // This edge is exclusive, hence the + 1 on QRect::right(), which names the last pixel inside.
    // Text at 60, 50 wide, with a margin of 3 ends at 60 + 50 + 6 = 116, but in a cell whose last
    // pixel is 99 it is cut to 100.
    parts.labelRight = std::min(cell.right() + 1,
                                text.left() + option.fontMetrics.horizontalAdvance(option.text) + 2 * margin);
    if (flags) *flags = TreeRowHitFlags(point.x(), parts);
    return item;
}

// Gives -1 where there is no item, unlike GetItemData, which gives 0 for null.
int32_t CCJTreeCtrl::DataAt(QPoint point) const {
    QTreeWidgetItem* item = itemAt(point);
    return item ? GetItemData(item) : -1;
}

// Compares with the last left press, whose screen point is m_dragStart. Suppose the tree moves
// down 30 pixels between two presses on a row at y 40 to 59: the pointer, at y 50 before, is now
// at 20 over another row, and the result keeps its x but takes the row's centre, y 49.
QPoint CCJTreeCtrl::PressPoint(const QMouseEvent& event) const {
    const QPoint at = event.position().toPoint();
    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool sameClick =
        m_lastPressIndex.isValid() &&
        event.timestamp() - m_lastPressTime <= quint64(hints->mouseDoubleClickInterval()) &&
        (event.globalPosition().toPoint() - m_dragStart).manhattanLength() <=
            hints->mouseDoubleClickDistance();
    if (!sameClick || indexAt(at) == m_lastPressIndex) return at;
    const QRect row = visualRect(m_lastPressIndex);
    // The rectangle is invalid when the item no longer shows, for instance under a collapsed
    // parent; the pointer's own point is used then.
    return row.isValid() ? QPoint(at.x(), row.center().y()) : at;
}

std::unique_ptr<QMouseEvent> CCJTreeCtrl::MovedTo(const QMouseEvent& event, QPoint at) {
    // Position and scene position shift by the same amount, while the global position stays, since
    // drag distances are measured on the screen.
    const QPointF shift = QPointF(at) - event.position();
    auto moved = std::make_unique<QMouseEvent>(event.type(), QPointF(at), event.scenePosition() + shift,
                                               event.globalPosition(), event.button(), event.buttons(),
                                               event.modifiers(), event.pointingDevice());
    // The constructor takes no timestamp, so it has to be copied over.
    moved->setTimestamp(event.timestamp());
    return moved;
}

void CCJTreeCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Must come before LeftPress, which overwrites the m_dragStart that PressPoint compares
        // with.
        const QPoint at = PressPoint(*event);
        m_pressOffset = at - event->position().toPoint();
        LeftPress(MovedTo(*event, at).get());
        // Looked up at the moved point, so a further quick press is still matched with the same
        // item.
        m_lastPressIndex = indexAt(at);
        m_lastPressTime = event->timestamp();
    } else if (event->button() == Qt::RightButton)
        RightPress(event);
    else
        QTreeWidget::mousePressEvent(event);
}

void CCJTreeCtrl::LeftPress(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    unsigned flags = 0;
    QTreeWidgetItem* item = HitTest(at, &flags);

    // The tree's own handling: the button expands, icon and label select;
    // a press elsewhere only takes the focus.
    m_pressPassedOn = flags & (TreeHit::OnItem | TreeHit::OnItemButton);
    if (m_pressPassedOn)
        QTreeWidget::mousePressEvent(event);
    else
        setFocus(Qt::MouseFocusReason);
    // A partly checked box turns checked. The flip comes after Qt's handling and before the
    // listeners, who therefore read the new state.
    if (item && (flags & TreeHit::OnItemStateIcon))
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);

    // Set before the listeners are called, so GetSelectedItem already gives them the pressed item.
    if (item && (flags & TreeHit::OnItem)) setCurrentItem(item);
    // Screen coordinates: the tree may move under the pointer before the
    // release, which is no drag.
    m_dragStart = event->globalPosition().toPoint();
    // Arming is not yet a drag; mouseMoveEvent turns it into one once the pointer has gone far
    // enough.
    m_dragArmed = item && (flags & TreeHit::OnItem);
    m_dragging = false;
    // The target hears of every left press, even one on empty space, while the owner hears only of
    // those on a row. Press and click both reach the owner here, not at the release.
    if (m_target) m_target->OnTreeSelect();
    if (item && m_owner) {
        m_owner->OnTreeItemPress(item, flags);
        m_owner->OnTreeItemClick(item, flags);
    }
}

void CCJTreeCtrl::RightPress(QMouseEvent* event) {
    unsigned flags = 0;
    QTreeWidgetItem* item = HitTest(event->position().toPoint(), &flags);
    // Beside the label the row does not count: the target then gets null for a menu without an
    // item, and the owner is not called.
    QTreeWidgetItem* onItem = item && (flags & TreeHit::OnItem) ? item : nullptr;
    if (onItem) setCurrentItem(onItem);
    if (m_target) m_target->OnTreeContextMenu(onItem);
    if (onItem && m_owner) m_owner->OnTreeContextMenu(onItem);
}

void CCJTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    // The flag is copied and cleared before the target is called, so moves that arrive while a
    // drop handler runs an event loop of its own find no drag under way.
    const bool dragged = m_dragging;
    m_dragArmed = m_dragging = false;
    if (m_target && dragged) {
        // A drop uses the pointer's real place, not the moved point. Outside the viewport the
        // target gets screen coordinates, on an item viewport coordinates, and on empty space
        // inside no call.
        if (!viewport()->rect().contains(at))
            m_target->OnTreeDropOutside(event->globalPosition().toPoint());
        else if (itemAt(at))
            m_target->OnTreeDrop(at.x(), at.y());
    }
    // A press the tree did not see must not end in a click of its own.
    if (m_pressPassedOn) {
        // The offset brings the release onto the row the press was moved to: a press moved from y
        // 20 to 49 has offset 29, so a release at 20 also counts at 49. Otherwise Qt would see
        // press and release on different items and report no click.
        QTreeWidget::mouseReleaseEvent(MovedTo(*event, at + m_pressOffset).get());
    }
    m_pressPassedOn = false;
    m_pressOffset = {};
}

void CCJTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only a left double click is moved, since PressPoint knows only left presses.
    const QPoint at = event->button() == Qt::LeftButton ? PressPoint(*event) : event->position().toPoint();
    QTreeWidget::mouseDoubleClickEvent(MovedTo(*event, at).get());
    if (event->button() == Qt::LeftButton && m_target) m_target->OnTreeDoubleClick(DataAt(at));
}

void CCJTreeCtrl::mouseMoveEvent(QMouseEvent* event) {
    // The distance is the sum of both axes: with a limit of 10, a move by 6 across and 4 down
    // starts the drag. Once set, the flag stays until the release or the next press, even if the
    // pointer comes back.
    if (m_dragArmed && (event->buttons() & Qt::LeftButton) &&
        (event->globalPosition().toPoint() - m_dragStart).manhattanLength() >=
            QApplication::startDragDistance())
        m_dragging = true;
    if (m_target) m_target->OnTreeDragCursor(MouseKeyFlags(*event), DataAt(event->position().toPoint()));
    // Dragging an item leaves the pressed item selected: the frame moves
    // that one where the button is released.
    if (!(event->buttons() & Qt::LeftButton)) QTreeWidget::mouseMoveEvent(event);
}

void CCJTreeCtrl::keyPressEvent(QKeyEvent* event) {
    // Told before the tree acts on the key, so during the call the current item is still the one
    // before an arrow key moves it.
    if (m_target) m_target->OnTreeKeyDown(event->key());
    QTreeWidget::keyPressEvent(event);
}

void CCJTreeCtrl::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    // A popup menu opened over the tree (its own context menu) only borrows
    // the keys while it is open: the tree keeps its selection for the menu.
    if (event->reason() == Qt::PopupFocusReason) return;
    // An empty hook is skipped, as calling an empty std::function throws.
    if (FocusLossHook()) FocusLossHook()();
}

} // namespace qv
