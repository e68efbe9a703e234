// Flat ring and sector meshes: layout of vertices and triangles, front faces up, and the generator's
// child object that every Generate reuses.
#include "CaseNames.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/look/RingMesh.h"
#include "game/look/RingMeshGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Talvik::PondRush;

// Angle of a vertex in the water plane, degrees from +z towards +x.
float AngleOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
// Distance from the y axis; the height is left out.
float RadiusOf(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Angles are in degrees and may span more than half a turn, as the sweep from 0 to 200 does.
struct RingCase {
    int segments;
    float inner, outer, from, to;
};
inline std::string CaseName(const RingCase& c) { return testnames::Number(c.segments) + "_segments_" + testnames::Number(c.inner) + "_" + testnames::Number(c.outer) + "_from_" + testnames::Number(c.from) + "_to_" + testnames::Number(c.to); }

class RingMeshShape : public ::testing::TestWithParam<RingCase> {};

// A strip of n segments has n + 1 edges with two vertices each, and two triangles per segment.
// Three segments give 8 vertices and 18 indices.
TEST_P(RingMeshShape, PairsOfEdgeVerticesAndTwoUpFacingTrianglesPerSegment) {
    const RingCase c = GetParam();
    engine::Mesh mesh;
    BuildRingMesh(mesh, c.segments, c.inner, c.outer, c.from, c.to);
    const std::size_t n = static_cast<std::size_t>(c.segments);
    // The size checks are fatal, since the loops below index all of these arrays without further
    // tests.
    ASSERT_EQ(mesh.vertexCount(), 2 * n + 2);
    ASSERT_EQ(mesh.uv().size(), 2 * n + 2);
    ASSERT_EQ(mesh.normals().size(), 2 * n + 2);
    ASSERT_EQ(mesh.triangles().size(), 6 * n);

    for (std::size_t i = 0; i <= n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        // Linear blend of the two limits that meets both ends exactly. From -45 to 45 in three
        // segments the edges lie at -45, -15, 15 and 45.
        const float a = (1.0f - u) * c.from + u * c.to;
        // Each edge stores its outer vertex at the even index and its inner one at the odd index;
        // the triangle pattern below relies on this.
        const glm::vec3 outer = mesh.vertices()[2 * i], inner = mesh.vertices()[2 * i + 1];
        EXPECT_FLOAT_EQ(outer.y, 0.0f);
        EXPECT_NEAR(RadiusOf(outer), c.outer, 1e-4f) << i;
        EXPECT_NEAR(RadiusOf(inner), c.inner, 1e-4f) << i;
        // atan2 folds angles into (-180, 180]; compare on the circle.
        EXPECT_NEAR(std::remainder(AngleOf(outer) - a, 360.0f), 0.0f, 1e-3f) << i;
        EXPECT_NEAR(std::remainder(AngleOf(inner) - a, 360.0f), 0.0f, 1e-3f) << i;
        // The first texture coordinate runs along the arc from 0 to 1, the second across the band
        // from 0 at the outer rim to 1 at the inner one.
        EXPECT_EQ(mesh.uv()[2 * i], glm::vec2(u, 0.0f));
        EXPECT_EQ(mesh.uv()[2 * i + 1], glm::vec2(u, 1.0f));
    }

    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i < n; ++i) {
        const auto base = static_cast<std::uint32_t>(2 * i);
        // The quad between edges i and i + 1 is split along the diagonal from this edge's inner
        // vertex to the next edge's outer one. Segment 1 starts at vertex 2 and gives 2, 4, 3 and
        // 3, 4, 5.
        const std::uint32_t expected[6] = {base, base + 2, base + 1, base + 1, base + 2, base + 3};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(t[6 * i + static_cast<std::size_t>(k)], expected[k]) << "segment " << i;
    }
    // Front faces wind clockwise seen from outside: cross(b - a, c - a) must point up, off the water.
    for (std::size_t f = 0; f < t.size(); f += 3) {
        // Checks the facing from the positions themselves, apart from the index pattern. In the
        // one-quad case the first triangle is (0, 0, 1), (1, 0, 0), (0, 0, 0.5), whose cross
        // product has y = 0.5. Swapping two indices would turn the sign.
        const glm::vec3 a = mesh.vertices()[t[f]], b = mesh.vertices()[t[f + 1]], cc = mesh.vertices()[t[f + 2]];
        EXPECT_GT(glm::cross(b - a, cc - a).y, 0.0f) << "triangle " << f / 3;
    }
    // Normals are stored per vertex and are checked apart from the winding, as neither follows
    // from the other.
    for (const glm::vec3& normal : mesh.normals()) EXPECT_NEAR(normal.y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RingMeshShape,
                         ::testing::Values(RingCase{3, 2.1f, 2.9f, -45.0f, 45.0f},   // a quarter sector
                                           RingCase{1, 0.5f, 1.0f, 0.0f, 90.0f},     // one quad
                                           RingCase{24, 0.7f, 1.2f, -180.0f, 180.0f}, // full circle
                                           RingCase{8, 1.0f, 2.0f, 0.0f, 200.0f}), testnames::ByName());   // timer-like sweep

// The seam has its own vertices instead of sharing the first pair: 12 segments still give 13
// edges. The last outer vertex is the second to last entry and the last inner one is the final
// entry, and they must fall on the first pair.
TEST(RingMesh, FullCircleClosesOnItself) {
    engine::Mesh mesh;
    BuildRingMesh(mesh, 12, 1.0f, 2.0f, -180.0f, 180.0f);
    const auto& v = mesh.vertices();
    EXPECT_NEAR(glm::distance(v.front(), v[v.size() - 2]), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(v[1], v.back()), 0.0f, 1e-4f);
}

// The first build leaves 34 vertices, so anything kept from it would show in the counts after the
// second. Zero segments must end as one quad, which also keeps the division by the segment count
// defined.
TEST(RingMesh, NoSegmentsIsTakenAsOneAndRebuildingReplacesTheData) {
    engine::Mesh mesh;
    BuildRingMesh(mesh, 16, 1.0f, 2.0f, 0.0f, 360.0f);
    BuildRingMesh(mesh, 0, 1.0f, 2.0f, 0.0f, 90.0f);
    EXPECT_EQ(mesh.vertexCount(), 4u);
    EXPECT_EQ(mesh.triangleCount(), 2u);
}

// The first request has other segments and another angle, so any trace of it would break the exact
// comparison with the mesh built at once.
TEST(RingMesh, DeferredRingIsTheOneAskedForLast) {
    engine::Mesh eager, deferred;
    BuildRingMesh(eager, 7, 1.0f, 2.0f, 0.0f, 120.0f);
    DeferRingMesh(deferred, 16, 1.0f, 2.0f, 0.0f, 360.0f);
    DeferRingMesh(deferred, 7, 1.0f, 2.0f, 0.0f, 120.0f);
    // Asked before any data is read, to show that DeferRingMesh itself leaves the mesh in the
    // deferred state.
    EXPECT_TRUE(deferred.deferred());
    EXPECT_EQ(deferred.vertices(), eager.vertices());
    EXPECT_EQ(deferred.normals(), eager.normals());
    EXPECT_EQ(deferred.uv(), eager.uv());
    EXPECT_EQ(deferred.triangles(), eager.triangles());
}

// The members initialise one another, so their order matters: the object comes from the world and
// the generator from the object.
class RingGeneratorTest : public ::testing::Test {
protected:
    engine::World world{4};
    engine::Material ringMaterial{"ring", engine::ShaderKind::Unlit};
    engine::GameObject& object = world.CreateObject("Marking");
    RingMeshGenerator& generator = object.AddComponent<RingMeshGenerator>();

    // The material has to be set before the first Generate, which hands it to the ring's renderer.
    void SetUp() override { generator.ringMaterial = &ringMaterial; }
};

// The outline of 0.1 comes off both edges, so a ring from 2 to 3 is drawn from 2.1 to 2.9. The
// sector is centred on +z: 90 degrees run from -45 to 45.
TEST_F(RingGeneratorTest, SectorOfNinetyDegreesLiesInsideTheOutline) {
    generator.outlineThickness = 0.1f;
    generator.ringSegments = 3;
    generator.Generate(2.0f, 3.0f, 90);

    // The generator keeps the radii as asked for, with the thickness as their difference; the
    // outline is taken off only in the mesh.
    EXPECT_FLOAT_EQ(generator.innerRadius, 2.0f);
    EXPECT_FLOAT_EQ(generator.mainThickness, 1.0f);
    EXPECT_EQ(generator.sectorAngle, 90);
    const engine::Mesh& mesh = *generator.ringMeshes[0];
    ASSERT_EQ(mesh.vertexCount(), 8u);
    const float angles[4] = {-45.0f, -15.0f, 15.0f, 45.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(RadiusOf(mesh.vertices()[2 * i]), 2.9f, 1e-4f);
        EXPECT_NEAR(RadiusOf(mesh.vertices()[2 * i + 1]), 2.1f, 1e-4f);
        EXPECT_NEAR(AngleOf(mesh.vertices()[2 * i]), angles[i], 1e-3f);
    }
}

TEST_F(RingGeneratorTest, RingObjectIsMadeOnceAndItsMeshReplacedByEveryGenerate) {
    // Away from the origin, so that the ring's zero local position shows it sits on its parent and
    // not at the world's origin.
    object.transform().SetPosition({5.0f, 0.0f, -2.0f});
    generator.Generate();
    // Kept to compare with the pointer after the second Generate: the same object must be used
    // again, not one that merely looks alike.
    engine::GameObject* ring = generator.ringObjects[0];
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->name(), "Ring_0");
    EXPECT_EQ(ring->transform().parent(), &object.transform());
    EXPECT_EQ(ring->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(ring->transform().localScale(), glm::vec3(1.0f));
    ASSERT_NE(generator.ringMRs[0], nullptr);
    EXPECT_EQ(generator.ringMRs[0]->material, &ringMaterial);
    EXPECT_FALSE(generator.ringMRs[0]->castShadows);
    EXPECT_EQ(generator.ringMRs[0]->mesh, generator.ringMeshes[0]);
    // Defaults: 2.5 to 2.5 with the outline taken off both edges, full circle of 3 segments.
    EXPECT_EQ(generator.ringMeshes[0]->vertexCount(), 8u);

    // Ten segments give 11 edges, so 22 vertices and 20 triangles. The outer radius is 4 less the
    // default outline of 0.1.
    generator.ringSegments = 10;
    generator.Generate(1.0f, 4.0f, 180);
    EXPECT_EQ(generator.ringObjects[0], ring);
    EXPECT_EQ(object.transform().childCount(), 1u);
    EXPECT_EQ(generator.ringMeshes[0]->vertexCount(), 22u);
    EXPECT_EQ(generator.ringMeshes[0]->triangleCount(), 20u);
    EXPECT_NEAR(RadiusOf(generator.ringMeshes[0]->vertices()[0]), 3.9f, 1e-4f);
}

} // namespace
