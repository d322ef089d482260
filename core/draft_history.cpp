/*
 * Keeps two stacks of whole tables. record pushes onto the undo stack and empties redo. undo and
 * redo each move one table across through step, putting the caller's current table on the opposite
 * stack.
 */
#include "draft_history.h"

namespace telvora {

void DraftHistory::record(DraftTable before) {
    m_undo.push_back(std::move(before));
    // Drops the oldest change beyond kDepth. Since undo and redo only move tables between the
    // stacks, the two together never hold more than kDepth.
    if (m_undo.size() > kDepth) m_undo.pop_front();
    m_redo.clear();
}

namespace {

// Takes the last table of `from`, leaving `current` on `to`.
std::optional<DraftTable> step(std::deque<DraftTable>& from, std::deque<DraftTable>& to, DraftTable current) {
    if (from.empty()) return std::nullopt;
    DraftTable table = std::move(from.back());
    from.pop_back();
    to.push_back(std::move(current));
    return table;
}

}  // namespace

std::optional<DraftTable> DraftHistory::undo(DraftTable current) { return step(m_undo, m_redo, std::move(current)); }

std::optional<DraftTable> DraftHistory::redo(DraftTable current) { return step(m_redo, m_undo, std::move(current)); }

void DraftHistory::clear() {
    m_undo.clear();
    m_redo.clear();
}

}  // namespace telvora
