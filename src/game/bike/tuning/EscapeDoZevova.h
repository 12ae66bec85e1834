#pragma once

#include "engine/Prelude.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

#include <array>

namespace KelsaBikeIntegration {
class CorteDeGiro;
}

namespace KelsaZevova {

/// The module's exhaust, under the bike's tip: three pop voices, and a flash, two flames and a puff of smoke that
/// emit only when a pop asks.
class EscapeDoZevova : public Behaviour {
public:
    static constexpr std::string_view k_Nome = "Escape do Zevova";
    static constexpr std::string_view k_Shader = "Kelsa/Moto/Particula da Raspada";
    static constexpr int k_Vozes = 3;
    static constexpr float k_VozNova = 0.15f; ///< A voice younger than this is never cut off.
    static constexpr int k_ChamasNaFila = 4;
    static constexpr Color k_ClaraoLaranja{1, 0.78f, 0.4f, 1};
    static constexpr Color k_ClaraoAzul{0.95f, 0.88f, 0.75f, 1};

    static inline Static<Asset<Material>> s_Aditivo;
    static inline Static<Asset<Material>> s_Fumaca;

    /// Made when missing; none without a limiter.
    static Ref<EscapeDoZevova> Garantir(Ref<KelsaBikeIntegration::CorteDeGiro> corte);
    static void Remover(Ref<KelsaBikeIntegration::CorteDeGiro> corte);
    static void Zerar();

    /// One pop: its sound on a free voice, and its flame at once or after `atrasoDaChama` seconds.
    void Estourar(Asset<SoundClip> clipe, float volume, float tom, float fogo, float atrasoDaChama, float azul);

    int ChamasPendentes() const { return m_ChamasPendentes; }
    const std::array<Ref<SoundSource>, k_Vozes>& Fontes() const { return m_Fontes; }
    Ref<ParticleSystem> Clarao() const { return m_Clarao; }
    Ref<ParticleSystem> Chama() const { return m_Chama; }
    Ref<ParticleSystem> ChamaAzul() const { return m_ChamaAzul; }
    Ref<ParticleSystem> Fumaca() const { return m_Fumaca; }

    void onLateUpdate();
    void onDisable();

private:
    static Ref<Transform> Pai(const KelsaBikeIntegration::CorteDeGiro& corte);
    static bool Materiais();
    void Montar(Ref<KelsaBikeIntegration::CorteDeGiro> corte);
    Ref<ParticleSystem> Emissor(std::string_view nome, Vec3 onde, int maximo, bool doMundo, const Asset<Material>& m);
    void Emitir(float fogo, float azul);
    void Lingua(ParticleSystem* emissor, float fogo, int quantas);

    std::array<Ref<SoundSource>, k_Vozes> m_Fontes;
    std::array<float, k_Vozes> m_Inicio{-10, -10, -10};
    Ref<ParticleSystem> m_Clarao;
    Ref<ParticleSystem> m_Chama;
    Ref<ParticleSystem> m_ChamaAzul;
    Ref<ParticleSystem> m_Fumaca;
    std::array<float, k_ChamasNaFila> m_ChamaEm{};
    std::array<float, k_ChamasNaFila> m_ChamaForca{};
    std::array<float, k_ChamasNaFila> m_ChamaQuantoAzul{};
    int m_ChamasPendentes = 0;
};

} // namespace KelsaZevova
