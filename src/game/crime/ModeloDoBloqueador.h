#pragma once

#include "engine/Prelude.h"

#include <array>

namespace engine {
class Label;
class Material;
class Renderer;
class SoundSource;
} // namespace engine

namespace KelsaBloqueador {

/// The hand-held signal jammer made in code, with its screen and LEDs. Whatever axes its model came in, its local +y
/// runs along the longest side and +z out of the screen.
class ModeloDoBloqueador : public Behaviour {
public:
    static constexpr std::string_view k_Modelo = "Bloqueador/Bloqueador";
    static constexpr std::string_view k_Materiais = "Bloqueador/Materiais/";
    static constexpr std::string_view k_Sons = "Bloqueador/Sons/";
    static constexpr int Leds = 20;
    /// Half the width, height and depth, in its local axes: the hold pose places the hands by it.
    static constexpr Vec3 MeiaCaixa{0.065f, 0.085f, 0.0275f};

    /// A new "Bloqueador de sinal", under `pai` (its local placement kept) when given.
    static Ref<ModeloDoBloqueador> Criar(const SceneEntity* pai = nullptr);

    void Ligar();
    /// Silent unless it was on; always leaves it dark.
    void Desligar();
    void Numeros(std::string_view texto);
    void Led(int i, bool aceso);
    /// The fan and the hiss.
    void Bloqueando(bool sim);
    void Tocar(std::string_view nome, float volume);

    bool Ligado() const { return m_Ligado; }
    /// +1 or -1: the side of its local x on which the LEDs sit.
    float LadoDosLeds() const { return m_LadoDosLeds; }

    Ref<Renderer> Tela() const { return m_Tela; }
    Ref<Renderer> LedDe(int i) const { return i >= 0 && i < Leds ? m_Led[size_t(i)] : nullptr; }
    std::string_view TextoDosNumeros() const;
    Ref<SoundSource> Ventoinha() const { return m_Ventoinha; }
    Ref<SoundSource> Chiado() const { return m_Chiado; }
    Ref<SoundSource> Um() const { return m_Um; }

private:
    void Montar();
    void MontarNumeros();
    Ref<SoundSource> Fonte(std::string nome, bool repetir);

    Ref<Renderer> m_Tela;
    std::array<Ref<Renderer>, Leds> m_Led;
    Ref<Label> m_Numeros;
    Ref<SoundSource> m_Um;
    Ref<SoundSource> m_Ventoinha;
    Ref<SoundSource> m_Chiado;
    Asset<Material> m_Caixa, m_LedAceso, m_LedApagado, m_TelaAcesa, m_TelaApagada;
    bool m_Ligado = false;
    float m_LadoDosLeds = 1;
};

} // namespace KelsaBloqueador
