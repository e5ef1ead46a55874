#pragma once
// Input to the node dialogs as a user gives it: showing a dialog, typing
// over an edit, clicking a button or a list row, and answering the dialog
// that opens modally over another.
#include "canopen/ui/NodeDialogList.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ui/DialogInput.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {

inline NodeDialogList* ListOf(const QWidget& dialog, int id) {
    return FindControl<NodeDialogList>(dialog, id);
}

inline QPoint RowPoint(const NodeDialogList& list, int row, int column = 1) {
    return {list.columnViewportPosition(column) + 4, list.rowViewportPosition(row) + list.rowHeight(row) / 2};
}

inline void ClickRow(NodeDialogList* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(*list, row));
}

inline void DoubleClickRow(NodeDialogList* list, int row) {
    const QPoint at = RowPoint(*list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Acts once on the dialog with the number as soon as it shows modally and
// has the keyboard. The watch goes on until then; delete the timer returned
// to end it sooner.
inline QPointer<QTimer> WhenDialog(int dialogId, std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, dialogId, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QString::number(dialogId) || !dialog->isActiveWindow()) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
    return timer;
}

inline std::vector<std::string> RowTexts(const NodeDialogList& list, int row) {
    std::vector<std::string> texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts.push_back(list.CellText(row, column));
    return texts;
}

} // namespace qv::test
