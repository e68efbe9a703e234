#pragma once
// Triangle mesh data. Front faces wind clockwise seen from outside (left-handed frame), so the normal
// cross(b - a, c - a) of a front face points outward. Vertex colours multiply the material colour.
#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Mesh {
public:
    Mesh() : _id(NextId()) {}
    explicit Mesh(std::string name) : _name(std::move(name)), _id(NextId()) {}
    // Copies get an identity of their own (GPU caches key on it).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Reading the data builds a deferred mesh first (see Defer).
    const std::vector<glm::vec3>& vertices() const { Settle(); return _vertices; }
    const std::vector<glm::vec3>& normals() const { Settle(); return _normals; }
    const std::vector<glm::vec4>& colors() const { Settle(); return _colors; }
    const std::vector<glm::vec2>& uv() const { Settle(); return _uv; }
    const std::vector<std::uint32_t>& triangles() const { Settle(); return _triangles; }

    void SetVertices(std::vector<glm::vec3> v) { Settle(); _vertices = std::move(v); Touch(); }
    void SetNormals(std::vector<glm::vec3> n) { Settle(); _normals = std::move(n); Touch(); }
    void SetColors(std::vector<glm::vec4> c) { Settle(); _colors = std::move(c); Touch(); }
    void SetUV(std::vector<glm::vec2> uv) { Settle(); _uv = std::move(uv); Touch(); }
    // Indices out of range are dropped with their whole triangle (logged), never drawn.
    void SetTriangles(std::vector<std::uint32_t> indices);
    void Clear();
    // Rewrites the mesh in place, for meshes that change every frame: fill(vertices, uv, triangles)
    // gets the emptied buffers, which keep their capacity, so a steady rebuild does not allocate.
    // Triangles are checked as by SetTriangles; normals and colours start empty.
    template <class F>
    void Rebuild(F&& fill) {
        Clear();
        fill(_vertices, _uv, _triangles);
        DropInvalidTriangles(_triangles);
        Touch();
    }
    // Replaces the data with what build(mesh) makes, but runs build only when the data is next read or
    // changed: a mesh rewritten every frame yet seldom drawn (a timer ring, or any mesh in a run without
    // a window) is built once per look instead of once per change. The revision moves now. build is kept
    // by value, so it must hold everything it needs; it must be small and trivially copyable, so that
    // deferring never takes the heap. A later Defer replaces an unbuilt one.
    template <class F>
    void Defer(const F& build) {
        static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= kDeferredBytes &&
                          alignof(F) <= alignof(std::max_align_t),
                      "a deferred build must be small and trivially copyable");
        ::new (static_cast<void*>(_deferredState)) F(build);
        _deferredBuild = [](Mesh& mesh, const void* state) { (*std::launder(static_cast<const F*>(state)))(mesh); };
        Touch();
    }
    bool deferred() const { return _deferredBuild != nullptr; }

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    // Paints every vertex one colour.
    void SetUniformColor(const glm::vec4& color);
    // Appends another mesh transformed by the matrix (normals by its inverse transpose).
    void Append(const Mesh& other, const glm::mat4& matrix = glm::mat4(1.0f));

    std::size_t vertexCount() const { Settle(); return _vertices.size(); }
    std::size_t triangleCount() const { Settle(); return _triangles.size() / 3; }
    // Axis-aligned bounds of the vertices (zero when empty).
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    std::uint64_t id() const { return _id; }
    std::uint64_t revision() const { return _revision; }

private:
    static std::uint64_t NextId();
    void Touch() { ++_revision; }
    // Runs a deferred build, if any. Const because reads trigger it; a mesh defined const can never have
    // one, so the write is always to a mutable object.
    void Settle() const {
        if (_deferredBuild != nullptr) const_cast<Mesh*>(this)->RunDeferred();
    }
    void RunDeferred();
    // Keeps the whole triangles whose indices are in range, in order (logged when any is dropped).
    void DropInvalidTriangles(std::vector<std::uint32_t>& indices) const;

    std::string _name;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _colors;
    std::vector<glm::vec2> _uv;
    std::vector<std::uint32_t> _triangles;
    std::vector<glm::vec3> _normalScratch;  // RecalculateNormals' buffer, kept for the next call
    std::uint64_t _id;
    std::uint64_t _revision = 0;
    static constexpr std::size_t kDeferredBytes = 32;
    alignas(std::max_align_t) unsigned char _deferredState[kDeferredBytes] = {};
    void (*_deferredBuild)(Mesh&, const void*) = nullptr;
};

// Procedural shapes, centred on the origin unless said otherwise, with normals and white colours.
// Software renderers shade vertices on one thread, so small repeated things (toys) want few segments.
namespace Meshes {
std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 10);
// Ring in the x-z plane: majorRadius to the tube centre, minorRadius of the tube.
std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int segments = 20, int sides = 12);
// Base on y = 0, apex at y = height.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 16);
std::shared_ptr<Mesh> Box(const glm::vec3& size);
// From y = -height/2 to +height/2, capped.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
// In the x-z plane facing +y, divided into a grid of cells.
std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, int divisionsX = 1, int divisionsZ = 1);
} // namespace Meshes

} // namespace engine
