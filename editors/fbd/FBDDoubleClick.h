#pragma once
// What a double click in the FBD view edits and how each dialog's answer is
// written back: a line comment, a device element (number, contact and coil
// form, comment, with the device-use counters kept right), the input count
// of an AND or OR block (links above the new count removed, the network
// split), a label or pointer, or an instruction block. While monitoring the
// click presets the set-value dialog from the selected element instead.
#include "core/element/ViewGeometry.h"

#include <array>
#include <cstdint>
#include <string>

namespace qv {

class CElement;
class CFBDProgram;

enum class FBDElementDialog { None, Input, Io, OutputProp, PinCount, Label, Pointer, Block };
// The dialog of an element code; None for INV, END and codes above 70023.
FBDElementDialog DialogForElementCode(int32_t elementCode);

struct FBDDoubleClickTarget {
    int32_t network = -1;
    int32_t lineComment = -1;    // a line comment of the network, or -1
    CElement* element = nullptr; // the element hit, or null
};
// The line comment (while comments are shown, in any tool mode) or else the
// element (only with tool code 0) under the logical point; nothing with
// Control down.
FBDDoubleClickTarget FindDoubleClickTarget(CFBDProgram& program, ViewPoint point, bool control,
                                           int32_t toolCode);

struct FBDSetValuePreset {
    std::string bitDevice;
    std::string wordDevice;
};
// The devices the set-value dialog starts with: from the first selected
// element of the network under the point's height.
FBDSetValuePreset SetValuePresetAt(const CFBDProgram& program, ViewPoint point);
FBDSetValuePreset SetValuePresetOf(const CElement* element);

struct FBDDeviceEdit {
    std::string deviceText;
    int32_t contactForm = 0;
    int32_t coilForm = 0;
    std::string comment;
};
// Writes a device element's or label's dialog result into the element: the
// counters of the old and new number, the device text, comment and forms,
// the edge flags of the contact form. The caller takes the undo snapshot
// first and lays the program out after.
void ApplyDeviceEdit(CFBDProgram& program, int32_t network, CElement& element, const FBDDeviceEdit& edit);

// Sets the number of inputs of an AND or OR block; lowering it removes every
// link into a pin above the new count (when a dropped pin is linked) and
// splits the network after each removal. network may move.
void ApplyPinCountEdit(CFBDProgram& program, int32_t& network, CElement& element, int32_t inputCount);

struct FBDBlockEdit {
    std::array<std::string, 4> inputs;
    std::array<std::string, 3> outputs;
    int32_t doubleWord = 0;
    int32_t pulse = 0;
    std::string comment;
};
void ApplyBlockEdit(CFBDProgram& program, int32_t network, CElement& element, const FBDBlockEdit& edit);

} // namespace qv
