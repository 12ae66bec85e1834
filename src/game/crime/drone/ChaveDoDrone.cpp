/*
 * Builds a floating key out of simple meshes, with a tall beam over it, and plays its collection.
 * Criar places the object and sets Indice before Montar, which reads both. While m_Pegando is
 * negative, onUpdate makes the key bob, spin and glow; Pegar sets it to zero, after which onUpdate
 * pulls the key into the drone, shrinks it and destroys it. The ring mesh, the beam texture and
 * the beam material are built once and shared by later keys.
 */
#include "game/crime/ChaveDoDrone.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/ModeloDoDrone.h"

#include <cmath>
#include <numbers>

namespace KelsaDrone {
namespace {

constexpr float k_DoisPi = 2 * std::numbers::pi_v<float>;
constexpr float k_Escala = 1.6f;

Ref<MeshRenderer> Desenho(const Ref<SceneObject>& objeto, Asset<Mesh> malha, const Asset<Material>& material) {
    const Ref<MeshRenderer> desenho = objeto->add<MeshRenderer>();
    desenho->setMesh(std::move(malha));
    if (material) desenho->setMaterial(material);
    return desenho;
}

} // namespace

Ref<ChaveDoDrone> ChaveDoDrone::Criar(int indice, Vec3 ponto) {
    const Ref<SceneObject> objeto = SceneObject::create(fmt::format("Chave do drone {}", indice + 1));
    objeto->transform()->setPosition(ponto);
    const Ref<ChaveDoDrone> chave = objeto->add<ChaveDoDrone>();
    chave->Indice = indice;
    chave->Montar();
    return chave;
}

void ChaveDoDrone::Montar() {
    m_Base = transform()->position();
    // Shifts the idle clock by 1.7 s per index, so that neighbouring keys do not bob in step.
    m_Fase = static_cast<float>(Indice) * 1.7f;
    m_Ouro = ModeloDoDrone::Pegar("Chave ouro");

    m_Modelo = SceneObject::create("Chave", this)->transform();
    m_Modelo->setLocalScale(Vec3::one() * k_Escala);
    const Ref<SceneObject> argola = SceneObject::create("Argola", m_Modelo.get());
    // Toro lays the ring flat in the XZ plane; the quarter turn stands it up in the plane of the
    // bars.
    argola->transform()->setLocalPose({0, 0.2f, 0}, Quat::euler(90, 0, 0));
    Desenho(argola, Toro(), m_Ouro);
    Barra({0, -0.07f, 0}, {0.045f, 0.38f, 0.03f});
    Barra({0.055f, -0.2f, 0}, {0.07f, 0.04f, 0.03f});
    Barra({0.045f, -0.12f, 0}, {0.05f, 0.035f, 0.03f});
    Barra({0, 0.07f, 0}, {0.08f, 0.025f, 0.035f});

    if (const Asset<Material> feixe = FeixeMat()) {
        // Hung on the key itself and not on m_Modelo, so the beam does not bob, spin or shrink
        // with the model.
        const Ref<SceneObject> coluna = SceneObject::create("Feixe", this);
        coluna->transform()->setLocalPosition({0, 40, 0});
        coluna->transform()->setLocalScale({1.1f, 40, 1.1f});
        const Ref<MeshRenderer> desenho = Desenho(coluna, primitives::cylinder(), feixe);
        desenho->setShadowMode(ShadowMode::Off);
        desenho->setReceivesShadows(false);
        m_Feixe = coluna->transform();
    }
}

void ChaveDoDrone::Barra(Vec3 pos, Vec3 escala) {
    const Ref<SceneObject> barra = SceneObject::create("Cube", m_Modelo.get());
    barra->transform()->setLocalPosition(pos);
    barra->transform()->setLocalScale(escala);
    Desenho(barra, primitives::cube(), m_Ouro);
}

Asset<Mesh> ChaveDoDrone::Toro() {
    if (*s_Toro) return *s_Toro;
    constexpr int k_Aneis = 28, k_Pontos = 10;
    MeshData d;
    // Both loops run one step past the end and repeat the first vertices at the seam: 29 rings of
    // 11 points, 319 vertices.
    for (int a = 0; a <= k_Aneis; ++a) {
        const float u = k_DoisPi * static_cast<float>(a) / k_Aneis;
        for (int i = 0; i <= k_Pontos; ++i) {
            const float v = k_DoisPi * static_cast<float>(i) / k_Pontos;
            const Vec3 n{std::cos(u) * std::cos(v), std::sin(v), std::sin(u) * std::cos(v)};
            d.positions.push_back(Vec3{0.11f * std::cos(u), 0, 0.11f * std::sin(u)} + n * 0.028f);
            d.normals.push_back(n);
        }
    }
    std::vector<uint32_t>& t = d.triangles();
    for (int a = 0; a < k_Aneis; ++a)
        for (int i = 0; i < k_Pontos; ++i) {
            const uint32_t b = static_cast<uint32_t>(11 * a + i);
            // Two triangles per quad, with 11 as the stride to the next ring. For a = 2 and i = 3,
            // b is 25, which gives 25, 26, 36 and 36, 26, 37.
            t.insert(t.end(), {b, b + 1, b + 11, b + 11, b + 1, b + 12});
        }
    s_Toro = Mesh::create("Argola da chave", std::move(d));
    return *s_Toro;
}

Asset<Material> ChaveDoDrone::FeixeMat() {
    if (*s_FeixeMat) return *s_FeixeMat;
    if (!*s_Degrade) {
        Image degrade(2, 64);
        for (int y = 0; y < 64; ++y) {
            // Alpha falls along a curve from 0.55 (140 of 255) at row 0 to zero at row 63.
            const float alfa = 0.55f * std::pow(1 - static_cast<float>(y) / 63, 1.6f);
            for (int x = 0; x < 2; ++x) degrade.at(x, y) = Color32(255, 255, 255, math::roundToInt(alfa * 255));
        }
        s_Degrade = Texture::create(std::move(degrade), {.wrap = TextureWrap::Clamp, .mipmaps = false});
    }
    Asset<Material> m = ModeloDoDrone::Pegar("Feixe da chave");
    // A failed lookup is not cached, so the next key tries again with the texture already made.
    if (!m) return nullptr;
    m->setBaseMap(*s_Degrade);
    return *s_FeixeMat = m;
}

void ChaveDoDrone::Pegar() {
    // A second call during the collection does not restart it.
    if (m_Pegando < 0) m_Pegando = 0;
}

void ChaveDoDrone::onUpdate() {
    if (!m_Modelo) return;
    if (m_Pegando < 0) {
        const float t = Time::now() + m_Fase;
        m_Modelo->setLocalPose({0, 0.25f * std::sin(1.6f * t), 0}, Quat::euler(0, 70 * t, 0));
        if (m_Ouro) {
            const float k = 0.45f + 0.175f * (std::sin(3 * t) + 1);
            m_Ouro->setEmission(Color(k, 0.6f * k, 0.1f * k, k));
        }
        return;
    }
    m_Pegando += Time::delta() / 0.45f;
    const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
    const Ref<Transform> t = transform();
    const Vec3 alvo = voo ? voo->transform()->position() : t->position();
    // Each lerp starts from the current position with a growing share, so the key speeds up and
    // meets the drone at 1, even a moving one. With no flight the target is the key's own place,
    // and it just shrinks there.
    t->setPosition(lerp(t->position(), alvo, math::clamp01(m_Pegando)));
    m_Modelo->setLocalScale(Vec3::one() * (k_Escala * std::max(0.0f, 1 - m_Pegando)));
    m_Modelo->rotate(Quat::angleAxis(900 * Time::delta(), Vec3::up()), Space::World);
    if (m_Feixe) m_Feixe->object()->setActive(false);
    if (m_Pegando >= 1) destroy(object().get());
}

void ChaveDoDrone::onDestroy() {
    // Its own copy of the gold goes with it.
    m_Ouro = nullptr;
}

} // namespace KelsaDrone
