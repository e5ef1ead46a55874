// Prints the code page a project file's texts are written in, then every
// text the display switch passes through its conversion (the records'
// texts last: print slots, value tables' names, CANopen nodes' names), one a
// line: its bytes as the file holds them in hex, then those bytes read in
// code page 936 and in code page 950. For comparing byte for byte what a
// trial in the real program left in the file.
//
//   qorven_project_texts <path>
#include "document/ProjectTexts.h"
#include "ProjectToolStart.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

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
    const qv::CodePage cp = document.textCodePage;
    std::printf("code page %d\n", int(cp));
    const std::vector<std::string> texts = qv::CollectProjectTexts(document, qv::RecordTextsOf(records));
    for (const std::string& held : texts) {
        if (held.empty()) continue;
        const std::string text = qv::EncodeText(held, cp).value_or(held);
        std::string hex;
        for (const unsigned char c : text) {
            char byte[3];
            std::snprintf(byte, sizeof byte, "%02x", c);
            hex += byte;
        }
        std::printf("%s\t936:%s\t950:%s\n", hex.c_str(), qv::DecodeText(text, qv::CodePage::Gbk936).c_str(),
                    qv::DecodeText(text, qv::CodePage::Big5_950).c_str());
    }
    return 0;
}
