#include "controls/ui/CodePageLimitValidator.h"

#include "platform/qt/QtText.h"

namespace qv {

CodePageLimitValidator::CodePageLimitValidator(QObject* parent, int limitBytes)
    : QValidator(parent), m_limit(limitBytes) {}

QValidator::State CodePageLimitValidator::validate(QString& input, int&) const {
    const auto bytes = ToCodePageExact(input);
    if (!bytes || int(bytes->size()) > m_limit) return Invalid;
    return Acceptable;
}

} // namespace qv
