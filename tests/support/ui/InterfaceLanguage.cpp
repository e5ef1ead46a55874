/*
 * Walks the widgets below a window and turns layout faults into test failures that name the
 * control. ShownText and IsLabelled cover the same three widget classes, so a widget that passes
 * the filter has its own text read. The width check and the sibling check run only for widgets
 * that show some text.
 */
#include "support/ui/InterfaceLanguage.h"

#include "platform/qt/QtControls.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace qv::test {

namespace {

QString ShownText(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    return {};
}

bool IsLabelled(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QGroupBox*>(widget);
}

} // namespace

void ExpectTextsFitWithoutOverlap(const QWidget& window) {
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // A child counts as visible only while its ancestors are shown, so a window not yet shown
        // would pass with nothing checked.
        if (!widget->isVisible() || !IsLabelled(widget)) continue;
        const QString name = widget->objectName();
        const QString text = ShownText(widget);
        SCOPED_TRACE(("control " + name + " \"" + text + "\"").toStdString());
        // Buttons with an icon or a picture only have no text of their own.
        if (ControlId(widget) > 2 && qobject_cast<const QAbstractButton*>(widget) &&
            static_cast<const QAbstractButton*>(widget)->icon().isNull()) {
            EXPECT_FALSE(text.isEmpty()) << "a numbered button without a text";
        }
        if (text.isEmpty()) continue;
        // Only the width is compared, against the smallest width the style and font ask for.
        const QSize need = widget->minimumSizeHint();
        EXPECT_GE(widget->width(), need.width()) << "its text is cut off";
        const QWidget* parent = widget->parentWidget();
        if (!parent) continue;
        for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling == widget || !sibling->isVisible() || !IsLabelled(sibling)) continue;
            // Both rectangles are in the parent's coordinates, so they compare directly; edges
            // that merely touch do not intersect.
            EXPECT_FALSE(widget->geometry().intersects(sibling->geometry()))
                << "overlaps " << sibling->objectName().toStdString() << " \""
                << ShownText(sibling).toStdString() << "\"";
        }
    }
}

} // namespace qv::test
