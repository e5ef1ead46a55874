/*
 * Turns a double click into a modal dialog and, when that is accepted, into a commit.
 * RunDoubleClickEdit checks access and mode, finds the target under the point and picks a dialog
 * by the element's type code. The helpers copy the element's values into the dialog, run it and
 * pass the answers on in an edit structure. They leave the element itself alone, so changes to its
 * data go through the Commit functions, whose response travels back to the caller.
 */
#include "editors/fbd/ui/FBDDoubleClickDialogs.h"

#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDDoubleClickCommit.h"
#include "editors/fbd/FBDViewHost.h"
#include "editors/fbd/ui/CFBDBlockDlg.h"
#include "editors/fbd/ui/CFBDInputDlg.h"
#include "editors/fbd/ui/CFBDIoDlg.h"
#include "editors/fbd/ui/CFBDLabelDlg.h"
#include "editors/fbd/ui/CFBDOutputPropDlg.h"
#include "editors/fbd/ui/CFBDPinCountDlg.h"
#include "editors/fbd/ui/CFBDPointerDlg.h"
#include "editors/ladder/ui/CBlockCommentDlg.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

constexpr int32_t kBlockCommentTitle = 62706;

// The device dialogs share their presets and answers.
template <typename Dialog>
FBDViewResponse RunDeviceDialog(Dialog& dialog, CFBDViewController& view, FBDViewHost& host, int32_t network,
                                CElement& element) {
    // The dialog is preset in full before exec, which blocks until the user closes it. Cancel
    // returns an empty response, and nothing has been written to the element by then.
    dialog.deviceText = element.GetPlainMnemonic();
    dialog.contactForm = element.m_contactKind;
    dialog.coilForm = element.m_invertedCoil;
    dialog.comment = element.GetComment();
    dialog.element = &element;
    dialog.family = host.ModelFamily();
    dialog.ranges = host.ModelRanges();
    if (dialog.exec() != QDialog::Accepted) return {};
    FBDDeviceEdit edit;
    edit.deviceText = dialog.deviceText;
    edit.contactForm = dialog.contactForm;
    edit.coilForm = dialog.coilForm;
    edit.comment = dialog.comment;
    return CommitDeviceEdit(view, host, network, element, edit);
}

// Label and pointer dialogs edit a single text, so only deviceText is filled in and the edit's
// other members stay as constructed. The preset is the raw m_mnemonic, whereas the device dialogs
// start from GetPlainMnemonic.
template <typename Dialog>
FBDViewResponse RunJumpTargetDialog(Dialog& dialog, CFBDViewController& view, FBDViewHost& host,
                                    int32_t network, CElement& element) {
    dialog.deviceText = element.m_mnemonic;
    if (dialog.exec() != QDialog::Accepted) return {};
    FBDDeviceEdit edit;
    edit.deviceText = dialog.deviceText;
    return CommitDeviceEdit(view, host, network, element, edit);
}

FBDViewResponse RunBlockDialog(QWidget* parent, CFBDViewController& view, FBDViewHost& host, int32_t network,
                               CElement& element) {
    CFBDBlockDlg dialog(parent);
    dialog.element = &element;
    // The element keeps its pins in separate members. They are gathered into arrays here so that
    // slot k of the dialog, and later of the edit, stands for input or output k + 1. The loop
    // bounds must match the array sizes, four and three.
    const std::string inputs[] = {element.m_input1, element.m_input2, element.m_input3, element.m_input4};
    const std::string outputs[] = {element.m_output1, element.m_output2, element.m_output3};
    for (size_t k = 0; k < 4; ++k)
        dialog.inputTexts[k] = inputs[k];
    for (size_t k = 0; k < 3; ++k)
        dialog.outputTexts[k] = outputs[k];
    dialog.doubleWord = element.IsDoubleWord();
    dialog.pulse = element.IsPulse();
    dialog.comment = element.GetComment();
    dialog.family = host.ModelFamily();
    dialog.ranges = host.ModelRanges();
    if (dialog.exec() != QDialog::Accepted) return {};
    FBDBlockEdit edit;
    edit.inputs = dialog.inputTexts;
    edit.outputs = dialog.outputTexts;
    edit.doubleWord = dialog.doubleWord;
    edit.pulse = dialog.pulse;
    edit.comment = dialog.comment;
    return CommitBlockEdit(view, host, network, element, edit);
}

} // namespace

FBDViewResponse RunDoubleClickEdit(QWidget* parent, CFBDViewController& view, FBDViewHost& host,
                                   ViewPoint point, bool control) {
    CFBDProgram* program = view.Program();
    if (!program || !host.ProgramAccess()) return {};
    // Monitoring blocks the edit unless online editing is on, while simulation blocks it in either
    // case.
    if ((host.IsMonitoring() && !host.OnlineEditMode()) || host.IsSimulating()) return {};
    const FBDDoubleClickTarget target = FindDoubleClickTarget(*program, point, control, view.ToolCode());
    // A line comment is tested before the element and wins if both are set. Index 0 is a valid
    // comment, so a negative value means none was hit.
    if (target.lineComment >= 0) {
        CBlockCommentDlg dialog(parent);
        dialog.SetTitle(ResourceString(kBlockCommentTitle));
        dialog.SetComment(Trim(program->m_networks[size_t(target.network)]
                                   .m_lineComments[size_t(target.lineComment)]
                                   .GetText()));
        if (dialog.exec() != QDialog::Accepted) return {};
        return CommitLineCommentEdit(view, host, target.network, target.lineComment, dialog.Comment());
    }
    if (!target.element) return {};
    CElement& element = *target.element;
    element.m_selected = 1;
    // Returned when no edit is committed below, so that the selection just set on the element gets
    // painted.
    FBDViewResponse shown;
    shown.repaint = true;
    switch (DialogForElementCode(element.m_typeCode)) {
    case FBDElementDialog::Input: {
        CFBDInputDlg dialog(parent);
        return RunDeviceDialog(dialog, view, host, target.network, element);
    }
    case FBDElementDialog::Io: {
        CFBDIoDlg dialog(parent);
        // Code 70002 gives kind 1, and any other code that leads to this dialog gives 0.
        dialog.kind = element.m_typeCode == 70002 ? 1 : 0;
        return RunDeviceDialog(dialog, view, host, target.network, element);
    }
    case FBDElementDialog::OutputProp: {
        CFBDOutputPropDlg dialog(parent);
        // The kind is the distance from 70003, so 70003 gives 0 and 70004 gives 1. Renumbering the
        // type codes would change the dialog's kind.
        dialog.kind = element.m_typeCode - 70003;
        return RunDeviceDialog(dialog, view, host, target.network, element);
    }
    case FBDElementDialog::PinCount: {
        CFBDPinCountDlg dialog(parent);
        dialog.caption = element.m_mnemonic;
        // The dialog works with one more than GetInputPinCount, so a count of 2 is shown as 3. Its
        // answer goes to the commit unconverted, still in the dialog's terms.
        dialog.pinCount = element.GetInputPinCount() + 1;
        if (dialog.exec() != QDialog::Accepted) return shown;
        return CommitPinCountEdit(view, host, target.network, element, dialog.pinCount);
    }
    case FBDElementDialog::Label: {
        CFBDLabelDlg dialog(parent);
        return RunJumpTargetDialog(dialog, view, host, target.network, element);
    }
    case FBDElementDialog::Pointer: {
        CFBDPointerDlg dialog(parent);
        return RunJumpTargetDialog(dialog, view, host, target.network, element);
    }
    case FBDElementDialog::Block:
        return RunBlockDialog(parent, view, host, target.network, element);
    case FBDElementDialog::None:
        break;
    }
    return shown;
}

} // namespace qv
