#pragma once

#include "engine/Prelude.h"
#include "game/character/outfit/PecasDoBase.h"

namespace engine {
class Mesh;
class SkinnedMeshRenderer;
} // namespace engine

namespace KelsaPersonagem {

/// Puts the chosen separate pieces on the base model and shows its body without the triangles they cover.
class VestirAsPecas : public Behaviour {
public:
    void onEnable();
    void onDisable();
    void onDestroy();
    void onUpdate();

    PecaDeCima VestidaEmCima() const { return m_PeleCima ? m_Cima : PecaDeCima::Camiseta; }
    PecaDeBaixo VestidaEmBaixo() const { return m_PeleBaixo ? m_Baixo : PecaDeBaixo::Calca; }
    PecaDoPe VestidaNoPe() const { return m_PeleBaixo ? m_Pe : PecaDoPe::Tenis; }
    const Ref<SkinnedMeshRenderer>& PeleDeCima() const { return m_PeleCima; }
    const Ref<SkinnedMeshRenderer>& PeleDeBaixo() const { return m_PeleBaixo; }
    const Ref<SkinnedMeshRenderer>& Corpo() const { return m_Corpo; }
    /// The worn piece's resource while its object exists; empty otherwise.
    std::string RecursoDeCima() const { return m_PeleCima ? m_RecursoCima : std::string(); }
    std::string RecursoDeBaixo() const { return m_PeleBaixo ? m_RecursoBaixo : std::string(); }

    /// Whether the body is shown lighter at the lowest quality level (`PecasDoBase::CorpoLeve`): the player's, not a
    /// showcase's.
    bool LeveNoBaixo() const { return m_LeveNoBaixo; }
    void SetLeveNoBaixo(bool leve);

    void Aplicar();
    void Trocar(PecaDeCima cima, PecaDeBaixo baixo, PecaDoPe pe);
    void Tirar();

private:
    void Destruir(Ref<SkinnedMeshRenderer>& pele);
    bool QuerLeve() const;
    /// Whether the light body casts the full one's shadow (`QualityLevel::lightCasters`).
    bool QuerSombraLeve() const;
    void PorASombra();
    /// Shows `m_Mostrada`, or its light copy, unless another system's mesh is on the body.
    void MostrarNivel();

    Ref<SkinnedMeshRenderer> m_Corpo;
    Asset<Mesh> m_Original;
    Asset<Mesh> m_Base;
    Asset<Mesh> m_Mostrada; // the body's full mesh, its cut copy or the separated one
    bool m_DeBermuda = false;
    bool m_LeveNoBaixo = false;
    bool m_Leve = false; // what is shown
    bool m_SombraLeve = false;
    bool m_Vestido = false;
    Ref<SkinnedMeshRenderer> m_PeleCima;
    Ref<SkinnedMeshRenderer> m_PeleBaixo;
    std::string m_RecursoCima, m_RecursoBaixo;
    PecaDeCima m_Cima = PecaDeCima::Camiseta;
    PecaDeBaixo m_Baixo = PecaDeBaixo::Calca;
    PecaDoPe m_Pe = PecaDoPe::Tenis;
};

} // namespace KelsaPersonagem
