#pragma once

#include "engine/ui/Graphic.h"
#include "game/hud/panels/kit/MeshXre.h"

namespace KelsaPainel {

// The bases of the displays' widgets. Each is rebuilt only when what it shows has changed.

/// A number of up to three digits.
class NumeroDoPainel : public Graphic {
public:
    int Valor() const { return m_Valor; }
    void SetValor(int valor) { change(m_Valor, math::clamp(valor, 0, 999)); }

protected:
    int Casas() const { return m_Valor >= 100 ? 3 : m_Valor >= 10 ? 2 : 1; }
    /// Place 0 is the units.
    int Algarismo(int casa) const { return m_Valor / (casa == 0 ? 1 : casa == 1 ? 10 : 100) % 10; }
    /// Over the ghosts of "188".
    void TresCasas(UiMesh& vh, float larguraPorAltura, Color fantasma) const;

private:
    int m_Valor = 0;
};

/// A line of segment figures.
class DigitosDoPainel : public Graphic {
public:
    const std::string& Texto() const { return m_Texto; }
    void SetTexto(const std::string& texto) { change(m_Texto, texto); }

protected:
    struct Casa {
        char letra;
        float x;
        float aperto; ///< Below 1 when the line was too wide for the rectangle.
    };
    /// Centres the line. Advances are in heights.
    void Percorrer(float avancoDoDigito, const std::function<void(const Casa&)>& desenhar) const;

private:
    std::string m_Texto;
};

/// A rev band, lit from its start.
class FitaDoPainel : public Graphic {
public:
    float Fracao() const { return m_Fracao; }
    void SetFracao(float fracao);

protected:
    struct Cores {
        Color apagada, acesa;
    };
    using Faixa = void (*)(UiMesh& vh, float ini, float fim, Color cor);
    /// One piece of the band, unlit, and over it the part below `nivel`.
    static void Trecho(UiMesh& vh, Faixa faixa, float ini, float fim, float nivel, const Cores& cores);
    /// A piece of even width along a path of 11 thousand rpm.
    static void AoLongo(UiMesh& vh, Vec2 (*centro)(float mil), float meiaLargura, float ini, float fim, Color cor);

private:
    float m_Fracao = 0;
};

inline constexpr Color k_FantasmaXre{0.9f, 0.95f, 0.94f, 0.055f};

class NumeroXre : public NumeroDoPainel {
protected:
    void buildMesh(UiMesh& vh) override { TresCasas(vh, 0.42f, k_FantasmaXre); }
};

class DigitosXre : public DigitosDoPainel {
protected:
    void buildMesh(UiMesh& vh) override;
};

class SimboloXre : public Graphic {
public:
    enum class Tipo { Abs, FarolAlto, Setas, Motor, Bomba };
    Tipo Desenho = Tipo::Abs;

    /// The letters of `Abs` are not part of it.
    static void Desenhar(const Caneta& caneta, Tipo tipo);

protected:
    void buildMesh(UiMesh& vh) override { Desenhar({vh, rect().size(), color()}, Desenho); }
};

class SetaZj6 : public Graphic {
public:
    bool Direita = false;

protected:
    void buildMesh(UiMesh& vh) override;
};

/// With a shorter and taller head.
class SetaVevir : public Graphic {
public:
    bool Direita = false;

    static void Desenhar(const Caneta& caneta, bool direita);

protected:
    void buildMesh(UiMesh& vh) override { Desenhar({vh, rect().size(), color()}, Direita); }
};
using SetaS1000 = SetaVevir;

/// The edges of its rectangle.
class CaixaDoPainel : public Graphic {
public:
    float Peso = 0.35f;

protected:
    void buildMesh(UiMesh& vh) override { MeshXre::Moldura(vh, rect(), Peso, color()); }
};

/// A filled outline.
class FundoDoPainel : public Graphic {
public:
    std::vector<Vec2> Contorno;

protected:
    void buildMesh(UiMesh& vh) override { MeshXre::Preencher(vh, Contorno, color()); }
};

/// A filled ellipse.
class DiscoDoPainel : public Graphic {
protected:
    void buildMesh(UiMesh& vh) override;
};

} // namespace KelsaPainel
