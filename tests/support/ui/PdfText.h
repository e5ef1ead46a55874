#pragma once
// The text a PDF reader finds in a printed file, as pdftotext (poppler-utils,
// installed by scripts/packages.sh) extracts it: what a search of the file
// can find, and where each word stands. Empty when the file cannot be read.
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::test {

inline QString PdfText(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext is not installed (poppler-utils)";
        return {};
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A word of a printed page as pdftotext -bbox places it, in points from the
// page's top left corner, with the page's width.
struct PdfWord {
    int page = 0; // from 1
    double pageWidth = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

// The words of every page of a printed file; empty when it cannot be read.
inline std::vector<PdfWord> PdfWords(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext is not installed (poppler-utils)";
        return {};
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                         QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed on " << path.toStdString();
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral(R"re(<page width="([0-9.]+)")re"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int pageNumber = 0;
    double pageWidth = 0;
    qsizetype at = 0;
    while (true) {
        const QRegularExpressionMatch nextPage = page.match(html, at);
        const QRegularExpressionMatch nextWord = word.match(html, at);
        if (!nextWord.hasMatch()) break;
        if (nextPage.hasMatch() && nextPage.capturedStart() < nextWord.capturedStart()) {
            ++pageNumber;
            pageWidth = nextPage.captured(1).toDouble();
            at = nextPage.capturedEnd();
            continue;
        }
        words.push_back({pageNumber, pageWidth, nextWord.captured(1).toDouble(),
                         nextWord.captured(2).toDouble(), nextWord.captured(3).toDouble(),
                         nextWord.captured(4).toDouble(), nextWord.captured(5)});
        at = nextWord.capturedEnd();
    }
    return words;
}

// The words of a page that spell the text's words one after another; empty
// when the page does not hold them all in that order.
inline std::vector<PdfWord> PdfWordsSpelling(const std::vector<PdfWord>& words, int page,
                                             const QString& text) {
    const QStringList wanted = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<PdfWord> onPage;
    for (const PdfWord& w : words)
        if (w.page == page) onPage.push_back(w);
    for (size_t start = 0; start + size_t(wanted.size()) <= onPage.size(); ++start) {
        bool all = true;
        for (qsizetype k = 0; k < wanted.size() && all; ++k)
            all = onPage[start + size_t(k)].text == wanted[k];
        if (all)
            return {onPage.begin() + qsizetype(start), onPage.begin() + qsizetype(start) + wanted.size()};
    }
    return {};
}

// The lines the words stand on, by their tops, from the top down.
inline std::vector<double> PdfLineTops(const std::vector<PdfWord>& words) {
    std::vector<double> tops;
    for (const PdfWord& w : words)
        if (std::none_of(tops.begin(), tops.end(), [&w](double top) { return std::abs(top - w.yMin) < 1; }))
            tops.push_back(w.yMin);
    std::sort(tops.begin(), tops.end());
    return tops;
}

// The words of the page that are none of the words given.
inline std::vector<PdfWord> PdfOtherWords(const std::vector<PdfWord>& words, int page,
                                          const std::vector<PdfWord>& except) {
    std::vector<PdfWord> others;
    for (const PdfWord& w : words) {
        const bool excepted = std::any_of(except.begin(), except.end(), [&w](const PdfWord& e) {
            return e.page == w.page && e.xMin == w.xMin && e.yMin == w.yMin && e.text == w.text;
        });
        if (w.page == page && !excepted) others.push_back(w);
    }
    return others;
}

// Where the highest of the words starts and the lowest ends.
inline double PdfTopOf(const std::vector<PdfWord>& words) {
    double top = 1e9;
    for (const PdfWord& w : words)
        top = std::min(top, w.yMin);
    return top;
}
inline double PdfBottomOf(const std::vector<PdfWord>& words) {
    double bottom = -1e9;
    for (const PdfWord& w : words)
        bottom = std::max(bottom, w.yMax);
    return bottom;
}

// A centre header too long for its third of the band, printed on 'page'
// beside a short left text: every word of the header within the middle
// third of the page, on two lines or more, none smaller than the readable
// share of the band's font; the left text in the band's font (as tall as
// 'aloneHeight', its height printed alone) on one line; everything else of
// the page below the band.
inline void ExpectCentreHeaderWrappedInTheMiddleThird(const std::vector<PdfWord>& words, int page,
                                                      const QString& header, const QString& leftText,
                                                      double aloneHeight, int readablePercent) {
    const std::vector<PdfWord> printed = PdfWordsSpelling(words, page, header);
    ASSERT_EQ(printed.size(), size_t(header.split(QLatin1Char(' ')).size()));
    for (const PdfWord& word : printed) {
        EXPECT_GE(word.xMin, word.pageWidth / 3 - 1) << word.text.toStdString();
        EXPECT_LE(word.xMax, 2 * word.pageWidth / 3 + 1) << word.text.toStdString();
    }
    const std::vector<PdfWord> left = PdfWordsSpelling(words, page, leftText);
    ASSERT_EQ(left.size(), 1u);
    const double normal = left[0].yMax - left[0].yMin;
    EXPECT_NEAR(normal, aloneHeight, 0.5);
    EXPECT_GE(PdfLineTops(printed).size(), 2u);
    for (const PdfWord& word : printed)
        EXPECT_GE(word.yMax - word.yMin, normal * readablePercent / 100 - 0.5) << word.text.toStdString();
    std::vector<PdfWord> band = printed;
    band.push_back(left[0]);
    EXPECT_LT(PdfBottomOf(band), PdfTopOf(PdfOtherWords(words, page, band)));
}

} // namespace qv::test
