#pragma once

#include "engine/Prelude.h"
#include "game/world/weather/TipoDeClima.h"

namespace engine {
class Material;
class Shader;
class SoundClip;
class Texture;
} // namespace engine

namespace KelsaClima {

/// The settings of the clock and the weather.
struct ConfiguracaoClima : Resource {
    static constexpr const char* CaminhoResources = "ConfiguracaoClima";

    TipoDeClima ClimaInicial = TipoDeClima::NubladoOriginal;
    float HoraInicial = 10;
    bool CicloAutomatico = true;
    float SegundosPorDia = 1200;
    float DuracaoDaTransicao = 3; ///< Seconds; the time constant of every change of look.

    /// Painted skies. The weather draws its own instead.
    Asset<Material> CeuLimpo, CeuDoDia, CeuDoAmanhecer, CeuDaNoite;
    /// Null means the standard one.
    Asset<Shader> ShaderDoCeu, ShaderDaChuva, ShaderLensFlare;
    Asset<Texture> LuaRealista, NuvensRealistas;
    float FaseInicialDaLua = 0; ///< 0 is new, 0.5 full.
    float DiasPorCicloDaLua = 29.53f;
    float VelocidadeDasNuvens = 0.08f;
    float EscalaDasNuvens = 1.15f;

    Asset<SoundClip> SomDeChuvaLeve, SomDeChuvaForte, SomDeTrovao;
    int ParticulasNoBaixo = 300;
    int ParticulasNoMedio = 550;
    int ParticulasNoAlto = 850;
    float AreaDaChuva = 24;   ///< The side of the box that the drops fall from.
    float AlturaDaChuva = 15; ///< Of that box, above the camera.
    float VolumeDaChuva = 0.55f;

    float NeblinaLimpa = 0.00035f;
    float NeblinaChuvaLeve = 0.0035f;
    float NeblinaChuvaForte = 0.006f;
    Color CorDaNeblinaLimpa{0.69f, 0.77f, 0.84f};
    Color CorDaNeblinaChuva{0.39f, 0.43f, 0.48f};
};

} // namespace KelsaClima
