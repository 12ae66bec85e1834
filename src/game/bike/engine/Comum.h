#pragma once

// What the engine, the gearbox and the rev limiter share.

#include "engine/Prelude.h"

namespace engine {
class Material;
class ParticleSystem;
class RigidBody;
class SceneEntity;
class SoundSource;
} // namespace engine

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace clip_engine {
class FnxEngineSound;
}

namespace KelsaBikeIntegration {

// Stamps of game time.
inline constexpr float k_Nunca = -1;
inline constexpr float k_HaMuito = -10;

/// Degrees of wheelie from which the front counts as up.
inline constexpr float k_FrenteNoAr = 1;
/// Forward speed, in m/s, under which the bike is rolling backwards.
inline constexpr float k_VelocidadeDeRe = -0.3f;
/// Shares of the throttle.
inline constexpr float k_GasFechado = 0.05f;
inline constexpr float k_GasAberto = 0.5f;

template <class T> bool EmUso(const Ref<T>& componente) {
    return componente && componente->isActiveAndEnabled();
}

/// The workshop, the pause or an arrest has the rider's hands off the controls.
bool ComandosBloqueados();

Ref<RigidBody> CorpoDa(const Brivo_Pro::BrivoBikeController& moto);
/// Slows the bike along the ground under its rear wheel, by so many m/s².
void FrearPeloMotor(const Brivo_Pro::BrivoBikeController& moto, RigidBody& corpo, float desaceleracao);

/// Makes a source carry as far as the clip engine, and through its group. Without one it gets the usual reach.
void SoarComoOMotor(SoundSource& fonte, Ref<clip_engine::FnxEngineSound> fnx);
/// Starts a loop again from its first sample, at that time of the audio clock.
void RecomecarLaco(SoundSource& fonte, double quando);

/// A child emitter, stopped and empty, that emits only when asked and casts no shadow.
Ref<ParticleSystem> EmissorSob(const SceneEntity* pai, std::string nome, int maximo, bool doMundo,
                               const Asset<Material>& material);

} // namespace KelsaBikeIntegration
