#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/Capacete.h"

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace KelsaPersonagem {

/// One movable part of a helmet: visor, chin bar or goggles.
struct PecaDoCapacete {
    /// The part's object inside the template; empty when the model has no such part.
    std::string Objeto;
    /// Hinge pivot in the template's frame; only y and z count, the axis is the helmet's x.
    Vec3 Dobradica;
    /// Degrees about the hinge when fully open.
    float Angulo = 0;
    /// Uniform scale when fully open.
    float Escala = 1;
    float Duracao = 0.35f;

    bool Existe() const { return !Objeto.empty(); }
};

/// How one model sits differently on one character.
struct AjusteDaSkin {
    /// A prefix of the character's rig or object name; an empty one never matches.
    std::string Skin;
    Vec3 Deslocamento;
    /// Multiplies the correction scale when above 0.
    float Escala = 1;
};

/// Whose chosen helmet is meant.
enum class DonoDoCapacete : int32_t { Piloto = 0, Parceiro = 1 };

/// A model's template object, built the first time it is asked for: the catalogue lists every model, and a town
/// wears few of them.
class MoldeDoCapacete {
public:
    MoldeDoCapacete() = default;
    MoldeDoCapacete(Ref<SceneObject> molde) : m_Molde(std::move(molde)) {}
    /// The template defined at this path, not yet built.
    static MoldeDoCapacete DoCaminho(std::string caminho);

    /// Whether there is one to build; building it may still fail, and get() is then null.
    explicit operator bool() const { return m_Molde || !m_Caminho.empty(); }
    SceneObject* get() const;
    SceneObject* operator->() const { return get(); }
    /// Starts its template's worker part, for one that will surely be built.
    void Adiantar() const;

private:
    mutable Ref<SceneObject> m_Molde;
    mutable bool m_Tentado = false;
    std::string m_Caminho;
};

/// One helmet on sale: its template object, its parts, its paints and its fits.
struct ModeloDeCapacete {
    using Parte = Capacete::Parte;

    std::string Id;
    std::string Nome;
    std::string Descricao;
    /// Without one the model is treated as absent everywhere.
    MoldeDoCapacete Molde;
    /// The shell material that takes the paint; none picks the first one with a texture.
    Asset<Material> Pintura;
    /// 0 is the model's own paint, the rest are offered as "orig:" + index.
    std::vector<Asset<Texture>> Texturas;
    /// The object that stands for the whole helmet closed, in one draw of a paint material of its own, where it is
    /// small on screen and at the lowest quality level; empty for none.
    std::string Leve;
    PecaDoCapacete Viseira;
    PecaDoCapacete Queixeira;
    PecaDoCapacete Oculos;
    bool ViseiraSegueQueixeira = true;
    /// Goggles modelled lowered: their hinge runs backwards.
    bool OculosModeladoAbaixado = true;
    /// Where the shell's centre must sit in the template's frame; zero for no correction.
    Vec3 CentroDaCasca;
    std::vector<AjusteDaSkin> PorSkin;

    /// Visor for 0, chin bar for 1, goggles for anything else.
    const PecaDoCapacete& PecaDe(Parte parte) const;
    bool Tem(Parte parte) const { return PecaDe(parte).Existe(); }
    /// The first fit whose prefix starts either name, ignoring case; null for none.
    const AjusteDaSkin* AjusteNaSkin(std::string_view rig, std::string_view objeto) const;
};

/// "Viseira", "Queixeira" or "Oculos": also the names of hinges and liner targets.
std::string_view TextoDaParte(Capacete::Parte parte);

} // namespace KelsaPersonagem
