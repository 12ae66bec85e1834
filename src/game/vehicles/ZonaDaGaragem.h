#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}
namespace KelsaPortoes {
class PortaoBasculante;
}

namespace KelsaVeiculos {

class VeiculoDaGaragem;

/// The box of one garage, made from the object that marks it in the scene.
class ZonaDaGaragem {
public:
    /// The marker of the standard house's garage.
    static constexpr std::string_view NomeNaCena = "GaragemPoint";
    /// Metres above and below the box that still count as inside.
    static constexpr float k_FolgaVertical = 1;

    using Portoes = std::vector<Ref<KelsaPortoes::PortaoBasculante>>;

    Ref<Transform> Objeto;
    std::string Nome;
    bool Principal = false;
    Vec3 Centro;
    Vec3 Meia; ///< Half sizes, along the axes of `Rotacao`.
    Quat Rotacao;
    Vec3 Saida; ///< Level, and out through the door.
    Vec3 Lado;  ///< To the right when facing out.
    float MeiaLargura = 0;
    float MeiaProfundidade = 0;
    Vec3 Porta;
    Ref<KelsaPortoes::PortaoBasculante> Portao; ///< May be null.

    static bool EhNomeDeGaragem(std::string_view nome);
    /// The main zone first.
    static std::vector<ZonaDaGaragem> AcharTodas();
    /// The main zone alone.
    static std::optional<ZonaDaGaragem> Achar();
    /// Switches the marker's box collider off. With no list of gates, the scene is searched for them.
    static ZonaDaGaragem De(Ref<Transform> t, const Portoes* portoes = nullptr);

    float Piso() const { return Centro.y - Meia.y; }
    bool Contem(Vec3 ponto, float folgaVertical = k_FolgaVertical) const;
    /// Refills `meus` with the player's vehicles inside, and returns how many other bodies are there, people aside.
    int Veiculos(std::vector<Ref<VeiculoDaGaragem>>* meus) const;

private:
    void MedirACaixa();
    void AcharOPortao(const Portoes& portoes);
    Vec3 DirecaoDaSaida() const;

    mutable std::vector<Ref<RigidBody>> m_Vistos; ///< Kept only for its memory.
};

} // namespace KelsaVeiculos
