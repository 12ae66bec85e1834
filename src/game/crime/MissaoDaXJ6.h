#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"
#include "engine/scene/Resources.h"

#include "game/crime/LugaresDaXJ6.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class ClipMixer;
class MeshRenderer;
class SceneObject;
} // namespace engine

namespace onfoot {
class ApproachPoint;
class CharacterControls;
class CharacterMotor;
class CrouchAbility;
class MoveTowardsAbility;
} // namespace onfoot

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace ZavivuvAzuv {
class PoliceChaseForKqoVehicleAI;
}

namespace KelsaXJ6 {

class AnimacaoDeMecanicoXJ6;
class BotaoDeSegurar;
class CaixaEletronico;
class CloseDoT;
class DesafioDaMicha;
class DesmancheDaXJ6;
class MaquinaDoMacarico;
class MercadoDoMotoca;
class MotoDaMissaoXJ6;
class PainelDaXJ6;
class PontoPiscando;
class RodaDoT;
class SonsDaXJ6;

/// The stolen-bike crime loop of the city: the bike waiting to be stolen, the lock-pick with the T, the escape, the
/// chop shop and its sale, and the walk and input lock that the cash-machine robbery borrows. One component of the
/// city scene. Its work is split by concern over the files of `missao/` and of the other crime folders.
class MissaoDaXJ6 : public Behaviour {
public:
    static constexpr int kOrder = -150;

    enum class Fase : int32_t { Procurar = 0, Micha = 1, Montar = 2, Fugir = 3 };

    // Places and scene settings.

    /// Null until the mission has its places; loaded from "XJ6/Locais" when the scene sets none.
    std::shared_ptr<LugaresDaXJ6> Locais;
    Ref<PainelDaXJ6> m_UI;
    Ref<SonsDaXJ6> m_Sons;
    Ref<AnimacaoDeMecanicoXJ6> m_Pose;
    /// The parts pile of "XJ6Roubada".
    Ref<DesmancheDaXJ6> m_ModeloDesmanche;
    /// The parts piles of the other stolen ids, found by their model.
    std::vector<Ref<DesmancheDaXJ6>> m_ModelosDesmanche;
    Ref<MercadoDoMotoca> m_Mercado;
    /// Lent to the scripted walk as its target.
    Ref<onfoot::ApproachPoint> m_PontoMecanico;
    /// Exactly five.
    std::vector<Ref<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>> m_Viaturas;
    Ref<SceneObject> m_Vendedor;

    Fase Estado = Fase::Procurar;
    /// Another feature borrows the mechanic pose: the chop shop leaves its torch-in-hand flag alone meanwhile.
    static inline Static<bool> PoseEmprestada{false};

    // The mission as the rest of the game sees it.

    static Ref<MissaoDaXJ6> Instancia();
    /// The mission holds the player's input for one of its own interactions.
    static bool Interagindo();
    /// A respawn takes him away from it: a walk to the ignition, a part or a cash machine, a planting or a cut ends
    /// without the refusal that a blocked way shows, and the controls are his again.
    void Largar();
    bool MercadoAberto() const;
    /// The panel, sounds, pose, seller, market and walk target are set, and there are exactly five chase cars.
    bool PreparadaNaCena() const;
    bool PertoDoVendedor(Vec3 posicao, float distancia) const;
    Ref<SceneObject> Vendedor() const { return m_Vendedor; }
    Ref<AnimacaoDeMecanicoXJ6> PoseDoMecanico() const { return m_Pose; }
    /// It shows an action on its bottom strip.
    bool TemAcaoNaTarja() const;
    /// Closes every screen, pose, wheel and close-up it has open, and frees the player.
    void Fechar();
    /// Ends a theft attempt; `manterMoto` keeps a locked bike where it stands.
    void Falhar(std::string motivo, bool manterMoto);
    void CriarVendedor();
    /// Opens the black-market screen beside the seller.
    void Loja();

    // The frame step and its parts.

    void AtualizarContexto();
    void AtualizarPartida();
    void ChamarPoliciaNoFim(std::string motivo);
    void ConcluirRoubo();
    void EscreverHud();
    /// "FUGA CONCLUÍDA" money and the like: a notice through the panel, published as well.
    void Aviso(std::string_view texto, bool sucesso = false);
    static std::string_view PorCento(int porcento);
    static void MontarNomes();
    std::string_view DetalheDoCorte(int pecas, int porcento);
    std::string_view FraseDoRoubo(int centavos);

    // Arrest events.

    void AoPrender();
    void AoSoltar();
    void AoLevar(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo);
    /// Takes the bike lost to the police out of the world, once no arrest holds him.
    void RetirarPerdida();

    // Self-mount, once the lock gives way; the start routine is `onStart`.

    Routine MontarSozinho();

    // The player lock and the scripted walk.

    void Travar(bool cameraLivre);
    void Destravar();
    /// What a released lock gives back, at the end of the frame it was released in.
    void DevolverControles();
    bool EstaAPe(Ref<SceneObject> jogador) const;
    bool IniciarCaminhada(Vec3 p, Quat r);
    void AtualizarCaminhada();
    void PararCaminhada();
    void CancelarCaminhada();
    Vec3 NoChaoDoMecanico(Vec3 p) const;
    bool AproximarDoCaixa(Ref<CaixaEletronico> caixa);
    void ComecarInteracao(Vec3 alvo);
    void AtualizarPlantio(float progresso);
    void TerminarInteracao();
    Quat GiroDoTrecho() const;

    // The bike to steal.

    const std::vector<LugaresDaXJ6::Vaga>& Pontos();
    void NascerMoto();
    /// Forks the model's draw from the shared random stream, as the game is assembled.
    static void InstalarSorteio();
    void AtualizarMotoParada(Vec3 jogador);
    void CriarMotoParada(bool aceitarSincrono);
    void GuardarMotoParada();
    Ref<SceneObject> ReusarMotoGuardada(Vec3 p, float rumo);
    /// Lets the hidden copy go; true when there was one.
    bool SoltarMotoGuardada();
    Ref<SceneObject> GarantirMotoParada();
    Ref<SceneObject> MontarMoto(Ref<SceneObject> modelo, Vec3 p, float rumo, bool liberada);
    Ref<SceneObject> NovaMoto(Vec3 p, float rumo, bool liberada);
    bool VisivelNaCamera(Ref<SceneObject> moto);
    /// The nearest spot closer than k_NascerPerto, but not at his side, where no vehicle stands and, when asked, out
    /// of the camera's sight; -1 without one.
    int VagaBoa(Vec3 jogador, bool foraDaVista);
    bool VagaOcupada(Vec3 p) const;
    /// The camera test of a bike standing at that point; the bike's own colliders, when given, do not hide it.
    bool PontoVisivel(Vec3 onde, Ref<Transform> moto);

    // The police call.

    bool PoliciaPronta() const;
    bool AcionarPolicia(bool continuarPerseguicao);
    int PorViaturasPendentes(Vec3 jogador, int quantas);
    void AtualizarViaturasPendentes(Vec3 jogador);
    float DistanciaDaPolicia(Vec3 p) const;

    // The lock-pick.

    void IniciarMicha();
    bool IrAteAIgnicao();
    void ComecarMicha();
    void Clicar();
    void DesistirDoT();
    void ErrouTres();
    void AoGirarOT();
    Vec3 PontoDaIgnicao(Ref<SceneObject> moto) const;
    Vec3 EixoDoMiolo(Ref<SceneObject> moto) const;
    bool MioloDoPointT(Ref<SceneObject> moto, Vec3& ponto, Vec3& eixo) const;
    Ref<Transform> GuidaoDe(Ref<SceneObject> moto) const;
    static Ref<Transform> AcharFilho(Ref<Transform> raiz, std::string_view nome);
    Vec3 LugarParaOT(Ref<SceneObject> jogador, int lado, Vec3 ignicao, Vec3 eixo) const;
    void FecharClose();
    Ref<RodaDoT> Roda() const { return m_Roda; }

    // The chop shop.

    void AoDesmanchar();
    void PorNaBancada(Ref<KelsaVeiculos::VeiculoDaGaragem> moto);
    void AtualizarDesmanche(Ref<SceneObject> jogador);
    bool SegurandoDesmanche() const;
    /// E held at the bench, with no screen over the game.
    bool TeclaDoDesmanche() const;
    void ComecarASegurar(Ref<SceneObject> jogador);
    void ComecarCorte();
    void AvancarCorte();
    void PararDeSegurar();
    void FimDoCorte();
    void InterromperDesmanche();
    void PararAgachamento();
    void TerminarBateria();
    bool LugarDeTrabalho(Vec3& ponto, Quat& giro);
    float LarguraDaMoto(Vec3 o, Vec3 a, Vec3 f, float L);
    bool LugarDoMecanicoLivre(Vec3 p) const;
    Vec3 AlvoDaVez() const;
    Vec3 PontoDaVez() const;
    Vec3 ContatoDaVez() const;
    std::string_view TextoDaVez();
    float ProgressoDaVez() const;
    Ref<DesmancheDaXJ6> ModeloDesmanche(std::string_view id);
    /// The id names a stolen bike whose pile is among the resources: a stored model can choose nothing else.
    static bool ModeloDefinido(std::string_view id);
    /// The wait for the rider to get off at the bench, after the work step.
    void EsperarDescer();
    void ExecutarDesmanche();
    /// The sale card's sell callback: an error text, or nothing when sold.
    std::optional<std::string> VenderPecas(bool dobro);
    void SoltarDesmanche();
    void PainelDesmanche();
    void RestaurarDesmanche();
    Ref<KelsaVeiculos::VeiculoDaGaragem> AcharSuaMoto() const;
    Ref<KelsaVeiculos::VeiculoDaGaragem> AcharVeiculoProprio() const;
    /// A bike stands on the bench or a parts pile lies there: where, and how far to keep away.
    static bool BancadaEmUso(Vec3& centro, float& raio);
    bool ComecarCaminhada();
    Ref<BotaoDeSegurar> BotaoDoDesmanche() const { return m_Segurar; }
    Ref<PontoPiscando> PontoDoDesmanche() const { return m_Ponto; }
    Ref<KelsaVeiculos::VeiculoDaGaragem> NaBancada() const { return m_NaBancada; }
    bool CortandoNoDesmanche() const { return m_Cortando; }
    Ref<DesmancheDaXJ6> PecasDoDesmanche() const { return m_Desmanche; }
    Ref<MaquinaDoMacarico> Maquina() const { return m_Maquina; }

    // Hooks.

    void onCreate();
    void onEnable();
    Routine onStart();
    void onUpdate();
    void onLateUpdate();
    void onDisable();
    void onDestroy();

    /// Clears the one instance: the program's start-up.
    static void Zerar();

    // The mission's own state.

    std::string m_ModeloAtual = "XJ6Roubada";
    std::string m_IdPerdido;
    bool m_PerdaPendente = false;
    std::string m_Rotulo;
    Callback<> m_Contexto;
    Ref<SceneObject> m_Moto;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Ponte;
    Ref<MotoDaMissaoXJ6> m_Trava;
    std::shared_ptr<DesafioDaMicha> m_Desafio;
    Transient<std::shared_ptr<ClipMixer>> m_NpcGraph;
    Ref<Animator> m_AnimadorDoVendedor;
    float m_NascerAte = 0;
    float m_ProximaOlhada = 0;
    bool m_Planejada = false;
    bool m_RetirarQuandoDescer = false;
    bool m_AvisouVeiculoProprio = false;
    bool m_IndoAMicha = false;
    bool m_Girando = false;
    bool m_PoliciaVeio = false;
    bool m_PediuPartida = false;
    float m_LiberadaEm = 0;
    float m_MontouEm = -1;
    int m_ChaveDoDetalhe = -1;
    std::string m_DetalheDoCorte;
    int m_RouboDaFrase = -1;
    std::string m_FraseDoRoubo;

    static constexpr std::string_view k_UltimoModelo = "KelsaXJ6.v1.ultimoModeloDeRoubar";

    // The player lock and the scripted walk.

    Ref<onfoot::MoveTowardsAbility> m_Caminhada;
    Ref<onfoot::ApproachPoint> m_PontoAnterior;
    Ref<onfoot::CharacterControls> m_Handler;
    Ref<onfoot::CharacterMotor> m_Locomocao;
    Vec3 m_Fixo;
    Quat m_RotacaoFixa;
    bool m_Aproximando = false;
    float m_ChegarAte = 0;
    bool m_TeleporteAnterior = false;
    bool m_CaminhadaInputAnterior = false;
    float m_TimeoutAnterior = 0;
    Ref<CaixaEletronico> m_CaixaEmInteracao;
    std::vector<Vec3> m_RotaDoCaixa;
    int m_TrechoDoCaixa = 0;
    Ref<SceneObject> m_InputEm;
    bool m_Devolver = false;
    bool m_CameraLivre = false;
    bool m_GameplayAntes = false;
    bool m_CursorAntes = false;
    bool m_CursorVisivel = true;
    Vec3 m_PosAnterior;
    float m_ConferirParadoEm = 0;
    /// A released lock gives the controls back at the end of the frame, so that the tap that freed him is no jump.
    bool m_DevolverNoFim = false;
    /// What the gameplay input goes back to then: -1 as it is, else off or on.
    int m_GameplayAoDevolver = -1;

    // The bike to steal.

    static constexpr float k_NascerPerto = 160;
    static constexpr float k_SumirLonge = 260;
    static constexpr float k_CarregarPerto = 320;
    static constexpr float k_MudarDePonto = 90;
    static constexpr float k_PedirDepoisDe = 10;
    static constexpr float k_NascerDepoisDe = 20;
    static constexpr std::string_view NomeDoPonto = "MotoEstacionada";

    Vec3 m_PlanoPos;
    float m_PlanoRumo = 0;
    int m_UltimaVaga = -1;
    float m_ProximaMedidaDaMoto = 0;
    Transient<std::shared_ptr<ResourceLoad<Ref<SceneObject>>>> m_PedidoDoModelo;
    /// The loaded model's engine sounds were asked for.
    bool m_SomPreparado = false;
    float m_EntrouEm = -1000;
    Ref<SceneObject> m_MotoGuardada;
    std::string m_ModeloGuardado;
    std::optional<std::vector<LugaresDaXJ6::Vaga>> m_Pontos;
    Transient<std::array<RayHit, 8>> m_ToquesDaVista;

    // The police call.

    std::vector<Ref<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>> m_ViaturasPendentes;
    float m_ProximaViatura = 0;

    // The lock-pick.

    Vec3 m_Ignicao;
    Vec3 m_LugarDoCorpo;
    Ref<RodaDoT> m_Roda;
    Ref<CloseDoT> m_Close;

    // The chop shop.

    static constexpr std::string_view PastaDoDesmanche = "XJ6/Desmanche/";
    static constexpr float k_TempoDaBateria = 1.8f;
    static constexpr float k_PertoDaPeca = 3.4f;
    static constexpr float k_LongeDoDesmanche = 30;
    static constexpr float k_CorpoAFrente = 0.7f;

    Ref<DesmancheDaXJ6> m_DesmancheCarregado;
    Ref<DesmancheDaXJ6> m_Desmanche;
    Ref<onfoot::CrouchAbility> m_Agachar;
    bool m_Agachou = false;
    Ref<KelsaVeiculos::VeiculoDaGaragem> m_NaBancada;
    float m_TempoDaBateria = 0;
    bool m_CortandoBateria = false;
    bool m_Cortando = false;
    bool m_AndandoParaPeca = false;
    int m_LadoDaBateria = 1;
    Ref<BotaoDeSegurar> m_Segurar;
    Ref<PontoPiscando> m_Ponto;
    Ref<MaquinaDoMacarico> m_Maquina;
    int m_TextoDaEtapa = -2;
    std::string m_TextoDaVez;
    std::vector<Ref<MeshRenderer>> m_MalhasDaMoto;
    bool m_Descendo = false;
    float m_DescerAte = 0;
};

} // namespace KelsaXJ6
