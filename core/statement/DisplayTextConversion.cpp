#include "core/statement/DisplayTextConversion.h"

#include "platform/CodePageRecode.h"

namespace qv {
namespace {
thread_local DisplayTextConversionScope* t_displayConversion = nullptr;
} // namespace

DisplayTextConversionScope::DisplayTextConversionScope(CodePage from, CodePage to)
    : m_from(from), m_to(to), m_outer(t_displayConversion) {
    t_displayConversion = this;
}

DisplayTextConversionScope::~DisplayTextConversionScope() {
    t_displayConversion = m_outer;
}

std::string ConvertDisplayText(std::string_view text) {
    DisplayTextConversionScope* scope = t_displayConversion;
    if (!scope) return std::string(text);
    std::string converted = RecodeText(text, scope->m_from, scope->m_to);
    if (converted != text) scope->m_changed = true;
    return converted;
}

} // namespace qv
