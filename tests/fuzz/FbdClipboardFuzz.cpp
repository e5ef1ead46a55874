// The FBD clipboard file, read and pasted into a program: every input pin of
// what the reader takes has one link at most, and the paste leaves a program
// that its own block reader takes and reads back unchanged.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/fbd/FBDClipboardFile.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "core/file/FileFormatVersion.h"
#include "editors/fbd/CFBDViewController.h"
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

} // namespace

int FuzzFbdClipboard(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    const std::string path = WriteFuzzFile(kFbdClipboardFileName, data, size);
    std::vector<CFBDNetwork> networks;
    if (!ReadFBDClipboardFile(path, networks)) return 0;
    for (const CFBDNetwork& network : networks)
        if (!OneLinkAPin(network)) std::abort();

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
