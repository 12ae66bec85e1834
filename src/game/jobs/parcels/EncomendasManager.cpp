/*
 * Makes the cardboard parcel that is carried to the clients. MoldeDoPacote builds an inactive
 * template on its first call from a generated box and a material, then hands back the same one.
 * The box's texture rectangles fit the van's own cardboard, so the mesh and the material have to
 * be changed together.
 */
#include "game/jobs/parcels/EncomendasManager.h"

#include "engine/core/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/jobs/parcels/VanDeEncomendas.h"

namespace KelsaEncomendas {
namespace {

struct FaceDoPacote {
    Vec3 normal, u, v;
    Vec4 retangulo; ///< x, y, width and height in the van's cardboard texture.
};

// As x, y, width and height: the lid spans 0.4 to 0.976 across and 0.043 to 0.484 in the other
// direction.
constexpr Vec4 k_Tampa{0.4f, 0.043f, 0.576f, 0.441f};
constexpr Vec4 k_Lado{0.02f, 0.03f, 0.33f, 0.43f};

} // namespace

Asset<Mesh> EncomendasManager::MalhaDoPacote(Vec3 tamanho) {
    const FaceDoPacote faces[] = {
        {Vec3::up(), Vec3::right(), Vec3::forward(), k_Tampa}, {Vec3::down(), Vec3::right(), Vec3::forward(), k_Lado},
        {Vec3::right(), Vec3::forward(), Vec3::up(), k_Lado},  {Vec3::left(), Vec3::forward(), Vec3::up(), k_Lado},
        {Vec3::forward(), Vec3::right(), Vec3::up(), k_Lado},  {Vec3::back(), Vec3::right(), Vec3::up(), k_Lado},
    };
    const Vec3 meio = tamanho * 0.5f;
    MeshData dados;
    std::vector<uint32_t>& triangulos = dados.triangles(0);
    for (const FaceDoPacote& face : faces) {
        // Each face adds four vertices of its own, 24 in all, because corners shared between faces
        // could not carry separate normals and texture positions.
        const uint32_t base = uint32_t(dados.positions.size());
        // Adding the normal and both axes gives a corner of a cube from -1 to 1, which the half
        // size scales. For 0.4 x 0.26 x 0.32 the lid's first corner is (-0.2, 0.13, -0.16).
        const Vec3 cantos[] = {(face.normal - face.u - face.v) * meio, (face.normal + face.u - face.v) * meio,
                               (face.normal + face.u + face.v) * meio, (face.normal - face.u + face.v) * meio};
        const Vec4 r = face.retangulo;
        const Vec2 uvs[] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}};
        for (int i = 0; i < 4; ++i) {
            dados.positions.push_back(cantos[i]);
            dados.normals.push_back(face.normal);
            dados.uvs.push_back(uvs[i]);
        }
        // Each face wound towards its own normal.
        if (dot(face.normal, cross(cantos[1] - cantos[0], cantos[2] - cantos[0])) > 0)
            triangulos.insert(triangulos.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            triangulos.insert(triangulos.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    // Comes last, as tangents are worked out from the finished positions, normals, texture
    // positions and triangles.
    dados.computeTangents();
    return Mesh::create("Pacote", std::move(dados));
}

Asset<Material> EncomendasManager::MaterialDoPacote(const Ref<VanDeEncomendas>& van) {
    if (van) {
        // The van's own cardboard, whose rectangles the box's faces are laid out for.
        for (const Ref<MeshRenderer>& desenho :
             van->transform()->root()->getAllInChildren<MeshRenderer>(Inactive::Include))
            for (const Asset<Material>& material : desenho->materials())
                if (material && material->baseMap() && text::equalsIgnoreCase(material->baseMap()->name(), "caixa1"))
                    return material;
    }
    return Material::lit("Pacote (papelao)", Color{0.72f, 0.55f, 0.36f, 1});
}

Ref<SceneObject> EncomendasManager::MoldeDoPacote(const Ref<VanDeEncomendas>& van) {
    // Later calls ignore their van: its material and m_TamanhoDoPacote count only when the
    // template is built.
    if (m_MoldeDoPacote) return m_MoldeDoPacote;
    const Ref<SceneObject> molde = SceneObject::create("Pacote (molde)");
    molde->setActive(false);
    const Ref<MeshRenderer> desenho =
        MeshRenderer::addTo(*molde, MalhaDoPacote(m_TamanhoDoPacote), {MaterialDoPacote(van)});
    desenho->setShadowMode(ShadowMode::On);
    m_MoldeDoPacote = molde;
    return molde;
}

} // namespace KelsaEncomendas
