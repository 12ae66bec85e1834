#pragma once

#include "game/hud/panels/kit/Widgets.h"

namespace KelsaPainel {

/// The looks of the three fronts that fit the MT.
enum class FaceMt { Mt07, Mt03, Mt09 };

enum class AvisoMt { Esquerda, Direita, Alto, Neutro, Injecao, Oleo, Abs, Temperatura, Imobilizador, Tcs };

/// The curve and the scale of a face's bar graph.
struct PerfilMt {
    float Fim, Vermelho, Passo; ///< In rpm.
    float Altura;
    std::vector<float> Rpm; ///< At each point of the curve.
    std::vector<Vec2> Caminho;

    static const PerfilMt& De(FaceMt face);
    Vec2 Ponto(float rpm) const;
};

class GiroMt : public Graphic {
public:
    FaceMt Face = FaceMt::Mt07;

    void SetRpm(float rpm) { change(m_Segmentos, math::floorToInt(math::max(rpm, 0) / PerfilMt::De(Face).Passo)); }

protected:
    void buildMesh(UiMesh& vh) override;

private:
    int m_Segmentos = 0;
};

class DigitosMt : public DigitosDoPainel {
public:
    FaceMt Estilo = FaceMt::Mt07;
    bool Direita = false; ///< Right-aligned.

protected:
    void buildMesh(UiMesh& vh) override;
};

/// Six bars, or two dashes when there is no reading.
class FaixaSensorMt : public Graphic {
public:
    /// 0..1; NaN for no reading.
    void SetNivel(float nivel) { change(m_Valor, std::isnan(nivel) ? -1 : math::ceilToInt(math::clamp01(nivel) * 6)); }

protected:
    void buildMesh(UiMesh& vh) override;

private:
    int m_Valor = -1;
};

class IconeMt : public Graphic {
public:
    AvisoMt Aviso = AvisoMt::Temperatura;

    static void Desenhar(const Caneta& caneta, AvisoMt aviso);

protected:
    void buildMesh(UiMesh& vh) override { Desenhar({vh, rect().size(), color()}, Aviso); }
};

} // namespace KelsaPainel
