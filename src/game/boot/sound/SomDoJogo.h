#pragma once

#include "game/boot/sound/BibliotecaDeSons.h"
#include "game/boot/sound/Som.h"

namespace engine {
class SoundSource;
}

namespace KelsaSom {

/// Plays library sounds from two small pools of sources, and keeps them at their category's current level.
class SomDoJogo : public Behaviour {
public:
    static constexpr int k_Fontes2D = 8;
    static constexpr int k_Fontes3D = 24;
    /// Seconds within which the same sound at the same place plays only once.
    static constexpr float k_IntervaloMinimo = 0.04f;

    /// The instance, created when there is none.
    static Ref<SomDoJogo> Garantir();
    static void NoBoot();
    static void CriarSozinho();

    void Tocar2D(std::string_view chave, CategoriaDeSom categoria, float volume);
    void Tocar3D(std::string_view chave, Vec3 onde, float volume, float alcance, CategoriaDeSom categoria);
    /// The repeat guards kept: each place a sound played adds one, and the expired ones are swept out.
    size_t Guardas() const { return m_UltimoToque.size(); }

    void onCreate();
    void onDestroy();

private:
    using Fontes = std::vector<Ref<SoundSource>>;

    bool PodeTocar(std::string guarda);
    Ref<SoundSource> Livre(Fontes& fontes, int limite, bool posicional);
    Ref<SoundSource> NovaFonte(bool posicional);
    void Preparar(Ref<SoundSource> fonte, Asset<SoundClip> clipe, const BibliotecaDeSons::Entrada& entrada,
                  CategoriaDeSom categoria, float volume);
    void AoMudarVolume();

    Fontes m_Fontes2D;
    Fontes m_Fontes3D;
    Transient<std::unordered_map<Ref<SoundSource>, CategoriaDeSom>> m_CategoriaDaFonte;
    Transient<std::unordered_map<Ref<SoundSource>, float>> m_VolumeBase; ///< Before the category's factor.
    std::unordered_map<std::string, float> m_UltimoToque;                ///< Unscaled seconds, by guard key.
};

} // namespace KelsaSom
