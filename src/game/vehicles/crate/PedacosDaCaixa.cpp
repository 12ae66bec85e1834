/*
 * Bursts a crate into fifteen loose pieces that fall under physics and then shrink to nothing.
 * Soltar creates one owner object, and Montar builds two bar meshes for it: one shared by planks
 * and splinters, the other by battens. Each piece is sized from the crate's bounds, thrown by
 * Arremessar and listed with its full scale and the time it starts to vanish. onUpdate works
 * through that list and destroys the owner once the list is empty.
 */
#include "game/vehicles/crate/PedacosDaCaixa.h"

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace KelsaVeiculos {
namespace {

using Random::range;

// Areas of the crate's texture.
constexpr Rect k_UvDaTabua{0.6587f, 0.823f, 0.1834f, 0.0446f};
constexpr Rect k_UvDoSarrafo{0.6284f, 0.7113f, 0.0239f, 0.2393f};

constexpr int k_Tabuas = 7;
constexpr int k_Sarrafos = 3;
constexpr int k_Lascas = 5;
constexpr float k_Vida = 5;
// Added at random to each piece, so they start to vanish between 5 and 6.2 seconds after the
// burst, not all together.
constexpr float k_VidaAMais = 1.2f;
constexpr float k_Sumindo = 0.4f;
constexpr int k_CamadaSemPersonagem = 2;
constexpr float k_Densidade = 600; ///< kg/m³

// Direita and Cima are as seen from outside the cube. CriarBarra uses one triangle winding for all
// six faces, so a face with either one reversed would be turned inside out.
struct Face {
    Vec3 Normal;
    Vec3 Direita;
    Vec3 Cima;
    Vec2 Parte; ///< How much of the area it shows, along and across the grain.
};

constexpr Face k_Faces[] = {
    {Vec3::forward(), Vec3::left(), Vec3::up(), {1, 1}},
    {Vec3::back(), Vec3::right(), Vec3::up(), {1, 1}},
    {Vec3::up(), Vec3::right(), Vec3::forward(), {1, 0.12f}},
    {Vec3::down(), Vec3::right(), Vec3::back(), {1, 0.12f}},
    {Vec3::right(), Vec3::forward(), Vec3::up(), {0.05f, 0.12f}},
    {Vec3::left(), Vec3::back(), Vec3::up(), {0.05f, 0.12f}},
};

/// A unit cube with the grain along x. `girar` is for an area whose grain runs up the texture.
Asset<Mesh> CriarBarra(std::string nome, Rect area, bool girar) {
    MeshData barra;
    for (const Face& face : k_Faces) {
        // Corners are not shared between faces, so each keeps its own normal and the edges stay
        // sharp. The indices count from here: the second face starts at 4, the last at 20.
        const auto primeiro = uint32_t(barra.positions.size());
        for (const Vec2 canto : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            const Vec3 p = (face.Normal + face.Direita * canto.x + face.Cima * canto.y) / 2;
            // On the long faces x runs along the grain, and y or z across it. The corner (0.5,
            // 0.5, 0.5) of the top face gives (1, 0.12): the full length, but only a thin strip of
            // the area's width.
            const Vec2 naFace = face.Parte * Vec2(p.x + 0.5f, (face.Normal.z == 0 ? p.z : p.y) + 0.5f);
            barra.positions.push_back(p);
            barra.normals.push_back(face.Normal);
            barra.uvs.push_back(area.min() + area.size() * (girar ? Vec2(naFace.y, naFace.x) : naFace));
        }
        for (const uint32_t canto : {0, 2, 1, 0, 3, 2}) barra.triangles().push_back(primeiro + canto);
    }
    return Mesh::create(std::move(nome), std::move(barra));
}

/// From one of the crate's five open sides, outwards and up.
void Arremessar(SceneObject& pedaco, const Bounds& caixa, Vec3 tamanho) {
    constexpr Vec3 k_Lados[] = {Vec3::right(), Vec3::left(), Vec3::forward(), Vec3::back(), Vec3::up()};
    const Vec3 lado = k_Lados[Random::rangeInt(0, std::size(k_Lados))];
    const Vec3 espalhado{range(-0.4f, 0.4f), range(-0.35f, 0.4f), range(-0.4f, 0.4f)};
    // Starts on the chosen side and is scattered in proportion to the crate's size, so a bigger
    // crate spreads its pieces wider.
    pedaco.transform()->setPose(caixa.center + caixa.extents * lado + caixa.size() * espalhado,
                                Quat::look(lado) * Quat::euler(0, 90, 0) * Quat::euler(0, 0, range(-60, 60)));
    pedaco.transform()->setLocalScale(tamanho);

    pedaco.add<BoxCollider>();
    const Ref<RigidBody> corpo = pedaco.add<RigidBody>();
    // A plank of 0.6 x 0.12 x 0.035 m weighs about 1.5 kg. A splinter of 0.15 x 0.04 x 0.028 m
    // would weigh 0.1 kg and is raised to 0.2.
    corpo->setMass(math::clamp(tamanho.x * tamanho.y * tamanho.z * k_Densidade, 0.2f, 3));
    corpo->setLinearDamping(0.15f);
    corpo->setAngularDamping(0.3f);
    corpo->setSleepEnergy(0.05f);
    // Pieces can start inside one another; this limits how fast they are pushed apart.
    corpo->setMaxSeparationSpeed(3);
    // Not normalised, so pieces from the top go up faster: 4 to 9.45 m/s, straight up.
    const Vec3 rumo = lado + Vec3::up() * range(0.6f, 1.1f);
    corpo->setVelocity(rumo * range(2.5f, 4.5f));
    corpo->setAngularVelocity(Random::insideSphere() * 10);
}

} // namespace

void PedacosDaCaixa::Soltar(const Bounds& caixa, Asset<Material> material) {
    SceneObject::create("Pedacos da CaixaMoto")->add<PedacosDaCaixa>()->Montar(caixa, material);
}

void PedacosDaCaixa::Montar(const Bounds& caixa, const Asset<Material>& material) {
    const Asset<Mesh> tabua = CriarBarra("Tabua da CaixaMoto", k_UvDaTabua, false);
    const Asset<Mesh> sarrafo = CriarBarra("Sarrafo da CaixaMoto", k_UvDoSarrafo, true);
    const auto soltar = [&](const char* nome, const Asset<Mesh>& malha, Vec3 tamanho) {
        const Ref<SceneObject> pedaco = SceneObject::create(nome, this);
        pedaco->setLayer(k_CamadaSemPersonagem);
        const Ref<MeshRenderer> desenho = MeshRenderer::addTo(*pedaco, malha, {material});
        desenho->setShadowMode(ShadowMode::Off);
        desenho->setReceivesShadows(false);
        Arremessar(*pedaco, caixa, tamanho);
        m_Pedacos.push_back({pedaco->transform(), tamanho, Time::now() + k_Vida + range(0, k_VidaAMais)});
    };

    const float altura = caixa.size().y;
    const float comprimento = math::max(caixa.size().x, caixa.size().z);
    // For a crate 1 m high and 1.2 m long, planks are up to 0.13 m wide, and the thickness of
    // 0.042 m is cut to 0.04.
    const float largura = math::clamp(0.13f * altura, 0.05f, 0.25f);
    const float espessura = math::clamp(0.035f * comprimento, 0.015f, 0.04f);
    for (int i = 0; i < k_Tabuas; ++i)
        soltar("Tabua", tabua, {comprimento * range(0.35f, 0.8f), largura * range(0.8f, 1), espessura});
    for (int i = 0; i < k_Sarrafos; ++i)
        soltar("Sarrafo", sarrafo, {altura * range(0.35f, 0.75f), largura * 0.55f, espessura * 1.4f});
    for (int i = 0; i < k_Lascas; ++i)
        soltar("Lasca", tabua, {comprimento * range(0.12f, 0.25f), largura * range(0.25f, 0.5f), espessura * 0.8f});
}

void PedacosDaCaixa::onUpdate() {
    // Pieces destroyed in an earlier frame leave the list first, so the loop below never touches a
    // dead one.
    std::erase_if(m_Pedacos, [](const Pedaco& pedaco) { return !pedaco.Objeto; });
    if (m_Pedacos.empty()) destroy(object());
    for (const Pedaco& pedaco : m_Pedacos) {
        // Negative until the piece's time comes, then 0 to 1 over 0.4 seconds. Halfway the scale
        // is 1 - 0.25 = 0.75 of the full one, so it shrinks slowly at first and quickly at the
        // end.
        const float sumido = (Time::now() - pedaco.SomeEm) / k_Sumindo;
        if (sumido >= 1)
            destroy(pedaco.Objeto->object());
        else if (sumido >= 0)
            pedaco.Objeto->setLocalScale(pedaco.Escala * (1 - sumido * sumido));
    }
}

} // namespace KelsaVeiculos
