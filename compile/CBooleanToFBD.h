#pragma once
// Turns an IL program into FBD networks: contacts become device blocks, AND
// and OR statements become AND and OR blocks fed by the contacts, ANB/ORB
// join the branches on the block stack, outputs and instructions hang on the
// element whose result they use. The networks are then folded (a coil into
// the contact of the same device, chained AND or OR blocks into one), split
// into their connected groups and given their link records. Positions are
// left to the editor's layout.
#include "core/element/CElement.h"
#include "core/fbd/CFBDNetwork.h"
#include "core/program/TextEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class CFBDProgram;

class CBooleanToFBD {
public:
    CBooleanToFBD() = default;
    virtual ~CBooleanToFBD() = default;
    CBooleanToFBD(const CBooleanToFBD&) = delete;
    CBooleanToFBD& operator=(const CBooleanToFBD&) = delete;

    // Converts every row into networks appended to the program and returns 1.
    // Returns 0 and leaves the program as it was when a statement cannot
    // become part of a network: one the factory refuses, a stack instruction
    // without the stack entries it takes, or a statement that needs a
    // preceding element in its network when there is none.
    int32_t Convert();

    // The element of one IL statement, read from it; null for a mnemonic
    // outside the form table that is no label, and while its class does not
    // exist. An AND or OR comparison gives the comparison contact alone.
    static std::unique_ptr<CElement> CreateElement(const std::string& statement);
    // The device block of a device text by its first letter (X, Y, M, S, T,
    // C) with that text as its mnemonic; null for another letter.
    static std::unique_ptr<CElement> CreateDeviceElement(const std::string& device);

    // Set by the owner before each conversion; not owned.
    CFBDProgram* m_program = nullptr;
    const std::vector<TextEntry>* m_rows = nullptr;

private:
    bool ConvertRow(const TextEntry& row);
    bool ConvertStatement(const std::string& statement);
    bool AddContact(const std::string& statement, int32_t gateType, int32_t contactKind);
    bool AddComparison(const std::string& statement, int32_t gateType);
    bool AddGatedInput(std::unique_ptr<CElement> input, int32_t gateType);
    bool JoinBlocks(int32_t gateType);
    bool AddInverter();
    bool AddOutput(const std::string& statement, bool inverted);
    bool AddAttached(const std::string& statement, bool becomesCurrent);
    bool AddNetworkStart(const std::string& statement, bool standsAlone);

    // Moves an element into the current network; returns it.
    CElement* Add(std::unique_ptr<CElement> element);
    // Whether the element can feed a block of the current network: only the
    // network's own elements can, since a link never leaves its network.
    bool Feeds(const CElement* element) const;
    // Links from's output to to's main input (pin 0) or extra pin.
    static void Link(CElement* from, CElement* to, int32_t pin = 0);
    void Flush();
    void ReplaceTop(CElement* element);

    // The passes after the rows, over the networks the rows produced.
    static void FoldNetworks(std::vector<CFBDNetwork>& networks);
    static void BuildBlocks(std::vector<CFBDNetwork>& networks);
    static void SetInvalidFlags(std::vector<CFBDNetwork>& networks, int32_t value);
    static void CreateLinkLines(std::vector<CFBDNetwork>& networks);

    std::vector<CElement*> m_blockStack;
    // The networks of the conversion so far and the one being filled.
    std::vector<CFBDNetwork> m_done;
    CFBDNetwork m_network;
    // The number of the network being filled, counted from 0; while the rows
    // are converted, every element holds the number of its network in its
    // index field, which the network writer sets afresh.
    int32_t m_networkNumber = 0;
    CElement* m_current = nullptr;
    CElement* m_commentTarget = nullptr;
};

} // namespace qv
