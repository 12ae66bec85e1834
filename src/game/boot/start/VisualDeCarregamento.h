#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"

namespace engine {
class SoundClip;
class UiGroup;
} // namespace engine

namespace KelsaInicio {

class MusicaDoCarregamento;

/// What stands behind the start screen: a piece of art, the logo, a progress bar and the music.
class VisualDeCarregamento : public Behaviour {
public:
    static constexpr std::string_view k_Pasta = "KelsaInicio/Visual/";

    Ref<Picture> Arte;
    Ref<UiGroup> GrupoDaArte;
    std::array<Asset<Sprite>, 2> Renders; ///< One is picked at random.

    static Ref<VisualDeCarregamento> Montar(const SceneEntity* pai, Asset<SoundClip> faixa);

    /// The bar eases towards it.
    void Progresso(float valor) { m_Alvo = math::clamp01(valor); }
    void FinalizarMusica(float duracao);

    void onUpdate();

private:
    void MontarFundo();
    void MontarFrente();

    Ref<Picture> m_Barra;
    Ref<UiRect> m_Brilho;
    Ref<MusicaDoCarregamento> m_Musica;
    float m_Alvo = 0;
    float m_Atual = 0;
    float m_Tempo = 0;
};

} // namespace KelsaInicio
