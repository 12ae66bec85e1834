#pragma once

#include "engine/Prelude.h"

class Qzt_SceneManager;

namespace engine {
class ParticleSystem;
class WheelCollider;
} // namespace engine

namespace KelsaClima {

/// Drops that splash on the ground before the camera while it rains, and the water that the wheels of the player,
/// the traffic and the police throw up from a wet road.
class RespingosDaChuva : public Behaviour {
public:
    static constexpr int kOrder = 20200; // after the weather and the puddles

    /// The rain's drops are born ahead of a moving camera by as far as it goes while they fall to its eyes, or it
    /// would ride out of them.
    void SetChuva(Ref<ParticleSystem> chuva) { m_Chuva = std::move(chuva); }

    void onCreate();
    void onLateUpdate();

private:
    static int Maximo();
    static int MaximoDeBorrifos();
    static bool Leve();
    void Respingar(float chuva);
    void Borrifar(float molhado);
    void BorrifarOsCarros(float molhado);
    void BorrifarDaRoda(const WheelCollider& roda, const Transform& carro, float porMetro);
    void BorrifarDe(Vec3 chao, Vec3 andando, float raio, float porMetro, float abertura, Color cor);
    Color CorDoBorrifo(Vec3 roda, bool traseira) const;
    void Adiantar();

    Ref<ParticleSystem> m_Chuva;
    Ref<ParticleSystem> m_Respingos;
    Ref<ParticleSystem> m_Borrifos;
    float m_ProximoChao = 0;
    float m_AlturaDoChao = 0;
    std::optional<Vec3> m_UltimaPosicao;
    std::optional<Vec3> m_UltimoOlho;
    Vec3 m_VelocidadeDoOlho;
    float m_Sobra = 0;
    Ref<Qzt_SceneManager> m_Transito;
    float m_ProximoTransito = 0;
    float m_Noite = 0;
    /// The player's place and heading, where his headlight shines from.
    std::optional<Pose> m_Farol;
    /// Its own, so that the spray never shifts the game's random sequence.
    Rng m_Sorte;
};

} // namespace KelsaClima
