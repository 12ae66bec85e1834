#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
class ClipMixer;
class Texture;
} // namespace engine

namespace KelsaCnh {

/// The portrait on the licence card: the player's own model, posed and lit in a studio far below the town for the
/// one frame of its picture.
class FotoDoCondutor {
public:
    static constexpr int Largura = 240;
    static constexpr int Altura = 320;
    static constexpr int k_Camada = 25;
    /// Drawn at twice the size and reduced, for a smoother face.
    static constexpr int k_Super = 2;
    static constexpr float k_Campo = 20;
    static constexpr Vec3 k_Palco{-500, -3000, 0};
    static constexpr Color k_FundoDaFoto{0.89f, 0.915f, 0.93f, 1};

    /// A new photo is ready.
    static Static<Event<>> AoMudar;

    /// Null until the first photo.
    static Asset<Texture> Foto();
    /// Of the character he wears, unless it is taken or loading.
    static void Pedir();
    /// In capitals; "CONDUTOR" when the catalogue cannot tell.
    static std::string NomeDoCondutor();

    /// The id the photo wants: the model he wears, the chosen one, the first of the catalogue, "base".
    static std::optional<std::string> IdDesejado();
    /// Takes the photo of that model at once; false leaves the last one.
    static bool Fotografar(Ref<SceneObject> modelo, const std::string& id);

    /// The model that was loading has come, or is missing.
    static void Chegada(const std::string& id, Ref<SceneObject> modelo);

    static void Zerar();
    /// Watches the model's load.
    static void Instalar();

private:
    /// In its idle; the pose lasts while `pose` is kept.
    static Ref<Animator> Posar(Ref<SceneObject> modelo, const std::string& id, std::shared_ptr<ClipMixer>& pose);
};

} // namespace KelsaCnh
