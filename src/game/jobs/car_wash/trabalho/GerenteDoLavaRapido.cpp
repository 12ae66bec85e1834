/*
 * Runs the car wash job as a state machine advanced once a frame, from offering work at the bay to
 * the customer's departure. Three kinds of wash share the washing stage: a customer's vehicle, the
 * player's own motorcycle, and one handed in by other code with a callback. Starting a wash takes
 * the shared job slot, and the paths that end it go through Encerrar, which gives the slot back.
 * The dirt layer of the current vehicle supplies the progress that drives hints, panel and
 * completion, while the panel's buttons come back as calls on the manager.
 */
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"

#include "engine/platform/Settings.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/Pausa.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/emotes/PainelDeEmotes.h"
#include "game/controls/CursorComF1.h"
#include "game/economy/Carteira.h"
#include "game/jobs/car_wash/CronometroDoLavaRapido.h"
#include "game/jobs/car_wash/ModelosDoLavaRapido.h"
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/GestoDoCliente.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"
#include "game/jobs/car_wash/ferramentas/MangueiraDaLavadora.h"
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"
#include "game/jobs/car_wash/ferramentas/PainelDoLavaRapido.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/IconesDeAcao.h"
#include "game/jobs/services/PontoDeTrabalho.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/phone/Celular.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/workshop/Vadarez.h"

namespace KelsaLavaRapido {

using KelsaTrabalhos::AvisoDeAcao;
using KelsaTrabalhos::Expediente;
using KelsaTrabalhos::Trabalhos;

namespace {

Static<Ref<GerenteDoLavaRapido>> s_Instancia;

constexpr std::string_view k_NaoAlcanca = "A mangueira não alcança. Volte para perto da lavadora.";

std::string Ponto(Vec3 p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

std::string TermineOServico() {
    return Trabalhos::Recusa();
}

void Erro() {
    KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
}

// Looks on the object itself and then among its children, inactive ones included, so a motorcycle
// whose drive source is switched off is still recognised.
Ref<KelsaBikeIntegration::LqmBikeDriveSource> FonteDe(const Ref<SceneObject>& moto) {
    if (!moto) return nullptr;
    if (auto fonte = moto->get<KelsaBikeIntegration::LqmBikeDriveSource>()) return fonte;
    return moto->getInChildren<KelsaBikeIntegration::LqmBikeDriveSource>(Inactive::Include);
}

} // namespace

Ref<GerenteDoLavaRapido> GerenteDoLavaRapido::Instancia() {
    return *s_Instancia;
}

// The area is set after the component is added, so it is not available in onCreate; onStart is the
// first place that may rely on it.
Ref<GerenteDoLavaRapido> GerenteDoLavaRapido::Criar(Ref<SceneObject> area) {
    const Ref<SceneObject> objeto = SceneObject::create("Sistema do Lava-Rapido");
    const Ref<GerenteDoLavaRapido> job = objeto->add<GerenteDoLavaRapido>();
    if (job) job->m_Area = area;
    return job;
}

const char* GerenteDoLavaRapido::NomeDaEtapa(Etapa e) {
    switch (e) {
    case Etapa::Livre: return "Livre";
    case Etapa::Chegando: return "Chegando";
    case Etapa::Lavando: return "Lavando";
    case Etapa::ClienteVindo: return "ClienteVindo";
    case Etapa::Pagando: return "Pagando";
    case Etapa::Saindo: return "Saindo";
    }
    // Reached only by a value outside the enum, since the cases above return.
    return "Livre";
}

// Keeps a single manager: a second one destroys its own object and leaves the registered instance
// alone.
void GerenteDoLavaRapido::onCreate() {
    if (*s_Instancia && *s_Instancia != Ref<GerenteDoLavaRapido>(this)) {
        destroyNow(object().get());
        return;
    }
    *s_Instancia = Ref<GerenteDoLavaRapido>(this);
}

// Builds m_Quem and binds the prompt actions before anything can use them. Without an area the
// component disables itself and nothing is built.
void GerenteDoLavaRapido::onStart() {
    m_Quem.emplace();
    m_AoLavarMinha = {this, &GerenteDoLavaRapido::LavarMinha};
    m_AoIniciar = {this, &GerenteDoLavaRapido::IniciarPeloBotao};
    m_AoLimparMinha = {this, &GerenteDoLavaRapido::LimparMinha};
    m_AoLimparPerto = {this, &GerenteDoLavaRapido::LimparPerto};
    m_AoParar = {this, &GerenteDoLavaRapido::PararPeloJogador};
    if (!m_Area) {
        setEnabled(false);
        return;
    }
    Montar();
}

// Measures the place first, since the machine's position and the hose's floor come from it. Tools
// and hose are created only if the machine was, which is why the rest of the class tests
// m_Ferramentas before using it.
void GerenteDoLavaRapido::Montar() {
    MedirOLugar();
    float rumo = 0;
    const Vec3 lugar = MaquinaNoLugar(rumo);
    m_Maquina = MaquinaDaLavadora::Criar(lugar, rumo, object().get());
    if (m_Maquina) {
        const Ref<SceneObject> mangueira = SceneObject::create("Mangueira da lavadora", object().get());
        m_Mangueira = mangueira->add<MangueiraDaLavadora>();
        m_Mangueira->Montar(ModelosDoLavaRapido::Mangueira());
        m_Mangueira->Saida = m_Maquina->Saida();
        m_Mangueira->Chao = m_Chao;
        m_Mangueira->Empurrar = [this](Vec3 p) { return EmpurrarAMangueira(p); };
        m_Ferramentas = object()->add<FerramentasDoLavador>();
        m_Ferramentas->Montar(m_Maquina, m_Mangueira);
        m_Ferramentas->Guardar();
    }
    m_Painel = PainelDoLavaRapido::Criar();
    if (m_Painel) {
        // The handlers hold this reference and test it at each call, so a button event with no
        // manager behind it does nothing.
        const Ref<GerenteDoLavaRapido> eu(this);
        m_Painel->AoEscolher = [eu](Ferramenta f) {
            if (eu) eu->NoEscolher(f);
        };
        m_Painel->AoSegurarLavar = [eu](bool sim) {
            if (eu) eu->NoSegurarLavar(sim);
        };
        m_Painel->AoEntregar = [eu] {
            if (eu) eu->NoEntregar();
        };
        m_Painel->AoReceber = [eu] {
            if (eu) eu->NoReceber();
        };
        m_Painel->AoReceberEmDobro = [eu] {
            if (eu) eu->NoReceberEmDobro();
        };
    }
    Log::info("[LavaRapido] pronto: vaga {} rumo {}, espera {}, maquina {}, entrada pela rua {}.", Ponto(m_Vaga),
              math::roundToInt(m_RumoDaVaga), Ponto(m_Espera),
              Ponto(m_Maquina ? m_Maquina->transform()->position() : lugar), Ponto(m_Entrada));
}

// Changing tools while the wash button is held turns the new tool on at once, so the player need
// not release and press again.
void GerenteDoLavaRapido::NoEscolher(Ferramenta f) {
    if (!m_Ferramentas) return;
    m_Ferramentas->Escolher(f);
    m_Ferramentas->Pegar();
    if (m_Painel && m_Painel->SegurandoLavar()) m_Ferramentas->Ligar(true);
}

void GerenteDoLavaRapido::NoSegurarLavar(bool sim) {
    if (m_Ferramentas) m_Ferramentas->Ligar(sim);
}

void GerenteDoLavaRapido::NoEntregar() {
    Entregar("botao ENTREGAR");
}

void GerenteDoLavaRapido::NoReceber() {
    Receber(false);
}

void GerenteDoLavaRapido::NoReceberEmDobro() {
    ReceberEmDobro();
}

// Finds the layer in a fixed order: the handed-in motorcycle, the player's own, then the
// customer's vehicle. It reads the fields that say whose wash this is, so an ending must call it
// before clearing them.
Ref<SujeiraDoVeiculo> GerenteDoLavaRapido::Sujeira() const {
    if (m_Especial) return m_Especial->get<SujeiraDoVeiculo>();
    if (m_Propria) return m_Propria->object()->get<SujeiraDoVeiculo>();
    if (m_Cliente && m_Cliente->Veiculo) return m_Cliente->Veiculo->get<SujeiraDoVeiculo>();
    return nullptr;
}

// Restarts the stage clock along with the stage; the timeouts in NoChegando measure from it
// through NaEtapaHa.
void GerenteDoLavaRapido::Mudar(Etapa e) {
    m_Atual = e;
    m_EtapaDesde = Time::now();
}

float GerenteDoLavaRapido::NaEtapaHa() const {
    return Time::now() - m_EtapaDesde;
}

// Foam is suggested only while less than half is clean. With Espumado still short of Completo, a
// Limpo of 0.2 gives foam and 0.55 gives water; the blower comes once Limpo reaches Completo.
Ferramenta GerenteDoLavaRapido::Sugerida(const SujeiraDoVeiculo& s) {
    if (s.Espumado < Completo && s.Limpo < 0.5f) return Ferramenta::Espuma;
    if (s.Limpo < Completo) return Ferramenta::Agua;
    return Ferramenta::Soprador;
}

// Returns -1 when no wait applies, and otherwise the seconds left of 15 since the last foam. Foam
// last applied at 100 leaves 7 at 108 and exactly 0 from 115 on; Avisar relies on that exact zero,
// so the clamp must stay.
float GerenteDoLavaRapido::EspumaAgindoResta(const SujeiraDoVeiculo& s) {
    if (!s.Pronta || s.Espumado < 0.9f || s.ComEspuma < 0.5f || s.UltimaEspuma < 0) return -1;
    return std::max(0.0f, s.UltimaEspuma + 15 - Time::now());
}

bool GerenteDoLavaRapido::TelaCoberta() const {
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    return KelsaControles::Pausa::Pausado() || KelsaVadarez::Vadarez::Aberta() || ZavivuvAzuv::Captura::Prendendo() ||
           KelsaUI::TelaEmTransicao::Ativa() || KelsaEmotes::PainelDeEmotes::Aberto() ||
           KelsaCelular::CameraDrone::Aberta() || (celular && celular->Ligado());
}

// ProcuradoNaProva alone is enough to make the player count as wanted, whatever the police systems
// report.
bool GerenteDoLavaRapido::Procurado() const {
    return *ProcuradoNaProva || ZavivuvAzuv::NivelDeProcura::Estrelas() > 0 ||
           ZavivuvAzuv::CoordenadorDaPolicia::Perseguindo() || ZavivuvAzuv::Captura::Prendendo();
}

// The stage handler runs before the rules, and the stage is read again afterwards, so a service
// that has just ended is not checked. The timer stops through Finally, which also covers the early
// return.
void GerenteDoLavaRapido::onUpdate() {
    int64_t bytes = 0;
    const int64_t t0 = CronometroDoLavaRapido::Comecar(bytes);
    const Finally parar([t0, bytes] { CronometroDoLavaRapido::Parar(t0, bytes); });
    if (!m_Area) return;
    switch (m_Atual) {
    case Etapa::Livre: NoLivre(); break;
    case Etapa::Chegando: NoChegando(); break;
    case Etapa::Lavando: NoLavando(); break;
    case Etapa::ClienteVindo: NoClienteVindo(); break;
    case Etapa::Pagando: NoPagando(); break;
    case Etapa::Saindo: NoSaindo(); break;
    }
    if (m_Atual != Etapa::Livre && m_Atual != Etapa::Saindo) VigiarAsRegras();
    if (m_Painel) m_Painel->SetCoberto(TelaCoberta() || EsconderPainel);
}

// The prompt at the bay, looked at ten times a second.
void GerenteDoLavaRapido::NoLivre() {
    if (Time::now() < m_ProximaOlhada) return;
    m_ProximaOlhada = Time::now() + 0.1f;
    const bool perto =
        m_Quem->APe() && DistanciaDaArea(m_Quem->Posicao()) <= k_RaioDoPonto && !Trabalhos::Barrado(Dono);
    if (!perto) {
        // Clears the banner only if this job put it there, so walking past the bay does not wipe
        // another system's message.
        if (m_TarjaMinha) {
            AvisoDeAcao::Limpar();
            m_TarjaMinha = false;
        }
        return;
    }
    const auto icone = KelsaTrabalhos::IconesDeAcao::Trabalho();
    // A motorcycle in the bay takes precedence over customer work. This branch comes before the
    // police check because washing one's own motorcycle is allowed while wanted, as in
    // IniciarMinha and VigiarAsRegras.
    if (const Ref<VeiculoDaGaragem> moto = MotoNaVaga()) {
        if (!Trabalhos::Livre(Dono)) {
            KelsaTrabalhos::PontoDeTrabalho::Recusar(TermineOServico());
        } else if (SujeiraDasMotosDoJogador::NivelDe(moto) < SujeiraDasMotosDoJogador::Aparece) {
            AvisoDeAcao::Dizer("Sua moto já está limpa.");
        } else {
            // The button actions take no arguments, so the motorcycle is remembered here for
            // LavarMinha and LimparMinha.
            m_MotoOferecida = moto;
            AvisoDeAcao::Pedir("Lave a sua moto: espuma, água e soprador.", "LAVAR MINHA MOTO", m_AoLavarMinha,
                               k_Limpar, m_AoLimparMinha, icone);
        }
    } else if (!Trabalhos::Livre(Dono)) {
        KelsaTrabalhos::PontoDeTrabalho::Recusar(TermineOServico());
    } else if (Procurado()) {
        AvisoDeAcao::Dizer("A polícia está atrás de você. Despiste antes de trabalhar.");
    } else if (SujeiraDasMotosDoJogador::OferecendoLimpar()) {
        // The cleaning button stays available outside working hours; only the button that starts
        // the job gives way to the closing message.
        if (Expediente::Aberto())
            AvisoDeAcao::Pedir("Lava-rápido: lave as motos e os carros dos clientes.", "INICIAR TRABALHO", m_AoIniciar,
                               k_Limpar, m_AoLimparPerto, icone);
        else
            AvisoDeAcao::Pedir(Expediente::Mensagem(), k_Limpar, m_AoLimparPerto, icone);
    } else {
        KelsaTrabalhos::PontoDeTrabalho::Mostrar(Dono, "Lava-rápido: lave as motos e os carros dos clientes.",
                                                 "INICIAR TRABALHO", m_AoIniciar, true);
    }
    m_TarjaMinha = true;
}

// The result can be ignored because a refusal has already been shown to the player by Iniciar.
void GerenteDoLavaRapido::IniciarPeloBotao() {
    std::string motivo;
    Iniciar(motivo);
}

void GerenteDoLavaRapido::LavarMinha() {
    std::string motivo;
    IniciarMinha(m_MotoOferecida, motivo);
}

void GerenteDoLavaRapido::LimparMinha() {
    if (const auto servico = SujeiraDasMotosDoJogador::Instancia()) servico->PedirLimpezaDe(m_MotoOferecida);
}

void GerenteDoLavaRapido::LimparPerto() {
    if (const auto servico = SujeiraDasMotosDoJogador::Instancia()) servico->PedirLimpeza();
}

// Hands the reason to the caller, the banner and the log, and returns false so that a failed check
// can return it directly.
bool GerenteDoLavaRapido::Recusar(std::string_view reason, std::string_view log, std::string& motivo) {
    motivo = reason;
    AvisoDeAcao::Segurar(motivo, 3);
    Erro();
    Log::info("{}{}", log, motivo);
    return false;
}

// Makes its checks before taking the job slot, so a refusal has nothing to give back. From Tomar
// on the slot is held, and the service must end through Encerrar to release it.
bool GerenteDoLavaRapido::Iniciar(std::string& motivo) {
    constexpr std::string_view log = "[LavaRapido] nao iniciou: ";
    if (m_Atual != Etapa::Livre) return Recusar("Você já está trabalhando no lava-rápido.", log, motivo);
    if (!Expediente::Aberto()) return Recusar(Expediente::Mensagem(), log, motivo);
    if (!Trabalhos::Livre(Dono)) return Recusar(TermineOServico(), log, motivo);
    if (Procurado()) return Recusar("A polícia está atrás de você. Despiste antes de trabalhar.", log, motivo);
    if (!m_Quem->APe()) return Recusar("Desça do veículo para trabalhar no lava-rápido.", log, motivo);
    // A customer that failed on its way out would otherwise hold the bay until the city is entered again.
    if (m_ClienteIndo && m_ClienteIndo->Atual == ClienteDoLavaRapido::Fase::Falhou) {
        m_ClienteIndo->Sumir();
        m_ClienteIndo = nullptr;
    }
    // The previous customer may still be driving off. A new service waits until that vehicle is at
    // least 14 units from the area; if the vehicle no longer exists, the bay's own position is
    // measured instead.
    if (m_ClienteIndo) {
        const Ref<SceneObject> veiculo = m_ClienteIndo->Veiculo;
        const Vec3 onde = veiculo ? veiculo->transform()->position() : m_Vaga;
        if (DistanciaDaArea(onde) < 14) return Recusar("Espere o cliente anterior sair.", log, motivo);
        if (VagaOcupada()) return Recusar("Tire o veículo da vaga do lava-rápido.", log, motivo);
    } else if (VagaOcupada()) {
        return Recusar("Tire o veículo da vaga do lava-rápido.", log, motivo);
    }
    if (!Trabalhos::Tomar(Dono)) {
        motivo = TermineOServico();
        AvisoDeAcao::Segurar(motivo, 3);
        return false;
    }
    // Registered only once the slot is ours, so that a stop request reaches PararPeloJogador.
    Trabalhos::QuandoParar(Dono, m_AoParar);
    EscolherOVeiculo();
    // The model loads in the background while the stage is already Chegando; NoChegando polls the
    // load and creates the customer from it.
    m_Carga = KelsaVeiculos::CatalogoDeVeiculos::CarregarModeloAsync(m_ModeloPedido);
    // The setting holds the next number: a stored 7 makes this service 7 and saves 8, while a
    // missing or negative value starts at 1. It is saved at once, so a cancelled service does not
    // hand its number to the next.
    m_Id = std::max(Settings::getInt(k_ChaveDoId, 1), 1);
    Settings::setInt(k_ChaveDoId, m_Id + 1);
    Settings::save();
    m_AvisouEspuma = m_AvisouAgir = m_AvisouAgua = m_AvisouSecar = m_AvisouCedo = false;
    m_SemPagar = false;
    // In both clocks -1 means not started: nobody has strayed yet and no washing has begun.
    m_LongeDesde = -1;
    m_InicioDaLavagem = -1;
    Mudar(Etapa::Chegando);
    AvisoDeAcao::Dizer("Um cliente está a caminho. Espere ele estacionar.");
    m_TarjaMinha = true;
    Log::info("[LavaRapido] servico {} comecou: vem {}{}.", m_Id, m_CarroPedido ? "um carro " : "uma moto ",
              m_ModeloPedido);
    motivo.clear();
    return true;
}

// Shared start for the two washes without a customer, which skip Chegando. The caller must already
// hold the job slot and have set m_Propria or m_Especial, because NoLavando finds the vehicle
// again through Sujeira.
bool GerenteDoLavaRapido::ComecarALavar(SujeiraDoVeiculo& s) {
    s.ComecarLavagem();
    m_AvisouEspuma = m_AvisouAgir = m_AvisouAgua = m_AvisouSecar = m_AvisouCedo = false;
    m_LongeDesde = -1;
    m_InicioDaLavagem = Time::now();
    Mudar(Etapa::Lavando);
    if (m_Ferramentas) {
        m_Ferramentas->SetAlvo(Ref<SujeiraDoVeiculo>(&s));
        m_Ferramentas->Escolher(Ferramenta::Espuma);
    }
    AvisoDeAcao::Dizer("Jogue a ESPUMA na moto toda.");
    m_AvisouEspuma = true;
    m_TarjaMinha = true;
    return true;
}

// Unlike a customer service, this is not refused for closing hours or for the police. The
// motorcycle and its drive source are checked first, since the later test of whether it is mounted
// dereferences both.
bool GerenteDoLavaRapido::IniciarMinha(Ref<VeiculoDaGaragem> moto, std::string& motivo) {
    constexpr std::string_view log = "[LavaRapido] lavar a propria moto nao comecou: ";
    if (m_Atual != Etapa::Livre) return Recusar("Você já está trabalhando no lava-rápido.", log, motivo);
    if (!moto || !moto->Moto()) return Recusar("Estacione a sua moto na vaga do lava-rápido.", log, motivo);
    if (!Trabalhos::Livre(Dono)) return Recusar(TermineOServico(), log, motivo);
    if (!m_Quem->APe() || moto->Moto()->Montado()) return Recusar("Desça da moto para lavar.", log, motivo);
    const Ref<SujeiraDoVeiculo> sujeira = SujeiraDasMotosDoJogador::Camada(moto);
    if (!sujeira) return Recusar("Sua moto já está limpa.", log, motivo);
    if (!Trabalhos::Tomar(Dono)) return Recusar(TermineOServico(), log, motivo);
    Trabalhos::QuandoParar(Dono, m_AoParar);
    // Read before the wash begins, so the log gives the level the motorcycle came in with.
    const float nivel = SujeiraDasMotosDoJogador::NivelDe(moto);
    m_Propria = moto;
    *SujeiraDasMotosDoJogador::EmLavagem = moto;
    ComecarALavar(*sujeira);
    Log::info("[LavaRapido] o jogador vai lavar a propria moto {} ({}% suja).", moto->Id(),
              math::roundToInt(double(nivel) * 100));
    motivo.clear();
    return true;
}

// The vehicle must already carry a dirt layer; none is created here. No stop action is registered,
// in line with PararPeloJogador, which ignores this kind of wash. On success the callback is kept
// and told the outcome when the wash ends.
bool GerenteDoLavaRapido::IniciarEspecial(Ref<SceneObject> moto, AoTerminar aoTerminar, std::string& motivo) {
    constexpr std::string_view log = "[LavaRapido] lavar a moto de fora nao comecou: ";
    const auto fonte = FonteDe(moto);
    if (m_Atual != Etapa::Livre) return Recusar("Você já está trabalhando no lava-rápido.", log, motivo);
    if (!fonte) return Recusar("Estacione a moto na vaga do lava-rápido.", log, motivo);
    if (!Trabalhos::Livre(Dono)) return Recusar(TermineOServico(), log, motivo);
    if (!m_Quem->APe()) return Recusar("Desça da moto para lavar.", log, motivo);
    if (fonte->Montado()) return Recusar("Desça da moto para lavar.", log, motivo);
    // A drive source was found above, so the motorcycle cannot be null here.
    const Ref<SujeiraDoVeiculo> sujeira = moto->get<SujeiraDoVeiculo>();
    if (!sujeira) return Recusar("A moto já está limpa.", log, motivo);
    if (!Trabalhos::Tomar(Dono)) return Recusar(TermineOServico(), log, motivo);
    m_Especial = moto;
    m_AoTerminarEspecial = std::move(aoTerminar);
    ComecarALavar(*sujeira);
    Log::info("[LavaRapido] o jogador vai lavar a moto de fora {}.", moto->name());
    motivo.clear();
    return true;
}

// Waits for the model, then for the customer to arrive and step out, and only then opens the
// washing stage. Each failure cancels the service, which releases the job slot.
void GerenteDoLavaRapido::NoChegando() {
    if (!m_Cliente) {
        // A copy of the field itself would start empty.
        const std::shared_ptr<ResourceLoad<Ref<SceneObject>>> carga = m_Carga;
        if (carga && carga->isDone()) {
            m_Carga.reset();
            if (!NascerOCliente(carga->result)) return Cancelar("O cliente não veio. Tente de novo.", false);
        } else if (!carga || NaEtapaHa() > 15) {
            return Cancelar("O cliente não veio. Tente de novo.", false);
        }
        if (!m_Cliente) return;
    }
    if (m_Cliente->Atual == ClienteDoLavaRapido::Fase::Falhou) {
        Log::warning("[LavaRapido] o cliente falhou chegando ({}).", m_Cliente->Motivo);
        m_Cliente->Sumir();
        m_Cliente = nullptr;
        return Cancelar("O cliente desistiu. Tente de novo.", false);
    }
    const auto fase = m_Cliente->Atual;
    // A customer still on the way after 50 seconds is parked on the spot. Restarting the clock
    // keeps this from being repeated every frame while the stage goes on waiting.
    if (NaEtapaHa() > 50 &&
        (fase == ClienteDoLavaRapido::Fase::Subindo || fase == ClienteDoLavaRapido::Fase::Chegando)) {
        m_Cliente->EstacionarNaHora();
        m_EtapaDesde = Time::now();
    }
    if (!m_Cliente->ForaDoVeiculo()) return;
    Mudar(Etapa::Lavando);
    m_InicioDaLavagem = Time::now();
    const Ref<SujeiraDoVeiculo> sujeira = Sujeira();
    if (sujeira) sujeira->ComecarLavagem();
    if (m_Ferramentas) {
        m_Ferramentas->SetAlvo(sujeira);
        m_Ferramentas->Escolher(Ferramenta::Espuma);
    }
    AvisoDeAcao::Dizer("Jogue a ESPUMA no veículo todo.");
    m_AvisouEspuma = true;
    Log::info("[LavaRapido] {} desceu: lavagem comecou.", m_Cliente->Skin);
}

// Checks that the vehicle can still be washed, handles the tool's reach, gives the hints and
// refreshes the panel. The branches follow the same order as Sujeira, so the layer and the way of
// ending belong to the same wash.
void GerenteDoLavaRapido::NoLavando() {
    const Ref<SujeiraDoVeiculo> sujeira = Sujeira();
    if (m_Especial) {
        if (!sujeira) return TerminarEspecial("A lavagem parou.", false);
        if (const auto fonte = FonteDe(m_Especial); fonte && fonte->Montado()) return TerminarEspecial({}, false);
    } else if (m_Propria) {
        if (!sujeira) return TerminarMinha("A lavagem parou.", false);
        // Getting on the motorcycle ends the wash without a reason, which lets TerminarMinha
        // choose the message from the dirt that is left.
        if (const auto fonte = m_Propria->Moto(); fonte && fonte->Montado()) return TerminarMinha({}, false);
    } else {
        if (!m_Cliente || !sujeira) return Cancelar("O cliente foi embora.", true);
        if (m_Cliente->Atual == ClienteDoLavaRapido::Fase::Falhou) return Cancelar("O cliente desistiu.", true);
    }
    if (m_Ferramentas) {
        m_Ferramentas->SetAlvo(sujeira);
        // The tool is put away 0.8 short of the hose's full length: with a Maximo of 10, the
        // player loses it at 9.2 units from the machine.
        const bool alcanca =
            m_Quem->APe() && m_Maquina && m_Mangueira &&
            distance(m_Quem->Posicao(), m_Maquina->transform()->position()) < m_Mangueira->Maximo - 0.8f;
        if (alcanca) {
            if (!m_Ferramentas->NaMao()) {
                m_Ferramentas->Pegar();
                // On a desktop the mouse aims the tool through the view, so a pointer left free by the start button
                // goes back to the view as the tool comes to his hands; F1 frees it again for the screen's buttons.
                if (m_Ferramentas->NaMao() && !m_Especial && !TelaCoberta() && KelsaControles::CursorComF1::Livre())
                    KelsaControles::CursorComF1::Liberar(false);
            }
        } else if (m_Ferramentas->NaMao()) {
            m_Ferramentas->Guardar();
            if (m_Quem->APe()) AvisoDeAcao::Segurar(k_NaoAlcanca, 3);
        } else if (m_Quem->APe() && !m_Especial) {
            // Once the line has been held, it stays with the way to end the wash: walked off, he may not mean to
            // come back, and the job holds every other until it ends.
            AvisoDeAcao::Pedir(k_NaoAlcanca, "ENCERRAR SERVIÇO", m_AoParar);
        }
    }
    Avisar(*sujeira);
    if (m_Painel) {
        const bool naMao = m_Ferramentas && m_Ferramentas->NaMao();
        // The panel follows the tool, so walking out of reach hides the washing controls until it
        // is picked up again.
        m_Painel->MostrarLavagem(naMao);
        m_Painel->Atualizar(m_Ferramentas ? m_Ferramentas->Atual() : Ferramenta::Espuma,
                            m_Ferramentas && m_Ferramentas->Ligada(), sujeira->Espumado, sujeira->Limpo, sujeira->Seco,
                            EspumaAgindoResta(*sujeira), Sugerida(*sujeira), sujeira->Qualidade);
    }
    // Comes last because it can end the wash and clear the fields this method works from. Both
    // measures must be complete, so a dry vehicle with dirt left on it does not finish by itself.
    if (sujeira->Pronta && sujeira->Seco >= Completo && sujeira->Limpo >= Completo) Entregar("lavagem completa");
}

// Gives each hint once per wash, guarded by flags that are reset when a service starts. The
// handed-in motorcycle gets the same texts without the sound.
void GerenteDoLavaRapido::Avisar(SujeiraDoVeiculo& s) {
    const float agindo = EspumaAgindoResta(s);
    const bool comSom = !m_Especial;
    const auto dizer = [comSom](std::string_view texto) {
        AvisoDeAcao::Dizer(texto);
        if (comSom) KelsaSom::Som::Tocar("ui.notificacao", KelsaSom::CategoriaDeSom::Interface, 1);
    };
    if (s.Espumado >= Completo && !m_AvisouAgir) {
        m_AvisouAgir = true;
        dizer("Espere a espuma agir 15 segundos.");
    }
    // Requires the waiting hint first, so the water hint cannot come before the foam has covered
    // the vehicle. A remaining time of -1 does not pass the test for zero.
    if (m_AvisouAgir && agindo == 0 && !m_AvisouAgua) {
        m_AvisouAgua = true;
        dizer("Agora a ÁGUA: tire toda a espuma e a sujeira.");
    }
    // Warns once when water hits the vehicle while the foam is still acting; the water itself is
    // not blocked.
    if (agindo > 0 && m_Ferramentas && m_Ferramentas->Atual() == Ferramenta::Agua && m_Ferramentas->BateuNoVeiculo() &&
        !m_AvisouCedo) {
        m_AvisouCedo = true;
        AvisoDeAcao::Segurar("Espere a espuma agir para limpar tudo.", 2.5f);
    }
    if (s.Limpo >= Completo && !m_AvisouSecar) {
        m_AvisouSecar = true;
        dizer("Agora SEQUE com o soprador.");
    }
}

// Ends the washing stage, by button or on completion. A second call does nothing, because the
// stage has already changed.
void GerenteDoLavaRapido::Entregar(std::string_view porque) {
    if (m_Atual != Etapa::Lavando) return;
    // The reason text also decides the outcome: only this exact wording, passed by NoLavando,
    // counts as a finished wash. Changing it in one place would make completed washes end as
    // interrupted ones.
    const bool completa = porque == "lavagem completa";
    if (m_Especial) return TerminarEspecial({}, completa);
    if (m_Propria) return TerminarMinha({}, completa);
    const Ref<SujeiraDoVeiculo> sujeira = Sujeira();
    // Measures again at the moment of delivery, before the quality is read for the payment.
    if (sujeira) sujeira->MedirAgora();
    const float q = sujeira ? sujeira->Qualidade : 0;
    // A wash with no recorded start counts as 999 seconds long.
    const float t = m_InicioDaLavagem < 0 ? 999 : Time::now() - m_InicioDaLavagem;
    CalcularPagamento(q, t);
    if (m_Ferramentas) m_Ferramentas->Guardar();
    if (m_Painel) m_Painel->MostrarLavagem(false);
    AvisoDeAcao::Limpar();
    m_TarjaMinha = false;
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    // The gesture gets the payment outcome before the customer is told to come and pay.
    if (m_Cliente && m_Cliente->Gesto) m_Cliente->Gesto->SemPagar = m_SemPagar;
    if (m_Cliente) m_Cliente->IrPagar(jogador ? jogador->transform() : nullptr);
    m_CartaoNaTela = false;
    Mudar(Etapa::ClienteVindo);
    Log::info("[LavaRapido] entregue ({}): nota {}% em {} s -> {}{}.", porque, math::roundToInt(double(q) * 100),
              math::roundToInt(double(t)), KelsaEconomia::Carteira::Formatar(m_Valor),
              m_Caixinha >= 1 ? " + caixinha " + KelsaEconomia::Carteira::Formatar(m_Caixinha) : std::string());
}

// Only a customer leaves because of the police. Distance applies to all three washes: more than 55
// units away for over 12 seconds cancels. Leaving at 100 and returning at 110 clears the clock,
// while staying away past 112 ends the wash.
void GerenteDoLavaRapido::VigiarAsRegras() {
    const bool doCliente = !m_Propria && !m_Especial;
    if (doCliente && Procurado())
        return Cancelar("A polícia está atrás de você: o cliente foi embora sem pagar.", true);
    if (DistanciaDaArea(m_Quem->Posicao()) <= 55) {
        m_LongeDesde = -1;
        return;
    }
    if (m_LongeDesde < 0) m_LongeDesde = Time::now();
    if (Time::now() - m_LongeDesde <= 12) return;
    Cancelar(doCliente ? "Você saiu do lava-rápido: o cliente foi embora."
                       : "Você saiu do lava-rápido: a lavagem parou.",
             true);
}

// Common ending that puts tools, panel, scene and job slot back to idle. It does not touch the
// customer, m_Propria or m_Especial, so callers deal with those first.
void GerenteDoLavaRapido::Encerrar() {
    if (m_Ferramentas) {
        m_Ferramentas->Guardar();
        m_Ferramentas->SetAlvo(nullptr);
    }
    if (m_Painel) {
        m_Painel->MostrarLavagem(false);
        m_Painel->EsconderPagamento();
    }
    DesligarACena();
    Trabalhos::Soltar(Dono);
    m_EsperandoDobro = false;
    m_Atual = Etapa::Livre;
    m_TarjaMinha = false;
    m_EtapaDesde = Time::now();
}

// Stops customer and own washes only; a handed-in wash ends through its own paths, so that its
// callback hears the result.
void GerenteDoLavaRapido::PararPeloJogador() {
    if (m_Atual == Etapa::Livre || m_Especial) return;
    Cancelar("Você encerrou a lavagem.", false);
}

// Routes the cancellation to the ending that fits the wash. A customer who can still drive is sent
// away and kept in m_ClienteIndo, which makes Iniciar wait for the bay to clear; one that failed
// is removed at once.
void GerenteDoLavaRapido::Cancelar(std::string_view motivo, bool avisar) {
    if (m_Atual == Etapa::Livre) return;
    if (m_Especial) {
        TerminarEspecial(motivo, false);
    } else if (m_Propria) {
        TerminarMinha(motivo, false);
    } else {
        Log::info("[LavaRapido] servico {} cancelado: {}", m_Id, motivo);
        m_Carga.reset();
        if (m_Cliente) {
            if (m_Cliente->Atual == ClienteDoLavaRapido::Fase::Falhou) {
                m_Cliente->Sumir();
            } else {
                m_Cliente->IrEmbora();
                m_ClienteIndo = m_Cliente;
            }
        }
        m_Cliente = nullptr;
        m_CentavosParaConcluir = 0;
        Encerrar();
        // Shown after Encerrar, so that the reason is the last thing put on the banner.
        AvisoDeAcao::Segurar(motivo, 3.5f);
    }
    if (avisar) Erro();
}

// Records how dirty the motorcycle stays: zero after a full wash, otherwise what the layer still
// holds, or the stored level if the layer is gone. The layer is read before m_Propria is cleared,
// because Sujeira depends on it.
void GerenteDoLavaRapido::TerminarMinha(std::string_view motivo, bool completa) {
    const Ref<VeiculoDaGaragem> moto = m_Propria;
    float restante = 0;
    if (!completa) {
        const Ref<SujeiraDoVeiculo> sujeira = Sujeira();
        restante = sujeira ? SujeiraDasMotosDoJogador::DaMoto(sujeira->NivelRestante())
                           : SujeiraDasMotosDoJogador::NivelDe(moto);
    }
    SujeiraDasMotosDoJogador::Lavada(moto, restante);
    *SujeiraDasMotosDoJogador::EmLavagem = nullptr;
    m_Propria = nullptr;
    Encerrar();
    if (completa) {
        AvisoDeAcao::Segurar("Sua moto está limpa!", 3.5f);
        KelsaSom::Som::Tocar("ui.notificacao", KelsaSom::CategoriaDeSom::Interface, 1);
    } else if (!motivo.empty()) {
        AvisoDeAcao::Segurar(motivo, 3.5f);
    } else {
        AvisoDeAcao::Segurar(restante > 0.02f ? "Lavagem parada: a moto ainda está um pouco suja." : "A lavagem parou.",
                             3.5f);
    }
}

// Reports the raw level left, from 0 when complete to 1 when the layer is gone, without the
// conversion used for the player's own motorcycles.
void GerenteDoLavaRapido::TerminarEspecial(std::string_view motivo, bool completa) {
    float restante = 0;
    if (!completa) {
        const Ref<SujeiraDoVeiculo> sujeira = Sujeira();
        restante = sujeira ? sujeira->NivelRestante() : 1;
    }
    // Callback and vehicle are taken out of the fields before Encerrar, and the call comes last.
    // The manager is idle by then, so the callback may start another wash without its new state
    // being wiped.
    AoTerminar aoTerminar = std::move(static_cast<AoTerminar&>(m_AoTerminarEspecial));
    m_AoTerminarEspecial = nullptr;
    m_Especial = nullptr;
    Encerrar();
    // A finished wash takes its last hint away, as a customer's hand-over does: faded, it would still be the banner's
    // message, and the prompts that yield to a job's message would never show.
    if (completa && !AvisoDeAcao::Segurando()) AvisoDeAcao::Limpar();
    if (!completa) AvisoDeAcao::Segurar(motivo.empty() ? "Lavagem parada: a moto ainda está suja." : motivo, 3.5f);
    if (!aoTerminar) return;
    try {
        aoTerminar(completa, restante);
    } catch (const std::exception& e) {
        Log::error("[LavaRapido] o fim da lavagem de fora falhou: {}", e.what());
    }
}

// Settles an unfinished wash when the manager goes away: the player's motorcycle keeps its
// remaining dirt, and a handed-in wash is reported as incomplete. Encerrar is not used, so the job
// slot and the scene are released separately below.
void GerenteDoLavaRapido::onDestroy() {
    // The duplicate destroyed in onCreate also passes through here and must not unregister the
    // real instance.
    if (*s_Instancia == Ref<GerenteDoLavaRapido>(this)) *s_Instancia = nullptr;
    if (m_Propria) {
        const Ref<SujeiraDoVeiculo> sujeira = Sujeira();
        SujeiraDasMotosDoJogador::Lavada(m_Propria, sujeira ? SujeiraDasMotosDoJogador::DaMoto(sujeira->NivelRestante())
                                                            : SujeiraDasMotosDoJogador::NivelDe(m_Propria));
        m_Propria = nullptr;
    }
    // A pending callback is enough to enter, so its owner hears of the end even when the
    // motorcycle itself is gone; the level left is then 1.
    if (m_Especial || m_AoTerminarEspecial) {
        const Ref<SujeiraDoVeiculo> sujeira = Sujeira();
        const float restante = sujeira ? sujeira->NivelRestante() : 1;
        AoTerminar aoTerminar = std::move(static_cast<AoTerminar&>(m_AoTerminarEspecial));
        m_AoTerminarEspecial = nullptr;
        m_Especial = nullptr;
        if (aoTerminar) {
            try {
                aoTerminar(false, restante);
            } catch (const std::exception& e) {
                Log::error("[LavaRapido] o fim da lavagem de fora falhou: {}", e.what());
            }
        }
    }
    *SujeiraDasMotosDoJogador::EmLavagem = nullptr;
    // An idle manager does not hold the slot, and releasing it then is skipped.
    if (m_Atual != Etapa::Livre) Trabalhos::Soltar(Dono);
    DesligarACena();
    // The panel was created without this object as its parent, so it is destroyed explicitly. Both
    // the current customer and one still driving away are removed as well.
    if (m_Painel) destroy(m_Painel->object().get());
    if (m_Cliente) m_Cliente->Sumir();
    if (m_ClienteIndo) m_ClienteIndo->Sumir();
}

} // namespace KelsaLavaRapido
