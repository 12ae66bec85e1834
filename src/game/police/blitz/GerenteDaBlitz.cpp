/*
 * Decides when each road block exists. BootDaBlitz creates one manager, Iniciar gives every place
 * an entry in m_Agenda and builds the shared templates, and only then does onUpdate let Passo run.
 * Passo weighs police availability, the hour, closure, distance and the camera to show markers and
 * to build or remove blocks. Fechar and MarcarLiberado write deadlines into the same entries,
 * which Passo and Liberado compare with the clock later.
 */
#include "game/police/blitz/GerenteDaBlitz.h"

#include "engine/render/Camera.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/map/IconesDoMapa.h"
#include "game/jobs/map/MarcaNoMapa.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/police/AutoEscolaManager.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/blitz/PainelDaBlitz.h"
#include "game/police/blitz/policial/MoldesDaBlitz.h"
#include "game/police/boot/ZavivuvAzuvBoot.h"
#include "game/workshop/Vadarez.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaBlitz {
namespace {

Static<Ref<GerenteDaBlitz>> s_Instancia;

} // namespace

Ref<GerenteDaBlitz> GerenteDaBlitz::Instancia() {
    return *s_Instancia;
}

void GerenteDaBlitz::Zerar() {
    *s_Instancia = nullptr;
}

void BootDaBlitz::NoBoot() {
    KelsaBoot::CenaDeJogo::AoEntrar(Criar);
}

void BootDaBlitz::Criar() {
    // Safe to call on each scene entry: it does nothing while the switch is off, when a manager
    // exists or outside a game scene.
    if (!*KelsaBoot::ProximaAtualizacao::Blitz || *s_Instancia) return;
    if (!KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return;
    SceneObject::create("Sistema de Blitz")->add<GerenteDaBlitz>();
}

void GerenteDaBlitz::onCreate() {
    if (*s_Instancia && *s_Instancia != Ref(this)) {
        Log::warning("[Blitz] ja existe um gerente de blitz: este se desliga.");
        // The duplicate removes itself before it registers, so the first manager keeps the
        // instance.
        destroyNow(object().get());
        return;
    }
    *s_Instancia = Ref(this);
}

void GerenteDaBlitz::onStart() {
    startRoutine(Iniciar());
}

void GerenteDaBlitz::onDestroy() {
    // A duplicate being destroyed must not clear the instance that belongs to the first manager.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    if (m_Moldes) m_Moldes->Destruir();
    m_Moldes.reset();
}

Routine GerenteDaBlitz::Iniciar() {
    Painel = object()->add<PainelDaBlitz>();
    m_Moldes = std::make_unique<MoldesDaBlitz>(object());
    for (const auto& lugar : LugaresDaBlitz::Todos()) {
        Agenda entrada;
        entrada.Lugar = lugar;
        // A deadline of -1 is already past, so Liberado answers false until MarcarLiberado sets a
        // real one.
        entrada.LiberadoAte = -1;
        const Ref<SceneObject> marca = SceneObject::create("Blitz policial (" + lugar->Nome + ")");
        // Markers start hidden; Passo shows them once the place is known to be open.
        marca->setActive(false);
        marca->transform()->setParent(transform(), Keep::World);
        marca->transform()->setPose(lugar->Ponto, Quat::euler(0, lugar->Rumo, 0));
        marca->add<KelsaMapa::MarcaNoMapa>()->DefinirCategoria(KelsaMapa::CategoriaDoMapa::Blitz);
        entrada.Marca = marca;
        m_Agenda.push_back(std::move(entrada));
    }
    // Each template is requested in its own frame, so their building costs do not land together.
    co_await nextFrame();
    const bool cone = m_Moldes->TemCone();
    co_await nextFrame();
    const bool viatura = m_Moldes->TemViatura();
    co_await nextFrame();
    const bool policial = m_Moldes->TemPolicial();
    m_Moldes->GarantirApitos();
    // Set last, because Passo hands these templates to the blocks it builds.
    m_Pronto = true;
    const auto ok = [](bool tem) { return tem ? "ok" : "FALTA"; }; // not translated
    std::string linha = fmt::format("[Blitz] sistema pronto: {} lugares (cone {}, viatura {}, policial {}).",
                                    m_Agenda.size(), ok(cone), ok(viatura), ok(policial));
    for (const Agenda& entrada : m_Agenda)
        linha += fmt::format("\n   {} ({}, {}): {}", entrada.Lugar->Id, entrada.Lugar->Nome,
                             NomeDoTipo(entrada.Lugar->Tipo), entrada.Lugar->TextoDosHorarios());
    Log::info("{}", linha);
}

void GerenteDaBlitz::onUpdate() {
    if (!m_Pronto || Time::now() < m_Proximo) return;
    // The next time is set before the pass, so a pass that throws is retried after 0.33 seconds
    // and not on every frame.
    m_Proximo = Time::now() + 0.33f;
    try {
        Passo();
    } catch (...) {
        Log::exception("[Blitz] passo do gerente");
    }
}

// Brings every entry up to date in a fixed order: window, reopening, marker, then the block
// itself. Without a player root nothing changes, and m_Primeira stays set for the next pass.
void GerenteDaBlitz::Passo() {
    const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!raiz) return;
    const Vec3 jogador = raiz->position();
    const float hora = KelsaClima::SistemaClimatico::HoraAtual();

    std::string motivo;
    const bool policia = PoliciaNoAr(motivo);
    // Logs only when the reason changes. The member starts as "?", which no reason equals, so the
    // first pass logs in either case.
    if (motivo != m_TravaDaPolicia) {
        if (policia)
            Log::info("[Blitz] policia no ar: blitz liberadas.");
        else
            Log::info("[Blitz] sem blitz: {}.", motivo);
        m_TravaDaPolicia = motivo;
    }
    const Ref<Camera> camera = ZavivuvAzuv::CameraDaViatura::DaTela();
    const float agora = Time::now();

    for (Agenda& e : m_Agenda) {
        const LugarDaBlitz& lugar = *e.Lugar;
        const float distancia = Horizontal(jogador, lugar.Ponto);
        // Beyond the dismantling distance the camera is not asked, and the place counts as off
        // screen.
        const bool naTela = distancia < k_Desmontar && NaTela(camera.get(), lugar.Ponto);
        // A place changes state only when the player is over 150 m away and not looking at it. The
        // first pass is exempt, so that places start in the state their hour calls for.
        const bool podeMudar = m_Primeira || (distancia > k_LongeDaVista && !naTela);
        const bool naJanela = lugar.NaJanela(hora);
        // Remembers that the window ended while the place was closed, even if the player is too
        // near for a change to be applied now.
        if (!naJanela && e.Fechada) e.SaiuDaJanela = true;
        if (podeMudar && naJanela != e.Ativa) {
            e.Ativa = naJanela;
            Log::info("[Blitz] {}: {} ({}, a {} m do jogador).", lugar.Id,
                      naJanela ? "ativa" : "encerrada pelo horario", Relogio(hora), math::roundToInt(distancia));
        }
        // Reopens once the window has been left or the closing time has run out, whichever comes
        // first, but not while the old block still stands.
        if (podeMudar && e.Fechada && !e.Montada && (e.SaiuDaJanela || agora >= e.FechadaAte)) {
            e.Fechada = false;
            Log::info("[Blitz] {}: reaberta.", lugar.Id);
        }
        const bool aberta = policia && e.Ativa && !e.Fechada;
        if (e.Marca && e.Marca->activeSelf() != aberta) e.Marca->setActive(aberta);

        // Blocks are built under 260 m and removed beyond 330 m; the gap keeps a player near one
        // limit from causing repeated rebuilding. Within 175 m building also requires the place to
        // be off screen: at 200 m it may appear in view, at 100 m it may not. When the hours end,
        // a block goes only if the change would be unseen and it has not already ended by itself.
        if (e.Montada) {
            if (!policia)
                Desmontar(e, "policia desligada");
            else if (distancia > k_Desmontar)
                Desmontar(e, fmt::format("jogador a {} m", math::roundToInt(distancia)));
            else if (podeMudar && !e.Ativa && !e.Montada->Encerrada())
                Desmontar(e, "fim do horario");
        } else if (aberta && distancia < k_Montar && (distancia > k_MontarAVista || !naTela)) {
            MontarEm(e, distancia);
        }
    }
    m_Primeira = false;
}

void GerenteDaBlitz::MontarEm(Agenda& entrada, float distancia) {
    const LugarDaBlitz& lugar = *entrada.Lugar;
    const Ref<SceneObject> objeto = SceneObject::create("BlitzPolicial_" + lugar.Id);
    objeto->transform()->setParent(transform(), Keep::World);
    objeto->transform()->setPose(lugar.Ponto, Quat::euler(0, lugar.Rumo, 0));
    entrada.Montada = objeto->add<Blitz>();
    // The object is posed before Montar runs, so the block is set up at its final position and
    // heading.
    entrada.Montada->Montar(Ref(this), m_Moldes.get(), entrada.Lugar, distancia);
}

void GerenteDaBlitz::Desmontar(Agenda& entrada, std::string_view motivo) {
    if (entrada.Montada) destroy(entrada.Montada->object().get());
    entrada.Montada = nullptr;
    Log::info("[Blitz] {}: desmontada ({}).", entrada.Lugar->Id, motivo);
}

void GerenteDaBlitz::Fechar(const LugarDaBlitz& lugar, std::string_view motivo) {
    Agenda* e = Achar(lugar);
    // A place that is already closed keeps its first deadline; a second call does not extend it.
    if (!e || e->Fechada) return;
    e->Fechada = true;
    e->SaiuDaJanela = false;
    e->FechadaAte = Time::now() + k_SegundosFechada;
    if (e->Marca && e->Marca->activeSelf()) e->Marca->setActive(false);
    Log::info("[Blitz] {}: fechada ({}) ate a proxima janela.", lugar.Id, motivo);
}

void GerenteDaBlitz::MarcarLiberado(const LugarDaBlitz& lugar) {
    if (Agenda* e = Achar(lugar)) e->LiberadoAte = Time::now() + k_SegundosLiberado;
}

// A place that is not in the agenda is never released.
bool GerenteDaBlitz::Liberado(const LugarDaBlitz& lugar) const {
    for (const Agenda& e : m_Agenda)
        if (e.Lugar.get() == &lugar) return Time::now() < e.LiberadoAte;
    return false;
}

// Matches by address, not by Id, so the caller must pass the object held in the agenda; a copy
// gives null. The pointer refers into m_Agenda and lasts only until that vector reallocates.
GerenteDaBlitz::Agenda* GerenteDaBlitz::Achar(const LugarDaBlitz& lugar) {
    for (Agenda& e : m_Agenda)
        if (e.Lugar.get() == &lugar) return &e;
    return nullptr;
}

// Reports the first obstacle found, so the order of the tests decides which reason is shown. An
// empty motivo means the police are available.
bool GerenteDaBlitz::PoliciaNoAr(std::string& motivo) {
    motivo.clear();
    if (!ZavivuvAzuv::OpcoesDoJogo::ViaturasLigadas())
        motivo = "viaturas desligadas na aba JOGO"; // not translated
    else if (!ZavivuvAzuv::ZavivuvAzuvNavMesh::Disponivel())
        motivo = "cena sem NavMesh da policia";
    else if (!ZavivuvAzuv::CoordenadorDaPolicia::Instancia() || !ZavivuvAzuv::NivelDeProcura::Instancia())
        motivo = "sem o Police Spawn Manager";
    return motivo.empty();
}

bool GerenteDaBlitz::EmAulaDaAutoescola() {
    const auto escola = KelsaAutoEscola::AutoEscolaManager::Instancia();
    if (escola && escola->Estado() != KelsaAutoEscola::EstadoDaAula::Livre) return true;
    return KelsaTrabalhos::Trabalhos::Dono() == "Autoescola";
}

// PoliciaNoAr has cleared motivo when it returns true, so an empty string at the end means that
// none of the later tests objected either.
bool GerenteDaBlitz::PodeAbordar(std::string& motivo) {
    if (!PoliciaNoAr(motivo)) return false;
    if (ZavivuvAzuv::Captura::Prendendo() || ZavivuvAzuv::Captura::NoPreto())
        motivo = "prisao em andamento";
    else if (KelsaControles::Pausa::Pausado())
        motivo = "pausado";
    else if (EmAulaDaAutoescola())
        motivo = "exame da autoescola";
    else if (KelsaHud::AplicadorDoHud::Escondendo())
        motivo = "HUD escondido (fim de aula / editor do HUD)"; // not translated
    else if (KelsaVadarez::Vadarez::Aberta())
        motivo = "vadarez aberta";
    else if (KelsaCelular::CameraDrone::Aberta())
        motivo = "modo foto";
    return motivo.empty();
}

void GerenteDaBlitz::MarcarAutoescola() {
    try {
        const Ref<KelsaMapa::GpsDoMapa> gps = KelsaMapa::GpsDoMapa::Existente();
        if (!gps) return;
        // The position is looked up once and kept. The fixed coordinates remain if the map has no
        // driving school icon, and the flag is set then too, so the search is not repeated.
        if (!m_TemAutoescola) {
            m_Autoescola = {188.96f, 11.33f, 48.93f};
            for (const auto& ponto : KelsaMapa::IconesDoMapa::Pontos()) {
                if (ponto && ponto->Categoria == KelsaMapa::CategoriaDoMapa::Autoescola) {
                    m_Autoescola = ponto->Posicao;
                    break;
                }
            }
            m_TemAutoescola = true;
        }
        gps->DefinirDestino(m_Autoescola);
        KelsaSom::Som::Tocar("ui.mapa.marcar", KelsaSom::CategoriaDeSom::Interface, 1);
        Log::info("[Blitz] autoescola marcada no GPS em ({:.0f}, {:.0f}, {:.0f}).", m_Autoescola.x, m_Autoescola.y,
                  m_Autoescola.z);
    } catch (...) {
        Log::exception("[Blitz] marcar a autoescola");
    }
}

// Minutes are rounded down and hours wrap at midnight: 25.5 becomes 1.5 and gives "01h30".
std::string GerenteDaBlitz::Relogio(float hora) {
    float h = HoraDoDia(hora);
    int horas = int(std::floor(h));
    int minutos = int(std::floor((h - float(horas)) * 60));
    // 24 itself is midnight again.
    if (horas >= 24) horas -= 24;
    return fmt::format("{:02}h{:02}", horas, minutos);
}

// Ignores height, so a place on a hill or below a bridge is measured as on a flat map.
float GerenteDaBlitz::Horizontal(Vec3 a, Vec3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

// Tests a single point 1.5 above the ground. A positive z means it lies in front of the camera;
// without a camera it counts as unseen.
bool GerenteDaBlitz::NaTela(const Camera* camera, Vec3 ponto) {
    if (!camera) return false;
    const Vec3 v = camera->worldToViewport(ponto + Vec3::up() * 1.5f);
    return v.z > 0 && v.x > -0.15f && v.x < 1.15f && v.y > -0.15f && v.y < 1.15f;
}

} // namespace KelsaBlitz
