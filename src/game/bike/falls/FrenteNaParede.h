#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// Keeps the front wheel of a wheelie out of walls, kerbs and cars: a ceiling when something above stops it rising, a
/// floor when something in front holds it up, and a slide down the wall once the rider lets the front come down.
class FrenteNaParede : public Behaviour {
public:
    static constexpr int kOrder = 14950; // After the fender writes its ceiling, before the bridge.

    bool ligado = true;
    float raioDaRoda = 0.95f;  ///< Of the front wheel's radius.
    float passo = 3;           ///< Degrees between two angles of the sweep.
    float alcance = 30;        ///< Degrees swept above and below the current angle.
    float chaoAcimaDe = 0.42f; ///< A push pointing up more than this is floor-like.
    float alturaDoChao = 0.3f; ///< m above the ground that a floor-like contact must be to count.
    float folga = 0.5f;        ///< Degrees taken off a ceiling and added to a floor.
    float descerNoMuro = 45;   ///< Degrees a second of the slide down a wall; 0 turns it off.

    struct Estado {
        float TetoEscrito = math::kNaN; ///< This service's own ceiling as last put in force.
        bool Segurando = false;
        bool Apoiada = false; ///< A wall in front holds the front up: it rests there, not on the rider's lift.
        bool Descendo = false;
        float RoloEscrito = math::kNaN;
        float EntreEixos = 0;
        bool visto = false;
    };

    /// Whether that bike's front was held in the latest frame.
    static bool Segurando(Ref<Brivo_Pro::BrivoBikeController> moto);
    static Ref<FrenteNaParede> Instancia();
    static void NoBoot();
    static void CriarSozinho();

    const Estado* EstadoDe(Ref<Brivo_Pro::BrivoBikeController> moto) const;

    void onCreate();
    void onDestroy();
    void onUpdate();
    void onPhysicsStep();

private:
    void Medir(const LqmBikeDriveSource& ponte, Brivo_Pro::BrivoBikeController& moto, float& teto, float& piso);
    Vec3 Centro(float angulo) const;
    Vec3 ParaOndeSobe(float angulo) const;
    bool Encosta(Vec3 ponto, float raio, LayerMask mascara, const LqmBikeDriveSource& ponte, Vec3& direcao);
    float Refinar(float baixo, float alto, float raio, LayerMask mascara, const LqmBikeDriveSource& ponte,
                  bool subindoLiberta);
    bool AlgoPerto(Vec3 ponto, float raio, LayerMask mascara, const LqmBikeDriveSource& ponte);
    bool DeFora(const Collider* outro, const LqmBikeDriveSource& ponte) const;

    Transient<std::unordered_map<Ref<Brivo_Pro::BrivoBikeController>, Estado>> m_Estados;
    std::vector<Ref<LqmBikeDriveSource>> m_Motos;
    std::array<Ref<Collider>, 32> m_Toques;
    std::array<RayHit, 8> m_RaiosDoChao;
    LayerMask m_Camadas = 0;
    Ref<Transform> m_RaizDaMoto;
    Vec3 m_Eixo, m_Vetor, m_Direita, m_FrenteRasa;
    float m_Angulo = 0, m_ChaoY = 0, m_Declive = 0, m_ChaoYFrente = -math::kInfinity;
};

} // namespace KelsaBikeIntegration
