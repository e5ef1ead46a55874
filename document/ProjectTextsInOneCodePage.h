#pragma once
// The project's texts as every writer writes them: the save and the
// autosave (the project file), the comment export, the write of comments
// and documents to the controller. Each writes them in one code page, taken
// from here, so that what it wrote reads back as the user last saw every
// text, whichever interface reads it.
//
// The code page is that of the texts read from the project's file (or the
// controller), where every text can go there with its characters; a text
// typed in this interface goes there with its characters. Where the file's
// texts do not decide their code page but read clearly better in this
// interface's than in the other, they are this interface's: nothing is
// converted then, and nobody needs to be asked. Otherwise:
// - a writer that asks (the save, before it writes) is told what to ask:
//   which code page the file's texts are in, or whether to convert the
//   project when some text's characters the file's code page lacks;
// - a writer that cannot ask (the autosave) still writes one code page:
//   this interface's when some text's characters the file's code page
//   lacks (every text with its own characters), and where the file's texts
//   do not decide their code page, this interface's with those texts as
//   they are, converting nothing on a guess. Its note (NoteOf) tells what
//   it converted and what it left, so that the project read back from the
//   copy is made again as it was. A character neither code page holds is
//   written as '?', and its text is named in 'notCarried' for the writer
//   to say so.
#include "document/ProjectTexts.h"
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class ProjectDocument;
struct CNetworkNode;

// How a writer settles texts that do not tell their code page: it asks
// (the save); it cannot ask and writes them as they are, its note naming
// them so that they are read back still undecided (the autosave, whose copy
// is read back by this program); or it leaves them as they are, in
// this interface's code page, converting nothing on a guess (the comment
// export and the controller write, whose files and frames are read back in
// this interface).
enum class TextWriterAsks { No, Yes, LeavesUndecided };

struct OneCodePageTexts {
    // The code page the texts are written in.
    CodePage codePage = CodePage::Gbk936;
    // The project's texts in the order of the pass (ProjectTexts.h), as the
    // project holds them, and each as it is written.
    std::vector<std::string> texts;
    std::vector<std::string> written;
    // True when some text is written otherwise than the project holds it.
    bool changed = false;
    // Code pages the texts decided for sources not decided before: the
    // project keeps them.
    std::vector<std::pair<int32_t, CodePage>> decided;
    // For a writer that asks, nothing is written until it is settled: the
    // question which code page a source's texts are in, or the texts whose
    // characters the file's code page lacks.
    std::optional<CodePageQuestion> undecided;
    std::vector<PlacedText> unwritable;
    // For a writer that cannot ask: the texts the file's code page lacked
    // (so that all went into this interface's), and those written with a
    // '?' for characters neither code page holds.
    std::vector<PlacedText> notInFileCodePage;
    std::vector<PlacedText> notCarried;
    // The code page of the texts read from the file, where known.
    std::optional<CodePage> fileCodePage;
    // Where each text came from, as the write took it: its source's number
    // in the project's text origins, or TextOrigins::kTyped; and the code
    // page the write took each source's texts in, none for a source whose
    // texts it wrote as they are, their code page not known.
    std::vector<int32_t> originOf;
    std::vector<std::optional<CodePage>> sourceCodePages;
    // The interface's code page when written.
    CodePage interfaceCodePage = CodePage::Gbk936;

    bool Settled() const { return !undecided && unwritable.empty(); }
};

// What a writer that cannot ask did with the texts, for it to say.
struct TextsWriteNote {
    CodePage codePage = CodePage::Gbk936;
    std::optional<CodePage> fileCodePage;
    std::vector<PlacedText> notInFileCodePage;
    std::vector<PlacedText> notCarried;
    // What tells the project as it was from its copy, where they differ:
    // each text beyond ASCII with its index in the pass, its origin (a
    // number in 'origins') and its bytes as written and as held; and each
    // origin's code page, none where it was not known (the texts were
    // written as they were). The project's sources come first, the texts
    // typed in the interface last.
    struct HeldText {
        size_t index = 0;
        int32_t origin = 0;
        std::string written;
        std::string held;
        bool operator==(const HeldText&) const = default;
    };
    std::vector<HeldText> held;
    std::vector<std::optional<CodePage>> origins;

    bool SaysSomething() const { return !notInFileCodePage.empty() || !notCarried.empty(); }
};
TextsWriteNote NoteOf(const OneCodePageTexts& texts);

OneCodePageTexts ProjectTextsInOneCodePage(ProjectDocument& doc, ProjectRecordTexts records,
                                           TextWriterAsks asks);

// The project read from a copy written with the note (an autosave's),
// made again as it was when written: each text with its bytes and its
// origin, a text whose code page was not known still not known (so that
// the save asks about it as it would have). Nothing changes when the
// project's texts are not those the note names (it belongs to another
// copy): false then.
bool RestoreTextsAsHeld(ProjectDocument& doc, ProjectRecordTexts records, const TextsWriteNote& note);

// Puts the texts read from sources of the other code page (a program file
// of it imported into a project whose file is in this interface's) into
// this interface's code page: each with its characters, or where this code
// page lacks some, in its other script (simplified GBK into traditional
// Big5). Every such text goes, or none: 'left' names those that cannot,
// and nothing changes. True when some text went. The texts put in are the
// interface's from then on, as typed ones are.
bool TakeOtherCodePageTextsIn(ProjectDocument& doc, ProjectRecordTexts records,
                              std::vector<PlacedText>& left);

// The code page a file written with these texts may name as that of all its
// texts: the one they are written in, where every text beyond ASCII is
// known to be in it (none written as it was with its code page not known,
// nor with a character replaced); nothing otherwise.
std::optional<CodePage> FileCodePageMark(const OneCodePageTexts& texts);

// Keeps the decisions the texts made in the project's text origins.
void KeepDecidedCodePages(ProjectDocument& doc, const OneCodePageTexts& texts);

// While it lives, the project holds its texts as they are written; then it
// holds them as before. A writer reads the project inside it.
class ProjectTextsWritten {
public:
    ProjectTextsWritten(ProjectDocument& doc, ProjectRecordTexts records, const OneCodePageTexts& texts);
    ~ProjectTextsWritten();
    ProjectTextsWritten(const ProjectTextsWritten&) = delete;
    ProjectTextsWritten& operator=(const ProjectTextsWritten&) = delete;

private:
    ProjectDocument& m_doc;
    ProjectRecordTexts m_records;
    const OneCodePageTexts& m_texts;
    bool m_placed = false;
};

// The same for a writer of the document's own texts alone (the comments,
// the documents; not the records the main frame keeps beside them), which
// does not ask and leaves texts that do not tell their code page as they
// are: the decisions the texts make are kept.
class DocumentTextsWritten {
public:
    explicit DocumentTextsWritten(ProjectDocument& doc);
    ~DocumentTextsWritten();
    DocumentTextsWritten(const DocumentTextsWritten&) = delete;
    DocumentTextsWritten& operator=(const DocumentTextsWritten&) = delete;

    const OneCodePageTexts& Texts() const;

private:
    struct Held;
    std::unique_ptr<Held> m_held;
};

// A project text as a clipboard file holds it: in this interface's code
// page with its own characters, as a paste takes it (a text put in since is
// the interface's); as it is where that code page lacks some of them, or
// where the project holds its bytes in places of different origins. One
// copy makes one of these and passes it each text: what tells the texts'
// code pages is gathered once, at the first text beyond ASCII (a pass over
// a large project is too slow to make for every row copied). Copies share
// what was gathered; the project must not change while they are used.
class ClipboardFileTexts {
public:
    explicit ClipboardFileTexts(ProjectDocument& doc);
    std::string operator()(const std::string& text) const;

private:
    struct Known;
    ProjectDocument* m_doc;
    std::shared_ptr<Known> m_known;
};

// A CANopen node of the project as the network clipboard file holds it: each
// of its texts in this interface's code page with its own characters, read
// in the code page of its place's origin (the node's name or device text);
// a text as it is where that code page lacks some of its characters or it
// would outgrow its place. A node the project's records do not hold as it
// is goes as it is.
CNetworkNode ClipboardFileNode(ProjectDocument& doc, ProjectRecordTexts records, const CNetworkNode& node);

} // namespace qv
