#pragma once
// The GUI services on Qt: message boxes, file choosers, the desktop
// clipboard and posting work to the UI thread. The application makes one at
// start-up and installs it with SetUiServices.
#include "platform/UiServices.h"

#include <QtCore/QString>

class QWidget;

namespace qv {

class QtUiServices : public UiServices {
public:
    using UiServices::ChooseOpenFile;
    using UiServices::ChooseSaveFile;
    // The thread that builds the services is the UI thread.
    QtUiServices();

    // A box with the buttons and icon of the flags; the first button is the
    // default. Escape answers Cancel where there is one, No in a Yes/No box
    // and OK in a box with OK alone. An empty caption shows the
    // application's name.
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    std::string ChooseOpenFile(const FileDialogRequest& request) override;
    std::string ChooseSaveFile(const FileDialogRequest& request) override;
    std::string ChooseFolder(const std::string& title, const std::string& startFolder) override;
    // Line ends are LF on the desktop clipboard and CR LF in the program's
    // texts: they are turned one into the other on the way.
    bool SetClipboardText(const std::string& text) override;
    bool GetClipboardText(std::string& text) override;
    // Queued to the application's event loop from any thread.
    void PostToUiThread(std::function<void()> fn) override;

    // The message box behind MessageBox, for Unicode texts.
    static int AskUser(const QString& text, const QString& caption, unsigned flags,
                       QWidget* parent = nullptr);

private:
    std::string ChooseFile(const FileDialogRequest& request, bool save);
};

} // namespace qv
