// Procedural meshes: every front face must wind so that its normal points outward (the backend culls
// back faces), indices must stay in range, and the generators must keep their documented placement.
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Mesh;

// Holds a maker and not a mesh, so each test gets its own copy and may change it.
struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ProceduralMeshTest : public ::testing::TestWithParam<ShapeCase> {};

// The cross product of two edges gives the side a triangle faces by its winding. It has to agree
// with the stored normals of its corners, or culling would remove the visible side.
TEST_P(ProceduralMeshTest, FrontFacesPointAlongTheirNormals) {
    auto mesh = GetParam().make();
    ASSERT_GT(mesh->triangleCount(), 0u);
    ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
    ASSERT_EQ(mesh->colors().size(), mesh->vertexCount());
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    int wrong = 0, degenerate = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // The indices are checked before they are used to read vertices, and an assertion ends the
        // test instead of reading past the end.
        ASSERT_LT(t[i], v.size());
        ASSERT_LT(t[i + 1], v.size());
        ASSERT_LT(t[i + 2], v.size());
        const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (glm::length(face) < 1e-9f) {
            ++degenerate; // pole and apex slivers of zero area are harmless
            continue;
        }
        // The sum is not divided by three, because only the sign of the dot product counts.
        const glm::vec3 avg = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        if (glm::dot(face, avg) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << GetParam().name << ": " << wrong << " of " << mesh->triangleCount() << " faces wind inward";
    // Skipped slivers are not tested for winding, so a mesh made largely of them must not pass.
    EXPECT_LT(degenerate, static_cast<int>(mesh->triangleCount()) / 2);
}

TEST_P(ProceduralMeshTest, RecalculatedNormalsAgreeWithAuthoredOnes) {
    auto mesh = GetParam().make();
    // This has to be a copy, since RecalculateNormals overwrites the normals in the mesh.
    const auto authored = mesh->normals();
    mesh->RecalculateNormals();
    // Only normals pointing to opposite sides count as wrong; averaged ones may lean away from the
    // authored ones, mainly at edges and seams.
    int opposite = 0;
    for (std::size_t i = 0; i < authored.size(); ++i)
        if (glm::dot(authored[i], mesh->normals()[i]) < 0.0f) ++opposite;
    EXPECT_EQ(opposite, 0) << GetParam().name;
}

// The last argument turns each shape name into part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralMeshTest,
    ::testing::Values(ShapeCase{"Sphere", [] { return engine::Meshes::Sphere(1.5f, 12, 8); }},
                      ShapeCase{"Torus", [] { return engine::Meshes::Torus(2.0f, 0.5f, 16, 8); }},
                      ShapeCase{"Cone", [] { return engine::Meshes::Cone(1.0f, 2.0f, 12); }},
                      ShapeCase{"Box", [] { return engine::Meshes::Box({1, 2, 3}); }},
                      ShapeCase{"Cylinder", [] { return engine::Meshes::Cylinder(1.0f, 2.0f, 12); }},
                      ShapeCase{"Plane", [] { return engine::Meshes::Plane(4.0f, 2.0f, 3, 2); }}),
    [](const auto& info) { return info.param.name; });

// A cone stands on y = 0, while a cylinder is centred, so a height of 3 reaches from -1.5 to 1.5.
// The torus lies flat, with an outer radius of 2 + 0.5.
TEST(MeshShapes, KeepTheirDocumentedPlacement) {
    auto cone = engine::Meshes::Cone(1.0f, 2.0f);
    EXPECT_NEAR(cone->boundsMin().y, 0.0f, 1e-5f);
    EXPECT_NEAR(cone->boundsMax().y, 2.0f, 1e-5f);
    auto cyl = engine::Meshes::Cylinder(0.5f, 3.0f);
    EXPECT_NEAR(cyl->boundsMin().y, -1.5f, 1e-5f);
    EXPECT_NEAR(cyl->boundsMax().x, 0.5f, 1e-5f);
    auto torus = engine::Meshes::Torus(2.0f, 0.5f);
    EXPECT_NEAR(torus->boundsMax().x, 2.5f, 1e-4f);
    EXPECT_NEAR(torus->boundsMax().y, 0.5f, 1e-4f);
    auto plane = engine::Meshes::Plane(4.0f, 2.0f, 3, 2);
    // Three by two cells need (3 + 1) x (2 + 1) = 12 vertices and 3 x 2 x 2 = 12 triangles.
    EXPECT_EQ(plane->vertexCount(), 12u);
    EXPECT_EQ(plane->triangleCount(), 12u);
    EXPECT_NEAR(plane->boundsMax().z, 1.0f, 1e-5f);
}

TEST(MeshData, TrianglesOutOfRangeAreDroppedAndLogged) {
    engine::LogCapture log;
    Mesh mesh("Broken");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // With three vertices, index 7 is out of range, so the second triangle goes as a whole. The
    // lone 2 at the end makes no triangle and is removed without being counted in the message.
    mesh.SetTriangles({0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(mesh.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mesh \"Broken\": dropped 1 triangles"));
}

TEST(MeshData, ChangesBumpTheRevisionAndCopiesGetTheirOwnIdentity) {
    auto sphere = engine::Meshes::Sphere(1.0f);
    const auto before = sphere->revision();
    sphere->SetUniformColor({1, 0, 0, 1});
    EXPECT_GT(sphere->revision(), before);
    Mesh copy(*sphere);
    // A copy starts with the same contents but will change on its own, so it must not share the
    // identity by which its source is known.
    EXPECT_NE(copy.id(), sphere->id());
    EXPECT_EQ(copy.vertexCount(), sphere->vertexCount());
}

// A deferred mesh must read exactly as if it had been built when deferred, whatever comes next.
struct DeferCase {
    std::string name;
    // What is done to the mesh after a deferred triangle of the given size, before it is read.
    std::function<void(Mesh&)> then;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec4> colors;
};

void PrintTo(const DeferCase& c, std::ostream* os) { *os << c.name; }

// One triangle of edge `size`, with its normals.
struct Triangle {
    float size;
    void operator()(Mesh& mesh) const {
        // The corners are ordered so that the face looks up: (0, 0, size) x (size, 0, 0) points
        // along +y, which is the normal the test expects. Filling all three lists replaces
        // whatever the mesh held.
        mesh.Rebuild([this](std::vector<glm::vec3>& v, std::vector<glm::vec2>& uv, std::vector<std::uint32_t>& t) {
            v = {{0, 0, 0}, {0, 0, size}, {size, 0, 0}};
            uv.assign(3, glm::vec2(0.0f));
            t = {0, 1, 2};
        });
        // Part of the deferred work too, so the normals also have to be there on the first read.
        mesh.RecalculateNormals();
    }
};

// These repeat the corners that Triangle makes for sizes 1 and 3 and have to follow any change to
// it.
const std::vector<glm::vec3> kSmall{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
const std::vector<glm::vec3> kLarge{{0, 0, 0}, {0, 0, 3}, {3, 0, 0}};
const glm::vec4 kRed{1, 0, 0, 1};

class DeferredMesh : public ::testing::TestWithParam<DeferCase> {};

TEST_P(DeferredMesh, ReadsAsIfBuiltWhenDeferred) {
    const DeferCase& c = GetParam();
    Mesh mesh("Deferred");
    // Old contents that have to be gone after the build; finding (5, 5, 5) would mean the deferred
    // work was skipped or added on top.
    mesh.SetVertices({{5, 5, 5}});
    const auto before = mesh.revision();
    mesh.Defer(Triangle{1.0f});
    EXPECT_TRUE(mesh.deferred());
    EXPECT_GT(mesh.revision(), before) << "a deferred change is a change for the GPU cache at once";
    c.then(mesh);
    // Taken after the case's own change, which may raise the revision, so that only the effect of
    // reading is compared.
    const auto revision = mesh.revision();
    // This first read is what runs the deferred work, so it has to come before the check that
    // nothing is deferred any more.
    EXPECT_EQ(mesh.vertices(), c.vertices);
    EXPECT_EQ(mesh.colors(), c.colors);
    EXPECT_FALSE(mesh.deferred());
    EXPECT_EQ(mesh.revision(), revision) << "building on read is not another change";
    // The cleared mesh has no triangle or normals to compare.
    if (!c.vertices.empty()) {
        EXPECT_EQ(mesh.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
        EXPECT_EQ(mesh.normals(), std::vector<glm::vec3>(3, glm::vec3(0, 1, 0)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeferredMesh,
    ::testing::Values(DeferCase{"ReadOnly", [](Mesh&) {}, kSmall, {}},
                      DeferCase{"LaterDeferReplacesIt", [](Mesh& m) { m.Defer(Triangle{3.0f}); }, kLarge, {}},
                      DeferCase{"PartialChangeLandsOnTheBuild", [](Mesh& m) { m.SetUniformColor(kRed); }, kSmall,
                                std::vector<glm::vec4>(3, kRed)},
                      DeferCase{"ClearDropsIt", [](Mesh& m) { m.Clear(); }, {}, {}},
                      DeferCase{"CopyGetsTheBuild", [](Mesh& m) { m = Mesh(m); }, kSmall, {}},
                      DeferCase{"AppendedIntoAnother",
                                [](Mesh& m) {
                                    Mesh other;
                                    // Appending reads the source, so the deferred triangle has to
                                    // be built here. The source has no colours, and the merged
                                    // mesh gets white for its three vertices.
                                    other.Append(m);
                                    m = other;
                                },
                                kSmall, std::vector<glm::vec4>(3, glm::vec4(1.0f))}),
    [](const ::testing::TestParamInfo<DeferCase>& info) { return info.param.name; });

TEST(MeshData, AppendWithAMirrorKeepsFacesOutward) {
    Mesh merged;
    // A scale of -1 along x turns every triangle inside out, so Append has to reverse the index
    // order for such a matrix.
    merged.Append(*engine::Meshes::Box({1, 1, 1}), glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
    const auto& v = merged.vertices();
    const auto& t = merged.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // The box is centred on the origin, so the middle of a triangle, taken as a vector,
        // already points outward.
        const glm::vec3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        EXPECT_GT(glm::dot(face, centre), 0.0f);
    }
}

} // namespace
