/*
 * Keeps a per-thread chain of conversion scopes and passes each text to the innermost one. A
 * constructor saves the scope in force in m_outer and installs itself, and the destructor puts the
 * saved one back, so scopes must end in reverse order on the thread that made them. Containers are
 * held by pointer and must outlive the scope.
 */
#include "core/statement/DisplayTextConversion.h"

#include <utility>

namespace qv {
namespace {
thread_local DisplayTextConversionScope* t_displayConversion = nullptr;
} // namespace

DisplayTextConversionScope::DisplayTextConversionScope(std::vector<std::string>& texts,
                                                       std::vector<TextPlace>* places)
    : m_collected(&texts), m_places(places), m_outer(t_displayConversion) {
    t_displayConversion = this;
}

DisplayTextConversionScope::DisplayTextConversionScope(
    const std::unordered_map<std::string, std::string>& replacements)
    : m_replacements(&replacements), m_outer(t_displayConversion) {
    t_displayConversion = this;
}

DisplayTextConversionScope::DisplayTextConversionScope(ByPlace byPlace)
    : m_byPlace(&byPlace.texts), m_expected(byPlace.expected), m_outer(t_displayConversion) {
    t_displayConversion = this;
}

DisplayTextConversionScope::DisplayTextConversionScope(Conversion convert)
    : m_convert(std::move(convert)), m_outer(t_displayConversion) {
    t_displayConversion = this;
}

DisplayTextConversionScope::~DisplayTextConversionScope() {
    t_displayConversion = m_outer;
}

std::string ConvertDisplayText(std::string_view text, TextPlace place) {
    DisplayTextConversionScope* scope = t_displayConversion;
    // A collecting scope sets no other mode, so after the noting the text falls through to the
    // unchanged return.
    if (scope && scope->m_collected) scope->m_collected->emplace_back(text);
    if (scope && scope->m_places) scope->m_places->push_back(place);
    if (scope && scope->m_convert) {
        std::string converted = scope->m_convert(text, place);
        if (converted != text) scope->m_changed = true;
        return converted;
    }
    if (scope && scope->m_byPlace) {
        // This index hides the parameter of the same name. It advances even when the text stays as
        // it is, which keeps later texts aligned: with texts {a, b} and expected {x, y}, passing z
        // and then y returns z and then b.
        const size_t place = scope->m_place++;
        if (place >= scope->m_byPlace->size() || (*scope->m_byPlace)[place] == text ||
            (scope->m_expected &&
             (place >= scope->m_expected->size() || (*scope->m_expected)[place] != text)))
            return std::string(text);
        scope->m_changed = true;
        return (*scope->m_byPlace)[place];
    }
    if (!scope || !scope->m_replacements) return std::string(text);
    const auto found = scope->m_replacements->find(std::string(text));
    if (found == scope->m_replacements->end()) return std::string(text);
    scope->m_changed = true;
    return found->second;
}

} // namespace qv
