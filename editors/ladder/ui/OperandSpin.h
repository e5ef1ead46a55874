#pragma once
// The up-down arrows of an operand row: each click (or Up/Down key) reports
// one step; the control keeps no value of its own, the dialog steps the
// row's number itself.
#include <QAbstractSpinBox>

#include <functional>

namespace qv {

class OperandSpin : public QAbstractSpinBox {
public:
    explicit OperandSpin(QWidget* parent = nullptr);
    // Called with +1 or -1 per step.
    void SetStepHandler(std::function<void(int)> handler) { m_handler = std::move(handler); }

    void stepBy(int steps) override;
    QSize sizeHint() const override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<void(int)> m_handler;
};

} // namespace qv
