#pragma once
// What the dialog tests of the project share: the resource library for
// message texts and model names, keys that pick a combo box entry, and edits
// retyped by keys.
#include "core/services/ResourceStrings.h"
#include "document/ModelTestSupport.h"
#include "document/TableRangeCheck.h"
#include "platform/ByteString.h"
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

// A table range's refusals as the resource library words them: the numbers
// a kind takes, span by span; a first number above the last; a kind the
// model has no table of.
inline std::string KindNumbersText(const char* kind,
                                   std::initializer_list<std::pair<int32_t, int32_t>> spans) {
    std::string listed;
    for (const auto& [low, high] : spans) {
        if (!listed.empty()) listed += ResourceString(TableRangeText::SpanSeparator);
        listed += Format(ResourceString(TableRangeText::Span).c_str(), low, high);
    }
    return Format(ResourceString(TableRangeText::KindNumbers).c_str(), kind, listed.c_str());
}
inline std::string FirstAboveLastText() {
    return ResourceString(TableRangeText::FirstAboveLast);
}
inline std::string NoTableOfKindText(const char* kind) {
    return Format(ResourceString(TableRangeText::NoTableOfKind).c_str(), kind);
}

} // namespace qv::test
