#include "document/CommentFileCommands.h"

#include "document/CommentCsvExport.h"
#include "document/CommentCsvImport.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"

namespace qv {

namespace {

constexpr int32_t kFileFilterText = 62742;
constexpr int32_t kClearQuestionText = 62931;

} // namespace

std::string CommentFileFilter() {
    return FormatMessageText(kFileFilterText, "*.csv");
}

std::string WithCsvExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return path.find('.', nameStart) == std::string::npos ? path + ".csv" : path;
}

bool OnExportComments(ProjectDocument* doc) {
    if (!doc) return false;
    const std::string path = Ui().ChooseSaveFile({}, CommentFileFilter(), {});
    if (path.empty()) return false;
    doc->EnsureCommentStores();
    return ExportCommentCsv(WithCsvExtension(path), doc->GetDeviceComments());
}

bool OnImportComments(ProjectDocument* doc, const CControllerModel& model) {
    if (!doc) return false;
    const std::string path = Ui().ChooseOpenFile({}, CommentFileFilter());
    if (path.empty()) return false;
    doc->EnsureCommentStores();
    const std::optional<CommentImportReport> report = ImportCommentCsv(path, doc->GetDeviceComments(), model);
    return report && report->changed;
}

bool OnClearComments(ProjectDocument* doc) {
    if (!doc) return false;
    const int answer = Ui().MessageBox(FormatMessageText(kClearQuestionText, {}), {},
                                       MsgBox::YesNoCancel | MsgBox::IconQuestion);
    if (answer != MsgBox::IdYes) return false;
    doc->ClearProjectComments();
    return true;
}

} // namespace qv
