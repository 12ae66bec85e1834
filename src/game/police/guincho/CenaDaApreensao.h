#pragma once

#include "engine/Prelude.h"
#include "game/police/guincho/DadosDaRemocao.h"
#include "game/police/guincho/caminhao/PlanoDoGuincho.h"

namespace onfoot {
class ApproachPoint;
class CharacterMotor;
class MoveTowardsAbility;
} // namespace onfoot

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaGuincho {

class AndarComOPolicial;
class CameraDaApreensao;
class CargaDoGuincho;
class GuinchoDaCena;
class PilotoDoGuincho;
class TelaDaApreensao;

/// The impound cut-scene: a flatbed comes, takes the vehicle up its platform (ridden by the block's third officer, or
/// pulled by the winch) and drives off, while the questioning officer walks the player to the police car's boot.
/// Three state machines stepped once a frame by one routine, which the police arrest routine runs; it ends on the
/// black of the curtain, and its clean-up gives back everything it borrowed, however it ends.
class CenaDaApreensao : public std::enable_shared_from_this<CenaDaApreensao> {
public:
    static constexpr float k_TempoMaximo = 90;
    static constexpr float k_MeiaLarguraDoLeito = 1.4f;
    static constexpr float k_Cruzeiro = 12.5f;
    static constexpr float k_Freio = 2.4f;
    static constexpr float k_VelDeRe = 3;
    static constexpr float k_VelDeSaida = 11;
    static constexpr float k_FadeInteiro = 0.9f;
    static constexpr float k_FadePulado = 0.45f;

    static constexpr std::string_view k_LegendaDoAtraso = "PARCELA ATRASADA  •  VEÍCULO REMOVIDO AO PÁTIO";
    static constexpr std::string_view k_LegendaDaRoubada = "MOTO ROUBADA  •  APREENSÃO / SUSPENSÃO DA CNH";
    static constexpr std::string_view k_LegendaDoCarregamento = "VEÍCULO SENDO CARREGADO NO GUINCHO";
    static constexpr std::string_view k_LegendaDaEscolta = "ACOMPANHE O POLICIAL ATÉ A VIATURA";

    enum class Guincho {
        Esperando = 0,
        Chegando = 1,
        Pausa = 2,
        Re = 3,
        Parado = 4,
        Inclinando = 5,
        Deslizando = 6,
        Pilotando = 7,
        Puxando = 8,
        Recolhendo = 9,
        Nivelando = 10,
        Saindo = 11,
        Fim = 12,
    };
    enum class Piloto { Nenhum = 0, Indo, Montando, Sentado, Subindo, Parando, Desmontando, Saindo, Fim, Desistiu };
    enum class Escolta { AbrindoEspaco = 0, Descendo, Assentando, Aguardando, Caminhando, NoPortaMalas, Fim };

    static std::string_view NomeDe(Guincho estado);
    static std::string_view NomeDe(Piloto estado);
    static std::string_view NomeDe(Escolta estado);

    explicit CenaDaApreensao(std::shared_ptr<DadosDaRemocao> dados);
    ~CenaDaApreensao();
    CenaDaApreensao(const CenaDaApreensao&) = delete;
    CenaDaApreensao& operator=(const CenaDaApreensao&) = delete;

    // --- Set-up, main routine, shots and end ---

    /// The whole scene over many frames; it keeps the scene alive while it runs.
    Routine Rodar();
    /// Skip: the next frame goes straight to the short fade.
    void Pular();
    /// Only a left-hand-drive car can be driven up by the officer.
    bool CarroComMotorista() const;
    Vec3 CentroDoVeiculo() const;
    Vec3 PontoDaCamera(float along, float altura) const;
    void Preparar();
    void PassoDaCamera();
    /// Runs once: each step guarded, so that one failing never stops the next.
    void Limpar();
    /// The caption of the scene's start: the stolen bike's, or the late instalment's.
    std::string_view LegendaInicial() const;
    void PorLegenda(std::string_view texto);
    /// The scene is done: the escort at its end and the truck, if any, driving off.
    bool Terminada() const;

    // --- Flatbed states ---

    void PassoDoGuincho(float dt);
    void Fase(Guincho estado);
    bool Bloqueado(float desejada, bool deRe);
    void ComecarPuxada();
    float PosarNaSubida(float u);

    // --- Officer-driver states ---

    void PassoDoPiloto();
    void FaseDoPiloto(Piloto estado);
    bool PodeChamarOPiloto() const;
    void ChamarOPiloto();
    void Desistir(std::string_view motivo);
    void LargarOPiloto(bool aoPosto);
    void EsperarForaDaLente(const Ref<KelsaBlitz::PolicialDaBlitz>& policial);
    float Folga(Vec3 ponto) const;
    static float Rumo(Vec3 direcao);
    float ChaoDaPlataforma(Vec3 ponto) const;
    Vec3 DentroDoLeito(Vec3 ponto) const;
    float LateralDoPiloto() const;

    // --- Escort states ---

    void PassoDaEscolta(float dt);
    void FaseDaEscolta(Escolta estado);
    bool APe() const;
    bool CaminhadaAtiva() const;
    void IrPara(Vec3 lugar, Quat giro, float distancia, float angulo);
    void DevolverCaminhada();
    void PrepararViatura();
    void AcharTampa();
    void AbrirTampa();
    void TampaPasso(float dt);
    bool ComecarACaminhada();

    // --- Road-side plan (worked out by `PlanoDoGuincho`, with the flatbed) ---

    /// Poses the truck at (`m_A`, `m_Lat`) of its path.
    void PousarGuincho(float inclinacao);
    /// Once, when the player is on foot: the vehicle, he and the officer to the block's safe spot.
    void LevarAoLugarSeguro();

    // --- Scene-wide ---

    std::shared_ptr<DadosDaRemocao> d;
    const KelsaBlitz::LugarDaBlitz* L = nullptr;
    Ref<GuinchoDaCena> g;
    std::shared_ptr<CargaDoGuincho> m_Carga;
    Ref<CameraDaApreensao> m_Cam;
    Ref<TelaDaApreensao> m_Tela;
    bool m_Pular = false;
    bool m_Limpo = false;
    bool m_SemGuincho = false;
    bool m_LugarSeguroResolvido = false;
    Ref<SceneObject> m_Personagem;
    Ref<onfoot::CharacterMotor> m_LocomocaoDoJogador;

    // The player's walk ability and what it had before.
    Ref<onfoot::MoveTowardsAbility> m_Caminhada;
    Ref<onfoot::ApproachPoint> m_Alvo;
    Ref<onfoot::ApproachPoint> m_AlvoAntigo;
    bool m_MexeuNaCaminhada = false;
    float m_MultiAntes = 0;
    float m_InativoAntes = 0;
    bool m_TeleAntes = false;

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto;
    Ref<KelsaCarIntegration::VektDriveSource> m_Carro;

    /// The road-side plan: the truck's path, the cones hidden, the safe spot.
    PlanoDoGuincho m_Plano;

    // The flatbed.
    Guincho m_G = Guincho::Esperando;
    float m_GDesde = 0;
    float m_A = 0;
    float m_Lat = 0;
    float m_V = 0;
    float m_BloqueadoDesde = -1;
    bool m_IgnorarObstaculo = false;
    bool m_LogouSaida = false;
    float m_F0 = 0;
    float m_Lat0 = 0;
    float m_Psi0 = 0;
    float m_FFim = 0;
    float m_TPuxada = 0;

    // The escort.
    Escolta m_E = Escolta::AbrindoEspaco;
    float m_EDesde = 0;
    float m_ProximoPedido = 0;
    float m_ProximoPolicial = 0;
    float m_ProximaRetomada = 0;
    int m_Pedidos = 0;
    int m_Ponto = 0;
    int m_Retomadas = 0;
    std::vector<Vec3> m_Caminho;
    Vec3 m_PortaMalas;
    Vec3 m_LugarDoGuarda;
    Vec3 m_CentroDaCaixa;
    Vec3 m_TamanhoDaCaixa;
    float m_TraseiraDaCaixa = 0;
    Quat m_OlharDaMala = Quat::identity();
    Ref<SceneObject> m_Tampa;
    Quat m_TampaFechada = Quat::identity();
    Vec3 m_EixoDaTampa = Vec3(1, 0, 0);
    float m_AnguloDaTampa = 80;
    float m_Tampa01 = 0;
    float m_TampaAlvo = 0;
    bool m_TemViatura = false;

    // The officer who rides or drives the vehicle up.
    Piloto m_P = Piloto::Nenhum;
    float m_PDesde = 0;
    float m_PChegou = -1;
    float m_RumoDoPiloto = 0;
    float m_FAntes = 0;
    Ref<PilotoDoGuincho> m_Piloto;
    std::unique_ptr<AndarComOPolicial> m_AndarComOPolicial;
    Ref<KelsaBlitz::PolicialDaBlitz> m_PolicialPiloto;
    int m_LadoDoPiloto = -1;
    Vec3 m_LugarDoPiloto;
    Vec3 m_SaidaDoPiloto;
    Vec3 m_PeAntes;
    bool m_PilotoNoFim = false;
    bool m_Carregou = false;
    bool m_ProvouAPose = false;
    std::function<float(Vec3)> m_ChaoDaPlataforma;
    std::function<Vec3(Vec3)> m_DentroDoLeito;

    float m_T0 = 0;

private:
    static Routine Correr(std::shared_ptr<CenaDaApreensao> cena);
    void Passo(std::string_view nome, const std::function<void()>& acao);
    void Dirigir(float dt, float alvo, bool saindo);
    void Reverter(float dt);
    void MandarOPiloto();
    void SairDaPlataforma();
    void Assentar();
    void ComecarAEsperar();
    void MandarOGuarda();
    void SeguirOJogador(bool parado);
    void Caminhar(float dt);
    void IrAoPonto();
    void Chegou();
    void PrepararCaminhada();
    float Agora() const;
    float DesdeOInicio() const;
};

} // namespace KelsaGuincho
