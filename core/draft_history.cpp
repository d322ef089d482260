#include "draft_history.h"

namespace telvora {

void DraftHistory::record(DraftTable before) {
    m_undo.push_back(std::move(before));
    if (m_undo.size() > kDepth) m_undo.pop_front();
    m_redo.clear();
}

std::optional<DraftTable> DraftHistory::undo(DraftTable current) {
    if (m_undo.empty()) return std::nullopt;
    DraftTable previous = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(std::move(current));
    return previous;
}

std::optional<DraftTable> DraftHistory::redo(DraftTable current) {
    if (m_redo.empty()) return std::nullopt;
    DraftTable next = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(std::move(current));
    return next;
}

void DraftHistory::clear() {
    m_undo.clear();
    m_redo.clear();
}

}  // namespace telvora
