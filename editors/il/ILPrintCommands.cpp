/*
 * Runs the view's print and preview callbacks, asking before a print while the confirm flag is
 * nonzero; an empty callback does nothing.
 */
#include "editors/il/ILPrintCommands.h"

#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"

namespace qv {

ILPrintCommands::ILPrintCommands(std::function<void()> print, std::function<void()> preview)
    : m_print(std::move(print)), m_preview(std::move(preview)) {}

void ILPrintCommands::OnPrintProgram() {
    if (m_printConfirm != 0 && Ui().MessageBox(ResourceString(kILAskBeforePrinting), {},
                                               MsgBox::YesNo | MsgBox::IconQuestion) != MsgBox::IdYes)
        return;
    if (m_print) m_print();
}

void ILPrintCommands::OnPrintDirect() {
    // OnPrintProgram reads the flag, so it is cleared around the call; an earlier 0 is not kept.
    m_printConfirm = 0;
    OnPrintProgram();
    m_printConfirm = 1;
}

void ILPrintCommands::OnPrintPreview() {
    if (m_preview) m_preview();
}

} // namespace qv
