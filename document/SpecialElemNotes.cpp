#include "document/SpecialElemNotes.h"

#include "document/CDeviceCommentStore.h"
#include "document/SpecialElemNoteFile.h"

namespace qv {

void LoadSpecialElemNotes(const std::string& path, CDeviceCommentStore& notes) {
    LoadSpecialElemNotes(LocalisedDataFile{path, CodePage::Gbk936}, notes);
}

void LoadSpecialElemNotes(const LocalisedDataFile& file, CDeviceCommentStore& notes) {
    std::string bytes;
    if (!ReadLocalisedDataFile(file, bytes)) return;
    for (const SpecialNoteSection& section : ParseSpecialElemNotes(bytes)) {
        // A second section of a class gets a table of its own, which lookups
        // (they use the first table of a key) do not reach.
        CDeviceCommentTable* table = notes.AddTable(section.classKey);
        for (const SpecialNote& note : section.notes)
            table->SetText(note.number, note.text);
    }
}

} // namespace qv
