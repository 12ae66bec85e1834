/*
 * Turns a road block into a police chase. Fuga and Procurado are the two ways in, and
 * AoAtingirPolicial can lead to Fuga when the player's vehicle hits an officer. Both enter the
 * Fuga state first, then raise the wanted level and start Converter, which releases the
 * motorcycles, swaps the parked cars for chase cars and, when asked, awaits Reforcos. That state
 * is what keeps a second conversion from starting. The slots in m_Viaturas and m_Motos are emptied
 * as their vehicles join the chase, so none is converted twice.
 */
#include "engine/physics/RigidBody.h"
#include "game/boot/ui/Vibracao.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/blitz/policial/MoldesDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/cars/KqoPoliceSpawnManager.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"
#include "game/police/vehicles/GiroflexDaViatura.h"
#include "game/police/vehicles/SistemaDeGiroflex.h"

namespace KelsaBlitz {

using ZavivuvAzuv::CoordenadorDaPolicia;
using ZavivuvAzuv::NivelDeProcura;

namespace {

void Apontar(const Ref<PolicialDaBlitz>& policial, const Ref<SceneObject>& jogador) {
    if (!policial) return;
    policial->QuerApontar = 1;
    policial->Olhar = jogador;
    policial->VirarParaOAlvo = true;
}

} // namespace

// Goes straight to five stars and asks Converter for two reinforcements. The police calls and the
// notice have separate catch blocks, so an exception in either still lets the conversion start.
void Blitz::Fuga(std::string_view motivo) {
    if (m_Estado == Estado::Fuga || m_Estado == Estado::Encerrada) return;
    // Read before Entrar changes m_Estado, because the log and the notice further down depend on
    // it.
    const bool abordava = m_Estado == Estado::Abordando;
    // A string_view owns no characters, so the reason is copied before the panel closes and the
    // state changes.
    const std::string porque(motivo);
    FecharPainel();
    Entrar(Estado::Fuga, porque);

    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    // Without a player object the block's own point is used, so the coordinator and the radio
    // still get a position.
    const Vec3 onde = jogador ? jogador->transform()->position() : Lugar->Ponto;
    try {
        if (!CoordenadorDaPolicia::Perseguindo()) CoordenadorDaPolicia::ForcarInicio(onde);
        NivelDeProcura::Forcar(5);
        ZavivuvAzuv::RadioDaPolicia::Relatar(onde, "blitz " + Lugar->Id);
    } catch (...) {
        Log::exception("[Blitz] iniciar a perseguicao");
    }
    Log::info("[Blitz] {}: {}fuga ({}): 5 estrelas.", Lugar->Id,
              abordava ? fmt::format("abordou ({}, habilitacao {}) -> ", NomeDoVeiculo(), m_Habilitacao)
                       : std::string(),
              porque);
    try {
        KelsaTrabalhos::AvisoDeAcao::Segurar(
            abordava ? "FUGA! A POLÍCIA ESTÁ ATRÁS DE VOCÊ" : "VOCÊ FUROU A BLITZ! A POLÍCIA ESTÁ ATRÁS DE VOCÊ", 3.5f);
        KelsaUI::Vibracao::Tocar();
    } catch (...) {
        Log::exception("[Blitz] aviso da fuga");
    }
    if (m_Abordagem) {
        // The stop, radio and wave requests are dropped before the officer is told to aim.
        m_Abordagem->QuerPare = m_Abordagem->QuerRadio = m_Abordagem->QuerAceno = 0;
        Apontar(m_Abordagem, jogador);
        if (m_Moldes) m_Abordagem->Apitar(m_Moldes->ApitoDuplo());
    }
    startRoutine(Converter(jogador, 2));
}

// The milder way in: it raises the level only as far as the block's own vehicles need and asks for
// no reinforcements. With five stars already, NivelQueComporta returns 5 and nothing is forced.
void Blitz::Procurado(const SituacaoDoJogador& s, float distancia) {
    if (m_Estado == Estado::Fuga || m_Estado == Estado::Encerrada) return;
    Entrar(Estado::Fuga, "procurado");
    const int estrelas = NivelDeProcura::Estrelas();
    // Each parked car counts as one unit, but the motorcycles count as one together: two cars and
    // two motorcycles give 1 + 1 + 1 = 3.
    const int novas = int(bool(m_Viaturas[0])) + int(bool(m_Viaturas[1])) + (m_Motos[0] || m_Motos[1] ? 1 : 0);
    const int nivel = NivelQueComporta(estrelas + 1, novas);
    try {
        if (estrelas < nivel) NivelDeProcura::Forcar(nivel);
        ZavivuvAzuv::RadioDaPolicia::Relatar(s.Posicao, "blitz " + Lugar->Id);
    } catch (...) {
        Log::exception("[Blitz] subir a procura");
    }
    Log::info("[Blitz] {}: procurado ({} estrelas) chegando a {} m -> as viaturas da blitz entram na perseguicao ({} "
              "estrelas).",
              Lugar->Id, estrelas, math::roundToInt(distancia), nivel);
    if (m_Abordagem) {
        m_Abordagem->QuerPare = 0;
        Apontar(m_Abordagem, s.Personagem);
        if (m_Moldes) m_Abordagem->Apitar(m_Moldes->ApitoDuplo());
    }
    startRoutine(Converter(s.Personagem, 0));
}

int Blitz::Vivas() {
    return ZavivuvAzuv::PoliceChaseForKqoVehicleAI::Unidades();
}

// Returns the lowest level from minimo up whose profile has room for the units already chasing
// plus the new ones. With minimo 3, two chasing and three new, level 3 is chosen if its Viaturas
// is at least 5, otherwise level 4 is tried. Level 5 is the fallback and its capacity is not
// checked here.
int Blitz::NivelQueComporta(int minimo, int novas) {
    const int vivas = Vivas();
    for (int i = math::clamp(minimo, 1, 5); i <= 4; ++i)
        if (NivelDeProcura::Perfis[size_t(i)].Viaturas >= vivas + novas) return i;
    return 5;
}

Ref<ZavivuvAzuv::KqoPoliceSpawnManager> Blitz::Spawner() {
    const Ref<CoordenadorDaPolicia> coordenador = CoordenadorDaPolicia::Instancia();
    return coordenador ? coordenador->get<ZavivuvAzuv::KqoPoliceSpawnManager>() : nullptr;
}

// The spawner's model comes first, and the two resource templates are tried in order only without
// it. Null means that no parked car can be converted.
Ref<SceneObject> Blitz::MoldeDaPerseguicao() {
    if (const auto spawner = Spawner(); spawner && spawner->enemyModelo) return spawner->enemyModelo;
    for (const char* caminho : {"ZavivuvAzuv/AI Viatura Vezudore", "ZavivuvAzuv/AI Viatura SW4NQ"})
        if (Ref<SceneObject> molde = Resources::loadTemplate(caminho)) return molde;
    return nullptr;
}

void Blitz::Preparar(const Ref<SceneObject>& objeto, const Ref<SceneObject>& jogador, float entradaDaSirene) {
    if (!objeto) return;
    if (const auto ia = objeto->get<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>()) {
        if (jogador) ia->PlayerToChase = jogador;
        ia->EntradaDaSirene = entradaDaSirene;
    }
    // Inactive children are searched too, so a template that carries its light bar switched off
    // does not get a second one.
    if (!objeto->getInChildren<ZavivuvAzuv::GiroflexDaViatura>(Inactive::Include))
        objeto->add<ZavivuvAzuv::GiroflexDaViatura>();
    // The new car must start at rest. Kinematic bodies are skipped, as velocity does not drive
    // them.
    if (const auto corpo = objeto->get<RigidBody>(); corpo && !corpo->isKinematic()) {
        corpo->setVelocity({});
        corpo->setAngularVelocity({});
    }
}

int Blitz::SoltarMotos(const Ref<SceneObject>& jogador) {
    int soltas = 0;
    for (Ref<ZavivuvAzuv::MotoDaPolicia>& vaga : m_Motos) {
        const Ref<ZavivuvAzuv::MotoDaPolicia> moto = vaga;
        // The slot is emptied before anything else, so a later call cannot release the same
        // motorcycle again.
        vaga = nullptr;
        if (!moto) continue;
        Desligar(moto->object());
        moto->transform()->setParent(nullptr, Keep::World);
        moto->IniciarPerseguicao(jogador, 0.5f);
        ++soltas;
    }
    if (soltas > 0) Log::info("[Blitz] {}: {} motos da blitz na perseguicao.", Lugar->Id, soltas);
    return soltas;
}

bool Blitz::ConverterViatura(int k, const Ref<SceneObject>& jogador) {
    const Ref<SceneObject> parada = m_Viaturas[size_t(k)];
    if (!parada) return false;
    // The template is found before the parked car is touched; without one, the car stays in place
    // and keeps its slot.
    const Ref<SceneObject> molde = MoldeDaPerseguicao();
    if (!molde) {
        Log::warning("[Blitz] {}: sem o molde da viatura de perseguicao: a viatura fica parada.", Lugar->Id);
        return false;
    }
    const Vec3 posicao = parada->transform()->position();
    Vec3 rumo = parada->transform()->forward();
    rumo.y = 0;
    // A car standing nearly on its nose or tail has almost no horizontal heading to normalise, so
    // the road's direction is used instead.
    rumo = rumo.lengthSquared() > 0.0001f ? rumo.normalized() : Lugar->Frente;
    const Quat rotacao = Quat::look(rumo, Vec3::up());
    Desligar(parada);
    m_Viaturas[size_t(k)] = nullptr;
    // Switched off at once as well as destroyed, so it is out of the way before its replacement
    // appears on the same spot, slightly higher.
    parada->setActive(false);
    destroy(parada.get());
    const Ref<SceneObject> viatura =
        ZavivuvAzuv::KqoPoliceSpawnManager::NovaViatura(molde, posicao + Vec3::up() * 0.25f, rotacao);
    if (!viatura) return false;
    viatura->setName(molde->name() + " (blitz " + Lugar->Id + ")");
    Preparar(viatura, jogador, 0.5f);
    return true;
}

// Runs over many frames: motorcycles first, then officers running to their cars, conversion,
// reinforcements, and six seconds later the officers stand down.
Routine Blitz::Converter(Ref<SceneObject> jogador, int reforcos) {
    SoltarMotos(jogador);
    // Shared with the arrival callbacks, which may fire after the time limit or even after this
    // routine has ended and still need a valid array. It starts all false.
    auto chegou = std::make_shared<std::array<bool, 2>>();
    std::array<bool, 2> feita{};
    const std::array<Ref<PolicialDaBlitz>, 2> policiais{m_Guarda, m_Radio};
    for (int k = 0; k < 2; ++k) {
        const Ref<PolicialDaBlitz>& policial = policiais[size_t(k)];
        const Ref<SceneObject>& viatura = m_Viaturas[size_t(k)];
        // With no officer or no car there is nobody to wait for, so the slot counts as arrived. A
        // car without its officer therefore converts in the first pass.
        if (!policial || !viatura) {
            (*chegou)[size_t(k)] = true;
            continue;
        }
        policial->Olhar = nullptr;
        policial->QuerRadio = 0;
        const Vec3 embarque = viatura->transform()->transformPoint({1.35f, 0, 0.25f});
        const Vec3 noChao = NoChao(embarque, Lugar->Local(viatura->transform()->position()).y);
        policial->CorrerAte(noChao, Callback<>(this, [chegou, k] { (*chegou)[size_t(k)] = true; }));
    }
    co_await nextFrame();
    int convertidas = 0;
    const float limite = Time::now() + 1.8f;
    // Officers get 1.8 seconds to reach their cars. A slot is marked as done even if its
    // conversion fails, so it is not retried.
    while (Time::now() < limite && !(feita[0] && feita[1])) {
        for (int k = 0; k < 2; ++k) {
            if (feita[size_t(k)] || !(*chegou)[size_t(k)]) continue;
            feita[size_t(k)] = true;
            if (ConverterViatura(k, jogador)) {
                ++convertidas;
                // He got in.
                if (policiais[size_t(k)]) policiais[size_t(k)]->object()->setActive(false);
            }
            // At most one car is converted per frame; the other waits for the next one, which
            // spreads the cost of creating them.
            break;
        }
        co_await nextFrame();
    }
    // Cars whose officer did not arrive in time join the chase anyway. That officer stays on foot
    // and aims at the player.
    for (int k = 0; k < 2; ++k) {
        if (feita[size_t(k)]) continue;
        feita[size_t(k)] = true;
        if (ConverterViatura(k, jogador)) {
            ++convertidas;
            Apontar(policiais[size_t(k)], jogador);
        }
        co_await nextFrame();
    }
    // Reforcos reports its count through this member, so it must be zero before each use, also
    // when no reinforcements are requested.
    m_ReforcosQueVieram = 0;
    if (reforcos >= 1) {
        Routine chegando = Reforcos(jogador, reforcos);
        co_await chegando;
    }
    Log::info("[Blitz] {}: {} viaturas da blitz na perseguicao{}", Lugar->Id, convertidas,
              reforcos < 1 ? std::string(".") : fmt::format(", {} reforcos chegando.", m_ReforcosQueVieram));
    co_await seconds(6);
    if (m_Abordagem) {
        m_Abordagem->Olhar = nullptr;
        m_Abordagem->QuerApontar = 0;
        m_Abordagem->VirarParaOAlvo = false;
        m_Abordagem->VoltarAoPosto();
    }
    // Officers who got into a car were deactivated, so only those still standing lower their aim.
    for (const Ref<PolicialDaBlitz>& policial : policiais)
        if (policial && policial->object()->activeInHierarchy()) policial->QuerApontar = 0;
}

Routine Blitz::Reforcos(Ref<SceneObject> jogador, int quantos) {
    const Ref<ZavivuvAzuv::KqoPoliceSpawnManager> spawner = Spawner();
    if (!spawner || !spawner->enemyModelo) co_return;
    const int teto = NivelDeProcura::Perfis[5].Viaturas;
    for (int i = 0; i < quantos; ++i) {
        // The pause comes before each car, and the checks after it are repeated because the
        // player, the spawner or the chase may be gone by then. One failed check ends the whole
        // routine, not just this car.
        co_await seconds(0.3f);
        if (!jogador || !spawner || !spawner->enemyModelo || !CoordenadorDaPolicia::Perseguindo() ||
            ZavivuvAzuv::Captura::Prendendo())
            co_return;
        // The ceiling is the five-star profile, and units from elsewhere count towards it.
        if (Vivas() >= teto) co_return;
        Vec3 posicao, rumo;
        Quat rotacao;
        if (!ZavivuvAzuv::RastroDoJogador::AcharLugar(jogador->transform()->position(), 50, 120, Physics::kDefaultMask,
                                                      nullptr, posicao, rotacao, rumo))
            co_return;
        const Ref<SceneObject> viatura =
            ZavivuvAzuv::KqoPoliceSpawnManager::NovaViatura(spawner->enemyModelo, posicao, rotacao);
        if (!viatura) co_return;
        viatura->setName(spawner->enemyModelo->name() + " (reforco da blitz " + Lugar->Id + ")");
        Preparar(viatura, jogador, 3.5f);
        ++m_ReforcosQueVieram;
    }
}

// Decides whether a hit on an officer starts a chase. Only the player's current vehicle counts,
// and only while a stop would be allowed.
void Blitz::AoAtingirPolicial(Ref<PolicialDaBlitz> policial, Ref<RigidBody> corpo, float velocidade) {
    if (m_Estado != Estado::Vigiando && m_Estado != Estado::Abordando) return;
    const SituacaoDoJogador s = VeiculoDoJogador::Ler();
    if (!s.Corpo || s.Corpo != corpo) return;
    std::string motivo;
    if (!GerenteDaBlitz::PodeAbordar(motivo)) return;
    const bool forte = velocidade >= 6;
    // During a stop only hits of 6 m/s or more (about 22 km/h) count. While watching, weaker ones
    // count too once six seconds have passed since m_LiberadoEm: a 3 m/s bump is ignored after two
    // seconds but starts the chase after seven.
    const bool conta = m_Estado == Estado::Abordando ? forte : forte || Time::now() - m_LiberadoEm >= 6;
    if (!conta) return;
    Fuga(fmt::format("atropelou um policial a {} km/h", math::roundToInt(velocidade * 3.6f)));
}

} // namespace KelsaBlitz
