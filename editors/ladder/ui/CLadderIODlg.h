#pragma once
// The instruction entry dialog: the user types one statement for a ladder
// cell or an IL row, helped by completion of the mnemonics, element pictures,
// category and name lists, operand rows that build each operand from parts,
// and a tip or detail text that describes the operands. OK accepts the
// statement (StatementAcceptance) or shows why not and stays open.
#include "controls/InstructionTipOwner.h"
#include "controls/ui/CAutoComplete.h"
#include "controls/ui/CPPToolTip.h"
#include "editors/ladder/StatementAcceptance.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/TypeAheadModality.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class CIOComboBox;
class OperandSpin;

class CLadderIODlg : public QtDialog, public InstructionTipOwner {
    Q_OBJECT
public:
    enum ControlId : int {
        kDetailButtonId = 3,
        kPictureListId = 996,
        kStatementBoxId = 997,
        kDetailTextId = 1065,
        kCompactMarkerId = 1068,
        kCategoryListId = 1227,
        kNameListId = 1228,
        kAscTextId = 1283,
    };
    // Controls of operand row k (1-5) are these ids + k.
    enum RowIdBase : int {
        kRowLabelBase = 1228,
        kDeviceListBase = 32907,
        kNumberLabelBase = 1258,
        kNumberEditBase = 1263,
        kSpinBase = 1268,
        kGroupLabelBase = 1243,
        kGroupListBase = 1248,
        kIndexLabelBase = 1233,
        kIndexListBase = 1238,
    };
    static constexpr int32_t kIdd = 147;
    // The texts of the labels without a control number of their own.
    enum LabelText : int32_t {
        kPictureLabelText = 0xE000,
        kStatementLabelText,
        kCategoryLabelText,
        kNameLabelText,
    };
    static constexpr int32_t kLongStatementMessage = 62929;
    static constexpr size_t kLongStatement = 200;

    // The caller decides the canonical form and the SFC block rules of OK.
    explicit CLadderIODlg(StatementEntryContext context = {}, QWidget* parent = nullptr);
    ~CLadderIODlg() override;

    // Modal to the user, and every key typed while it opens reaches it;
    // what is typed after it closes reaches the owner.
    int exec() override;
    void setVisible(bool visible) override;

    // Set by the caller before exec().
    std::string statementText; // read back after OK: the box's text, trimmed
    std::string caption;
    int32_t initialPicture = 0;
    int32_t pictureEnabled = 1; // the IL editor leaves the pictures enabled
    // The ladder cursor column, for the statement proposed when the text is
    // empty (0: LD, -1: P0, else MOV).
    int32_t cursorColumn = 1;

    // Results of an accepted OK (statement class, tokens, operand ...).
    const StatementAcceptance& Result() const { return m_result; }
    int32_t ErrorCode() const { return m_errorCode; }
    bool DetailsShown() const { return m_placed ? m_detailsShown : m_detailsOnOpen; }
    int32_t OutTimerCounterMode() const { return m_outTimerCounterMode; }

    void ToggleDetails();
    void ShowInstructionTip(std::string word, int32_t operandIndex);
    void HideTip() override;
    void OnInstructionPicked(int index) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct OperandRow {
        QLabel* label = nullptr;
        QComboBox* device = nullptr;
        QLabel* numberLabel = nullptr;
        QLineEdit* number = nullptr;
        OperandSpin* spin = nullptr;
        QLabel* groupLabel = nullptr;
        QComboBox* group = nullptr;
        QLabel* indexLabel = nullptr;
        QComboBox* index = nullptr;
    };

    void BuildControls();
    void ConnectControls();

    int32_t PictureIndex() const;
    std::string StatementBoxText() const;
    void SetStatementBoxText(const std::string& text, bool selectAll);
    std::string NameText() const;
    std::string RowDevice(int32_t k) const;
    void SetDetailText(int32_t entry, int32_t count);
    int32_t TipOperandCount(const std::string& mnemonic, int32_t entry) const;
    void SelectCatalogueEntry(int32_t entry);
    void FillNameList(int32_t category);

    // Operand rows.
    void LayoutOperandRows(const std::string& mnemonic, bool keepCount);
    void LayoutAllRows(const std::string& mnemonic, bool keepCount);
    void FillDeviceList(const std::string& mnemonic, int32_t k);
    void UpdateIndexRow(const std::string& mnemonic, int32_t k);
    void UpdateGroupRow(const std::string& mnemonic, int32_t k);
    void SetDefaultValue(const std::string& mnemonic, int32_t k);
    void LoadOperandRow(int32_t k);
    void HideGroupRowsAbove(int32_t n);
    void ShowRow(int32_t k, bool shown);
    void ComposeStatement();
    // A text whose word is no instruction and completes to none: no
    // operand rows, no category or name chosen, no detail text, so that the
    // fields never show another instruction than the text.
    void ShowNoInstruction();
    void StepRowNumber(int32_t k, int delta);

    // Notifications.
    void OnStatementEdited();
    void OnStatementPicked(int index);
    void OnCategorySelected(int index);
    void OnNameSelected(int index);
    void OnPictureSelected(int index);
    void OnDeviceKindChanged(int32_t k);
    void OnDropDownOpened();
    // Whether the user moved to a completion other than the text typed.
    bool ChoseOtherCompletion() const;

    StatementEntryContext m_context;
    StatementAcceptance m_result;
    int32_t m_errorCode = 0;
    bool m_detailsShown = false;
    bool m_placed = false;        // shown once: the window has its position
    bool m_detailsOnOpen = false; // details asked for before the dialog was placed
    TypeAheadModality m_typeAhead{*this};
    int32_t m_outTimerCounterMode = 0;

    CIOComboBox* m_statement = nullptr;
    QComboBox* m_pictures = nullptr;
    QComboBox* m_categories = nullptr;
    QComboBox* m_names = nullptr;
    QPlainTextEdit* m_detail = nullptr;
    QPushButton* m_detailButton = nullptr;
    QFrame* m_compactMarker = nullptr;
    QLineEdit* m_ascText = nullptr;
    std::array<OperandRow, 5> m_rows{};
    CAutoComplete m_autoComplete;
    CPPToolTip m_tip;
};

} // namespace qv
