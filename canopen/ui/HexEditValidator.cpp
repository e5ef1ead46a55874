/*
 * Validates a line edit by passing its text through FilterHexInput and writing the filtered text
 * back.
 */
#include "canopen/ui/HexEditValidator.h"

#include "canopen/HexInput.h"

#include <QLineEdit>

namespace qv {

HexEditValidator::HexEditValidator(QObject* parent, size_t maxLength, bool allowBlank)
    : QValidator(parent), m_maxLength(maxLength), m_allowBlank(allowBlank) {}

QValidator::State HexEditValidator::validate(QString& input, int& /*position*/) const {
    // Hexadecimal text is ASCII: anything else cannot pass the filter.
    const QByteArray latin = input.toLatin1();
    // toLatin1 replaces characters it cannot hold, so a text that comes back different contained
    // one.
    if (QString::fromLatin1(latin) != input) return Invalid;
    const auto kept = FilterHexInput(latin.toStdString(), m_maxLength, m_allowBlank);
    if (!kept) return Invalid;
    input = QString::fromLatin1(kept->c_str());
    return Acceptable;
}

void FilterHexWhileTyping(QLineEdit* edit, size_t maxLength, bool allowBlank) {
    // The edit is the validator's parent and deletes it.
    edit->setValidator(new HexEditValidator(edit, maxLength, allowBlank));
}

} // namespace qv
