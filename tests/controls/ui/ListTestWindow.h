#pragma once
// A dialog-like window for the list widget tests: it holds one list and a
// second field to take the focus away, is shown and active, and records what
// the list tells its owner as lines of text.
#include "controls/ListOwner.h"
#include "controls/ui/ReportListView.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qv::test {

class RecordingListOwner : public ListOwner {
public:
    void OnListLButtonDown(unsigned flags, Point p) override { Note("lbuttondown", flags, p); }
    void OnListLButtonDblClk(unsigned flags, Point p) override { Note("lbuttondblclk", flags, p); }
    void OnListRButtonDown(unsigned flags, Point p) override { Note("rbuttondown", flags, p); }
    void OnListKeyDown(uint32_t vk) override { calls.push_back("keydown " + std::to_string(vk)); }
    void OnListVScroll(int32_t code, int32_t position) override {
        calls.push_back("vscroll " + std::to_string(code) + " " + std::to_string(position));
    }
    void OnListMouseWheel(unsigned flags, int32_t delta) override {
        calls.push_back("wheel " + std::to_string(flags) + " " + std::to_string(delta));
    }
    void OnListColumnClick(int32_t column) override {
        calls.push_back("columnclick " + std::to_string(column));
    }
    void OnListCellEmptied(int32_t row, int32_t column) override {
        calls.push_back("emptied " + std::to_string(row) + " " + std::to_string(column));
    }
    void OnEditorKeyDown(uint32_t vk) override { calls.push_back("editorkey " + std::string(1, char(vk))); }
    bool OnEditorPaste() override {
        calls.push_back("paste");
        return false;
    }
    bool IsValueInRange(int32_t value) override {
        calls.push_back("inrange " + std::to_string(value));
        return value <= maxValue;
    }
    int32_t ParseKeyText(std::string& text) override {
        calls.push_back("parsekey " + text);
        if (text == refusedKeyText) {
            text = correctedKeyText;
            return 1;
        }
        return 0;
    }
    void HideTrackingTip() override { calls.push_back("hidetip"); }

    // Calls whose text starts with the prefix.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    std::vector<std::string> calls;
    int32_t maxValue = 1 << 30;
    std::string refusedKeyText = "\x01";
    std::string correctedKeyText;

private:
    void Note(const char* what, unsigned flags, Point p) {
        calls.push_back(std::string(what) + " " + std::to_string(flags) + " " + std::to_string(p.x) + "," +
                        std::to_string(p.y));
    }
};

// Types text character by character, as a keyboard or an input method of
// any script delivers it.
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Holds the list above a plain field, shown and active.
template <class List> class ListTestWindow {
public:
    explicit ListTestWindow(ListOwner* listOwner = nullptr) {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        list = new List(window.get());
        other = new QLineEdit(window.get());
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(list);
        layout->addWidget(other);
        list->SetOwner(listOwner ? listOwner : &owner);
        window->resize(420, 300);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Columns with these widths, headed "C0", "C1", ...
    void Columns(std::initializer_list<int32_t> widths) {
        int32_t i = 0;
        for (int32_t w : widths) {
            list->InsertColumn(i, "C" + std::to_string(i), w);
            ++i;
        }
    }
    // Rows whose cells read "r<row>c<column>".
    void Rows(int32_t count) {
        for (int32_t r = 0; r < count; ++r) {
            list->InsertItem(r, "r" + std::to_string(r) + "c0");
            for (int32_t c = 1; c < list->Content().ColumnCount(); ++c)
                list->SetItemText(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
        }
    }
    // The centre of a cell in the list's client coordinates.
    QPoint CellCentre(int32_t row, int32_t column) const {
        const Rect r = list->Geometry().SubItemRect(row, column);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Click(const QPoint& point, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, point);
    }
    // The widget with the focus now.
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void SaveScreenshot(const char* name) {
        QApplication::processEvents();
        EXPECT_FALSE(qv::test::SaveScreenshot(*window, QString::fromLatin1(name)).isEmpty());
    }

    RecordingListOwner owner;
    std::unique_ptr<QWidget> window;
    List* list = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace qv::test
