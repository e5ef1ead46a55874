#pragma once
// Dialog 278: the aliases of the P labels, one table row per label (P63 has
// none). A click on a row edits its alias in place. OK checks every alias as
// typed and stores them, upper-cased, into the document; at the first
// refused alias the dialog stays open with the document unchanged. Closed
// another way with typed aliases, it asks whether to save them.
#include "controls/ListOwner.h"
#include "controls/ui/EditsDialog.h"

#include <functional>

namespace qv {

class CGridListCtrl;
class ProjectDocument;

class CPLabelAliasDlg : public EditsDialog, public ListOwner {
public:
    static constexpr int kIdd = 278;
    static constexpr int kIdAliasTable = 1275;
    static constexpr int32_t kLabelColumn = 1;
    static constexpr int32_t kAliasColumn = 2;

    // aliasesStored: called once OK has stored the aliases (the frame
    // rebuilds the IL view that shows them).
    CPLabelAliasDlg(ProjectDocument& document, std::function<void()> aliasesStored,
                    QWidget* parent = nullptr);
    ~CPLabelAliasDlg() override;

    CGridListCtrl* AliasTable() const { return m_table; }

    // ListOwner: a press on a row edits the cell under it.
    void OnListLButtonDown(unsigned keyFlags, Point point) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // A row's alias is not the document's.
    bool HoldsChanges() override;

private:
    ProjectDocument& m_document;
    std::function<void()> m_aliasesStored;
    CGridListCtrl* m_table = nullptr;
};

} // namespace qv
