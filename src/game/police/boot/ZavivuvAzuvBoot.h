#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Loads the police navigation mesh of the active scene, once a scene, and swaps it when the scene changes.
/// A scene without one has no police.
class ZavivuvAzuvNavMesh {
public:
    /// The ground off the road, and what a metre of it costs a chase.
    static constexpr int AreaForaDaRua = 3;
    static constexpr float CustoForaDaRua = 6;

    /// The active scene has a mesh: loaded, or loaded at the first question that needs it.
    static bool Disponivel();
    /// Makes sure the active scene's mesh is loaded; whether it is.
    static bool Garantir();
    /// "NavMesh_" and the scene's name, with every character that is not a letter or a digit as "_".
    static std::string NomeDoAsset(std::string_view cena);
    static void Soltar();
    static void Zerar();
};

/// Builds the police object on each scene load that has a police mesh: the police's components and their spawn points.
class ZavivuvAzuvBoot {
public:
    static constexpr float k_DistanciaEntrePontos = 260;
    static constexpr int k_MaximoDePontos = 14;
    static constexpr std::string_view k_Modelo = "ZavivuvAzuv/AI Viatura Vezudore";
    static constexpr std::string_view k_ModeloReserva = "ZavivuvAzuv/AI Viatura SW4NQ";
    static constexpr std::string_view k_Nome = "Police Spawn Manager";

    struct Ponto {
        Vec3 posicao;
        Vec3 frente;
    };

    /// The chase-car template, or its fallback; null when neither exists.
    static Ref<SceneObject> ModeloDaViatura();
    static void NoBoot();
    static void Montar();
    /// Up to 14 points at least 260 m apart, from the scene's traffic waypoints.
    static std::vector<Ponto> EscolherPontos();

private:
    static void AoCarregar(Scene cena, LoadMode modo);
};

} // namespace ZavivuvAzuv
