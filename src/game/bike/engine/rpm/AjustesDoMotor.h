#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"

namespace engine {
class Button;
}

namespace KelsaBikeIntegration {

/// How a bike's engine starts and revs. Times are in seconds, and rates in rpm a second.
struct AjustesDoMotor {
    float m_IdleRpm = 1200;
    float m_MaxRpm = 0; ///< At 0 the ceiling is the clip engine's.
    /// With a clip engine, the controller's own simple engine loop is muted, and its gear clunk with it.
    bool m_SilenciarSomOriginal = true;
    bool m_SilenciarTrocaDeMarcha = true;

    // Ignition
    bool m_IgnicaoObrigatoria = true; ///< False starts the engine as the rider sits down.
    float m_TempoDePartida = 0;       ///< At 0 it cranks for as long as the starter's sound asks.
    Key m_TeclaDeLigar = Key::R;
    float m_FlareNaPartida = 0; ///< How far above idle it flares on catching, as a share of idle.
    bool m_CriarBotao = true;
    Ref<Button> m_BotaoLigar; ///< Used in place of a built one.
    Vec2 m_BotaoAncora{1, 0};
    Vec2 m_BotaoPosicao{-150, 150};
    float m_BotaoTamanho = 160;
    std::string m_BotaoTexto = "LIGAR";
    Color m_BotaoCor{0.1f, 0.62f, 0.24f, 0.92f};

    // Revs
    float m_RevRpm = 5200; ///< What the throttle gives at a standstill.
    float m_RpmRise = 9000;
    float m_RpmFall = 5500;
    float m_QuedaNaMordida = 40000;  ///< The least fall rate while the clutch bites.
    float m_RpmNoPeDaMarcha = 0.4f;  ///< At the bottom of second gear, as a share of the ceiling.
    float m_SubidaPorMarcha = 0.06f; ///< Added to that share by each higher gear.

    // The pop of revs that starts a wheelie
    float m_EstouroDoGrau = 1400;
    float m_TempoDoEstouroDoGrau = 0.4f;
    float m_EstouroDoGrauNaFaixa = 0.22f; ///< As a share of the rev range; the larger of the two counts.
    float m_VoltaDoEstouroDoGrau = 0.35f;
    float m_ExtraNoGrau = 1000;
    float m_AnguloDoExtraDoGrau = 25; ///< Degrees that give the whole extra.

    // The rev cut of a bike without a limiter
    Key m_TeclaDeCorte = Key::LeftCtrl;
    bool m_CorteDeGiroLigado = true;
    float m_SubidaDoCorte = 45000;
    bool m_SemEstouroNoCorte = true; ///< No crackle while the revs are held or bouncing.

    // Upshifts
    float m_ShiftCutRpm = 900;
    float m_ShiftTime = 0.25f;
    bool m_QuickShiftNoManual = false; ///< A manual upshift without the clutch has no cut.

    // Downshifts: a short cut, then a blip
    bool m_ReduzidaAgressiva = true;
    float m_CorteDaReduzida = 0.07f;
    float m_QuedaNoCorte = 1400;
    float m_VelocidadeDoCorte = 22000;
    float m_TempoDaReduzida = 0.3f;
    float m_EstouroDaReduzida = 900;
    float m_SubidaDaReduzida = 26000;
    bool m_FolgaNaReduzida = true;  ///< In automatic, the sound's gear drops later than the bike's.
    bool m_ReduzidaComoZoz = false; ///< The blip follows a free-revving engine instead.
    float m_TetoDoKickdown = 0.92f; ///< With that, the share of the ceiling that a kickdown may land on.
    float m_CargaNoBlip = 1;

    // A downshift that lands on the limiter: some bounces, then a held note
    bool m_ReduzidaNoLimite = true;
    float m_LimiarDaReduzidaNoLimite = 0.98f;
    int m_BatidasNaReduzida = 3;
    float m_DaaanDaReduzida = 0.25f;
    float m_CaidaNoDaaan = 0.03f; ///< The share of the rev range by which that note sinks.
};

} // namespace KelsaBikeIntegration
