#pragma once
// One network of an FBD program: the line comments shown above it, its
// blocks, the links between their pins, the IL statements compiled from it
// and its layout geometry. The program holds its networks by value and the
// element list of each is where the program's elements live: the network owns
// them, while links, element relations and clipboard records only point at
// them. Move-only, so that no two networks own the same element.
#include "core/devices/MonitorDeviceEntry.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDLink.h"
#include "core/fbd/CLineComment.h"
#include "core/program/TextEntry.h"
#include "platform/TextTokens.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {

class ElementRecordReader;
class ElementRecordWriter;

// Line-comment texts are stored through a 1,000-byte buffer.
inline constexpr int32_t kMaxLineCommentLength = 999;

// The new form of a text that repeats a comment converted by the display
// switch's pass (a key of 'converted'), or else the text's own conversion.
std::string ConvertRepeatedText(const std::string& text,
                                const std::unordered_map<std::string, std::string>& converted);

// A network as the undo history keeps it: the network's record with each
// text beyond ASCII written as a token, and the tokens' texts, so that every
// character of a comment comes back whatever the code page lacks or its
// fields hold. Never changed once made.
struct FBDStoredNetwork {
    std::string record;
    TextTokenTable texts;
};

class CFBDNetwork {
public:
    CFBDNetwork() = default;
    virtual ~CFBDNetwork() = default;
    CFBDNetwork(const CFBDNetwork&) = delete;
    CFBDNetwork& operator=(const CFBDNetwork&) = delete;
    CFBDNetwork(CFBDNetwork&&) = default;
    CFBDNetwork& operator=(CFBDNetwork&&) = default;

    // Positions the line comments and block trees below top. The flags are
    // those of the program the network belongs to.
    void Layout(int32_t top, int32_t lineCommentsShown, int32_t elementCommentsShown);
    void PrepareLayout(int32_t elementCommentsShown);
    int32_t GetHeight() const { return m_bandHeight + m_areaHeight; }
    int32_t GetTop() const { return m_top; }
    void SetTop(int32_t top) { m_top = top; }
    int32_t GetWidth() const { return m_width; }
    bool OverlapsYRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;

    // Deletes every element and erases the line comments.
    void DeleteContents();
    // Removes a link and the element relations it stands for.
    void RemoveLink(size_t index);
    // Removes the element's links, then the element, which is deleted.
    void RemoveElement(size_t index);
    void RemoveLineComment(size_t index);
    // Every change of the network's stored content goes through here (or
    // an operation above): it is no longer compiled and no longer matches
    // the record the undo history holds of it.
    void MarkChanged() {
        m_compiled = 0;
        m_savedRecord.reset();
    }
    // Passes the texts the network stores (line comments, block comments
    // and the comment statements of its compiled list) through the display
    // switch's conversion. Each comment's text and new form are added to
    // 'converted'; a compiled comment statement that repeats a comment found
    // there takes its new form, so that each comment is planned and counted
    // once, and any other passes through the conversion itself.
    void ConvertDisplayTexts(std::unordered_map<std::string, std::string>& converted);
    void RegisterDevices(std::vector<MonitorDeviceEntry>& list);
    void CollectDevices(std::vector<std::string>& first, std::vector<std::string>& second);

    // Merges the duplicate blocks the IL-to-FBD conversion makes: a coil-only
    // block into a contact-only block of the same device, chained AND or OR
    // blocks into one.
    void FoldElements();
    bool FindCoilPartner(CElement* e, CElement*& partner);
    bool FindGatePartner(CElement* e, CElement*& partner);

    // Checks the blocks and emits the statement list; 0 with the failing
    // element's index and the error text set. Both are part of the FBD
    // compile and defined with it, in compile/.
    int32_t Compile(int32_t& elementIndex);
    int32_t FindInvalidElement(int32_t& elementIndex);

    // The network record and the network body (the clipboard's unit).
    void Write(ElementRecordWriter& writer);
    // Reads one record; on failure the reader holds the reason and no element
    // read for it is left allocated.
    bool Read(ElementRecordReader& reader);
    void WriteBody(ElementRecordWriter& writer);
    bool ReadBody(ElementRecordReader& reader);

    std::string m_errorText;
    int32_t m_compiled = 1;
    int32_t m_touched = 0;
    std::vector<CLineComment> m_lineComments;
    std::vector<std::unique_ptr<CElement>> m_elements;
    std::vector<CFBDLink> m_links;
    int32_t m_selected = 0;
    std::vector<TextEntry> m_statements;
    // The statement count of a network read while not compiled, which its
    // record keeps without the statements.
    int32_t m_storedStatementCount = 0;
    int32_t m_width = 0;
    int32_t m_bandHeight = 0;
    int32_t m_areaHeight = 0;
    int32_t m_top = 0;
    // The undo history's frozen record of this network while the network
    // still holds exactly that content; null once it changed.
    std::shared_ptr<const FBDStoredNetwork> m_savedRecord;
};

} // namespace qv
