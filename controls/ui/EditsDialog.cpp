/*
 * Compares each exchanged field's text with what it shows now, so a dialog counts as changed only
 * while some text differs; typing a change and undoing it counts as none.
 */
#include "controls/ui/EditsDialog.h"

#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <optional>

namespace qv {

namespace {

// The text a typed field holds now.
QString TypedText(const QWidget& field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field)) return edit->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&field)) return plain->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(&field)) return combo->currentText();
    return {};
}

} // namespace

bool EditsDialog::HoldsChanges() {
    for (const QWidget* field : findChildren<QWidget*>()) {
        const std::optional<QString> given = ExchangedText(*field);
        // Widgets without an exchanged text are skipped, so search boxes and the like do not
        // count.
        if (given && TypedText(*field) != *given) return true;
    }
    return false;
}

} // namespace qv
