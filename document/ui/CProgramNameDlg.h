#pragma once
// Dialog 184, the import and rename commands: the title of an imported
// program or the new title of a program. The title is taken as typed; with a
// project open the title of another of its programs is refused and the
// dialog stays open. The title the dialog opened with, left as it is, closes
// it as OK (a rename that changes nothing).
#include "controls/ui/EditsDialog.h"

#include <string>
#include <vector>

namespace qv {

class ProjectDocument;

class CProgramNameDlg : public EditsDialog {
public:
    static constexpr int kIdd = 184;
    static constexpr int kIdTitle = 1022;
    static constexpr int kTextTitleLabel = 0xE000;
    static constexpr size_t kMaxTitleBytes = 26;

    // document: the open project, null without one; title: the text the edit
    // starts with (the program's title when renaming).
    explicit CProgramNameDlg(const ProjectDocument* document, std::string title = {},
                             QWidget* parent = nullptr);

    // After OK: the title as typed.
    const std::string& Title() const { return m_title; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

private:
    bool m_projectOpen;
    std::vector<std::string> m_titles;
    std::string m_title;
    std::string m_given;
};

} // namespace qv
