#pragma once

#include "engine/Prelude.h"
#include "game/world/lights/vehicle/Pisca.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace KelsaLuzes {

class LampadaDeVeiculo;

/// A vehicle's lamps: how bright each is, the blink, and the signal that cancels itself after a turn.
/// Each kind of vehicle answers for its own state and builds its own lamps.
class LuzesDoVeiculo : public Behaviour {
public:
    using Pisca = KelsaLuzes::Pisca;

    static constexpr Color k_Branco{1, 0.96f, 0.86f};
    static constexpr Color k_Vermelho{1, 0.04f, 0.02f};
    static constexpr Color k_Ambar{1, 0.42f, 0.02f};
    static constexpr Color k_BrancoDaRe{0.95f, 0.97f, 1};

    /// The enabled ones, in the order in which they were enabled.
    static Static<std::vector<Ref<LuzesDoVeiculo>>> Todos;
    /// Those of the vehicle that the player is driving.
    static Ref<LuzesDoVeiculo> DoJogadorAgora();

    virtual bool FarolLigado() const = 0;
    virtual bool Freando() const = 0;
    virtual bool DoJogador() const = 0;
    /// In use and upright.
    virtual bool Operante() const { return true; }
    virtual bool FarolAlto() const { return false; }
    virtual bool DeRe() const { return false; }
    virtual Pisca EstadoDoPisca() const { return Pisca::Nenhum; }
    virtual bool SetasTraseirasInteiras() const { return true; }
    virtual bool FrenteInteira() const { return true; }
    virtual bool SetasDianteirasInteiras() const { return FrenteInteira(); }
    virtual bool LanternaInteira() const { return true; }
    /// The level of a turn signal between blinks.
    virtual float BrilhoConjugado() const { return 0; }
    /// The hazard stays on.
    virtual void DesligarSeta() {}
    /// 0 to 1; the first half is lit.
    virtual float RelogioDoPisca() const { return m_RelogioDoPisca; }
    /// The lamp that throws red on the ground.
    virtual Ref<LampadaDeVeiculo> BrilhoNoChao() const { return nullptr; }
    /// What its rear lamps throw on a cloud just behind it (its exhaust, its tyres' smoke): where they stand, on the
    /// mean of how lit each is, and their colours summed as lit, in light; black while none is lit.
    std::pair<Vec3, Color> LuzTraseira() const;

    bool PiscaAceso() const { return EstadoDoPisca() != Pisca::Nenhum && RelogioDoPisca() < 0.5f; }
    LayerMask MascaraDoChao() const { return MascaraBase(); }
    /// The vehicle's own colliders, as they were when first asked for.
    const std::set<Ref<Collider>>& Proprios();
    /// Where the headlight's beam starts.
    Ref<Transform> Feixe() const { return m_Feixe; }
    bool FeixeAceso() const { return m_Feixe && Operante() && FarolLigado() && FrenteInteira(); }

    /// A box in the renderer's space, seen from `espaco`.
    static Bounds BoundsNoEspaco(const Transform& espaco, const Renderer& renderer, const Bounds& local);
    static bool EVidro(const Material* material);
    /// By name in any case, `raiz` and inactive objects included.
    static Ref<Transform> AcharFilho(Ref<Transform> raiz, std::string_view nome);
    static void Zerar();

    void onEnable();
    void onDisable();
    void onStart();
    void onLateUpdate();

protected:
    using Lampadas = std::vector<Ref<LampadaDeVeiculo>>;

    // The sides of the glows, in metres.
    static constexpr float k_BrilhoDoFarol = 0.7f;
    static constexpr float k_BrilhoDoFarolDuplo = 0.32f;

    virtual void MontarLampadas() = 0;
    virtual void AoJogadorSair() { DesligarSeta(); }
    virtual LayerMask MascaraBase() const { return Layers::bit(0) | Layers::bit(4); }
    virtual Ref<Transform> RaizDoVeiculo() const { return transform(); }
    virtual Ref<Transform> RumoDoVeiculo() const { return RaizDoVeiculo(); }

    Ref<LampadaDeVeiculo> NovoFarol(Ref<Transform> pai, Vec3 posicaoLocal, Quat rotacaoLocal, float tamanho);
    Ref<LampadaDeVeiculo> NovaLanterna(Ref<Transform> pai, Vec3 posicaoLocal, Quat rotacaoLocal);
    Ref<LampadaDeVeiculo> NovaSeta(Ref<Transform> pai, Vec3 posicaoLocal, Quat rotacaoLocal, bool esquerda,
                                   bool traseira);
    Ref<LampadaDeVeiculo> NovaLuzDeRe(Ref<Transform> pai, Vec3 posicaoLocal, Quat rotacaoLocal);
    Ref<Transform> NovoFeixe(Ref<Transform> pai, Vec3 posicaoLocal, Quat rotacaoLocal);
    bool EhTraseira(const Ref<LampadaDeVeiculo>& seta) const { return std::ranges::count(m_SetasTraseiras, seta) > 0; }

    // Any of these may have been destroyed with the part that carried it.
    Lampadas m_Farois, m_Lanternas, m_SetasEsquerdas, m_SetasDireitas, m_LuzesDeRe;
    Lampadas m_SetasTraseiras; ///< Also in the list of their side.
    Ref<Transform> m_Feixe;

private:
    void AtualizarPisca();
    void CancelarDepoisDaCurva();
    void AcenderSetas();

    float m_RelogioDoPisca = 0;
    Pisca m_PiscaAnterior = Pisca::Nenhum;
    float m_CurvaDaSeta = 0; ///< Degrees turned towards the signalled side.
    float m_RumoAnterior = 0;
    bool m_DoJogadorAntes = false;
    bool m_Montado = false;
    Transient<std::optional<std::set<Ref<Collider>>>> m_Proprios;
};

} // namespace KelsaLuzes
