#pragma once

#include "game/hud/panels/Estado.h"
#include "game/hud/panels/kit/Montagem.h"

namespace KelsaPainel {

/// The key is on whenever the bike is ridden, and every start runs the self-test again.
class EstadoDaZj6 : public EstadoDoPainel {
public:
    static constexpr const char* k_Prefixo = "KelsaPainel.Zj6.";
    static constexpr float k_EntreGravacoes = 120;

    int Modo = 0; ///< Of the odometer.

    void Ler() override;
    void Conferir(float kmh) override { AbsConcluido |= Rodando && kmh > 10; }

private:
    void Escrever() const override;
    bool ChaveGirada() const override;
    bool RecomecaOTeste(bool rodava, bool partia) const override {
        return !partia && (Partindo || (Rodando && !rodava));
    }
};

/// The dial and its ticks.
class FaceZj6 : public Graphic {
protected:
    void buildMesh(UiMesh& vh) override;
};

/// An oil can or a thermometer.
class AvisoZj6 : public Graphic {
public:
    bool Temperatura = false;

protected:
    void buildMesh(UiMesh& vh) override;
};

/// A needle rev counter beside a small backlit LCD.
class TelaDaZj6 : public Mostrador, public ComEstado<EstadoDaZj6> {
public:
    explicit TelaDaZj6(const Lugar& lugar);

    /// The cluster has no buttons for these two.
    static void Selecionar(Ref<Moto> moto);
    static void ZerarTrip(Ref<Moto> moto);
    /// Degrees anticlockwise from the right, for a share of the scale.
    static float AnguloDaEscala(float fracao);

    /// The LCD's window, in millimetres from the face's centre, and how far it stands out of the face.
    static Pontos Lcd();
    static constexpr float AlturaDoLcd = 20;

private:
    void Desenhar(Ref<Moto> moto, const Leitura& leitura) override;
    void MontarLcd();
    void MontarLuzes();

    Ref<UiGroup> m_Lcd;
    Ref<NumeroXre> m_Velocidade;
    Ref<DigitosXre> m_Relogio, m_Odometro;
    Ref<Label> m_Modo;
    Ref<Graphic> m_N, m_FarolAlto, m_FarolBaixo, m_Injecao, m_Abs, m_Oleo, m_Temperatura, m_SetaEsquerda, m_SetaDireita;
    Ref<UiRect> m_Ponteiro;
    float m_Suave = 0;
    float m_UltimoAngulo = math::kInfinity;
};

} // namespace KelsaPainel
