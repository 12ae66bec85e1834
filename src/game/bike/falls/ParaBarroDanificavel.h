#pragma once

#include "engine/Prelude.h"

namespace engine {
class Shader;
class SoundClip;
class Texture;
} // namespace engine

namespace KelsaBikeIntegration {

/// A bike's rear fender, which falls scrape away and tear off.
class ParaBarroDanificavel : public Behaviour {
public:
    bool deixarRastro = true;    ///< Scraping marks the road.
    float segundosDoRastro = 90; ///< How long a mark lasts.
    /// Metres from the rear wheel, along the bike, to the back of the seat.
    float bancoAtras = 0;

    // How a scrape looks and sounds; empty shaders and clips take the game's own.
    Asset<Shader> shaderDasParticulas;
    Asset<Shader> shaderDoRastro;
    Asset<SoundClip> somDeRaspar;
    Asset<SoundClip> somDaQuebra;
    float volumeDoChiado = 0.25f;
    float volumeDoEstalo = 0.8f;
    int segmentosDoRastro = 512;
    float clareiaDoRastro = 1.9f;
    float escureceDoRastro = 0.55f;
    float forcaDoRastro = 0.85f;

    // The damaged look, which the engine guard's wear borrows; an empty shader takes the game's own.
    Asset<Shader> shaderDeDano;
    Color corDoMiolo{0.05f, 0.05f, 0.055f, 1};
    Color corDaEspuma{0.93f, 0.76f, 0.3f, 1};
    Color corDaBorda{0.55f, 0.55f, 0.55f, 0.8f};
    float forcaDoArranhao = 0.8f;
    Color corDoArranhao{0.5f, 0.5f, 0.5f, 1};
    Asset<Texture> texturaDeArranhao;

    /// Touching the ground now.
    bool m_Encostado = false;

    float Dano = 0;             ///< Wear, 0..1.
    bool Arrancado = false;     ///< Torn off.
    bool PecaPresaCaiu = false; ///< The plate fixed to it fell.
    bool Tirado = false;        ///< Its renderer is off because the workshop took the part away.

    bool ForaDaMoto() const;
    /// Scraped or torn enough that the workshop must mend it.
    bool PrecisaDeConserto() const;
    /// Whether a point in the world lies in the part that was scraped away.
    bool PontoRaspado(Vec3 ponto) const;
    /// As new: no wear, the plate back and torn pieces in place.
    void Reparar();
};

/// Marks the number plate that rides on a fender.
class PlacaDoParaBarro : public Behaviour {};

} // namespace KelsaBikeIntegration
