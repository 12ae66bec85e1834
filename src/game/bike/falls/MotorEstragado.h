#pragma once

#include "engine/Prelude.h"

#include <array>
#include <map>

namespace engine {
class Material;
class ParticleSystem;
class RigidBody;
} // namespace engine

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

class CorteDeGiro;
class EscapamentoQuente;
class LqmBikeDriveSource;
class LqmBikeEngineSound;

/// An engine kept on its limiter breaks: slower, smoking, dripping oil and blinking the injection lamp until the
/// workshop mends it. The broken flag is stored per bike id, so it outlives the run and every copy of a bike shares it.
class MotorEstragado : public Behaviour {
public:
    static constexpr float SegundosParaEstragar = 40; ///< Load-seconds on the limiter.
    static constexpr float k_Recuperacao = 0.35f;     ///< Given back a second below the threshold.
    static constexpr float ForcaEstragado = 0.6f;
    static constexpr float VelocidadeEstragado = 0.85f;
    static constexpr int PrecoDoConsertoEmCentavos = 60000;
    static constexpr float k_Pisca = 0.8f; ///< Lamp period, lit in its first half.
    static constexpr std::string_view k_Chave = "KelsaMotor.v1.estragado.";
    static constexpr int k_GotasNoAr = 6;

    /// Raised with the bike id whenever a bike's engine breaks or is mended.
    static inline Static<Event<const std::string&>> AoMudar;
    /// The stored flag of each bike id read so far.
    static inline Static<std::map<std::string, bool, std::less<>>> s_Estado;

    static bool Estragado(std::string_view id);
    static bool Estragado(Ref<Brivo_Pro::BrivoBikeController> moto);
    /// What the live component of that bike holds; false when it has none.
    static bool Estragado(Ref<LqmBikeDriveSource> ponte);
    static Ref<MotorEstragado> Da(Ref<LqmBikeDriveSource> ponte);
    /// The lamp right now: blinking while broken, dark with the engine off and not starting.
    static bool LuzDaInjecao(Ref<LqmBikeDriveSource> ponte);
    static bool PiscaAceso();
    static float FatorDeForca(Ref<Brivo_Pro::BrivoBikeController> moto);
    static float FatorDeVelocidade(Ref<Brivo_Pro::BrivoBikeController> moto);
    /// Mends that bike's engine for good; nothing when it was not broken.
    static void Consertar(std::string_view idDaMoto);
    static void Definir(std::string_view id, bool estragado);
    static void Zerar();

    void onCreate();
    void onEnable();
    void onStart();
    void onDisable();
    void onUpdate();

    bool EstaEstragado() const { return m_Estragado; }
    float Castigo() const { return m_Castigo; }
    int GotasNoAr() const { return m_NoAr; }
    Ref<ParticleSystem> Fumaca() const { return m_Fumaca; }
    Ref<ParticleSystem> Gotas() const { return m_Gotas; }
    const std::string& Id() const { return m_Id; }

private:
    void AplicarForca();
    void AoMudarEstado(const std::string& id);
    void Desgastar(float dt);
    void Estragar();
    void Efeitos();
    void Motor(Vec3& ponto, Vec3& cima, Vec3& frente) const;
    bool Chao(Vec3 origem, Vec3& ponto, Vec3& normal) const;
    void Pingar(Vec3 fonte, Vec3 velocidade, Vec3 frente);
    void Aterrissar();
    bool MontarEfeitos();
    Ref<ParticleSystem> Sistema(std::string_view nome, int maximo);
    void PararFumaca();
    static Asset<Material> GarantirMaterial();

    static inline Static<std::vector<Ref<MotorEstragado>>> s_Vivos;
    static inline Static<Asset<Material>> s_Particula;

    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<LqmBikeEngineSound> m_Som;
    Ref<CorteDeGiro> m_Corte;
    Ref<EscapamentoQuente> m_Escapamento;
    Ref<RigidBody> m_Corpo;
    std::string m_Id;
    bool m_Estragado = false;
    float m_Castigo = 0;
    Ref<ParticleSystem> m_Fumaca;
    Ref<ParticleSystem> m_Gotas;
    float m_TaxaDaFumaca = -1;
    float m_ProximaGota = 0;
    std::array<Vec3, k_GotasNoAr> m_CaiEm{};
    std::array<Vec3, k_GotasNoAr> m_NormalEm{};
    std::array<Vec3, k_GotasNoAr> m_FrenteEm{};
    std::array<float, k_GotasNoAr> m_CaiQuando{};
    std::array<float, k_GotasNoAr> m_Rapidez{};
    int m_NoAr = 0;
};

} // namespace KelsaBikeIntegration
