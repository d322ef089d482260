// DraftHistory: the undo and redo history of the editor's draft table, as whole tables (a draft is a
// few thousand rows at most, so a copy per change is cheap and every kind of change undoes alike).
// Keeps the last kDepth changes. Knows nothing of widgets: the editor records a change after each
// operation and puts back what undo or redo returns.
#pragma once

#include "draft_table.h"

#include <deque>
#include <optional>

namespace telvora {

class DraftHistory {
public:
    static constexpr size_t kDepth = 100;

    // `before` is the table as it was before a change; a new change forgets what could be redone.
    void record(DraftTable before);
    // The table to put back, or nothing; `current` becomes redoable (undo) or undoable (redo).
    std::optional<DraftTable> undo(DraftTable current);
    std::optional<DraftTable> redo(DraftTable current);
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void clear();

private:
    std::deque<DraftTable> m_undo, m_redo;
};

}  // namespace telvora
