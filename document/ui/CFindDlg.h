#pragma once
// Dialog 148, the find command: passes a find request (text, kind of search,
// direction) to the active editor view, which searches its own program. The
// dialog stays open between presses of Find next; only the first search
// "from the beginning" starts there, later presses go on downwards from the
// hit until control 1052 re-arms it.
#include "document/FindRequest.h"
#include "document/ReplaceTarget.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>

namespace qv {

class CFindDlg : public QtDialog {
public:
    static constexpr int kIdd = 148;
    static constexpr int kIdText = 1001;
    static constexpr int kIdFindNext = 1002;
    static constexpr int kIdUp = 1012;
    static constexpr int kIdDown = 1013;
    static constexpr int kIdFromStart = 1014;
    static constexpr int kIdDevice = 1030;
    static constexpr int kIdInstruction = 1031;
    static constexpr int kIdRestart = 1052;
    // Texts without a control of their own.
    static constexpr int kTextFindWhatLabel = 0xE000;
    static constexpr int kTextKindBox = 0xE001;
    static constexpr int kTextDirectionBox = 0xE002;

    // target: the active view, asked at each Find next (null when there is
    // none: Find next then does nothing).
    explicit CFindDlg(ReplaceTargetSource target, QWidget* parent = nullptr);
    // A fixed view.
    explicit CFindDlg(ReplaceTarget* target, QWidget* parent = nullptr)
        : CFindDlg(ReplaceTargetSource([target] { return target; }), parent) {}

    const FindRequest& LastRequest() const { return m_request; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    // Enter is Find next; the dialog stays open.
    void OnOK() override;

private:
    void OnFindNext();

    ReplaceTargetSource m_target;
    FindRequestBuilder m_builder;
    FindRequest m_request;
    std::string m_text;
    int32_t m_direction = FindDirection::Down;
    int32_t m_kind = 0;
};

} // namespace qv
