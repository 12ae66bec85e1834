// Follows the route; the drawing is in GpsOnMinimap.cpp.

#include "game/jobs/gps/GpsDoMapa.h"

#include "game/boot/CenaDeJogo.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/ambience/ZonaDoJogador.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/dispatch/WaypointDaEntrega.h"
#include "game/jobs/gps/LinhaDaRota.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Pecas.h"
#include "game/phone/shell/PinoDoMapa.h"

namespace KelsaMapa {
namespace {

using KelsaBoot::CenaDeJogo;
using KelsaDelivery::WaypointDaEntrega;
using KelsaPersonagem::JogadorAtivo;
using KelsaTrabalhos::Navegador;

constexpr float k_Tick = 0.1f;
// Far enough back that the wait between searches has passed: at time 0 it is 99 seconds old,
// against the 5 that a failure asks for by default.
constexpr float k_Nunca = -99;
constexpr float k_TempoDoAviso = 2.5f;
constexpr float k_RaiosParaVoltar = 2.5f;      // Arrival radii that he must leave to get the route back.
constexpr float k_IntervalosAposFalhar = 2.5f; // The wait between searches grows so much after a failure.

// Metres.
constexpr float k_PassoDoAlvo = 10; // A job's waypoint may move this far on the same route.
constexpr float k_RaioDaAltura = 80;
constexpr float k_Ceu = 3000;
constexpr float k_RuaCurta = 12; // A road that ends farther than this from the destination leaves a last mile.
constexpr float k_EntradaDaUltimaMilha = 10;
constexpr float k_SaidaDaUltimaMilha = 40;

// The segments around the current one in which he is looked for.
constexpr int k_SegmentosAtras = 3;
constexpr int k_SegmentosAFrente = 60;

Static<Ref<GpsDoMapa>> s_Instancia;

float Horizontal(Vec3 a, Vec3 b) {
    return RedeDeRuas::Horizontal(a, b);
}

void AoCarregarCena(Scene cena, LoadMode) {
    if (CenaDeJogo::EhDeJogo(cena)) GpsDoMapa::Instancia();
}

} // namespace

Ref<GpsDoMapa> GpsDoMapa::Instancia() {
    if (!s_Instancia) s_Instancia = SceneObject::create("GPS do Mapa")->add<GpsDoMapa>();
    return s_Instancia;
}

Ref<GpsDoMapa> GpsDoMapa::Existente() {
    return s_Instancia;
}

void GpsDoMapa::AoIniciar() {
    if (!CenaDeJogo::Ativa()) return CenaDeJogo::AoEntrar(AoIniciar);
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    if (CenaDeJogo::EhDeJogo(Scenes::active())) Instancia();
}

void GpsDoMapa::onCreate() {
    if (s_Instancia) return destroy(object());
    s_Instancia = this;
}

void GpsDoMapa::onUpdate() {
    // Not behind the loading screen, whose frames the player waits through: routes come out the same meanwhile.
    if (!KelsaUI::TelaEmTransicao::Ativa()) RedeDeRuas::MedirUmMarcoSeFaltar();
    // A change of the job's target runs the tick at once instead of up to 0.1 s later; unscaled
    // time keeps a stopped game clock from holding it back.
    if (Time::unscaledNow() >= m_ProximoTick || Navegador::Versao() != m_VersaoDoAlvoDoTrabalho) {
        m_ProximoTick = Time::unscaledNow() + k_Tick;
        Tick();
    }
    DesenharNoMinimapa();
}

void GpsDoMapa::onDestroy() {
    WaypointDaEntrega::Destruir(m_Marca);
    if (m_LinhaDoMinimapa) destroy(m_LinhaDoMinimapa->object());
    if (m_Agulha) destroy(m_Agulha->object());
}

// In a tunnel m_Rota is kept, so the line returns at the exit without a new search. Two points
// make the shortest route that can be drawn.
bool GpsDoMapa::TemRota() const {
    return TemDestino() && !m_Chegou && !m_UltimaMilha && !SemSinal() && m_Rota.size() >= 2;
}

bool GpsDoMapa::SemSinal() {
    return KelsaSom::ZonaDoJogador::NoTunel();
}

// Adds the rest of the current segment, from his projection, to the later ones: 30 m to its end,
// then segments of 50 and 20, give 100. The gap beyond the road's end is not counted.
float GpsDoMapa::MetrosRestantes() const {
    if (!TemRota()) return 0;
    float metros = 0;
    Vec3 anterior = m_Projecao;
    for (const Vec3 ponto : std::span(m_Rota).subspan(m_Segmento + 1))
        metros += Horizontal(std::exchange(anterior, ponto), ponto);
    return metros;
}

// At the default 40 km/h, 1000 m take 90 seconds; the floor of 1 m/s keeps a zero speed from
// dividing by zero.
float GpsDoMapa::SegundosRestantes() const {
    return MetrosRestantes() / math::max(m_VelocidadeMedia / 3.6f, 1);
}

void GpsDoMapa::DefinirDestino(Vec3 ponto) {
    RedeDeRuas* rede = RedeDeRuas::Atual();
    Vec3 naRua;
    const bool temRua = rede && rede->PontoMaisProximo(ponto, k_RaioDaAltura, naRua);
    TrocarDeDestino(Fonte::Jogador, ponto.withY(temRua ? naRua.y : AlturaDoChao(ponto)));
    m_Marca = WaypointDaEntrega::Criar(m_Destino, m_Cor, "Destino do GPS");
    Recalcular();
}

void GpsDoMapa::Cancelar() {
    if (m_Fonte != Fonte::Jogador) return;
    TrocarDeDestino(Fonte::Nenhuma, m_Destino);
    // A job's waypoint that still stands is taken up again.
    m_TinhaAlvoDoTrabalho = false;
}

// Drops what belonged to the old destination but searches for nothing: callers that want a route
// at once call Recalcular, and otherwise k_Nunca lets the next tick do it.
void GpsDoMapa::TrocarDeDestino(Fonte fonte, Vec3 destino) {
    WaypointDaEntrega::Destruir(std::exchange(m_Marca, nullptr));
    m_Fonte = fonte;
    m_Destino = destino;
    m_Chegou = m_UltimaMilha = false;
    m_Rota.clear();
    m_Segmento = 0;
    m_UltimoCalculo = k_Nunca;
    m_ForaDesde = -1;
    ++m_Versao;
}

float GpsDoMapa::AlturaDoChao(Vec3 ponto) {
    return KelsaTrabalhos::Pecas::ChaoAbaixo(ponto.withY(k_Ceu), 2 * k_Ceu).value_or(ponto.y);
}

// The job's target is read first because it may replace the destination. Then one state is handled
// per tick: arrived, arriving, no route, last mile or on the route.
void GpsDoMapa::Tick() {
    OlharOAlvoDoTrabalho();
    const Ref<Transform> raiz = JogadorAtivo::Raiz();
    if (!raiz || !TemDestino()) return;
    if (SemSinal()) {
        m_ForaDesde = -1;
        return;
    }

    const Vec3 jogador = raiz->position();
    const float ateODestino = Horizontal(jogador, m_Destino);
    if (m_Chegou) {
        // With the default 25 m, he arrives at 25 and gets the route back past 62.5, so standing
        // at the edge does not flip the state.
        m_Chegou = ateODestino <= k_RaiosParaVoltar * m_DistanciaDeChegada;
        if (!m_Chegou) Recalcular();
    } else if (ateODestino <= m_DistanciaDeChegada) {
        Chegar();
    } else if (m_Rota.size() < 2) {
        const float espera = m_IntervaloEntreCalculos * (m_UltimoFalhou ? k_IntervalosAposFalhar : 1);
        if (Time::unscaledNow() - m_UltimoCalculo >= espera) Recalcular();
    } else if (!ConferirAUltimaMilha(jogador, ateODestino)) {
        ConferirODesvio(jogador);
    }
}

void GpsDoMapa::OlharOAlvoDoTrabalho() {
    const bool mudou = std::exchange(m_VersaoDoAlvoDoTrabalho, Navegador::Versao()) != Navegador::Versao();
    const bool tinha = std::exchange(m_TinhaAlvoDoTrabalho, Navegador::Apontando());
    if (!m_TinhaAlvoDoTrabalho) {
        if (m_Fonte == Fonte::Trabalho) TrocarDeDestino(Fonte::Nenhuma, m_Destino);
        return;
    }
    const Vec3 alvo = Navegador::Alvo();
    // The stored target stays put during small moves, so they add up: two steps of 6 m the same
    // way make 12, over the limit of 10, and a new route is made.
    if (!mudou && tinha && Horizontal(alvo, m_AlvoDoTrabalho) <= k_PassoDoAlvo && TemDestino()) return;
    m_AlvoDoTrabalho = alvo;
    TrocarDeDestino(Fonte::Trabalho, alvo);
    // In a tunnel, the search waits until Tick finds the signal back.
    if (!SemSinal()) Recalcular();
}

// The player's destination ends here, which lets a standing job target return; a job's stays set,
// with its line hidden, until the job moves on or he leaves.
void GpsDoMapa::Chegar() {
    if (m_Fonte == Fonte::Jogador) {
        Cancelar();
        KelsaTrabalhos::AvisoDeAcao::Segurar("Você chegou ao destino.", k_TempoDoAviso);
    } else {
        m_Chegou = true;
        ++m_Versao;
    }
}

// If the road ends 50 m short, the last mile begins within 60 m of both the destination and the
// road's end, and ends beyond 90 m from the destination; the space between the limits stops
// flicker. While it lasts, the detour check is skipped.
bool GpsDoMapa::ConferirAUltimaMilha(Vec3 jogador, float ateODestino) {
    const float semRua = Horizontal(m_Rota.back(), m_Destino);
    if (semRua <= k_RuaCurta) return false;
    if (m_UltimaMilha) {
        if (ateODestino > semRua + k_SaidaDaUltimaMilha) Recalcular();
        return true;
    }
    m_UltimaMilha = math::max(ateODestino, Horizontal(jogador, m_Rota.back())) <= semRua + k_EntradaDaUltimaMilha;
    if (m_UltimaMilha) ++m_Versao;
    return m_UltimaMilha;
}

// By default a new search needs more than 30 m from the route for 1.2 s, and 2 s since the last
// search. One tick back within 30 m restarts the count.
void GpsDoMapa::ConferirODesvio(Vec3 jogador) {
    const float agora = Time::unscaledNow();
    if (Progredir(jogador) <= m_DesvioParaRecalcular)
        m_ForaDesde = -1;
    else if (m_ForaDesde < 0)
        m_ForaDesde = agora;
    else if (agora - m_ForaDesde >= m_TempoForaDaRota && agora - m_UltimoCalculo >= m_IntervaloEntreCalculos)
        Recalcular();
}

/// Returns his distance from the route.
float GpsDoMapa::Progredir(Vec3 jogador) {
    constexpr float k_Empate = 0.01f; // Within which the earlier segment wins.
    // Looking only near the current segment keeps him from jumping to a distant part of the route
    // that passes close by. From segment 10 it covers 7 to 70, fixed before the loop changes
    // m_Segmento.
    const int primeiro = math::max(m_Segmento - k_SegmentosAtras, 0);
    const int ultimo = math::min(int(m_Rota.size()) - 2, m_Segmento + k_SegmentosAFrente);
    float menor = math::kMaxFloat;
    for (int segmento = primeiro; segmento <= ultimo; ++segmento) {
        const Vec3 projecao = RedeDeRuas::ProjetarNoSegmento(jogador, m_Rota[segmento], m_Rota[segmento + 1]);
        const float metros = Horizontal(jogador, projecao);
        if (metros >= menor - k_Empate) continue;
        menor = metros;
        m_Segmento = segmento;
        m_Projecao = projecao;
    }
    return menor;
}

// Starts the route over from where he is. Without a player nothing changes, not even the time of
// the last search.
void GpsDoMapa::Recalcular() {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (!jogador) return;
    m_UltimoCalculo = Time::unscaledNow();
    m_ForaDesde = -1;
    m_UltimaMilha = false;
    m_Segmento = 0;
    ++m_Versao;

    RedeDeRuas* rede = RedeDeRuas::Atual();
    float segundos = 0;
    const bool achou =
        rede && rede->Calcular(jogador->position(), m_Destino, m_Fonte == Fonte::Jogador, m_Rota, segundos);
    if (achou) {
        m_Projecao = m_Rota.front();
    } else {
        m_Rota.clear();
        // Only the first of a row of failures is logged; the same flag stretches the wait from 2
        // to 5 seconds by default.
        if (!m_UltimoFalhou)
            Log::warning("[GPS] sem caminho pelas ruas ate ({:.0f}, {:.0f}, {:.0f}): sem linha, tentando de novo.",
                         m_Destino.x, m_Destino.y, m_Destino.z);
    }
    m_UltimoFalhou = !achou;
}

} // namespace KelsaMapa
