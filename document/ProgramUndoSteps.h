#pragma once
// Undo steps that wait for the editor of their program. An edit made by a
// view in programs it does not show (a replace in all programs), or a change
// of notation that replaces a program (View > IL on an SFC program), leaves
// here a step for each program it changed. The editor that next shows that
// program takes the steps into its own undo history (or, for a redo step,
// its redo history), so that the program's own Undo takes back its part.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qv {

class ProgramUndoStep {
public:
    virtual ~ProgramUndoStep() = default;
    // Takes the edit back (undo true) or makes it again in its program; a
    // place changed since is left as it is.
    virtual void ApplyStep(bool undo) = 0;
};

// Makes steps kept for a program (oldest first) the first steps of an editor's
// history: each is taken back, newest first, then made again in order, with
// 'takeState' called before each is made again (where the history keeps the
// program's state).
inline void ReplayUndoSteps(const std::vector<std::shared_ptr<ProgramUndoStep>>& steps,
                            const std::function<void()>& takeState) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        (*step)->ApplyStep(true);
    for (const std::shared_ptr<ProgramUndoStep>& step : steps) {
        takeState();
        step->ApplyStep(false);
    }
}

class ProgramUndoSteps {
public:
    // A step for the program object (a list entry's program).
    void Add(const void* program, std::shared_ptr<ProgramUndoStep> step, bool redo = false) {
        m_steps.push_back({program, std::move(step), redo});
    }
    // The program's undo steps (redo false) or redo steps, oldest first,
    // taken out of the list.
    std::vector<std::shared_ptr<ProgramUndoStep>> Take(const void* program, bool redo = false) {
        std::vector<std::shared_ptr<ProgramUndoStep>> taken;
        std::vector<Pending> kept;
        for (Pending& pending : m_steps) {
            if (pending.program == program && pending.redo == redo)
                taken.push_back(std::move(pending.step));
            else
                kept.push_back(std::move(pending));
        }
        m_steps = std::move(kept);
        return taken;
    }
    // Forgets the steps of a program that is replaced or deleted.
    void Drop(const void* program) {
        std::erase_if(m_steps, [program](const Pending& pending) { return pending.program == program; });
    }
    void Clear() { m_steps.clear(); }
    bool Empty() const { return m_steps.empty(); }

private:
    struct Pending {
        const void* program = nullptr;
        std::shared_ptr<ProgramUndoStep> step;
        bool redo = false;
    };
    std::vector<Pending> m_steps;
};

} // namespace qv
