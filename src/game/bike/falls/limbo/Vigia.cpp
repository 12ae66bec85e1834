// The guard's watch over the player: which body it follows, the safe points it keeps, and when it judges that he left
// the world.
#include "game/bike/falls/GuardaDoLimbo.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/falls/limbo/Texto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/PilotoDoJet.h"

namespace KelsaBikeIntegration {
namespace {

using limbo::Um;

Static<Ref<GuardaDoLimbo>> s_Instancia;
Static<int> s_VoltasDoMar{0};
Static<int> s_SalvamentosNaCorrida{0};
// Shared by all the guard's ray probes, also those in other files through limbo::Toques. Each
// probe overwrites the one before, so a hit needed later must be copied first.
std::array<RayHit, 16> s_Toques;
std::array<Ref<Collider>, 16> s_Sobre;

// Wording for the watch's own log lines. The rescue file has a function of the same name with
// another text for the transition; both are local to their files.
const char* NomeDoModo(GuardaDoLimbo::Modo modo) {
    switch (modo) {
    case GuardaDoLimbo::Modo::APe: return " a pe";
    case GuardaDoLimbo::Modo::Moto: return " de moto";
    case GuardaDoLimbo::Modo::Carro: return " de carro";
    default: return " na transicao";
    }
}

} // namespace

namespace limbo {

std::string Um(Vec3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

std::string Dois(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

std::span<RayHit> Toques() {
    return s_Toques;
}

void ContarSalvamento() {
    ++s_SalvamentosNaCorrida;
}

// Returns a reference so that VoltarDoMar can raise the counter directly.
int& VoltasDoMar() {
    return s_VoltasDoMar;
}

} // namespace limbo

// Writes the newest points first and returns how many were written; the rest of the span is left
// as it was. With 5 points stored and room for 3, the caller gets the 3 newest.
int GuardaDoLimbo::PontosSeguros(std::span<Vec3> pontos) {
    const Ref<GuardaDoLimbo> guarda = *s_Instancia;
    if (!guarda || pontos.empty() || guarda->m_QuantosPontos == 0) return 0;
    const int quantos = math::min(guarda->m_QuantosPontos, int(pontos.size()));
    for (int i = 0; i < quantos; ++i) pontos[i] = guarda->m_Pontos[(guarda->m_MaisNovo - i + k_Pontos) % k_Pontos].Onde;
    return quantos;
}

int GuardaDoLimbo::VoltasDoMar() {
    return s_VoltasDoMar;
}

void GuardaDoLimbo::SetVoltasDoMar(int voltas) {
    s_VoltasDoMar = voltas;
}

int GuardaDoLimbo::Salvamentos() {
    return s_SalvamentosNaCorrida;
}

Ref<GuardaDoLimbo> GuardaDoLimbo::Instancia() {
    return *s_Instancia;
}

void GuardaDoLimbo::NoBoot() {
    *s_Instancia = nullptr;
}

void GuardaDoLimbo::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Guarda do limbo", CriarSozinho);
}

// An error wins over a warning when both flags are set.
void GuardaDoLimbo::Registrar(const std::string& linha, const SceneEntity* contexto, bool aviso, bool erro) {
    if (erro)
        Log::error(linha);
    else if (aviso)
        Log::warning(linha);
    else
        Log::info(linha);
}

void GuardaDoLimbo::onCreate() {
    m_Motos.reserve(32);
    m_Fichas.reserve(32);
}

void GuardaDoLimbo::onDestroy() {
    // Clears the slot only if it still points here, so destroying an old guard does not erase a
    // newer one.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

// Drops everything learned about the player's whereabouts, and with it the rescue count and the
// decision to give up. The infinities make the first stored point set the lowest ground, whatever
// its height.
void GuardaDoLimbo::Esquecer() {
    m_NoArDesde = -1;
    m_TemAnterior = false;
    m_TemPisoAPe = false;
    m_QuantosPontos = 0;
    m_MaisNovo = -1;
    m_UltimoPontoEm = -math::kInfinity;
    m_ChaoMaisBaixo = math::kInfinity;
    m_Desistiu = false;
    m_Salvamentos = 0;
    m_NoChaoDesde = -1;
}

void GuardaDoLimbo::onPhysicsStep() {
    const float agora = Time::now();
    if (agora < m_Proxima) return;
    // Checks are spaced by `intervalo`, but never closer than 0.05 s, even if it is set to zero or
    // below.
    m_Proxima = agora + math::max(intervalo, 0.05f);
    // Must come before the loop over the bikes: it sets m_MotoDoJogador, which the loop leaves out
    // because the ridden bike is watched as the player's body.
    ConferirJogador();

    // Works on a copy, so the loop does not depend on the list of active bikes staying the same
    // while bikes are being moved.
    m_Motos = LqmBikeDriveSource::Ativas();
    for (const Ref<LqmBikeDriveSource>& ponte : m_Motos) {
        if (!ponte || ponte == m_MotoDoJogador || !ponte->isActiveAndEnabled() || !ponte->Controlador()) continue;
        ConferirMoto(*ponte);
    }
    // Drops the records of bikes that no longer exist.
    std::erase_if(m_Fichas, [](const auto& par) { return !par.first; });
}

// Ends the current flight and the speed measurement but keeps the safe points, so the watch can
// resume with them later.
void GuardaDoLimbo::PararDeObservar() {
    m_TemAnterior = false;
    m_NoArDesde = -1;
}

void GuardaDoLimbo::Adotar(Ref<SceneObject> jogador) {
    m_Jogador = jogador;
    m_Locomocao = jogador ? jogador->getInParent<onfoot::CharacterMotor>() : nullptr;
    if (!m_Locomocao && jogador) m_Locomocao = jogador->getInChildren<onfoot::CharacterMotor>();
    m_Drive = m_Locomocao ? m_Locomocao->ability<onfoot::DriveAbility>() : nullptr;
    // Points stored for the former character say nothing about where the new one has been.
    Esquecer();
}

void GuardaDoLimbo::CaminhadaSemTeleporteLonge() {
    const Ref<onfoot::MoveTowardsAbility> caminhada =
        m_Locomocao ? m_Locomocao->ability<onfoot::MoveTowardsAbility>() : nullptr;
    const bool longe =
        caminhada && caminhada->isActive() && caminhada->target() &&
        (caminhada->target()->transform()->position() - m_Locomocao->transform()->position()).lengthSquared() >
            k_CaminhadaQueTeleporta * k_CaminhadaQueTeleporta;
    if (longe) {
        // Only a walk that had the teleport on is remembered, so one that was set up without it
        // does not get it switched on later.
        if (caminhada->teleportsWhenStuck) {
            caminhada->teleportsWhenStuck = false;
            m_CaminhadaSemTeleporte = caminhada;
        }
    } else if (m_CaminhadaSemTeleporte && m_CaminhadaSemTeleporte == caminhada) {
        m_CaminhadaSemTeleporte->teleportsWhenStuck = true;
        m_CaminhadaSemTeleporte = nullptr;
    }
}

// Decides which body stands for the player, in a fixed order: bike, car, transition, on foot.
// False means there is nothing to watch now, and the caller then ends the flight.
bool GuardaDoLimbo::Escolher(Observado& o) {
    for (const Ref<LqmBikeDriveSource>& ponte : LqmBikeDriveSource::Ativas()) {
        if (!ponte || ponte->Piloto() != m_Jogador || ponte->State() == LqmBikeDriveSource::RideState::OnFoot) continue;
        if (ponte->State() == LqmBikeDriveSource::RideState::Riding) {
            const Ref<Brivo_Pro::BrivoBikeController> moto = ponte->Controlador();
            // A ridden bike without a controller has no body to follow, so the search goes on with
            // the car and on-foot cases.
            if (!moto) break;
            o = {.modo = Modo::Moto,
                 .corpo = moto->transform(),
                 .rigido = moto->bikeReferences.BikeRb,
                 .noChao = moto->bikeIsGrounded};
            m_MotoDoJogador = ponte;
        } else {
            // The bridge goes along as second body, so that the probes do not take the bike beside
            // him for ground or ceiling.
            o = {.modo = Modo::Transicao, .corpo = m_Jogador->transform(), .segundo = ponte->transform()};
        }
        return true;
    }
    if (m_Jogador->transform()->parent())
        if (const Ref<KelsaCarIntegration::VektDriveSource> ponte =
                m_Jogador->transform()->parent()->getInParent<KelsaCarIntegration::VektDriveSource>();
            ponte && ponte->Dirigindo() && ponte->Carro()) {
            const Ref<Vekt_CarController> carro = ponte->Carro();
            o = {.modo = Modo::Carro,
                 .corpo = carro->transform(),
                 .rigido = carro->Rigid(),
                 .carro = ponte,
                 .noChao = carro->IsGrounded()};
            return true;
        }
    // On an active ladder he may hang in the air for long without falling.
    if (!m_Locomocao || *KelsaEletricista::EscadaDriveSource::s_Ativa) return false;
    if (m_Drive && m_Drive->isActive()) {
        o = {.modo = Modo::Transicao, .corpo = m_Jogador->transform()};
        return true;
    }
    if (!m_Locomocao->enabled()) return false;
    o = {.modo = Modo::APe, .corpo = m_Jogador->transform(), .noChao = m_Locomocao->isGrounded()};
    return true;
}

// One check of the player: follow a change of character, choose the body, measure its vertical
// speed, deal with sea and pierced floors, then pass on to NoChao or NoAr. A step that handles the
// situation returns early, so no two of them move him in one check.
void GuardaDoLimbo::ConferirJogador() {
    m_MotoDoJogador = nullptr;
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (jogador != m_Jogador) Adotar(jogador);
    if (!jogador) return;
    CaminhadaSemTeleporteLonge();
    if (KelsaJet::PilotoDoJet::Pilotando() || m_VoltandoDoMar) return PararDeObservar();

    Observado o;
    if (!Escolher(o) || !o.corpo) return PararDeObservar();

    const float agora = Time::now();
    const Vec3 p = o.corpo->position();
    float v = 0;
    // Speed is measured only against a check in the same mode, because the position belongs to
    // another body after getting on or off.
    if (m_TemAnterior && m_ModoAnterior == o.modo && m_TempoAnterior < agora) {
        const Vec3 d = p - m_PosicaoAnterior;
        // A leap this long between two checks is taken for a teleport, not a fall. The old points
        // may be in another part of the city, so they go, and the speed stays 0 for this check.
        if (d.lengthSquared() > k_Teleporte * k_Teleporte) {
            Registrar(fmt::format("[Limbo] (so registro) {}{} foi movido {:.0f} m em {:.2f} s por OUTRO sistema, de {} "
                                  "para {} -- pontos seguros esquecidos.",
                                  NomeDoJogador(), NomeDoModo(o.modo), d.length(), agora - m_TempoAnterior,
                                  Um(m_PosicaoAnterior), Um(p)),
                      m_Jogador.get(), false, false);
            Esquecer();
        } else {
            v = d.y / (agora - m_TempoAnterior);
        }
    }
    // Stored after the comparison, and also after a teleport, so the next check measures from the
    // new place.
    m_PosicaoAnterior = p;
    m_TempoAnterior = agora;
    m_ModoAnterior = o.modo;
    m_TemAnterior = true;

    if (o.modo == Modo::Moto || o.modo == Modo::Carro) {
        float agua = 0;
        // Tested before the ground, because a vehicle standing on the seabed would otherwise go on
        // to the normal ground handling.
        if (DentroDoMar(p, o.modo, agua)) {
            startRoutine(VoltarDoMar(o.modo, m_Jogador, o.corpo, o.rigido, o.carro, p, agua));
            return;
        }
    } else if (o.modo == Modo::APe) {
        // A platform moves, so a position on it would not mark a floor that is still there later.
        if (o.noChao && !m_Locomocao->platform()) {
            m_PisoAPe = p;
            m_PisoAPeEm = agora;
            m_TemPisoAPe = true;
        }
        // Tried only within 10 s of his last step on a floor, and at least half a second after the
        // previous return, so he is not put back at every check.
        if (!o.noChao && m_TemPisoAPe && agora - m_PisoAPeEm < 10 && agora - m_VoltouAoPisoEm > 0.5f &&
            VoltarAoPisoSeAtravessou(p, agora))
            return;
    }

    if (o.noChao)
        NoChao(o, p, agora);
    else
        NoAr(o, p, v, agora);
}

void GuardaDoLimbo::NoChao(const Observado& o, Vec3 p, float agora) {
    m_NoArDesde = -1;
    if (m_NoChaoDesde < 0) m_NoChaoDesde = agora;
    // The time on the ground must be unbroken, since NoAr resets its start. Staying there shows
    // that he is no longer falling through.
    if (m_Desistiu && agora - m_NoChaoDesde >= k_RearmarNoChao)
        Rearmar(fmt::format("ficou {:.0f} s no chao", k_RearmarNoChao));
    if (o.modo == Modo::APe && m_Locomocao->platform()) return;
    // A wet place is not kept, or a later rescue could put him back in the water.
    if (Molhado(p)) return;
    GuardarPonto(p, Rumo(*o.corpo, o.modo), agora);
}

float GuardaDoLimbo::Rumo(const Transform& corpo, Modo modo) {
    if (modo == Modo::Moto) return corpo.eulerAngles().y;
    const Vec3 frente = corpo.forward();
    // Heading runs from +Z towards +X, so a forward of (1, 0, 0) gives 90 degrees. When forward
    // points almost straight up or down its flat part has no useful direction, and the Euler yaw
    // is used.
    if (frente.x * frente.x + frente.z * frente.z > 0.01f) return std::atan2(frente.x, frente.z) * math::kRadToDeg;
    return corpo.eulerAngles().y;
}

void GuardaDoLimbo::GuardarPonto(Vec3 p, float rumo, float agora) {
    int indice = 0;
    if (m_QuantosPontos > 0) {
        // The same constant serves as metres and as seconds. A point is skipped only when it is
        // both near the last one and soon after it, so standing still also adds points, just more
        // slowly.
        if ((p - m_Pontos[m_MaisNovo].Onde).lengthSquared() < k_PontoACada * k_PontoACada &&
            agora - m_UltimoPontoEm < k_PontoACada)
            return;
        indice = (m_MaisNovo + 1) % k_Pontos;
    }
    m_Pontos[indice] = {p, rumo};
    m_MaisNovo = indice;
    m_QuantosPontos = math::min(m_QuantosPontos + 1, k_Pontos);
    m_UltimoPontoEm = agora;
    // Keeps the lowest height since the last Esquecer, even after its point has been overwritten
    // in the ring: heights 12, 8 and 10 leave 8.
    m_ChaoMaisBaixo = math::min(m_ChaoMaisBaixo, p.y);
}

// Judges a flight over several checks. The first one only notes where and when it began, and short
// ones are ignored; after that either the height alone or a lack of solid ground decides whether
// Salvar is called.
void GuardaDoLimbo::NoAr(const Observado& o, Vec3 p, float v, float agora) {
    m_NoChaoDesde = -1;
    if (m_Desistiu && agora - m_DesistiuEm > k_JanelaDeSalvamentos)
        Rearmar(fmt::format("{:.0f} s depois de parar", k_JanelaDeSalvamentos));
    if (m_NoArDesde < 0) {
        m_NoArDesde = agora;
        m_SemChaoSeguido = 0;
        m_InicioDoVoo = p;
        m_AvisouQuase = false;
        return;
    }
    if (agora - m_NoArDesde < jogadorNoAr) return;

    const Transform* corpo = o.corpo.get();
    const Transform* segundo = o.segundo.get();
    std::string motivo;
    // These two height limits need no probe: below either of them he is out of the world whatever
    // lies around him.
    if (p.y < k_FundoAbsoluto) {
        motivo = fmt::format("em y {:.0f}, abaixo do fundo do mundo (y {:.0f})", p.y, k_FundoAbsoluto);
    } else if (m_QuantosPontos > 0 && p.y < m_ChaoMaisBaixo - fundoDoMapa) {
        motivo = fmt::format("{:.0f} m abaixo do chao mais baixo em que esteve", m_ChaoMaisBaixo - p.y);
    } else {
        // Speeds are signed, so a value above jogadorCaindo means he is not falling fast enough.
        // That, or anything solid below, starts the count of empty checks again.
        if (v > jogadorCaindo || HaSolidoAbaixo(p, corpo, segundo)) {
            m_SemChaoSeguido = 0;
            return;
        }
        // One empty probe can be a gap between colliders, so two checks in a row must agree.
        if (++m_SemChaoSeguido < 2) return;
        const float queda = m_InicioDoVoo.y - p.y;
        std::string teto;
        if (MapaPorCima(p, corpo, segundo, teto)) {
            motivo = fmt::format("caindo a {:.1f} m/s sem nada solido embaixo e com '{}' por cima (debaixo do mapa)",
                                 -v, teto);
        } else if (queda < k_QuedaForaDoMapa) {
            // Logged at most once per flight, while the test itself is repeated at every check
            // until he lands or drops far enough.
            if (!m_AvisouQuase) {
                m_AvisouQuase = true;
                Registrar(fmt::format("[Limbo] (nao movi) {}: nada solido embaixo em {}, mas sem mapa por cima e so "
                                      "{:.1f} m abaixo do inicio do voo ({}): espera.",
                                      NomeDoJogador(), Um(p), queda, Um(m_InicioDoVoo)),
                          m_Jogador.get(), false, false);
            }
            return;
        } else {
            motivo = fmt::format(
                "caindo a {:.1f} m/s sem nada solido embaixo nem por cima, {:.0f} m abaixo de onde o voo comecou "
                "(fora do mapa)",
                -v, queda);
        }
    }
    // After giving up the flight is still judged, but nobody is moved.
    if (m_Desistiu) return;
    Salvar(o, p, motivo);
}

std::string GuardaDoLimbo::NomeDoJogador() const {
    return m_Jogador ? m_Jogador->name() : std::string("?");
}

bool GuardaDoLimbo::DoProprio(const Collider* colisor, const Transform* corpo, const Transform* segundo) const {
    const Transform& onde = *colisor->transform();
    if (corpo && onde.isChildOf(corpo)) return true;
    if (segundo && onde.isChildOf(segundo)) return true;
    // Passengers of bikes count as part of the player, so one under or over him is neither ground
    // nor ceiling.
    return bool(onde.getInParent<KelsaUber::PassageiroDeMoto>());
}

bool GuardaDoLimbo::HaSolidoAbaixo(Vec3 p, const Transform* corpo, const Transform* segundo) {
    const int quantos = Physics::raycastAll(p + Vec3::up() * 0.2f, Vec3::down(), s_Toques, alcanceDoRaio, Layers::kAll,
                                            Triggers::Ignore);
    for (const RayHit& toque : std::span(s_Toques).first(quantos)) {
        if (!toque.collider || DoProprio(toque.collider.get(), corpo, segundo)) continue;
        const int camada = toque.collider->object()->layer();
        // A hit on a layer outside MascaraDoChao still counts as ground; it is only noted in the
        // log.
        if (!(MascaraDoChao & Layers::bit(camada)) && !m_AvisouQuase) {
            m_AvisouQuase = true;
            Registrar(fmt::format("[Limbo] (nao movi) {}: embaixo ha '{}' na camada {} ({}), fora da mascara antiga "
                                  "-- antes desta correcao isto seria um falso limbo.",
                                  NomeDoJogador(), toque.collider->object()->name(), camada, Layers::name(camada)),
                      m_Jogador.get(), false, false);
        }
        return true;
    }
    // A full buffer may have cut off the real ground, so it counts as solid and no rescue follows.
    return quantos == int(s_Toques.size());
}

bool GuardaDoLimbo::MapaPorCima(Vec3 p, const Transform* corpo, const Transform* segundo, std::string& teto) {
    // Starts k_AlturaDoCeu above him and stops 0.5 m short of his position, so what lies at his
    // feet is not taken for a roof.
    const int quantos = Physics::raycastAll(p + Vec3::up() * k_AlturaDoCeu, Vec3::down(), s_Toques,
                                            k_AlturaDoCeu - 0.5f, Layers::kAll, Triggers::Ignore);
    for (const RayHit& toque : std::span(s_Toques).first(quantos)) {
        if (!toque.collider || DoProprio(toque.collider.get(), corpo, segundo)) continue;
        teto = toque.collider->object()->name();
        return true;
    }
    return false;
}

bool GuardaDoLimbo::CorpoCabe(Vec3 em, LayerMask mascara, const Transform* corpo) {
    // The capsule starts well above the feet, so the floor he is to stand on does not count as an
    // obstacle.
    const int quantos = Physics::overlap(Probe::capsule(em + Vec3::up() * 0.65f, em + Vec3::up() * 1.2f, 0.3f), s_Sobre,
                                         mascara, Triggers::Ignore);
    // With a full buffer some obstacle may be missing from the list, so the answer is that he does
    // not fit.
    if (quantos >= int(s_Sobre.size())) return false;
    return std::ranges::all_of(std::span(s_Sobre).first(quantos), [&](const Ref<Collider>& c) {
        return !c || (corpo && c->transform()->isChildOf(corpo));
    });
}

// The layers are read once per character and kept until m_Jogador changes.
LayerMask GuardaDoLimbo::SolidoDoJogador() {
    if (m_CamadasDe != m_Jogador) {
        m_CamadasDe = m_Jogador;
        m_SolidoDoJogador = m_Locomocao ? m_Locomocao->solidLayers() : Physics::kDefaultMask;
    }
    return m_SolidoDoJogador;
}

// Catches a player on foot who has slipped through a floor, before it becomes a long fall. It
// looks for a floor between his height and the last one he stood on, and puts him back on it
// without the curtain.
bool GuardaDoLimbo::VoltarAoPisoSeAtravessou(Vec3 p, float agora) {
    const float pisoY = m_PisoAPe.y;
    if (p.y > pisoY - 0.05f) return false;
    const LayerMask mascara = SolidoDoJogador() & ~k_NaoEPiso;
    // The ray runs from 0.5 m above the last floor to 5 cm above his feet. With the floor at 10
    // and him at 8 that is 10.5 - 8.05 = 2.45 m.
    const float alcance = (pisoY + 0.5f) - (p.y + 0.05f);
    if (alcance <= 0) return false;
    const Transform* corpo = m_Jogador->transform().get();

    const int quantos =
        Physics::raycastAll({p.x, pisoY + 0.5f, p.z}, Vec3::down(), s_Toques, alcance, mascara, Triggers::Ignore);
    const RayHit* piso = nullptr;
    for (const RayHit& toque : std::span(s_Toques).first(quantos)) {
        // A distance of zero means the ray began inside the collider, which gives no usable
        // surface; steep faces are no floor either.
        if (!toque.collider || toque.distance <= 0 || toque.normal.y < 0.6f) continue;
        if (toque.collider->transform()->isChildOf(corpo)) continue;
        if (toque.body && !toque.body->isKinematic()) continue;
        // The hit nearest to the start of the ray is the highest floor, the first one he would
        // have met.
        if (!piso || toque.distance < piso->distance) piso = &toque;
    }
    if (!piso) return false;
    // Copied because `piso` points into s_Toques, which the next probe overwrites.
    const RayHit chao = *piso;

    // Something solid between him and the floor: he is under it for a reason.
    const float acima = chao.point.y - (p.y + 0.05f) + 0.02f;
    const int emCima =
        Physics::raycastAll(p + Vec3::up() * 0.05f, Vec3::up(), s_Toques, acima, mascara, Triggers::Ignore);
    for (const RayHit& toque : std::span(s_Toques).first(emCima))
        if (toque.collider && !toque.collider->transform()->isChildOf(corpo)) return false;

    Vec3 alvo = chao.point + Vec3::up() * 0.05f;
    // If something fills the spot above him, he goes to where he last stood, provided that it is
    // close by and has room. Otherwise he is left to the normal fall watch.
    if (!CorpoCabe(alvo, mascara, corpo)) {
        const Vec3 noPiso = m_PisoAPe + Vec3::up() * 0.05f;
        if ((p - m_PisoAPe).flat().lengthSquared() > k_LongeDoBuraco * k_LongeDoBuraco ||
            !CorpoCabe(noPiso, mascara, corpo))
            return false;
        alvo = noPiso;
    }
    const Vec3 frente = m_Jogador->transform()->forward().flat();
    // Keeps the way he faces but stands him upright; without a usable flat direction his rotation
    // stays as it is.
    const Quat rotacao =
        frente.lengthSquared() > 0.0001f ? Quat::look(frente, Vec3::up()) : m_Jogador->transform()->rotation();
    // No snap and no stopped abilities, so he goes on with what he was doing.
    m_Locomocao->place(alvo, rotacao, {.snap = false, .stopAbilities = false});
    Physics::sync();
    m_VoltouAoPisoEm = agora;
    m_NoArDesde = -1;
    m_TemAnterior = false;
    Registrar(
        fmt::format("[Limbo] {} a pe: atravessou o piso '{}' (y {:.2f}), {:.2f} m abaixo dele, {:.1f} s depois de "
                    "pisar em {} -- posto de volta em {}, sem cair.",
                    NomeDoJogador(), chao.collider->object()->name(), chao.point.y, chao.point.y - p.y,
                    agora - m_PisoAPeEm, limbo::Dois(m_PisoAPe), limbo::Dois(alvo)),
        m_Jogador.get(), true, false);
    return true;
}

// Stops the moving, not the watching. Rearmar lifts it after enough time on the ground, or in a
// later airborne check once k_JanelaDeSalvamentos has passed; Esquecer lifts it too.
void GuardaDoLimbo::Desistir(const std::string& motivo) {
    m_Desistiu = true;
    m_DesistiuEm = Time::now();
    Registrar(fmt::format("[Limbo] {} {}. Parei de salvar ate ele ficar {:.0f} s no chao (ou {:.0f} s); o respawn do "
                          "pause continua valendo.",
                          NomeDoJogador(), motivo, k_RearmarNoChao, k_JanelaDeSalvamentos),
              m_Jogador.get(), false, true);
}

void GuardaDoLimbo::Rearmar(const std::string& porque) {
    m_Desistiu = false;
    // With the count at zero the next fall opens a new window and tries the safe points first
    // again. The points themselves are kept.
    m_Salvamentos = 0;
    Registrar(fmt::format("[Limbo] {} {}: guarda do limbo de volta.", NomeDoJogador(), porque), m_Jogador.get(), true,
              false);
}

} // namespace KelsaBikeIntegration
