// The page loop of a print job.
#include "PrintTestSupport.h"

namespace qv::test {
namespace {

// Drives the page loop with a client that logs each callback as text, then compares the log, the
// number of breaks asked for and the returned page count with a table of cases.
class CountingClient : public PrintJobClient {
public:
    int32_t lastPage = 3;
    std::vector<std::string> calls;
    void BeginPrinting(DrawContext&, PrintJobInfo& info) override {
        calls.push_back("begin");
        // For the unknown case the job info keeps the last page it came with, so the loop's own
        // default is tested.
        if (lastPage != kUnknownLastPage) info.SetMaxPage(lastPage);
    }
    void PrintPage(DrawContext&, PrintJobInfo& info) override {
        calls.push_back(std::to_string(info.nCurPage));
    }
    void EndPrinting(DrawContext&, PrintJobInfo&) override { calls.push_back("end"); }
};

TEST(PrintJobPages, PagesAndBreaks) {
    using Log = std::vector<std::string>;
    const struct {
        int32_t lastPage;
        // 0, 0 sets no limits; a range past the end stops at the last page, so 2 to 9 of 3 prints
        // 2 and 3.
        int from, to;
        int sheetsBeforeFailure;
        Log calls;
        int breaks;
    } cases[] = {
        {3, 0, 0, 99, {"begin", "1", "2", "3", "end"}, 2},
        {kUnknownLastPage, 0, 0, 99, {"begin", "1", "end"}, 0}, // a client that never said: one page
        {0, 0, 0, 99, {"begin", "end"}, 0},
        {5, 2, 3, 99, {"begin", "2", "3", "end"}, 1},
        {3, 2, 9, 99, {"begin", "2", "3", "end"}, 1},
        {3, 0, 0, 1, {"begin", "1", "2", "end"}, 2}, // the device failed at the second break
    };
    for (const auto& c : cases) {
        CountingClient client;
        client.lastPage = c.lastPage;
        RecordingDrawContext dc;
        PrintJobInfo info = A4Job();
        int breaks = 0;
        // The failing call is counted too: with a limit of 1, the second break makes breaks 2,
        // returns false and page 3 is not drawn.
        const int drawn = RunPrintJobPages(
            client, dc, info, [&] { return ++breaks <= c.sheetsBeforeFailure; }, c.from, c.to);
        EXPECT_EQ(client.calls, c.calls) << c.lastPage << " " << c.from;
        EXPECT_EQ(breaks, c.breaks) << c.lastPage << " " << c.from;
        // Less the "begin" and "end" entries, the log holds one entry a page.
        EXPECT_EQ(drawn, int(c.calls.size()) - 2);
        EXPECT_EQ(dc.SavedDepth(), 0u);
    }
}

} // namespace
} // namespace qv::test
