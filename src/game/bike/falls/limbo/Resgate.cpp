// The guard's rescue: where the player goes back to, how each kind of body is moved there, and the black curtain.
#include "game/bike/falls/GuardaDoLimbo.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "framework/camera_rig/VirtualCamera.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "game/bike/falls/limbo/Texto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/vehicles/VeiculoNoRespawn.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace KelsaBikeIntegration {
namespace {

using limbo::Um;

constexpr int k_OrdemDaCortina = 32000;
// How many linked waypoints RuaMaisPerto tries, counting the nearest one. It also bounds the walk
// when the links form a loop.
constexpr int k_WaypointsDaRua = 6;

std::array<Ref<Collider>, 64> s_Ocupantes;
// Scratch list of AvisarCameras, emptied at the end of each use so that it holds no references
// between jumps.
Static<std::vector<Ref<Transform>>> s_Alvos;

const char* NomeDoModo(GuardaDoLimbo::Modo modo) {
    switch (modo) {
    case GuardaDoLimbo::Modo::APe: return " a pe";
    case GuardaDoLimbo::Modo::Carro: return " de carro";
    case GuardaDoLimbo::Modo::Moto: return " de moto";
    default: return " no tombo/descida/entrada";
    }
}

Quat Guinada(float graus) {
    return Quat::angleAxis(graus, Vec3::up());
}

} // namespace

// Counts the rescue, picks a destination, moves the body in the way its mode needs, then drops the
// curtain and writes the log. The count goes up before the choice because both the order of
// destinations and EscolherVolta depend on it.
void GuardaDoLimbo::Salvar(const Observado& o, Vec3 p, const std::string& motivo) {
    const float agora = Time::now();
    if (m_Salvamentos == 0 || agora - m_PrimeiroSalvamento > k_JanelaDeSalvamentos) {
        m_PrimeiroSalvamento = agora;
        m_Salvamentos = 1;
    } else {
        ++m_Salvamentos;
    }

    Ponto volta;
    const char* rotulo = nullptr;
    const Transform* corpo = o.corpo.get();
    // The first rescues prefer a safe point and fall back to the street. From k_SalvamentosAteARua
    // on the order is reversed, since the points already tried did not keep the player from
    // falling again.
    if (m_Salvamentos < k_SalvamentosAteARua) {
        if (EscolherVolta(volta))
            rotulo = ", no ultimo ponto seguro";
        else if (RuaMaisPerto(p, corpo, volta))
            rotulo = ", na rua mais perto";
    } else {
        if (RuaMaisPerto(p, corpo, volta))
            rotulo = ", na rua mais perto";
        else if (EscolherVolta(volta))
            rotulo = ", no ultimo ponto seguro";
    }
    // With nowhere to go nothing is moved and no curtain is shown; the guard only stops rescuing.
    if (!rotulo) return Desistir(fmt::format("caiu ({}) e nao ha ponto seguro nem rua para voltar", motivo));

    const Quat rotacao = Guinada(volta.Rumo);
    const Vec3 antes = o.corpo->position();
    std::string nota;
    switch (o.modo) {
    case Modo::APe:
        m_Locomocao->place(volta.Onde + Vec3::up() * 0.1f, rotacao, {.snap = true, .stopAbilities = true});
        break;
    case Modo::Moto:
        nota = GarupaDe(m_MotoDoJogador);
        // NaN as heading tells MoverMoto to leave the bike's rotation alone, so only its position
        // changes here.
        MoverMoto(m_MotoDoJogador, *o.corpo, o.rigido.get(), volta.Onde + Vec3::up() * alturaDeRecolocar, math::kNaN);
        break;
    case Modo::Carro: {
        nota = CarretinhasDe(o.carro);
        const std::optional<KelsaVeiculos::VeiculoNoRespawn> registro =
            KelsaVeiculos::VeiculoNoRespawn::DoJogador(m_Jogador);
        if (registro && registro->Carro)
            registro->MoverCarro(m_Jogador, m_Locomocao, volta.Onde, rotacao);
        else
            MoverCorpo(*o.corpo, o.rigido.get(), volta.Onde + Vec3::up() * 0.6f);
        break;
    }
    // Getting on or off has to be stopped first, which takes some frames, so a routine does the
    // move. It also tells the cameras itself, which is why this mode is left out of the call
    // below.
    default: startRoutine(SoltarEVoltar(volta.Onde + Vec3::up() * 0.1f, rotacao)); break;
    }
    Physics::sync();
    if (o.modo != Modo::Transicao) AvisarCameras(o.corpo.get(), o.corpo->position() - antes);

    Escurecer();
    m_NoArDesde = -1;
    // The next check must not measure the rescue jump as a fall speed or as a move by another
    // system, which would forget the safe points.
    m_TemAnterior = false;
    limbo::ContarSalvamento();
    Registrar(fmt::format("[Limbo] {}{}{}: {} (em {}, voo desde {}); de volta a {}{} ({}/{}).", NomeDoJogador(),
                          NomeDoModo(o.modo), nota, motivo, Um(p), Um(m_InicioDoVoo), Um(volta.Onde), rotulo,
                          m_Salvamentos, k_SalvamentosAteDesistir),
              m_Jogador.get(), true, false);
    // The rescue that reaches the limit is still carried out; only later falls are left alone
    // until the guard rearms.
    if (m_Salvamentos >= k_SalvamentosAteDesistir)
        Desistir(fmt::format("caiu {} vezes em {:.0f} s: nem os pontos seguros nem a rua seguram",
                             k_SalvamentosAteDesistir, k_JanelaDeSalvamentos));
}

// Fails only when no point is stored and the probe finds no ground. That probe runs from 3 m above
// the start of the flight to 3 m below it.
bool GuardaDoLimbo::EscolherVolta(Ponto& volta) {
    if (m_QuantosPontos == 0) {
        const std::optional<RayHit> toque =
            Physics::raycast(m_InicioDoVoo + Vec3::up() * 3, Vec3::down(), 6, MascaraDoChao, Triggers::Ignore);
        if (!toque) return false;
        volta = {toque->point, 0};
        return true;
    }
    // Each further rescue in the window goes one point further back: the third starts with 2,
    // passes over the two newest points that qualify and takes the next. Points too near the start
    // of the flight are dropped first and do not use up a skip.
    int pular = m_Salvamentos - 1;
    for (int i = 0; i < m_QuantosPontos; ++i) {
        const Ponto& ponto = m_Pontos[(m_MaisNovo - i + k_Pontos) % k_Pontos];
        if ((ponto.Onde - m_InicioDoVoo).flat().lengthSquared() < k_LongeDoBuraco * k_LongeDoBuraco) continue;
        if (pular-- > 0) continue;
        volta = ponto;
        return true;
    }
    // When no point qualifies, the oldest one is used even if it lies near the hole. With 3 points
    // and the newest at index 2 this is index 0.
    volta = m_Pontos[(m_MaisNovo - (m_QuantosPontos - 1) + k_Pontos) % k_Pontos];
    return true;
}

bool GuardaDoLimbo::ChaoFixo(Vec3 de, float alcance, Vec3& chao) {
    const std::span<RayHit> toques = limbo::Toques();
    const int quantos =
        Physics::raycastAll(de, Vec3::down(), toques, alcance, MascaraDoChao & ~k_NaoEPiso, Triggers::Ignore);
    for (const RayHit& toque : toques.first(quantos)) {
        // A normal with y under 0.6 means a slope steeper than about 53 degrees, which is no place
        // to put anyone down.
        if (!toque.collider || toque.normal.y < 0.6f) continue;
        // Bodies moved by physics are refused because they may drive or roll away from under the
        // player; kinematic ones still count as floor.
        if (toque.body && !toque.body->isKinematic()) continue;
        chao = toque.point;
        return true;
    }
    return false;
}

bool GuardaDoLimbo::LugarLivre(Vec3 chao, Quat rotacao, const Transform* corpo) {
    const LayerMask camadas =
        Layers::bit(0) | Layers::bit(9) | Layers::bit(10) | Layers::bit(Layers::find("Qzt_TrafficVehicle"));
    const int quantos = Physics::overlap(Probe::box(chao + Vec3::up(), {2.2f, 0.9f, 3.5f}, rotacao), s_Ocupantes,
                                         camadas, Triggers::Ignore);
    // A full buffer may hide further bodies, so the place counts as taken.
    if (quantos >= int(s_Ocupantes.size())) return false;
    for (const Ref<Collider>& c : std::span(s_Ocupantes).first(quantos)) {
        if (!c) continue;
        const Ref<RigidBody> movel = c->body();
        // Only bodies moved by physics block the place. Scenery and kinematic bodies are ignored,
        // and so is the body being rescued.
        if (!movel || movel->isKinematic()) continue;
        if (corpo && c->transform()->isChildOf(corpo)) continue;
        return false;
    }
    return true;
}

// Finds the nearest waypoint, then follows its links until a spot has both fixed ground and free
// room. If none is free it settles for the first spot with ground, so true does not promise an
// empty place; on false `rua` is unchanged.
bool GuardaDoLimbo::RuaMaisPerto(Vec3 de, const Transform* corpo, Ponto& rua) {
    Ref<Qzt_Waypoint> perto;
    float menor = math::kInfinity;
    for (const Ref<Qzt_Waypoint>& ponto : Find::all<Qzt_Waypoint>()) {
        // Height is left out because a fallen body can be far below the street it fell from.
        const float d = (ponto->transform()->position() - de).flat().lengthSquared();
        if (d < menor) menor = d, perto = ponto;
    }
    bool achou = false;
    Ref<Qzt_Waypoint> ponto = perto;
    for (int i = 0; i < k_WaypointsDaRua && ponto; ++i, ponto = ponto->nextWaypoint) {
        const Vec3 onde = ponto->transform()->position();
        Vec3 chao;
        // The probe covers 3 m above the waypoint to 9 m below it, so waypoints that float over
        // the road still find it.
        if (!ChaoFixo(onde + Vec3::up() * 3, 12, chao)) continue;
        const Vec3 rumo =
            (ponto->nextWaypoint ? ponto->nextWaypoint->transform()->position() - onde : ponto->transform()->forward())
                .flat();
        const float graus = rumo.lengthSquared() > 0.01f ? std::atan2(rumo.x, rumo.z) * math::kRadToDeg : 0;
        if (!achou) rua = {chao, graus};
        achou = true;
        if (LugarLivre(chao, Guinada(graus), corpo)) {
            rua = {chao, graus};
            return true;
        }
        if (!ponto->nextWaypoint) break;
    }
    return achou;
}

// Clears both velocities, or the body would carry its falling speed into the new place. Rotation
// is not touched, so callers that want a heading set it themselves.
void GuardaDoLimbo::MoverCorpo(Transform& corpo, RigidBody* rigido, Vec3 para) {
    if (rigido) {
        rigido->setVelocity(Vec3());
        rigido->setAngularVelocity(Vec3());
        rigido->setPosition(para);
    }
    corpo.setPosition(para);
}

void GuardaDoLimbo::MoverMoto(Ref<LqmBikeDriveSource> ponte, Transform& corpo, RigidBody* rigido, Vec3 para,
                              float rumo) {
    // The rider's pose in the bridge's frame has to be taken before the bike moves; applied to the
    // new bridge pose below, it puts him back on the same spot of the bike.
    std::optional<Pose> relativa;
    if (m_Locomocao && ponte && m_Jogador && m_Jogador->transform()->isChildOf(ponte->transform().get()))
        relativa = ponte->transform()->pose().inverse() * m_Jogador->transform()->pose();
    MoverCorpo(corpo, rigido, para);

    const Ref<Brivo_Pro::BrivoBikeController> moto = ponte ? ponte->Controlador() : nullptr;
    const Ref<Transform> rotator = moto ? moto->bikeReferences.Rotator : nullptr;
    if (!std::isnan(rumo) && rotator) {
        const Vec3 frente = rotator->forward().flat();
        const float atual = frente.lengthSquared() > 0.0001f ? std::atan2(frente.x, frente.z) * math::kRadToDeg : rumo;
        // Turns the root by the difference between where the rotator faces and the wanted heading,
        // about the world's vertical, which keeps the root's own tilt. Facing 30 with 90 wanted,
        // the root turns by 60.
        corpo.setRotation(Guinada(math::deltaAngle(atual, rumo)) * corpo.rotation());
        if (rigido) {
            rigido->setRotation(corpo.rotation());
            rigido->setAngularVelocity(Vec3());
        }
        rotator->setRotation(Guinada(rumo));
    }
    if (relativa) {
        const Pose nova = ponte->transform()->pose() * *relativa;
        // Abilities keep running here, unlike in a rescue on foot, because the player is still
        // riding.
        m_Locomocao->place(nova.position, nova.rotation, {.snap = false, .stopAbilities = false});
        m_Locomocao->setPlatform(ponte->transform());
    }
}

Routine GuardaDoLimbo::SoltarEVoltar(Vec3 para, Quat rotacao) {
    if (!m_Locomocao) co_return;
    // Read before the drive is stopped, so that the view he had at the start is the one handed
    // over after the teleport.
    const bool primeiraPessoa = KelsaPersonagem::PrimeiraPessoa::Ligada();
    bool parou = false;
    if (m_Drive && m_Drive->isActive()) {
        m_Drive->forceStop();
        parou = true;
        co_await nextFrame();
        co_await nextFrame();
    }
    // The motor may be gone after the two frames of waiting, so it is tested again.
    if (!m_Locomocao) co_return;
    const Vec3 antes = m_Locomocao->transform()->position();
    m_Locomocao->place(para, rotacao, {.snap = true, .stopAbilities = true});
    Physics::sync();
    AvisarCameras(m_Locomocao->transform().get(), m_Locomocao->transform()->position() - antes);
    // Salvar cleared these before the wait, but checks made during it may have filled them again
    // with the old position.
    m_TemAnterior = false;
    m_NoArDesde = -1;
    if (!parou) co_return;
    co_await nextFrame();
    KelsaPersonagem::PrimeiraPessoa::AposTeleporte(primeiraPessoa);
}

void GuardaDoLimbo::AvisarCameras(const Transform* movido, Vec3 delta) {
    if (!movido || delta.lengthSquared() < 0.0001f) return;
    std::vector<Ref<Transform>>& alvos = *s_Alvos;
    const auto juntar = [&](const Ref<Transform>& alvo) {
        // Keeps only targets that belong to the moved body, and each of them once, since several
        // cameras may share a target and a second notice would apply the jump twice.
        if (alvo && alvo->isChildOf(movido) && std::ranges::find(alvos, alvo) == alvos.end()) alvos.push_back(alvo);
    };
    for (const Ref<camera_rig::VirtualCamera>& camera : Find::all<camera_rig::VirtualCamera>()) {
        juntar(camera->follow);
        juntar(camera->lookAt);
    }
    for (const Ref<Transform>& alvo : alvos) camera_rig::VirtualCamera::notifyJump(*alvo, delta);
    alvos.clear();
}

float GuardaDoLimbo::Escuridao() const {
    return m_Cortina && m_Cortina->object()->activeSelf() ? m_Cortina->opacity() : 0.0f;
}

// The curtain is built at the first rescue and reused. It takes no input, so controls under it
// keep working while the screen is black.
void GuardaDoLimbo::Escurecer() {
    if (!m_Cortina) {
        const Ref<SceneObject> objeto = SceneObject::create("Cortina do limbo");
        objeto->transform()->setParent(transform());
        objeto->setLayer(ui::kLayer);
        objeto->add<UiRect>();
        const Ref<Canvas> tela = objeto->add<Canvas>();
        tela->setSortOrder(k_OrdemDaCortina);
        tela->setSortsItself(true);
        m_Cortina = objeto->add<UiGroup>();
        m_Cortina->setInteractable(false);
        m_Cortina->setTouchable(false);
        ui::panel(objeto.get(), "Preto", Placement::between({0, 0}, {1, 1}), Color::black());
    }
    // Two routines would fight over the same opacity, so the running one ends and the new one
    // starts again from full black.
    if (m_Escurecendo) m_Escurecendo.stop();
    m_Escurecendo = startRoutine(Cortina());
}

Routine GuardaDoLimbo::Cortina() {
    const Ref<UiGroup> cortina = m_Cortina;
    cortina->object()->setActive(true);
    cortina->setOpacity(1);
    float t = 0;
    // Unscaled time keeps the curtain moving even when the game's clock is slowed or stopped.
    while (t < k_Preto) {
        co_await nextFrame();
        t += Time::unscaledDelta();
    }
    t = 0;
    while (t < k_Clarear) {
        co_await nextFrame();
        if (!cortina) co_return;
        t += Time::unscaledDelta();
        const float a = math::clamp01(t / k_Clarear);
        // Eases at both ends instead of fading evenly: a quarter of the way through the smoothed
        // value is 0.156, so the opacity is still 0.844; halfway it is 0.5.
        cortina->setOpacity(1 - (3 * a * a - 2 * a * a * a));
    }
    cortina->setOpacity(0);
    cortina->object()->setActive(false);
    m_Escurecendo = nullptr;
}

std::string GuardaDoLimbo::GarupaDe(Ref<LqmBikeDriveSource> ponte) {
    if (!ponte) return {};
    for (const Ref<KelsaUber::PassageiroDeMoto>& passageiro : Find::all<KelsaUber::PassageiroDeMoto>())
        if (passageiro->NaGarupa() && passageiro->Garupa() && passageiro->Garupa()->Moto() == ponte)
            return " com o garupa " + passageiro->object()->name();
    return " sem garupa";
}

// Gives the first trailer hitched to this car. Unlike GarupaDe it returns empty text when there is
// none, so the log says nothing about it.
std::string GuardaDoLimbo::CarretinhasDe(Ref<KelsaCarIntegration::VektDriveSource> carro) {
    if (!carro || !carro->Carro()) return {};
    for (const Ref<KelsaJet::CarretinhaAvulsa>& carretinha : KelsaJet::CarretinhaAvulsa::Todas())
        if (carretinha && carretinha->CarroQuePuxa() == carro->Carro())
            return " com a carretinha " + carretinha->Nome();
    return {};
}

} // namespace KelsaBikeIntegration
