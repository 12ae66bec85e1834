#pragma once

#include "game/world/lights/vehicle/LuzesDoVeiculo.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
class ParaBarroDanificavel;
class RLDaMoto;
} // namespace KelsaBikeIntegration

namespace KelsaLuzes {

class LentesDaMoto;

/// A bike's lamps, found on any model and worked by the rider's keys and buttons. It sits beside the drive source.
class LuzesDaMoto : public LuzesDoVeiculo {
public:
    /// Blinks the hazard whatever the rider chose, as an alarm does.
    bool AlertaForcado = false;

    bool FarolLigado() const override { return m_Farol; }
    bool Freando() const override;
    bool DoJogador() const override { return Montado(); }
    bool Operante() const override;
    bool FarolAlto() const override { return m_Alto; }
    Pisca EstadoDoPisca() const override { return AlertaForcado ? Pisca::Alerta : m_Pisca; }
    bool SetasTraseirasInteiras() const override;
    bool FrenteInteira() const override { return m_FrenteInteira; }
    bool SetasDianteirasInteiras() const override;
    bool LanternaInteira() const override;
    float BrilhoConjugado() const override;
    void DesligarSeta() override;
    Ref<LampadaDeVeiculo> BrilhoNoChao() const override { return m_Lanternas.empty() ? nullptr : m_Lanternas.front(); }

    bool Montado() const;
    /// Switches that signal on, or off when it already is.
    void Alternar(Pisca pisca) { m_Pisca = m_Pisca == pisca ? Pisca::Nenhum : pisca; }

    /// The stored setting that keeps the turn signals of every bike dimly lit.
    static bool SetaConjugada();
    static void AlternarConjugada();
    static void ZerarMoto();

    // For the workshop's parts. Requests made before the lamps exist wait for them.
    void FrenteForaDaMoto(bool fora);
    void ApontarFarois(std::vector<Ref<Transform>> pontos);
    /// Without both anchors the signals go back to where they were built.
    void ApontarSetasDaFrente(Ref<Transform> esquerda, Ref<Transform> direita, Ref<Renderer> dono);
    void TrocarLenteDaFrente(Ref<Renderer> lente);

    void onCreate();
    void onDisable();
    void onLateUpdate();

protected:
    void MontarLampadas() override;
    LayerMask MascaraBase() const override;
    Ref<Transform> RaizDoVeiculo() const override;
    Ref<Transform> RumoDoVeiculo() const override;

private:
    struct PoseDaSeta {
        Ref<LampadaDeVeiculo> lampada;
        bool esquerda;
        Ref<Transform> pai;
        Pose local;
    };

    // LuzesDaMoto.cpp
    void LerControles();
    void LerAlerta();
    void SoltarControles();
    bool LerFrente() const;
    bool ParaBarroFora() const;

    // BikeMounting.cpp
    Ref<Transform> Marcador(std::string_view nome) const { return AcharFilho(transform(), nome); }
    bool NoParaBarro(Ref<Transform> peca) const;
    void MontarFrente(const LentesDaMoto& lentes, Ref<Transform> frente, Quat rotacao);
    void MontarTraseira(const LentesDaMoto& lentes, Ref<Transform> corpo);
    void TrocarPorAjuste(bool frente, Ref<Transform> pai);
    void VigiarLente(Ref<Renderer> lente);
    void AplicarFarois();
    void AplicarSetas();

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Ponte;
    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<KelsaBikeIntegration::ParaBarroDanificavel> m_ParaBarro;
    Ref<KelsaBikeIntegration::RLDaMoto> m_RL;

    bool m_Farol = false;
    bool m_Alto = false;
    Pisca m_Pisca = Pisca::Nenhum;
    bool m_EstavaMontado = false;
    bool m_ConjugadaAcesa = false;
    float m_AlertaDaTeclaDesde = -1; ///< Unscaled; negative while the key is up.
    bool m_AlertaDaTeclaLongo = false;

    // The parts that carry the lamps, and take them along when they break.
    Ref<Transform> m_Corpo;
    Vec3 m_MeioDaLente; ///< Of the tail lamp, in the space of `m_Corpo`.
    bool m_LanternaNoParaBarro = false;
    bool m_SetasNoParaBarro = false;
    Ref<Renderer> m_LenteDaFrente;
    bool m_VigiaAFrente = false;
    bool m_FrenteInteira = true;
    bool m_FrenteFora = false;
    Ref<Transform> m_OrigemSetaFrenteE, m_OrigemSetaFrenteD;
    bool m_SetasSeguemAFrente = true;
    Ref<Renderer> m_PecaDasSetasDaFrente;

    // The workshop's requests.
    bool m_LampadasProntas = false;
    Ref<Transform> m_SetaPedidaE, m_SetaPedidaD;
    Ref<Renderer> m_DonoPedidoDasSetas, m_DonoMedidoDasSetas;
    std::vector<PoseDaSeta> m_PoseMedidaDasSetas;
    Ref<Renderer> m_LentePedida;
    std::vector<Ref<Transform>> m_FaroisPedidos;
};

} // namespace KelsaLuzes
