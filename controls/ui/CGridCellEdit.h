#pragma once
// The grid list's cell editor: the page, arrow and Ctrl+Home/End keys move
// it to another row of its column, Tab and Shift+Tab along the row; Enter
// stores its text, Esc drops the edit. With a filter it takes only digits
// (and a leading minus) and stores on Enter and when it closes; without
// one it widens to its text and stores after every character typed.
#include "controls/ui/CellEditBase.h"

namespace qv {

class CGridListCtrl;

class CGridCellEdit : public CellEditBase {
    Q_OBJECT
public:
    CGridCellEdit(CGridListCtrl& list, int32_t row, int32_t column, const Rect& rect, int32_t filter);

    int32_t Filter() const { return m_filter; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void FocusLost() override;
    bool BeforePaste() override;
    bool AcceptsCommit(const QString& text) override;
    void AfterCommit() override;
    void MoveTo(CellPos to) override;
    void TypeCharacter(QKeyEvent* event, char ch) override;

private:
    // After a character was typed: without a filter the editor widens and
    // the cell follows the text at once.
    void AfterTyping();

    CGridListCtrl& m_grid;
    int32_t m_filter;
};

} // namespace qv
