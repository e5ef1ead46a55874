/*
 * Builds the open project's state and manages its program list. The constructor takes the base
 * unit from the model table and then fills the default content from it. The list owns the program
 * objects, while the active pointers merely refer into it: ActivateProgram sets the one matching
 * the entry's kind, and deleting or replacing a program has to renew or clear it. IL programs
 * likewise hold plain pointers to the document's comment stores, so the stores must exist before a
 * program is attached.
 */
#include "document/ProjectDocument.h"
#include "document/MessageText.h"

#include "compile/CBooleanToFBD.h"
#include "compile/CBooleanToLadder.h"
#include "compile/CSTLToSFCConverter.h"
#include "core/controller/ControllerModelTable.h"
#include "core/controller/ModelFamilies.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCProgram.h"
#include "document/LatchRangeDefaults.h"
#include "document/SpecialElemNotes.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <cstring>

namespace qv {

namespace {

constexpr int32_t kMainProgramName = 62701;
constexpr size_t kMaxModelNameBytes = 47;

} // namespace

ProjectDocument::ProjectDocument(const CControllerModel& model)
    : m_family(model.ModelMode()), m_ladderBuilder(std::make_unique<CBooleanToLadder>()) {
    specialNotes = std::make_unique<CDeviceCommentStore>();
    lastFileErrorText = ResourceString(kCannotOpenFileText);
    // Has to precede FillConstructedContent, which reads the base unit, the capacity and the known
    // flag set here.
    m_modelKnown = AdoptModel(model.ModelCode());
    if (m_modelKnown)
        LoadSpecialElemNotes(FindLocalisedDataFile(DataFolder(), kSpecialElemNoteFile), *specialNotes);
    FillConstructedContent(*this);
}

// The unit is built aside and assigned once the row is found, so an unknown code changes nothing.
// The name is cut to at most 47 bytes.
bool ProjectDocument::AdoptModel(int32_t modelCode) {
    const ControllerModelRecord* row = FindControllerModel(modelCode);
    if (!row) return false;
    ExpansionModule unit;
    unit.kind = -1;
    unit.xEnd = row->inputCount;
    unit.xStart = row->firstInput;
    unit.yEnd = row->outputCount;
    unit.yStart = row->firstOutput;
    if (CResTextService* texts = CResTextService::Instance()) {
        const std::string name = texts->FindModelTypeStr(modelCode);
        std::memcpy(unit.modelName, name.data(), FitToByteLength(name, kMaxModelNameBytes));
    }
    baseUnit = unit;
    m_modelCapacity = row->capacity;
    return true;
}

void ProjectDocument::SetModelName(const std::string& name) {
    // Clearing the whole array first keeps the tail of a longer old name from showing behind a
    // shorter new one.
    std::memset(baseUnit.modelName, 0, sizeof baseUnit.modelName);
    std::memcpy(baseUnit.modelName, name.data(), FitToByteLength(name, kMaxModelNameBytes));
}

// AdoptModel overwrites the whole base unit, including its name, so the present name is saved
// first and put back afterwards.
bool ProjectDocument::AdoptControllerModel(int32_t modelCode, bool reassignModules) {
    const std::string name(baseUnit.modelName, strnlen(baseUnit.modelName, sizeof baseUnit.modelName));
    if (!AdoptModel(modelCode)) return false;
    m_modelKnown = true;
    SetModelName(name);
    inputEnd = baseUnit.xEnd;
    outputEnd = baseUnit.yEnd;
    programCapacity = m_modelCapacity;
    // Comes last because it counts from the new base unit and, when there are modules, replaces
    // the two ends set above.
    if (reassignModules) ReassignModuleAddresses(*this);
    return true;
}

// Defined here, where the converter classes are complete; the header only declares them, and their
// unique_ptr members need the full types to be destroyed.
ProjectDocument::~ProjectDocument() = default;

// Sets the latch ranges, I/O settings and capacity anew, but keeps a comment store that is already
// there. For an unknown model the I/O ends stay as they were.
void ProjectDocument::FillConstructedContent(ProjectContent& content) const {
    const LatchRanges latch = LatchRangeDefaults(m_family);
    content.latchRanges.assign(latch.begin(), latch.end());
    content.ioSettings = IoAllocationSettings{};
    if (m_modelKnown) {
        content.inputEnd = baseUnit.xEnd;
        content.outputEnd = baseUnit.yEnd;
    }
    content.programCapacity = m_modelCapacity;
    if (!content.comments) content.comments = std::make_unique<CDeviceCommentStore>();
}

ProjectContent ProjectDocument::ConstructedContent() const {
    ProjectContent content;
    FillConstructedContent(content);
    return content;
}

// In an empty list position 0 is appended. A fresh document has active index -1, so
// SelectProgram(0) really activates the program.
int32_t ProjectDocument::OnNewDocument() {
    textCodePage = SystemCodePage();
    if (!AddProgram(0, ResourceString(kMainProgramName), mainProgramKind)) return 0;
    SelectProgram(0);
    EnsureCommentStores();
    return 1;
}

// ---- Program list ------------------------------------------------------------

std::unique_ptr<CProgramUnit> ProjectDocument::MakeProgram(int32_t kind) {
    switch (kind) {
    case ProgramKind::IL:
        return std::make_unique<CBooleanProgram>();
    case ProgramKind::Ladder:
        return std::make_unique<CLadderProgram>(ProgramStandalone);
    case ProgramKind::FBD:
        return std::make_unique<CFBDProgram>();
    case ProgramKind::SFC:
        // The SFC program gets this document as its owner and shares its ladder builder, so it
        // must not outlive the document.
        return std::make_unique<CSFCProgram>(this, &GetLadderBuilder());
    default:
        return nullptr;
    }
}

// The IL program keeps plain pointers, so this has to be repeated whenever a store object is
// replaced, as PurgeUnusedComments does. Other kinds need nothing.
void ProjectDocument::AttachComments(CProgramUnit& program, int32_t kind) const {
    if (kind != ProgramKind::IL) return;
    auto& il = static_cast<CBooleanProgram&>(program);
    il.projectComments = comments.get();
    il.specialNotes = specialNotes.get();
}

bool ProjectDocument::AddProgram(int32_t position, const std::string& name, int32_t kind) {
    // The stores must exist before AttachComments, which would otherwise hand null pointers to an
    // IL program.
    EnsureCommentStores();
    std::unique_ptr<CProgramUnit> program = MakeProgram(kind);
    if (!program) return false;
    AttachComments(*program, kind);
    ProgramEntry entry{kind, std::move(program), name, position};
    // A negative position appends too. Later entries keep their numbers: inserting at 1 in a list
    // of three leaves two entries numbered 1 until RenumberPrograms runs.
    if (position >= 0 && position < int32_t(programs.size()))
        programs.insert(programs.begin() + position, std::move(entry));
    else
        programs.push_back(std::move(entry));
    return true;
}

// The new place comes from the entry's stored position, which therefore has to equal its index.
// With three programs, index 1 gives position 2, and index -1 gives 3, the end of the list.
int32_t ProjectDocument::InsertNewProgram(int32_t index, const std::string& name, int32_t language) {
    int32_t position = int32_t(programs.size());
    if (programs.empty())
        position = 0;
    else if (IsValidProgramIndex(index))
        position = programs[size_t(index)].position + 1;
    static constexpr int32_t kKindOfLanguage[] = {ProgramKind::SFC, ProgramKind::Ladder, ProgramKind::IL,
                                                  ProgramKind::FBD};
    if (language < 0 || language > 3) return -1;
    if (!AddProgram(position, name, kKindOfLanguage[language])) return -1;
    RenumberPrograms();
    return position;
}

void ProjectDocument::DeleteProgram(int32_t index) {
    if (!IsValidProgramIndex(index)) return;
    CProgramUnit* gone = programs[size_t(index)].program.get();
    // Checked before the erase, while the object still exists; otherwise an active pointer would
    // dangle. The pending undo steps are dropped for the same reason, since they are kept by
    // program object.
    if (gone == activeIL || gone == activeLadder || gone == activeFbd || gone == activeSfc)
        ClearActivePointers();
    pendingUndo.Drop(gone);
    programs.erase(programs.begin() + index);
    RenumberPrograms();
}

void ProjectDocument::RenumberPrograms() {
    for (size_t i = 0; i < programs.size(); ++i)
        programs[i].position = int32_t(i);
}

void ProjectDocument::ClearActivePointers() {
    activeSfc = nullptr;
    activeIL = nullptr;
    activeLadder = nullptr;
    activeFbd = nullptr;
}

// Leaves at most one active pointer set, the one for the entry's kind. The result is 1 even for an
// invalid index, which changes nothing, so it does not tell whether a program was activated.
int32_t ProjectDocument::ActivateProgram(int32_t index) {
    if (!IsValidProgramIndex(index)) return 1;
    ClearActivePointers();
    ProgramEntry& entry = programs[size_t(index)];
    switch (entry.kind) {
    case ProgramKind::IL:
        activeIL = static_cast<CBooleanProgram*>(entry.program.get());
        break;
    case ProgramKind::Ladder:
        activeLadder = static_cast<CLadderProgram*>(entry.program.get());
        break;
    case ProgramKind::SFC:
        activeSfc = entry.program.get();
        break;
    case ProgramKind::FBD:
        activeFbd = static_cast<CFBDProgram*>(entry.program.get());
        break;
    default:
        break;
    }
    activeProgramIndex = index;
    return 1;
}

// Choosing the current index again does nothing; when the object behind that index has changed,
// ActivateProgram must be called instead.
int32_t ProjectDocument::SelectProgram(int32_t index) {
    if (index == activeProgramIndex) return 1;
    return ActivateProgram(index);
}

// Moves the index alone and ignores an invalid one. The active pointers stay as ActivateProgram
// last set them.
void ProjectDocument::SetActiveProgramIndex(int32_t index) {
    if (IsValidProgramIndex(index)) activeProgramIndex = index;
}

// The kind of the entry at the active index decides, not which pointer is set.
CBooleanProgram* ProjectDocument::GetActiveILProgram() const {
    if (!IsValidProgramIndex(activeProgramIndex)) return nullptr;
    const int32_t kind = programs[size_t(activeProgramIndex)].kind;
    // An SFC program shows the IL block under its chart cursor.
    if (kind == ProgramKind::SFC) {
        // activeSfc is held as the base class, hence the cast; a null pointer passes through it as
        // null.
        const auto* sfc = dynamic_cast<const CSFCProgram*>(activeSfc);
        return sfc ? sfc->GetCurrentILBlock() : nullptr;
    }
    return kind == ProgramKind::IL ? activeIL : nullptr;
}

CLadderProgram* ProjectDocument::GetActiveLadderProgram() const {
    if (!IsValidProgramIndex(activeProgramIndex)) return nullptr;
    const int32_t kind = programs[size_t(activeProgramIndex)].kind;
    // An SFC program shows the ladder block under its chart cursor.
    if (kind == ProgramKind::SFC) {
        const auto* sfc = dynamic_cast<const CSFCProgram*>(activeSfc);
        return sfc ? sfc->GetCurrentLadderBlock() : nullptr;
    }
    return kind == ProgramKind::Ladder ? activeLadder : nullptr;
}

CBooleanToLadder& ProjectDocument::GetLadderBuilder() {
    if (!m_ladderBuilder) m_ladderBuilder = std::make_unique<CBooleanToLadder>();
    return *m_ladderBuilder;
}

// Stops at the first SFC program that holds the step.
int32_t ProjectDocument::FindInSfcPrograms(const std::string& stepDevice) const {
    for (const ProgramEntry& entry : programs)
        if (entry.kind == ProgramKind::SFC && entry.program &&
            static_cast<const CSFCProgram&>(*entry.program).FindStep(stepDevice))
            return 1;
    return 0;
}

// Reading creates no store: without one the comment is empty. SetStepComment, by contrast, makes
// the store when it is missing.
std::string ProjectDocument::GetStepComment(const std::string& relay) const {
    return comments ? comments->GetComment(relay) : std::string();
}

void ProjectDocument::SetStepComment(const std::string& relay, const std::string& comment) {
    GetDeviceComments().SetComment(relay, comment);
}

// Existing stores are never replaced here, so pointers that IL programs already hold stay valid.
void ProjectDocument::EnsureCommentStores() {
    if (!comments) comments = std::make_unique<CDeviceCommentStore>();
    if (!specialNotes) specialNotes = std::make_unique<CDeviceCommentStore>();
}

CDeviceCommentStore& ProjectDocument::GetDeviceComments() {
    EnsureCommentStores();
    return *comments;
}

void ProjectDocument::SetErrorText(int32_t stringId) {
    compileErrorText = ResourceString(stringId);
}

} // namespace qv
