#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Runs the pursuit: a pursuit lasts while a chase unit is active, and ends by hand or 8 s after the last one.
/// Its state is static, so that systems without a reference to it can read it. Game time throughout.
class CoordenadorDaPolicia : public Behaviour {
public:
    /// Seconds into a pursuit before the helicopter is called; the wanted level writes it (0, or never).
    float SegundosParaOHelicoptero = 45;
    /// Seconds without an active chase unit after which a pursuit ends.
    float SegundosParaEncerrar = 8;

    static Ref<CoordenadorDaPolicia> Instancia();
    static bool Perseguindo();
    /// Game time the pursuit began; -1 when none runs.
    static float PerseguicaoDesde();
    /// The helicopter in the pursuit, or null.
    static Ref<Behaviour> Helicoptero();
    /// Game time until which the police leave the player alone; -1 when none.
    static float TreguaAte();
    static bool EmTregua();
    /// The police may catch infractions: switched on, no pursuit, no truce, no arrest.
    static bool PodeAgir();

    /// Starts a pursuit at a position, cancelling any truce. Spawns nothing itself.
    static void ForcarInicio(Vec3 posicao);
    /// Recalls every unit, sends the helicopter away and starts a truce of so many seconds.
    static void EncerrarPerseguicao(std::string_view porque, float segundosDeTregua);

    static void Zerar();

    void onEnable();
    void onDisable();
    void onDestroy();
    void onUpdate();

private:
    void Avaliar();
    void DispensarHelicoptero();

    Ref<Transform> m_Alvo;
    float m_SemViaturaDesde = -1;
    float m_Proxima = 0;
};

} // namespace ZavivuvAzuv
