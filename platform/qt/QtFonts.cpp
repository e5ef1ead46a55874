#include "platform/qt/QtFonts.h"

#include "glossia/Glossia.h"
#include "platform/ResourceModule.h"
#include "platform/qt/QtText.h"

#include <QtCore/QStringList>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>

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
    const bool traditional = ResourceLanguage() == GlossiaTraditionalChinese;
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
    // Looked up once a face: the installed families do not change while the
    // program runs, except by the display language's cut of the Chinese faces.
    static std::mutex mutex;
    static std::map<std::pair<std::string, int32_t>, QString> known;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(face, ResourceLanguage());
    if (auto it = known.find(key); it != known.end()) return it->second;
    const QString name = ToQString(face);
    QString family = name;
    const QStringList installed = QFontDatabase::families();
    if (name.trimmed().isEmpty()) {
        // No face: the system's own font, as the font mapper would choose.
        // A Qt font without a family cannot be recorded (the print preview
        // records every page), so the family is always named.
        family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        for (const QString& candidate : Candidates(Kind::Sans))
            if (family.isEmpty() && installed.contains(candidate, Qt::CaseInsensitive)) family = candidate;
        if (family.isEmpty()) family = QStringLiteral("Sans Serif");
        known.emplace(key, family);
        return family;
    }
    for (const QString& candidate : Candidates(KindOfFace(name)))
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            family = candidate;
            break;
        }
    known.emplace(key, family);
    return family;
}

QFont QtFont(const Font& font) {
    // Made once a font: sizing it by its cell measures it.
    static std::mutex mutex;
    static std::map<std::string, QFont> made;
    const std::string key =
        font.face + '|' + std::to_string(font.height) + '|' + std::to_string(font.weight) + '|' +
        std::to_string(int(font.italic) + 2 * int(font.underline) + 4 * int(font.strikeout)) + '|' +
        std::to_string(font.width) + '|' + std::to_string(ResourceLanguage());
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (auto it = made.find(key); it != made.end()) return it->second;
    }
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
        // The platform's average width is that of the Latin letters; a
        // Chinese face reports its full-width characters instead, and would
        // be squeezed to half its width.
        const QFontMetrics metrics(q);
        const int natural = std::min(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('x')));
        if (natural > 0) q.setStretch(std::clamp(int(std::lround(100.0 * font.width / natural)), 1, 4000));
    }
    const std::lock_guard<std::mutex> lock(mutex);
    made.emplace(key, q);
    return q;
}

} // namespace qv
