#pragma once
// Filters what the user types into an editable combo box: a text the rule
// refuses is replaced by the text before the change, with all of it or the
// previous selection selected again.
#include "editors/fbd/FBDEditFilter.h"

#include <QObject>

#include <functional>
#include <string>

class QComboBox;

namespace qv {

class FBDComboTextFilter : public QObject {
public:
    using Rule = std::function<FBDEditVerdict(const std::string& text)>;
    FBDComboTextFilter(QComboBox* combo, Rule rule);

    // Takes the combo box's current text as the one to put back.
    void Remember();

private:
    void OnEdited();
    void OnCursorMoved();

    QComboBox* m_combo;
    Rule m_rule;
    QString m_previous;
    int m_selectionStart = 0;
    int m_selectionLength = 0;
    int m_cursor = 0;
};

} // namespace qv
