#pragma once
// The program's tree view: a one-column tree with optional check boxes that
// finds items by text and by item data, walks its items depth first, and
// tells its owner and notification target about presses, clicks, double
// clicks, right presses, releases, mouse moves and keys (CJTreeListener).
// Only a press on an item's icon, label or check box selects it; a press on
// the check box also flips it before anyone is told of the press. A release
// is a drop only after a drag: a press on an item and a move of the pointer
// beyond the platform's drag distance on the screen, so that a tree moved
// under a still pointer (a toolbar row appearing) drops nothing; for the
// same reason the second press of a double click, at the screen point of
// the first, belongs to the item the first pressed. Item data
// is an opaque 32-bit value; texts are code page.
#include "controls/TreeFind.h"
#include "controls/ui/CJTreeListener.h"

#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>

namespace qv {

class CCJTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CCJTreeCtrl(QWidget* parent = nullptr, int id = 0);
    ~CCJTreeCtrl() override;

    void SetOwner(CJTreeListener* owner) { m_owner = owner; }
    void SetNotifyTarget(CJTreeListener* target) { m_target = target; }
    // Runs after any tree of this class lost the focus to another window or
    // widget (not to a popup menu, which gives it back when it closes); the
    // frame uses it to select its project tree's last recorded item again.
    static void SetFocusLossHook(std::function<void()> hook);

    // Items made from now on get a check box.
    void SetCheckBoxes(bool on) { m_checkBoxes = on; }
    // Appends an item under parent (a root item when null).
    QTreeWidgetItem* InsertItem(const std::string& text, QTreeWidgetItem* parent = nullptr, int32_t data = 0);
    std::string GetItemText(const QTreeWidgetItem* item) const;
    void SetItemData(QTreeWidgetItem* item, int32_t data);
    int32_t GetItemData(const QTreeWidgetItem* item) const;
    void SetCheck(QTreeWidgetItem* item, bool checked);
    bool GetCheck(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* GetSelectedItem() const { return currentItem(); }
    void SelectItem(QTreeWidgetItem* item);

    QTreeWidgetItem* GetNextTreeItem(QTreeWidgetItem* item) const;
    QTreeWidgetItem* GetPrevTreeItem(QTreeWidgetItem* item) const;
    QTreeWidgetItem* GetLastTreeItem(QTreeWidgetItem* item = nullptr) const;
    QTreeWidgetItem* FindItemByData(int32_t value) const;
    // The first item from start (else the selected item) whose text holds
    // search; see FindTreeItem.
    QTreeWidgetItem* FindItem(const std::string& search, bool caseSensitive, bool down, bool wholeWord,
                              QTreeWidgetItem* start = nullptr);
    // The item at a point of the viewport and the TreeHit flags of the point.
    QTreeWidgetItem* HitTest(QPoint point, unsigned* flags) const;

protected:
    // Asked of every match FindItem finds; only an accepted one is returned.
    virtual bool AcceptFoundItem(QTreeWidgetItem* item);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Structure;
    class Delegate;

    // The viewport point a left press or double click acts on: the pointer's,
    // or, when it follows the last left press within the double-click time
    // at the same screen point but the tree has moved under the pointer, the
    // point of the item that press was on.
    QPoint PressPoint(const QMouseEvent& event) const;
    // The event moved to a viewport point, the screen point kept.
    static std::unique_ptr<QMouseEvent> MovedTo(const QMouseEvent& event, QPoint at);
    void LeftPress(QMouseEvent* event);
    void RightPress(QMouseEvent* event);
    int32_t DataAt(QPoint point) const;

    CJTreeListener* m_owner = nullptr;
    CJTreeListener* m_target = nullptr;
    bool m_checkBoxes = false;
    bool m_pressPassedOn = false; // the last left press went to the tree's own handling
    // Where on the screen the left button went down on an item, and whether
    // the pointer has since moved far enough to make it a drag.
    QPoint m_dragStart;
    bool m_dragArmed = false;
    bool m_dragging = false;
    // The item, time and offset of the last left press: the offset moves the
    // release of a press that PressPoint moved onto its item.
    QPersistentModelIndex m_lastPressIndex;
    quint64 m_lastPressTime = 0;
    QPoint m_pressOffset;
};

} // namespace qv
