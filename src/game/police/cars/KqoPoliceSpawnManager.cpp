/*
 * Keeps a pursuit supplied with police units without building cars in the middle of it. onUpdate
 * first refills the switched-off reserve, which needs no player, then trims surplus cars, and only
 * with cars enabled and no truce sends bike pairs (Rocam) and reinforcements (Reforco). Both look
 * for a place near the chased target through RastroDoJogador and fall back to the dispatch points
 * in spawnPoints. Cars leave through the static NovaViatura, which draws on the enabled spawner's
 * reserve. The timers are all compared with Time::now().
 */
#include "game/police/cars/KqoPoliceSpawnManager.h"

#include "game/character/JogadorAtivo.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"

#include <limits>

namespace ZavivuvAzuv {

namespace {

// Set only while a spawner is enabled, so NovaViatura ignores the reserve of a disabled one.
// s_Existente instead lasts from onCreate to onDestroy.
Static<Ref<KqoPoliceSpawnManager>> s_Ativo;
Static<Ref<KqoPoliceSpawnManager>> s_Existente;

constexpr const char* kNomeDaReserva = "Reserva de viaturas (desligada)";

} // namespace

// Forgets the two static references only; the reserve's holder is destroyed in onDestroy.
void KqoPoliceSpawnManager::ZerarReserva() {
    *s_Ativo = nullptr;
    *s_Existente = nullptr;
}

Ref<KqoPoliceSpawnManager> KqoPoliceSpawnManager::Existente() {
    return *s_Existente;
}

int KqoPoliceSpawnManager::Vivas() {
    return PoliceChaseForKqoVehicleAI::Unidades();
}

// Asks for at least two stars and no bike among the active chase units, so reinforcements by bike
// do not pile up.
bool KqoPoliceSpawnManager::ReforcoDeMoto() {
    if (NivelDeProcura::Estrelas() < 2 || !MontagemDaMotoPolicial::Disponivel()) return false;
    for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : PoliceChaseForKqoVehicleAI::Ativas())
        if (unidade && unidade->EhMoto()) return false;
    return true;
}

bool KqoPoliceSpawnManager::MotoPerseguindo() {
    for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas())
        if (moto && moto->isActiveAndEnabled() && moto->ModoAtual() == MotoDaPolicia::Modo::Perseguicao) return true;
    return false;
}

// Takes the reserve's last child if the template matches. The pose is set while the car is still
// switched off, and Keep::World holds it through the unparenting, so the car wakes in its final
// place. Taking one also puts off the next refill by 3 s, keeping the cost of a new copy away from
// this moment.
Ref<SceneObject> KqoPoliceSpawnManager::NovaViatura(Ref<SceneObject> modelo, Vec3 posicao, Quat rotacao) {
    const Ref<KqoPoliceSpawnManager> ativo = *s_Ativo;
    if (ativo && ativo->m_Reserva && modelo == ativo->m_ModeloDaReserva && ativo->m_Reserva->childCount() > 0) {
        const Ref<Transform> carro = ativo->m_Reserva->child(ativo->m_Reserva->childCount() - 1);
        carro->setPose(posicao, rotacao);
        // Out of the switched-off holder, it wakes.
        carro->setParent(nullptr, Keep::World);
        ativo->m_ProximaReposicao = Time::now() + 3;
        return carro->object();
    }
    if (!modelo) return nullptr;
    return clone(modelo.get(), posicao, rotacao);
}

void KqoPoliceSpawnManager::CollectSpawnPoints() {
    spawnPoints.clear();
    const Ref<Transform> eu = transform();
    for (int i = 0; i < eu->childCount(); ++i) spawnPoints.push_back({eu->child(i)});
}

void KqoPoliceSpawnManager::onCreate() {
    *s_Existente = this;
}

void KqoPoliceSpawnManager::onStart() {
    FindPlayer();
    m_ProximaReposicao = Time::now() + 3;
}

void KqoPoliceSpawnManager::onEnable() {
    *s_Ativo = this;
}

void KqoPoliceSpawnManager::onDisable() {
    // Another spawner may have registered itself since, so only this one's own reference is
    // cleared.
    if (*s_Ativo == Ref<KqoPoliceSpawnManager>(this)) *s_Ativo = nullptr;
}

void KqoPoliceSpawnManager::onDestroy() {
    if (*s_Existente == Ref<KqoPoliceSpawnManager>(this)) *s_Existente = nullptr;
    if (m_Reserva) destroy(m_Reserva->object().get());
}

void KqoPoliceSpawnManager::FindPlayer() {
    if (const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto()) {
        player = jogador->transform();
    } else if (const Ref<SceneObject> marcado = Find::byTag("Player")) {
        player = marcado->transform();
    }
}

void KqoPoliceSpawnManager::onUpdate() {
    Repor();
    if (!player) {
        FindPlayer();
        return;
    }
    LimitarQuantidade();
    if (OpcoesDoJogo::ViaturasLigadas() && !CoordenadorDaPolicia::EmTregua()) {
        Rocam();
        Reforco();
    }
}

// Adds at most one car per call and waits 0.5 s between copies, which spreads the cost of filling
// the reserve up to k_Reserva. A changed enemyModelo throws the old reserve away, since its cars
// no longer match.
void KqoPoliceSpawnManager::Repor() {
    if (!enemyModelo || !OpcoesDoJogo::ViaturasLigadas()) return;
    const float agora = Time::now();
    // Nothing is built during a pursuit or an arrest, nor in the first 3 s after one.
    if (CoordenadorDaPolicia::Perseguindo() || Captura::Prendendo()) {
        m_ProximaReposicao = agora + 3;
        return;
    }
    if (agora < m_ProximaReposicao) return;
    if (m_Reserva && m_ModeloDaReserva != enemyModelo) {
        destroy(m_Reserva->object().get());
        m_Reserva = nullptr;
    }
    if (!m_Reserva) {
        const Ref<SceneObject> holder = SceneObject::create(kNomeDaReserva);
        // Must be switched off before any car is cloned into it; otherwise the copies would wake
        // and start to run in the reserve.
        holder->setActive(false);
        const Scene cena = object()->scene();
        if (cena.isValid() && holder->scene() != cena) holder->moveToScene(cena);
        m_Reserva = holder->transform();
        m_ModeloDaReserva = enemyModelo;
    }
    if (m_Reserva->childCount() >= k_Reserva) return;
    clone(enemyModelo.get(), m_Reserva.get());
    m_ProximaReposicao = agora + 0.5f;
}

// Recalls at most one car per call: the farthest from the player among those NaTela does not
// report on screen. When all of them are in view, none goes and the surplus stays until a later
// frame. Bikes neither count nor are chosen.
void KqoPoliceSpawnManager::LimitarQuantidade() {
    const std::vector<Ref<PoliceChaseForKqoVehicleAI>>& ativas = PoliceChaseForKqoVehicleAI::Ativas();
    int carros = 0;
    for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : ativas)
        if (unidade && !unidade->EhMoto()) ++carros;
    if (carros <= MaximoDeViaturas) return;

    const Vec3 jogador = player->position();
    Ref<PoliceChaseForKqoVehicleAI> escolhido;
    float maisLonge = -1;
    for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : ativas) {
        if (!unidade || unidade->EhMoto()) continue;
        const Vec3 onde = unidade->transform()->position();
        if (PoliceChaseForKqoVehicleAI::NaTela(onde, 250, 0.1f)) continue;
        const float d = distance(onde, jogador);
        if (d > maisLonge) {
            maisLonge = d;
            escolhido = unidade;
        }
    }
    if (escolhido) escolhido->Recolher();
}

// The first active unit's target comes before the player, so new units join the chase already
// under way.
Ref<SceneObject> KqoPoliceSpawnManager::AlvoDaPerseguicao() const {
    const std::vector<Ref<PoliceChaseForKqoVehicleAI>>& ativas = PoliceChaseForKqoVehicleAI::Ativas();
    if (!ativas.empty() && ativas.front() && ativas.front()->PlayerToChase) return ativas.front()->PlayerToChase;
    return player ? player->object() : nullptr;
}

constexpr const char* k_GrupoDasMotos = "ROCAM"; // not translated

void KqoPoliceSpawnManager::Rocam() {
    if (!CoordenadorDaPolicia::Perseguindo() || Captura::Prendendo() || !MontagemDaMotoPolicial::Disponivel()) return;
    const float agora = Time::now();
    const float desde = CoordenadorDaPolicia::PerseguicaoDesde();
    // A changed start time means a new pursuit, which restarts the delay. One begun at 100 s gets
    // its first bikes from 106 s; after a success at 106 the next try is at 136.
    if (desde != m_RocamDaPerseguicao) {
        m_ProximaRocam = desde + k_RocamDepoisDe;
        m_RocamDaPerseguicao = desde;
    }
    if (agora < m_ProximaRocam) return;
    // Set before the attempt, so one that fails below is repeated after 1 s rather than every
    // frame; success overwrites it.
    m_ProximaRocam = agora + 1;
    if (MotoPerseguindo()) return;
    const Ref<SceneObject> alvo = AlvoDaPerseguicao();
    if (!alvo) return;
    // Out of sight, the bikes are sent by the position the radio knows, not by where the target
    // really is.
    const Vec3 ancora =
        RadioDaPolicia::VistoAgora() ? alvo->transform()->position() : *RadioDaPolicia::PosicaoConhecida;
    Vec3 pos, rumo;
    Quat rot;
    if (!RastroDoJogador::AcharLugar(ancora, 110, 200, Physics::kDefaultMask, nullptr, pos, rot, rumo) &&
        !PontoDeDespacho(ancora, 130, 260, pos, rot))
        return;
    if (MontagemDaMotoPolicial::DuplaNaPerseguicao(pos - Vec3::up() * 0.55f, rot, alvo, k_GrupoDasMotos, 0) > 0)
        m_ProximaRocam = agora + k_RocamDeNovo;
}

// Sends one reinforcement after the pursuit has stayed below the cap for SegundosParaOReforco. If
// the shortfall starts at 40 s with the default 15, tries begin at 55. With no living unit nothing
// is sent, as a reinforcement needs someone to reinforce.
void KqoPoliceSpawnManager::Reforco() {
    const int vivas = Vivas();
    if (SegundosParaOReforco <= 0 || !CoordenadorDaPolicia::Perseguindo() || !RadioDaPolicia::Vista() || !enemyModelo ||
        vivas < 1 || vivas >= MaximoDeViaturas) {
        // -1 means no wait is running. Any broken condition discards the time gathered so far.
        m_UmaSoDesde = -1;
        return;
    }
    const float agora = Time::now();
    if (m_UmaSoDesde < 0) m_UmaSoDesde = agora;
    if (agora - m_UmaSoDesde < SegundosParaOReforco) return;
    // Losing sight for a moment holds the attempt back but keeps the wait, unlike the conditions
    // above.
    if (agora < m_ProximaTentativa || !RadioDaPolicia::VistoAgora()) return;
    m_ProximaTentativa = agora + 1;

    const Ref<SceneObject> alvo = AlvoDaPerseguicao();
    if (!alvo) return;
    const Vec3 ancora = alvo->transform()->position();
    Vec3 pos, rumo;
    Quat rot;
    bool doPonto = false;
    if (!RastroDoJogador::AcharLugar(ancora, 130, 200, Physics::kDefaultMask, nullptr, pos, rot, rumo)) {
        if (!PontoDeDespacho(ancora, 130, 260, pos, rot)) return;
        doPonto = true;
    }
    bool foi = false;
    if (ReforcoDeMoto()) {
        const char* rotulo = doPonto ? "reforco do ponto" : "reforco";
        foi = MontagemDaMotoPolicial::DuplaNaPerseguicao(pos - Vec3::up() * 0.55f, rot, alvo, rotulo, 0) > 0;
    }
    // A car goes when a bike is not wanted or the pair could not be placed.
    if (!foi) {
        if (const Ref<SceneObject> carro = NovaViatura(enemyModelo, pos, rot)) {
            carro->setName(enemyModelo->name() + (doPonto ? " (reforco do ponto)" : " (reforco)"));
            const Ref<PoliceChaseForKqoVehicleAI> ia = carro->get<PoliceChaseForKqoVehicleAI>();
            if (ia && player && alvo != player->object()) ia->PlayerToChase = alvo;
        }
    }
    // Starts the wait over, so the next unit needs another full delay.
    m_UmaSoDesde = -1;
}

// Picks the nearest spawn point to the anchor between dMin and dMax that is out of view and has no
// active unit within 15 units (225 is 15 squared). On failure it returns false with a zero
// position and identity rotation, which callers must not use.
bool KqoPoliceSpawnManager::PontoDeDespacho(Vec3 ancora, float dMin, float dMax, Vec3& posicao, Quat& rotacao) const {
    float melhor = std::numeric_limits<float>::max();
    Ref<Transform> escolhido;
    for (const SpawnData& ponto : spawnPoints) {
        if (!ponto.spawnPoint) continue;
        const Vec3 onde = ponto.spawnPoint->position();
        const float d = distance(onde, ancora);
        if (d < dMin || d > dMax || d >= melhor) continue;
        if (PoliceChaseForKqoVehicleAI::NaTela(onde, 300, 0.15f)) continue;
        bool ocupado = false;
        for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : PoliceChaseForKqoVehicleAI::Ativas())
            if (unidade && (unidade->transform()->position() - onde).lengthSquared() < 225) ocupado = true;
        if (ocupado) continue;
        melhor = d;
        escolhido = ponto.spawnPoint;
    }
    if (!escolhido) {
        posicao = {};
        rotacao = Quat::identity();
        return false;
    }
    posicao = escolhido->position();
    rotacao = escolhido->rotation();
    return true;
}

} // namespace ZavivuvAzuv
