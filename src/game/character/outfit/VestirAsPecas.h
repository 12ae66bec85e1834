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

    PecaDeCima VestidaEmCima() const { return m_PeleCima ? m_Cima : PecaDeCima::Camiseta; }
    PecaDeBaixo VestidaEmBaixo() const { return m_PeleBaixo ? m_Baixo : PecaDeBaixo::Calca; }
    PecaDoPe VestidaNoPe() const { return m_PeleBaixo ? m_Pe : PecaDoPe::Tenis; }
    const Ref<SkinnedMeshRenderer>& PeleDeCima() const { return m_PeleCima; }
    const Ref<SkinnedMeshRenderer>& PeleDeBaixo() const { return m_PeleBaixo; }
    const Ref<SkinnedMeshRenderer>& Corpo() const { return m_Corpo; }
    /// The worn piece's resource while its object exists; empty otherwise.
    std::string RecursoDeCima() const { return m_PeleCima ? m_RecursoCima : std::string(); }
    std::string RecursoDeBaixo() const { return m_PeleBaixo ? m_RecursoBaixo : std::string(); }

    void Aplicar();
    void Trocar(PecaDeCima cima, PecaDeBaixo baixo, PecaDoPe pe);
    void Tirar();

private:
    void Destruir(Ref<SkinnedMeshRenderer>& pele);

    Ref<SkinnedMeshRenderer> m_Corpo;
    Asset<Mesh> m_Original;
    Asset<Mesh> m_Base;
    bool m_Vestido = false;
    Ref<SkinnedMeshRenderer> m_PeleCima;
    Ref<SkinnedMeshRenderer> m_PeleBaixo;
    std::string m_RecursoCima, m_RecursoBaixo;
    PecaDeCima m_Cima = PecaDeCima::Camiseta;
    PecaDeBaixo m_Baixo = PecaDeBaixo::Calca;
    PecaDoPe m_Pe = PecaDoPe::Tenis;
};

} // namespace KelsaPersonagem
