#include "game/units/SiblingPlacement.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Talvik::PondRush;

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Toys under containers of every kind, visited in an order that keeps switching containers: the
// pass reads and places each toy exactly as the transform's own calls do, and a container moved
// between two passes is seen by the second.
TEST(SiblingPlacement, ReadsAndPlacesAsTheTransformDoesUnderAnyParent) {
    engine::World world{3};
    engine::World::BuildScope scope(world);
    engine::Transform& moved = world.CreateObject("Moved").transform();
    moved.SetPosition(glm::vec3(4.0f, 0.0f, -2.0f));
    engine::Transform& still = world.CreateObject("Still").transform();

    struct Container {
        const char* name;
        engine::Transform* grandparent;
        glm::vec3 position;
        glm::vec3 euler;
        float scale;
    };
    const Container containers[] = {
        {"at the origin", nullptr, glm::vec3(0.0f), glm::vec3(0.0f), 1.0f},
        {"moved", nullptr, glm::vec3(1.0f, 0.5f, 2.0f), glm::vec3(0.0f), 1.0f},
        {"turned", nullptr, glm::vec3(0.0f), glm::vec3(0.0f, 30.0f, 0.0f), 1.0f},
        {"scaled", nullptr, glm::vec3(0.0f), glm::vec3(0.0f), 2.0f},
        {"at the origin under a moved one", &moved, glm::vec3(0.0f), glm::vec3(0.0f), 1.0f},
        {"at the origin under one at the origin", &still, glm::vec3(0.0f), glm::vec3(0.0f), 1.0f},
    };
    std::vector<engine::Transform*> parents{nullptr};
    for (const Container& c : containers) {
        engine::Transform& t = world.CreateObject(c.name).transform();
        if (c.grandparent != nullptr) t.SetParent(c.grandparent, false);
        t.SetLocalPosition(c.position);
        t.SetLocalEulerAngles(c.euler);
        t.SetLocalScale(c.scale);
        parents.push_back(&t);
    }
    // Two toys per container (and two without one) and a twin of each placed the plain way; the
    // visiting order comes back to a container after others.
    std::vector<engine::Transform*> toys;
    std::vector<engine::Transform*> twins;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t p = 0; p < parents.size(); ++p) {
            for (std::vector<engine::Transform*>* list : {&toys, &twins}) {
                engine::Transform& toy = world.CreateObject("Toy").transform();
                if (parents[p] != nullptr) toy.SetParent(parents[p], false);
                toy.SetLocalPosition(glm::vec3(0.3f * static_cast<float>(p), 0.05f, -1.0f - static_cast<float>(round)));
                list->push_back(&toy);
            }
        }
    }

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        SiblingPlacement reading;
        for (std::size_t i = 0; i < toys.size(); ++i) {
            const glm::vec3 read = reading.Position(*toys[i]);
            const glm::vec3 plain = toys[i]->position();
            ASSERT_TRUE(SameBits(read, plain)) << "toy " << i;
        }
        SiblingPlacement writing;
        for (std::size_t i = 0; i < toys.size(); ++i) {
            const glm::vec3 p(0.1f * static_cast<float>(i) + static_cast<float>(pass), 0.05f, -0.7f);
            const glm::quat n = glm::normalize(glm::quat(0.9f, 0.0f, 0.1f * static_cast<float>(i), 0.0f));
            writing.Place(*toys[i], p, n);
            twins[i]->SetPositionAndUnitRotation(p, n);
            ASSERT_TRUE(SameBits(toys[i]->localPosition(), twins[i]->localPosition())) << "toy " << i;
            ASSERT_TRUE(SameBits(toys[i]->localRotation(), twins[i]->localRotation())) << "toy " << i;
            ASSERT_TRUE(SameBits(toys[i]->position(), twins[i]->position())) << "toy " << i;
        }
        // The container at the origin leaves it before the next pass.
        parents[1]->SetLocalPosition(glm::vec3(0.0f, 0.0f, 3.0f));
    }
}

} // namespace
