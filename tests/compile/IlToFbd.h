#pragma once
// IL programs in, FBD networks out, for the conversion tests: rows written as
// their text (kinds by the first character), the conversion run into a
// program, and a network written as one line of its blocks and links.
#include "compile/CBooleanToFBD.h"
#include "core/fbd/CFBDProgram.h"
#include "core/program/TextEntry.h"
#include "core/statement/StatementText.h"
#include "instructions/CreateElementOfType.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qv::test {

// "" an empty row, ";..." a comment, "<..." an output comment, "*..." a line
// comment, anything else a statement.
inline std::vector<TextEntry> IlTextRows(const std::vector<std::string>& lines) {
    std::vector<TextEntry> rows;
    for (const std::string& line : lines) {
        int32_t kind = TextEntryKind::Statement;
        if (line.empty())
            kind = 0;
        else if (line[0] == ';')
            kind = 2;
        else if (line[0] == '<')
            kind = TextEntryKind::ElementComment;
        else if (line[0] == '*')
            kind = TextEntryKind::LineComment;
        rows.push_back(TextEntry{kind == TextEntryKind::Statement ? 1 : -1, kind, line, 0});
    }
    return rows;
}

inline int32_t ConvertInto(CFBDProgram& program, const std::vector<std::string>& lines) {
    const std::vector<TextEntry> rows = IlTextRows(lines);
    CBooleanToFBD converter;
    converter.m_program = &program;
    converter.m_rows = &rows;
    return converter.Convert();
}

// A block's name in a shape: its mnemonic, with its place in the network
// for the AND, OR and INV blocks, which share one.
inline std::string ShapeName(const CFBDNetwork& network, const CElement* e) {
    const bool gate = e->IsAndOrBlock() || e->m_typeCode == ElementType::Inv;
    if (!gate) return e->m_mnemonic;
    for (size_t i = 0; i < network.m_elements.size(); ++i)
        if (network.m_elements[i].get() == e) return e->m_mnemonic + std::to_string(i);
    return e->m_mnemonic + "?";
}

// Line comments as "*text", then every block in list order; a block with
// links into it is followed by their sources by pin: "AND2(X000,X001)", an
// unlinked pin as "-".
inline std::string Shape(const CFBDNetwork& network) {
    std::string out;
    auto separate = [&out] {
        if (!out.empty()) out += ' ';
    };
    for (const CLineComment& comment : network.m_lineComments) {
        separate();
        out += "*" + comment.GetText();
    }
    for (const auto& e : network.m_elements) {
        separate();
        out += ShapeName(network, e.get());
        std::vector<std::string> pins;
        for (const CFBDLink& link : network.m_links) {
            if (link.GetInputElement() != e.get()) continue;
            if (pins.size() <= size_t(link.m_pin)) pins.resize(size_t(link.m_pin) + 1, "-");
            pins[size_t(link.m_pin)] = ShapeName(network, link.GetOutputElement());
        }
        if (pins.empty()) continue;
        out += '(';
        for (size_t k = 0; k < pins.size(); ++k)
            out += (k ? "," : "") + pins[k];
        out += ')';
    }
    return out;
}

inline std::vector<std::string> Shapes(const CFBDProgram& program) {
    std::vector<std::string> shapes;
    for (const CFBDNetwork& network : program.m_networks)
        shapes.push_back(Shape(network));
    return shapes;
}

// Whether a statement needs an element class that does not exist yet, so
// that cases written for it wait for the class.
inline bool NeedsMissingClass(const std::string& statement) {
    const std::string mnemonic = statement.substr(0, statement.find(' '));
    static const char* const kDeviceStatements[] = {"LD",   "LDI", "LDF", "LDP", "AND", "ANI", "ANDF",
                                                    "ANDP", "OR",  "ORI", "ORF", "ORP", "OUT", "OUTI"};
    if (std::find(std::begin(kDeviceStatements), std::end(kDeviceStatements), mnemonic) !=
        std::end(kDeviceStatements)) {
        std::string device;
        GetStatementWord(2, statement, device);
        return !CBooleanToFBD::CreateDeviceElement(device);
    }
    if (mnemonic == "INV") return !CreateElementOfType(ElementType::Inv);
    for (const char* handled : {"ANB", "ORB", "MPS", "MRD", "MPP", "NOP"})
        if (mnemonic == handled) return false;
    return !CBooleanToFBD::CreateElement(statement);
}

inline bool NeedsMissingClass(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return !line.empty() && std::string(";<*").find(line[0]) == std::string::npos &&
               NeedsMissingClass(line);
    });
}

} // namespace qv::test
