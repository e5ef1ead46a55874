#pragma once
// A program written as a function block diagram: an ordered list of networks
// of blocks, the device-use tables that number new device blocks, the
// display flags and the current position of find and the editor. The program
// owns the element objects of its networks through their element lists; the
// clipboard network list only points at elements.
#include "core/fbd/CFBDClipNetwork.h"
#include "core/fbd/CFBDNetwork.h"
#include "core/program/CProgramUnit.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CElement;
class ElementRecordReader;
class ElementRecordWriter;

class CFBDProgram : public CProgramUnit {
public:
    CFBDProgram();
    ~CFBDProgram() override = default;
    CFBDProgram(const CFBDProgram&) = delete;
    CFBDProgram& operator=(const CFBDProgram&) = delete;

    // Model checks: 0 at the first element whose mnemonic the family lacks.
    int32_t CheckMV300Instructions() override;
    int32_t CheckMV200Instructions() override;
    int32_t CheckVB8Instructions() override;
    int32_t CheckQHInstructions() override;
    // 1 when an element uses an instruction only the VB8 family offers.
    int32_t UsesVB8OnlyInstructions() override;
    int32_t CheckBaseInstructions() override;
    void CollectDevices(std::vector<std::string>& first, std::vector<std::string>& second) override;
    // Compiles every network and joins their statements into the step list;
    // 0 at the first failing network, whose failing block is selected. The
    // compile is compile/'s, reached through FBDCompileHook.
    int32_t Compile() override;

    // Normalises the display flags and stacks the networks from y = 0.
    void LayoutNetworks();
    // Deletes the elements and line comments of every network and the networks.
    void ClearNetworks();

    // The display switch's pass over the texts of every network.
    void ConvertNetworkTexts();

    void ResetDeviceUsage();
    void RecountDeviceUsage();

    void ClearSelection();
    // Marks every network, element, link and line comment selected (1) or
    // not (0); the current positions stay.
    void SetAllSelected(int32_t selected);
    // Re-forms a network after elements or links were deleted: an empty one
    // is erased (index moves back), a second connected part moves into a new
    // network below it.
    void SplitNetwork(int32_t& networkIndex);
    int32_t FindElementNetwork(int32_t start, const CElement* element) const;

    bool FindElement(const std::string& text, int32_t forward, int32_t& network, int32_t& element);
    bool FindInstruction(const std::string& text, int32_t direction, int32_t& network, int32_t& element);
    bool FindNextHit(const std::string& text, int32_t enabled, int32_t& network, int32_t& element);
    std::string GetHitMnemonic(int32_t network, int32_t element) const;
    static std::string GetElementMnemonic(const CElement* element);
    static bool IsDeviceText(const std::string& text);
    static std::string GetOperandDevice(const std::string& text);

    // The clipboard network list of copy and paste.
    void CopySelection();
    void SplitClipNetwork(size_t index);
    void PruneClipNetwork(size_t index);
    void RebuildClipLinks(size_t index);

    // The canonical text of an operand (mode 0) or statement (mode 1), or a
    // text behind ";" (2), "<" (3) or "*" (4).
    static std::string NormalizeOperandText(const std::string& text, int32_t mode);

    // The FBD program block. Write returns 1. Read returns 1 and replaces the
    // networks, flags and tables; on a short or malformed block it returns 0,
    // leaves the program as it was and the reason in the reader.
    int32_t Write(ElementRecordWriter& writer);
    int32_t Read(ElementRecordReader& reader);

    int32_t m_columnSetting = 10;
    std::string m_errorText;
    int32_t m_elementCommentsShown = 0;
    int32_t m_lineCommentsShown = 0;
    int32_t m_currentNetwork = -1;
    int32_t m_currentElement = -1;
    int32_t m_currentLineComment = -1;
    int32_t m_commentsShown = 0;
    std::vector<CFBDNetwork> m_networks;
    std::vector<CFBDClipNetwork> m_clipNetworks;

    // Device-use tables: non-zero means the number is taken.
    std::array<int32_t, 256> m_xUsage{};
    std::array<int32_t, 256> m_yUsage{};
    std::array<int32_t, 8512> m_mUsage{};
    std::array<int32_t, 4096> m_sUsage{};
    std::array<int32_t, 512> m_tUsage{};
    std::array<int32_t, 512> m_cUsage{};
    std::array<int32_t, 256> m_pUsage{};
    std::array<int32_t, 900> m_iUsage{};

private:
    template <typename Lookup> int32_t AnyElementListed(Lookup lookup);
};

} // namespace qv
