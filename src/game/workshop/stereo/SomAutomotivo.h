#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundClip.h"

namespace engine {
class SoundSource;
class SpectrumTap;
} // namespace engine

namespace KelsaSomAutomotivo {

/// A stereo on a vehicle. All of a vehicle's stereos share one radio, which its main stereo plays; the others lend it
/// their songs. Nothing sounds until the player has switched some radio on since the game started.
class SomAutomotivo : public Behaviour {
public:
    /// One vehicle's radio, shared by all its stereos.
    struct Radio {
        bool Definido = false;
        bool Ligado = false;
        int Pular = 0; ///< Skips still to make: forward above 0, back below.
        Asset<SoundClip> Faixa;
        float Tempo = 0;
    };

    std::vector<Asset<SoundClip>> m_Musicas;
    bool m_Aleatorio = false;
    bool m_TocarAoIniciar = false;
    bool m_BatidaDeTesteSemMusica = false;
    float m_Volume = 1;
    float m_Alcance = 60;
    float m_GraveDe = 30;
    float m_GraveAte = 150;
    float m_Sensibilidade = 1;
    float m_Ataque = 0.02f;
    float m_Soltura = 0.14f;
    bool m_FonteConfigurada = false;

    static constexpr float k_MeiaVidaDoPico = 2.5f;
    static constexpr float k_PisoDeEnergia = 0.002f;
    static constexpr float k_TempoDaMedia = 0.35f;
    static constexpr float k_GanhoDaBatida = 2.5f;
    static constexpr int k_Bins = 1024;

    SomAutomotivo() = default;
    SomAutomotivo(const SomAutomotivo& outro);

    void onCreate();
    void onEnable();
    void onStart();
    void onUpdate();
    void onDisable();
    void onParentChanged();

    /// The nearest object at or above this one that carries a rigid body.
    static Ref<SceneObject> VeiculoDe(Ref<SceneObject> objeto);
    /// The vehicle's enabled stereo created first, or null.
    static Ref<SomAutomotivo> DoVeiculo(Ref<SceneObject> veiculo);
    /// Among the stereos that play for themselves, the nearest within the radius; the later wins a tie.
    static Ref<SomAutomotivo> MaisPerto(Vec3 ponto, float raio);
    static bool JogadorLigouORadio();
    static void SetJogadorLigouORadio(bool ligou);
    static void NoBootDoRadio();
    static void Zerar();

    Ref<SomAutomotivo> Principal();
    Ref<SceneObject> Veiculo() const { return m_Veiculo; }
    Ref<SoundSource> Fonte() const { return m_Fonte; }

    bool Ligado();
    void Ligar();
    void Desligar();
    void Alternar();
    void Proxima();
    void Anterior();
    /// False for a clip that is not in the playlist, or when the stereo cannot play now.
    bool TocarFaixa(Asset<SoundClip> clipe);
    void RecomecarALista();
    const std::vector<Asset<SoundClip>>& Lista();
    /// Null while silent.
    Asset<SoundClip> FaixaAtual();
    /// Loaded, whether it sounds or not; never the test beat.
    Asset<SoundClip> FaixaNoRadio();
    float TempoDaFaixa();
    /// The principal's bass level, 0..1.
    float Grave();

    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    float Alcance() const { return m_Alcance; }
    void SetAlcance(float metros);
    float Sensibilidade() const { return m_Sensibilidade; }
    void SetSensibilidade(float sensibilidade);
    bool TocarAoIniciar() const { return m_TocarAoIniciar; }
    void SetTocarAoIniciar(bool tocar) { m_TocarAoIniciar = tocar; }

private:
    void ConfigurarFonte();
    void MontarLista();
    void Adicionar(const Asset<SoundClip>& clipe);
    void Tocar(Asset<SoundClip> clipe, bool repetir, float tempo);
    void Avancar(int direcao);
    bool Retomar(Radio& radio);
    void Revisar();
    void AnalisarGrave(float dt);
    void TrocarVeiculo(Ref<SceneObject> novo);
    void Interromper();
    Radio& RadioDe();
    Radio& RadioDoComando();
    bool PodeTocar() const;
    int IndiceNaLista(const Asset<SoundClip>& clipe) const;
    void AoMudarAudio();

    Transient<Radio> m_RadioProprio;
    Ref<SoundSource> m_Fonte;
    Ref<SceneObject> m_Veiculo;
    int m_Ordem = 0;
    bool m_Pausado = false;
    bool m_Interrompido = false;
    int m_Indice = -1;
    double m_EsperarAte = 0;
    double m_ProximaRevisao = 0;
    double m_ProximoVeiculo = 0;
    float m_FatorMusica = 1;
    float m_Grave = 0;
    float m_Pico = 0;
    float m_Media = 0;
    Transient<std::vector<float>> m_Espectro;
    Transient<std::vector<Asset<SoundClip>>> m_Lista;
    Transient<std::shared_ptr<SpectrumTap>> m_Toque;
};

/// The songs that come with the game.
class MusicasDoSomAutomotivo : public Resource {
public:
    static constexpr const char* NomeNoResources = "MusicasDoSomAutomotivo";

    std::vector<Asset<SoundClip>> Musicas;

    /// Loaded on first use; the answer, null included, is kept.
    static Asset<MusicasDoSomAutomotivo> Padrao();
    static void Zerar();
};

} // namespace KelsaSomAutomotivo
