#pragma once

#include "engine/Prelude.h"
#include "game/vehicles/car_bridge/sound/SomDoVkt.h"

class Vekt_CarController;
class Vekt_Engine;
class Vekt_Gearbox;

namespace engine {
class SoundSource;
}

namespace KelsaBikeIntegration {
class RoncoGranular;
}

namespace KelsaCarIntegration {

class BordaDaTrocaDoCarro;
class VektDriveSource;
class VektEngineSound;

/// Plays a car's engine on the granular synthesiser, in place of the car's other voices.
///
/// The sound's rpm is not quite the engine's: it jumps to the new gear's as a shift begins, as a dual clutch would,
/// and sits on the ceiling at the limiter.
class RoncoGranularDoCarro : public Behaviour {
public:
    static constexpr int kOrder = -50;

    Ref<Vekt_CarController> m_Carro;
    Ref<KelsaBikeIntegration::RoncoGranular> m_Ronco;
    bool m_CalarSomAntigo = true;
    bool m_CalarCliqueDaTroca = true;

    bool m_TrocaComoDsg = true;
    float m_AlivioNaSubida = 0.06f;            ///< Seconds without load after an up-shift.
    float m_MisturaDepoisDaTroca = 0.4f;       ///< Seconds back to the engine's own rpm.
    std::vector<Asset<SoundClip>> m_SonsDoDsg; ///< The cracks of an up-shift.
    float m_VolumeDoDsg = 0.8f;
    float m_PedalDoDsg = 0.4f;
    float m_VelocidadeDoDsg = 5; ///< km/h

    float m_EntradaDoCorte = 150; ///< Rpm under the ceiling at which the limiter is heard.
    float m_SaidaDoCorte = 700;   ///< And down to which it stays.
    float m_PedalNoCorte = 0.3f;
    bool m_Logar = false;

    bool Pronto() const;
    float GiroDoSom() const { return m_Estado.giroDoSom; }
    /// The index of the last crack played; -1 before the first.
    int UltimoDsg() const { return m_UltimoDsg; }

    void onCreate();
    void onEnable();
    void onUpdate();
    void onLateUpdate();
    void onDisable();

private:
    /// This frame's readings.
    struct Motor {
        float rpm, lenta, teto;
        float pedal = 0;
    };

    /// A shift whose sound is still being shaped.
    struct Troca {
        int sentido;
        float giroAntes;
        float relacaoVelha;
        float velocidade;
        float giroDepois = 0;
        float tempoEngatado = 0;
        float mistura = -1; ///< Negative until the blend begins.
    };

    struct Estado {
        float ativouEm = 0;
        bool partindo = false;
        bool rodando = false;
        std::optional<float> ligadoSemPartidaDesde;
        float giroDoSom = 0;
        bool noCorte = false;
        bool saindoDoCorte = false;
        bool trocando = false;
        bool frenteForaDaTroca = false;
        std::optional<int> marchaDaTroca;
        std::optional<Troca> assentando;
        float alivioAte = 0;
        int pedidoMarcha = 0;
        float pedidoEm = -10;
    };

    bool Querido(const Vekt_Engine* motor) const;
    void Tomar();
    void Devolver();
    void Mudo(bool calar);
    void AoPedirSubir();
    void AoPedirReduzir();
    void AoPedirMarcha(int marcha);
    void AcompanharAIgnicao(const Vekt_Engine& motor);
    void AoVerOMotorRodando(const Vekt_Engine& motor);
    void AcompanharATroca(Vekt_Gearbox& cambio, const Motor& motor);
    void ComecarATroca(Vekt_Gearbox& cambio, const Motor& motor);
    int PreverAMarcha(Vekt_Gearbox& cambio, float giro, float velocidade, bool pedida) const;
    float GiroDaMarcha(const Vekt_Gearbox& cambio, int marcha) const;
    void AtualizarGiroDoSom(const Motor& motor);
    void AtualizarOCorte(const Motor& motor, bool cortaCombustivel);
    void TocarODsg();
    void CriarFonteDoDsg();
    void Log(std::string_view texto) const;

    SomDoVkt m_AudioDoVkt;
    Ref<VektEngineSound> m_PonteFnx;
    Ref<VektDriveSource> m_Ponte;
    Ref<BordaDaTrocaDoCarro> m_Borda;
    Ref<SoundSource> m_FonteDoDsg;
    int m_UltimoDsg = -1;
    bool m_Tomou = false;
    bool m_DesligouAPonte = false;
    Estado m_Estado;
};

} // namespace KelsaCarIntegration
