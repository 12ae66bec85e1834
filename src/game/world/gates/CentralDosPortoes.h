#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaPortoes {

class PortaoBasculante;

/// Offers the nearest gate's button and key to the player.
class CentralDosPortoes : public Behaviour {
public:
    static void Registrar(Ref<PortaoBasculante> portao);
    static void Tirar(Ref<PortaoBasculante> portao);
    static bool JogadorPerto(Ref<PortaoBasculante> portao);
    /// The player is busy with a screen, or with the ladder.
    static bool Escondido();
    /// Whether other buttons should give way to this one. They need not: it has a place of its own.
    static bool BotaoVisivel() { return false; }
    /// Whether the gate's button stands on the screen now, for HUD pieces that keep clear of it.
    static bool BotaoNaTela();
    static void Zerar();

    void onUpdate();
    void onDestroy();

private:
    void Mostrar(Ref<PortaoBasculante> portao);
    void Construir();
    void NaPorta(const PortaoBasculante& portao);
    void Apertou();

    Ref<SceneObject> m_Canvas;
    Ref<UiRect> m_Lugar;
    Ref<Picture> m_Fundo;
    Ref<Label> m_Texto;
    Ref<PortaoBasculante> m_Atual;
    std::optional<bool> m_MostrandoAbrir;
    std::optional<Vec2> m_Lado; ///< Which way from the door's place it stands, while something is in the way.
};

} // namespace KelsaPortoes
