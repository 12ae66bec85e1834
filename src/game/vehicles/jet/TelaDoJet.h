#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

namespace KelsaJet {

/// The jet ski's overlay: the speedometer while he rides, and a black curtain that covers a teleport. Built the first
/// time it is needed.
class TelaDoJet : public Behaviour {
public:
    static constexpr int k_Ordem = 237;

    static Ref<TelaDoJet> Garantir();
    static Ref<TelaDoJet> Instancia();
    /// Shows the speed; a negative value hides the speedometer.
    static void Velocidade(float kmh);
    static Routine Escurecer(float segundos);
    static Routine Clarear(float segundos);
    /// 0..1 while the curtain is shown, else 0.
    static float Escuridao();
    /// The texts of 0 to 399 are made once, so that a steady speed allocates nothing.
    static const std::string& Numero(int k);
    static void NoBoot();

    Routine Cortina(float alvo, float segundos);
    bool VelocimetroVisivel() const;
    std::string_view TextoDaVelocidade() const;

    void onCreate();
    void onDestroy();

private:
    void Montar();
    void Mostrar(float kmh);

    Ref<Label> m_Velocidade;
    Ref<Label> m_Unidade;
    int m_Mostrada = std::numeric_limits<int>::min();
    Ref<Picture> m_Cortina;
    Ref<SceneObject> m_Painel;
};

} // namespace KelsaJet
