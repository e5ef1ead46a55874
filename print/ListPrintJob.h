#pragma once
// The print cycle of a list mode: what an editor does while the frame is in
// a list mode, its begin step the layout of the mode and each page drawn by
// the mode's printer (list pages carry no header or footer). Editors hold one
// and hand their cycle to it when Active() says so.
#include "print/PrintJobClient.h"

#include <cstdint>

namespace qv {

class PrintHost;
struct PrintState;

class ListPrintJob : public PrintJobClient {
public:
    explicit ListPrintJob(PrintHost& host) : m_host(host) {}

    // A list mode is on: the comment list or the parameter list prints
    // instead of the program.
    static bool Active(const PrintState& state);

    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override;
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override;

    int32_t LinesPerPage() const { return m_linesPerPage; }
    int32_t PrintableHeight() const { return m_printableHeight; }
    int32_t PrintableWidth() const { return m_printableWidth; }

private:
    PrintHost& m_host;
    int32_t m_linesPerPage = 1;
    int32_t m_printableHeight = 0;
    int32_t m_printableWidth = 0;
};

} // namespace qv
