/*
 * Answers the elements' questions about measuring, style and display state from the host, the
 * view's style and two callbacks. Host and style are held by reference and must outlive this
 * object. The operand metrics are taken once at construction, so a later change of the style's
 * font does not reach them.
 */
#include "editors/fbd/ui/FBDViewEnvironment.h"

#include "editors/EditorHost.h"
#include "editors/fbd/FBDViewStyle.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtText.h"

#include <string>

namespace qv {

FBDViewEnvironment::FBDViewEnvironment(EditorHost& host, const FBDViewStyle& style, Sources sources)
    : m_host(host), m_style(style), m_sources(std::move(sources)),
      m_operandMetrics(QtFont(style.element.operandFont)) {}

FBDViewEnvironment::~FBDViewEnvironment() {
    // A newer view may have installed its own environment, which has to stay when this one goes.
    if (&Environment() == this) SetElementEnvironment(nullptr);
}

void FBDViewEnvironment::Install() {
    SetElementEnvironment(this);
}

int32_t FBDViewEnvironment::ElementCommentsShown() const {
    return m_sources.commentsShown ? m_sources.commentsShown() : 0;
}

int32_t FBDViewEnvironment::OperandTextWidth(std::string_view text) const {
    return m_operandMetrics.horizontalAdvance(ToQString(std::string(text)));
}

int32_t FBDViewEnvironment::OperandTextHeight() const {
    return m_operandMetrics.height();
}

const ElementViewStyle& FBDViewEnvironment::ViewStyle() const {
    return m_style.element;
}

bool FBDViewEnvironment::ShowsLiveValues() const {
    return m_host.IsMonitoring() || m_host.IsSimulating();
}

bool FBDViewEnvironment::HexDisplay() const {
    return m_host.IsHexDisplay();
}

bool FBDViewEnvironment::GetOperandEdit(int32_t& role, int32_t& invalid) const {
    // Without a callback the answer is false, and role and invalid stay untouched.
    return m_sources.operandEdit && m_sources.operandEdit(role, invalid);
}

} // namespace qv
