/*
 * Measures a text in code page bytes and answers Invalid above the limit, which makes QLineEdit
 * refuse the change.
 */
#include "controls/ui/CodePageLimitValidator.h"

#include "platform/qt/QtText.h"

namespace qv {

CodePageLimitValidator::CodePageLimitValidator(QObject* parent, int limitBytes)
    : QValidator(parent), m_limit(limitBytes) {}

QValidator::State CodePageLimitValidator::validate(QString& input, int&) const {
    return CodePageLength(input) > size_t(m_limit) ? Invalid : Acceptable;
}

} // namespace qv
