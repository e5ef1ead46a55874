#include "platform/qt/QtControls.h"

#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtGui/QValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace qv {
namespace {

// Keeps an edit's text inside its byte limit, counted as the text will be
// written in the project's code page.
class CodePageValidator : public QValidator {
public:
    CodePageValidator(size_t maxBytes, QObject* parent) : QValidator(parent), m_maxBytes(maxBytes) {}
    size_t MaxBytes() const { return m_maxBytes; }

    State validate(QString& input, int& pos) const override {
        if (m_maxBytes == 0) return Acceptable;
        // What was typed or pasted ends at the cursor: take characters back
        // from there until the text fits. Characters go whole, so a
        // double-byte character is never split.
        while (CodePageLength(input) > m_maxBytes && pos > 0) {
            const int width = pos >= 2 && input.at(pos - 1).isLowSurrogate() ? 2 : 1;
            input.remove(pos - width, width);
            pos -= width;
        }
        return CodePageLength(input) <= m_maxBytes ? Acceptable : Invalid;
    }

private:
    size_t m_maxBytes;
};

} // namespace

QHBoxLayout* MakeOkCancelRow(QWidget* dialog) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(MakeControl<QPushButton>(dialog, kIdOk, ResourceText(kOkButtonText)));
    row->addWidget(MakeControl<QPushButton>(dialog, kIdCancel, ResourceText(kCancelButtonText)));
    return row;
}

void SetControlId(QWidget* control, int id) {
    if (control) control->setObjectName(QString::number(id));
}

int ControlId(const QWidget* control) {
    bool ok = false;
    const int id = control ? control->objectName().toInt(&ok) : 0;
    return ok ? id : -1;
}

void LimitEditText(QLineEdit* edit, size_t maxBytes) {
    if (!edit) return;
    auto* old = dynamic_cast<const CodePageValidator*>(edit->validator());
    edit->setValidator(new CodePageValidator(maxBytes, edit));
    delete old;
}

size_t EditTextLimit(const QLineEdit* edit) {
    const auto* validator = edit ? dynamic_cast<const CodePageValidator*>(edit->validator()) : nullptr;
    return validator ? validator->MaxBytes() : 0;
}

} // namespace qv
