/*
 * Edits triangle meshes held as parallel vertex channels plus an index list, and builds the
 * primitive shapes. A mesh may carry a deferred build; methods that need its arrays call Settle
 * first, while those that replace everything just drop it. Edits end in Touch. The shape builders
 * collect plain arrays and hand them to Finish, which fills a new mesh in the order that the index
 * check needs.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

std::uint64_t Mesh::NextId() {
    // Atomic, so meshes made on several threads still get distinct ids; counting from 1 leaves 0
    // unissued.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// A copy gets an id of its own, whereas assignment keeps the target's id and marks it changed
// through Touch.
Mesh::Mesh(const Mesh& other)
    : _name(other._name), _vertices(other.vertices()), _normals(other._normals), _colors(other._colors), _uv(other._uv),
      _triangles(other._triangles), _id(NextId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    // The source must be built before its arrays are read. This mesh's own pending build is
    // dropped unrun, because it would otherwise overwrite the copied data later.
    other.Settle();
    _deferredBuild = nullptr;
    _name = other._name;
    _vertices = other._vertices;
    _normals = other._normals;
    _colors = other._colors;
    _uv = other._uv;
    _triangles = other._triangles;
    Touch();
    return *this;
}

void Mesh::RunDeferred() {
    auto* build = _deferredBuild;
    // Cleared before the call: a build that uses methods such as SetTriangles comes back through
    // Settle and must find nothing pending, or it would start itself again.
    _deferredBuild = nullptr;
    // Defer counted the change already: the build itself must not look like another one.
    const std::uint64_t revision = _revision;
    build(*this, _deferredState);
    _revision = revision;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    Settle();
    // Indices are checked against the vertices present now, so set the vertices first; on an empty
    // mesh every triangle would be dropped.
    DropInvalidTriangles(indices);
    _triangles = std::move(indices);
    Touch();
}

// Compacts the list in place; kept never passes i, so no triangle is overwritten before it is
// read. With 4 vertices, the indices 0 1 2, 1 2 4, 0 3 give whole = 6: the second triangle goes
// because of its 4, the trailing 0 3 go as well, and 0 1 2 remains.
void Mesh::DropInvalidTriangles(std::vector<std::uint32_t>& indices) const {
    const std::size_t whole = indices.size() - indices.size() % 3;
    const auto n = static_cast<std::uint32_t>(_vertices.size());
    std::size_t kept = 0;
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < whole; i += 3) {
        if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n) {
            indices[kept] = indices[i];
            indices[kept + 1] = indices[i + 1];
            indices[kept + 2] = indices[i + 2];
            kept += 3;
        } else {
            ++dropped;
        }
    }
    if (dropped > 0 || whole != indices.size())
        Log::Error("Mesh \"" + _name + "\": dropped " + std::to_string(dropped) +
                   " triangles with indices out of range and " + std::to_string(indices.size() - whole) +
                   " trailing indices");
    indices.resize(kept);
}

void Mesh::Clear() {
    // Everything goes, so an unbuilt deferred mesh need not be built first.
    _deferredBuild = nullptr;
    // The name and the id stay, and clearing the vectors keeps their room for a refill.
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _uv.clear();
    _triangles.clear();
    Touch();
}

// Sums the face normals at each vertex and scales the sum to length 1. Only triangles that share
// an index are smoothed together, so corners duplicated at the same position, as on a box, keep
// their hard edges.
void Mesh::RecalculateNormals() {
    Settle();
    // Works in a second buffer that trades places with _normals at the end: the old normals stay
    // readable for the fallback below, and repeated calls reuse both buffers.
    std::vector<glm::vec3>& n = _normalScratch;
    n.assign(_vertices.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const auto a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // large faces count more. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0), so this winding
        // faces up.
        const glm::vec3 face = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (std::size_t i = 0; i < n.size(); ++i) {
        const float len = glm::length(n[i]);
        // A vertex touched only by zero-area faces keeps the normal it had (poles, apexes).
        if (len > 1e-12f) n[i] /= len;
        else n[i] = i < _normals.size() ? _normals[i] : glm::vec3(0, 1, 0);
    }
    _normals.swap(n);
    Touch();
}

void Mesh::SetUniformColor(const glm::vec4& color) {
    Settle();
    // Covers only the vertices present now; ones appended later bring their own colours.
    _colors.assign(_vertices.size(), color);
    Touch();
}

// Adds a transformed copy of another mesh behind the existing geometry. Its indices are shifted by
// the old vertex count: with 24 vertices here, its index 5 becomes 29.
void Mesh::Append(const Mesh& other, const glm::mat4& matrix) {
    Settle();
    other.Settle();
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    // Normals need the inverse transpose to stay perpendicular under uneven scale. Scale (2,1,1)
    // turns normal (1,1,0) into (0.5,1,0) and the tangent (1,-1,0) into (2,-1,0), whose dot
    // product is still 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    // Keep the optional channels aligned with the vertices.
    if (_normals.size() != _vertices.size()) _normals.resize(_vertices.size(), glm::vec3(0, 1, 0));
    if (_colors.size() != _vertices.size()) _colors.resize(_vertices.size(), glm::vec4(1.0f));
    if (_uv.size() != _vertices.size()) _uv.resize(_vertices.size(), glm::vec2(0.0f));
    for (std::size_t i = 0; i < other._vertices.size(); ++i) {
        _vertices.push_back(glm::vec3(matrix * glm::vec4(other._vertices[i], 1.0f)));
        const glm::vec3 n = i < other._normals.size() ? normalMatrix * other._normals[i] : glm::vec3(0, 1, 0);
        // A zero normal has no direction to normalise, so it becomes straight up instead of a
        // division by zero.
        _normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0));
        _colors.push_back(i < other._colors.size() ? other._colors[i] : glm::vec4(1.0f));
        _uv.push_back(i < other._uv.size() ? other._uv[i] : glm::vec2(0.0f));
    }
    // A mirroring matrix flips the winding; swap two corners to keep front faces outside.
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
    for (std::size_t i = 0; i + 2 < other._triangles.size(); i += 3) {
        const auto a = other._triangles[i] + base, b = other._triangles[i + 1] + base, c = other._triangles[i + 2] + base;
        if (mirrored) _triangles.insert(_triangles.end(), {a, c, b});
        else _triangles.insert(_triangles.end(), {a, b, c});
    }
    Touch();
}

// Scans the vertices on every call and caches nothing. An empty mesh reports the origin from both
// bounds methods.
glm::vec3 Mesh::boundsMin() const {
    Settle();
    if (_vertices.empty()) return glm::vec3(0.0f);
    // Starts from a real vertex, because starting from zero would pull the origin into the bounds
    // of a mesh that lies away from it.
    glm::vec3 m = _vertices.front();
    for (const auto& v : _vertices) m = glm::min(m, v);
    return m;
}

glm::vec3 Mesh::boundsMax() const {
    Settle();
    if (_vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 m = _vertices.front();
    for (const auto& v : _vertices) m = glm::max(m, v);
    return m;
}

namespace Meshes {
namespace {

constexpr float kPi = glm::pi<float>();

std::shared_ptr<Mesh> Finish(const char* name, std::vector<glm::vec3> v, std::vector<glm::vec3> n,
                             std::vector<glm::vec2> uv, std::vector<std::uint32_t> t) {
    auto mesh = std::make_shared<Mesh>(name);
    // Taken before v is moved from, since the colours below need the vertex count.
    const std::size_t count = v.size();
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::vector<glm::vec4>(count, glm::vec4(1.0f)));
    // Must follow SetVertices, as SetTriangles drops indices that have no vertex yet.
    mesh->SetTriangles(std::move(t));
    return mesh;
}

// Quad a b / c d (a and b on one row, c below a, d below b), wound clockwise as seen from its front.
void GridQuad(std::vector<std::uint32_t>& t, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Splits the quad along b c. Corners 0, 1, 2, 3 give 0 1 2 and 1 3 2, which turn the same way,
    // so both halves face the same side.
    t.insert(t.end(), {a, b, c, b, d, c});
}

} // namespace

// Lays rows of points from the top pole to the bottom one. Each row repeats its first point at the
// end so that the seam can hold both u = 0 and u = 1: 3 segments and 2 rings make 3 rows of 4, or
// 12 vertices.
std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings); // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            // Poles exactly on the axis, so their slivers have no area rather than a random tilt.
            const float ring = (r == 0 || r == rings) ? 0.0f : std::sin(phi);
            const glm::vec3 dir(ring * std::sin(theta), r == 0 ? 1.0f : r == rings ? -1.0f : std::cos(phi), ring * std::cos(theta));
            v.push_back(dir * radius);
            n.push_back(dir);
            uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments), 1.0f - static_cast<float>(r) / static_cast<float>(rings));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            // The vertex below goes in as b and the next one along the ring as c; the other way
            // round the faces would look inward.
            GridQuad(t, a, a + row, a + 1, a + row + 1);
        }
    return Finish("Sphere", std::move(v), std::move(n), std::move(uv), std::move(t));
}

// Sweeps a circle of minorRadius round the y axis at distance majorRadius. With radii 2 and 0.5,
// the first circle starts at (0,0.5,2) and a quarter turn later reaches (0,0,2.5), its outermost
// point. Both directions repeat their first point for the texture seam.
std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;
    for (int i = 0; i <= segments; ++i) {
        const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 radial(std::sin(theta), 0.0f, std::cos(theta));
        for (int j = 0; j <= sides; ++j) {
            // Phi starts on top of the tube and goes outward first.
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
            const glm::vec3 dir = radial * std::sin(phi) + glm::vec3(0, 1, 0) * std::cos(phi);
            v.push_back(radial * majorRadius + dir * minorRadius);
            n.push_back(dir);
            uv.emplace_back(static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(sides));
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            const auto a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            // A row here runs round the tube, not round the axis, so plain row order already faces
            // outward, unlike in Sphere.
            GridQuad(t, a, a + 1, a + row, a + row + 1);
        }
    return Finish("Torus", std::move(v), std::move(n), std::move(uv), std::move(t));
}

namespace {

// A disc at height y facing up (+y) or down.
void Disc(std::vector<glm::vec3>& v, std::vector<glm::vec3>& n, std::vector<glm::vec2>& uv, std::vector<std::uint32_t>& t,
          float radius, float y, int segments, bool up) {
    // The arrays may already hold a side wall, so indices count from their present size; the rim
    // starts at centre + 1.
    const auto centre = static_cast<std::uint32_t>(v.size());
    const glm::vec3 normal(0, up ? 1.0f : -1.0f, 0);
    v.emplace_back(0, y, 0);
    n.push_back(normal);
    uv.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        v.emplace_back(std::sin(theta) * radius, y, std::cos(theta) * radius);
        n.push_back(normal);
        uv.emplace_back(0.5f + 0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta));
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = centre + 1 + static_cast<std::uint32_t>(s);
        // The rim runs the opposite way when seen from below, so a disc facing down swaps its last
        // two corners.
        if (up) t.insert(t.end(), {centre, a, a + 1});
        else t.insert(t.end(), {centre, a + 1, a});
    }
}

} // namespace

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;
    // The side's normal leans up by radius over height. Radius 3 and height 4 give 0.75, and
    // (1,0.75) normalises to (0.8,0.6), perpendicular to the side line (-3,4). The lower limit
    // avoids dividing by a zero height.
    const float slope = radius / std::max(height, 1e-6f);
    for (int s = 0; s <= segments; ++s) {
        const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 radial(std::sin(theta), 0.0f, std::cos(theta));
        const glm::vec3 normal = glm::normalize(radial + glm::vec3(0, slope, 0));
        // The apex is stored once per step, because each copy needs the normal and u of its own
        // direction.
        v.push_back(glm::vec3(0, height, 0));
        n.push_back(normal);
        uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments), 1.0f);
        v.push_back(radial * radius);
        n.push_back(normal);
        uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments), 0.0f);
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<std::uint32_t>(2 * s);
        // One triangle per segment is enough: a + 2 is the next copy of the apex, at the same
        // point as a, so a second triangle would have no area.
        t.insert(t.end(), {a, a + 1, a + 3});
    }
    // The base lies at y = 0 with the apex above it, whereas Cylinder and Box are centred on the
    // origin.
    Disc(v, n, uv, t, radius, 0.0f, segments, false);
    return Finish("Cone", std::move(v), std::move(n), std::move(uv), std::move(t));
}

// The wall and the caps have separate rim vertices, as the wall needs radial normals and the caps
// vertical ones; sharing them would round off the edge.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;
    const float h = height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
        const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 radial(std::sin(theta), 0.0f, std::cos(theta));
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        v.push_back(radial * radius + glm::vec3(0, h, 0));
        n.push_back(radial);
        uv.emplace_back(u, 1.0f);
        v.push_back(radial * radius - glm::vec3(0, h, 0));
        n.push_back(radial);
        uv.emplace_back(u, 0.0f);
    }
    for (int s = 0; s < segments; ++s) {
        // Vertices come in top and bottom pairs, so segment 1 uses 2 and 3 with 4 and 5.
        const auto a = static_cast<std::uint32_t>(2 * s);
        GridQuad(t, a, a + 1, a + 2, a + 3);
    }
    Disc(v, n, uv, t, radius, h, segments, true);
    Disc(v, n, uv, t, radius, -h, segments, false);
    return Finish("Cylinder", std::move(v), std::move(n), std::move(uv), std::move(t));
}

// Gives each face four vertices of its own, 24 in all, so that normals and texture corners are not
// shared across edges.
std::shared_ptr<Mesh> Box(const glm::vec3& size) {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes (right, up) as seen from outside.
    struct Face {
        glm::vec3 normal, right, up;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  // front (seen from -z)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, // bottom
    };
    for (const Face& f : faces) {
        const auto base = static_cast<std::uint32_t>(v.size());
        // The products work per component. For size (2,4,6) the top face has c = (0,2,0), r =
        // (1,0,0) and u = (0,0,3), which puts its top left corner at (-1,2,3).
        const glm::vec3 c = f.normal * h;
        const glm::vec3 r = f.right * h, u = f.up * h;
        v.push_back(c - r + u); // top left
        v.push_back(c + r + u); // top right
        v.push_back(c - r - u); // bottom left
        v.push_back(c + r - u); // bottom right
        for (int i = 0; i < 4; ++i) n.push_back(f.normal);
        uv.insert(uv.end(), {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
        GridQuad(t, base, base + 1, base + 2, base + 3);
    }
    return Finish("Box", std::move(v), std::move(n), std::move(uv), std::move(t));
}

// Builds a grid centred on the origin and facing up, whose neighbouring cells share vertices: 2 by
// 1 divisions make 6 vertices and 4 triangles.
std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, int divisionsX, int divisionsZ) {
    divisionsX = std::max(divisionsX, 1);
    divisionsZ = std::max(divisionsZ, 1);
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;
    for (int z = divisionsZ; z >= 0; --z) { // far row first, so rows run "down" the plane seen from above
        for (int x = 0; x <= divisionsX; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(divisionsX);
            const float w = static_cast<float>(z) / static_cast<float>(divisionsZ);
            v.emplace_back((u - 0.5f) * sizeX, 0.0f, (w - 0.5f) * sizeZ);
            n.emplace_back(0, 1, 0);
            uv.emplace_back(u, w);
        }
    }
    const auto row = static_cast<std::uint32_t>(divisionsX + 1);
    for (int z = 0; z < divisionsZ; ++z)
        for (int x = 0; x < divisionsX; ++x) {
            // Here z counts stored rows, 0 being the far one at +z, so a + row is the vertex one
            // step towards -z.
            const auto a = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
            GridQuad(t, a, a + 1, a + row, a + row + 1);
        }
    return Finish("Plane", std::move(v), std::move(n), std::move(uv), std::move(t));
}

} // namespace Meshes

} // namespace engine
