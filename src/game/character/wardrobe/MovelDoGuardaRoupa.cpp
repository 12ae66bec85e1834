/*
 * Builds the wardrobe's mesh out of axis-aligned boxes and gives it to the object's renderer.
 * onEnable asks Malha, which runs Montar when the shared static is still empty and keeps the
 * result there for later instances. Montar drives Caixas, whose boxes and handles all end in Face,
 * the one place that writes vertices and triangle indices.
 */
#include "game/character/wardrobe/MovelDoGuardaRoupa.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace KelsaPersonagem {
namespace {

constexpr float k_Curta = 0.00001f;

Static<Asset<Mesh>> s_Malha;

Vec3 Direcao(Vec3 aresta) {
    // An edge of zero length cannot be normalised; the zero vector makes its texture coordinate 0
    // instead.
    return aresta.length() < k_Curta ? Vec3() : aresta.normalized();
}

} // namespace

void MovelDoGuardaRoupa::Caixas::Face(int sub, Vec3 c, Vec3 n, Vec3 u, Vec3 v, bool deitado) {
    const uint32_t primeiro = static_cast<uint32_t>(m_Dados.positions.size());
    const Vec3 p0 = c - u / 2 - v / 2;
    const std::array<Vec3, 4> cantos{p0, p0 + u, p0 + u + v, p0 + v};
    const Vec3 du = Direcao(u), dv = Direcao(v);
    for (const Vec3 p : cantos) {
        m_Dados.positions.push_back(p);
        m_Dados.normals.push_back(n);
        // Texture coordinates come from the position, not from the face's corners, so the grain
        // runs on across neighbouring boxes at one scale: with u along +x, x = 0.6 gives s = 0.6 /
        // 1.2 = 0.5.
        const float s = dot(p, du) / k_Ladrilho, t = dot(p, dv) / k_Ladrilho;
        m_Dados.uvs.push_back(deitado ? Vec2(t, s) : Vec2(s, t));
    }
    std::vector<uint32_t>& triangulos = m_Dados.triangles(sub);
    const uint32_t n0 = primeiro;
    // The winding follows the normal, whichever way u and v turn. On the top face u is +x and v is
    // +z, so their cross product is -y against a normal of +y, and the second order is used.
    if (dot(n, cross(cantos[1] - cantos[0], cantos[2] - cantos[0])) > 0)
        triangulos.insert(triangulos.end(), {n0, n0 + 1, n0 + 2, n0, n0 + 2, n0 + 3});
    else
        triangulos.insert(triangulos.end(), {n0, n0 + 2, n0 + 1, n0, n0 + 3, n0 + 2});
}

// `a` must be the lower corner and `b` the upper one on every axis: a negative extent would leave
// the normals pointing inwards.
void MovelDoGuardaRoupa::Caixas::Caixa(int sub, Vec3 a, Vec3 b, int frente, bool deitado) {
    const Vec3 c = (a + b) / 2, d = b - a;
    Face(frente >= 0 ? frente : sub, c + Vec3(0, 0, d.z / 2), {0, 0, 1}, {d.x, 0, 0}, {0, d.y, 0}, deitado);
    Face(sub, c - Vec3(0, 0, d.z / 2), {0, 0, -1}, {-d.x, 0, 0}, {0, d.y, 0}, deitado);
    Face(sub, c + Vec3(d.x / 2, 0, 0), {1, 0, 0}, {0, 0, -d.z}, {0, d.y, 0}, false);
    Face(sub, c - Vec3(d.x / 2, 0, 0), {-1, 0, 0}, {0, 0, d.z}, {0, d.y, 0}, false);
    Face(sub, c + Vec3(0, d.y / 2, 0), {0, 1, 0}, {d.x, 0, 0}, {0, 0, d.z}, deitado);
    Face(sub, c - Vec3(0, d.y / 2, 0), {0, -1, 0}, {d.x, 0, 0}, {0, 0, -d.z}, deitado);
}

void MovelDoGuardaRoupa::Caixas::Puxador(float x, float y, float z) {
    Caixa(1, {x - 0.007f, y - 0.15f, z + 0.022f}, {x + 0.007f, y + 0.15f, z + 0.036f}, -1, false);
    Caixa(1, {x - 0.006f, y + 0.15f - 0.03f, z}, {x + 0.006f, y + 0.15f - 0.018f, z + 0.022f}, -1, false);
    Caixa(1, {x - 0.006f, y - 0.15f + 0.018f, z}, {x + 0.006f, y - 0.15f + 0.03f, z + 0.022f}, -1, false);
}

Asset<Mesh> MovelDoGuardaRoupa::Montar() {
    MeshData dados;
    Caixas caixas(dados);
    caixas.Caixa(0, {-0.73f, 0, -0.27f}, {0.73f, 0.085f, 0.235f}, -1, true);
    // The front goes to sub-mesh 2 and ends at z = 0.265, 2 mm behind the doors, where it shows
    // through the gaps between them.
    caixas.Caixa(0, {-0.75f, 0.085f, -0.29f}, {0.75f, 2, 0.265f}, 2, false);
    caixas.Caixa(0, {-0.765f, 2, -0.295f}, {0.765f, 2.03f, 0.3f}, -1, true);
    caixas.Caixa(0, {-0.775f, 2.03f, -0.3f}, {0.775f, 2.05f, 0.31f}, -1, true);
    for (int k = 0; k < 3; ++k) {
        // Each door gives up 2 mm a side: k = 0 spans -0.748 to -0.252 and k = 1 starts at -0.248,
        // a 4 mm gap.
        const float xa = 0.5f * float(k) - 0.75f + 0.002f, xb = 0.5f * float(k + 1) - 0.75f - 0.002f;
        caixas.Caixa(0, {xa, 0.095f, 0.267f}, {xb, 1.99f, 0.287f}, -1, false);
        caixas.Caixa(0, {xa, 0.095f, 0.287f}, {xa + 0.07f, 1.99f, 0.296f}, -1, false);
        caixas.Caixa(0, {xb - 0.07f, 0.095f, 0.287f}, {xb, 1.99f, 0.296f}, -1, false);
        caixas.Caixa(0, {xa + 0.07f, 1.92f, 0.287f}, {xb - 0.07f, 1.99f, 0.296f}, -1, true);
        caixas.Caixa(0, {xa + 0.07f, 0.095f, 0.287f}, {xb - 0.07f, 0.185f, 0.296f}, -1, true);
        caixas.Caixa(0, {xa + 0.07f, 1, 0.287f}, {xb - 0.07f, 1.07f, 0.296f}, -1, true);
        // The third door opens the other way, so its handle sits on its left.
        caixas.Puxador(k == 2 ? xa + 0.035f : xb - 0.035f, 1.035f, 0.296f);
    }
    // Three sub-meshes even if one were empty, so that the renderer's three materials line up.
    dados.triangles(2);
    return Mesh::create("Guarda-roupa", std::move(dados));
}

Asset<Mesh> MovelDoGuardaRoupa::Malha() {
    if (!*s_Malha) *s_Malha = Montar();
    return *s_Malha;
}

void MovelDoGuardaRoupa::onEnable() {
    const Ref<MeshRenderer> desenho = get<MeshRenderer>();
    if (desenho && desenho->mesh() != Malha()) desenho->setMesh(Malha());
}

} // namespace KelsaPersonagem
