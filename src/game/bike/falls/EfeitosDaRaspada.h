#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class ParticleSystem;
class Shader;
class SoundClip;
class SoundGroup;
class SoundSource;
} // namespace engine

namespace KelsaBikeIntegration {

/// The sparks, hiss and cracks of one part of a bike that scrapes the road. Owned by that part, which feeds it every
/// frame. Without clips of its own it makes a hiss and a crack, so that every bike sounds.
class EfeitosDaRaspada {
public:
    static constexpr int k_MaxFaiscas = 64;
    static constexpr int k_MaxFarelo = 40;

    EfeitosDaRaspada(Asset<Shader> shader, Asset<SoundClip> somDeRaspar, Asset<SoundClip> somDaQuebra,
                     Asset<SoundGroup> grupo, float volumeDoChiado, float volumeDoEstalo, std::string_view nome);
    ~EfeitosDaRaspada();
    EfeitosDaRaspada(const EfeitosDaRaspada&) = delete;
    EfeitosDaRaspada& operator=(const EfeitosDaRaspada&) = delete;

    /// `tras` points behind the bike, m/s of speed, and how hard it is pressed, 0..1.
    void Raspar(Vec3 ponto, Vec3 tras, float velocidade, float tensao);
    void Seguir(Vec3 ponto);
    void Parar();
    void PararJa();
    void Atualizar(float dt);
    void Estalo(Vec3 ponto, Vec3 tras, float forca, bool quebra);
    bool Ativo() const { return m_Volume > 0.001f || m_Emitindo; }
    void Destruir();

    float Volume() const { return m_Volume; }
    float VolumeAlvo() const { return m_VolumeAlvo; }
    float PitchAlvo() const { return m_PitchAlvo; }
    float Taxa() const { return m_TaxaAtual; }
    static Asset<SoundClip> GerarChiado();
    static Asset<SoundClip> GerarEstalo();
    static void Normalizar(std::vector<float>& dados, float pico);

private:
    void Posicionar(Vec3 ponto, Vec3 tras);
    Ref<SoundSource> CriarFonte(Asset<SoundGroup> grupo);
    Ref<ParticleSystem> CriarEmissor(bool faiscas);
    /// Its material, and no shadow either way.
    static void Barato(ParticleSystem& sistema, Asset<Material> material);

    Ref<SceneObject> m_Raiz;
    Ref<ParticleSystem> m_Faiscas;
    Ref<ParticleSystem> m_Farelo;
    Ref<SoundSource> m_Chiado;
    Ref<SoundSource> m_Estalos;
    Asset<SoundClip> m_SomDaQuebra;
    Asset<SoundClip> m_ClipGerado;
    Asset<SoundClip> m_EstaloGerado;
    Asset<Material> m_MaterialDaFaisca;
    Asset<Material> m_MaterialDoFarelo;
    float m_VolumeDoChiado = 0;
    float m_VolumeDoEstalo = 0;
    float m_Volume = 0;
    float m_VolumeAlvo = 0;
    float m_PitchAlvo = 1;
    float m_TaxaAtual = -1;
    bool m_Emitindo = false;
};

} // namespace KelsaBikeIntegration
