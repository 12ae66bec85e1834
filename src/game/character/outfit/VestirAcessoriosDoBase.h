#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/CustomizacaoDoPersonagem.h"

#include <optional>

namespace engine {
class SkinnedMeshRenderer;
} // namespace engine

namespace KelsaPersonagem {

/// Wears the chosen head item and bag on a base model, skinned to its bones: the cap's balaclava variant over the
/// balaclava, the bag's variant for the top worn, and neither while the helmet or a pillion passenger is in the way.
class VestirAcessoriosDoBase : public Behaviour {
public:
    /// After the frame's updates, before the helmet's gestures, whose cap switching is the one drawn.
    static constexpr int kOrder = 15250;
    static constexpr std::string_view k_PrefixoDoObjeto = "Acessorio Nq2 ";

    void onEnable();
    void onDisable();
    void onLateUpdate();

    void Aplicar();
    /// The bag again, as its variant follows the top worn; the outfit's dressing calls it after a change of clothes.
    void AjustarAoTronco();
    /// Dresses both items with that outfit's textures from now on.
    void VestirTexturas(const CustomizacaoDoPersonagem* roupa);
    /// The worn head item, or null.
    Ref<engine::SkinnedMeshRenderer> PeleDaCabeca() const { return m_Cabeca; }
    Ref<engine::SkinnedMeshRenderer> PeleDaBolsa() const { return m_Bolsa; }
    /// The template each slot wears now; empty for none.
    const std::string& FbxDaCabeca() const { return m_FbxCabeca; }
    const std::string& FbxDaBolsa() const { return m_FbxBolsa; }

    /// The player's bag must not show: the delivery bag or a pillion passenger is on his back.
    static bool BolsaSaiDasCostas();

private:
    void Vestir(bool cabeca);
    std::string Fbx(bool cabeca, const std::string& modelo) const;
    bool NoJogador() const;
    void Texturizar(const Ref<engine::SkinnedMeshRenderer>& pele, const std::string& id) const;

    Ref<engine::SkinnedMeshRenderer> m_Cabeca;
    Ref<engine::SkinnedMeshRenderer> m_Bolsa;
    std::string m_IdCabeca;
    std::string m_IdBolsa;
    std::string m_FbxCabeca;
    std::string m_FbxBolsa;
    bool m_SobreBalaclava = false;
    std::optional<CustomizacaoDoPersonagem> m_Roupa;
    bool m_TemRoupa = false;
};

} // namespace KelsaPersonagem
