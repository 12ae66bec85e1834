/*
 * Builds buttons, full-cover illustrations and a background camera for the screens, and loads or
 * drops a picture's art on demand. The functions keep no state of their own: SegurarArte reads it
 * from the picture's sprite.
 */
#include "game/boot/ui/Pecas.h"

#include "engine/audio/SoundListener.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointers.h"

namespace KelsaUI {
namespace {

constexpr Color k_Apertado = Color::grey(0.82f);
constexpr float k_ProporcaoDaArte = 1.7768332f;

} // namespace

Ref<Button> BotaoSemRealce(Ref<Graphic> face, Callback<> acao) {
    // Drops the selection on a press, so that the button does not stay in its selected look.
    const Ref<Button> botao = ui::makeButton(face, [] { Pointers::select(nullptr); });
    botao->tints.pressed = k_Apertado;
    botao->tints.selected = Color::white();
    if (acao) botao->clicked.add(std::move(acao));
    return botao;
}

Ref<Picture> ArteDeFundo(const SceneEntity* pai, std::string nome, Asset<Sprite> arte) {
    const Ref<Picture> imagem = ui::panel(pai, std::move(nome), Placement::fill(), Color::white());
    imagem->setSprite(std::move(arte));
    const Ref<FitAspect> encaixe = imagem->add<FitAspect>();
    encaixe->mode = FitAspect::Mode::CoverParent;
    // In a parent of 2000 x 1000 the picture becomes 2000 wide and about 1126 high, so some 126
    // are cropped.
    encaixe->ratio = k_ProporcaoDaArte;
    return imagem;
}

void SegurarArte(Picture& imagem, const std::string& caminho, bool segurar) {
    // Cheap to call again with the same wish. The path is not compared, so other art needs a
    // release first; after a failed load the sprite is still null and the next call tries again.
    if (segurar == bool(imagem.sprite())) return;
    if (!segurar) return imagem.setSprite(nullptr);
    const Asset<Sprite> arte = Resources::load<Sprite>(caminho);
    if (arte && arte->texture()) arte->texture()->prepare();
    imagem.setSprite(arte);
}

void CameraDeFundo(const SceneEntity* pai, Color cor) {
    const Ref<SceneObject> objeto = SceneObject::create("Camera", pai);
    // With no layer in its mask the camera draws no objects and only fills the background with
    // `cor`.
    objeto->add<Camera>()->settings() = {.layerMask = 0,
                                         .background = Background::Color,
                                         .backgroundColor = cor,
                                         .shadows = false,
                                         .multisampling = false,
                                         .antialiasing = Antialiasing::None,
                                         .postProcessing = false};
    objeto->add<SoundListener>();
}

} // namespace KelsaUI
