#include "app/ui/Application.h"

#include "app/CommandLine.h"
#include "app/ErrorTextFile.h"
#include "app/FrameMenuTable.h"
#include "app/InterfaceLanguage.h"
#include "app/PzSettingsStore.h"
#include "app/SettingsWriteNotice.h"
#include "app/ui/CAboutBox.h"
#include "app/ui/CMainFrame.h"
#include "compile/InstallCompileHooks.h"
#include "controls/ui/CCoolBar.h"
#include "core/controller/ControllerModel.h"
#include "core/services/CVorbixLib.h"
#include "core/services/PzSettings.h"
#include "document/FileFailureMessages.h"
#include "glossia/Glossia.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/ResourceModule.h"
#include "platform/Settings.h"
#include "platform/TerminationSignals.h"
#include "platform/UiThreadCheck.h"
#include "platform/qt/QtTimers.h"
#include "platform/qt/QtUiServices.h"
#include "vorbix/Vorbix.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

namespace qv {

namespace {

// The sizes of the docking project window are kept under this name.
constexpr const char* kBarProfileName = "MainFrame";

// The display language's functions, looked up in the loaded library.
void SelectLanguage(int32_t language) {
    using SetLanguageFn = int32_t (*)(int32_t);
    using CodePageFn = int32_t (*)();
    if (auto set = reinterpret_cast<SetLanguageFn>(ResourceSymbol("GlossiaSetLanguage"))) set(language);
    if (auto codePage = reinterpret_cast<CodePageFn>(ResourceSymbol("GlossiaCodePage")))
        SetSystemCodePage(codePage() == 950 ? CodePage::Big5_950 : CodePage::Gbk936);
}

} // namespace

CQN300App::CQN300App() = default;

CQN300App::~CQN300App() {
    Profile().SetWriteListener({});
    m_frame.reset();
    SetUiServices(nullptr);
    SetTimerSource(nullptr);
}

bool CQN300App::LoadTexts(std::string& error) {
    if (!LoadResourceModule(kResourceLibraryName, &error)) return false;
    constexpr int32_t kNoSetting = -1;
    const int32_t setting = Profile().GetInt(kLanguageSection, kLanguageEntry, kNoSetting);
    SelectLanguage(ChooseInterfaceLanguage(
        setting == kNoSetting ? std::nullopt : std::optional<int32_t>(setting), MessageLocale()));
    return true;
}

void CQN300App::InstallQtTranslations() {
    // Qt's own dialogs (files, printing, preview) speak the interface's
    // language, before the first of them is made.
    m_qtTranslations = std::make_unique<QtTranslations>(ResourceLanguage());
}

bool CQN300App::InitInstance(const std::string& projectPath, std::string& error) {
    if (!LoadTexts(error)) return false;
    InstallQtTranslations();

    m_ui = std::make_unique<QtUiServices>();
    SetUiServices(m_ui.get());
    // What paints or changes the project is checked to run on this thread.
    ArmUiThreadCheck();
    m_timers = std::make_unique<QtTimerSource>();
    SetTimerSource(m_timers.get());
    InstallCompileHooks();

    std::string seedError;
    EnsureDataFolder(InstalledDataDir(), &seedError);
    m_dataFolder = DataFolder();
    // A settings file that cannot be written is said once, with the reason
    // and the warning icon of the other file failures;
    // the message waits for the event loop, as the write may happen inside
    // any handler.
    m_settingsNotice = std::make_unique<SettingsWriteNotice>([this](const std::string& text) {
        if (m_frame) QTimer::singleShot(0, m_frame.get(), [text] { ShowFileFailure(text); });
    });
    const std::string pzPath = JoinPath(m_dataFolder, kPzFileName);
    m_pzStore = std::make_unique<PzSettingsStore>(
        pzPath, Pz(), [notice = m_settingsNotice.get(), pzPath](bool written, const std::string& reason) {
            notice->Written(pzPath, written, reason);
        });
    m_pzStore->Load();
    Profile().SetWriteListener([notice = m_settingsNotice.get()](bool written) {
        notice->Written(Profile().Path(), written, Profile().LastError());
    });

    CurrentModel().SetModeListener([](int32_t mode) { ChangeModeSerial(mode); });
    // Binding the conversion library says so when it is missing, and goes on.
    GetVorbixLib();

    m_frame = std::make_unique<CMainFrame>(m_dataFolder);
    // SIGTERM and SIGHUP (a logout, a shut-down) end the program through the
    // event loop, as a close does, so that it leaves behind what a close
    // leaves and no crash to recover.
    if (const int signalPipe = InstallTerminationPipe(); signalPipe >= 0) {
        auto* notifier = new QSocketNotifier(signalPipe, QSocketNotifier::Read, m_frame.get());
        QObject::connect(notifier, &QSocketNotifier::activated, m_frame.get(),
                         [frame = m_frame.get(), signalPipe] {
                             while (TakeTerminationSignal(signalPipe) != 0) {
                             }
                             frame->EndOnSignal();
                         });
    }
    MainFrame& frame = m_frame->Frame();
    frame.Recent().Load(Profile());
    frame.ErrorTexts() = ReadLocalisedErrorTextFile(m_dataFolder, ResourceLanguage());
    MainFrame::Services services;
    services.recentChanged = [this] { m_frame->RefreshRecentMenu(); };
    frame.SetServices(std::move(services));
    RegisterCommands();
    m_frame->SetApplicationCommands(&m_commands);
    m_frame->ProjectWindow()->LoadState(Profile(), kBarProfileName);
    // Whenever the event loop has handled what came in (a dialog closed, a
    // zoom chosen, the project window resized or moved), changed link
    // choices and zoom factors reach PZ.DAT and the project window's sizes
    // the settings file.
    if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance())
        QObject::connect(events, &QAbstractEventDispatcher::aboutToBlock, m_frame.get(),
                         [store = m_pzStore.get(), bar = m_frame->ProjectWindow()] {
                             store->StoreIfChanged();
                             bar->SaveStateIfChanged(Profile(), kBarProfileName);
                         });

    if (!projectPath.empty()) OpenDocumentFile(projectPath);
    // Without a window manager (a bare X server) maximising does nothing:
    // the frame takes the screen's free area itself first.
    if (QScreen* screen = m_frame->screen()) m_frame->setGeometry(screen->availableGeometry());
    m_frame->showMaximized();
    // Crash recovery runs once the event loop does, as a posted message would.
    QTimer::singleShot(0, m_frame.get(), [frame = m_frame.get()] { frame->OnStartupRecovery(); });
    return true;
}

void CQN300App::RegisterCommands() {
    m_commands.OnCommand(kAboutCommand, [this] { ShowAbout(); });
    m_commands.OnUpdate(kAboutCommand, [](CommandUi& ui) { ui.Enable(true); });
}

void CQN300App::ShowAbout() {
    CAboutBox(m_frame.get()).exec();
}

bool CQN300App::OpenDocumentFile(const std::string& path) {
    if (!m_frame) return false;
    return m_frame->Frame().OpenProject(path);
}

void CQN300App::AddToRecentFileList(const std::string& path) {
    if (m_frame) m_frame->Frame().AddToRecentFileList(path);
}

void CQN300App::ExitInstance() {
    if (!m_dataFolder.empty()) WritePzFile(JoinPath(m_dataFolder, kPzFileName), Pz());
    // The recent list is in the file since its last change, merged with
    // what other running programs added: writing this program's copy again
    // would drop their additions.
    if (m_frame) m_frame->ProjectWindow()->SaveStateIfChanged(Profile(), kBarProfileName);
}

} // namespace qv
