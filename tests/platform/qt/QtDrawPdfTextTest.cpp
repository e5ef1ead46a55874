// Text drawn through the context into a PDF file keeps its characters: a
// reader of the file finds every device name and page number the page
// shows, in each face the programs print with and by each way of drawing
// text.
#include "platform/qt/KeptTextLayouts.h"
#include "platform/qt/QtDrawContext.h"
#include "support/ui/PdfText.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace qv {
namespace {

struct PdfTextWay {
    const char* name;
    bool kept;
    std::function<void(DrawContext&, int32_t top, const std::string&)> draw;
};

TEST(QtDrawPdfText, TheFileHoldsTheTextThePageShows) {
    const PdfTextWay ways[] = {
        {"TextOut", false,
         [](DrawContext& dc, int32_t top, const std::string& t) {
             dc.TextOut({100, top}, t);
         }},
        {"TextOut kept", true,
         [](DrawContext& dc, int32_t top, const std::string& t) {
             dc.TextOut({100, top}, t);
         }},
        {"DrawText", false,
         [](DrawContext& dc, int32_t top, const std::string& t) {
             dc.DrawText(t, {100, top, 6000, top + 200}, TextFormat::SingleLine | TextFormat::Center);
         }},
        {"DrawText kept", true,
         [](DrawContext& dc, int32_t top, const std::string& t) {
             dc.DrawText(t, {100, top, 6000, top + 200},
                         TextFormat::SingleLine | TextFormat::NoClip | TextFormat::NoPrefix);
         }},
    };
    // The Chinese faces are the ones whose digits went missing.
    const std::string faces[] = {"宋体", "黑体", "Courier New", "Arial", ""};

    const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/draw_context_text.pdf");
    std::vector<std::string> lines;
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        QPainter painter(&writer);
        KeptTextLayouts kept;
        int32_t top = 100;
        int n = 0;
        for (const std::string& face : faces)
            for (const PdfTextWay& way : ways) {
                QtDrawContext dc(painter, way.kept ? &kept : nullptr);
                Font font;
                font.face = face;
                font.height = -80;
                dc.SetFont(font);
                const std::string text = "X000 Y017 Page " + std::to_string(++n) + " of 25";
                way.draw(dc, top, text);
                lines.push_back(text);
                top += 250;
            }
    }
    const QString found = test::PdfText(path);
    int n = 0;
    for (const std::string& face : faces)
        for (const PdfTextWay& way : ways)
            EXPECT_TRUE(found.contains(QString::fromStdString(lines[size_t(n++)])))
                << "face \"" << face << "\", " << way.name << ": " << lines[size_t(n - 1)] << "\nfound:\n"
                << found.toStdString();
}

} // namespace
} // namespace qv
