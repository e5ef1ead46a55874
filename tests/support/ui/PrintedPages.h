#pragma once
// Printed output as the tests look at it: the pages of a PDF file the
// printer wrote, and a job's pages drawn on white A4 images through the same
// page loop and drawing context the printer gets.
#include "print/PrintJobClient.h"
#include "print/ui/PrintJobRunner.h"

#include <QtCore/QFile>
#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <string>
#include <vector>

namespace qv::test {

// The number of pages a PDF file says it has; -1 when it cannot be read.
inline int PrintedPdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ") +
               bytes.count("/Type /Page/") + bytes.count("/Type /Page>"));
}

// Points the current printer at a new A4 PDF file of the name in the
// folder, which holds none yet; the file's path.
inline QString PointPrinterAtNewPdf(const std::string& folder, const char* name) {
    const QString pdf = QString::fromStdString(folder + "/") + QLatin1String(name);
    QFile::remove(pdf);
    QPrinter& printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(pdf);
    return pdf;
}

// A PDF file holds text when it embeds a font: a file of blank pages has none.
inline bool PrintedPdfHasText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("/FontFile");
}

// A white A4 sheet of the given resolution.
inline QImage PrintedSheet(int dpi) {
    QImage image(210 * dpi * 10 / 254, 297 * dpi * 10 / 254, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

// The job's pages, each on its own sheet (none when it drew none).
inline std::vector<QImage> PrintJobPageImages(PrintJobClient& job, int dpi = 100) {
    std::vector<QImage> sheets;
    QImage current = PrintedSheet(dpi);
    QPainter painter(&current);
    const int drawn = PrintJobWithPainter(job, painter, [&] {
        painter.end();
        sheets.push_back(current);
        current = PrintedSheet(dpi);
        return painter.begin(&current);
    });
    painter.end();
    if (drawn > 0) sheets.push_back(current);
    return sheets;
}

// The pixels of the area (the whole image when empty) darker than mid grey.
inline int DarkPixelCount(const QImage& image, QRect area = {}) {
    if (area.isEmpty()) area = image.rect();
    area &= image.rect();
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

} // namespace qv::test
