/*
 * Runs one police unit, car or bike: it finds the player, works out his speed, reports sightings
 * to the radio and tells the driver MotoristaDaViatura where to go. While the radio has him in
 * sight, Destino gives the unit a place around him by its position in the shared list s_Ativas;
 * once he is lost, DestinoDaBusca sends it to where he probably went and then to street points
 * around there. The list follows onEnable and onDisable, so a unit that leaves moves the later
 * ones up a place. onUpdate does these steps in a fixed order each frame, since the later ones
 * read what the earlier ones set.
 */
#include "game/police/PoliceChaseForKqoVehicleAI.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/cars/CarController.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "game/police/cars/VehicleAI.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"

#include <cmath>

namespace ZavivuvAzuv {

using KqoTPS::VehicleSystem::CarController;

namespace {

Static<std::vector<Ref<PoliceChaseForKqoVehicleAI>>> s_Ativas;

Vec3 direitaDe(Vec3 f) {
    return {f.z, 0, -f.x};
}

/// How far the body's solid colliders reach from `meio` along the flat `eixo`, by a ray cast back at each from 8 m out
/// at the height of its own middle. 0 when none is met.
float AlcanceDoCorpo(const RigidBody& corpo, Vec3 meio, Vec3 eixo) {
    static constexpr float kDeFora = 8;
    float alcance = 0;
    for (const Ref<Collider>& collider : corpo.transform()->getAllInChildren<Collider>()) {
        if (!collider->enabled() || collider->isTrigger()) continue;
        // Each collider is probed at its own height, so low and high parts both count. A hit 7.1
        // along the ray means the body reaches 0.9 from the middle.
        Vec3 de = meio + eixo * kDeFora;
        de.y = collider->bounds().center.y;
        if (const std::optional<RayHit> hit = collider->raycast(Ray(de, -eixo), kDeFora))
            alcance = math::max(alcance, kDeFora - hit->distance);
    }
    return alcance;
}

} // namespace

void PoliceChaseForKqoVehicleAI::Zerar() {
    (*s_Ativas).clear();
}

const std::vector<Ref<PoliceChaseForKqoVehicleAI>>& PoliceChaseForKqoVehicleAI::Ativas() {
    return *s_Ativas;
}

// Two bikes count as one unit, rounded up: 2 cars and 3 bikes make 4.
int PoliceChaseForKqoVehicleAI::Unidades() {
    int carros = 0, motos = 0;
    for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : *s_Ativas) {
        if (!unidade) continue;
        if (unidade->EhMoto()) {
            ++motos;
        } else {
            ++carros;
        }
    }
    return carros + (motos + 1) / 2;
}

bool PoliceChaseForKqoVehicleAI::EhMoto() const {
    return static_cast<bool>(m_Moto);
}

bool PoliceChaseForKqoVehicleAI::EmModoDireto() const {
    return m_Motorista && m_Motorista->EmModoDireto();
}

std::string PoliceChaseForKqoVehicleAI::UltimoObstaculo() const {
    return m_Motorista ? m_Motorista->UltimoObstaculo() : "-";
}

// A unit kept in reserve by the scene is just switched off, and onEnable resets its chase state
// when it comes back; any other is destroyed.
void PoliceChaseForKqoVehicleAI::Recolher() {
    if (ReservaDaCena) {
        object()->setActive(false);
        return;
    }
    // Off the list at once: the object goes only after this pass, and a unit still listed on it would start again
    // the chase that it was recalled from.
    setEnabled(false);
    destroy(object().get());
}

void PoliceChaseForKqoVehicleAI::FindPlayer() {
    if (PlayerToChase) return;
    PlayerToChase = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!PlayerToChase) PlayerToChase = Find::byTag("Player");
}

// Tests a point 1 above ponto in viewport coordinates, where the screen runs from 0 to 1. A margem
// of 0.1 widens it by a tenth on each side. Points behind the camera fail, and so does having no
// camera.
bool PoliceChaseForKqoVehicleAI::NaTela(Vec3 ponto, float alcance, float margem) {
    const Ref<Camera> camera = CameraDaViatura::DaTela();
    if (!camera) return false;
    const Vec3 v = camera->worldToViewport(ponto + Vec3::up());
    return v.z > 0 && v.z < alcance && v.x > -margem && v.x < 1 + margem && v.y > -margem && v.y < 1 + margem;
}

float PoliceChaseForKqoVehicleAI::VelocidadeFrente() const {
    if (vehicle) return vehicle->ForwardSpeed();
    return m_Moto ? m_Moto->VelocidadeFrente() : 0;
}

bool PoliceChaseForKqoVehicleAI::NoChao() const {
    if (vehicle) return vehicle->IsGrounded;
    return m_Moto && m_Moto->NoChao();
}

void PoliceChaseForKqoVehicleAI::onCreate() {
    m_Corpo = get<RigidBody>();
    if (!KqoVehicleAI) KqoVehicleAI = get<KqoTPS::AI::VehicleAI>();
    // The package's own driver never drives a police car.
    if (KqoVehicleAI) KqoVehicleAI->setEnabled(false);
    // A unit is driven either by a CarController or through the bike interface, so m_Moto stays
    // empty on a car, and EhMoto relies on that.
    if (!get<CarController>()) {
        m_Moto = get<IVeiculoDoMotorista>();
        m_MotoPolicial = get<MotoDaPolicia>();
    }
    m_Motorista = getOrAdd<MotoristaDaViatura>();
    if (ViaturaAudioSource) {
        // The volume is kept before it is set to 0, or the siren's own level would be lost.
        m_VolumeDaSirene = ViaturaAudioSource->volume();
        ViaturaAudioSource->setVolume(0);
    }
    m_SireneDesde = Time::now();
}

void PoliceChaseForKqoVehicleAI::onStart() {
    m_ProcurarJogador = !PlayerToChase;
    m_ProximaProcura = Time::now() + 0.1f;
    vehicle = get<CarController>();
    if (const Ref<WheelCollider> roda = getInChildren<WheelCollider>(Inactive::Include)) roda->setSubSteps(5, 12, 15);
    if (m_Corpo) m_Corpo->setInterpolated(true);
    lastPosition = transform()->position();
    m_NoChaoEm = Time::now();
    // Seeds the speed estimate, which would otherwise measure a first jump from an unset position.
    if (PlayerToChase) m_PosAlvoAnterior = PlayerToChase->transform()->position();
}

void PoliceChaseForKqoVehicleAI::onEnable() {
    const Ref<PoliceChaseForKqoVehicleAI> eu = this;
    // The search keeps a unit from being listed twice, which would shift the places of those after
    // it and count it double.
    if (std::ranges::find(*s_Ativas, eu) == (*s_Ativas).end()) (*s_Ativas).push_back(eu);
    const float agora = Time::now();
    // -1 makes the next full onUpdate apply the wanted level again. The timers below go to 0 so
    // that their work is due at once.
    m_NivelAplicado = -1;
    m_CapotadaDesde = m_ProcurandoDesde = -1;
    m_Procurando = m_TemPontoDeBusca = m_ChegouNoProvavel = false;
    m_ProximoProvavel = m_ProximoPontoDeBusca = m_ProximoRadio = m_ProximoCorpo = m_ProximaTentativa = 0;
    currentTime = 0;
    m_VelAlvo = {};
    m_NoChaoEm = m_SireneDesde = agora;
    lastPosition = transform()->position();
    if (PlayerToChase) m_PosAlvoAnterior = PlayerToChase->transform()->position();
    if (m_Motorista) m_Motorista->ReiniciarRota();
}

void PoliceChaseForKqoVehicleAI::onDisable() {
    std::erase(*s_Ativas, Ref<PoliceChaseForKqoVehicleAI>(this));
    if (ViaturaAudioSource) ViaturaAudioSource->stop();
}

// Copies the profile for this many stars into the driver. Without a driver it returns before
// noting the level, so onUpdate tries again.
void PoliceChaseForKqoVehicleAI::AplicarNivel(int estrelas) {
    estrelas = math::clamp(estrelas, 1, 5);
    if (estrelas == m_NivelAplicado || !m_Motorista) return;
    m_NivelAplicado = estrelas;
    const NivelDeProcura::Perfil& perfil = NivelDeProcura::Perfis[size_t(estrelas)];
    MotoristaDaViatura& motorista = *m_Motorista;
    motorista.VelocidadeMaximaKmh = perfil.VelocidadeMaximaKmh;
    motorista.AderenciaLateral = perfil.AderenciaLateral;
    motorista.AderenciaNaEsquina = perfil.AderenciaNaEsquina;
    motorista.AjudaDeAlcance = perfil.AjudaDeAlcance;
    DistanciaColando = perfil.DistanciaColando;
    m_AlcanceDeVisao = perfil.AlcanceDeVisao;
    if (m_Moto) {
        // A bike may not use more grip than it has. With a profile of 12 and a bike of 10 the
        // limits are 8.5 on the move and 7.8 in corners.
        motorista.AderenciaLateral = math::min(perfil.AderenciaLateral, m_Moto->AderenciaLateral() * 0.85f);
        motorista.AderenciaNaEsquina = math::min(motorista.AderenciaLateral, m_Moto->AderenciaLateral() * 0.78f);
        // The bike's own top speed stays at least 20 above the driver's limit: 200 gives 220, 150
        // gives 205.
        if (m_MotoPolicial) m_MotoPolicial->VelocidadeMaximaKmh = math::max(perfil.VelocidadeMaximaKmh + 20, 205.f);
        DistanciaColando = 3;
    }
}

void PoliceChaseForKqoVehicleAI::RecomecarSirene() {
    m_SireneDesde = Time::now();
}

void PoliceChaseForKqoVehicleAI::onUpdate() {
    const float agora = Time::now();
    if (m_ProcurarJogador && agora >= m_ProximaProcura) {
        FindPlayer();
        m_ProximaProcura = agora + 1;
        if (PlayerToChase) m_ProcurarJogador = false;
    }
    if (!PlayerToChase || !m_Motorista || (!vehicle && !m_Moto)) return;
    const Ref<Transform> alvo = PlayerToChase->transform();
    const Vec3 posAlvo = alvo->position();
    const float dt = Time::delta();

    if (agora >= m_ProximoCorpo) {
        m_CorpoDoAlvo = nullptr;
        m_ProximoCorpo = agora + 0.5f;
        // Climbs from the player to the first body that is not kinematic, such as that of a
        // vehicle he is a child of. None found leaves the pointer empty, and the code below then
        // treats him as being without a vehicle.
        for (Ref<Transform> t = alvo; t; t = t->parent()) {
            if (const Ref<RigidBody> corpo = t->get<RigidBody>(); corpo && !corpo->isKinematic()) {
                m_CorpoDoAlvo = corpo;
                break;
            }
        }
    }
    if (m_CorpoDoAlvo) {
        m_VelAlvo = m_CorpoDoAlvo->velocity();
    } else if (dt > 0.0001f) {
        // Without a body the speed comes from the change of position, each frame closing a quarter
        // of the difference: from 0 towards 4 it goes 1, then 1.75.
        const Vec3 v = (posAlvo - m_PosAlvoAnterior) / dt;
        // A teleport is not a speed.
        if (v.length() < 90) m_VelAlvo += (v - m_VelAlvo) * 0.25f;
    }
    m_PosAlvoAnterior = posAlvo;

    const auto lugar = std::ranges::find(*s_Ativas, Ref<PoliceChaseForKqoVehicleAI>(this));
    // Units past the fifth share place 4. The clamp also keeps the index inside the five-entry
    // tables in Destino.
    m_Vaga = lugar == (*s_Ativas).end() ? 0 : math::clamp(int(lugar - (*s_Ativas).begin()), 0, 4);
    if (m_NivelAplicado < 0) AplicarNivel(math::max(NivelDeProcura::Estrelas(), 1));

    // Comes before Destino, which asks the radio whether the player is in sight.
    Relatar();

    MotoristaDaViatura& motorista = *m_Motorista;
    motorista.Alvo = alvo;
    motorista.CorpoDoAlvo = m_CorpoDoAlvo;
    // Destino also sets m_Procurando and the driver's stopping distance, so it must run before the
    // three lines below, which read m_Procurando.
    motorista.Destino = Destino(posAlvo);
    // During a search the driver gets no target speed and no trail, as both would give away where
    // the unseen player is.
    motorista.VelocidadeDoAlvo = m_Procurando ? Vec3() : m_VelAlvo;
    motorista.UsarRastro = !m_Procurando;
    motorista.TetoExtraKmh = m_Procurando ? TetoDaBuscaKmh : std::numeric_limits<float>::max();

    IsChasing = VelocidadeFrente() > 1;
    Sirene();
    Alcance();
    // Recolher switches a reserve unit's object off, and such a unit takes no further part in this
    // frame.
    if (object()->activeSelf()) HandleExplosionSystem();
}

// Four times a second, decides whether this unit sees the player. Above a speed of 6 he is noticed
// within 120 even behind cover, otherwise within 15. Farther off he must be in sight range,
// roughly ahead, and visible at one of two heights.
void PoliceChaseForKqoVehicleAI::Relatar() {
    const float agora = Time::now();
    if (agora < m_ProximoRadio) return;
    m_ProximoRadio = agora + 0.25f;
    const Vec3 eu = transform()->position(), alvo = PlayerToChase->transform()->position();
    const float d = distance(eu, alvo);
    const float perto = m_VelAlvo.flat().lengthSquared() > 36 ? 120.f : 15.f;
    bool viu = d < perto;
    if (!viu && d < m_AlcanceDeVisao && NaFrente(alvo, d)) {
        const Vec3 de = eu + Vec3::up() * 1.4f;
        viu = LinhaLivre(de, alvo + Vec3::up() * 0.5f) || LinhaLivre(de, alvo + Vec3::up() * 1.3f);
    }
    if (viu) RadioDaPolicia::Relatar(alvo, name());
}

// Within 45 direction does not matter. Beyond that the unit sees up to 100 degrees to either side
// of its nose, and a direction without horizontal length counts as ahead.
bool PoliceChaseForKqoVehicleAI::NaFrente(Vec3 alvo, float d) const {
    if (d < 45) return true;
    const Vec3 frente = transform()->forward().flat(), para = (alvo - transform()->position()).flat();
    if (frente.lengthSquared() == 0 || para.lengthSquared() == 0) return true;
    return angle(frente, para) < 100;
}

bool PoliceChaseForKqoVehicleAI::LinhaLivre(Vec3 de, Vec3 para) const {
    // The ray starts inside our own body, which it therefore misses.
    const std::optional<RayHit> hit = Physics::raycastBetween(de, para, Physics::kDefaultMask, Triggers::Ignore);
    if (!hit) return true;
    return RadioDaPolicia::AcertouOAlvo(*hit, para, PlayerToChase->transform().get(), m_CorpoDoAlvo.get());
}

// Returns the point to drive to and sets how the driver should approach it. The place comes from
// m_Vaga: on the move it is laid out along the player's own direction, and once he slows to 4 or
// less, along the line from this unit to him.
Vec3 PoliceChaseForKqoVehicleAI::Destino(Vec3 alvo) {
    MotoristaDaViatura& motorista = *m_Motorista;
    if (!RadioDaPolicia::Vista()) {
        // Set on the first pass of a search, so it keeps the moment he was lost.
        if (m_ProcurandoDesde == -1) m_ProcurandoDesde = Time::now();
        m_Procurando = true;
        motorista.PodeMirarDireto = false;
        motorista.DistanciaDeParada = 10;
        return DestinoDaBusca();
    }
    m_Procurando = false;
    m_ProcurandoDesde = -1;
    // Clearing these makes the next search start again from the likely place rather than from an
    // old search point.
    m_TemPontoDeBusca = m_ChegouNoProvavel = false;
    m_ProximoProvavel = 0;
    motorista.PodeMirarDireto = true;

    const Vec3 plano = m_VelAlvo.flat();
    const float s = plano.length();
    if (s > 4) {
        const Vec3 f = plano / s, r = direitaDe(f);
        if (m_MotoPolicial) {
            motorista.DistanciaDeParada = DistanciaColando;
            const float cacetete = m_MotoPolicial->LadoDoCacetete();
            // Beside a rider or a runner the baton's reach; beside a car that would be inside its flank, so the bike
            // keeps clear of the car's own side and back, measured from the car's middle rather than from his seat.
            Vec3 meio = alvo;
            float lateral = 1.4f, atras = 1.5f;
            if (m_CorpoDoAlvo) {
                const Vec3 centro{m_CorpoDoAlvo->position().x, alvo.y, m_CorpoDoAlvo->position().z};
                // Shares its timer with the street test below, which moves it on, so the measuring
                // has to come first. Between measurements the last reach is used.
                if (Time::now() >= m_ProximaVagaNaRua) {
                    m_FlancoDoAlvo = AlcanceDoCorpo(*m_CorpoDoAlvo, centro, -r * cacetete);
                    m_TraseiraDoAlvo = AlcanceDoCorpo(*m_CorpoDoAlvo, centro, -f);
                }
                if (m_FlancoDoAlvo > k_FlancoDeMoto) {
                    meio = centro;
                    // With a flank of 0.9 and a half width of 0.4 the bike rides 1.3 plus
                    // k_FolgaDoFlanco from the car's middle.
                    lateral = m_FlancoDoAlvo + m_MotoPolicial->meiaLargura + k_FolgaDoFlanco;
                    atras = m_TraseiraDoAlvo + k_FolgaDoFlanco;
                }
            }
            const Vec3 lado = meio - r * (lateral * cacetete);
            if (Time::now() >= m_ProximaVagaNaRua) {
                m_ProximaVagaNaRua = Time::now() + 0.3f;
                const std::optional<NavHit> rua = Navigation::nearestPoint(lado, 1.5f, AreaMask(k_AreaDaRua));
                // Beside him is taken if street lies less than 1 from that spot on the flat;
                // otherwise the bike falls in behind.
                m_VagaNaRua = rua && (rua->position - lado).flat().length() < 1;
            }
            return m_VagaNaRua ? lado : meio - f * atras;
        }
        motorista.DistanciaDeParada = DistanciaColando;
        // Places 1 and 2 run at his right and left, 3 hangs 8 farther back, 4 aims 6 ahead and to
        // the right, and 0 goes straight for him.
        switch (m_Vaga) {
        case 1: return alvo + r * AfastamentoLateral;
        case 2: return alvo - r * AfastamentoLateral;
        case 3: motorista.DistanciaDeParada = DistanciaColando + 8; return alvo;
        case 4: return alvo + f * 6 + r * AfastamentoLateral;
        default: return alvo;
        }
    }

    // Closing in around a stopped player: two at his sides, two farther out, a fifth straight at him.
    const Vec3 eu = transform()->position();
    Vec3 f = (alvo - eu).flat();
    if (f.length() < 0.1f) f = transform()->forward().flat();
    // Should no direction be left, f and r become zero and the unit heads for the player himself.
    f = f.lengthSquared() < 0.00001f * 0.00001f ? Vec3() : f.normalized();
    const Vec3 r = direitaDe(f);
    static constexpr float kLado[] = {-1, 1, -2.4f, 2.4f, 0}, kExtra[] = {0, 0, 2, 2, 6};
    const float g = kLado[m_Vaga], e = kExtra[m_Vaga];
    float lateral, parada;
    if (!m_CorpoDoAlvo) {
        lateral = 0.8f;
        // With no body around him, place 2 aims 1.92 to the left and stops at 5.6, while place 0
        // aims 0.8 to the left and stops at 4.8.
        parada = math::min(e, 0.8f) + 4.8f;
    } else {
        lateral = AfastamentoLateral;
        parada = e + DistanciaDeParada;
    }
    motorista.DistanciaDeParada = parada;
    return alvo + r * g * lateral;
}

// Drives to the likely place first, and from there to one random street point after another. The
// two flags hold the stage: neither set means still on the way, and m_TemPontoDeBusca stays set
// until Destino sees the player again.
Vec3 PoliceChaseForKqoVehicleAI::DestinoDaBusca() {
    const float agora = Time::now();
    const Vec3 K = RadioDaPolicia::PosicaoConhecida, V = RadioDaPolicia::VelocidadeConhecida;
    const Vec3 H = V.length() > 2 ? V.normalized() : Vec3();
    if (agora >= m_ProximoProvavel) {
        m_ProximoProvavel = agora + 0.5f;
        // Carries his last known velocity on for 0.7 of the time unseen, counting at most 8 s: 20
        // m/s and 5 s give 70 m, and the most at that speed is 112 m.
        const Vec3 P = K + V * (0.7f * math::min(RadioDaPolicia::SemVerHa(), 8.f));
        const AreaMask rua = AreaMask(k_AreaDaRua);
        if (const std::optional<NavHit> hit = Navigation::nearestPoint(P, 30, rua)) {
            m_Provavel = hit->position;
        } else if (const std::optional<NavHit> perto = Navigation::nearestPoint(K, 30, rua)) {
            m_Provavel = perto->position;
        } else {
            m_Provavel = K;
        }
    }
    const Vec3 eu = transform()->position();
    if (!m_TemPontoDeBusca && !m_ChegouNoProvavel) {
        if (distance(eu, m_Provavel) > 25) return m_Provavel;
        m_ChegouNoProvavel = true;
    } else if (m_TemPontoDeBusca) {
        // A search point is kept for up to 10 s, or until the unit comes within 14 of it.
        if (agora <= m_ProximoPontoDeBusca && distance(eu, m_PontoDeBusca) >= 14) return m_PontoDeBusca;
    }

    m_TemPontoDeBusca = true;
    // Stays as the answer if all twelve tries miss the street.
    m_PontoDeBusca = m_Provavel;
    for (int tentativa = 0; tentativa < 12; ++tentativa) {
        Vec3 rumo;
        // The first six tries keep within 70 degrees of the way he was going, if he was moving
        // faster than 2; the rest look in any direction.
        if (tentativa < 6 && H.lengthSquared() > 0) {
            rumo = Quat::angleAxis(Random::range(-70, 70), Vec3::up()) * H;
        } else {
            rumo = Quat::angleAxis(Random::range(0, 360), Vec3::up()) * Vec3::forward();
        }
        const Vec3 longe = m_Provavel + rumo * Random::range(30, 90);
        if (const std::optional<NavHit> hit = Navigation::nearestPoint(longe, 15, AreaMask(k_AreaDaRua))) {
            m_PontoDeBusca = hit->position;
            break;
        }
    }
    m_ProximoPontoDeBusca = agora + 10;
    return m_PontoDeBusca;
}

} // namespace ZavivuvAzuv
