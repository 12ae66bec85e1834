/*
 * Keeps one component alive across scenes that visits the active bikes in each late update. For
 * each it makes sure a lever component exists, then adds a small turn to the rider's left foot
 * while that component carries a gear signal. Records keyed by bike hold the component, the
 * animator and the foot bone, so the bone is looked up again only when the animator changes.
 * CriarSozinho has to run before any of this, and repeated calls leave the existing instance
 * alone.
 */
#include "game/bike/hands/EmbreagemEFreioDoPiloto.h"

#include "engine/animation/Animator.h"
#include "game/bike/hands/ManetesDaMoto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"

namespace KelsaBikeIntegration {
namespace {

Static<Ref<EmbreagemEFreioDoPiloto>> s_Instancia;

} // namespace

void EmbreagemEFreioDoPiloto::NoBoot() {
    *s_Instancia = nullptr;
}

Ref<EmbreagemEFreioDoPiloto> EmbreagemEFreioDoPiloto::Instancia() {
    return *s_Instancia;
}

void EmbreagemEFreioDoPiloto::CriarSozinho() {
    // Called too early, the function passes itself on as the callback and creates nothing yet.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (*s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Embreagem e Freio do Piloto");
    objeto->keepAcrossScenes();
    *s_Instancia = objeto->add<EmbreagemEFreioDoPiloto>();
}

void EmbreagemEFreioDoPiloto::onDestroy() {
    // Only the registered instance clears the pointer, so destroying a stray duplicate leaves it
    // valid.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

void EmbreagemEFreioDoPiloto::onLateUpdate() {
    m_Motos.assign(LqmBikeDriveSource::Ativas().begin(), LqmBikeDriveSource::Ativas().end());
    for (const Ref<LqmBikeDriveSource>& moto : m_Motos)
        if (moto && moto->isActiveAndEnabled()) Atualizar(moto);
    // Stale records are swept only once enough have gathered.
    if (m_Estados.size() > m_Motos.size() + 8) {
        m_Mortas.clear();
        // Keys are gathered first because erasing inside this loop would invalidate its iterator.
        for (const auto& [moto, estado] : m_Estados)
            if (!moto) m_Mortas.push_back(moto);
        for (const Ref<LqmBikeDriveSource>& moto : m_Mortas) m_Estados.erase(moto);
    }
}

Vec3 EmbreagemEFreioDoPiloto::Lateral(const LqmBikeDriveSource& moto) {
    const Ref<Brivo_Pro::BrivoBikeController> lqm = moto.Controlador();
    const Ref<Transform> inclinacao = lqm ? lqm->bikeReferences.LeanTransform : nullptr;
    const Vec3 direita = (inclinacao ? inclinacao->right() : moto.transform()->right());
    return direita.lengthSquared() <= 1e-6f ? Vec3::right() : direita.normalized();
}

void EmbreagemEFreioDoPiloto::Atualizar(Ref<LqmBikeDriveSource> moto) {
    Estado& estado = m_Estados[moto];
    if (!estado.Garantiu) {
        estado.Garantiu = true;
        estado.Manetes = moto->get<ManetesDaMoto>();
        if (!estado.Manetes) estado.Manetes = moto->object()->add<ManetesDaMoto>();
    }
    const float peso = moto->PesoDoPiloto();
    const Ref<Animator> animador = moto->AnimadorDoPiloto();
    if (!moto->Montado() || !animador || peso <= 0.01f || !estado.Manetes) return;
    if (estado.Animador != animador) {
        estado.Animador = animador;
        estado.PeEsquerdo = animador->bone(HumanBone::LeftFoot);
    }
    const float sinal = estado.Manetes->PeNoCambio;
    if (math::abs(sinal) <= 0.001f || !estado.PeEsquerdo) return;
    Transform& pe = *estado.PeEsquerdo;
    // A signal of 1 at weight 0.5 gives -6.5 degrees.
    const float graus = sinal * -k_CursoDoCambio * math::clamp01(peso);
    // Multiplied on the left, so the turn is about a world axis and adds to the pose already
    // there.
    pe.setRotation(Quat::angleAxis(graus, Lateral(*moto)) * pe.rotation());
}

} // namespace KelsaBikeIntegration
