#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace KelsaRodas {

/// One rim design of a tyre size.
struct ModeloDeAro {
    std::string Nome;
    Asset<Mesh> Malha;
    Vec3 EscalaDoDisco{1, 1, 1}; ///< Of the disc and caliper behind this rim.
};

/// One tyre size and the rims made for it.
struct MedidaDePneu {
    std::string Nome; ///< As choices name it, "225/40R18".
    int Largura = 0;  ///< Millimetres.
    int Perfil = 0;   ///< Per cent.
    int Aro = 0;      ///< Inches.
    Asset<Mesh> Pneu;
    float Raio = 0;        ///< Of the tyre mesh, metres.
    float MeiaLargura = 0; ///< Metres.
    int SinalDaFace = -1;  ///< The side its meshes are modelled for; the other side turns them half a turn.
    std::vector<ModeloDeAro> Modelos;

    /// What the player reads: "225/40 R18".
    std::string Rotulo() const;
};

/// The sizes, rims, tyres and brakes that modular wheels are made of.
class CatalogoDeRodas : public Resource {
public:
    static constexpr std::string_view CaminhoNoResources = "CatalogoDeRodas";

    std::vector<MedidaDePneu> Medidas;
    Asset<Material> MaterialDoAro;
    std::vector<Asset<Material>> MateriaisDoPneu; ///< One a tread.
    Asset<Mesh> Disco;
    Asset<Material> MaterialDoDisco;
    Asset<Mesh> Pinca;
    Asset<Material> MaterialDaPinca;
    Asset<Material> MaterialDaPincaSecundario;
    Vec3 CentroDaPinca; ///< From the wheel centre, in the caliper mesh's frame.
    bool TrocarRodasDoTrafego = false;

    /// Loaded once; a missing asset is tried again on the next call.
    static Asset<CatalogoDeRodas> Carregar();
    static void Esquecer();

    /// Caliper materials made per colour, kept by whoever made them.
    using PincasPorCor = std::vector<std::pair<Color, Asset<Material>>>;
    /// The one of that colour already made, else a copy of the catalogue's caliper material in that colour under
    /// `nome`; null without a catalogue or its caliper material.
    static Asset<Material> PincaDaCor(PincasPorCor& feitas, Color cor, std::string_view nome);

    bool Valido() const;
    /// By name in any case; else the first size; null without sizes.
    const MedidaDePneu* Medida(std::string_view nome) const;
    Asset<Material> MaterialDoPneu(int banda) const;

private:
    static Static<Asset<CatalogoDeRodas>> s_Carregado;
};

/// The wheels chosen for one axle.
struct EscolhaDeRodas {
    std::string Medida = "225/40R18";
    int Modelo = 0;
    int Banda = 0;
    bool AjustarAoOriginal = true; ///< Fit to the size of the wheel it replaces.
    float Diametro = 1;
    float Largura = 1;
    bool DiscoEPinca = true;
    Color CorDaPinca{0.78f, 0.06f, 0.05f, 1};

    EscolhaDeRodas Copia() const { return *this; }
};

/// A car's wheel set: the front choice, and the rear one when it differs.
struct ConjuntoDeRodas {
    bool ManterOriginais = false;
    std::optional<EscolhaDeRodas> Dianteiras = EscolhaDeRodas{};
    bool TraseirasDiferentes = false;
    std::optional<EscolhaDeRodas> Traseiras = EscolhaDeRodas{};

    const EscolhaDeRodas* Para(bool dianteira) const;
    ConjuntoDeRodas Copia() const;
};

} // namespace KelsaRodas
