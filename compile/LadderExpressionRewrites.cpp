// The rewrites of a block's infix expression and its postfix form: stack
// markers that serve one branch only disappear, outputs hung straight on a
// branch point are written before the push, groups in front of an output are
// dropped; then infix to postfix ("&" binds tighter than "|"), and a pop
// followed by a push becomes a read.
#include "compile/CLadderCompiler.h"

namespace qv {

int32_t CLadderCompiler::ResolveGroups() {
    std::vector<ExprToken>& list = infix;
    auto at = [&](size_t i) { return i < list.size() ? list[i] : ExprToken{}; };

    // 1. No series connection right before an output.
    for (size_t i = list.size(); i-- > 1;)
        if (list[i] == ExprMark{'%'} && list[i - 1] == ExprMark{'&'}) list.erase(list.begin() + long(i - 1));

    // 2. An output hung straight on the branch point goes before the push;
    // a push popped at once, or read at once, loses the marker that follows.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] != ExprMark{'$'}) continue;
        if (at(i + 1) == ExprMark{'%'} && at(i + 2).IsOutput()) {
            const ExprToken out = list[i + 2];
            list.erase(list.begin() + long(i + 1), list.begin() + long(i + 3));
            list.insert(list.begin() + long(i), {ExprToken{'%'}, out});
        } else if (at(i + 1) == ExprMark{'^'}) {
            list.erase(list.begin() + long(i), list.begin() + long(i + 2));
        } else if (at(i + 1) == ExprMark{'#'}) {
            list.erase(list.begin() + long(i + 1));
        }
    }

    // 3. A condition that goes on after an output joins it in series; of a
    // run of pushes only the last stays, and the pops of the removed ones
    // become reads.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].IsOutput()) {
            if (at(i + 1) == ExprMark{'('} || at(i + 1).IsOperand())
                list.insert(list.begin() + long(i + 1), ExprToken{'&'});
            continue;
        }
        if (list[i] != ExprMark{'$'}) continue;
        size_t start = i;
        while (start > 0 && list[start - 1] == ExprMark{'$'})
            --start;
        const size_t extra = i - start;
        list.erase(list.begin() + long(start), list.begin() + long(i));
        size_t pushAt = start;
        if (at(pushAt + 1) == ExprMark{'('} || at(pushAt + 1).IsOperand())
            list.insert(list.begin() + long(pushAt + 1), ExprToken{'&'});
        size_t turned = 0;
        for (size_t k = pushAt + 1; k < list.size() && turned < extra; ++k) {
            if (list[k] != ExprMark{'^'}) continue;
            list[k] = ExprToken{'#'};
            ++turned;
        }
        i = start;
    }

    // 4. Groups opened right before an output, each with its "&".
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] != ExprMark{'%'}) continue;
        while (i > 0 && list[i - 1] == ExprMark{'('}) {
            list.erase(list.begin() + long(i - 1));
            --i;
            if (i > 0 && list[i - 1] == ExprMark{'&'}) {
                list.erase(list.begin() + long(i - 1));
                --i;
            }
        }
    }

    // 5. No series connection right before a closing group.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] != ExprMark{')'}) continue;
        while (i > 0 && list[i - 1] == ExprMark{'&'}) {
            list.erase(list.begin() + long(i - 1));
            --i;
        }
    }
    return 1;
}

int32_t CLadderCompiler::PlaceStackMarkers() {
    postfix.clear();
    operatorStack.clear();
    for (const ExprToken token : infix) {
        if (token.IsOperand() || token.IsOutput() || token == ExprMark{'$'} || token == ExprMark{'#'} ||
            token == ExprMark{'^'}) {
            postfix.push_back(token);
        } else if (token == ExprMark{'('}) {
            operatorStack.push_back(token);
        } else if (token == ExprMark{')'}) {
            while (!operatorStack.empty() && operatorStack.back() != ExprMark{'('}) {
                postfix.push_back(operatorStack.back());
                operatorStack.pop_back();
            }
            // An unmatched ")" is dropped.
            if (!operatorStack.empty()) operatorStack.pop_back();
        } else if (token == ExprMark{'&'} || token == ExprMark{'|'}) {
            while (!operatorStack.empty() &&
                   (operatorStack.back() == ExprMark{'&'} ||
                    (token == ExprMark{'|'} && operatorStack.back() == ExprMark{'|'}))) {
                postfix.push_back(operatorStack.back());
                operatorStack.pop_back();
            }
            operatorStack.push_back(token);
        } else if (token == ExprMark{'%'}) {
            for (size_t i = operatorStack.size(); i-- > 0;)
                if (operatorStack[i] != ExprMark{'('}) postfix.push_back(operatorStack[i]);
            operatorStack.clear();
            postfix.push_back(token);
        }
    }
    // A pop followed by a push is a read.
    for (size_t i = postfix.size(); i-- > 1;) {
        if (postfix[i - 1] == ExprMark{'^'} && postfix[i] == ExprMark{'$'}) {
            postfix[i - 1] = ExprToken{'#'};
            postfix.erase(postfix.begin() + long(i));
        }
    }
    return 1;
}

} // namespace qv
