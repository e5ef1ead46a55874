#pragma once
// The instruction entry dialog as its instruction combo box and the combo's
// autocompletion see it: the help tip of the instruction under the mouse.
namespace qv {

class InstructionTipOwner {
public:
    virtual ~InstructionTipOwner() = default;
    // The mouse rests on item `index` of the open list.
    virtual void OnInstructionPicked(int index) = 0;
    // The typed text matches no instruction: the tip goes.
    virtual void HideTip() = 0;
};

} // namespace qv
