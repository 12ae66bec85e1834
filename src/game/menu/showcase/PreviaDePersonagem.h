#pragma once

#include "game/menu/showcase/Vitrine.h"

namespace engine {
class AnimationClip;
class ClipMixer;
} // namespace engine

namespace KelsaMenu {

/// A showcase for one whole character, playing its idle. It stands in one fixed place, so only one is shown at a
/// time. The model named "base" is dressed in the player's saved outfit.
class PreviaDePersonagem : public Vitrine {
public:
    static Ref<PreviaDePersonagem> Criar(Ref<RawPicture> alvo, Color fundo);

    /// A live copy of the template, its behaviours off. Null empties the showcase.
    void Mostrar(Ref<SceneObject> modelo, Asset<AnimationClip> idle);
    Ref<SceneObject> Modelo() const { return m_Modelo; }

    /// The radius that framing fits in the view: the larger of 0.56 of the height and the half diagonal of the
    /// footprint.
    static float Raio(Vec3 extensao);

    void onDestroy();

private:
    void Limpar();
    void Reenquadrar() override;
    void TocarIdle(const Asset<AnimationClip>& idle);

    Ref<SceneObject> m_Modelo;
    std::shared_ptr<ClipMixer> m_Grafo;
    Bounds m_Caixa;
    bool m_TemCaixa = false;
};

} // namespace KelsaMenu
