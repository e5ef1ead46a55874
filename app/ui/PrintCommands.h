#pragma once
// The main frame's print commands on Qt. The frame holds one and sends it
// the commands of its menus and its toolbar.
#include <functional>

class QWidget;

namespace qv {

class PrintHost;

class PrintCommands {
public:
    // frame: the parent of the dialogs.
    PrintCommands(PrintHost& host, QWidget* frame) : m_host(host), m_frame(frame) {}

    // 57607 (File > Print, Ctrl+P): the print run over the chosen programs and
    // lists (RunFilePrint), with the print setup first for a project's first
    // print and the printer dialog before any program is made current.
    // Enabled while a child window is active.
    void OnFilePrint();
    // 32965 (File > Print Preview): asks what to preview (dialog 202), sets the list
    // modes and has the active view preview (PrintableView::PrintPreview).
    // Enabled while the active child window has an active view.
    void OnPrintPreview();
    // 32883 (File > Print Setup): the print setup (dialog 266); on OK the settings
    // and the page-setup state take its result.
    void OnPrintSetup();
    // 57606: the standard printer setup (button 3 of the print setup).
    void OnFilePrintSetup();

private:
    PrintHost& m_host;
    QWidget* m_frame;
};

} // namespace qv
