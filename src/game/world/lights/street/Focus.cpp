// What the street lamps follow: its shadow in their pools, and its meshes on the layer that the real light reaches.

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/world/Servico.h"
#include "game/world/lights/street/PostesDeLuz.h"
#include "game/world/lights/vehicle/LuzesDoVeiculo.h"

namespace KelsaLuzes {
namespace {

using KelsaPersonagem::JogadorAtivo;

// With nothing to follow, the shadow's centre is parked here, a hundred kilometres down.
constexpr Vec3 k_Longe{0, -100000, 0};
/// Half the length and the width of the shadow, for each `TipoDeFoco`.
constexpr Vec2 kTamanhoDaSombra[] = {{0.45f, 0.45f}, {1.05f, 0.42f}, {2.3f, 1.0f}};

const PropertyId ID_SombraCentro{"_SombraCentro"}, ID_SombraEixo{"_SombraEixo"}, ID_SombraTamanho{"_SombraTamanho"};

// Scratch list, emptied after each use so that it keeps no reference to a renderer.
Static<std::vector<Ref<Renderer>>> s_Renderers;

// The heading on the ground plane. When forward points almost straight up or down, the right
// vector turned a quarter stands in: a right of (1, 0, 0) gives (0, 0, 1).
Vec3 EixoDe(const Transform& rumo) {
    Vec3 eixo = rumo.forward().flat();
    if (eixo.length() < 0.01f) eixo = {-rumo.right().z, 0, rumo.right().x};
    return eixo.length() < 0.01f ? Vec3::forward() : eixo.normalized();
}

} // namespace

void PostesDeLuz::AtualizarFoco() {
    if (!KelsaMundo::ChegouAHora(m_ProximoFoco, 0.2f)) return;
    m_Personagem = JogadorAtivo::Raiz();
    if (!m_Personagem) {
        m_QuadrilDoPersonagem = nullptr;
    } else if (!m_QuadrilDoPersonagem || !m_QuadrilDoPersonagem->isChildOf(m_Personagem) ||
               !m_QuadrilDoPersonagem->object()->activeInHierarchy()) {
        // The hips are looked up again only once the cached bone has left this character or gone
        // inactive.
        const Ref<Animator> animador = JogadorAtivo::AnimadorHumanoide(m_Personagem);
        m_QuadrilDoPersonagem = animador ? animador->bone(HumanBone::Hips) : nullptr;
    }

    const Ref<LuzesDoVeiculo> veiculo = LuzesDoVeiculo::DoJogadorAgora();
    const auto moto = veiculo ? veiculo->getInParent<KelsaBikeIntegration::LqmBikeDriveSource>() : nullptr;
    m_TipoDoFoco = moto ? TipoDeFoco::Moto : veiculo ? TipoDeFoco::OutroVeiculo : TipoDeFoco::APe;
    const Ref<Transform> foco = veiculo ? veiculo->transform() : m_Personagem;
    if (foco == m_Foco) return;
    m_Foco = foco;
    m_CorpoDoFoco = foco ? foco->getInParent<RigidBody>() : nullptr;
    m_RumoDoFoco = moto && moto->m_BikeController ? moto->m_BikeController->bikeReferences.Rotator : nullptr;
    // Must follow the change of m_Foco: objects are kept or given back by comparing their owner
    // with the new focus.
    DevolverACamada(false);
    m_ProximaCamada = 0;
}

void PostesDeLuz::AtualizarSombra() {
    // Moving the centre is enough here; the axis and the size keep their last values until there
    // is a focus again.
    if (!m_Foco) return m_MaterialChao->setVector(ID_SombraCentro, {k_Longe, 0});
    Vec3 centro = m_Foco->position();
    if (m_CorpoDoFoco && m_TipoDoFoco != TipoDeFoco::APe) {
        centro = m_CorpoDoFoco->worldCenterOfMass();
    } else if (m_QuadrilDoPersonagem && m_Foco == m_Personagem) {
        // The hips give the place on the ground plane, since an animation can carry the body away
        // from its root; the height stays the root's.
        centro = m_QuadrilDoPersonagem->position().withY(centro.y);
    }
    m_MaterialChao->setVector(ID_SombraCentro, {centro, 0});
    m_MaterialChao->setVector(ID_SombraEixo, {EixoDe(m_RumoDoFoco ? *m_RumoDoFoco : *m_Foco), 0});
    m_MaterialChao->setVector(ID_SombraTamanho, {Vec3(kTamanhoDaSombra[int(m_TipoDoFoco)]), 0});
}

void PostesDeLuz::PassarParaACamadaIluminavel(Ref<Transform> raiz) {
    if (!raiz) return;
    raiz->getAllInChildren(*s_Renderers, Inactive::Include);
    for (const Ref<Renderer>& renderer : s_Renderers) {
        const bool malha = renderer->kind() == RendererKind::Mesh || renderer->kind() == RendererKind::SkinnedMesh;
        // A collider's layer belongs to physics.
        if (!malha || renderer->object()->layer() != 0 || renderer->get<Collider>()) continue;
        renderer->object()->setLayer(CamadaIluminavel);
        // The root is stored as the owner, by which DevolverACamada later tells whether the object
        // is still followed.
        m_Trocados.push_back({renderer->object(), raiz});
    }
    s_Renderers.clear();
}

// Puts objects back on layer 0 and forgets them; unless `tudo` is set, those owned by the current
// focus or character stay. An object that has since left the lit layer is forgotten without
// touching its layer.
void PostesDeLuz::DevolverACamada(bool tudo) {
    std::erase_if(m_Trocados, [&](const Trocado& trocado) {
        const auto& [objeto, dono] = trocado;
        if (!tudo && objeto && dono && (dono == m_Foco || dono == m_Personagem)) return false;
        if (objeto && objeto->layer() == CamadaIluminavel) objeto->setLayer(0);
        return true;
    });
}

} // namespace KelsaLuzes
