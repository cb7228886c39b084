/*
 * Copies a mesh while dropping the triangles that face almost straight away from a chosen
 * direction, judging each by the normal its winding gives rather than by its stored normals.
 */
#include "content/FacingFaces.h"

#include <cstddef>

namespace content {

namespace {

// The faces of `mesh` whose outward normal `keep` accepts.
template <class Keep>
std::unique_ptr<engine::Mesh> KeepFaces(const engine::Mesh& mesh, Keep keep) {
    auto out = std::make_unique<engine::Mesh>(mesh.name());
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const auto a = static_cast<std::size_t>(mesh.triangles[t]);
        const auto b = static_cast<std::size_t>(mesh.triangles[t + 1]);
        const auto c = static_cast<std::size_t>(mesh.triangles[t + 2]);
        engine::Vector3 normal = engine::Vector3::Cross(mesh.vertices[b] - mesh.vertices[a],
                                                        mesh.vertices[c] - mesh.vertices[a])
                                     .normalized();
        if (!keep(normal))
            continue;
        for (std::size_t v : {a, b, c}) {
            // The index is read before the push, so it names the vertex about to be added. Each
            // kept triangle brings its own three vertices, even where the source shared them.
            out->triangles.push_back(out->vertexCount());
            out->vertices.push_back(mesh.vertices[v]);
            if (v < mesh.normals.size())
                out->normals.push_back(mesh.normals[v]);
            if (v < mesh.colors.size())
                out->colors.push_back(mesh.colors[v]);
            if (v < mesh.uv.size())
                out->uv.push_back(mesh.uv[v]);
        }
    }
    out->MarkModified();
    return out;
}

}  // namespace

std::unique_ptr<engine::Mesh> WithoutBacks(const engine::Mesh& mesh, engine::Vector3 viewer) {
    const engine::Vector3 towards = viewer.normalized();
    // A face goes only when its normal is within about 8 degrees of pointing directly away (the
    // cosine of 172 degrees is about -0.99), so side walls, with a dot of 0, stay.
    return KeepFaces(mesh,
                     [&](engine::Vector3 n) { return engine::Vector3::Dot(n, towards) > -0.99f; });
}

std::unique_ptr<engine::Mesh> WithoutUndersides(const engine::Mesh& mesh) {
    return KeepFaces(mesh, [](engine::Vector3 n) { return n.y > -0.99f; });
}

}  // namespace content
