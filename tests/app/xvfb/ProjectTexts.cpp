// Prints every text of a project file that the display switch passes
// through its conversion (the records' texts last: print slots, value
// tables' names, CANopen nodes' names), one a line: its bytes in hex, then its reading in
// code page 936 and in code page 950. For comparing byte for byte what a
// trial of the switch in the real program left in the file.
//
//   qorven_project_texts <path>
#include "document/ProjectTexts.h"
#include "ProjectToolStart.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/CodePage.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path>\n", argv[0]);
        return 2;
    }
    if (!qv::test::StartProjectTool()) return 1;
    qv::ProjectDocument document;
    qv::ProjectRecords records;
    if (!document.ReadProjectFile(argv[1], records)) {
        std::fprintf(stderr, "%s\n", document.lastFileErrorText.c_str());
        return 1;
    }
    const std::vector<std::string> texts = qv::CollectProjectTexts(document, qv::RecordTextsOf(records));
    for (const std::string& text : texts) {
        if (text.empty()) continue;
        std::string hex;
        for (const unsigned char c : text) {
            char byte[3];
            std::snprintf(byte, sizeof byte, "%02x", c);
            hex += byte;
        }
        std::printf("%s\t936:%s\t950:%s\n", hex.c_str(), qv::ToUtf8(text, qv::CodePage::Gbk936).c_str(),
                    qv::ToUtf8(text, qv::CodePage::Big5_950).c_str());
    }
    return 0;
}
