#pragma once
// What the dialog tests of the project share: the resource library for
// message texts and model names, keys that pick a combo box entry, and edits
// retyped by keys.
#include "document/ModelTestSupport.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace qv::test {

// Picks entry index of a closed combo box with the keys a user presses.
inline void ChooseByKeys(QComboBox* combo, int index) {
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

inline void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
}

} // namespace qv::test
