#pragma once
// Dialog 179: the controller documents. A table of the project's 130
// document texts (label and text, the text edited in place with at most 20
// characters), a jump list that scrolls a document to the top, alignment of
// the text being edited, and the read and write of the documents named in
// the number field ("1,3,5~7") from or to the connected controller.
//
// The transfers run elsewhere (the main frame's worker) through the
// transfer function given; while one runs, Cancel stops it between two
// documents and the dialog stays open until it has ended. OK and the close
// box copy the table into the project's texts; Cancel does not. A document
// read goes into its row and into the project's text at once.
#include "controls/ListOwner.h"
#include "document/ProjectContent.h"
#include "link/DocumentTextFormat.h"
#include "link/DocumentTextTransfer.h"
#include "platform/qt/QtDialog.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QComboBox;

namespace qv {

class CGridListCtrl;

class CPlcDocumentDlg : public QtDialog, public ListOwner {
public:
    static constexpr int kIdd = 179;
    static constexpr int kIdJump = 999;
    static constexpr int kIdList = 1004;
    static constexpr int kIdNumbers = 1150;
    static constexpr int kIdNote = 1094;
    static constexpr int kIdRead = 1147;
    static constexpr int kIdWrite = 1148;
    static constexpr int kIdAlignLeft = 1224;
    static constexpr int kIdAlignCenter = 1226;
    static constexpr int kIdAlignRight = 1225;
    static constexpr int32_t kTextColumn = 2;

    using Texts = std::array<std::string, kDocumentTextCount>;
    // Starts a transfer of the chosen documents (write or read) and later
    // calls done with its result on the UI thread; false when it could not
    // start (another exchange runs).
    using Transfer = std::function<bool(bool write, ChosenDocuments chosen,
                                        std::function<void(ChosenDocumentsResult)> done)>;

    // texts: the project's document texts. transfer: empty when the main
    // frame has no link object (the transfer controls are disabled then).
    CPlcDocumentDlg(Texts& texts, Transfer transfer, QWidget* parent = nullptr);
    ~CPlcDocumentDlg() override;

    CGridListCtrl* Table() const { return m_table; }
    int32_t EditedRow() const { return m_editedRow; }
    bool TransferRunning() const { return m_running; }

    // ListOwner: a press on the text column edits that cell.
    void OnListLButtonDown(unsigned keyFlags, Point point) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnSelectDocument(int index);
    void OnTransfer(bool write);
    void OnAlign(DocumentAlignment alignment);
    void EditRow(int32_t row);
    void CommitEditor();
    void CopyRowsToProject();
    void SetRunning(bool running);

    Texts& m_texts;
    Transfer m_transfer;
    CGridListCtrl* m_table = nullptr;
    QComboBox* m_jump = nullptr;
    int32_t m_editedRow = -1;
    bool m_running = false;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

} // namespace qv
