#pragma once
// Dialog 146, the replace command: replaces one device by another in the
// program of the active editor, or a run of consecutive devices counted up
// together. The dialog changes no program itself: it sends find and replace
// requests to the active view (ReplaceTarget), which searches and edits.
// The buttons stay open; Close ends the dialog.
#include "document/ReplaceTarget.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

class CDeviceReplaceDlg : public QtDialog {
public:
    static constexpr int kIdd = 146;
    static constexpr int kIdFindNext = 1;
    static constexpr int kIdReplaceAll = 993;
    static constexpr int kIdReplaceInProgram = 994;
    static constexpr int kIdReplace = 995;
    static constexpr int kIdNewDevice = 1009;
    static constexpr int kIdScope = 1010;
    static constexpr int kIdUp = 1012;
    static constexpr int kIdDown = 1013;
    static constexpr int kIdOldDevice = 1015;
    static constexpr int kIdKeepComments = 1195;
    // Texts without a control of their own.
    static constexpr int kTextOldDeviceLabel = 0xE000;
    static constexpr int kTextNewDeviceLabel = 0xE001;
    static constexpr int kTextScopeLabel = 0xE002;
    static constexpr int kTextDirectionBox = 0xE003;

    // target: the active view, null when there is none (the buttons then do
    // nothing); markModified: marks the project modified after a replace.
    // target: the active view, asked at each request.
    CDeviceReplaceDlg(ReplaceTargetSource target, std::function<void()> markModified,
                      QWidget* parent = nullptr);
    // A fixed view.
    CDeviceReplaceDlg(ReplaceTarget* target, std::function<void()> markModified, QWidget* parent = nullptr)
        : CDeviceReplaceDlg(ReplaceTargetSource([target] { return target; }), std::move(markModified),
                            parent) {}

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    // The OK button is Find next, which leaves the dialog open.
    void OnOK() override;

private:
    void OnFindNext();
    void OnReplace();
    // Replace all (ReplaceParam::All) and replace in program
    // (ReplaceParam::InProgram): the typed pair, then the pairs counted up
    // to the scope.
    void OnReplaceSeries(int32_t extent);
    void OnChangeOldDevice();
    void OnChangeNewDevice();
    int32_t KeepCommentsParam() const { return m_keepComments == 1 ? 1 : 0; }

    // The active view now; null without one.
    ReplaceTarget* Target() const;

    ReplaceTargetSource m_target;
    std::function<void()> m_markModified;
    int32_t m_direction = 1;
    std::string m_newDevice;
    std::string m_oldDevice;
    int32_t m_keepComments = 1;
    int32_t m_scope = 1;
};

} // namespace qv
