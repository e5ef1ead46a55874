#pragma once
// The base of every block of a function block diagram: applied instructions,
// comparison contacts and the basic elements (device contacts and coils,
// AND/OR/INV, control, edge, set/reset, step-ladder and label elements). An
// element holds its type code and current mnemonic form, up to four input and
// three output operands with their invalid flags, its links to the other
// elements of its network (never owned), its place in the view and its
// comment. The virtual operations are the ones every element answers; the
// element classes override what differs. Drawing comes with the view.
#include "core/devices/MonitorDeviceEntry.h"
#include "core/element/ViewGeometry.h"
#include "core/program/TextEntry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class ElementRecordReader;
class ElementRecordWriter;

// Element type codes: 0-230 the function numbers of the applied instructions
// (224 and above count as comparison contacts), 70000-70023 the basic elements.
namespace ElementType {
enum : int32_t {
    FirstComparison = 224,
    Asc = 76,
    X = 70000,
    Y = 70001,
    M = 70002,
    S = 70003,
    T = 70004,
    C = 70005,
    And = 70006,
    Or = 70007,
    MC = 70008,
    MCR = 70009,
    Inv = 70010,
    PLS = 70011,
    PLF = 70012,
    SET = 70013,
    RST = 70014,
    STL = 70015,
    RET = 70016,
    SMCS = 70017,
    SMCR = 70018,
    JCS = 70019,
    JCR = 70020,
    END = 70021,
    PLabel = 70022,
    ILabel = 70023,
};
}

// Operand roles: inputs 0-3, outputs 100-102.
namespace OperandRole {
enum : int32_t { In1 = 0, In2 = 1, In3 = 2, In4 = 3, Out1 = 100, Out2 = 101, Out3 = 102 };
}
inline constexpr int32_t kAllRoles[] = {0, 1, 2, 3, 100, 101, 102};
inline constexpr const char* kPlaceholderOperand = "??";

// Messages of the element checks (resource string numbers).
namespace ElementMessage {
enum : int32_t {
    StatementRejected = 62875,
    InputNotConnected = 62876,
    OutputNotConnected = 62877,
    DeviceNotConnected = 62878,
    CoilStatementRejected = 62886,
    NoExtraPinConnected = 62887,
    AscStatementRejected = 62886,
};
}

// How the record of an element lays out after its type code and index: the D
// and P flags, the input and output operands and the comment, as present.
// The operand counts of a standard box: input k has role k - 1, output k
// role 99 + k; the box has as many operand rows as the larger count, at least 1.
struct BoxOperands {
    int32_t inputs = 0;
    int32_t outputs = 0;
    int32_t Rows() const;
};

struct ElementRecordLayout {
    bool doubleWordFlag = false;
    bool pulseFlag = false;
    int32_t inputs = 0;
    int32_t outputs = 0;
    bool comment = true;
};

class CElement {
public:
    CElement() = default;
    virtual ~CElement() = default;
    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;

    // --- Virtual operations, in the order every element answers them ---

    // Adds the devices of the valid operands to the two sorted used-device lists.
    virtual void CollectDevices(std::vector<std::string>& first, std::vector<std::string>& second);
    // Takes over another element's links when network folding joins the two.
    virtual void MergeLinksFrom(CElement* other);
    // Sets the form and operands from an IL statement.
    virtual void SetFromStatement(const std::string& statement);
    // The catalogue code of the current form and the 1-based operand position of a role.
    virtual void GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role);
    // Find and replace: mode 0 by device, otherwise by instruction.
    virtual int32_t MatchDevice(const std::string& text, int32_t mode);
    // Adds the monitor read requests of the valid operands.
    virtual void RegisterDevices(std::vector<MonitorDeviceEntry>& list);
    virtual std::string GetOrText();
    // 1 when the element may be compiled; else 0 with m_errorText set.
    virtual int32_t Validate();
    virtual std::string GetAndText();
    virtual int32_t EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                          int32_t direct);
    virtual int32_t EmitStatements(std::vector<TextEntry>& steps, CElement* stop, int32_t direct);
    // Reads the record after the type code; 1 when it was read whole.
    virtual int32_t Load(ElementRecordReader& reader);
    // Writes the record from the type code on; returns 1.
    virtual int32_t Save(ElementRecordWriter& writer);
    virtual std::string GetRoleOperand(int32_t role);
    virtual void SetRoleOperand(const std::string& text, int32_t role);
    virtual int32_t QueryText(const std::string& text, int32_t value);
    virtual int32_t HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                                   int32_t& role);
    virtual int32_t HitTestBox(ViewPoint point);
    virtual int32_t HitTestOutputPin(ViewPoint point);
    virtual int32_t HitTestInputPin(ViewPoint point);
    virtual ViewPoint GetInputPinPoint(int32_t pin);
    virtual int32_t HitTestInputPinN(ViewPoint point, int32_t pin);
    virtual int32_t FindInputPinAt(ViewPoint point, int32_t& pin);
    virtual ViewPoint GetOutputPoint();
    virtual ViewPoint GetInputPoint();
    virtual void SetFallingEdge(int32_t on);
    virtual void SetPulse(int32_t on);
    virtual void SetDoubleWord(int32_t on);
    // Vertical space of the input tree into m_treeHeight (and height); 0 when visited.
    virtual int32_t CalcLayoutHeight(int32_t commentsShown, int32_t& height);
    // Pin 0 is the main input, pin k the extra pin k (k up to m_pinCount).
    virtual int32_t IsInputLinked(uint32_t pin);
    virtual int32_t GetStatementText(std::string& out);
    virtual int32_t HasOutputs();
    virtual int32_t LayoutTree(int32_t& x, int32_t y, int32_t& bottom, int32_t& limit, int32_t fromOutput,
                               int32_t asInput);
    virtual int32_t CalcTextWidth();
    virtual int32_t ShowComment(int32_t shown);
    // Draws the element with the view's pens, fonts and colours; the base draws nothing.
    virtual void Draw(DrawContext& dc);

    // --- Non-virtual members ---

    void SetComment(const std::string& comment) { m_comment = comment; }
    std::string GetComment() const { return m_comment; }
    void SetPosition(int32_t x, int32_t y) {
        m_x = x;
        m_y = y;
    }
    std::string GetInput1() const { return m_input1; }
    std::string GetInput2() const { return m_input2; }
    std::string GetInput3() const { return m_input3; }
    std::string GetInput4() const { return m_input4; }
    std::string GetOutput1() const { return m_output1; }
    std::string GetOutput2() const { return m_output2; }
    std::string GetOutput3() const { return m_output3; }
    int32_t IsDoubleWord() const { return m_doubleWord; }
    int32_t IsPulse() const { return m_pulse; }
    // The mnemonic trimmed and without its pulse or falling-edge suffix.
    std::string GetPlainMnemonic() const;

    // Copies the shape flags of the type code's catalogue row; returns the pulse form.
    int32_t InitShapeFlags();
    void LoadPinLabels(const std::string& mnemonic);
    std::string GetRolePinLabel(int32_t role);

    int32_t GetInputPinCount() const { return m_pinCount; }
    void SetInputPinCount(int32_t count);
    void SetAllInvalidFlags(int32_t value);
    // Copies the verdict of the view's open operand edit into its role's flag.
    void UpdateRolePinFlag();
    // The operand text and invalid flag of a role; null for other roles.
    std::string* RoleOperand(int32_t role);
    int32_t* RoleInvalidFlag(int32_t role);

    bool IsAndOrBlock() const { return m_typeCode == ElementType::And || m_typeCode == ElementType::Or; }
    bool IsDeviceBlock() const { return m_typeCode >= ElementType::X && m_typeCode <= ElementType::C; }

    // Link-graph walks (the network has no cycles).
    CElement* GetChainHead();
    CElement* GetAndOrChainHead();
    int32_t HasFanOutUpstream();
    int32_t FeedsAndOrPin();
    int32_t LeadsToAndOr();
    int32_t Reaches(CElement* target);
    std::vector<CElement*> CollectDownstream();
    int32_t HasNonCompareUpstream(CElement* a, CElement* b);
    void MarkConnected();
    // Called with (source, old pin, new pin) for every link record whose pin
    // changes, so that the network holding the element can renumber it.
    using LinkRenumber = std::function<void(CElement* source, int32_t oldPin, int32_t newPin)>;
    // AND and OR blocks: moves the linked extra inputs to pins 1-n in their
    // order and sets the pin count to n; 0 when no extra pin is linked.
    int32_t RebuildPinLinks(const LinkRenumber& renumber);

    // Record helpers (the record of the element classes).
    int32_t SaveRoleFlags(ElementRecordWriter& writer);
    int32_t LoadRoleFlags(ElementRecordReader& reader);
    // The shared box-instruction layouts: type code, index, [D], [P],
    // mnemonic, inputs, outputs, [comment].
    int32_t SaveLayout(ElementRecordWriter& writer, const ElementRecordLayout& layout);
    int32_t LoadLayout(ElementRecordReader& reader, const ElementRecordLayout& layout);

    // Statement emission helpers.
    int32_t EmitStatementsUntil(std::vector<TextEntry>& steps, CElement* stop, int32_t direct);
    static void AppendStatementStep(std::vector<TextEntry>& steps, const std::string& text);
    static void AppendCommentStep(std::vector<TextEntry>& steps, const std::string& comment);

    // Device lists.
    int32_t CheckDeviceOperand(std::vector<MonitorDeviceEntry>& list, const std::string& operand,
                               int32_t width);
    void CollectOperandDevices(const std::string& operand, std::vector<std::string>& first,
                               std::vector<std::string>& second);
    void CollectDoubleWordDevices(const std::string& operand, std::vector<std::string>& second);

    // Operand checks and find/replace.
    int32_t CheckOperandText(const std::string& text, int32_t role);
    int32_t CheckOperandByTable(const std::string& text, int32_t role);
    static int32_t CheckDeviceKind(const std::string& text, const std::string& allowed, int32_t operandKind);
    void CheckAllOperands();
    int32_t MatchDeviceText(const std::string& text, int32_t role, int32_t byMnemonic);
    std::string ReplaceDeviceText(int32_t role, const std::string& newText, const std::string& oldText);

    // Drawing helpers.
    // The comment in the band above the box, from (x, y): 16 bytes a line (17
    // when a double-byte character would be split), bottom-aligned in four lines.
    void DrawComment(DrawContext& dc, int32_t x, int32_t y);
    // The live value of an operand while monitoring or simulating, else "".
    // contact is nonzero when a timer or counter is read as its contact bit.
    std::string GetMonitorText(const std::string& operand, int32_t contact);
    // The live value the standard box shows for an operand; a class whose
    // operand is read differently from its other ones overrides it.
    virtual std::string GetBoxOperandMonitorText(int32_t role, const std::string& operand);
    // Whether the standard box draws an operand in the error colour: "??" or a
    // set role flag. A class whose operand is a text, not a device, overrides it.
    virtual bool IsBoxOperandShownAsError(int32_t role, const std::string& operand);
    // Whether the standard box shows a live value below an operand; every
    // device operand has one.
    virtual bool HasBoxOperandLiveValue(int32_t role);
    // The monitor text field of a role (made empty on first use); null for
    // other roles.
    std::string* RoleMonitorText(int32_t role);
    // Label k (0-7) of the pin labels last loaded; empty before the first load.
    const std::string& PinLabel(size_t k) const;
    // The operand counts of the element's catalogue shape row.
    BoxOperands ShapeOperands() const;

    // Geometry helpers.
    ViewPoint GetWideOutputPoint();
    // Orders m_boxRect and tells whether it meets the rectangle of two corners.
    int32_t NormalizeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // --- Fields ---

    // The words of the instruction tip, loaded when the element is drawn:
    // most elements of a large program are never drawn, so they are made then.
    std::unique_ptr<std::array<std::string, 8>> m_pinLabels;
    std::string m_errorText;
    std::string m_output1, m_output2, m_output3;
    std::string m_input1, m_input2, m_input3, m_input4;
    int32_t m_invalidOut3 = 1, m_invalidOut2 = 1, m_invalidOut1 = 1;
    int32_t m_invalidIn4 = 1, m_invalidIn3 = 1, m_invalidIn2 = 1, m_invalidIn1 = 1;
    int32_t m_pulseForm = 0;
    int32_t m_doubleWordForm = 0;
    int32_t m_index = 0;
    int32_t m_invertedCoil = 0;
    int32_t m_contactKind = 0;
    int32_t m_fallingEdge = 0;
    int32_t m_doubleWord = 0;
    int32_t m_pulse = 0;
    std::string m_mnemonic;
    int32_t m_typeCode = ElementType::Y;
    CElement* m_input = nullptr;
    std::vector<CElement*> m_pinInputs;
    int32_t m_treeHeight = 0;
    int32_t m_placed = 0;
    int32_t m_selected = 0;
    int32_t m_visited = 0;
    std::vector<CElement*> m_outputs;
    ViewRect m_boxRect;
    int32_t m_placedAsBranch = 0;
    int32_t m_height = 0;
    int32_t m_width = 90;
    int32_t m_x = -100, m_y = -100;
    std::string m_comment;
    int32_t m_leftWidth = 0;
    int32_t m_rightWidth = 0;
    int32_t m_pinCount = 0;

private:
    // The live values last drawn below the operands, in the order of
    // kAllRoles; made when the first is drawn, as for the pin labels.
    std::unique_ptr<std::array<std::string, 7>> m_monitorTexts;

protected:
    // An element class whose default form has a mnemonic starts with it.
    explicit CElement(std::string_view mnemonic) : m_mnemonic(mnemonic) {}

    // The comment band above the box: 60 pixels when comments are shown.
    static int32_t CommentBand();
    // Heights of the shared variants: with and without the comment band.
    int32_t SetHeightFor(int32_t shown, int32_t withComments, int32_t withoutComments);
    // Connection points of the box and of the narrow box classes.
    ViewPoint GetBoxOutputPoint();
    ViewPoint GetBoxInputPoint();
    ViewPoint GetSmallBoxOutputPoint();
    ViewPoint GetSmallBoxInputPoint();
    // The guards and placement that open every tree layout; 0 when the
    // element is placed already or is being placed.
    int32_t BeginLayout(int32_t& x, int32_t y, int32_t limit, int32_t fromOutput, int32_t asInput);
    // Lays the outputs out as branches to the right; returns their bottom.
    int32_t LayoutOutputs(int32_t x, int32_t y, int32_t& bottom, int32_t& limit, int32_t fromOutput,
                          int32_t& smallest);
    // The standard box drawing of the box instructions, and the operand hit
    // test that goes with it (measured in the operand font, an empty text as
    // "AB"; the edit field is 86 pixels wide).
    void DrawStandardBox(DrawContext& dc, BoxOperands operands);
    int32_t HitTestStandardBoxOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                                      int32_t& role, BoxOperands operands);
    // A rectangle's outline as four lines with the current pen.
    static void DrawOutline(DrawContext& dc, const ViewRect& rect);
    // What every block picture starts with: the block pen, the bold font, a
    // transparent background and the element's text widths measured. The
    // caller saves the context's state first.
    void PrepareBlockDrawing(DrawContext& dc);
    // The AND/OR variant of LayoutTree.
    int32_t LayoutContactTree(int32_t& x, int32_t y, int32_t& bottom, int32_t& limit, int32_t fromOutput,
                              int32_t asInput);
    // Walks a branch list with the stack instructions between branches;
    // pendings receives each branch's pending answer. 0 when stop was reached.
    int32_t EmitBranches(std::vector<TextEntry>& steps, const std::vector<CElement*>& branches,
                         CElement* stop, int32_t direct, std::vector<int32_t>& pendings);
    // The branches after the element's own statement: its direct outputs when
    // direct is set, else everything downstream; pending becomes 1 when a
    // branch asks to be emitted again as a head. 0 when stop was reached.
    int32_t EmitDownstream(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop, int32_t direct);
    void LoadErrorText(int32_t messageId);
};

// The n-th (1-based) blank-separated word of an IL statement into word.
// 0 for a missing word or one of 15 or more characters (word then holds its
// first 15); an empty word (two blanks in a row) gives 1 and an empty text.
int32_t GetStatementWord(int32_t n, std::string_view text, std::string& word);

} // namespace qv
