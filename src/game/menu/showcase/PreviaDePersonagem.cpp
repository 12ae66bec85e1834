/*
 * Shows a live copy of a character on a turntable, feet on the ground and turning about its
 * middle. Mostrar clears the last one, clones the template with its behaviours off, measures it,
 * and then frames, animates and, for "base", dresses it. Reenquadrar works from the stored box, so
 * it does nothing until a model has been measured.
 */
#include "game/menu/showcase/PreviaDePersonagem.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/character/outfit/VestirAsPecas.h"

namespace KelsaMenu {
namespace {

constexpr float k_Campo = 24;
constexpr float k_GiroSozinho = 12;
constexpr Vec3 k_Palco{500, -3000, 0};
constexpr float k_Inclinacao = 6;
constexpr float k_DaAltura = 0.56f; ///< A standing body is framed on its height, not its arms.
constexpr float k_AlturaDaMira = 0.5f;

} // namespace

Ref<PreviaDePersonagem> PreviaDePersonagem::Criar(Ref<RawPicture> alvo, Color fundo) {
    const Ref<PreviaDePersonagem> previa = SceneObject::create("Vitrine de Personagens")->add<PreviaDePersonagem>();
    previa->transform()->setPosition(k_Palco);
    // The camera goes round to the light, in the town's wardrobe too: he turns with it and first faces it.
    previa->Montar({.Campo = k_Campo, .Perto = 0.05f, .Longe = 60, .Angulo = NaLuz(200), .GiroSozinho = k_GiroSozinho},
                   alvo, fundo);
    return previa;
}

void PreviaDePersonagem::Limpar() {
    // The mixer plays on the model's animator, so it is let go before the model is destroyed.
    m_Grafo.reset();
    destroy(std::exchange(m_Modelo, nullptr));
    m_TemCaixa = false;
}

void PreviaDePersonagem::Mostrar(Ref<SceneObject> modelo, Asset<AnimationClip> idle) {
    Limpar();
    if (!modelo) return;

    // The measuring below moves only each box's centre into the turntable's space and keeps its
    // world size, so the turntable must be unturned by then.
    m_Giro->setLocalRotation(Quat::identity());
    // Cloned under a switched-off turntable, so that none of the template's behaviours wakes before it is turned
    // off.
    const Ref<SceneObject> giro = m_Giro->object();
    giro->setActive(false);
    m_Modelo = clone(modelo.get(), giro.get());
    // The test for "base" further down reads this copy's name, so it must match the template's.
    m_Modelo->setName(modelo->name());
    m_Modelo->transform()->setLocalPose(Vec3(), Quat::identity());
    m_Modelo->setLayerRecursively(Camada);
    for (const Ref<Behaviour>& roteiro : m_Modelo->getAllInChildren<Behaviour>(Inactive::Include))
        roteiro->setEnabled(false);
    giro->setActive(true);

    std::optional<Bounds> caixa;
    for (const Ref<Renderer>& parte : m_Modelo->getAllInChildren<Renderer>(Inactive::Include)) {
        if (!parte->enabled()) continue;
        const Bounds noMundo = parte->bounds();
        const Bounds daParte(m_Giro->inverseTransformPoint(noMundo.center), noMundo.size());
        if (!caixa) caixa = daParte;
        caixa->encapsulate(daParte);
    }
    // With no enabled renderer the copy stays, but it is not framed, animated or dressed.
    if (!caixa) return;

    // Puts the feet at height 0 and the middle over the axis. A centre at (0.1, 1.2, 0) with a
    // half height of 0.9 has its feet at 0.3, so the model moves to (-0.1, -0.3, 0).
    m_Modelo->transform()->setLocalPosition(-caixa->center.withY(caixa->center.y - caixa->extents.y));
    m_Caixa = Bounds(Vec3(0, caixa->extents.y, 0), caixa->size());
    m_TemCaixa = true;
    Reenquadrar();
    TocarIdle(idle);

    if (m_Modelo->name() != "base") return;
    m_Modelo->add<KelsaPersonagem::VestirAsPecas>();
    // The wardrobe dresses its own showcase with the outfit being edited.
    if (*KelsaBoot::ProximaAtualizacao::GuardaRoupa && !KelsaPersonagem::TelaDoGuardaRoupa::Aberta())
        KelsaPersonagem::TexturaDoPersonagem::VestirVitrine(m_Modelo);
}

float PreviaDePersonagem::Raio(Vec3 extensao) {
    const float altura = 2 * extensao.y;
    const float meiaDiagonal = 0.5f * Vec2(2 * extensao.x, 2 * extensao.z).length();
    // Extents of (0.9, 0.9, 0.2) give 0.56 * 1.8 = 1.008 against a half diagonal of 0.922, so the
    // height decides; a long, low body is framed on its footprint.
    return math::max(k_DaAltura * altura, meiaDiagonal);
}

void PreviaDePersonagem::Reenquadrar() {
    if (!m_TemCaixa || !m_Camera) return;
    const float altura = 2 * m_Caixa.extents.y;
    const float raio = Raio(m_Caixa.extents);
    const float distancia = raio / math::sinDeg(MeioAngulo());
    const Quat olhar = Quat::euler(k_Inclinacao, RumoDaLuz(), 0);
    const Vec3 mira = Vec3::up() * (k_AlturaDaMira * altura);
    m_Camera->transform()->setLocalPose(mira - olhar.forward() * distancia, olhar);
    // The far plane follows the model's size: a radius of 1 at a distance of 4.8 gives 8.8.
    m_Camera->farPlane = 4 * raio + distancia;
}

void PreviaDePersonagem::TocarIdle(const Asset<AnimationClip>& idle) {
    const Ref<Animator> animador = m_Modelo->getInChildren<Animator>(Inactive::Include);
    if (!animador || !idle) return;
    animador->setEnabled(true);
    animador->setGraph(nullptr);
    animador->setMovesRoot(false);
    animador->setCulling(AnimatorCulling::Nothing);
    // A screen's model moves on under a pause.
    animador->setUsesUnscaledTime(true);
    // The animator's old graph is gone by now, so a model that is not humanoid gets the warning
    // and no clip.
    if (!animador->isHumanoid()) {
        Log::warning("[Personagem] vitrine: o idle \"{}\" ou o modelo {} nao e humanoide.", idle->name(),
                     m_Modelo->name());
        return;
    }
    m_Grafo = animador->addMixer(1);
    m_Grafo->tracks[0] = {.clip = idle, .weight = 1};
}

void PreviaDePersonagem::onDestroy() {
    // The model hangs under the turntable and is cleared before the base class takes its own
    // things down.
    Limpar();
    Vitrine::onDestroy();
}

} // namespace KelsaMenu
