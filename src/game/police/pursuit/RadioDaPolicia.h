#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
struct RayHit;
} // namespace engine

namespace ZavivuvAzuv {

/// What every police unit knows of the player: where and when he was last seen, by whom, and how fast he moves.
/// Game time throughout.
class RadioDaPolicia {
public:
    /// So long after the last sighting the player still counts as seen.
    static inline Static<float> SegundosAteProcurar{15};
    /// So long after the last sighting he counts as being seen now.
    static constexpr float SegundosVendoAgora = 1.5f;

    static inline Static<Vec3> PosicaoConhecida;
    /// Smoothed, level.
    static inline Static<Vec3> VelocidadeConhecida;
    static inline Static<float> VistaEm{-1000};
    static inline Static<std::string> QuemViu;
    /// The helicopter tracks him.
    static inline Static<bool> HelicopteroRastreando{false};

    /// A unit sees the player at that position.
    static void Relatar(Vec3 posicao, std::string_view quem);
    static bool Vista();
    static bool VistoAgora();
    static float SemVerHa();
    /// A pursuit begins at that position.
    static void Iniciar(Vec3 posicao);
    /// A pursuit ends; the last position stays.
    static void Encerrar();
    /// Whether a sight ray aimed at `para` that hit something reached the player `alvo` or his vehicle.
    static bool AcertouOAlvo(const RayHit& acerto, Vec3 para, const Transform* alvo, const RigidBody* veiculoDoAlvo);
    /// The vehicle he is in or on: the first body that moves by forces, walking up from him.
    static Ref<RigidBody> VeiculoDe(const Transform* alvo);

    static void Zerar();

private:
    static inline Static<Vec3> s_PosDaVelocidade;
    static inline Static<float> s_TempoDaVelocidade{-1000};
};

/// Police information lines in the log.
class LogDaPolicia {
public:
    static void Info(std::string_view texto, const SceneObject* contexto = nullptr);
};

} // namespace ZavivuvAzuv
