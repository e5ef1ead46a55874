#pragma once
// What logic needs of the user interface: message boxes, file choosers, the
// clipboard and posting work to the UI thread. The Qt side implements it;
// tests install a scripted implementation. Logic calls Ui(), which is never
// null: until the GUI installs its own, a headless implementation answers
// every question with its default button and keeps what it was asked.
#include <functional>
#include <string>
#include <vector>

namespace qv {

// Buttons and results, with the values of the platform's message boxes.
namespace MsgBox {
enum : unsigned {
    Ok = 0x0,
    OkCancel = 0x1,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    IconError = 0x10,
    IconQuestion = 0x20,
    IconWarning = 0x30,
    IconInformation = 0x40,
};
enum Result : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };
} // namespace MsgBox

// What a file chooser shows and does.
struct FileDialogRequest {
    std::string title;  // empty: the chooser's own title
    std::string filter; // "text|pattern|text|pattern||", patterns split by ';'
    // Given to a name typed without an extension when the chosen filter's
    // pattern names none ("zrc", ".zrc" and "*.zrc" alike). A typed name
    // of an existing file is taken as it is, extension or none.
    std::string defaultExtension;
    std::string initialFile; // the file (filesystem bytes) the chooser starts on
    // The folder (filesystem bytes) the chooser starts in; empty: the
    // chooser's own choice. A folder in initialFile counts first.
    std::string initialFolder;
    // When set, receives the index of the filter entry in force when the
    // file was chosen (-1 for none), which says the kind of file the user
    // asked for where the file's name does not.
    int* chosenFilter = nullptr;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // Shows text with caption; returns the button pressed.
    virtual int MessageBox(const std::string& text, const std::string& caption = {},
                           unsigned flags = MsgBox::Ok) = 0;

    // File choosers; the result is a path in filesystem bytes, empty when
    // the user cancelled. The open chooser takes existing files only; the
    // save chooser asks before a file is replaced.
    virtual std::string ChooseOpenFile(const FileDialogRequest& request) = 0;
    virtual std::string ChooseSaveFile(const FileDialogRequest& request) = 0;
    std::string ChooseOpenFile(const std::string& title, const std::string& filter) {
        return ChooseOpenFile(FileDialogRequest{title, filter, {}, {}});
    }
    std::string ChooseSaveFile(const std::string& title, const std::string& filter,
                               const std::string& suggestedName) {
        return ChooseSaveFile(FileDialogRequest{title, filter, {}, suggestedName});
    }
    // A folder chooser with the title that starts in
    // startFolder; the chosen folder in filesystem bytes, empty when the
    // user cancelled.
    virtual std::string ChooseFolder(const std::string& title, const std::string& startFolder) = 0;

    // The desktop clipboard as plain text, line ends CR LF.
    virtual bool SetClipboardText(const std::string& text) = 0;
    virtual bool GetClipboardText(std::string& text) = 0;

    // Runs fn on the UI thread later; safe to call from any thread. The
    // function must capture values, never pointers to a worker's state.
    virtual void PostToUiThread(std::function<void()> fn) = 0;
};

// Answers every question with its default, runs posted work at once, keeps a
// private clipboard and records the messages it was asked to show.
class HeadlessUiServices : public UiServices {
public:
    using UiServices::ChooseOpenFile;
    using UiServices::ChooseSaveFile;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    std::string ChooseOpenFile(const FileDialogRequest&) override { return {}; }
    std::string ChooseSaveFile(const FileDialogRequest&) override { return {}; }
    std::string ChooseFolder(const std::string&, const std::string&) override { return {}; }
    bool SetClipboardText(const std::string& text) override;
    bool GetClipboardText(std::string& text) override;
    void PostToUiThread(std::function<void()> fn) override { fn(); }

    std::vector<std::string> messages;

private:
    std::string m_clipboard;
    bool m_hasClipboard = false;
};

// The services in force; never null.
UiServices& Ui();
// Installs services (not owned; null restores the headless ones).
void SetUiServices(UiServices* services);

} // namespace qv
