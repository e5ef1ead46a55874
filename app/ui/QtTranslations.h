#pragma once
// Qt's own windows in the interface language: the file chooser, the print,
// preview and page dialogs and the standard buttons take their texts from
// the catalogues Qt ships (qtbase_zh_CN, qtbase_zh_TW); the few texts those
// catalogues lack come from the resource library; and in a Chinese interface
// the default locale is the interface's, so that the file types the file
// chooser lists speak it too. English needs none of this.
#include <QLocale>
#include <QTranslator>

#include <cstdint>
#include <memory>

namespace qv {

class QtTranslations {
public:
    // Installs the translations of the display language (GlossiaEnglish ...)
    // into the application; the constructor runs before the first window.
    explicit QtTranslations(int32_t language);
    // Removes them and restores the default locale.
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // True when Qt's catalogue of the language was found and installed.
    bool HasQtCatalogue() const { return m_qtCatalogue != nullptr; }

private:
    std::unique_ptr<QTranslator> m_missingTexts;
    std::unique_ptr<QTranslator> m_qtCatalogue;
    QLocale m_previousLocale;
};

} // namespace qv
