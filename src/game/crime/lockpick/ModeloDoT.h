#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundSource;
}

namespace KelsaXJ6 {

/// The T that the player carries, drives into an ignition and leaves behind, re-seated in a fixed frame whatever axes
/// its model came in: the tip that enters the cylinder at the origin, the stem along +y, the bar along x across the
/// top. It plays the tool's own sounds.
class ModeloDoT : public Behaviour {
public:
    static constexpr std::string_view k_Modelo = "T/T";
    static constexpr std::string_view k_Material = "T/Materiais/T";
    static constexpr std::string_view k_Sons = "T/Sons/";
    static constexpr float Comprimento = 0.2185f;
    static constexpr float MeiaBarra = 0.124f;
    static constexpr float RaioDaBarra = 0.0104f;
    static constexpr float RaioDaHaste = 0.0083f;
    static constexpr float InicioDaFita = 0.0835f;

    /// A new "T", under `pai` when given.
    static Ref<ModeloDoT> Criar(const SceneEntity* pai = nullptr);
    /// Depth first, the transform itself first.
    static Ref<Transform> Achar(Transform* t, std::string_view nome);

    /// The top of the stem, where the bar crosses, in the world.
    Vec3 Topo() const;
    /// Plays "T/Sons/" + the clip once at a slightly varied pitch; silent without the model.
    void Tocar(std::string_view clipe, float volume);
    Ref<SoundSource> Som() const { return m_Som; }

private:
    void Montar();

    Ref<SoundSource> m_Som;
};

} // namespace KelsaXJ6
