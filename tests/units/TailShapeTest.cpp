// The authored tail values, measured: a long tail lies along the way the head swam, at every speed a
// booster gives, with no heap of toys at the tail's end.
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/units/MovableUnitPath.h"
#include "game/units/SnakeHead.h"
#include "game/units/TailSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace PondTest {
namespace {

using namespace Talvik::PondRush;

constexpr float kTick = 0.02f;
constexpr int kToys = 250;
// A toy's body is 0.32 in radius: closer than that to its point it reads as on the way.
constexpr float kTolerance = 0.15f;

// The head's exact way, sampled every tick, and the point at a distance behind the head along it.
class SwumWay {
public:
    void Add(const glm::vec3& p) {
        if (!_points.empty()) _length.push_back(_length.back() + glm::length(p - _points.back()));
        else _length.push_back(0.0f);
        _points.push_back(p);
    }
    float Length() const { return _length.back(); }
    glm::vec3 Behind(float distance) const {
        const float at = Length() - distance;
        auto it = std::lower_bound(_length.begin(), _length.end(), at);
        const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - _length.begin()));
        const float span = _length[i] - _length[i - 1];
        const float t = span > 0.0f ? (at - _length[i - 1]) / span : 0.0f;
        return _points[i - 1] + (_points[i] - _points[i - 1]) * t;
    }

private:
    std::vector<glm::vec3> _points;
    std::vector<float> _length;
};

struct SwimCase {
    const char* name;
    float speed;
};

void PrintTo(const SwimCase& c, std::ostream* os) { *os << c.name << " at " << c.speed << " units/s"; }

class TailShape : public ::testing::TestWithParam<SwimCase> {};

// Slowest unit, fastest unit, fastest unit with the speed booster.
INSTANTIATE_TEST_SUITE_P(Speeds, TailShape,
                         ::testing::Values(SwimCase{"Slowest", 4.5f}, SwimCase{"Fastest", 7.0f},
                                           SwimCase{"Boosted", 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TailShape, LongTailLiesAlongTheSwumWayWithoutAHeapAtItsEnd) {
    const TailSettings settings = TailSettings::Load();
    engine::World world{5};
    engine::GameObject* unit = nullptr;
    SnakeHead* head = nullptr;
    std::vector<engine::Transform*> toys;
    {
        engine::World::BuildScope scope(world);
        unit = &world.CreateObject("Unit");
        auto& path = unit->AddComponent<MovableUnitPath>();
        path.targetTransform = &unit->transform();
        head = &unit->AddComponent<SnakeHead>();
        head->unitPath = &path;
        settings.ApplyTo(path, *head);
    }
    world.Step(kTick);
    for (int i = 0; i < kToys; ++i) {
        engine::GameObject& toy = world.CreateObject("Toy");
        toys.push_back(&toy.transform());
        head->GrowTail(toy.transform());
    }

    // A weaving swim with tight turns: the heading's turn rate swings between -2.4 and 2.4 rad/s.
    const float speed = GetParam().speed;
    const float tailLength = settings.headOffset + static_cast<float>(kToys - 1) * settings.tailOffset;
    SwumWay way;
    glm::vec3 position(0.0f);
    float heading = 0.0f;
    way.Add(position);
    float time = 0.0f;
    float worst = 0.0f;
    int checks = 0;
    // Settled: the way is longer than the tail by two seconds of swimming.
    const float settled = tailLength + 2.0f * speed;
    while (way.Length() < settled + 6.0f * speed) {
        time += kTick;
        heading += 2.4f * std::sin(0.7f * time) * kTick;
        position += glm::vec3(std::sin(heading), 0.0f, std::cos(heading)) * speed * kTick;
        unit->transform().SetPosition(position);
        world.Step(kTick);
        way.Add(position);
        if (way.Length() < settled) continue;
        for (int k = 0; k < kToys; ++k) {
            const glm::vec3 expected = way.Behind(settings.headOffset + static_cast<float>(k) * settings.tailOffset);
            glm::vec3 d = toys[static_cast<std::size_t>(k)]->position() - expected;
            d.y = 0.0f;
            worst = std::max(worst, glm::length(d));
        }
        ++checks;
    }
    ASSERT_GT(checks, 0);
    EXPECT_LT(worst, kTolerance) << "worst distance of a toy from its point on the swum way";

    // No heap: consecutive toys stay about one tail offset apart all the way to the end.
    for (int k = 1; k < kToys; ++k) {
        const float gap = glm::length(toys[static_cast<std::size_t>(k)]->position() -
                                      toys[static_cast<std::size_t>(k - 1)]->position());
        EXPECT_GT(gap, settings.tailOffset * 0.5f) << "toy " << k;
    }
}

} // namespace
} // namespace PondTest
