#pragma once
// The editors' dialogs and context menus shown in each interface language,
// as a person would look at them: a screenshot <window>_<lang> each, every
// label, button and menu item with a text of its language, nothing cut off,
// nothing overlapping.
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::test {

struct EditorWindow {
    const char* name; // screenshot name before the language
    // Makes the window, shown as the user meets it.
    std::function<std::unique_ptr<QWidget>()> open;
};

// Whether text holds a Chinese character.
inline bool HoldsChineseText(const QString& text) {
    for (const QChar c : text)
        if ((c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) ||
            (c.unicode() >= 0xF900 && c.unicode() <= 0xFAFF))
            return true;
    return false;
}

// Every text the window shows: its title, its visible labels and buttons,
// and a menu's items; each must be there, and English shows no Chinese.
inline void ExpectTextsOfLanguage(const QWidget& window, int32_t language) {
    std::vector<std::pair<std::string, QString>> texts;
    if (!window.windowTitle().isEmpty()) texts.emplace_back("title", window.windowTitle());
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisible()) continue;
        const std::string name = "control " + child->objectName().toStdString();
        if (auto* label = qobject_cast<const QLabel*>(child)) {
            if (label->pixmap().isNull()) texts.emplace_back(name, label->text());
        } else if (auto* button = qobject_cast<const QAbstractButton*>(child)) {
            if (button->icon().isNull()) texts.emplace_back(name, button->text());
        }
    }
    if (auto* menu = qobject_cast<const QMenu*>(&window))
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts.emplace_back("item " + action->objectName().toStdString(), action->text());
    for (const auto& [where, text] : texts) {
        EXPECT_FALSE(text.isEmpty()) << where << " has no text";
        if (language == GlossiaEnglish) {
            EXPECT_FALSE(HoldsChineseText(text))
                << where << " \"" << text.toStdString() << "\" is not English";
        }
    }
}

// Opens each window in each language and looks at it.
inline void LookAtWindowsInEveryLanguage(const std::vector<EditorWindow>& windows) {
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        const InterfaceLanguageScope scope(language.language);
        for (const EditorWindow& window : windows) {
            const QString name =
                QString::fromLatin1(window.name) + QLatin1Char('_') + QLatin1String(language.name);
            SCOPED_TRACE(name.toStdString());
            std::unique_ptr<QWidget> shown = window.open();
            ASSERT_NE(shown, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
            QApplication::processEvents();
            EXPECT_FALSE(SaveScreenshot(*shown, name).isEmpty());
            ExpectTextsFitWithoutOverlap(*shown);
            ExpectTextsOfLanguage(*shown, language.language);
            shown->close();
        }
    }
}

// A context menu, opened where a right click would open it.
inline std::unique_ptr<QWidget> PoppedUp(QMenu* menu) {
    menu->popup(QPoint(80, 80));
    return std::unique_ptr<QWidget>(menu);
}

} // namespace qv::test
