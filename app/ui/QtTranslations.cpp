#include "app/ui/QtTranslations.h"

#include "glossia/Glossia.h"
#include "platform/qt/QtResourceTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>

#include <cstring>

namespace qv {
namespace {

// A text that Qt's windows ask for and Qt's Chinese catalogues lack, with
// the number of the resource library's text that stands in for it.
struct MissingQtText {
    const char* context;
    const char* source;
    int32_t text;
};

constexpr MissingQtText kMissingQtTexts[] = {
    // The type column of the file chooser's list (QAbstractFileIconProvider::type).
    {"QAbstractFileIconProvider", "Folder", 64461},
    {"QAbstractFileIconProvider", "Drive", 64462},
    {"QAbstractFileIconProvider", "Shortcut", 64463},
    {"QAbstractFileIconProvider", "Unknown", 64464},
    // The print dialog's double-sided printing choices (not in zh_TW).
    {"QPrintSettingsOutput", "Double Sided Printing", 64465},
    {"QPrintSettingsOutput", "Off", 64466},
    {"QPrintSettingsOutput", "Long side binding", 64467},
    {"QPrintSettingsOutput", "Short side binding", 64468},
};

// Answers the texts above, read from the resource library once when made:
// Qt asks from other threads too (the file chooser's list is filled by a
// worker), so answering only reads what is already there.
class MissingQtTextTranslator : public QTranslator {
public:
    MissingQtTextTranslator() {
        for (const MissingQtText& missing : kMissingQtTexts)
            m_texts.insert(Key(missing.context, missing.source), ResourceText(missing.text));
    }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (!context || !sourceText) return {};
        return m_texts.value(Key(context, sourceText));
    }

private:
    static QByteArray Key(const char* context, const char* source) {
        return QByteArray(context) + '\x04' + QByteArray(source);
    }
    QHash<QByteArray, QString> m_texts;
};

} // namespace

QtTranslations::QtTranslations(int32_t language) : m_previousLocale(QLocale()) {
    if (language == GlossiaEnglish) return;
    const QLocale locale(language == GlossiaTraditionalChinese ? QStringLiteral("zh_TW")
                                                               : QStringLiteral("zh_CN"));
    // Installed first, so asked last: only where Qt's catalogue has nothing.
    m_missingTexts = std::make_unique<MissingQtTextTranslator>();
    QCoreApplication::installTranslator(m_missingTexts.get());
    auto catalogue = std::make_unique<QTranslator>();
    if (catalogue->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        m_qtCatalogue = std::move(catalogue);
        QCoreApplication::installTranslator(m_qtCatalogue.get());
    }
    // File types are the MIME database's comments in the default locale's
    // language.
    QLocale::setDefault(locale);
}

QtTranslations::~QtTranslations() {
    if (m_qtCatalogue) QCoreApplication::removeTranslator(m_qtCatalogue.get());
    if (m_missingTexts) {
        QCoreApplication::removeTranslator(m_missingTexts.get());
        QLocale::setDefault(m_previousLocale);
    }
}

} // namespace qv
