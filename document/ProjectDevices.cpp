// The devices the project uses: collecting them, purging the comments of
// the others, and the check of inputs and outputs against the I/O
// allocation.
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ModuleAddresses.h"
#include "document/ProjectDocument.h"
#include "document/UsedDevices.h"
#include "platform/UiServices.h"

namespace qv {

namespace {

constexpr int32_t kPurgeQuestionText = 62829;

// The digits after the letter read as an octal number, up to the first
// character that is no octal digit.
int32_t OctalNumber(const std::string& device) {
    int32_t n = 0;
    for (size_t i = 1; i < device.size() && device[i] >= '0' && device[i] <= '7'; ++i)
        n = n * 8 + (device[i] - '0');
    return n;
}

} // namespace

void ProjectDocument::CollectUsedDevices(std::vector<std::string>& used, std::vector<std::string>& covered) {
    used.clear();
    covered.clear();
    for (ProgramEntry& entry : programs)
        entry.program->CollectDevices(used, covered);
}

namespace {

// Every device a program names or covers, the named ones first.
std::vector<std::string> AllUsedDevices(ProjectDocument& doc) {
    std::vector<std::string> used, covered;
    doc.CollectUsedDevices(used, covered);
    return MergeUsedDevices(std::move(used), covered);
}

} // namespace

void ProjectDocument::PurgeUnusedComments() {
    if (Ui().MessageBox(ResourceString(kPurgeQuestionText), {}, MsgBox::OkCancel | MsgBox::IconQuestion) !=
        MsgBox::IdOk)
        return;
    EnsureCommentStores();
    auto kept = std::make_unique<CDeviceCommentStore>();
    for (const std::string& device : AllUsedDevices(*this)) {
        const std::string text = comments->GetComment(device);
        if (!text.empty()) kept->SetComment(device, text);
    }
    comments = std::move(kept);
    for (ProgramEntry& entry : programs)
        AttachComments(*entry.program, entry.kind);
}

void ProjectDocument::ClearProjectComments() {
    EnsureCommentStores();
    comments->Clear();
}

void ProjectDocument::ShowAllComments(int32_t flag) {
    for (ProgramEntry& entry : programs) {
        switch (entry.kind) {
        case ProgramKind::IL:
            static_cast<CBooleanProgram&>(*entry.program).commentsShown = flag;
            break;
        case ProgramKind::Ladder:
            static_cast<CLadderProgram&>(*entry.program).commentDisplayFlags.fill(flag);
            break;
        case ProgramKind::FBD: {
            auto& fbd = static_cast<CFBDProgram&>(*entry.program);
            fbd.m_commentsShown = flag;
            fbd.m_lineCommentsShown = flag;
            fbd.m_elementCommentsShown = flag;
            break;
        }
        case ProgramKind::SFC:
            static_cast<CSFCProgram&>(*entry.program).SetShowComments(flag);
            break;
        default:
            break;
        }
    }
}

void ProjectDocument::RebuildDeviceCommentRows() {
    for (ProgramEntry& entry : programs)
        if (entry.kind == ProgramKind::IL && entry.program)
            static_cast<CBooleanProgram&>(*entry.program).RebuildRows();
}

// The IL programs' records and those of the IL blocks of SFC programs.
void ProjectDocument::ForgetEditRecords() {
    const auto forget = [](CBooleanProgram& il) {
        il.undoRecords.clear();
        il.redoRecords.clear();
    };
    // Steps kept for programs no editor shows go with the histories.
    pendingUndo.Clear();
    for (ProgramEntry& entry : programs) {
        if (!entry.program) continue;
        if (entry.kind == ProgramKind::IL) forget(static_cast<CBooleanProgram&>(*entry.program));
        if (entry.kind != ProgramKind::SFC) continue;
        // The IL blocks of an SFC chart keep records of their own.
        auto& sfc = static_cast<CSFCProgram&>(*entry.program);
        sfc.SyncBlocks();
        for (const SFCBlockEntry& block : sfc.Blocks())
            if (block.type == SfcBlockType::IL && block.object)
                forget(static_cast<CBooleanProgram&>(*block.object));
    }
}

void ProjectDocument::AssignModuleAddresses() {
    qv::AssignModuleAddresses(baseUnit, modules);
}

void ProjectDocument::ReassignModuleAddresses(ProjectContent& content) const {
    qv::AssignModuleAddresses(baseUnit, content.modules);
    content.inputEnd = content.modules.empty() ? baseUnit.xEnd : content.modules.back().xEnd;
    content.outputEnd = content.modules.empty() ? baseUnit.yEnd : content.modules.back().yEnd;
}

std::vector<int32_t> ProjectDocument::ExpansionModuleTypes() const {
    std::vector<int32_t> kinds;
    kinds.reserve(modules.size());
    for (const ExpansionModule& m : modules)
        kinds.push_back(m.kind);
    return kinds;
}

int32_t ProjectDocument::CheckIoRanges(std::vector<std::string>& devices) {
    const size_t before = devices.size();
    for (const std::string& device : AllUsedDevices(*this)) {
        if (device.empty() || (device[0] != 'X' && device[0] != 'Y')) continue;
        const bool input = device[0] == 'X';
        const int32_t n = OctalNumber(device);
        const int32_t first = input ? baseUnit.xStart : baseUnit.yStart;
        const int32_t count = input ? baseUnit.xEnd : baseUnit.yEnd;
        if (n < first) {
            devices.push_back(device);
            continue;
        }
        if (n < count) continue;
        // A module's numbers run from its start - 1 (the start is one above
        // its first number) to its end - 1.
        bool inModule = false;
        for (const ExpansionModule& m : modules) {
            const int32_t start = input ? m.xStart : m.yStart;
            const int32_t end = input ? m.xEnd : m.yEnd;
            if (start != end && int64_t(start) - 1 <= n && n <= int64_t(end) - 1) {
                inModule = true;
                break;
            }
        }
        if (!inModule) devices.push_back(device);
    }
    return devices.size() > before ? 0 : 1;
}

} // namespace qv
