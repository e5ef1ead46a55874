#pragma once
// Dialog 30724, find in all programs: a modeless window that the document
// keeps for its lifetime. The typed device, mnemonic or statement is searched
// in every program of the project; each place found is a row of the result
// list (program name, steps, statement), and a press on a row shows the
// place in its program's editor. Enter searches; Close hides the window.
#include "controls/ListOwner.h"
#include "document/FindAllSearch.h"
#include "platform/qt/QtDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace qv {

class CPaintListCtrl;

class CFindAllDlg : public QtDialog, private ListOwner {
public:
    static constexpr int kIdd = 30724;
    static constexpr int kIdText = 1022;
    static constexpr int kIdResults = 1031;
    static constexpr int kIdFind = 1197;
    static constexpr int kTextFindWhatLabel = 0xE000;

    // The programs of the active frame's document (null when there is none).
    using ProgramSource = std::function<std::vector<ProgramEntry>*()>;
    // Makes the hit's program current and shows the place in its editor.
    using HitShower = std::function<void(const FindHit&)>;

    CFindAllDlg(ProgramSource programs, HitShower showHit, QWidget* parent = nullptr,
                StatementCheck isValidStatement = LibraryAcceptsStatement);

    // Empties the results and shows the search text selected in the focused
    // edit, ready for typing; no search runs.
    void ResetResults();
    // Stores a search text for ResetResults (the list-find of the editors).
    void SetSearchText(const std::string& text) { m_text = text; }

    const std::vector<FindHit>& Hits() const { return m_hits; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    // Enter runs the search instead of closing the window.
    void OnOK() override;
    // Close only hides the modeless window.
    void OnCancel() override;

private:
    void OnFind();
    void ShowSelectedHit();
    void OnListLButtonDown(unsigned keyFlags, Point point) override;
    CPaintListCtrl& List() const;

    ProgramSource m_programs;
    HitShower m_showHit;
    StatementCheck m_isValidStatement;
    std::vector<FindHit> m_hits;
    std::string m_text;
    bool m_columnsMade = false;
};

} // namespace qv
