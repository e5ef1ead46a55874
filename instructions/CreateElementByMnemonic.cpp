#include "instructions/CreateElementByMnemonic.h"

#include "instructions/CreateElementOfType.h"
#include "instructions/ElementForms.h"

namespace qv {

std::unique_ptr<CElement> CreateLabelElement(const std::string& text) {
    if (!IsLabelElementText(text)) return nullptr;
    std::unique_ptr<CElement> label =
        CreateElementOfType(text[0] == 'P' ? ElementType::PLabel : ElementType::ILabel);
    if (label) label->m_mnemonic = text;
    return label;
}

std::unique_ptr<CElement> CreateElementByMnemonic(const std::string& mnemonic, int32_t doubleWord,
                                                  int32_t pulse) {
    const ElementForm* form = FindElementForm(mnemonic);
    if (!form) return CreateLabelElement(mnemonic);
    std::unique_ptr<CElement> element = CreateElementOfType(form->typeCode);
    if (!element) return nullptr;
    // The constructor stored the base form; a class whose base form already
    // carries a flag keeps its mnemonic for that flag.
    element->SetDoubleWord(doubleWord);
    element->SetPulse(pulse);
    return element;
}

} // namespace qv
