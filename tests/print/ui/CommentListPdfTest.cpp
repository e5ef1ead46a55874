// The device comment list (File > Print of device comments, and the device
// list) printed to a PDF file: a GBK project's comments printed in the
// traditional interface read as the user sees them, and a comment too long
// for its column is cut between whole characters.
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "glossia/Glossia.h"
#include "print/ListPrintJob.h"
#include "print/PrintTestSupport.h"
#include "print/ui/PrintJobRunner.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/PdfText.h"

#include <QtPrintSupport/QPrinter>

namespace qv::test {
namespace {

TEST(CommentListPdf, AGbkProjectsCommentsReadRightInTheTraditionalInterface) {
    ScriptedUiServices ui;
    InterfaceLanguageScope traditional(GlossiaTraditionalChinese);
    // The project's texts are written in GBK: it measures its layouts so.
    SetSystemCodePage(CodePage::Gbk936);
    const std::string tooLong = "输送带马达运转反馈信号检测与报警输出控制用的一段很长很长的元件注释文字";
    FakePrintHost host;
    host.doc = ProjectOf({});
    CDeviceCommentStore& comments = host.doc->GetDeviceComments();
    comments.SetComment("X0", "马达运转");
    comments.SetComment("X1", "反馈");
    comments.SetComment("Y0", "100Ω 红灯");
    comments.SetComment("D0", tooLong);
    host.state.m_bPrintComments = 1;
    ListPrintJob job(host);

    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(QString::fromStdString(dir.File("comments.pdf")));
    ASSERT_EQ(PrintJobOnDevice(job, printer), 1);
    const QString text = PdfText(printer.outputFileName());
    for (const std::string& shown :
         {ResourceString(62740), std::string("马达运转"), std::string("反馈"), std::string("100Ω"),
          std::string("红灯"), std::string("X000"), tooLong.substr(0, tooLong.find("检测"))})
        EXPECT_TRUE(text.contains(QString::fromStdString(shown))) << shown << "\nfound:\n"
                                                                  << text.toStdString();
    // The long comment ends in an ellipsis after a whole character: nothing
    // of it reads as another character or as a replacement.
    EXPECT_FALSE(text.contains(QString::fromStdString(tooLong))) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0xFFFD))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('?'))) << text.toStdString();
}

} // namespace
} // namespace qv::test
