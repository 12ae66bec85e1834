#pragma once

#include "game/jobs/delivery/EntregaEstado.h"

#include "engine/Prelude.h"

namespace KelsaDelivery {

class EntregaManager;

/// The courier's bag: on the partner's back when he is along, else on the player's.
class BolsaDeEntrega : public Behaviour {
public:
    enum class Quando { NoTurno = 0, NaCorrida = 1, ComOPedido = 2 };

    static inline Static<bool> NasCostasDoJogador;

    /// A template; else the one at that path; else a box.
    Ref<SceneObject> m_Modelo;
    std::string m_ModeloEmResources = "BolsaDeEntrega";
    Vec3 m_Tamanho{0.3f, 0.38f, 0.16f};
    Color m_Cor{0.9f, 0.25f, 0.2f, 1};
    Vec3 m_PosicaoNoOsso{-0.023f, -0.016f, -0.212f};
    Vec3 m_RotacaoNoOsso{-0.712f, -178.375f, 2.489f};
    Vec3 m_EscalaNoOsso = Vec3::one();
    Quando m_Quando = Quando::NoTurno;
    Ref<EntregaManager> m_Entrega; ///< Found when unset.

    bool Vestida() const { return m_Bolsa && m_Bolsa->activeSelf(); }
    void Mostrar(bool vestir);
    /// Whether it is worn in that state.
    bool Vestir(EstadoDaEntrega estado) const;

    void onEnable();
    void onLateUpdate();
    void onDisable();

private:
    struct Costas {
        Ref<Transform> Osso;
        Ref<SceneObject> Personagem;
        bool DoParceiro = false;
    };

    void AoMudarEstado(EstadoDaEntrega estado) { Mostrar(Vestir(estado)); }
    void Aplicar();
    /// Lays the bag along the back, from where its straps hold it.
    void Pendurar();
    Costas AcharAsCostas();
    Ref<SceneObject> Modelo();
    void Montar(const Costas& costas);
    void Medir(const Costas& costas) const;

    Ref<EntregaManager> m_Assinado;
    Ref<SceneObject> m_Bolsa;
    Ref<Transform> m_OssoDaVez;
    float m_ProximaConferida = 0;
    bool m_QuerVestir = false;
    bool m_EraPrimeiraPessoa = false;
    bool m_AvisouQueNaoAchou = false;
    Ref<SceneObject> m_DeResources;
    bool m_ProcureiNoResources = false;
    bool m_MediuUmaVez = false;
};

} // namespace KelsaDelivery
