/*
 * Starts the mission's chase and brings its cars in as room is found. AcionarPolicia makes its
 * checks, forces the chase and the stars, sets cars already active on the player and queues the
 * others in m_ViaturasPendentes. PorViaturasPendentes takes cars from that queue and places them.
 * AtualizarViaturasPendentes has to be called regularly afterwards, as it retries one car a second
 * and empties the queue when the chase is over.
 */
#include "game/character/JogadorAtivo.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/boot/ZavivuvAzuvBoot.h"
#include "game/police/cars/KqoPoliceSpawnManager.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"

// The police call of a theft gone wrong and of the cash-machine bomb: five stars at once, and the mission's own five
// chase cars placed on rings round the player, off his screen.

namespace KelsaXJ6 {

using KelsaPersonagem::JogadorAtivo;
using ZavivuvAzuv::Captura;
using ZavivuvAzuv::CoordenadorDaPolicia;
using ZavivuvAzuv::KqoPoliceSpawnManager;
using ZavivuvAzuv::NivelDeProcura;
using ZavivuvAzuv::OpcoesDoJogo;
using ZavivuvAzuv::PoliceChaseForKqoVehicleAI;
using ZavivuvAzuv::RadioDaPolicia;
using ZavivuvAzuv::RastroDoJogador;
using ZavivuvAzuv::ZavivuvAzuvNavMesh;

namespace {

/// Minimum and maximum metres from the player, tried in this order.
constexpr std::array<std::pair<float, float>, 3> k_AneisDasViaturas{{{270, 430}, {180, 520}, {120, 650}}};
constexpr int k_EstrelasDaMissao = 5;

bool Ativa(const Ref<PoliceChaseForKqoVehicleAI>& viatura) {
    return viatura && viatura->object()->activeInHierarchy();
}

/// The police set-up a call needs, apart from the mission's own cars.
bool PoliciaMontada() {
    const Ref<KqoPoliceSpawnManager> spawner = KqoPoliceSpawnManager::Existente();
    // Garantir comes last, so the navigation mesh is asked for only when the rest is in place.
    return OpcoesDoJogo::ViaturasLigadas() && spawner && spawner->enemyModelo && NivelDeProcura::Instancia() &&
           ZavivuvAzuvNavMesh::Garantir();
}

} // namespace

bool MissaoDaXJ6::PoliciaPronta() const {
    return PoliciaMontada() && std::ranges::none_of(m_Viaturas, [](const auto& viatura) { return !viatura; });
}

// With continuarPerseguicao the call goes ahead even if the player is already pursued; without it,
// a pursuit under way makes it return false with no notice. An arrest in progress stops it either
// way. True means that the chase was forced, not that each car found a place.
bool MissaoDaXJ6::AcionarPolicia(bool continuarPerseguicao) {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador || Captura::Prendendo()) return false;
    if (!continuarPerseguicao && DinheiroSujo::Perseguido()) return false;
    if (!PoliciaMontada()) {
        Aviso("A POLÍCIA PRECISA ESTAR ATIVA PARA A MISSÃO.");
        return false;
    }
    // Tested before anything is forced, so a refusal leaves the stars and the cars as they were.
    if (std::ranges::any_of(m_Viaturas, [](const auto& viatura) { return !viatura; })) {
        Aviso("VIATURAS DA MISSÃO NÃO CONFIGURADAS.");
        return false;
    }
    const Vec3 aqui = jogador->transform()->position();
    CoordenadorDaPolicia::ForcarInicio(aqui);
    NivelDeProcura::Forcar(k_EstrelasDaMissao);
    RadioDaPolicia::Relatar(aqui, continuarPerseguicao ? "Alarme do caixa eletrônico" : "Tentativa de furto de moto");
    for (const Ref<PoliceChaseForKqoVehicleAI>& viatura : m_Viaturas) {
        viatura->PlayerToChase = jogador;
        // A car still out from before keeps its place and only gets the new target and level; the
        // loop below queues the others.
        if (Ativa(viatura)) viatura->AplicarNivel(k_EstrelasDaMissao);
    }
    m_ViaturasPendentes.clear();
    for (const Ref<PoliceChaseForKqoVehicleAI>& viatura : m_Viaturas)
        if (!Ativa(viatura)) m_ViaturasPendentes.push_back(viatura);
    PorViaturasPendentes(aqui, int(m_ViaturasPendentes.size()));
    m_ProximaViatura = Time::now() + 1;
    return true;
}

// Places up to quantas queued cars and returns how many it placed. Entries that are null or
// already active are dropped without counting.
int MissaoDaXJ6::PorViaturasPendentes(Vec3 jogador, int quantas) {
    const Ref<SceneObject> alvo = JogadorAtivo::Objeto();
    int postas = 0;
    // Runs backwards, so that an erase shifts only entries already visited: removing index 3 of 5
    // moves index 4 down, and the loop goes on to 2.
    for (int i = int(m_ViaturasPendentes.size()) - 1; i >= 0 && postas < quantas; --i) {
        const Ref<PoliceChaseForKqoVehicleAI> viatura = m_ViaturasPendentes[size_t(i)];
        if (!viatura || Ativa(viatura)) {
            m_ViaturasPendentes.erase(m_ViaturasPendentes.begin() + i);
            continue;
        }
        // Tries 270 to 430 metres first, then the wider 180 to 520 and 120 to 650. If no ring has
        // a place, the car stays in the queue for a later try.
        for (const auto& [perto, longe] : k_AneisDasViaturas) {
            Vec3 pos, rumo;
            Quat rot;
            if (!RastroDoJogador::AcharLugar(jogador, perto, longe, Physics::kDefaultMask, viatura->object().get(), pos,
                                             rot, rumo))
                continue;
            viatura->transform()->setPose(pos, rot);
            viatura->PlayerToChase = alvo;
            viatura->object()->setActive(true);
            viatura->AplicarNivel(k_EstrelasDaMissao);
            viatura->Teleportar(pos, rot, Vec3::zero());
            m_ViaturasPendentes.erase(m_ViaturasPendentes.begin() + i);
            ++postas;
            break;
        }
    }
    // Only a call for several cars logs this; the single retries would repeat it every second.
    if (quantas > 1 && !m_ViaturasPendentes.empty())
        Log::info("[XJ6] {} viatura(s) da missão sem vaga agora; tento de novo em 1 s. {}", m_ViaturasPendentes.size(),
                  *RastroDoJogador::UltimaRecusa);
    return postas;
}

void MissaoDaXJ6::AtualizarViaturasPendentes(Vec3 jogador) {
    if (m_ViaturasPendentes.empty() || Time::now() < m_ProximaViatura) return;
    m_ProximaViatura = Time::now() + 1;
    const bool perseguindo =
        CoordenadorDaPolicia::Perseguindo() || NivelDeProcura::Estrelas() > 0 || DinheiroSujo::Perseguido();
    // Once the pursuit is over or the cars are turned off in the options, the queue is emptied, so
    // that no late car appears.
    if (OpcoesDoJogo::ViaturasLigadas() && perseguindo)
        PorViaturasPendentes(jogador, 1);
    else
        m_ViaturasPendentes.clear();
}

// Measures against the cars in Ativas, not just those in m_Viaturas. With none it returns
// infinity, so a test for a car nearer than some distance fails by itself.
float MissaoDaXJ6::DistanciaDaPolicia(Vec3 p) const {
    float menor = std::numeric_limits<float>::infinity();
    for (const Ref<PoliceChaseForKqoVehicleAI>& viatura : PoliceChaseForKqoVehicleAI::Ativas())
        if (viatura) menor = std::min(menor, distance(p, viatura->transform()->position()));
    return menor;
}

} // namespace KelsaXJ6
