#include "platform/qt/QtFonts.h"

#include "platform/CodePage.h"
#include "platform/qt/QtText.h"

#include <QtCore/QStringList>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>

#include <algorithm>
#include <cmath>
#include <map>

namespace qv {
namespace {

enum class Kind { None, Song, Hei, Mono, Sans, Serif };

// The faces the programs name, by the kind of family that stands for them.
Kind KindOfFace(const QString& face) {
    static const std::map<QString, Kind> kFaces = {
        {QStringLiteral("宋体"), Kind::Song},
        {QStringLiteral("新宋体"), Kind::Song},
        {QStringLiteral("仿宋"), Kind::Song},
        {QStringLiteral("仿宋_gb2312"), Kind::Song},
        {QStringLiteral("simsun"), Kind::Song},
        {QStringLiteral("nsimsun"), Kind::Song},
        {QStringLiteral("fangsong"), Kind::Song},
        {QStringLiteral("細明體"), Kind::Song},
        {QStringLiteral("新細明體"), Kind::Song},
        {QStringLiteral("细明体"), Kind::Song},
        {QStringLiteral("mingliu"), Kind::Song},
        {QStringLiteral("pmingliu"), Kind::Song},
        {QStringLiteral("黑体"), Kind::Hei},
        {QStringLiteral("微软雅黑"), Kind::Hei},
        {QStringLiteral("simhei"), Kind::Hei},
        {QStringLiteral("microsoft yahei"), Kind::Hei},
        {QStringLiteral("courier new"), Kind::Mono},
        {QStringLiteral("courier"), Kind::Mono},
        {QStringLiteral("fixedsys"), Kind::Mono},
        {QStringLiteral("terminal"), Kind::Mono},
        {QStringLiteral("lucida console"), Kind::Mono},
        {QStringLiteral("consolas"), Kind::Mono},
        {QStringLiteral("arial"), Kind::Sans},
        {QStringLiteral("verdana"), Kind::Sans},
        {QStringLiteral("tahoma"), Kind::Sans},
        {QStringLiteral("ms sans serif"), Kind::Sans},
        {QStringLiteral("ms shell dlg"), Kind::Sans},
        {QStringLiteral("ms shell dlg 2"), Kind::Sans},
        {QStringLiteral("system"), Kind::Sans},
        {QStringLiteral("helvetica"), Kind::Sans},
        {QStringLiteral("times new roman"), Kind::Serif},
        {QStringLiteral("times"), Kind::Serif},
    };
    const auto it = kFaces.find(face.trimmed().toLower());
    return it == kFaces.end() ? Kind::None : it->second;
}

// Families to try for a kind, best first. Chinese faces take the Noto CJK
// cut of the display language (simplified or traditional glyph forms).
QStringList Candidates(Kind kind) {
    const bool traditional = SystemCodePage() == CodePage::Big5_950;
    const QString cjk = traditional ? QStringLiteral("TC") : QStringLiteral("SC");
    switch (kind) {
    case Kind::Song:
        return {QStringLiteral("Noto Serif CJK ") + cjk, QStringLiteral("Noto Sans CJK ") + cjk};
    case Kind::Hei:
        return {QStringLiteral("Noto Sans CJK ") + cjk};
    case Kind::Mono:
        return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                QStringLiteral("Noto Sans Mono CJK ") + cjk};
    case Kind::Sans:
        return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                QStringLiteral("Noto Sans CJK ") + cjk};
    case Kind::Serif:
        return {QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"),
                QStringLiteral("Noto Serif CJK ") + cjk};
    case Kind::None:
        break;
    }
    return {};
}

} // namespace

QString QtFontFamily(const std::string& face) {
    const QString name = ToQString(face);
    const QStringList candidates = Candidates(KindOfFace(name));
    if (candidates.isEmpty()) return name;
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : candidates)
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    return name;
}

QFont QtFont(const Font& font) {
    QFont q(QtFontFamily(font.face));
    q.setWeight(QFont::Weight(std::clamp(font.weight, 1, 1000)));
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeout);
    if (font.height < 0) {
        q.setPixelSize(-font.height);
    } else {
        // Size the font so that its cell is the given height.
        const int height = std::max(1, font.height);
        q.setPixelSize(height);
        const int cell = QFontMetrics(q).height();
        if (cell > 0 && cell != height)
            q.setPixelSize(std::max(1, int(std::lround(double(height) * height / cell))));
    }
    if (font.width > 0) {
        const int natural = QFontMetrics(q).averageCharWidth();
        if (natural > 0) q.setStretch(std::clamp(int(std::lround(100.0 * font.width / natural)), 1, 4000));
    }
    return q;
}

} // namespace qv
