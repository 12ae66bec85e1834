// The lumberjack's spine: creation and set-up from the scene, the check ten times a second with its banner and
// markers, the log taken from the ground, the pay and the end.

#include "game/jobs/lumberjack/LenhadorManager.h"

#include "engine/core/Text.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/sound/Som.h"
#include "game/car/Vekt_CarController.h"
#include "game/economy/Carteira.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/lumberjack/ArvoreLenhaAlvo.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/NomeNoTexto.h"
#include "game/jobs/services/PontoDeTrabalho.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"

namespace KelsaLenhador {

using namespace KelsaTrabalhos;
using enum EstadoDoLenhador;
using KelsaFrutas::CaixaNasMaos;

namespace {

// Seconds a refusal stays on the banner, long enough to outlast the check that would otherwise
// write over it at the next tenth of a second.
constexpr float k_TempoDaRecusa = 2.5f;
// Seconds between two searches of the fleet for the required car, so that the checks do not walk
// every car each time.
constexpr float k_BuscaDoCarro = 0.5f;

// Set at creation and emptied at destruction, so it reads null outside the manager's life.
Static<Ref<LenhadorManager>> s_Instancia;

// Puts a comma before each part once there is text: "a" and "b" give "a, b", and an empty list
// gives an empty string.
std::string Juntar(const std::vector<std::string>& partes) {
    std::string junto;
    for (const std::string& parte : partes) junto += (junto.empty() ? "" : ", ") + parte;
    return junto;
}

// Distance on the ground plane with height left out: a trailer 4 away and 3 higher measures 4, not
// 5, so slopes do not upset the radius checks.
float Plano(Vec3 a, Vec3 b) {
    return distance(Vec2{a.x, a.z}, Vec2{b.x, b.z});
}

} // namespace

std::string_view NomeDoEstado(EstadoDoLenhador estado) {
    switch (estado) {
    case Livre: return "Livre";
    case Cortando: return "Cortando";
    case LevandoLenha: return "LevandoLenha";
    case Transporte: return "Transporte";
    case Descarregando: return "Descarregando";
    case Devolvendo: return "Devolvendo";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Livre";
}

void LenhadorManager::ZerarInstancia() {
    *s_Instancia = nullptr;
}

Ref<LenhadorManager> LenhadorManager::Instancia() {
    return *s_Instancia;
}

// Outside the game scene it hands itself to AoEntrar and leaves, so the search runs once the scene
// is entered. A manager is made only when none exists and at least one active tree is found; a
// scene without trees gets none.
void LenhadorManager::CriarSozinho() {
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (*s_Instancia) return;
    const std::shared_ptr<const KelsaMapa::VarreduraDoMapa::Foto> foto =
        KelsaMapa::VarreduraDoMapa::TodosOsTransforms();
    for (const Ref<Transform>& t : foto->Todos) {
        // The prefix is written out here because no manager exists yet to read m_PrefixoDasArvores
        // from. If that field changes, this text has to change with it.
        if (!t || !t->name().starts_with("ArvoreLenha") || !t->object()->activeInHierarchy()) continue;
        const Ref<SceneObject> sistema = SceneObject::create("Sistema de Lenhador");
        sistema->add<CaixaNasMaos>();
        sistema->add<LenhadorManager>();
        return;
    }
}

// Replaces the header's 150 and 25, and onCreate calls it, so these are the figures a job pays
// with. Changing the header defaults alone has no effect on the pay.
void LenhadorManager::AplicarTabela() {
    m_Base = 415;
    m_PorLenha = 105;
}

void LenhadorManager::onCreate() {
    *s_Instancia = this;
    AplicarTabela();
    // Made before any check can run, since Tick, the markers and the distance searches dereference
    // it without testing it.
    m_Quem.emplace();
    m_Maos = object()->getOrAdd<CaixaNasMaos>();
    // Lets a log that leaves the hands on its own be put back where it came from. onDestroy
    // removes the same subscription, or the hands would call a manager that is gone.
    m_Maos->AoLargarSozinha.add(this, &LenhadorManager::LenhaCaiuDasMaos);
    m_Marcadores = object()->getOrAdd<MarcadoresDoTrabalho>();
}

void LenhadorManager::onDestroy() {
    // Compared first, so that destroying an older manager does not wipe out a newer one that has
    // registered itself since.
    if (*s_Instancia == this) *s_Instancia = nullptr;
    if (m_Maos) m_Maos->AoLargarSozinha.remove(this, &LenhadorManager::LenhaCaiuDasMaos);
    DesligarOEventoDoGolpe();
}

void LenhadorManager::onStart() {
    Montar();
}

void LenhadorManager::onDisable() {
    // A job cut short by disabling ends unpaid, which frees the hands, the axe, the banner and the
    // job slot instead of leaving them held by a manager that no longer updates.
    if (m_Estado != Livre) Encerrar(false);
}

// Gathers the trees, the wood point with its pile and, where possible, the trailer. Whatever is
// missing is collected and reported in one warning; m_Montado is set at the very end, and until
// then onUpdate and Iniciar do nothing.
bool LenhadorManager::Montar() {
    std::vector<std::string> falta;
    m_Arvores.clear();
    m_Arvores.reserve(6);
    Vec3 soma;
    const std::shared_ptr<const KelsaMapa::VarreduraDoMapa::Foto> foto =
        KelsaMapa::VarreduraDoMapa::TodosOsTransforms();
    for (const Ref<Transform>& t : foto->Todos) {
        if (!t || !t->name().starts_with(m_PrefixoDasArvores) || !t->object()->activeInHierarchy()) continue;
        // A part whose direct parent also carries the prefix belongs to that tree and would be
        // counted twice: "ArvoreLenha1" holding "ArvoreLenha1_a" yields one tree.
        if (t->parent() && t->parent()->name().starts_with(m_PrefixoDasArvores)) continue;
        const Ref<ArvoreLenhaAlvo> arvore = t->object()->getOrAdd<ArvoreLenhaAlvo>();
        // An incomplete tree is left out without failing the set-up; it lowers the number of logs
        // in the job. Only having no complete tree at all counts as missing.
        if (!arvore->Completa()) {
            engine::Log::warning("[Lenhador] '{}' nao tem os filhos Arvore, Toco e Lenha: fica fora do servico.",
                                 t->name());
            continue;
        }
        arvore->Gerente = this;
        arvore->Levantar();
        m_Arvores.push_back(arvore);
        soma += arvore->Posicao();
    }
    // The average of the accepted trees is the centre for every area and car distance: trees at x
    // 0, 10 and 20 give x 10. The test also keeps the division away from zero.
    if (!m_Arvores.empty())
        m_CentroDaArea = soma / float(m_Arvores.size());
    else
        falta.push_back("arvores '" + m_PrefixoDasArvores + "' com Arvore, Toco e Lenha");

    const Ref<SceneObject> ponto = Find::byName(m_NomeDoPonto);
    m_Ponto = ponto && ponto->activeInHierarchy() ? ponto->transform() : nullptr;
    m_NoPonto.clear();
    if (m_Ponto) {
        m_NoPonto = FilhosComPrefixo(*m_Ponto, "Lenha");
        // The pile is put in order from the bottom up, so that walking the list by index builds it
        // without logs hanging in the air.
        EmpilharDeBaixoParaCima(m_NoPonto, *m_Ponto);
    }
    if (!m_Ponto)
        falta.push_back("o objeto '" + m_NomeDoPonto + "'");
    else if (m_NoPonto.empty())
        falta.push_back("lenhas dentro do '" + m_NomeDoPonto + "'");
    // A job needs one tree and one place on the pile for each log, so the smaller count rules: 6
    // trees and 5 places make a job of 5.
    m_Total = std::min(int(m_Arvores.size()), int(m_NoPonto.size()));
    // When TemVaga answers yes the trailer is not looked for here and its absence is no failure;
    // Iniciar asks for it and resolves it when the job starts.
    if (!VeiculosDeTrabalho::TemVaga(k_Dono)) ResolverCarretinha(&falta);

    if (!falta.empty()) {
        engine::Log::warning("[Lenhador] o emprego de lenhador nao vai funcionar: falta {}.", Juntar(falta));
        return false;
    }
    m_Montado = true;
    engine::Log::info("[Lenhador] emprego de lenhador pronto: {} arvores, {} lugares na carretinha, {} no ponto; carro "
                      "exigido: {}.",
                      m_Arvores.size(), m_NaCarretinha.size(), m_NoPonto.size(), m_CarroExigido);
    return true;
}

// The axe checks run every frame because blows need quick answers, while the banner, the markers
// and the trailer check wait for the interval. A running loading or unloading sequence suspends
// that second half, so the banner offers no new action in the middle of it.
void LenhadorManager::onUpdate() {
    if (!m_Montado) return;
    ConferirOMachado();
    ConferirGolpePendente();
    ManterUmAtaqueSo();
    if (m_Ocupado || Time::now() < m_ProximaMedida) return;
    m_ProximaMedida = Time::now() + k_IntervaloDeMedida;
    // Between jobs the trailer may well be absent, so its loss matters only while one is running.
    // This test also comes before Tick because the towing and return states use the trailer
    // without checking it.
    if (m_Estado != Livre && CarretinhaSumiu()) {
        // Ending clears the banner, so the reason is held after it.
        Encerrar(false);
        m_Marcadores->Limpar();
        Segurar("A carretinha sumiu. Serviço de lenhador encerrado.", 3);
        return;
    }
    ConferirAgora();
}

void LenhadorManager::ConferirAgora() {
    // Tick goes first because it may change the state; the markers then show the new one in the
    // same pass.
    Tick();
    AtualizarMarcadores();
}

// Both the component and its root have to exist, as the root is what gets measured against the
// point and the place of origin.
bool LenhadorManager::CarretinhaSumiu() const {
    return !m_Carretinha || !m_Carretinha->Raiz();
}

void LenhadorManager::Dizer(std::string_view mensagem) {
    AvisoDeAcao::Dizer(mensagem);
    // Records that the banner holds this job's text, so that LimparMinhaTarja does not wipe one
    // put up by somebody else.
    m_TarjaMinha = true;
}

void LenhadorManager::Pedir(std::string_view mensagem, std::string_view rotulo, void (LenhadorManager::*acao)()) {
    AvisoDeAcao::Pedir(mensagem, rotulo, {this, acao});
    m_TarjaMinha = true;
}

void LenhadorManager::Segurar(const std::string& mensagem, float segundos) {
    AvisoDeAcao::Segurar(mensagem, segundos);
}

void LenhadorManager::LimparMinhaTarja() {
    // Reads and drops the mark in one step, so a second call in a row clears nothing.
    if (std::exchange(m_TarjaMinha, false)) AvisoDeAcao::Limpar();
}

bool LenhadorManager::Segurando() const {
    return m_Maos && m_Maos->Segurando();
}

// Picks the banner for the present state and makes the one change of state that needs no button,
// from towing to unloading. Each path calls Escrever once at most and uses the text straight away,
// because the next call overwrites the shared buffer.
void LenhadorManager::Tick() {
    const int t = m_Total, n = m_NaCarretinhaAgora, d = m_Descarregadas;
    const std::string_view c = NomeNoTexto(m_NomeDaCarretinha), carro = NomeNoTexto(m_CarroExigido);
    switch (m_Estado) {
    case Livre:
        // The offer is made on foot within the area radius, the edge included. Without the
        // required car nearby the same banner appears with no button.
        if (m_Quem->APe() && m_Quem->DistanciaAte(m_CentroDaArea) <= m_RaioDaArea) {
            if (!CarroExigidoPerto())
                PontoDeTrabalho::Mostrar(
                    k_Dono,
                    Escrever("Área de lenhador. Você precisa do {} para trabalhar aqui: traga-o até a área.", carro),
                    {}, nullptr, true);
            else
                PontoDeTrabalho::Mostrar(k_Dono,
                                         Escrever("Área de lenhador: derrube {} árvores e leve a lenha na {}.", t, c),
                                         "INICIAR TRABALHO", {this, &LenhadorManager::Iniciar}, true);
            m_TarjaMinha = true;
        } else if (std::exchange(m_TarjaMinha, false)) {
            // This banner was put up through PontoDeTrabalho, so it is given back there. The
            // exchange makes that happen once, on the check that finds the player gone.
            PontoDeTrabalho::Deixar();
        }
        return;
    case Cortando: {
        // With no log in reach, or with the hands full, the progress is shown in place of the
        // pick-up button. The felled trees are counted only here, where the text needs them.
        if (!LenhaMaisPerto() || Segurando()) {
            int derrubadas = 0;
            for (const Ref<ArvoreLenhaAlvo>& arvore : m_Arvores)
                if (arvore && arvore->Derrubada()) ++derrubadas;
            return Dizer(Escrever("Derrube as árvores com o machado: {}/{} derrubadas, {}/{} lenhas na {}.", derrubadas,
                                  t, n, t, c));
        }
        return Pedir(Escrever("Lenha no chão ({}/{} na carretinha).", n, t), "PEGAR LENHA",
                     &LenhadorManager::PegarLenhaDoChao);
    }
    case LevandoLenha:
        if (AtrasDaCarretinha())
            return Pedir(Escrever("Traseira da {}.", c), "COLOCAR LENHA", &LenhadorManager::ColocarNaCarretinha);
        return Dizer(Escrever("Leve a lenha até a traseira da {}.", c));
    case Transporte:
        // Far from the point the navigator leads the way; inside the marker radius it is switched
        // off and the marker on the spot takes over.
        if (PertoDoPonto())
            Navegador::Limpar(k_Dono);
        else
            Navegador::Apontar(k_Dono, m_Ponto->position(), m_CorDoPonto, "Waypoint - Ponto de lenha");
        // Leaves without a banner. Transicionar zeroes the next check time, so the text for
        // unloading comes on the following frame.
        if (CarretinhaNoPonto()) return Transicionar(Descarregando);
        if (m_Carretinha->Engatada()) return Dizer(Escrever("Leve a {} até o Ponto de lenha.", c));
        return Dizer(Escrever("Carretinha cheia! Engate a {} no {} e leve até o Ponto de lenha.", c, carro));
    case Descarregando:
        if (Segurando()) {
            if (m_Quem->APe() && m_Quem->DistanciaAte(m_Ponto->position()) <= m_RaioParaDescarregar)
                return Pedir(Escrever("Ponto de lenha ({}/{}).", d, t), "DESCARREGAR LENHA",
                             &LenhadorManager::Descarregar);
            return Dizer("Leve a lenha até o Ponto de lenha.");
        }
        if (AtrasDaCarretinha())
            return Pedir(Escrever("Traseira da {}.", c), "PEGAR LENHA", &LenhadorManager::PegarDaCarretinha);
        return Dizer(Escrever("Desça e pegue a lenha na traseira da {} ({}/{} descarregadas).", c, d, t));
    case Devolvendo: {
        Navegador::Apontar(k_Dono, m_OrigemDaCarretinha, m_CorDaDevolucao, "Waypoint - Devolver a carretinha");
        // Two conditions in order: the trailer back within the return radius of where it stood at
        // the start, then unhitched. Only then does the button that pays appear.
        if (Plano(m_Carretinha->Raiz()->position(), m_OrigemDaCarretinha) > m_RaioDaDevolucao)
            return Dizer(Escrever("Lenha entregue! Devolva a {} no lugar de onde ela saiu.", c));
        if (m_Carretinha->Engatada()) return Dizer(Escrever("Solte a {} aqui para finalizar o serviço.", c));
        return Pedir(Escrever("{} devolvida.", c), "FINALIZAR SERVIÇO", &LenhadorManager::Finalizar);
    }
    }
}

// Returns the remembered car while it is enabled and within m_DistanciaDoCarro of the area centre.
// Otherwise it searches the fleet, at most once every half second, and answers null between
// searches, so a car that has just arrived may go unnoticed for up to that long.
Ref<Vekt_CarController> LenhadorManager::CarroExigidoPerto() {
    if (m_CarroPerto && m_CarroPerto->isActiveAndEnabled() &&
        Plano(m_CarroPerto->transform()->position(), m_CentroDaArea) <= m_DistanciaDoCarro)
        return m_CarroPerto;
    m_CarroPerto = nullptr;
    if (Time::now() < m_ProximaBuscaDoCarro) return nullptr;
    m_ProximaBuscaDoCarro = Time::now() + k_BuscaDoCarro;
    for (const Ref<Vekt_CarController>& carro : KelsaVeiculos::Frota::Vekt())
        if (carro && text::equalsIgnoreCase(carro->object()->name(), m_CarroExigido) &&
            Plano(carro->transform()->position(), m_CentroDaArea) <= m_DistanciaDoCarro)
            return m_CarroPerto = carro;
    return nullptr;
}

// The required car nearest to the player, with no limit of distance, for pointing the way: cars at
// 40, 12 and 30 give the one at 12. Null when the fleet has none of that name.
Ref<Vekt_CarController> LenhadorManager::CarroExigido() {
    Ref<Vekt_CarController> melhor;
    float menor = std::numeric_limits<float>::infinity();
    for (const Ref<Vekt_CarController>& carro : KelsaVeiculos::Frota::Vekt()) {
        if (!carro || !text::equalsIgnoreCase(carro->object()->name(), m_CarroExigido)) continue;
        const float d = m_Quem->DistanciaAte(carro->transform()->position());
        if (!melhor || d < menor) {
            menor = d;
            melhor = carro;
        }
    }
    return melhor;
}

void LenhadorManager::IndicarOCarro() {
    // The car already towing the trailer comes first, since another of the same name could stand
    // closer to the player.
    Ref<Vekt_CarController> carro = m_Carretinha && m_Carretinha->Engatada() ? m_Carretinha->CarroQuePuxa() : nullptr;
    if (!carro) carro = CarroExigido();
    if (carro) m_Marcadores->Indicar(carro->transform());
}

Vec3 LenhadorManager::PosicaoDe(const SceneObject& lenha) {
    // Measured at the middle of what is drawn, as a model's origin can lie away from its mesh.
    // Hidden renderers count too, and without any the transform's position serves.
    const Ref<Renderer> desenho = lenha.getInChildren<Renderer>(Inactive::Include);
    return desenho ? desenho->bounds().center : lenha.transform()->position();
}

Ref<ArvoreLenhaAlvo> LenhadorManager::LenhaMaisPerto() {
    if (!m_Quem->APe()) return nullptr;
    Ref<ArvoreLenhaAlvo> melhor;
    // Starting from the reach makes it the limit as well: with 2.2, logs at 2.0 and 1.5 give the
    // second, and one at 2.3 is never taken. On equal distances the later tree wins.
    float menor = m_AlcanceDaLenha;
    for (const Ref<ArvoreLenhaAlvo>& arvore : m_Arvores) {
        if (!arvore || !arvore->LenhaNoChao()) continue;
        const float d = m_Quem->DistanciaAte(PosicaoDe(*arvore->Lenha()));
        if (d <= menor) {
            menor = d;
            melhor = arvore;
        }
    }
    return melhor;
}

// Either the player or the trailer being close is enough, so the marker stays when the driver
// walks off from a trailer parked there.
bool LenhadorManager::PertoDoPonto() {
    if (!m_Ponto) return false;
    const Vec3 ponto = m_Ponto->position();
    if (m_Quem->DistanciaAte(ponto) <= m_RaioDoMarcadorNoPonto) return true;
    const Ref<Transform> raiz = m_Carretinha ? m_Carretinha->Raiz() : nullptr;
    return raiz && Plano(raiz->position(), ponto) <= m_RaioDoMarcadorNoPonto;
}

bool LenhadorManager::CarretinhaNoPonto() const {
    const Ref<Transform> raiz = m_Carretinha ? m_Carretinha->Raiz() : nullptr;
    if (!raiz || !m_Ponto || Plano(raiz->position(), m_Ponto->position()) > m_RaioDoPonto) return false;
    const Ref<RigidBody> corpo = m_Carretinha->Corpo();
    // The trailer has to be nearly still, below speed 1, so that driving through the point does
    // not start the unloading. Without a body there is no speed to test and it counts as stopped.
    return !corpo || corpo->velocity().length() < 1;
}

// The markers are declared afresh on each pass between Comecar and Terminar. The cases leave with
// break, since a return would skip Terminar.
void LenhadorManager::AtualizarMarcadores() {
    m_Marcadores->Comecar();
    const bool aPe = m_Quem->APe();
    switch (m_Estado) {
    case Livre:
        // The car test stands last because it may search the fleet; the cheaper conditions rule
        // most passes out before it.
        if (aPe && m_Quem->DistanciaAte(m_CentroDaArea) <= m_RaioDaArea && Trabalhos::Livre(k_Dono) &&
            !CarroExigidoPerto())
            IndicarOCarro();
        break;
    case Cortando:
        if (Segurando()) break;
        for (const Ref<ArvoreLenhaAlvo>& arvore : m_Arvores) {
            if (!arvore) continue;
            // The two tests are separate: a standing tree is pointed at, a log on the ground gets
            // an action marker, and a felled tree whose log is gone gets neither.
            if (!arvore->Derrubada()) m_Marcadores->Indicar(arvore->m_Arvore->transform());
            if (arvore->LenhaNoChao()) m_Marcadores->Acao(PosicaoDe(*arvore->Lenha()));
        }
        break;
    case LevandoLenha: MarcarATraseira(); break;
    case Transporte:
        // On foot the way leads to the car, at the wheel to the hitch, and with the trailer
        // hitched to the point once it is near.
        if (aPe)
            IndicarOCarro();
        else if (!m_Carretinha->Engatada())
            m_Marcadores->Acao(m_Carretinha->PontoDoEngate());
        else if (PertoDoPonto())
            m_Marcadores->Acao(m_Ponto->position());
        break;
    case Descarregando:
        if (!Segurando())
            MarcarATraseira();
        else
            m_Marcadores->Acao(m_Ponto->position());
        break;
    case Devolvendo:
        if (aPe && m_Carretinha->Engatada()) IndicarOCarro();
        break;
    }
    m_Marcadores->Terminar();
}

// Changes the state without judging whether the step makes sense; the callers check that
// beforehand.
void LenhadorManager::Transicionar(EstadoDoLenhador para) {
    Log(std::string(NomeDoEstado(m_Estado)) + " -> " + std::string(NomeDoEstado(para)));
    m_Estado = para;
    // Makes the next frame check at once rather than wait out the interval, so banner and markers
    // follow the new state.
    m_ProximaMedida = 0;
    // Towing and returning are the two states that keep a waypoint; entering any other removes
    // what they left.
    if (para != Transporte && para != Devolvendo) Navegador::Limpar(k_Dono);
}

// Repeats the conditions behind the button, as they may have changed since it was shown. The
// refusals come before anything is taken, and those after Garantir release the vehicle before
// leaving.
void LenhadorManager::Iniciar() {
    if (m_Estado != Livre || !m_Montado) return;
    if (!Expediente::Aberto()) return Segurar(Expediente::Mensagem(), k_TempoDaRecusa);
    if (!CarroExigidoPerto())
        return Segurar("Você precisa do " + std::string(NomeNoTexto(m_CarroExigido)) + " para trabalhar aqui.",
                       k_TempoDaRecusa);
    if (!Trabalhos::Livre(k_Dono)) return Segurar(Trabalhos::Recusa(), k_TempoDaRecusa);
    // Here the trailer is requested and then resolved again, which covers the case where Montar
    // left it for later.
    if (CarretinhaSumiu()) {
        VeiculosDeTrabalho::Garantir(k_Dono);
        std::vector<std::string> falta;
        ResolverCarretinha(&falta);
        if (!falta.empty()) {
            Segurar("A carretinha do lenhador não está disponível.", k_TempoDaRecusa);
            engine::Log::warning("[Lenhador] nao deu para iniciar: falta {}.", Juntar(falta));
            VeiculosDeTrabalho::Liberar(k_Dono);
            return;
        }
    }
    // Livre was only a question; this is the actual taking and can still fail, in which case the
    // vehicle is released too.
    if (!Trabalhos::Tomar(k_Dono)) {
        Segurar(Trabalhos::Recusa(), k_TempoDaRecusa);
        VeiculosDeTrabalho::Liberar(k_Dono);
        return;
    }
    // When the job is stopped from outside it goes through the same ending, unpaid.
    Trabalhos::QuandoParar(k_Dono, {this, [this] { Encerrar(false); }});
    // Clears the stage for a count from zero: trees standing, trailer and pile with no visible
    // logs.
    for (const Ref<ArvoreLenhaAlvo>& arvore : m_Arvores)
        if (arvore) arvore->Levantar();
    for (const Ref<SceneObject>& lenha : m_NaCarretinha)
        if (lenha) lenha->setActive(false);
    for (const Ref<SceneObject>& lenha : m_NoPonto)
        if (lenha) lenha->setActive(false);
    m_NaCarretinhaAgora = m_Descarregadas = 0;
    // Kept before the trailer moves, because Devolvendo measures the return against this spot.
    m_OrigemDaCarretinha = m_Carretinha->Raiz()->position();
    // The following number is saved before the work begins, so an abandoned job uses its number up
    // and the next cannot share it. With 7 stored, this job is 7 and 8 is written; with nothing
    // stored it starts at 1.
    m_IdDoServico = Settings::getInt(k_ChaveDoId, 1);
    Settings::setInt(k_ChaveDoId, m_IdDoServico + 1);
    Settings::save();
    Transicionar(Cortando);
    EquiparOMachado();
    engine::Log::info("[Lenhador] servico iniciado (carretinha em ({:.0f}, {:.0f}, {:.0f})).", m_OrigemDaCarretinha.x,
                      m_OrigemDaCarretinha.y, m_OrigemDaCarretinha.z);
    Segurar("Serviço iniciado! Derrube as árvores com o machado (" + std::to_string(m_GolpesParaDerrubar) +
                " golpes cada).",
            3);
}

void LenhadorManager::PegarLenhaDoChao() {
    if (m_Estado != Cortando || Segurando() || m_Ocupado) return;
    const Ref<ArvoreLenhaAlvo> arvore = LenhaMaisPerto();
    if (!arvore) return Segurar("Chegue mais perto da lenha.", k_TempoDaRecusa);
    // The axe is put away before the hands take the log, and comes back out if they fail to.
    GuardarOMachado();
    if (!m_Maos || !m_Maos->Pegar(arvore->Lenha(), true)) {
        Segurar("Não consegui pôr a lenha nas mãos.", k_TempoDaRecusa);
        EquiparOMachado();
        return;
    }
    KelsaSom::Som::NoJogador("madeira.pegar", 1);
    // The log on the ground is hidden only after the hands have it, so a failed pick-up leaves it
    // lying there. The tree is remembered so that LenhaCaiuDasMaos can show it again.
    arvore->MostrarLenha(false);
    m_ArvoreDaLenhaNaMao = arvore;
    Transicionar(LevandoLenha);
}

// Base plus a share for each log of the job, in cents: 415 + 105 x 6 = 1045, which gives 104500.
// Rounding keeps a float that falls just under a whole cent from losing it.
int LenhadorManager::CentavosDoServico() const {
    const float reais = m_Base + m_PorLenha * float(m_Total);
    return math::roundToInt(reais * 100.0f);
}

void LenhadorManager::Finalizar() {
    if (m_Estado != Devolvendo) return;
    const int centavos = CentavosDoServico();
    // The job's number goes along with the credit, and a false answer is logged as already paid.
    // Either way the job is closed.
    const bool pago = KelsaEconomia::Carteira::CreditarServico(std::string(k_Dono), m_IdDoServico, centavos,
                                                               std::string(k_Dono), true);
    Log("servico " + std::to_string(m_IdDoServico) + " pago: " + KelsaEconomia::Carteira::Formatar(centavos) +
        (pago ? "" : " (ja estava pago)"));
    // The ending sets the state to Livre, so a second press is turned away at the top. The trailer
    // is handed back afterwards because the ending still touches its logs and its door.
    Encerrar(true);
    VeiculosDeTrabalho::DevolverAgora(k_Dono);
}

void LenhadorManager::LenhaCaiuDasMaos() {
    // A sequence still running would load or count the log that has just gone back.
    const bool emSequencia = m_Ocupado;
    if (emSequencia) {
        m_Sequencia.stop();
        m_Sequencia = nullptr;
    }
    // A log from the forest goes back to the ground by its tree, and the work returns to felling
    // with the axe in hand.
    if (m_Estado == LevandoLenha && m_ArvoreDaLenhaNaMao) {
        m_ArvoreDaLenhaNaMao->MostrarLenha(true);
        m_ArvoreDaLenhaNaMao = nullptr;
        Transicionar(Cortando);
        EquiparOMachado();
    } else if (m_Estado == Descarregando && m_LenhaDaCarretinhaNaMao) {
        // The count aboard doubles as the index of the first empty place: with 2 left on the
        // trailer, place 2 is shown again and the count becomes 3. The range test covers a trailer
        // with fewer places than the count.
        if (m_NaCarretinhaAgora < int(m_NaCarretinha.size()) && m_NaCarretinha[size_t(m_NaCarretinhaAgora)])
            m_NaCarretinha[size_t(m_NaCarretinhaAgora)]->setActive(true);
        ++m_NaCarretinhaAgora;
        m_LenhaDaCarretinhaNaMao = false;
    }
    if (emSequencia) {
        // The stopped sequence can no longer close the door or lift the busy mark, so both are
        // done here and a check follows at once.
        Porta(false);
        m_Ocupado = false;
        m_ProximaMedida = 0;
    }
}

// The one way out of a job, paid or not, and usable from any state. The routines stop first so
// that none goes on moving logs or the door while the rest is put back.
void LenhadorManager::Encerrar(bool terminado) {
    m_Sequencia.stop();
    m_Sequencia = nullptr;
    m_GiroDaPorta.stop();
    m_GiroDaPorta = nullptr;
    m_Ocupado = false;
    if (m_Maos) m_Maos->Largar();
    TirarOMachado();
    DesligarOEventoDoGolpe();
    m_GolpePendente = nullptr;
    m_ArvoreDaLenhaNaMao = nullptr;
    m_LenhaDaCarretinhaNaMao = false;
    for (const Ref<ArvoreLenhaAlvo>& arvore : m_Arvores)
        if (arvore) arvore->Levantar();
    for (const Ref<SceneObject>& lenha : m_NaCarretinha)
        if (lenha) lenha->setActive(false);
    // An unfinished job shows the full pile again, as it was hidden at the start; a finished one
    // leaves it as the unloading built it.
    if (!terminado)
        for (const Ref<SceneObject>& lenha : m_NoPonto)
            if (lenha) lenha->setActive(true);
    // The swing may have been stopped halfway, so the door is set straight to its closed pose,
    // provided that pose was measured.
    if (m_PortaMedida && m_Porta) m_Porta->setLocalRotation(m_PortaFechada);
    m_PortaAberta = false;
    m_NaCarretinhaAgora = m_Descarregadas = 0;
    Navegador::Limpar(k_Dono);
    if (m_Marcadores) m_Marcadores->Limpar();
    LimparMinhaTarja();
    Trabalhos::Soltar(k_Dono);
    // Assigned directly, without Transicionar, as the navigator and the banner have already been
    // cleared above.
    m_Estado = Livre;
}

// Counts from what is visible in the scene rather than from the job's counters, so the two can be
// compared. Logs of trees still standing are not included.
LenhadorManager::Contagem LenhadorManager::Contar() const {
    Contagem c;
    for (const Ref<ArvoreLenhaAlvo>& arvore : m_Arvores)
        if (arvore && arvore->Derrubada() && arvore->LenhaNoChao()) ++c.Chao;
    c.Maos = Segurando() ? 1 : 0;
    for (const Ref<SceneObject>& lenha : m_NaCarretinha)
        if (lenha && lenha->activeSelf()) ++c.Carretinha;
    // Between jobs the pile is shown as scenery and is no delivered wood, so it counts only while
    // a job runs.
    if (m_Estado != Livre)
        for (const Ref<SceneObject>& lenha : m_NoPonto)
            if (lenha && lenha->activeSelf()) ++c.Pilha;
    return c;
}

void LenhadorManager::Log(const std::string& texto) const {
    // Silent unless m_Logar is set, which it is not by default; warnings and the start of a job go
    // to the log directly.
    if (m_Logar) engine::Log::info("[Lenhador] {}", texto);
}

} // namespace KelsaLenhador
