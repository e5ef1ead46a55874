#pragma once
// The search page of the instruction help: the instructions whose mnemonic
// begins with the text typed, or whose function label matches it ("f12",
// "f1*"), listed as they are typed.
#include "app/ui/InstrHelpPage.h"

#include <string>

class QLineEdit;

namespace qv {

class CInstrSearchproperty : public InstrHelpPage {
    Q_OBJECT
public:
    static constexpr int kIdd = 123;
    static constexpr int kSearchTextId = 1069;
    static constexpr int kHitListId = 1053;

    explicit CInstrSearchproperty(CInstrHelpSheet& sheet);

    // The text the page searches for when it initialises; set by the opener
    // before the sheet is made.
    void SetSearchText(const std::string& text) { m_strSearchText = text; }
    QLineEdit* SearchEdit() const { return m_searchEdit; }

    // The search text changed: search and list the hits.
    void OnChangeSearchText();
    void Search(const std::string& text);

protected:
    void BuildControls(int listTop, int listBottom) override;
    void OnInitPage() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string m_strSearchText;
    QLineEdit* m_searchEdit = nullptr;
};

} // namespace qv
