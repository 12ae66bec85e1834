#pragma once

#include "engine/Prelude.h"
#include "game/police/PainelDeTempo.h"

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// Times the player's wheelies, shows the long ones and keeps the longest.
class TempoDeGrau : public Behaviour {
public:
    /// The record's key in the settings, in seconds.
    static constexpr std::string_view k_Chave = "KelsaBike.recordeDeGrau";
    static constexpr float k_DuracaoDoAviso = 3.2f;

    /// What a label shows: minutes, seconds and tenths.
    using Tripla = std::array<int, 3>;
    /// Nothing shown yet; no time gives it.
    static constexpr Tripla k_Nada{-1, -9, -1};

    /// Shorter wheelies are neither shown nor records.
    float SegundosParaMostrar = 15;
    float AnguloMinimo = 8;
    Color CorDoTempo = Color::white();
    Color CorDoRecorde{1, 0.84f, 0.2f, 1};

    static Ref<TempoDeGrau> Instancia();
    /// Seconds of the present wheelie; 0 outside one.
    static float Atual();
    static float Recorde();
    /// Stays set until the next wheelie begins.
    static bool BateuNesteGrau();
    static bool Mostrando();
    /// How far under the escape timer's bottom what this one stacks there reaches, in the panels' units: its panel,
    /// and its banner while that shows. 0 while it stands in its own place or is hidden.
    static float AbaixoDaFuga();
    /// "01:15.3"
    static std::string Formatar(float segundos);
    /// Truncated, never rounded.
    static Tripla Partes(float segundos);
    /// False when the label would read the same.
    static bool Mudou(float segundos, Tripla& mostrado);
    Ref<Canvas> Tela() const { return m_Painel.Tela; }

    static void Zerar();
    static void NoBoot();

    void onCreate();
    void onUpdate();
    void onLateUpdate();
    void onPause(bool pausado);
    void onDestroy();

private:
    static void Criar();
    Ref<LqmBikeDriveSource> MotoMontada();
    void Terminar();
    void Avisar();
    void Montar();
    void Gravar() const;

    /// The panel's top right, from the safe area's, when the escape timer is not on show.
    static constexpr float k_Direita = -150;
    static constexpr float k_Topo = 86;
    static constexpr float k_Altura = 56;
    /// Between the escape timer and this one under it.
    static constexpr float k_VaoSobAFuga = 8;

    ZavivuvAzuv::PainelDeTempo m_Painel;
    bool m_SobAFuga = false;

    Ref<LqmBikeDriveSource> m_Moto;
    float m_ProximaBusca = 0;
    bool m_Contando = false;
    float m_Desde = 0;
    float m_RecordeAntes = 0;
    float m_UltimoGrau = 0;      ///< The record-beating wheelie, kept for the banner once it ends.
    float m_AvisoAntes = 0;      ///< The record that the banner says was beaten.
    float m_ProximaGravacao = 0; ///< Unscaled.
    float m_AvisoDesde = -100;   ///< Unscaled.
    float m_Alpha = 0;
    Tripla m_TempoMostrado = k_Nada;
    Tripla m_MelhorMostrado = k_Nada;
    Tripla m_AntesMostrado = k_Nada;
    Tripla m_AgoraMostrado = k_Nada;
};

} // namespace KelsaBikeIntegration
