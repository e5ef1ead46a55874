#include "controls/ui/EditsDialog.h"

#include "platform/UiServices.h"
#include "platform/qt/KeptBytesText.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <optional>

namespace qv {

namespace {

constexpr int32_t kSaveChangesText = 70151;

// The text a typed field holds now.
QString TypedText(const QWidget& field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field)) return edit->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&field)) return plain->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(&field)) return combo->currentText();
    return {};
}

} // namespace

SaveChangesChoice AskToSaveChanges() {
    switch (Ui().MessageBox(ToCodePage(ResourceText(kSaveChangesText)), {},
                            MsgBox::YesNoCancel | MsgBox::IconQuestion)) {
    case MsgBox::IdYes:
        return SaveChangesChoice::Save;
    case MsgBox::IdNo:
        return SaveChangesChoice::Discard;
    default:
        return SaveChangesChoice::Stay;
    }
}

bool EditsDialog::HoldsEdits() {
    for (const QWidget* field : findChildren<QWidget*>()) {
        const std::optional<KeptBytesText> given = KeptBytesText::OfField(*field);
        if (given && TypedText(*field) != given->Shown()) return true;
    }
    return false;
}

void EditsDialog::OnCancel() {
    if (!HoldsEdits()) {
        QtDialog::OnCancel();
        return;
    }
    switch (AskToSaveChanges()) {
    case SaveChangesChoice::Save:
        OnOK();
        break;
    case SaveChangesChoice::Discard:
        QtDialog::OnCancel();
        break;
    case SaveChangesChoice::Stay:
        break;
    }
}

} // namespace qv
