/*
 * Decides what the element dialog shows for a cell. PrepareSfcElementDialog asks the chart what
 * the cell can take, then fills kind, number, name and flags from the tool or from the element
 * there, with SfcDialogKindOf turning line pieces into dialog kinds. The smaller functions work on
 * the same kind numbers, 0 to 9, and tell which kinds are listed, their labels and the fields they
 * use.
 */
#include "editors/sfc/SfcElementDialogRules.h"

#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <cstdio>

namespace qv {

std::vector<int32_t> SfcOfferedKinds(int32_t offered) {
    std::vector<int32_t> kinds;
    switch (offered) {
    case 0:
        kinds = {0};
        break;
    case 1:
        kinds = {1, 3, 4};
        break;
    case 2:
        kinds = {2, 5, 6, 7, 8};
        break;
    default:
        break;
    }
    // For an answer other than 0, 1 or 2 the list holds nothing but this entry.
    kinds.push_back(9);
    return kinds;
}

int32_t SfcKindLabelId(int32_t kind) {
    // Indexed by kind. The ids do not follow the kind order throughout (see kinds 4 and 9), so a
    // label id cannot be computed from the kind.
    static const int32_t labels[] = {61447, 61448, 61449, 61450, 32880, 61452, 61453, 61454, 61455, 61451};
    return kind >= 0 && kind <= 9 ? labels[kind] : 0;
}

SfcElementFieldStates SfcFieldStatesOf(int32_t kind) {
    if (kind == 0 || kind == 1) return {true, true};
    if (kind >= 2 && kind <= 4) return {true, false};
    return {false, false};
}

std::string SfcLimitName(const std::string& name) {
    return FitEncoded(name, kSfcNameMaxBytes, SystemCodePage());
}

namespace {

// The dialog kind of a line piece or transition at a connecting cell.
int32_t SfcDialogKindOf(const CSFCElement& element) {
    // Passing and left-end pieces have one kind for both directions of flow, so the flow role
    // decides: a passing selection piece is 6 in a convergence and 5 otherwise.
    const bool convergence = element.flowRole == SfcFlow::Convergence;
    switch (element.GetType()) {
    case SfcKind::Transition:
        return 2;
    case SfcKind::VerticalLine:
        return 9;
    case SfcKind::SelectionJoinedBelow:
    case SfcKind::SelectionRightEndDown:
        return 5;
    case SfcKind::SelectionJoinedAbove:
    case SfcKind::SelectionRightEndUp:
        return 6;
    case SfcKind::ParallelJoinedBelow:
    case SfcKind::ParallelRightEndDown:
        return 7;
    case SfcKind::ParallelJoinedAbove:
    case SfcKind::ParallelRightEndUp:
        return 8;
    case SfcKind::SelectionPassing:
    case SfcKind::SelectionLeftEnd:
        return convergence ? 6 : 5;
    case SfcKind::ParallelPassing:
    case SfcKind::ParallelLeftEnd:
        return convergence ? 8 : 7;
    default:
        return -1;
    }
}

} // namespace

int32_t PrepareSfcElementDialog(CSFCChart& chart, int32_t row, int32_t column, int32_t toolCode,
                                SfcElementDialogSetup& setup) {
    setup = {};
    const int32_t placement = chart.QueryPlacement(row, column);
    setup.offered = placement;
    if (placement == -1) return 6;
    const CSFCElement* element = chart.GetElement(row, column);
    if (toolCode >= 0) {
        setup.kind = toolCode;
        if (toolCode <= 2) {
            const int32_t next = chart.GetNextFreeNumber(toolCode);
            // Without a free number the text stays empty at this point, and the dialog still
            // opens.
            if (next != -1) {
                char text[16];
                std::snprintf(text, sizeof text, "%d", next);
                setup.number = text;
            }
        }
        if (toolCode == 0) setup.lock = element ? 1 : 0;
    } else {
        if (!element) return 0;
        // The chart's answer tells how to read the element: in a step cell its own type serves as
        // the dialog kind, while a connecting cell needs the translation by SfcDialogKindOf.
        if (placement == 0)
            setup.lock = 1;
        else if (placement == 1)
            setup.kind = element->GetType();
        else if (placement == 2)
            setup.kind = SfcDialogKindOf(*element);
        else
            return 6;
    }
    // The transition tool on either row of a transition's pair sets that
    // transition's number and comment: the dialog shows them.
    if (const CSFCElement* transition =
            toolCode == SfcKind::Transition ? chart.PairTransitionAt(row, column) : nullptr)
        element = transition;
    if (element) {
        setup.edit = 1;
        // A tool keeps its free number over an element of another kind (a
        // line, a step): that element's number text is none of the tool's.
        if (toolCode < 0 || toolCode > 2 || element->GetType() == toolCode) setup.number = element->GetText();
        // The comment is taken over even where the tool has kept its own free number.
        setup.name = element->GetComment();
    }
    return 1;
}

} // namespace qv
