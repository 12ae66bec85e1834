#pragma once

#include "engine/Prelude.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "game/world/weather/TipoDeClima.h"

namespace engine {
class Camera;
class ParticleSystem;
class PostVolume;
class SoundSource;
} // namespace engine

namespace KelsaClima {

struct ConfiguracaoClima;
class RaioVisualMobile;

/// Owns the hour and the weather, and paints both on the sky, the light and the picture.
/// The static readers answer at any time: without the service it is ten o'clock and dry.
class SistemaClimatico : public Behaviour {
public:
    static constexpr int kOrder = 20000;

    /// Negative while the clock is free.
    static Static<float> HoraFixada;
    static Static<std::optional<TipoDeClima>> ClimaFixado;

    static Ref<SistemaClimatico> Instancia();
    /// 0 to 24.
    static float HoraAtual();
    static TipoDeClima ClimaAtual();
    /// The weather is a rainy one, even under a roof.
    static bool EstaChovendo();
    /// 0 to 1; it falls to 0 under a roof.
    static float IntensidadeDaChuva();
    static bool ModoMuitoLeve();
    static Ref<Light> LuzPrincipal();
    /// 0 when the clock does not run by itself.
    static float SegundosPorDia();
    /// 0 by day, 1 at night.
    static float FatorDeNoite();
    /// What the weather's grading does to the picture: stops of exposure, and a colour that multiplies it.
    static float ExposicaoDoPos();
    static Color FiltroDoPos();

    /// A negative hour frees the clock.
    static void FixarHora(float hora);
    /// Without a weather it only lifts the pin.
    static void FixarClima(std::optional<TipoDeClima> clima = std::nullopt);
    /// While the hour or the weather is pinned, these are undone on the next frame.
    void DefinirHora(float hora);
    void DefinirClima(TipoDeClima clima);

    // The parts of the day, each 0 to 1.
    static float Noite(float hora);
    static float FatorAmanhecer(float hora);
    static float FatorEntardecer(float hora);

    int MaximoDeParticulas() const;
    /// Takes the look to where it is heading at once, as after a jump in time.
    void ConcluirTransicao();

    static void Criar();
    static void Reiniciar();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    /// The look that the scene came with.
    struct Fotografia {
        Asset<Material> Ceu;
        engine::Fog Fog;
        engine::Ambient Ambient;
        float ReflectionIntensity = 1;
        Quat RotacaoSol;
        Color CorSol = Color::white();
        float IntensidadeSol = 1;
        float BounceSol = 1;
        float ForcaDaSombra = 1;
        LightShadows SombrasSol = LightShadows::None;
    };

    /// What one look pass is painted from.
    struct Momento {
        float noite;
        float chuva;
        float amanhecer;
        float crepusculo; ///< Dawn or dusk, whichever is stronger.
        float passo;      ///< How far this pass moves towards its targets.

        Color TomDoCrepusculo() const { return {1, 0.28f + 0.28f * amanhecer, 0.08f + 0.24f * amanhecer}; }
    };

    // SistemaClimatico.cpp
    void AoCarregarCena(Scene cena, LoadMode modo);
    void AdotarCena();
    void AvancarRelogio();
    void AtualizarVisual();
    Ref<Camera> CameraAtiva();
    void SeguirONivel();
    bool Chuvoso() const { return m_Clima == TipoDeClima::ChuvaLeve || m_Clima == TipoDeClima::ChuvaForte; }

    // Look.cpp
    void FotografarOriginal();
    void CriarCeuProcedural();
    void CriarCorGlobal();
    void Aplicar(float passo);
    /// A whole pass at once, with the sky's sun where the light ends up.
    void AplicarTudo();
    void AtualizarCeuProcedural(const Momento& momento);
    void EscreverDirecoesDoCeu();
    void EscreverTempoDasNuvens();
    void AplicarNeblina(const Momento& momento);
    void AplicarAmbiente(const Momento& momento);
    void AplicarSol(const Momento& momento);
    void AplicarCorGlobal(const Momento& momento);
    void AplicarNoiteNublada(const Momento& momento);
    void NeutralizarCorGlobal(float passo);
    void RestaurarOQueONubladoNaoEscreve();
    void RestaurarOriginal();
    void RestaurarOriginalSemCeu();
    Quat RotacaoDaHora() const;
    float DuracaoDaTransicao() const;

    // Rain.cpp
    void CriarChuva();
    void CriarTempestade();
    void AtivarChuva();
    void DesativarChuva();
    void AtualizarCobertura();
    void AtualizarChuva();
    void AtualizarSomDaChuva();
    void AtualizarRelampago();

    Asset<ConfiguracaoClima> m_Config;
    TipoDeClima m_Clima = TipoDeClima::NubladoOriginal;
    float m_Hora = 10;
    float m_FaseDaLua = 0;
    bool m_ModoMuitoLeve = false;
    int m_NivelSeguido = -1; ///< The quality level that the light mode and the rain's cap were taken at.
    Ref<Camera> m_Camera;

    Ref<Light> m_Sol;
    Asset<Material> m_CeuProcedural;
    Ref<PostVolume> m_VolumeDoClima;
    Fotografia m_Original;
    Quat m_RotacaoSuaveDoSol;
    float m_ArcoIris = 0;
    float m_ProximaAtualizacaoVisual = 0;
    float m_UltimaAtualizacaoVisual = 0;
    float m_DeltaVisual = 0; ///< The seconds that the last look pass covered.

    Ref<ParticleSystem> m_Chuva;
    Ref<SoundSource> m_AudioChuva;
    Ref<SoundSource> m_AudioTrovao;
    Ref<RaioVisualMobile> m_RaioVisual;
    float m_PesoChuva = 0;
    float m_UltimaEmissao = -1;
    float m_ProximaCobertura = 0; ///< Unscaled.
    float m_ProximoRelampago = 0; ///< Unscaled.
    float m_Flash = 0;
    bool m_Coberto = false;
    bool m_ChuvaAtiva = false;
};

} // namespace KelsaClima
