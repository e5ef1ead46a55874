/*
 * Finds what a double click should edit, names the dialog for an element code and writes the
 * dialog's answer back. FindDoubleClickTarget supplies a network index and an element, which the
 * Apply functions take to change the element and mark its network changed. ApplyDeviceEdit also
 * keeps the device-use counters in step, while ApplyPinCountEdit may split the network and so
 * passes back a new index. The set-value functions only read: they pick a bit or word device from
 * the element under the point or from a selected one.
 */
#include "editors/fbd/FBDDoubleClick.h"

#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "editors/fbd/FBDDeviceNumbering.h"

namespace qv {

namespace {

// The codes from X to C have to stay consecutive and in this order, because SetValuePresetOf and
// ApplyDeviceEdit test them as ranges.
constexpr int32_t kCodeX = 70000;
constexpr int32_t kCodeY = 70001;
constexpr int32_t kCodeM = 70002;
constexpr int32_t kCodeS = 70003;
constexpr int32_t kCodeT = 70004;
constexpr int32_t kCodeC = 70005;
constexpr int32_t kCodeAnd = 70006;
constexpr int32_t kCodeOr = 70007;
constexpr int32_t kCodeInv = 70010;
constexpr int32_t kCodeEnd = 70021;
constexpr int32_t kCodeP = 70022;
constexpr int32_t kCodeI = 70023;
constexpr int32_t kRisingEdgeForm = 1;
constexpr int32_t kFallingEdgeForm = 3;

bool BandHolds(const CFBDNetwork& network, int32_t y) {
    // Both ends are included, so the band's last y is also the first y of the area. With top 100
    // and band height 20, y 120 lies in both, and a line comment there wins because comments are
    // searched first.
    return y >= network.GetTop() && y <= network.GetTop() + network.m_bandHeight;
}

bool AreaHolds(const CFBDNetwork& network, int32_t y) {
    const int32_t top = network.GetTop() + network.m_bandHeight;
    return y >= top && y <= top + network.m_areaHeight;
}

} // namespace

FBDElementDialog DialogForElementCode(int32_t code) {
    switch (code) {
    case kCodeX:
        return FBDElementDialog::Input;
    case kCodeY:
    case kCodeM:
        return FBDElementDialog::Io;
    case kCodeS:
    case kCodeT:
    case kCodeC:
        return FBDElementDialog::OutputProp;
    case kCodeAnd:
    case kCodeOr:
        return FBDElementDialog::PinCount;
    case kCodeP:
        return FBDElementDialog::Label;
    case kCodeI:
        return FBDElementDialog::Pointer;
    case kCodeInv:
    case kCodeEnd:
        return FBDElementDialog::None;
    default:
        // INV lies inside the 70008 to 70020 range but never gets here, as its own case comes
        // first.
        return code < 70000 || (code >= 70008 && code <= 70020) ? FBDElementDialog::Block
                                                                : FBDElementDialog::None;
    }
}

FBDDoubleClickTarget FindDoubleClickTarget(CFBDProgram& program, ViewPoint point, bool control,
                                           int32_t toolCode) {
    FBDDoubleClickTarget target;
    if (control) return target;
    if (program.m_commentsShown) {
        for (size_t n = 0; n < program.m_networks.size(); ++n) {
            const CFBDNetwork& network = program.m_networks[n];
            if (!BandHolds(network, point.y)) continue;
            for (size_t c = 0; c < network.m_lineComments.size(); ++c) {
                const CLineComment& comment = network.m_lineComments[c];
                if (point.y >= comment.m_y && point.y <= comment.m_y + comment.GetHeight()) {
                    target.network = int32_t(n);
                    target.lineComment = int32_t(c);
                    return target;
                }
            }
            break; // the first network whose band holds the point
        }
    }
    if (toolCode != 0) return target;
    for (size_t n = 0; n < program.m_networks.size(); ++n) {
        CFBDNetwork& network = program.m_networks[n];
        // A network whose area holds the point without an element there does not end the search;
        // the next one may share the boundary y.
        if (!AreaHolds(network, point.y)) continue;
        for (const auto& element : network.m_elements)
            if (element->HitTestBox(point)) {
                target.network = int32_t(n);
                target.element = element.get();
                return target;
            }
    }
    return target;
}

FBDSetValuePreset SetValuePresetOf(const CElement* element) {
    FBDSetValuePreset preset;
    if (!element) return preset;
    const int32_t code = element->m_typeCode;
    // Relies on X, Y, M and S being consecutive: these have a bit but no word value.
    if (code >= kCodeX && code <= kCodeS) {
        preset.bitDevice = element->GetPlainMnemonic();
        return preset;
    }
    // A timer or counter fills both fields with the same device.
    if (code == kCodeT || code == kCodeC) {
        preset.bitDevice = preset.wordDevice = element->GetPlainMnemonic();
        return preset;
    }
    // Inputs come before outputs, and the flags below follow the same order, so index k means the
    // same operand in both arrays.
    const std::string operands[] = {element->m_input1, element->m_input2,  element->m_input3,
                                    element->m_input4, element->m_output1, element->m_output2,
                                    element->m_output3};
    const int32_t invalid[] = {element->m_invalidIn1, element->m_invalidIn2,  element->m_invalidIn3,
                               element->m_invalidIn4, element->m_invalidOut1, element->m_invalidOut2,
                               element->m_invalidOut3};
    std::string firstBit;
    std::string firstWord;
    for (size_t k = 0; k < 7; ++k) {
        if (operands[k].empty() || invalid[k]) continue;
        const std::string device = CFBDProgram::GetOperandDevice(operands[k]);
        if (device.empty()) continue;
        const char letter = device[0];
        const bool timerOrCounter = letter == 'C' || letter == 'T';
        // A timer or counter as first input settles the preset at once. In any later position it
        // is only a candidate for the bit device.
        if (timerOrCounter && k == 0) {
            preset.bitDevice = preset.wordDevice = device;
            return preset;
        }
        const bool bit = letter == 'M' || letter == 'S' || letter == 'X' || letter == 'Y' || timerOrCounter;
        const bool word = letter == 'D' || letter == 'V' || letter == 'Z';
        if (bit && firstBit.empty()) firstBit = device;
        if (word && firstWord.empty()) firstWord = device;
    }
    // A bit device wins over a word device even when it comes later: with D0 in the first input
    // and M3 in the second, only M3 is preset. If neither was found, a valid third output gives
    // its device whatever its letter.
    if (!firstBit.empty())
        preset.bitDevice = firstBit;
    else if (!firstWord.empty())
        preset.wordDevice = firstWord;
    else if (!element->m_output3.empty() && !element->m_invalidOut3)
        preset.bitDevice = CFBDProgram::GetOperandDevice(element->m_output3);
    return preset;
}

// The block under the point, which the click's first press selected; the
// first selected block of the network when the point holds none (the second
// press of a double click may have changed the selection meanwhile).
FBDSetValuePreset SetValuePresetAt(const CFBDProgram& program, ViewPoint point) {
    for (const CFBDNetwork& network : program.m_networks) {
        if (!AreaHolds(network, point.y)) continue;
        for (const auto& element : network.m_elements)
            if (element->HitTestBox(point)) return SetValuePresetOf(element.get());
        for (const auto& element : network.m_elements)
            if (element->m_selected) return SetValuePresetOf(element.get());
        // Only the first network at this height is considered, even when it holds no hit and no
        // selected element.
        break;
    }
    return {};
}

void ApplyDeviceEdit(CFBDProgram& program, int32_t network, CElement& element, const FBDDeviceEdit& edit) {
    const int32_t code = element.m_typeCode;
    // The counter is found through the element's current text, so the old device has to be counted
    // out before m_mnemonic is overwritten.
    CountElementDevice(program, element, -1);
    // The edge suffix goes with the flags below; the text is the plain device.
    element.SetPulse(0);
    element.SetFallingEdge(0);
    element.m_mnemonic = edit.deviceText;
    // An X element and the two label types keep their comment; the edit's text is dropped for
    // them.
    if (code >= kCodeY && code <= kCodeC) element.SetComment(edit.comment);
    if (code >= kCodeX && code <= kCodeC) {
        element.m_contactKind = edit.contactForm;
        if (code == kCodeY || code == kCodeM) element.m_invertedCoil = edit.coilForm;
        // Both edge flags were cleared above, so any other contact form leaves the element without
        // an edge.
        if (edit.contactForm == kRisingEdgeForm)
            element.SetPulse(1);
        else if (edit.contactForm == kFallingEdgeForm)
            element.SetFallingEdge(1);
    }
    CountElementDevice(program, element, +1);
    // An index out of range only skips the mark; the element has already been changed.
    if (network >= 0 && size_t(network) < program.m_networks.size())
        program.m_networks[size_t(network)].MarkChanged();
}

void ApplyPinCountEdit(CFBDProgram& program, int32_t& network, CElement& element, int32_t inputCount) {
    // The element stores one less than the number of inputs, and pins are numbered from 0. Going
    // from 4 inputs to 2 gives old 3 and extra 1, so pins 2 and 3 are dropped.
    const int32_t extra = inputCount - 1;
    const int32_t old = element.GetInputPinCount();
    if (network < 0 || size_t(network) >= program.m_networks.size()) return;
    bool droppedLinked = false;
    for (int32_t pin = extra + 1; pin <= old; ++pin)
        if (element.IsInputLinked(uint32_t(pin))) droppedLinked = true;
    if (extra < old && droppedLinked) {
        // Links are found again after each split, which moves them.
        for (;;) {
            // Fetched again on each pass, because the split can change both the network list and
            // the index.
            CFBDNetwork& current = program.m_networks[size_t(network)];
            // The list size stands for "none found". Each pass removes one link, so the loop ends
            // when no link into a dropped pin is left.
            size_t found = current.m_links.size();
            for (size_t i = 0; i < current.m_links.size(); ++i)
                if (current.m_links[i].GetInputElement() == &element && current.m_links[i].m_pin > extra)
                    found = i;
            if (found == current.m_links.size()) break;
            current.RemoveLink(found);
            program.SplitNetwork(network);
            // The element is looked up by its address, since the split may have put it in another
            // network.
            network = program.FindElementNetwork(0, &element);
            if (network < 0) return;
        }
    }
    // Set only after the links are gone, so that no link refers to a pin above the new count.
    element.SetInputPinCount(extra);
    program.m_networks[size_t(network)].MarkChanged();
}

void ApplyBlockEdit(CFBDProgram& program, int32_t network, CElement& element, const FBDBlockEdit& edit) {
    // Input roles 0 to 3 and output roles 100 to 102 map to array indexes from 0. Text for a role
    // the element lacks is ignored.
    for (int32_t role = 0; role < 4; ++role)
        if (std::string* operand = element.RoleOperand(role)) *operand = edit.inputs[size_t(role)];
    for (int32_t k = 0; k < 3; ++k)
        if (std::string* operand = element.RoleOperand(100 + k)) *operand = edit.outputs[size_t(k)];
    element.SetComment(edit.comment);
    element.SetDoubleWord(edit.doubleWord == 1 ? 1 : 0);
    element.SetPulse(edit.pulse);
    // Runs after all the writes, so the check sees the new operands together with the new
    // double-word and pulse settings.
    element.CheckAllOperands();
    if (network >= 0 && size_t(network) < program.m_networks.size())
        program.m_networks[size_t(network)].MarkChanged();
}

} // namespace qv
