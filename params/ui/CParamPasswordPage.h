#pragma once
// Page 204 of the parameter dialog: the identification values the next
// program write gives the controller (one, or four on newer controllers)
// and the controller password commands.
#include "params/ui/ParamDialogContext.h"

#include <QtWidgets/QWidget>

#include <array>

namespace qv {

class CParamPasswordPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIdd = 204;
    static constexpr std::array<int, 4> kIdValues{1022, 1023, 1024, 1025};
    static constexpr std::array<int, 4> kIdLabels{1084, 1085, 1086, 1087};
    static constexpr int kIdSetPassword = 1030;
    static constexpr int kIdEnterPassword = 1044;
    static constexpr int kIdDeletePassword = 1046;

    CParamPasswordPage(const ParamDialogContext& context, QWidget* parent = nullptr);

    bool FourValues() const { return m_four; }
    // The dialog's OK: keeps the values for the next program write when a
    // controller of family 2 to 5 is connected; a value that is no number
    // or lies outside 0-255 is refused with a message and nothing is kept.
    // False, with nothing kept, when a value was refused.
    bool OnOK();
    // A value field shows another text than the value kept.
    bool HoldsEdits() const;

private:
    // 1022 changed: a value of 0-255 becomes the pending single value at
    // once; anything else gives the previous value back.
    void OnChangeId1();
    void ShowValues();

    const ParamDialogContext& m_context;
    bool m_four = false;
    std::array<int32_t, 4> m_values{};
    bool m_showing = false;
};

} // namespace qv
