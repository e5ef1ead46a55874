#pragma once
// Page 286 of the EDS wizard: the EDS file to install, or the folder whose
// EDS files are all installed. Browse chooses it, or the user types or
// pastes it into the path field; choosing the other kind of source forgets
// the choice. The wizard learns whether a source is chosen through the
// callback.
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

class CEdsSourcePage : public QWidget {
public:
    static constexpr int kIdd = 286;
    // The radio group: 1030 one EDS file (kind 0), 1044 a folder (1).
    static constexpr int kIdOneFile = 1030;
    static constexpr int kIdFolder = 1044;
    static constexpr int kIdPath = 1309;
    static constexpr int kIdBrowse = 1306;
    static constexpr int kTextHeading = 0xE000;

    // startFolder: where the folder chooser starts while no folder is chosen.
    explicit CEdsSourcePage(std::string startFolder, QWidget* parent = nullptr);

    int32_t SourceKind() const;
    // The chosen file or folder (file system bytes); empty when none is.
    const std::string& Path() const { return m_path; }
    // Told whether a source is chosen, after every change.
    void SetChoiceListener(std::function<void(bool chosen)> listener) { m_listener = std::move(listener); }

    void OnBrowse();
    void OnSourceKind();

private:
    void SetPath(std::string path);
    void OnPathEdited(const QString& text);

    std::string m_startFolder;
    std::string m_path;
    std::function<void(bool)> m_listener;
};

} // namespace qv
