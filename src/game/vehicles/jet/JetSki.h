#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}

namespace KelsaJet {

class CarretinhaDoJet;
class SomDoJet;
class SprayDoJet;

/// The jet ski: born on its trailer, it slides off into the sea, floats and is driven by forces on its body, is
/// winched back into its bay, and is taken back to open water when stranded. The only writer of its own pose.
class JetSki : public Behaviour {
public:
    enum class Fase { NaCarretinha = 0, Soltando = 1, NaAgua = 2, Prendendo = 3 };

    static constexpr float k_Massa = 360;
    static constexpr float k_Empuxo = 4200;
    static constexpr float k_VelocidadeMaxima = 30;
    static constexpr float k_EmpuxoDeRe = 1700;
    static constexpr float k_ReMaxima = 3.2f;
    static constexpr float k_BicoMaximo = 16;
    static constexpr float k_Mola = 2600;
    static constexpr float k_MergulhoMaximo = 1.0f;
    static constexpr float k_MolaDoBordo = 4200;
    static constexpr float k_Marola = 0.05f;
    static constexpr float k_Amortece = 520;
    static constexpr float k_Planeio = 5;
    static constexpr float k_ArrastoFrente1 = 40, k_ArrastoFrente2 = 3;
    static constexpr float k_ArrastoLado1 = 900, k_ArrastoLado2 = 260;
    static constexpr float k_GiroDeAjuda = 2.9f;
    static constexpr float k_InclinacaoNaCurva = 24;
    static constexpr float k_EmbaloParaAAreia = 15.3f;
    static constexpr float k_ParadoParaBoiar = 3;
    /// How deep the hull's reference line sits when floating.
    static constexpr float Calado = 0.21f;
    /// Water deep enough to leave a stranded jet in.
    static constexpr float k_FundoParaVoltar = 1.6f;

    /// Builds the jet ski from the model node that stands on the trailer.
    static Ref<JetSki> Criar(Ref<Transform> no, Ref<CarretinhaDoJet> carretinha);
    /// The last one enabled.
    static Ref<JetSki> Atual() { return *s_Atual; }
    static void NoBoot();

    /// Builds the body from the bow, stern and nozzle nodes, each of which may be missing.
    void Montar(Ref<Transform> proa, Ref<Transform> popa, Ref<Transform> bico);
    void SetCarretinha(Ref<CarretinhaDoJet> carretinha) { m_Carretinha = carretinha; }
    void SetModelo(Ref<Transform> modelo) { m_Modelo = modelo; }

    Fase Estado() const { return m_Fase; }
    bool Boiando() const { return m_Boiando; }
    Ref<RigidBody> Corpo() const { return m_Corpo; }
    Ref<CarretinhaDoJet> Carretinha() const { return m_Carretinha; }
    Ref<Transform> Modelo() const { return m_Modelo; }
    float GuidaoSuave() const { return m_G; }
    Vec3 Fundo() const { return transform()->position(); }
    const std::array<Vec3, 8>& Pontos() const { return m_Pontos; }
    const std::array<Vec3, 7>& Bordos() const { return m_Bordos; }
    Vec3 Bico() const { return m_Bico; }
    bool TemUltimoFundo() const { return m_TemUltimoFundo; }
    bool Voltando() const { return m_Voltando; }

    /// Leaves the rest mode; nothing when not resting.
    void Acordar();
    /// Degrees, right side down positive.
    float Rolagem() const;
    int PontosMolhados() const;

    // Launch and retrieve. A refusal is a sentence for the player, or an empty text when the question does not apply.
    std::optional<std::string> PorQueNaoSolta() const;
    bool Soltar();
    /// The sea covers the stern keel by 6 cm.
    bool AguaNoCasco() const;
    std::optional<std::string> PorQueNaoPrende() const;
    bool Prender();
    void IrParaAAgua(Vec3 velocidade, Vec3 giro);
    void VoltarAoMar();
    /// Seats it on its trailer at once, wherever it is; false when it is there already or has no trailer.
    bool VoltarParaAVaga();

    /// Where a hull point `alturaNoCasco` up the hull sits when the jet floats at `p`; minus infinity off the sea.
    static float LinhaDeBoiar(Vec3 p, float alturaNoCasco);
    /// A maximum blended over 5 cm.
    static float MaiorSuave(float a, float b);
    /// The grip's radius `t` metres in from its outer end.
    static float RaioDaManopla(float t);

    // The rider's.
    float Acelerador = 0, Freio = 0, Guidao = 0;
    bool Pilotado = false;

    // Read by the rider, the camera, the sound, the spray and the screen.
    float VelocidadeKmh = 0;
    float GuinadaGrausPorSegundo = 0;
    float RolagemGraus = 0;
    float Arfagem = 0;
    float Molhado = 0;
    bool BicoNaAgua = false;
    bool NoRaso = false;
    float ProfundidadeEmbaixo = 60;
    float RotacaoDoMotor = 0;
    int VoltasAoMar = 0;
    float NoArHa = 0;
    Vec3 AceleracaoLocal;
    float BordaAcimaDaAgua = 1;

    // Model nodes for the rider.
    Ref<Transform> Assento, GuidaoE, GuidaoD, PeE, PeD, ManoplaEPonta, ManoplaEBase, ManoplaDPonta, ManoplaDBase;

    void onEnable();
    void onDisable();
    void onPhysicsStep() { PassoFixo(Time::physicsStep()); }
    void onLateUpdate() { PosarOGuidao(); }
    void onContactBegin(const Contact& contato) { AoTocar(contato); }
    void onContactStay(const Contact& contato) { AoTocar(contato); }

    /// Turns the handlebar model with the smoothed steering.
    void PosarOGuidao();

private:
    void PassoFixo(float dt);
    void AcharNos(const Transform& modelo);
    void MontarLod(const Transform& modelo);
    void Navegar(float dt);
    void Raso(float dt, float fundo);
    bool Boiar();
    void AoTocar(const Contact& contato);
    void Escorregar(float dt);
    void Guinchar(float dt);
    Routine Voltar();
    /// Where a stranded jet without a deep-water memory goes: out along the deepest probe to water 1.6 m deep.
    bool AcharAguaFunda(Vec3 de, Vec3& onde) const;
    /// The heading, in degrees, of the lowest of eight bottoms 12 m around; none found counts as lowest.
    float RumoMaisFundo(Vec3 base) const;
    float Amplitude() const;

    static Static<Ref<JetSki>> s_Atual;

    Ref<RigidBody> m_Corpo;
    Ref<CarretinhaDoJet> m_Carretinha;
    Ref<Transform> m_Modelo;
    std::array<Vec3, 8> m_Pontos{};
    std::array<Vec3, 7> m_Bordos{};
    Ref<Transform> m_GuidaoPivo;
    Quat m_GuidaoRest;
    Vec3 m_EixoDoGuidao;
    float m_SinalDoGuidao = 1;
    float m_G = 0, m_A = 0, m_F = 0;
    Vec3 m_VelAnterior;
    bool m_TemVelAnterior = false;
    Vec3 m_Bico;
    Vec3 m_CentroDeMassa;
    Fase m_Fase = Fase::NaCarretinha;
    bool m_Boiando = false;
    bool m_AcordarJa = false;
    float m_ParadoDesde = -1;
    float m_DesvioDaAgua = 0;
    float m_GuidaoPosto = math::kNaN;
    Vec3 m_UltimoFundo;
    float m_UltimoFundoRumo = 0;
    bool m_TemUltimoFundo = false;
    float m_ProximoFundo = 0;
    float m_ForaDaAguaDesde = -1;
    bool m_Voltando = false;
    float m_Escorrega = 0;
    float m_SoltandoDesde = 0, m_SoltarVel = 0, m_SoltarAndou = 0;
    Vec3 m_SoltarLocal, m_SoltarPosAntes;
    Quat m_SoltarRotAntes;
    bool m_SoltarTemAntes = false;
    float m_PrendendoT = 0;
    Vec3 m_PrenderDeQ;
    Quat m_PrenderDeRot;
    Ref<SomDoJet> m_Som;
    Ref<SprayDoJet> m_Spray;
    float m_UltimaVelocidadeY = 0;
    float m_Areia = 0;
};

} // namespace KelsaJet
