#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Graphic.h"

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
class LqmBikeEngineSound;
} // namespace KelsaBikeIntegration

namespace KelsaLuzes {
class LuzesDaMoto;
}

namespace KelsaPainel {

using Moto = KelsaBikeIntegration::LqmBikeDriveSource;
using SomDoMotor = KelsaBikeIntegration::LqmBikeEngineSound;
using KelsaLuzes::LuzesDaMoto;

/// A bike's first-person instrument display.
class IMostrador {
public:
    virtual ~IMostrador() = default;
    /// False when it has to be built again.
    virtual bool Viva() const = 0;
    virtual void Mostrar(bool mostrar) = 0;
    virtual void Apagar() = 0;
    /// `luzes` may be null.
    virtual void Atualizar(Ref<Moto> moto, Ref<LuzesDaMoto> luzes) = 0;
};

/// Where a display goes on the bike.
struct Lugar {
    Ref<Transform> pai;
    Pose local;
    Vec2 face;             ///< In metres.
    float escala = 0.001f; ///< The parent's units to a millimetre.
};

/// What the displays read of a bike in a frame.
struct Leitura {
    Leitura(Ref<Moto> moto, Ref<LuzesDaMoto> luzes);

    float kmh;
    bool neutro;
    std::string marcha;
    bool setaEsquerda = false, setaDireita = false; ///< Lit at this moment.
    bool farol = false, alto = false;               ///< The two switches.
    bool estragado, injecao;

    bool FarolAltoAceso() const { return farol && alto; }
    int Velocidade(int maximo) const { return math::clamp(math::roundToInt(kmh), 0, maximo); }
};

/// The clear cover over a cluster: a faint reflection of the sky, brightest along its top, and a soft band across
/// it, so that a screen that is off reads as dark glass rather than as a hole. It fades with the daylight.
class VidroDoPainel : public Graphic {
public:
    /// 0 to 1; in twentieths, so that dusk rebuilds it seldom.
    void SetForca(float forca) { change(m_Forca, math::roundToInt(math::clamp01(forca) * 20) / 20.0f); }
    float Forca() const { return m_Forca; }

protected:
    void buildMesh(UiMesh& vh) override;

private:
    float m_Forca = 1;
};

/// A display on a canvas of its own, whose unit is a millimetre of the cluster's face.
class Mostrador : public IMostrador {
public:
    bool Viva() const override { return bool(m_Raiz); }
    void Mostrar(bool mostrar) override;
    void Apagar() override;
    void Atualizar(Ref<Moto> moto, Ref<LuzesDaMoto> luzes) final;

protected:
    Mostrador(std::string nome, const Lugar& lugar);
    virtual void Desenhar(Ref<Moto> moto, const Leitura& leitura) = 0;

    Ref<SceneObject> m_Raiz;
    Vec2 m_Face;

private:
    Ref<VidroDoPainel> m_Vidro;
};

inline constexpr float k_Mm = 0.001f;
/// Seconds in which the rev counter sweeps up and back at ignition.
inline constexpr float k_Varredura = 0.7f;
/// The game time of something that has not happened.
inline constexpr float k_Nunca = -1000;

/// 0 to 1 and back over the duration.
float Varredura(float decorrido, float duracao = k_Varredura);
/// One frame of a rev counter, which rises faster than it falls.
float SeguirGiro(float atual, float alvo);
/// The same for one that only lags.
float AmortecerGiro(float atual, float alvo);
/// The revs as a share of a scale; 0 without an engine.
float FracaoDoGiro(Ref<SomDoMotor> som, float fimDaEscala);

int ModuloDia(int minuto);
int MinutosDoMundo();
int HoraDeDoze(int hora);
/// "07:05".
std::string Relogio24(int minuto);
/// "7:05".
std::string Relogio12(int minuto);
/// Whole kilometres, or tenths, rounded down and never negative.
int64_t Contagem(double km, int porKm = 1);

} // namespace KelsaPainel
