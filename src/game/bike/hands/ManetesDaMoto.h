#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

class BorrachaoEmMovimento;
class CambioDaMoto;
class CorteDeGiro;
class LqmBikeDriveSource;
class LqmBikeEngineSound;
class RLDaMoto;

/// The rider's hands on one bike's handlebar. Each frame it turns what the rider and the bike are doing into lever
/// signals, shaped in time so that hands, levers and the left foot never jump: the clutch and front-brake pulls, the
/// left foot's kick on the gear lever, how far each hand is free for its lever, and the roll of the right wrist.
///
/// So far it publishes the signals only; the levers, wrists and fingers are posed from them by the pose pass.
class ManetesDaMoto : public Behaviour {
public:
    /// After the bridge; before the pedals, the shocks, the tricks and the left foot, which read it.
    static constexpr int kOrder = 15005;

    // Timings of the signals, in seconds.
    static constexpr float k_SubidaDaEmbreagem = 0.07f;

    // Fingers closed round a grip, as muscle values: x "1 Stretched", y "Spread", z "2 Stretched", w "3 Stretched".
    static constexpr Vec4 Polegar{-0.2f, 0.35f, -0.3f, -0.4f};
    static constexpr Vec4 IndicadorCobrindo{-0.45f, 0, -0.65f, -0.45f};
    static constexpr Vec4 MedioCobrindo{-0.55f, 0, -0.75f, -0.5f};
    static constexpr Vec4 Anelar{-0.6f, 0, -0.8f, -0.55f};
    static constexpr Vec4 Minimo{-0.65f, 0.1f, -0.85f, -0.55f};
    static constexpr float k_SegurandoAEmbreagem = 0.12f;
    static constexpr float k_SoltandoAEmbreagem = 0.22f;
    static constexpr float k_SoltandoDeUmaVez = 0.08f;
    static constexpr float k_AtrasoDoPe = 0.06f;
    static constexpr float k_SubidaDoPe = 0.05f;
    static constexpr float k_SegurandoOPe = 0.05f;
    static constexpr float k_SoltandoOPe = 0.13f;
    static constexpr float k_SubidaDoFreio = 0.08f;
    static constexpr float k_SoltandoOFreio = 0.16f;
    static constexpr float k_TempoDaMaoLivre = 0.12f;
    static constexpr float k_TravaDaTroca = 0.2f;
    static constexpr float k_Largada = 0.3f;
    /// Per second.
    static constexpr float k_TaxaDoPe = 40;
    // Brake pulls.
    static constexpr float k_FreioDoRlPedindo = 0.7f;
    static constexpr float k_FreioNoBorrachao = 0.9f;
    static constexpr float k_FreioNoBorrachaoRolando = 0.55f;
    /// The share of the engine's throttle that the wrist follows.
    static constexpr float k_PunhoNaReduzida = 0.85f;

    // Class-wide tuning. A forced pull that is a number replaces the computed one.
    static Static<float> FreioComumNaManete;
    static Static<float> EmbreagemForcada;
    static Static<float> FreioForcado;

    /// 0..1, after the hand's availability and the overrides; 0 while disabled.
    float Embreagem = 0;
    float Freio = 0;
    /// -1..1: positive while the left foot kicks the gear lever up, negative while it presses it down.
    float PeNoCambio = 0;

    /// The enabled ones, in order of enabling.
    static const std::vector<Ref<ManetesDaMoto>>& Todas();
    static Ref<ManetesDaMoto> De(Ref<Brivo_Pro::BrivoBikeController> moto);

    /// One signal update.
    void AtualizarSinais(float dt);
    /// 0..1 over a delayed rise, a hold and a release.
    static float Envelope(float t, float atraso, float subida, float segura, float solta);
    /// The inverse of smoothstep.
    static float InversoDoSuave(float y);
    /// A lever's local pose turned by that many degrees about an axis through its pivot, all in its parent's space.
    static Pose PoseDaManete(Vec3 posicaoDeRepouso, Quat giroDeRepouso, Vec3 pivo, Vec3 eixo, float graus);

    float GestoDoAcelerador() const { return m_GestoDoAcelerador; }
    /// How far each hand is free for its lever, 0..1.
    float LivreE() const { return m_LivreE; }
    float LivreD() const { return m_LivreD; }
    Ref<LqmBikeDriveSource> Ponte() const { return m_Ponte; }

    void onCreate();
    void onEnable();
    void onLateUpdate();
    void onDisable();

private:
    bool Ativa() const;
    void TrocasDeMarcha(bool ativa);
    float PedidoDoFreio(bool ativa);
    void MaosForaDoGuidao(bool ativa, float dt);
    void GestoDoPunho(bool ativa, float dt);

    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<Brivo_Pro::BrivoBikeController> m_Lqm;
    Ref<CambioDaMoto> m_Cambio;
    Ref<CorteDeGiro> m_Corte;
    Ref<RLDaMoto> m_Rl;
    Ref<LqmBikeEngineSound> m_Som;
    Ref<BorrachaoEmMovimento> m_Borrachao;
    bool m_ProcurouBorrachao = false;
    int m_Marcha = std::numeric_limits<int>::min();
    bool m_NeutroVisto = false;
    float m_UltimaTroca = -10;
    float m_DesdeAEmbreagem = -1;
    float m_DesdeOPe = -1;
    float m_EnvelopeDaEmbreagem = 0;
    float m_EnvelopeDoPe = 0;
    float m_SentidoDoPe = 1;
    float m_Segurada = 0;
    float m_CorteNaMao = 0;
    bool m_Cortando = false;
    float m_LargadaAte = -1;
    float m_FreioPedido = 0;
    float m_LivreE = 0, m_LivreD = 0;
    float m_SoltaE = 0, m_SoltaD = 0;
    float m_GestoDoAcelerador = 0;
    bool m_TrocouAgora = false; ///< A change was accepted this frame: the gesture timers wait a frame.
};

} // namespace KelsaBikeIntegration
