#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundClip.h"

namespace KelsaSomAutomotivo {

/// A stereo on a vehicle. All of a vehicle's stereos share one radio, which its main stereo plays.
class SomAutomotivo : public Behaviour {
public:
    Ref<SceneObject> m_Veiculo;
    std::vector<Asset<SoundClip>> m_Musicas; ///< Its own songs.
    bool m_Ligado = false;
    Asset<SoundClip> m_Faixa; ///< Loaded, whether it sounds or not.
    float m_Tempo = 0;        ///< Seconds into `m_Faixa`.

    // Both give main stereos, or null.
    static Ref<SomAutomotivo> DoVeiculo(Ref<SceneObject> veiculo);
    static Ref<SomAutomotivo> MaisPerto(Vec3 ponto, float raio);

    bool Ligado() const;
    /// Null while silent.
    Asset<SoundClip> FaixaAtual() const;
    /// Loaded, whether it sounds or not.
    Asset<SoundClip> FaixaNoRadio() const;
    float TempoDaFaixa() const;
    std::vector<Asset<SoundClip>> Lista();

    void Alternar();
    void Proxima();
    void Anterior();
    void RecomecarALista();
    /// False for a clip that is not in the playlist.
    bool TocarFaixa(Asset<SoundClip> clipe);
};

/// A stereo's bass and treble filter, which adds the player's settings to its own gains.
class GraveDaCaixa : public Behaviour {
public:
    void Configurar(float graveDb, float frequenciaDoGrave, float agudoDb, float corte);
};

/// The songs that come with the game.
class MusicasDoSomAutomotivo : public Resource {
public:
    std::vector<Asset<SoundClip>> Musicas;

    static Asset<MusicasDoSomAutomotivo> Padrao();
};

} // namespace KelsaSomAutomotivo
