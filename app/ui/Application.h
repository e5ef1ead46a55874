#pragma once
// The application: start-up and exit around the main window. Start-up loads
// the resource library (without it the program cannot say anything and
// ends), sets the display language with its code page, seeds the data
// folder, reads PZ.DAT, ERR.DAT and the recent-project list, binds the
// conversion library, creates the main window and opens a project named on
// the command line. PZ.DAT and the recent-project list are written whenever
// they change, and once more at exit.
#include "app/ui/QtTranslations.h"
#include "platform/CommandRouter.h"

#include <memory>
#include <string>

namespace qv {

class CMainFrame;
class PzSettingsStore;
class SettingsWriteNotice;
class QtTimerSource;
class QtUiServices;

class CQN300App {
public:
    CQN300App();
    ~CQN300App();
    CQN300App(const CQN300App&) = delete;
    CQN300App& operator=(const CQN300App&) = delete;

    // The start-up sequence; false ends the program (error says why).
    bool InitInstance(const std::string& projectPath, std::string& error);
    // Loads the resource library and selects the user's display language;
    // false with the reason when the library cannot be loaded. Needs no
    // window (the command line's --help uses it).
    static bool LoadTexts(std::string& error);
    // Writes the settings files; the window has closed.
    void ExitInstance();

    CMainFrame* MainWindow() const { return m_frame.get(); }
    // Opens a project through the frame (command line, recent list, shell).
    bool OpenDocumentFile(const std::string& path);
    void AddToRecentFileList(const std::string& path);

private:
    void RegisterCommands();
    void ShowAbout();

    // Qt's own texts in the interface language.
    void InstallQtTranslations();

    std::unique_ptr<QtTranslations> m_qtTranslations;
    std::unique_ptr<QtUiServices> m_ui;
    std::unique_ptr<QtTimerSource> m_timers;
    std::unique_ptr<SettingsWriteNotice> m_settingsNotice;
    std::unique_ptr<PzSettingsStore> m_pzStore;
    std::unique_ptr<CMainFrame> m_frame;
    CommandMap m_commands;
    std::string m_dataFolder;
};

} // namespace qv
