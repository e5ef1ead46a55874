#pragma once
// Dialog 181: the project's title and description, and the dates the
// project file was created and last modified. Every change of the title or
// the description goes into the document at once and marks the project
// modified, so Cancel keeps what was typed.
#include "platform/qt/QtDialog.h"

#include <cstddef>
#include <functional>
#include <string>

namespace qv {

class ProjectDocument;

class CProjectInfoDlg : public QtDialog {
public:
    static constexpr int kIdd = 181;
    static constexpr int kIdTitle = 1089;
    static constexpr int kIdDescription = 1153;
    static constexpr int kIdModified = 1154;
    static constexpr int kIdCreated = 1155;
    // Texts without a control of their own: the labels of the four fields.
    static constexpr int kTextTitleLabel = 0xE000;
    static constexpr int kTextDescriptionLabel = 0xE001;
    static constexpr int kTextCreatedLabel = 0xE002;
    static constexpr int kTextModifiedLabel = 0xE003;
    static constexpr size_t kMaxTitleBytes = 50;
    static constexpr size_t kMaxDescriptionBytes = 200;

    // path: the project file whose dates are shown (empty: no dates);
    // markModified: marks the project modified after each change.
    CProjectInfoDlg(ProjectDocument& document, std::string path, std::function<void()> markModified,
                    QWidget* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    void OnChangeTitle();
    // The edit's text into the value, the bytes of what the user left as it
    // was kept; false when the user kept the whole text as it was instead.
    bool TakeTypedText(int id, std::string& value);
    void OnChangeDescription();

    ProjectDocument& m_document;
    std::string m_path;
    std::function<void()> m_markModified;
    std::string m_title;
    std::string m_description;
    std::string m_created;
    std::string m_modified;
};

} // namespace qv
