// The element factory of the conversion: the element of a statement, found
// through the form table, and the device block of a device text.
#include "compile/CBooleanToFBD.h"

#include "instructions/CreateElementByMnemonic.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/ElementForms.h"

namespace qv {

std::unique_ptr<CElement> CBooleanToFBD::CreateElement(const std::string& statement) {
    const size_t blank = statement.find(' ');
    // Without a blank, find gives npos and substr takes the whole statement, so a mnemonic without
    // operands is looked up the same way.
    const ElementForm* form = FindElementForm(std::string_view(statement).substr(0, blank));
    if (!form) return CreateLabelElement(statement);
    std::unique_ptr<CElement> element = CreateElementOfType(form->typeCode);
    if (!element) return nullptr;
    // A form with readAs has its mnemonic replaced before the element reads the text. The tail
    // keeps its leading blank, so for "LD X0" blank is 2 and " X0" follows the new mnemonic. The
    // npos test is needed because substr(npos) would throw.
    if (form->readAs.empty())
        element->SetFromStatement(statement);
    else
        element->SetFromStatement(form->readAs + (blank == std::string::npos ? "" : statement.substr(blank)));
    return element;
}

std::unique_ptr<CElement> CBooleanToFBD::CreateDeviceElement(const std::string& device) {
    if (device.empty()) return nullptr;
    int32_t typeCode = 0;
    // Only the first letter is checked, and case matters: "X0" gives an X block, "x0" gives null.
    switch (device[0]) {
    case 'X':
        typeCode = ElementType::X;
        break;
    case 'Y':
        typeCode = ElementType::Y;
        break;
    case 'M':
        typeCode = ElementType::M;
        break;
    case 'S':
        typeCode = ElementType::S;
        break;
    case 'T':
        typeCode = ElementType::T;
        break;
    case 'C':
        typeCode = ElementType::C;
        break;
    default:
        return nullptr;
    }
    std::unique_ptr<CElement> block = CreateElementOfType(typeCode);
    if (block) block->m_mnemonic = device;
    return block;
}

} // namespace qv
