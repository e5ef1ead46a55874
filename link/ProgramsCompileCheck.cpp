#include "link/ProgramsCompileCheck.h"

#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "document/ProjectErrorPlaces.h"
#include "link/CheckAllPrograms.h"
#include "platform/ByteString.h"
#include "platform/UiThreadCheck.h"

#include <numeric>

namespace qv {

namespace {

// The frame's host as compile-all reports to it, keeping the program that
// failed: it is named in the error list, with no message of its own on top.
class FailureKeepingHost : public ProjectCommandHost {
public:
    explicit FailureKeepingHost(ProjectCommandHost& frame) : m_frame(frame) {}

    int32_t CurrentViewKind() const override { return m_frame.CurrentViewKind(); }
    void FocusMainFrame() override { m_frame.FocusMainFrame(); }
    void SetCompileAllFlag(int32_t flag) override { m_frame.SetCompileAllFlag(flag); }
    void RequestToolReset() override { m_frame.RequestToolReset(); }
    void DeselectLadderView() override { m_frame.DeselectLadderView(); }
    void UpdateFbdScrollSizes() override { m_frame.UpdateFbdScrollSizes(); }
    void ShowFailedProgram(int32_t index, int32_t, int32_t) override { failed = index; }
    void RepaintAfterCompileAll(int32_t viewKind) override { m_frame.RepaintAfterCompileAll(viewKind); }

    int32_t failed = -1;

private:
    ProjectCommandHost& m_frame;
};

// Why a chart program does not compile: the text of its first chart block's
// error.
std::string ChartFailureReason(const CProgramUnit& program) {
    const CResTextService* texts = CResTextService::Instance();
    if (!texts) return {};
    for (const SFCBlockEntry& block : static_cast<const CSFCProgram&>(program).Blocks()) {
        if (block.type != SfcBlockType::Chart || !block.object) continue;
        const int32_t code = static_cast<const CSFCChart*>(block.object)->errorSlot.code;
        if (code != 0) return texts->FindSFCErrStr(code);
    }
    return {};
}

std::string FailureText(const ProjectDocument& doc, int32_t index) {
    if (index < 0 || size_t(index) >= doc.programs.size()) return {};
    const ProgramEntry& entry = doc.programs[size_t(index)];
    std::string text = Format(ResourceString(kProgramNotCompiledText).c_str(), entry.name.c_str());
    if (entry.kind == ProgramKind::SFC) {
        const std::string reason = ChartFailureReason(*entry.program);
        if (!reason.empty()) text += ' ' + reason;
    }
    return text;
}

// Compile-all, listing the failed program; the failure's text, empty when
// every program compiled.
bool CompileListing(ProjectDocument& doc, ProjectCommandHost& host, std::string* failure) {
    QV_ASSERT_UI_THREAD();
    FailureKeepingHost keeping(host);
    if (doc.CompileAll(keeping)) return true;
    host.SetErrorList({});
    const std::string text = FailureText(doc, keeping.failed);
    // A compile refused for the program capacity has said so itself.
    if (!text.empty()) host.ShowErrorList({text});
    if (failure) *failure = text;
    return false;
}

} // namespace

bool CompileAllListingFailure(ProjectDocument& doc, ProjectCommandHost& host) {
    return CompileListing(doc, host, nullptr);
}

ProgramsCheckVerdict CompileAndCheckForWrite(ProjectDocument& doc, ProjectCommandHost& host,
                                             std::vector<int32_t> programs) {
    ProgramsCheckVerdict verdict;
    if (!CompileListing(doc, host, &verdict.failure)) return verdict;
    verdict.compiled = true;
    if (programs.empty()) {
        programs.resize(doc.programs.size());
        std::iota(programs.begin(), programs.end(), 0);
    }
    std::vector<CheckError> errors;
    verdict.check = CheckAllPrograms(doc, programs, 0, errors);
    host.SetErrorList(errors);
    if (verdict.check != ProgramCheckResult::Clean) host.ShowErrorList(ProjectErrorTexts(doc, errors));
    return verdict;
}

} // namespace qv
