#pragma once

#include "engine/Prelude.h"
#include "framework/onfoot/DriveSource.h"
#include "game/vehicles/car_bridge/AjustesDoMotorista.h"
#include "game/vehicles/car_bridge/EstadoDoMotorista.h"

namespace engine {
enum class ParameterKind;
}

namespace KelsaVeiculos {
class BotaoDeIgnicao;
}

namespace onfoot {
class CharacterMotor;
enum class IkSlot;
} // namespace onfoot

namespace KelsaCarIntegration {

/// Lets the player get into the car on its object, drive it and get out.
///
/// It never steers: while he drives, the car is the player's vehicle and its own input moves it. This class has all
/// that lies around that: the way to a door, the doors, the body's fit to the seat, the key, the camera and the exit.
class VektDriveSource : public Behaviour, public onfoot::DriveSource, public AjustesDoMotorista {
public:
    using Personagem = Ref<SceneObject>;

    Ref<Transform> vehicle() override { return transform(); }
    Ref<Transform> DriverLocation() override;
    std::vector<Ref<Collider>> Colliders() override { return m_Colliders; }
    int AnimatorID() override { return m_IdEmUso; }
    void EnterVehicle(Ref<onfoot::DriveAbility> ability) override;
    void EnteredVehicle(Ref<onfoot::DriveAbility> ability) override;
    void ExitVehicle(Ref<onfoot::DriveAbility> ability) override;
    void ExitedVehicle(Ref<onfoot::DriveAbility> ability) override;

    Ref<Vekt_CarController> Carro() const { return m_Car; }
    Ref<Transform> Volante() const { return m_Volante; }
    bool Dirigindo() const { return m_Dirigindo; }
    bool Deslizando() const;
    /// Seconds since the last driver left; infinite while one drives.
    float ParadoHa() const;
    /// After the car's colliders have changed.
    void RecolherColisoresAgora();

    // Getting in

    /// The door to walk to; null, with the reason, when there is none.
    Ref<onfoot::ApproachPoint> PontoDeEntradaPara(Personagem personagem, std::string& motivo);
    void PrepararAproximacao(Personagem personagem);
    void AproximacaoAbandonada();
    /// After the body has changed.
    void RecalcularPontoDeEntrada();
    /// What to add to this frame's movement, which would end at `raiz`; nothing unless the entry is armed.
    std::optional<Vec3> ServoDaEntrada(Vec3 raiz, Vec3 movimentoDoClipe);
    /// Degrees to add to this frame's turn.
    std::optional<float> GiroDaEntrada();
    float ProgressoDaEntrada() const;
    Ref<Transform> AlvoDaSubida() const { return m_DriverLocation; }

    // Ignition

    bool Ligada() const { return m_Ignicao.ligada; }
    bool PodeLigar() const { return !m_Ignicao.ligada && ChaveLivre(); }
    bool PodeDesligar() const { return m_Ignicao.ligada && ChaveLivre(); }
    void Ligar();
    void DesligarNaChave();
    void GirarChave();

    // Getting out

    /// Starts the driver's exit, if there is one.
    void PedirSair();
    bool ParadoParaSair() const;
    /// His own side unless it is blocked; null when both are.
    Ref<onfoot::ApproachPoint> EscolherLadoDeSaida(Personagem personagem);
    Ref<Transform> AlvoDeSaida() const { return m_Saida.alvo; }
    bool SaindoPeloPassageiro() const { return m_Saida.peloPassageiro; }
    bool SaidaArmada() const { return m_Saida.armada; }
    /// Why a side was last refused, for diagnostics.
    const std::string& MotivoDaRecusa() const { return m_Saida.motivoDaRecusa; }
    bool PrecisaDaTravessia(Personagem personagem) const;
    void ComecarTravessiaDeSaida();
    std::optional<Vec3> ServoDaSaida(Vec3 raiz);
    float ProgressoDaSaida() const;
    Vec3 InicioDaSaida() const { return transform()->transformPoint(m_Saida.inicioLocal); }
    /// Where he will stand.
    Vec3 PivoDeSaida() const { return transform()->transformPoint(m_Saida.pivoLocal); }
    void CimaDoMundoNoPiloto();

    // Doors

    bool TemPortaParaAbrir() const { return m_PivoDaPorta || m_PivoDaPortaDoPassageiro || PortaAnimada(); }
    /// For scripted drivers. False when there is no such door.
    bool MexerNaPortaDoMotorista(bool abrir);

    // Set-up, as the tuning tools read it

    bool PortaDePivoExiste() const { return m_PivoDaPorta != nullptr; }
    bool PortaDoPassageiroExiste() const { return m_PivoDaPortaDoPassageiro != nullptr; }
    float AnguloDaPorta() const { return m_AnguloDaPorta; }
    bool VolanteAEsquerda() const { return m_VolanteAEsquerda; }
    Vec3 BancoDoModelo() const { return m_BancoDoModelo; }
    bool BancoDoModeloTemAltura() const { return m_BancoDoModeloTemAltura; }
    float BancoTraseiroZ() const { return m_BancoTraseiroZ; }
    bool PecasCongeladas() const { return m_PecasAutoradas; }
    Ref<Transform> AlvoDaMaoEsquerda() const { return m_AlvoDaMaoEsquerda; }
    Ref<Transform> AlvoDaMaoDireita() const { return m_AlvoDaMaoDireita; }
    Ref<Transform> AlvoDoPeEsquerdo() const { return m_AlvoDoPeEsquerdo; }
    Ref<Transform> AlvoDoPeDireito() const { return m_AlvoDoPeDireito; }
    bool AlvosDoEncaixeExistem() const {
        return m_AlvoDaMaoEsquerda && m_AlvoDaMaoDireita && m_AlvoDoPeEsquerdo && m_AlvoDoPeDireito;
    }
    bool PontoDeMontarExiste() const { return m_MountPointsRoot != nullptr; }

    /// Whether the animator has a parameter of that name and kind.
    static bool TemParametro(Ref<Animator> animador, std::string_view nome, ParameterKind tipo);
    /// The row of the door's model in the table of known handles; -1 for none.
    int IndiceDoModelo(Ref<Transform> pivo) const;

    void UsarPecasExistentes(Ref<Transform> assento, Ref<Animator> porta, int idNormal, int idEspelhado);
    void UsarIds(int idNormal, int idEspelhado);
    void CongelarPecas() { m_PecasAutoradas = true; }
    /// The door must be shut.
    void UsarPortaDePivo(Ref<Transform> pivo);
    void UsarPortaDoPassageiroDePivo(Ref<Transform> pivo);
    void UsarAnguloDaPorta(float graus) { m_AnguloDaPorta = graus; }
    void UsarLadoDoVolante(bool esquerda) { m_VolanteAEsquerda = esquerda; }
    void UsarBancoDoModelo(Vec3 bancoLocal) { m_BancoDoModelo = bancoLocal; }
    void UsarAlturaDoBanco(bool tem) { m_BancoDoModeloTemAltura = tem; }
    void UsarBancoTraseiro(float z) { m_BancoTraseiroZ = z; }
    void UsarAlvosDoEncaixe(Ref<Transform> maoEsq, Ref<Transform> maoDir, Ref<Transform> peEsq, Ref<Transform> peDir);
    void UsarVolante(Ref<Transform> aro, Vec3 eixo);

    static void ReiniciarEstaticos();

    void onCreate();
    void onEnable();
    void onStart() { onEnable(); }
    void onUpdate();
    void onLateUpdate();
    void onDisable();
    void onDestroy();

private:
    struct Macaneta {
        Vec3 ponto;
        bool rasa = false;
    };

    // VektDriveSource.cpp
    Vec3 NoCarro(Vec3 mundo) const { return transform()->inverseTransformPoint(mundo); }
    Ref<onfoot::CharacterMotor> Locomocao() const;
    void Avisar(std::string_view texto) const;
    void SoltarCarro();
    void AssumirOCarro();
    void AcompanharAproximacao();
    void AtualizarDirigindo();
    void EscolherLadoDaEntrada();
    void IgnorarColisoesComOPiloto(bool ignorar);
    static void VigiarPersonagemAPe();

    // Setup.cpp
    void CriarPecasQueFaltam();
    void AcharOVolante();
    void AcharOsAlvos();
    void GarantirAssento();
    void GarantirPontoDeMontar();
    void GarantirCameraDaRoda();
    void CriarLadoDoPassageiro();
    void MedirPosesDaPorta(int porta);
    Vec3 PosicaoDoAssento(const Bounds& corpo) const;

    // Ignition.cpp
    bool ChaveLivre() const;
    void CriarBotao();
    void EsconderBotao();
    void AcompanharOMotor();
    void AplicarTravas();
    void LerAIgnicao();
    void AoPedirPartida();
    void PartidaPeloAcelerador();
    void ManterParado();
    void LimparIgnicao();

    // CameraSwitch.cpp
    void ResolverCameraDoCarro();
    void TrocarParaCameraDoCarro();
    void AjustarCamera();
    void TrocarParaCameraDoPersonagem();

    // EntryPoints.cpp
    Ref<onfoot::ApproachPoint> LocalDeSaidaDoMotorista() const;
    Ref<onfoot::ApproachPoint> LocalDoPassageiro() const;
    Ref<onfoot::ApproachPoint> PontoDoLadoDe(Vec3 posicao) const;
    void ManterPontosDeEntradaEmPe();
    void RepararPontoDeMontar(Transform& ponto);

    // Entering.cpp
    void ArmarEntrada();
    float TempoDaEntrada();
    Vec3 RestanteDoClipe(float t) const;
    Vec3 PuxarParaOBanco(Vec3 raiz, float t) const;
    bool EntradaTerminou() const;
    void PlantarOsPesNaEntrada();

    // Doors.cpp
    Ref<Transform> Pivo(int porta) const { return porta == 0 ? m_PivoDaPorta : m_PivoDaPortaDoPassageiro; }
    int PortaEmUso() const { return m_EntrandoPeloPassageiro || m_Saida.peloPassageiro ? 1 : 0; }
    Ref<Transform> EscolherPorta() const { return Pivo(PortaEmUso()); }
    bool PortaAnimada() const { return m_AnimatorDaPorta && m_Portas.temGatilho; }
    void AoEventoDoClipe(const std::string& evento);
    void AbrirFecharPorta();
    void MoverPorta(Ref<Transform> pivo, bool abrir, bool esperarAMao);
    bool AMaoAindaNaoChegou(Ref<Transform> pivo) const;
    Routine GirarPorta(Ref<Transform> pivo, Quat alvo);
    Routine AbrirQuandoAMaoChegar(Ref<Transform> pivo, Quat alvo);
    void FecharDepoisDaSaida();
    Routine SoltarColisoesQuandoAPortaFechar();
    Vec3 OndeFicaAPorta() const;
    void SomDaPorta(bool abrir, Vec3 onde);

    // Handles.cpp
    float ForaDaFolha(const Transform& pivo) const { return math::sign(NoCarro(pivo.position()).x); }
    Ref<Transform> MacanetaAutorada(int porta) const;
    std::optional<Macaneta> MacanetaNoCarro(int porta) const;
    void PrepararAsMacanetas();
    void PorAsMacanetasNoLugar();
    void MedirAsFolhasFechadas();
    std::optional<Vec3> MacanetaParaOPonto() const;
    float FolgaDoPontoPelaMacaneta() const;

    // Grip.cpp
    void AtualizarAMaoNaMacaneta();
    void TentarPegarAMacaneta(float t);
    void ComecarAPegarAMacaneta(float t);
    Vec3 PunhoMenosNos() const;
    bool PosicionarOAlvoDaMacaneta();
    bool MaoDaMacanetaPresaPorOutro() const;
    void EscreverOPesoDaMacaneta();

    /// The reason is null for the grip's own end.
    void SoltarAMacaneta(const char* motivo, bool devolverOsPesos = true);
    Quat GirarAPalmaNaMacaneta(Quat animada);

    // Limbs.cpp
    Ref<Animator> Humanoide() const;
    Ref<onfoot::CharacterIk> ResolverIK();
    bool Preso(onfoot::IkSlot goal) const;
    void Prender(Ref<Transform> alvo, onfoot::IkSlot goal, float segundos);
    void Soltar(onfoot::IkSlot goal, float segundos);
    Ref<Transform> AlvoNoVolante(int mao) const { return mao == 0 ? m_AlvoDaMaoEsquerda : m_AlvoDaMaoDireita; }
    Ref<Transform> AlvoDaMao(int mao) const { return m_Encaixe.noColo ? m_Encaixe.colo[mao] : AlvoNoVolante(mao); }
    float VelocidadeDaSoltura() const { return 1 / math::max(m_TempoDoEncaixe, 0.05f); }
    void GuardarOsPesos();
    void DevolverOsPesosDosPes();
    void EscreverOsPesos();
    void InstalarOCorretor();
    Quat CorrigirRotacao(Limb membro, Quat rotacao);
    void CapturarARotacaoDasMaos();
    void PrenderNoColo();
    void PrenderOsMembros();
    void AvisarDosAlvosQueFaltam() const;
    void ManterOEncaixe();
    void MaosNoVolanteDuranteAEntrada();
    void PrenderAsMaosNaEntrada();
    void AndarAsMaosAteOVolante();
    void ApagarAIdaDasMaos();

    // Seat.cpp
    bool PorOBancoNaAltura(float quadril);
    void AjustarOBancoAoQuadrilConhecido();
    void AjustarOBancoAoRig(bool deslizar);
    void ComecarODeslize(Vec3 origem, float duracao);
    void ComecarATravessia(Vec3 origem, Ref<Transform> assento);
    void Deslizar();
    void TerminarATravessia();
    bool NoAssentoDeSaida(Personagem personagem) const;
    void GirarOVolante();
    void MedirOVolanteUmaVez();

    // Exiting.cpp
    bool TentarOLado(Ref<onfoot::ApproachPoint> local, bool passageiro, Personagem personagem);
    bool LadoDireito(const Transform& assento, bool doMotorista) const;
    bool TemSaidaEspelhada(Personagem personagem);
    std::optional<Vec3> PivoDeSaidaPara(const Transform& assento, bool direita, Personagem personagem);
    estado::Avanco AvancoDaSaida(Vec3 assento, bool direita, float escala) const;
    void PorNoAssentoDaSaida();
    void ArmarSaida();
    float TempoDaSaida();
    void Pousar(bool terminou);
    void LevarAoChao();

    // ExitLimbs.cpp
    void SoltarParaASaida();
    void PassarAsMaosAoClipe(float velocidade);
    void AplicarOsMembrosNaSaida();
    void PlantarOsPesNaSaida();
    void SoltarOsMembrosAosPoucos();
    void SoltarOsMembros();

    Personagem m_Piloto;
    Ref<onfoot::DriveAbility> m_Dirigir;
    bool m_Entrando = false; ///< From the first step towards the door until he is seated.
    bool m_EntrandoPeloPassageiro = false;
    bool m_Dirigindo = false;
    int m_IdEmUso = 0;
    int m_FramesDaAproximacao = 0;
    float m_InicioDaEntrada = -1;
    float m_SaiuEm = -1000;
    std::vector<Ref<Collider>> m_Colliders, m_ColisoresDoPiloto;

    Ref<Transform> m_PortaDoMotorista, m_PortaDoPassageiro; ///< The entry points.
    Ref<Transform> m_PortaEscolhida;
    std::vector<estado::PontoEmPe> m_PontosDeEntrada;
    Ref<Transform> m_AssentoDoPassageiro, m_CursorDoAssento;

    bool m_PrenderAoChegar = false; ///< The limbs wait for the clip and any slide to end.
    float m_EsperarEntradaAte = 0;
    bool m_BancoCalibrado = false;
    float m_CalibrarAte = 0;
    std::optional<Quat> m_VolanteNoRepouso;
    float m_MaiorEsterco = 0;     ///< Since the engine started.
    float m_VolantePedidoEm = -1; ///< When the player first steered hard since the engine started.

    Transient<std::shared_ptr<KelsaVeiculos::BotaoDeIgnicao>> m_Botao;
    estado::Ignicao m_Ignicao;
    bool m_PartidaPedida = false; ///< The start control of the car's own keys and gamepad was pressed.
    estado::Cameras m_Cameras;
    estado::PortaAvaliada m_PortaAvaliada;
    estado::Entrada m_Entrada;
    estado::Portas m_Portas;
    std::optional<estado::Pegada> m_Pegada;
    estado::Encaixe m_Encaixe;
    estado::Deslize m_Deslize;
    estado::Saida m_Saida;
};

} // namespace KelsaCarIntegration
