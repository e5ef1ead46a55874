#include "wizards/ui/WizardLabelFields.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

#include <algorithm>
#include <vector>

namespace qv {

namespace {

// The first widget of a layout item: the widget itself, or the first of a
// nested line.
QWidget* LabelFieldFirstWidget(QLayoutItem* item) {
    if (!item) return nullptr;
    if (QWidget* widget = item->widget()) return widget;
    if (QLayout* nested = item->layout())
        for (int i = 0; i < nested->count(); ++i)
            if (QWidget* widget = LabelFieldFirstWidget(nested->itemAt(i))) return widget;
    return nullptr;
}

// The widget as a field: a label is none.
QWidget* LabelFieldOrNone(QWidget* widget) {
    return qobject_cast<QLabel*>(widget) ? nullptr : widget;
}

// The field beside the label at 'index' of its layout: what stands after
// it; with nothing after it (a unit after its value), what stands before
// it. Where a page puts several labels in one grid cell (shown by turns),
// the k-th label of the cell goes with the k-th widget of the cell beside
// it, or with its last.
QWidget* LabelFieldBeside(QLayout& layout, int index) {
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        size_t place = 0;
        std::vector<QWidget*> after, before;
        for (int i = 0; i < grid->count(); ++i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            grid->getItemPosition(i, &r, &c, &rs, &cs);
            if (r != row) continue;
            if (c == column && i < index && qobject_cast<QLabel*>(grid->itemAt(i)->widget())) ++place;
            QWidget* widget = LabelFieldFirstWidget(grid->itemAt(i));
            if (widget && c == column + columns) after.push_back(widget);
            if (widget && c + cs == column) before.push_back(widget);
        }
        const std::vector<QWidget*>& cell = after.empty() ? before : after;
        return cell.empty() ? nullptr : LabelFieldOrNone(cell[std::min(place, cell.size() - 1)]);
    }
    auto* box = qobject_cast<QBoxLayout*>(&layout);
    if (!box || (box->direction() != QBoxLayout::LeftToRight && box->direction() != QBoxLayout::RightToLeft))
        return nullptr;
    // Spacing between the label and its field is no field.
    QWidget* next = nullptr;
    QWidget* previous = nullptr;
    for (int i = index + 1; i < box->count() && !next; ++i)
        next = LabelFieldFirstWidget(box->itemAt(i));
    for (int i = index - 1; i >= 0 && !previous; --i)
        previous = LabelFieldFirstWidget(box->itemAt(i));
    return LabelFieldOrNone(next ? next : previous);
}

// Keeps the label's enabled state with its field's.
class LabelFollowsField : public QObject {
public:
    LabelFollowsField(QLabel& label, QWidget& field) : QObject(&label), m_label(label), m_field(field) {
        field.installEventFilter(this);
        Follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_field && event->type() == QEvent::EnabledChange) Follow();
        return false;
    }

private:
    void Follow() { m_label.setEnabled(m_field.isEnabled()); }

    QLabel& m_label;
    QWidget& m_field;
};

} // namespace

QWidget* FieldBesideLabel(const QWidget& page, const QLabel& label) {
    QList<QLayout*> layouts = page.findChildren<QLayout*>();
    if (page.layout() && !layouts.contains(page.layout())) layouts.prepend(page.layout());
    for (QLayout* layout : layouts) {
        const int index = layout->indexOf(&label);
        if (index < 0) continue;
        return LabelFieldBeside(*layout, index);
    }
    return nullptr;
}

void FollowFieldStates(QWidget& page) {
    for (QLabel* label : page.findChildren<QLabel*>()) {
        QWidget* field = label->buddy() ? label->buddy() : FieldBesideLabel(page, *label);
        if (!field) continue;
        label->setBuddy(field);
        new LabelFollowsField(*label, *field);
    }
}

} // namespace qv
