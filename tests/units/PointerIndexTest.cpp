#include "engine/core/Random.h"
#include "game/units/PointerIndex.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <vector>

namespace {

using Talvik::PondRush::PointerIndex;

// Random sets, overwrites and erases (erasing from the middle of probe runs included) against a
// standard map, over keys that are neighbours in memory as objects in one array are.
TEST(PointerIndexTest, AgreesWithAStandardMapThroughSetsAndErases) {
    std::vector<int> objects(3000);
    engine::Random random(3);
    PointerIndex index;
    std::unordered_map<const void*, std::uint32_t> expected;
    for (int step = 0; step < 40000; ++step) {
        const void* key = &objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))];
        const int op = random.Range(0, 3);
        if (op < 2) {
            const auto value = static_cast<std::uint32_t>(step);
            index.Set(key, value);
            expected[key] = value;
        } else {
            index.Erase(key);
            expected.erase(key);
        }
        if (step % 1000 == 0) {
            ASSERT_EQ(index.size(), expected.size()) << step;
            for (const int& object : objects) {
                auto it = expected.find(&object);
                ASSERT_EQ(index.Find(&object), it == expected.end() ? PointerIndex::kNone : it->second) << step;
            }
        }
    }
    index.Clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.Find(&objects[0]), PointerIndex::kNone);
    index.Set(&objects[0], 7);
    EXPECT_EQ(index.Find(&objects[0]), 7u);
    EXPECT_EQ(index.Find(nullptr), PointerIndex::kNone);
}

} // namespace
