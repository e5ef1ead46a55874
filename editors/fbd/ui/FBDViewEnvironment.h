#pragma once
// The element environment the FBD view installs while it exists: blocks
// measure their operand texts in the view's operand font, draw with the
// view's style, see the program's comment setting, the frame's monitor and
// simulation state and the view's open in-place operand edit.
#include "core/element/ElementEnvironment.h"

#include <QtGui/QFontMetrics>

#include <functional>
#include <string_view>

namespace qv {

class EditorHost;
struct FBDViewStyle;

class FBDViewEnvironment : public ElementEnvironment {
public:
    struct Sources {
        std::function<int32_t()> commentsShown;
        std::function<bool(int32_t& role, int32_t& invalid)> operandEdit;
    };

    FBDViewEnvironment(EditorHost& host, const FBDViewStyle& style, Sources sources);
    ~FBDViewEnvironment() override;
    FBDViewEnvironment(const FBDViewEnvironment&) = delete;
    FBDViewEnvironment& operator=(const FBDViewEnvironment&) = delete;

    // Makes this the environment in force (the newest view wins); the
    // destructor gives up the place when it still holds it.
    void Install();

    int32_t ElementCommentsShown() const override;
    int32_t OperandTextWidth(std::string_view text) const override;
    int32_t OperandTextHeight() const override;
    const ElementViewStyle& ViewStyle() const override;
    bool ShowsLiveValues() const override;
    bool HexDisplay() const override;
    bool GetOperandEdit(int32_t& role, int32_t& invalid) const override;

private:
    EditorHost& m_host;
    const FBDViewStyle& m_style;
    Sources m_sources;
    QFontMetrics m_operandMetrics;
};

} // namespace qv
