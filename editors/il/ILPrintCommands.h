#pragma once
// The IL view's print commands: print (32798), which asks first while the
// print-confirm flag is set, print without asking (58116), which the frame's
// print-all run uses, and print preview (32799). The printing itself is the
// view's: it runs its ILPrintJob on the printer or in the preview.
#include <cstdint>
#include <functional>

namespace qv {

// "是否打印指令表程序?"
inline constexpr int32_t kILAskBeforePrinting = 62854;

class ILPrintCommands {
public:
    // print: the view's print of its job on the current printer (with the
    // printer dialog while the frame asks for it); preview: its preview.
    ILPrintCommands(std::function<void()> print, std::function<void()> preview);

    // SetPrintConfirm: 1 (the start value) makes the print command ask.
    void SetPrintConfirm(int32_t confirm) { m_printConfirm = confirm; }
    int32_t PrintConfirm() const { return m_printConfirm; }

    // 32798: with the flag set, prints only when message 62854 is answered Yes.
    void OnPrintProgram();
    // 58116: prints without asking; the flag is 1 afterwards.
    void OnPrintDirect();
    // 32799: the print preview (the view's command 57609).
    void OnPrintPreview();

private:
    std::function<void()> m_print;
    std::function<void()> m_preview;
    int32_t m_printConfirm = 1;
};

} // namespace qv
