#include <gtest/gtest.h>

#include "platform/core/ScratchLists.h"

using namespace platform;

// A pass inside a pass gets a list of its own, and a list comes back empty with its room kept.
TEST(ScratchListsTest, NestedLeasesNeverShareAListAndListsKeepTheirRoom) {
    ScratchLists<int> lists;
    const int* outerData = nullptr;
    {
        auto outer = lists.take();
        outer->assign(100, 1);
        outerData = outer->data();
        {
            auto inner = lists.take();
            EXPECT_TRUE(inner->empty());
            inner->assign(50, 2);
            // Many more levels: the lists added for them leave the lent ones in place.
            auto descend = [&lists](auto& self, int depth) -> void {
                auto deeper = lists.take();
                EXPECT_TRUE(deeper->empty());
                deeper->push_back(depth);
                if (depth < 200) self(self, depth + 1);
                EXPECT_EQ(deeper->size(), 1u);
                EXPECT_EQ(deeper->front(), depth);
            };
            descend(descend, 0);
            EXPECT_EQ(inner->size(), 50u);
        }
        EXPECT_EQ(outer->size(), 100u);
        EXPECT_EQ(outer->data(), outerData);
        EXPECT_EQ(outer->back(), 1);
    }
    auto again = lists.take();
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 100u);
    EXPECT_EQ(again->data(), outerData);
}
