#pragma once
// Dialog 136, the insert-program command: the title of a new program and its
// language. The language is always LADDER here (the choice is shown but
// cannot be changed). The title is trimmed; an empty title, or with a project
// open the title of one of its programs, is refused and the dialog stays
// open.
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class ProjectDocument;

class CInsertProgramDlg : public QtDialog {
public:
    static constexpr int kIdd = 136;
    static constexpr int kIdTitle = 1016;
    // The language radio group: 1013 SFC (language 0), 1210 LADDER (1).
    static constexpr int kIdLanguage = 1013;
    static constexpr int kIdLadder = 1210;
    // Texts without a control of their own.
    static constexpr int kTextTitleLabel = 0xE000;
    static constexpr int kTextLanguageBox = 0xE001;
    static constexpr size_t kMaxTitleBytes = 26;

    // document: the open project, null without one.
    explicit CInsertProgramDlg(const ProjectDocument* document, QWidget* parent = nullptr);

    // After OK: the title, trimmed, and the language (1, ladder) for
    // ProjectDocument::InsertNewProgram.
    const std::string& Title() const { return m_title; }
    int32_t Language() const { return m_language; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    // A title typed: Escape and the window's close ask before they drop it.
    bool HoldsChanges() override { return Edited(); }

private:
    bool m_projectOpen;
    std::vector<std::string> m_titles;
    std::string m_title;
    int32_t m_language = -1;
};

} // namespace qv
