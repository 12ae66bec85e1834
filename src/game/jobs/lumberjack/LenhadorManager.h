#pragma once

#include "engine/Prelude.h"
#include "game/jobs/dispatch/EstadoDoJogador.h"

#include <optional>

class Vekt_CarController;

namespace onfoot {
class Inventory;
struct ItemType;
} // namespace onfoot
namespace KelsaFrutas {
class CaixaNasMaos;
}
namespace KelsaReboque {
class CarretinhaAvulsa;
}
namespace KelsaTrabalhos {
class MarcadoresDoTrabalho;
}

namespace KelsaLenhador {

class ArvoreLenhaAlvo;

enum class EstadoDoLenhador : int {
    Livre = 0,
    Cortando = 1,
    LevandoLenha = 2,
    Transporte = 3,
    Descarregando = 4,
    Devolvendo = 5,
};

std::string_view NomeDoEstado(EstadoDoLenhador estado);

/// The lumberjack: trees felled with the axe in the forest, each log carried in both hands onto the trailer, the full
/// trailer towed by the required car to the wood point and unloaded log by log onto its pile, and the trailer brought
/// back to be paid.
class LenhadorManager : public Behaviour {
public:
    static constexpr std::string_view k_Dono = "Lenhador";
    static constexpr std::string_view k_ChaveDoId = "KelsaLenhador.proximoId";
    static constexpr float k_IntervaloDeMedida = 0.1f;

    std::string m_PrefixoDasArvores = "ArvoreLenha";
    std::string m_NomeDoPonto = "Ponto de lenha";
    std::string m_NomeDaCarretinha = "farmtr1";
    std::string m_NomeDaPorta = "boot_dummy";
    std::string m_CarroExigido = "monsterb";
    /// Our axe is "Itens/Machado"; the type is found by either name.
    std::string m_ItemDoMachado = "Sword";
    int m_GolpesParaDerrubar = 5;
    float m_AlcanceDoGolpe = 2.6f;
    float m_RaioDaArea = 45;
    float m_DistanciaDoCarro = 90;
    float m_AlcanceDaLenha = 2.2f;
    float m_RaioDaTraseira = 2.3f;
    float m_AtrasDaPorta = 0.9f;
    float m_RaioDoPonto = 18;
    float m_RaioParaDescarregar = 3.5f;
    float m_RaioDoMarcadorNoPonto = 30;
    float m_RaioDaDevolucao = 14;
    float m_AnguloDaPorta = 85;
    bool m_InverterAPorta = true;
    float m_TempoDaPorta = 0.6f;
    float m_Base = 150;
    float m_PorLenha = 25;
    Color m_CorDoPonto{0.55f, 0.35f, 0.15f, 1};
    Color m_CorDaDevolucao{0.4f, 0.85f, 0.3f, 1};
    bool m_Logar = false;

    static void CriarSozinho();
    static void ZerarInstancia();
    static Ref<LenhadorManager> Instancia();

    EstadoDoLenhador Estado() const { return m_Estado; }
    void AplicarTabela();
    bool Montar();
    /// The check that runs ten times a second, at once.
    void ConferirAgora();

    // The spine: start, the ground log, the pay and the end.
    void Iniciar();
    void PegarLenhaDoChao();
    void Finalizar();
    void LenhaCaiuDasMaos();
    void Encerrar(bool terminado);
    void Transicionar(EstadoDoLenhador para);
    int CentavosDoServico() const;

    // The axe and its blows.
    Asset<onfoot::ItemType> Machado();
    void EquiparOMachado();
    void GuardarOMachado();
    void TirarOMachado();
    void LigarOEventoDoGolpe(Ref<SceneObject> jogador);
    void DesligarOEventoDoGolpe();
    void AoUsarItem(Asset<onfoot::ItemType> item);
    void GolpeNaArvore(Ref<ArvoreLenhaAlvo> arvore);
    /// Our items swing one way only, so there is never an extra attack to switch off.
    void SoOPrimeiroAtaque(const Asset<onfoot::ItemType>& item);
    void ConferirOMachado();
    void ConferirGolpePendente();
    void ManterUmAtaqueSo();

    // The trailer.
    void ResolverCarretinha(std::vector<std::string>* falta);
    static std::vector<Ref<SceneObject>> FilhosComPrefixo(const Transform& raiz, std::string_view prefixo);
    static void EmpilharDeBaixoParaCima(std::vector<Ref<SceneObject>>& pilha, const Transform& ponto);
    static Ref<Transform> Achar(const Transform& raiz, std::string_view nome);
    static bool MesmoNome(std::string_view nome, std::string_view procurado);
    void MedirAPorta();
    /// How long the door takes; 0 when it is missing or already so.
    float Porta(bool abrir);
    bool AtrasDaCarretinha();
    void MarcarATraseira();
    void ColocarNaCarretinha();
    void PegarDaCarretinha();
    void Descarregar();

    // What the driver and the tests read.
    bool Montado() const { return m_Montado; }
    int Total() const { return m_Total; }
    int NaCarretinhaAgora() const { return m_NaCarretinhaAgora; }
    int Descarregadas() const { return m_Descarregadas; }
    bool Ocupado() const { return m_Ocupado; }
    const std::vector<Ref<ArvoreLenhaAlvo>>& Arvores() const { return m_Arvores; }
    Ref<KelsaReboque::CarretinhaAvulsa> Carretinha() const { return m_Carretinha; }
    Ref<Transform> Ponto() const { return m_Ponto; }
    Ref<Transform> PortaDaCarretinha() const { return m_Porta; }
    Vec3 EixoDaPorta() const { return m_EixoDaPorta; }
    Vec3 TraseiraNoMundo() const;
    Vec3 OrigemDaCarretinha() const { return m_OrigemDaCarretinha; }
    Ref<KelsaFrutas::CaixaNasMaos> Maos() const { return m_Maos; }
    bool Segurando() const;
    /// Ground, hands, trailer and pile: together always the job's count once it runs.
    struct Contagem {
        int Chao = 0, Maos = 0, Carretinha = 0, Pilha = 0;
    };
    Contagem Contar() const;

    void onCreate();
    void onStart();
    void onUpdate();
    void onDisable();
    void onDestroy();

private:
    friend struct LenhadorTeste;

    void Tick();
    void AtualizarMarcadores();
    void Dizer(std::string_view mensagem);
    void Pedir(std::string_view mensagem, std::string_view rotulo, void (LenhadorManager::*acao)());
    /// Into one kept buffer, so that the banner's texts allocate nothing once it has grown.
    template <class... Partes> std::string_view Escrever(fmt::format_string<Partes...> forma, Partes&&... partes) {
        m_Texto.clear();
        fmt::format_to(std::back_inserter(m_Texto), forma, std::forward<Partes>(partes)...);
        return m_Texto;
    }
    void Segurar(const std::string& mensagem, float segundos);
    void LimparMinhaTarja();
    void Log(const std::string& texto) const;
    Ref<Vekt_CarController> CarroExigidoPerto();
    Ref<Vekt_CarController> CarroExigido();
    void IndicarOCarro();
    Ref<ArvoreLenhaAlvo> LenhaMaisPerto();
    static Vec3 PosicaoDe(const SceneObject& lenha);
    bool PertoDoPonto();
    bool CarretinhaNoPonto() const;
    bool CarretinhaSumiu() const;
    Ref<onfoot::Inventory> Inventario() const;
    Vec3 CentroDaPorta() const;
    Routine GirarAPorta(bool abrir);
    Routine Esperar(float segundos);
    Routine SequenciaDeCarga();
    Routine SequenciaDeDescarga();

    EstadoDoLenhador m_Estado = EstadoDoLenhador::Livre;
    std::optional<KelsaDelivery::EstadoDoJogador> m_Quem; ///< Made at creation.
    Ref<KelsaFrutas::CaixaNasMaos> m_Maos;
    std::vector<Ref<ArvoreLenhaAlvo>> m_Arvores;
    std::vector<Ref<SceneObject>> m_NaCarretinha;
    std::vector<Ref<SceneObject>> m_NoPonto;
    Ref<Transform> m_Ponto;
    Ref<KelsaReboque::CarretinhaAvulsa> m_Carretinha;
    Vec3 m_CentroDaArea;
    int m_Total = 0;
    bool m_Montado = false;
    int m_NaCarretinhaAgora = 0;
    int m_Descarregadas = 0;
    Ref<ArvoreLenhaAlvo> m_ArvoreDaLenhaNaMao;
    bool m_LenhaDaCarretinhaNaMao = false;
    Vec3 m_OrigemDaCarretinha;
    int m_IdDoServico = 0;
    float m_ProximaMedida = 0;
    bool m_Ocupado = false;
    bool m_TarjaMinha = false;
    std::string m_Texto;
    Ref<KelsaTrabalhos::MarcadoresDoTrabalho> m_Marcadores;
    Ref<Vekt_CarController> m_CarroPerto;
    float m_ProximaBuscaDoCarro = 0;

    // The axe.
    Asset<onfoot::ItemType> m_Machado;
    bool m_AdicioneiOMachado = false;
    float m_ConferirMachadoEm = -1;
    bool m_AvisouMachado = false;
    Ref<SceneObject> m_JogadorComEvento;
    Ref<onfoot::Inventory> m_InventarioComEvento;
    Ref<ArvoreLenhaAlvo> m_GolpePendente;
    float m_GolpePendenteEm = 0;
    float m_ProximoUmAtaque = 0;

    // The trailer's door.
    Ref<Transform> m_Porta;
    Quat m_PortaFechada;
    Vec3 m_EixoDaPorta = Vec3::right();
    Vec3 m_TraseiraLocal;
    bool m_PortaAberta = false;
    bool m_PortaMedida = false;
    RoutineHandle m_GiroDaPorta;
    RoutineHandle m_Sequencia;
};

} // namespace KelsaLenhador
