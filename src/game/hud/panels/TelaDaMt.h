#pragma once

#include "game/hud/panels/Estado.h"
#include "game/hud/panels/kit/Montagem.h"
#include "game/hud/panels/widgets/Mt.h"
#include "game/workshop/FrentesDaMt.h"

namespace KelsaPainel {

/// Readings that a bike may bring for its display. NaN is a sensor that it lacks.
class DadosDoPainelMt : public Behaviour {
public:
    float Combustivel = math::kNaN; ///< 0..1.
    float Temperatura = math::kNaN; ///< °C.
    bool FalhaDeOleo = false;
    bool FalhaDeAbs = false;
    float GiroDaTroca = 0; ///< 0 takes it from the rev limiter.
    bool TcsIntervindo = false;
};

/// The ignition comes on as soon as the key is turned. It has no trips.
class EstadoDaMt : public EstadoDoPainel {
public:
    static constexpr const char* k_Prefixo = "KelsaPainel.Mt.";
    static constexpr float k_EntreGravacoes = 120;

    float DesligouEm = -1;

    void Conferir(float kmh) override { AbsConcluido |= Rodando && kmh >= 10; }

private:
    void Escrever() const override;
    bool ChaveGirada() const override;
    void AoDesligar() override { DesligouEm = Time::now(); }
};

/// A positive LCD in the look of the fitted front, with warning lamps around it.
class TelaDaMt : public Mostrador, public ComEstado<EstadoDaMt> {
public:
    /// `frente` names the look, and `idNaVadarez` the fitted part.
    TelaDaMt(const Lugar& lugar, Ref<KelsaVadarez::FrentesDaMt> frentes, const std::string& frente,
             std::string idNaVadarez);

    /// Another front needs another display.
    bool Viva() const override { return m_Raiz && (!m_Frentes || m_Frentes->Ativa() == m_IdNaVadarez); }

private:
    void Desenhar(Ref<Moto> moto, const Leitura& leitura) override;
    bool Aviso(AvisoMt luz, const Estado& e, const Leitura& leitura) const;
    void MontarLcd();
    Ref<Graphic> MontarLuz(AvisoMt aviso, Vec2 lugar);

    Ref<KelsaVadarez::FrentesDaMt> m_Frentes;
    FaceMt m_Frente;
    std::string m_IdNaVadarez;
    Ref<Graphic> m_Fundo;
    Ref<UiGroup> m_Lcd;
    Ref<GiroMt> m_Giro;
    Ref<DigitosMt> m_Velocidade, m_Marcha, m_Relogio, m_Odometro;
    Ref<FaixaSensorMt> m_Combustivel, m_Temperatura;
    std::vector<Ref<Graphic>> m_Luzes;
    Ref<DadosDoPainelMt> m_Dados;
    float m_RpmMostrado = 0;
    bool m_PrimeiraLeitura = true;
};

} // namespace KelsaPainel
