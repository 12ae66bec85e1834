/*
 * Works out when the rider's controls are locked, which rigid body a bike moves by, and how it is
 * slowed along the ground, and sets up looping sounds and particle emitters. The functions keep no
 * state of their own: each works on what it is handed, except the lock test, which asks the
 * workshop, the pause, the clock and the arrest anew on every call.
 */
#include "game/bike/engine/Comum.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "framework/clip_engine/FnxEngineSound.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/boot/Pausa.h"
#include "game/police/Captura.h"
#include "game/workshop/Vadarez.h"

namespace KelsaBikeIntegration {

bool ComandosBloqueados() {
    // A time scale of zero locks the controls too, whatever stopped the clock.
    return KelsaVadarez::Vadarez::Aberta() || KelsaControles::Pausa::Pausado() || Time::scale() <= 0 ||
           ZavivuvAzuv::Captura::Prendendo();
}

Ref<RigidBody> CorpoDa(const Brivo_Pro::BrivoBikeController& moto) {
    return moto.bikeReferences.BikeRb ? moto.bikeReferences.BikeRb : moto.get<RigidBody>();
}

// Flattening the forward axis onto the rear wheel's ground plane keeps the push from pressing the
// bike into a slope or lifting it off. As an acceleration it is independent of mass. It points
// backwards whatever the bike's speed, so the caller must decide when to stop.
void FrearPeloMotor(const Brivo_Pro::BrivoBikeController& moto, RigidBody& corpo, float desaceleracao) {
    const Ref<Transform> eixos = moto.bikeReferences.Rotator ? moto.bikeReferences.Rotator : moto.transform();
    const Vec3 frente = projectOnPlane(eixos->forward(), moto.groundNormal_rear).normalized();
    corpo.addForce(frente * -desaceleracao, Push::Acceleration);
}

void SoarComoOMotor(SoundSource& fonte, Ref<clip_engine::FnxEngineSound> fnx) {
    fonte.setSpatialBlend(fnx ? fnx->spatialBlend : 1);
    fonte.setRolloff(fnx ? fnx->audioRolloffMode : Rolloff::Logarithmic);
    fonte.setMinDistance(fnx ? fnx->minDistance : 2);
    fonte.setMaxDistance(fnx ? fnx->maxDistance : 250);
    fonte.setDopplerLevel(fnx ? fnx->dopplerLevel : 1);
    if (fnx && fnx->audioMixer) fonte.setGroup(fnx->audioMixer);
}

// The source is stopped and rewound before being scheduled, so a loop already playing does not
// carry on from its old position.
void RecomecarLaco(SoundSource& fonte, double quando) {
    fonte.stop();
    fonte.setLooping(true);
    fonte.setFrame(0);
    fonte.playAt(quando);
}

Ref<ParticleSystem> EmissorSob(const SceneEntity* pai, std::string nome, int maximo, bool doMundo,
                               const Asset<Material>& material) {
    const Ref<ParticleSystem> p = SceneObject::create(std::move(nome), pai)->add<ParticleSystem>();
    ParticleSystem& s = *p;
    s.stop();
    s.clear();
    s.playsOnEnable = false;
    s.duration = 1;
    s.maxParticles = maximo;
    s.worldSpace = doMundo;
    // With no rate, nothing comes out unless particles are emitted explicitly.
    s.rate = 0;
    s.setMaterial(material);
    s.setShadowMode(ShadowMode::Off);
    s.setReceivesShadows(false);
    return p;
}

} // namespace KelsaBikeIntegration
