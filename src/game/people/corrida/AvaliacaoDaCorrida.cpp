/*
 * Judges a trip along two paths that both end in Reportar, which adds the weight to the ride's
 * penalty and then tells the callback. Medir runs the checks for stunts, near passes, lateness and
 * slowness with the frame's time, while AoBater is driven by collisions through a listener on the
 * bike's body. Time gates keep the same behaviour from being charged every frame, and hitting a
 * vehicle also pushes back the near-pass gate. Time spent held by the police counts towards
 * neither lateness nor slowness.
 */
#include "game/people/corrida/AvaliacaoDaCorrida.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/character/JogadorAtivo.h"
#include "game/people/corrida/BatidaDaMoto.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/police/Captura.h"
#include "game/police/blitz/Blitz.h"

namespace KelsaUber {
namespace {

using KelsaBikeIntegration::ManobrasDaMoto;

constexpr const char* k_Empinou = "Empinou a moto comigo na garupa!";
constexpr const char* k_Levantou = "Levantou a traseira da moto comigo atrás!";
constexpr const char* k_Manobra = "Fez manobra comigo na garupa!";
constexpr const char* k_Continuou = "Continuou empinando mesmo eu pedindo pra parar!";
constexpr const char* k_Perto = "Passou muito perto dos carros!";
constexpr const char* k_Demorando = "A corrida está demorando demais.";
constexpr const char* k_Atrasado = "Muito devagar! Vou chegar atrasado.";
constexpr const char* k_NoCarro = "Bateu num carro comigo na garupa!";
constexpr const char* k_Bateu = "Bateu a moto! Quase caí.";
constexpr const char* k_Devagar = "Está andando muito devagar!";

// Height is dropped, so slopes and bridges add nothing to the distance.
float Plana(Vec3 a, Vec3 b) {
    return distance(a.xz(), b.xz());
}

bool DoJogador(const SceneObject* objeto) {
    const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
    return raiz && objeto && objeto->transform()->isChildOf(raiz.get());
}

// A failing stunt query counts as no stunt, so the frame's other checks still run.
bool FazManobra(const Ref<KelsaBikeIntegration::LqmBikeDriveSource>& moto) {
    try {
        return ManobrasDaMoto::MaoNoAsfaltoAtiva(moto) || ManobrasDaMoto::PesNoBancoAtiva(moto) ||
               ManobrasDaMoto::PernaCruzadaAtiva(moto);
    } catch (const std::exception&) {
        return false;
    }
}

/// A mesh that is not convex answers with its box.
Vec3 MaisPerto(const Collider& collider, Vec3 ponto) {
    const auto* malha = dynamic_cast<const MeshCollider*>(&collider);
    if (!malha || malha->isConvex()) return collider.closestPoint(ponto);
    const Bounds caixa = collider.bounds();
    // Clamping each axis gives the nearest point of the box, or the point itself when it lies
    // inside, so the distance can come out shorter than to the real surface.
    return minEach(maxEach(ponto, caixa.min()), caixa.max());
}

} // namespace

// A trip of 2000 m gives 2000 * 1.35 / 8.333334 + 30 = 354 s expected. Without a ride just the 30
// s remain.
AvaliacaoDaCorrida::AvaliacaoDaCorrida(std::shared_ptr<CorridaDeMoto> corrida, std::shared_ptr<GarupaDaMoto> garupa,
                                       AoReportar_t aoReportar)
    : m_Corrida(std::move(corrida)), m_Garupa(std::move(garupa)), m_AoReportar(std::move(aoReportar)) {
    // 8.333334 m/s is 30 km/h, over a way 35 % longer than the straight line, and half a minute to spare.
    m_Esperado = (m_Corrida ? m_Corrida->MetrosDaViagem : 0) * 1.35f / 8.333334f + 30;
    const float agora = Time::now();
    m_JanelaDesde = agora;
    m_ProximoLento = agora + 20;
    if (m_Garupa && m_Garupa->Corpo()) {
        m_Ouvido = m_Garupa->Corpo()->object()->getOrAdd<BatidaDaMoto>();
        // The listener keeps a raw pointer to this object, so Encerrar has to clear it before the
        // object dies.
        m_Ouvido->AoBater = [this](const Contact& contato) { AoBater(contato); };
    }
}

AvaliacaoDaCorrida::~AvaliacaoDaCorrida() {
    Encerrar();
}

// Can run twice, at the ride's end and from the destructor: the first call empties m_Ouvido and
// the second returns at once.
void AvaliacaoDaCorrida::Encerrar() {
    if (!m_Ouvido) return;
    // Cleared before the destroy, so a contact arriving while the component still exists finds no
    // callback.
    m_Ouvido->AoBater = nullptr;
    destroy(m_Ouvido.get());
    m_Ouvido = nullptr;
}

void AvaliacaoDaCorrida::Reportar(const std::string& texto, float peso) {
    if (m_Corrida) m_Corrida->Reportar(texto, peso);
    if (m_AoReportar) m_AoReportar(texto, peso);
}

void AvaliacaoDaCorrida::Medir(float dt) {
    if (!m_Garupa || !m_Garupa->Valida()) return;
    const bool preso = KelsaBlitz::Blitz::TravaOVeiculo() || ZavivuvAzuv::Captura::Prendendo();
    if (!preso) m_TempoUtil += dt;
    const float agora = Time::now();
    Perigo(dt, agora);
    Perto(agora);
    Demora();
    Lentidao(preso, agora);
}

void AvaliacaoDaCorrida::Perigo(float dt, float agora) {
    const Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto = m_Garupa->Moto();
    if (!m_ProcurouRL) {
        // Marked before the lookup, so a bike without the component is not searched again each
        // frame.
        m_ProcurouRL = true;
        m_RL = moto->get<KelsaBikeIntegration::RLDaMoto>();
    }
    const char* perigo = nullptr;
    // The first match names the danger. Going from one stunt straight into another without a clear
    // frame stays in the same episode.
    if (moto->Controlador() && moto->Controlador()->wheelieAngle > k_GrauMinimo)
        perigo = k_Empinou;
    else if (m_RL && m_RL->isActiveAndEnabled() && m_RL->AnguloGraus() > k_RLMinimo)
        perigo = k_Levantou;
    else if (FazManobra(moto))
        perigo = k_Manobra;

    if (!perigo) {
        m_Perigo = 0;
        if (m_EpisodioDesde >= 0) {
            m_EpisodioDesde = -1;
            // This replaces the 6 s gate rather than adding to it: a spell reported at 10.6 s and
            // ended at 11 s allows the next report from 13.5 s, not 16.6 s.
            m_ProximoPerigo = agora + 2.5f;
        }
        m_ReportouEpisodio = false;
        return;
    }
    m_Perigo += dt;
    if (m_EpisodioDesde < 0) m_EpisodioDesde = agora;
    if (m_Perigo < k_TempoDeGrau || agora < m_ProximoPerigo) return;
    if (!m_ReportouEpisodio) {
        Reportar(perigo, 1);
        m_ReportouEpisodio = true;
    } else if (agora - m_EpisodioDesde > 6) {
        Reportar(k_Continuou, 1);
        m_EpisodioDesde = agora;
    } else {
        return;
    }
    m_ProximoPerigo = agora + 6;
}

void AvaliacaoDaCorrida::Perto(float agora) {
    const Ref<RigidBody> corpo = m_Garupa->Corpo();
    if (!corpo || m_Garupa->Velocidade() < k_VelocidadeDoPerto || agora < m_ProximoPerto) return;
    const Vec3 sonda = corpo->worldCenterOfMass() + Vec3::up() * 0.3f;
    // The wide 2.8 m sphere just gathers candidates, at most as many as m_Perto holds; the 1 m
    // limit is applied below on the flat distance.
    const int n =
        Physics::overlap(Probe::sphere(sonda, k_RaioDeCarro), m_Perto, ~LayerMask(0), Triggers::Ignore, OptIn::Include);
    const Ref<Transform> daMoto = m_Garupa->Moto()->transform();
    for (int i = 0; i < n; ++i) {
        const Ref<Collider>& collider = m_Perto[size_t(i)];
        if (!collider) continue;
        const Ref<RigidBody> outro = collider->body();
        // Scenery without a body, the bike itself and anything under 300 kg do not count as a
        // vehicle.
        if (!outro || outro == corpo || outro->mass() < k_MassaDeCarro) continue;
        if (collider->transform()->isChildOf(daMoto.get()) || DoJogador(collider->object().get())) continue;
        if (Plana(sonda, MaisPerto(*collider, sonda)) > k_PertoDemais) continue;
        const Vec3 dele = outro->isKinematic() ? Vec3{} : outro->velocity();
        // Riding along with the traffic is not a near pass: 15 m/s beside a car doing 12 m/s the
        // same way differs by 3 and is skipped. A kinematic body is taken as standing still.
        if (distance(corpo->velocity(), dele) < 5) continue;
        // Two gates work together: the same vehicle waits 6 s, while a different one can be
        // reported after 2 s.
        if (const auto ultimo = m_UltimoPorCarro.find(outro);
            ultimo != m_UltimoPorCarro.end() && agora - ultimo->second < 6)
            continue;
        m_UltimoPorCarro[outro] = agora;
        m_ProximoPerto = agora + 2;
        Reportar(k_Perto, 0.5f);
        return;
    }
}

// Each complaint comes at most once a trip, and the second needs the first. With 354 s expected
// they fall just after 354 s and 601.8 s of useful time.
void AvaliacaoDaCorrida::Demora() {
    if (!m_Demorou1 && m_TempoUtil > m_Esperado) {
        m_Demorou1 = true;
        Reportar(k_Demorando, 1);
    } else if (m_Demorou1 && !m_Demorou2 && m_TempoUtil > 1.7f * m_Esperado) {
        m_Demorou2 = true;
        Reportar(k_Atrasado, 1);
    }
}

void AvaliacaoDaCorrida::AoBater(const Contact& contato) {
    const float agora = Time::now();
    if (agora < m_ProximaBatida) return;
    const float velocidade = contato.relativeVelocity.length();
    const Ref<RigidBody>& outro = contato.otherBody;
    // A body must weigh 300 kg or more and be hit faster than 2 m/s; a lighter one is ignored at
    // any speed and does not fall through to the other branch. Hits on something without a body
    // need more than 7 m/s.
    if (outro) {
        if (outro->mass() < k_MassaDeCarro || velocidade <= 2 || DoJogador(contato.otherObject.get())) return;
        m_ProximaBatida = agora + 3;
        m_ProximoPerto = agora + 2;
        Reportar(k_NoCarro, 1.5f);
    } else if (velocidade > 7) {
        m_ProximaBatida = agora + 3;
        Reportar(k_Bateu, 1);
    }
}

// Averages the speed over consecutive windows of at least 30 s. The metres are summed along the
// path, so riding in circles counts as moving.
void AvaliacaoDaCorrida::Lentidao(bool preso, float agora) {
    const Ref<RigidBody> corpo = m_Garupa->Corpo();
    if (!corpo) return;
    const Vec3 aqui = corpo->position();
    if (preso) {
        m_JanelaDesde = agora;
        m_JanelaMetros = 0;
    } else if (m_TemUltima) {
        m_JanelaMetros += Plana(aqui, m_UltimaPosicao);
    }
    // Updated while held too, so that the first free frame does not add the whole displacement at
    // once.
    m_UltimaPosicao = aqui;
    m_TemUltima = true;
    const float duracao = agora - m_JanelaDesde;
    if (duracao < k_JanelaDeLento) return;
    // For example, 30 m in 30 s is 1 m/s, or 3.6 km/h, which is below the limit of 8.
    const float media = m_JanelaMetros / duracao * 3.6f;
    // The last 60 m are forgiven, and without a ride the distance is 0, so nothing is reported.
    if (media < k_LentoKmh && Plana(aqui, m_Corrida ? m_Corrida->Destino() : aqui) > 60 && agora >= m_ProximoLento) {
        m_ProximoLento = agora + 45;
        Reportar(k_Devagar, 0.75f);
    }
    m_JanelaDesde = agora;
    m_JanelaMetros = 0;
}

} // namespace KelsaUber
