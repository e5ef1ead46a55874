/*
 * Decides in order whether a ladder print may start, stopping at the first check that settles it.
 */
#include "editors/ladder/LadderPrintCommand.h"

#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"
#include "print/LadderPrintRange.h"

namespace qv {
namespace {

constexpr int32_t kAskBeforePrinting = 62853; // "是否打印梯形图程序?"

} // namespace

bool ConfirmLadderPrint(const CLadderProgram& program, LadderPrintStart start, int32_t printConfirm) {
    if (start == LadderPrintStart::Titled) return true;
    if (!CheckLadderReadyToPrint(program)) return false;
    // Asked only after the compile check has passed; a preview gets past here without the question
    // even when printConfirm is 1.
    if (start == LadderPrintStart::Print && printConfirm == 1)
        return Ui().MessageBox(ResourceString(kAskBeforePrinting), {},
                               MsgBox::YesNo | MsgBox::IconQuestion) == MsgBox::IdYes;
    return true;
}

} // namespace qv
