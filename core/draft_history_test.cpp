/*
 * Walks the history through two changes, undoing both, one redo, and a new change that drops the
 * redo. It then records kDepth + 10 changes, of which only kDepth can be undone.
 */
#include "draft_history.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace telvora;

TEST(DraftHistory, UndoRedoAndANewChangeForgetsTheRedo) {
    const auto table = [](const char* han) {
        DraftTable t;
        t.insert(test::draftRow(1, 1, QString::fromUtf8(han)));
        return t;
    };
    DraftHistory h;
    EXPECT_FALSE(h.undo(table("x")));
    h.record(table("一"));                        // 一 -> 二
    h.record(table("二"));                        // 二 -> 三
    EXPECT_EQ(*h.undo(table("三")), table("二"));
    EXPECT_EQ(*h.undo(table("二")), table("一"));
    EXPECT_FALSE(h.canUndo());
    EXPECT_EQ(*h.redo(table("一")), table("二"));
    h.record(table("二"));                        // a new change: 二 -> 四
    EXPECT_FALSE(h.canRedo());
    for (size_t i = 0; i < DraftHistory::kDepth + 10; ++i) h.record(table("五"));
    size_t undone = 0;
    while (h.undo(table("五"))) ++undone;
    EXPECT_EQ(undone, DraftHistory::kDepth);
}
