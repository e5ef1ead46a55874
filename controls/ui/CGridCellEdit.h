#pragma once
// The grid list's cell editor: the page, arrow and Ctrl+Home/End keys move
// it to another row of its column, Tab and Shift+Tab along the row; Enter
// stores its text, Esc drops the edit. With a filter it takes only digits
// (and a leading minus) and stores on Enter and when it closes; without
// one it widens to its text and stores after every character typed.
#include "controls/CellEditNavigation.h"
#include "controls/ui/CellEditBase.h"

namespace qv {

class CGridListCtrl;

class CGridCellEdit : public CellEditBase {
    Q_OBJECT
public:
    CGridCellEdit(CGridListCtrl& list, int32_t row, int32_t column, const Rect& rect, int32_t filter);

    int32_t Filter() const { return m_filter; }
    bool Cancelled() const { return m_cancelled; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void FocusLost() override;
    void BeforePaste() override;
    bool AcceptsCommit(const QString& text) override;
    void AfterCommit() override;

private:
    // Asks the list to edit another cell; the list keeps this editor when
    // that cell cannot be edited.
    void MoveTo(CellPos to);
    // After a character was typed: without a filter the editor widens and
    // the cell follows the text at once.
    void AfterTyping();

    CGridListCtrl& m_grid;
    int32_t m_filter;
    bool m_cancelled = false;
};

} // namespace qv
