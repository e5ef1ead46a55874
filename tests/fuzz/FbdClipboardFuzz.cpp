// The FBD clipboard file, read and pasted into a program: every input pin of
// what the reader takes has one link at most, and the paste leaves a program
// that its own block reader takes and reads back unchanged. What the reader
// takes with its comments' table is written as a clipboard file that reads
// back as networks writing the same bytes again.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/fbd/FBDClipboardFile.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "core/file/FileFormatVersion.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDClipboardTexts.h"
#include "platform/File.h"
#include "support/FakeFBDViewHost.h"

#include <cstdlib>
#include <set>
#include <utility>

namespace qv::fuzz {

namespace {

std::string FbdBlockWritten(CFBDProgram& program) {
    CMemFile memory;
    CScrambledFile file(memory);
    ElementRecordWriter writer(file);
    program.Write(writer);
    return memory.Data();
}

bool OneLinkAPin(const CFBDNetwork& network) {
    std::set<std::pair<const CElement*, int32_t>> pins;
    for (const CFBDLink& link : network.m_links)
        if (!pins.insert({link.GetInputElement(), link.m_pin}).second) return false;
    return true;
}

// The networks written as a clipboard file with its comments' table at
// path; aborts when it cannot be.
std::string FbdClipboardBytes(const std::string& path, const std::vector<CFBDNetwork>& networks) {
    std::vector<CFBDClipNetwork> clip;
    for (const CFBDNetwork& network : networks) {
        CFBDClipNetwork copy;
        copy.m_lineComments = network.m_lineComments;
        for (const auto& element : network.m_elements)
            copy.m_elements.push_back(element.get());
        copy.m_links = network.m_links;
        clip.push_back(std::move(copy));
    }
    std::string bytes;
    if (!WriteFBDClipboardWithTexts(path, clip) || !ReadWholeFile(path, bytes)) std::abort();
    return bytes;
}

// Aborts when what the file gives, written as a clipboard file, does not
// read back as networks that write the same bytes.
void CheckFbdClipboardWrittenAgain(const std::string& path) {
    std::vector<CFBDNetwork> networks;
    if (!ReadFBDClipboardWithTexts(path, networks, CodePage::Gbk936)) return;
    const std::string again = path + ".again";
    const std::string written = FbdClipboardBytes(again, networks);
    std::vector<CFBDNetwork> reread;
    if (!ReadFBDClipboardWithTexts(again, reread, CodePage::Big5_950) ||
        FbdClipboardBytes(again, reread) != written)
        std::abort();
}

} // namespace

int FuzzFbdClipboard(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    const std::string path = WriteFuzzFile(kFbdClipboardFileName, data, size);
    std::vector<CFBDNetwork> networks;
    if (!ReadFBDClipboardFile(path, networks)) return 0;
    for (const CFBDNetwork& network : networks)
        if (!OneLinkAPin(network)) std::abort();
    CheckFbdClipboardWrittenAgain(path);

    test::FakeFBDViewHost host;
    CFBDProgram program;
    CFBDViewController view(host);
    view.SetClipboardPath(path);
    view.AttachProgram(&program);
    view.OnEditPaste();
    const std::string saved = FbdBlockWritten(program);
    CMemFile memory(saved);
    CScrambledFile file(memory);
    file.SetFormatVersion(kCurrentFileFormatVersion);
    ElementRecordReader reader(file);
    CFBDProgram reopened;
    if (reopened.Read(reader) != 1) std::abort();
    if (FbdBlockWritten(reopened) != saved) std::abort();
    return 0;
}

} // namespace qv::fuzz
