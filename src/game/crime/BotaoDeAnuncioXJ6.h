#pragma once

#include "engine/Prelude.h"
#include "engine/ui/MeshModifier.h"

namespace engine {
class Button;
class Font;
class Label;
class Sprite;
class UiRect;
} // namespace engine

namespace KelsaXJ6 {

/// The golden button that offers a bonus for watching a rewarded advert: a gold gradient frame that pulses, a shine
/// that sweeps across it, a play disc, the call "ASSISTIR ANÚNCIO", a value line the owner fills and a round red
/// badge. It sits on the button's own image and paints the gradient into its mesh.
class BotaoDeAnuncioXJ6 : public Behaviour, public MeshModifier {
public:
    static constexpr Color Ouro{1, 0.74f, 0.16f, 1};
    static constexpr Color TextoNoOuro{0.22f, 0.10f, 0, 1};

    Color Topo{1, 0.88f, 0.38f, 1};
    Color Base{0.98f, 0.56f, 0.04f, 1};
    Ref<UiRect> Pulso;
    Ref<UiRect> Reflexo;
    Ref<Button> Botao;
    Ref<Label> Chamada;
    Ref<Label> Valor;
    /// False stops the pulse and the shine.
    bool Animar = true;

    static Ref<BotaoDeAnuncioXJ6> Criar(const SceneEntity* pai, float x, float y, float largura, float altura,
                                        std::string_view selo, Asset<Sprite> canto, float ppu, Asset<Font> fonte);
    static Asset<Sprite> Circulo();
    static Asset<Sprite> Triangulo();
    /// The alpha of the shared sprites' pixel, for tests.
    static uint8_t AlfaDoCirculo(int coluna, int linha);

    bool Animando() const;

    void onEnable();
    void onDisable();
    void onUpdate();
    /// Paints the gradient; the engine's name for the UI's mesh-modify hook.
    void modifyMesh(UiMesh& mesh) override;

private:
    void Repintar();

    float m_Inicio = 0;
};

} // namespace KelsaXJ6
