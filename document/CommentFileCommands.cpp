#include "document/CommentFileCommands.h"

#include "document/CDeviceCommentStore.h"
#include "document/CDeviceCommentTable.h"
#include "document/CommentCsvExport.h"
#include "document/CommentCsvImport.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kFileFilterText = 62742;
constexpr int32_t kClearQuestionText = 62931;

} // namespace

std::string CommentFileFilter() {
    return FormatMessageText(kFileFilterText, "*.csv");
}

bool OnExportComments(ProjectDocument* doc) {
    if (!doc) return false;
    const std::string path = Ui().ChooseSaveFile({}, CommentFileFilter(), {});
    if (path.empty()) return false;
    // The chooser has given a new name its extension; a file chosen under
    // its own name is written there, as the chooser asked.
    doc->EnsureCommentStores();
    // The comments in the project's code page, as the mark line names it.
    return ExportCommentCsv(path, doc->GetDeviceComments(), doc->textCodePage);
}

bool OnImportComments(ProjectDocument* doc, const CControllerModel& model,
                      const CommentFileCodePageQuestion& ask) {
    if (!doc) return false;
    const std::string path = Ui().ChooseOpenFile({}, CommentFileFilter());
    if (path.empty()) return false;
    doc->EnsureCommentStores();
    const std::optional<CommentImportReport> report =
        ImportCommentCsv(path, doc->GetDeviceComments(), model, doc->textCodePage, ask);
    return report && report->changed;
}

bool OnClearComments(ProjectDocument* doc) {
    if (!doc) return false;
    const int answer = Ui().MessageBox(FormatMessageText(kClearQuestionText, {}), {},
                                       MsgBox::YesNoCancel | MsgBox::IconQuestion);
    if (answer != MsgBox::IdYes) return false;
    // Emptying a store without comments changes nothing of the project.
    doc->EnsureCommentStores();
    const auto& tables = doc->GetDeviceComments().Tables();
    const bool held = std::any_of(tables.begin(), tables.end(),
                                  [](const auto& table) { return !table->Entries().empty(); });
    doc->ClearProjectComments();
    return held;
}

} // namespace qv
