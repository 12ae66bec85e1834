/*
 * Gets a character on and off bikes, cars, ladders and other drive sources: which one he gets,
 * whether he may, from which point, and how his body is carried meanwhile. Before a start,
 * canStart looks for triggers and puts the best one first, and the base ability goes on from
 * there. approachPoints sets the point to walk to and has the walk watched, and willStart repeats
 * the checks that may have changed since. `m_FonteFixada` ties him to one source until the drive
 * starts or the walk is no longer his. Refusals share one static timer, so notices do not pile up.
 */
#include "game/bike/rider/BikeDrive.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/rider/ApressarMontaria.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/economy/Financiamento.h"
#include "game/jobs/car_wash/VeiculoDoCliente.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/police/Captura.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/blitz/Blitz.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

namespace KelsaBikeIntegration {
namespace {

using namespace onfoot;
using KelsaCarIntegration::VektDriveSource;
using KelsaEletricista::EscadaDriveSource;
using KelsaLavaRapido::VeiculoDoCliente;
using KelsaMissaoMotoca::MotoDoMotoca;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaUber::GerenteDoUberMoto;
using KelsaXJ6::MotoDaMissaoXJ6;
using ZavivuvAzuv::Captura;

constexpr float k_IntervaloDaVarredura = 0.1f;
/// Another vehicle must be this much nearer to take the place of the one chosen.
constexpr float k_FolgaParaTrocar = 0.2f;
constexpr float k_CarroInclinado = 0.5f;

// Seconds.
constexpr float k_IntervaloDosAvisos = 3;
constexpr float k_AvisoDeDono = 2.5f;
constexpr float k_AvisoDoBanco = 3;
constexpr float k_AvisoDaPorta = 3.5f;

// Far enough in the past that a refusal in the very first second is still shown.
Static<float> s_AvisouTrancadoEm{-10};

/// False, and nothing is shown, too soon after the last refusal.
bool AvisarDeVezEmQuando(std::string_view motivo, float segundos) {
    // Unscaled time, so slowing or pausing the game does not stretch the gap. Owner, bank and door
    // refusals all wait on this same timer.
    if (Time::unscaledNow() - s_AvisouTrancadoEm <= k_IntervaloDosAvisos) return false;
    s_AvisouTrancadoEm = Time::unscaledNow();
    AvisoDeAcao::Segurar(motivo, segundos);
    return true;
}

/// The door's last refusal, held on the banner.
Static<std::string> s_RecusaDaPorta;

void AvisarDaPorta(std::string_view motivo) {
    // Kept only if it was really shown, since updateInactive compares it with the banner to know
    // its own notice from another's.
    if (AvisarDeVezEmQuando(motivo, k_AvisoDaPorta)) *s_RecusaDaPorta = motivo;
}

bool EhMotoOuCarro(Ref<DriveSource> fonte) {
    return fonte.as<LqmBikeDriveSource>() || fonte.as<VektDriveSource>();
}

bool DeOutraPessoa(Ref<SceneObject> veiculo, std::string& motivo) {
    // The car wash is asked first, so its reason is the one given when both hold the vehicle.
    if (VeiculoDoCliente::Bloqueia(veiculo, motivo)) return true;
    const std::optional<std::string> daMissao = MotoDoMotoca::Bloqueia(veiculo);
    if (daMissao) motivo = *daMissao;
    return daMissao.has_value();
}

bool JogadorOcupado() {
    return KelsaXJ6::MissaoDaXJ6::Interagindo() || Captura::Prendendo();
}

// The collider's shape in world space, built by hand so it can be tested even where the collider
// itself is switched off. Other kinds of collider give nothing, which
// ColliderOverlapIgnoringVehicle takes as occupied.
std::optional<Probe> FormaDe(const Collider& colisor) {
    const Transform& lugar = *colisor.transform();
    // Mirrored objects have negative scale, which would turn sizes inside out.
    const Vec3 escala = absEach(lugar.worldScale());
    if (const auto* caixa = dynamic_cast<const BoxCollider*>(&colisor))
        return Probe::box(lugar.transformPoint(caixa->center()), caixa->size() * escala / 2, lugar.rotation());
    if (const auto* esfera = dynamic_cast<const SphereCollider*>(&colisor))
        return Probe::sphere(lugar.transformPoint(esfera->center()),
                             esfera->radius() * std::max({escala.x, escala.y, escala.z}));
    const auto* capsula = dynamic_cast<const CapsuleCollider*>(&colisor);
    if (!capsula) return std::nullopt;
    const int eixo = int(capsula->axis());
    Vec3 meio;
    // The ends of a capsule's inner segment, not of its whole height: height 2 and radius 0.5 put
    // them 0.5 from the middle. A capsule shorter than its own width shrinks to a ball instead of
    // crossing over.
    meio[eixo] = math::max(0, capsula->height() / 2 - capsula->radius());
    return Probe::capsule(lugar.transformPoint(capsula->center() - meio),
                          lugar.transformPoint(capsula->center() + meio),
                          capsula->radius() * math::max(escala[(eixo + 1) % 3], escala[(eixo + 2) % 3]));
}

void PorNaFrente(std::vector<Ref<SceneObject>>& gatilhos, Ref<SceneObject> gatilho) {
    // A rotation rather than a swap, so the rest keep their order: A, B, C with C chosen becomes
    // C, A, B. A trigger not on the list changes nothing.
    if (const auto achado = std::ranges::find(gatilhos, gatilho); achado != gatilhos.end())
        std::rotate(gatilhos.begin(), achado, achado + 1);
}

} // namespace

Ref<SceneObject> BikeDrive::Fonte() const {
    return source() ? source()->vehicle()->object() : nullptr;
}

Ref<LqmBikeDriveSource> BikeDrive::Moto() const {
    return source().as<LqmBikeDriveSource>();
}

Ref<VektDriveSource> BikeDrive::Carro() const {
    return source().as<VektDriveSource>();
}

Ref<EscadaDriveSource> BikeDrive::Escada() const {
    return source().as<EscadaDriveSource>();
}

// Ties him to a given source without his having to stand at its trigger. Until the tie ends,
// canStart leaves the order of triggers alone and isValidObject turns other sources down; a null
// source unties him.
void BikeDrive::UsarFonte(Ref<DriveSource> fonte, Ref<SceneObject> objeto) {
    setSource(fonte);
    m_FonteFixada = fonte != nullptr;
    setDetectedObject(objeto);
}

void BikeDrive::ReescreverOAnimator() {
    if (isActive()) motor().refreshAnimator();
}

// Which vehicle

bool BikeDrive::canStart() {
    if (JogadorOcupado()) return false;
    // Once he is on, the search for something to get on is skipped and the base alone answers.
    if (isActive()) return DriveAbility::canStart();
    VarrerGatilhosDeVeiculo();
    // Nearest first, then nearest usable. The second step may find nothing, and then the order
    // from the first stands, so the base still meets the closest vehicle and can have its refusal
    // explained.
    if (!m_FonteFixada && detectedTriggers().size() > 1) {
        PorOMaisPertoPrimeiro();
        PorOPrimeiroUsavelNaFrente();
    }
    return DriveAbility::canStart() && !(Moto() && GerenteDoUberMoto::BloqueiaMontar(Moto()));
}

/// The physics misses a trigger that was switched on, or put, around someone standing still.
void BikeDrive::VarrerGatilhosDeVeiculo() {
    if (Time::now() < m_ProximaVarredura) return;
    m_ProximaVarredura = Time::now() + k_IntervaloDaVarredura;
    const Vec3 pes = motor().position(), cima = motor().up();
    std::array<Ref<Collider>, 24> achados;
    // A capsule about his body, from 0.05 to 1.85 above his feet.
    const int quantos =
        Physics::overlap(Probe::capsule(pes + cima * 0.45f, pes + cima * 1.45f, 0.4f), achados, detectionLayers);
    int somados = quantos;
    // A bike is got on, or lifted, from wherever he stands along it, not only from its trigger by the seat.
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas()) {
        if (!moto || somados == int(achados.size())) break;
        const Ref<Collider> aoLongo = moto->GatilhoAoLongoDaMoto(pes);
        // The list is searched before adding, since the overlap may have found the same trigger
        // already.
        const auto jaAchados = std::span(achados).first(somados);
        if (aoLongo && std::ranges::find(jaAchados, aoLongo) == jaAchados.end()) achados[somados++] = aoLongo;
    }
    const std::span perto = std::span(achados).first(somados);

    bool juntoDoDeixado = false;
    for (const Ref<Collider>& colisor : perto) {
        const Ref<DriveSource> fonte = colisor->getInParent<DriveSource>();
        // Only triggers with an approach point on a bike or a car are simulated; everything else
        // is left to the physics.
        if (!colisor->isTrigger() || !colisor->get<ApproachPoint>() || !EhMotoOuCarro(fonte)) continue;
        juntoDoDeixado |= fonte->vehicle()->object() == m_VeiculoDeixado;
        // Remembered apart from the base's list, because whoever sends an enter must also send the
        // exit. The enter itself goes out only if the base does not have the trigger, so he is not
        // entered twice, and one the base has dropped is given back.
        if (std::ranges::find(m_GatilhosSimulados, colisor) == m_GatilhosSimulados.end())
            m_GatilhosSimulados.push_back(colisor);
        if (!EstaNaListaDaBase(colisor->object())) onTriggerEnter(colisor);
    }
    // Those found by an earlier sweep and missing from this one get their exit here.
    std::erase_if(m_GatilhosSimulados, [&](const Ref<Collider>& gatilho) {
        const bool saiu = std::ranges::find(perto, gatilho) == perto.end();
        if (saiu) onTriggerExit(gatilho);
        return saiu;
    });
    // He has moved clear of the vehicle he last got off, so its refusals may be spoken again.
    if (!juntoDoDeixado) m_VeiculoDeixado = nullptr;
}

bool BikeDrive::EstaNaListaDaBase(Ref<SceneObject> objeto) {
    return std::ranges::find(detectedTriggers(), objeto) != detectedTriggers().end();
}

float BikeDrive::DistanciaAoPonto(Ref<SceneObject> gatilho) const {
    // Infinitely far, so a dead trigger loses to any live one. Between two dead ones the margin
    // test also fails, and nothing moves.
    if (!gatilho || !gatilho->activeInHierarchy()) return math::kInfinity;
    const Ref<ApproachPoint> ponto = gatilho->get<ApproachPoint>();
    const Vec3 lugar = ponto ? ponto->targetPosition() : gatilho->transform()->position();
    // Measured flat against his own up, so a high seat or a low door does not count as farther.
    return projectOnPlane(lugar - motor().position(), motor().up()).length();
}

void BikeDrive::PorOMaisPertoPrimeiro() {
    std::vector<Ref<SceneObject>>& gatilhos = detectedTriggers();
    // The list must not be empty here; canStart calls this with two or more.
    const Ref<SceneObject> maisPerto =
        std::ranges::min(gatilhos, {}, [this](const auto& cada) { return DistanciaAoPonto(cada); });
    // With the first at 1.0, one at 0.9 stays behind, since 0.9 + 0.2 is not below 1.0, but one at
    // 0.7 takes the front. Without the margin two vehicles side by side would trade places at
    // every step.
    if (DistanciaAoPonto(maisPerto) + k_FolgaParaTrocar < DistanciaAoPonto(gatilhos.front()))
        PorNaFrente(gatilhos, maisPerto);
}

// The vehicle's own free flank, door or foot is asked for first. isValidObject may put up a
// notice, so it is reached only for a trigger he could otherwise use. The door's reason is dropped
// here; PontoDoCarro is the one to tell it.
bool BikeDrive::Usavel(SceneObject& gatilho) {
    const Ref<DriveSource> fonte = gatilho.getInParent<DriveSource>();
    std::string motivo;
    if (const auto moto = fonte.as<LqmBikeDriveSource>(); moto && !moto->ClearMountLocationFor(object())) return false;
    if (const auto carro = fonte.as<VektDriveSource>(); carro && !carro->PontoDeEntradaPara(object(), motivo))
        return false;
    if (const auto escada = fonte.as<EscadaDriveSource>(); escada && !escada->LocalDeArranque(false)) return false;
    return fonte && isValidObject(gatilho);
}

void BikeDrive::PorOPrimeiroUsavelNaFrente() {
    Ref<SceneObject> melhor;
    // Tells whether last time's choice is still among the usable ones. If it is, it holds its
    // place by the same margin; if not, it is replaced at once, even by nothing.
    bool anteriorServe = false;
    for (const Ref<SceneObject>& gatilho : detectedTriggers()) {
        if (!gatilho || !gatilho->activeInHierarchy() || !Usavel(*gatilho)) continue;
        anteriorServe |= gatilho == m_UsavelNaFrente;
        if (DistanciaAoPonto(gatilho) < DistanciaAoPonto(melhor)) melhor = gatilho;
    }
    if (!anteriorServe || DistanciaAoPonto(melhor) + k_FolgaParaTrocar < DistanciaAoPonto(m_UsavelNaFrente))
        m_UsavelNaFrente = melhor;
    // Moved only after the loop, since reordering the list while walking through it would skip or
    // repeat triggers.
    if (m_UsavelNaFrente) PorNaFrente(detectedTriggers(), m_UsavelNaFrente);
}

void BikeDrive::objectLeft(Ref<SceneObject> trigger) {
    // Forgetting the warned trigger is what lets the notice be given again the next time he steps
    // in.
    if (trigger == m_UsavelNaFrente) m_UsavelNaFrente = nullptr;
    if (trigger == m_UltimoGatilhoAvisado) m_UltimoGatilhoAvisado = nullptr;
    DriveAbility::objectLeft(trigger);
}

void BikeDrive::updateInactive() {
    // The base asks every frame whether he could get on; only a press may be told why not. A phone offers nothing to
    // press at a door that refuses, so there standing at it is the try, unless the banner offers him something else
    // to do where he stands (a job's ladder or load beside the car), which the reason would cover.
    m_SoConsultando = !Device::current().isMobile() || AvisoDeAcao::QuerBotao();
    // Said as he stepped up, before the banner offered that, the refusal gives way to it at once.
    if (Device::current().isMobile() && AvisoDeAcao::QuerBotao() && AvisoDeAcao::Segurando() &&
        AvisoDeAcao::MensagemAtual() == *s_RecusaDaPorta)
        AvisoDeAcao::Limpar();
    // Put back however the base's update ends, so a request made outside it, such as a press,
    // counts as a real try.
    Finally fim([this] { m_SoConsultando = false; });
    DriveAbility::updateInactive();
    // The tie to a source lasts only while the walk is still headed for this ability. One that was
    // called off or sent elsewhere frees him to choose again.
    const Ref<MoveTowardsAbility> andar = m_FonteFixada ? get<MoveTowardsAbility>() : nullptr;
    m_FonteFixada = andar && andar->arrivalAbility() == this;
}

// Whether he may

bool BikeDrive::isValidObject(SceneObject& trigger) {
    if (MotoDaMissaoXJ6::Bloqueia(&trigger)) {
        // Still says why, as at any vehicle he may not take, where the lock's reason comes first.
        const Ref<DriveSource> travada = trigger.getInParent<DriveSource>();
        // Called for the notice alone; its answer is ignored and the trigger is refused either
        // way.
        if (!isActive() && travada && trigger.get<ApproachPoint>())
            VeiculoLiberado(travada->vehicle()->object(), trigger);
        return false;
    }
    const Ref<DriveSource> fonte = trigger.getInParent<DriveSource>();
    // While driving, another vehicle's trigger is refused but one with no source goes on to the
    // base. Tied to a source but not yet on it, he is refused anything else, sourceless triggers
    // included.
    if (source() && fonte != source() && (isActive() ? fonte != nullptr : m_FonteFixada)) return false;
    if (!isActive() && EhMotoOuCarro(fonte) &&
        (!trigger.get<ApproachPoint>() || !VeiculoLiberado(fonte->vehicle()->object(), trigger)))
        return false;
    return DriveAbility::isValidObject(trigger);
}

/// Says why not, once for each time he steps into the trigger.
bool BikeDrive::VeiculoLiberado(Ref<SceneObject> veiculo, SceneObject& gatilho) {
    std::string motivo;
    // An owner is looked for before the bank, and the bank is not asked when there is one.
    // `temDono` then decides how long the notice stays and whether the car wash may silence it.
    const bool temDono =
        !KelsaTrabalhos::VeiculosDeTrabalho::PodeUsar(veiculo, motivo) || DeOutraPessoa(veiculo, motivo);
    if (!temDono && !BloqueadoPeloBanco(veiculo, motivo)) return true;
    // Standing at the door he was put out of (a job ending pays him and takes its car back), he tried nothing.
    if (veiculo == m_VeiculoDeixado) return false;
    // Washing a customer's vehicle he walks round it again and again; the car wash says what to do.
    if (temDono && VeiculoDoCliente::EmServico(veiculo)) return false;
    if (m_UltimoGatilhoAvisado == &gatilho) return false;
    // Left standing by it under another's held notice (a lock-pick's end says what became of the T), that notice
    // stays; he is told again when he next steps in.
    if (AvisoDeAcao::Segurando() && Time::unscaledNow() - s_AvisouTrancadoEm > k_IntervaloDosAvisos) {
        m_UltimoGatilhoAvisado = &gatilho;
        return false;
    }
    // Noted only when the notice went up. One held back by the timer leaves the trigger unmarked,
    // so it is tried again on a later call while he still stands there.
    if (AvisarDeVezEmQuando(motivo, temDono ? k_AvisoDeDono : k_AvisoDoBanco)) m_UltimoGatilhoAvisado = &gatilho;
    return false;
}

bool BikeDrive::BloqueadoPeloBanco(Ref<SceneObject> veiculo, std::string& motivo) {
    // The mission's lock comes before any debt, and its own reason is used.
    if (MotoDaMissaoXJ6::Bloqueia(veiculo)) {
        motivo = MotoDaMissaoXJ6::Motivo(veiculo);
        return true;
    }
    // Earlier checks may have written a reason here, and it must not survive into an answer of no.
    motivo.clear();
    const auto registro = veiculo ? veiculo->getInParent<KelsaVeiculos::VeiculoDaGaragem>() : nullptr;
    // A vehicle with no garage record owes the bank nothing.
    if (!registro) return false;
    const std::string& id = registro->m_Id;
    // Read before the release below, so the notice can still tell a seized vehicle from a merely
    // blocked one. Asking therefore has an effect: a vehicle in the yard is let out unless an
    // arrest is under way.
    const bool noPatio = KelsaCnh::VeiculosApreendidos::NoPatio(id);
    if (noPatio && !Captura::Prendendo()) KelsaCnh::VeiculosApreendidos::Soltar(id);
    if (!KelsaEconomia::Financiamento::Bloqueado(id)) return false;

    const auto catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    const auto* ficha = catalogo ? catalogo->Achar(id) : nullptr;
    // The catalogue's name when it has one, or else the bare id.
    motivo = (ficha ? ficha->Nome : id) + (noPatio ? " APREENDIDO: PAGUE AS PARCELAS NO APP DO VIDIZ UVO"
                                                   : " BLOQUEADO: PAGUE AS PARCELAS NO APP DO VIDIZ UVO");
    return true;
}

// Asks again at the moment of getting on, since a flank may have been blocked, a door refused or
// an arrest begun during the walk.
bool BikeDrive::willStart() {
    std::string motivo;
    if (JogadorOcupado() || (Fonte() && (MotoDaMissaoXJ6::Bloqueia(Fonte()) || DeOutraPessoa(Fonte(), motivo))))
        return false;
    if (const auto moto = Moto();
        moto && (!moto->ClearMountLocationFor(object()) || GerenteDoUberMoto::BloqueiaMontar(moto)))
        return false;
    if (const auto carro = Carro(); carro && !carro->PontoDeEntradaPara(object(), motivo)) {
        // The car was made ready in approachPoints, so it has to be told that nobody is coming.
        // The reason is shown without asking `m_SoConsultando`, for by now he has truly tried.
        carro->AproximacaoAbandonada();
        if (!motivo.empty()) AvisarDaPorta(motivo);
        return false;
    }
    return (!Escada() || Escada()->LocalDeArranque(false)) && DriveAbility::willStart();
}

bool BikeDrive::blocks(const Ability& other) const {
    // A lower number ranks higher, so this takes in knockdown and everything more urgent; those
    // get past the ladder and bike rules below.
    const bool vital = other.priority() <= ability_priority::kKnockdown;
    const bool emCurso = state() != DriveState::Exited;
    // On a ladder everything else is held off, save the walk that takes him to its foot.
    if (emCurso && Escada()) return !vital && other.priority() != ability_priority::kMoveTowards;
    // Getting on or off a bike must not be cut short, so only concurrent abilities may run beside
    // it. Once riding, the base decides again.
    if (emCurso && Moto() && state() != DriveState::Driving && !vital && !other.isConcurrent()) return true;
    return (emCurso && other.priority() == ability_priority::kFall) || DriveAbility::blocks(other);
}

// Where he gets on and off

std::vector<Ref<ApproachPoint>> BikeDrive::approachPoints() {
    // Registered on every request, which restarts the clock for a walk begun anew. The watch
    // allows a short wait for the walking ability to take aim, so it does no harm that the point
    // is chosen only below.
    ApressarMontaria::Registrar(this);
    std::string motivo;
    if (const auto moto = Moto()) {
        moto->OnMountAttempt(object());
        m_PontoDaCaminhada = moto->ClearMountLocationFor(object());
    } else if (const auto carro = Carro()) {
        m_PontoDaCaminhada = carro->PontoDeEntradaPara(object(), motivo);
        // Only with a door to go to; a refused car is not made ready for anyone.
        if (m_PontoDaCaminhada) carro->PrepararAproximacao(object());
    } else if (const auto escada = Escada()) {
        m_PontoDaCaminhada = escada->m_Pe;
    } else {
        // Other sources offer several points, so none is singled out, and the watch leaves such a
        // walk to run its course.
        m_PontoDaCaminhada = nullptr;
        const std::vector<Ref<ApproachPoint>> todos = DriveAbility::approachPoints();
        std::vector<Ref<ApproachPoint>> livres = todos;
        std::erase_if(livres, [this](const Ref<ApproachPoint>& ponto) { return !PontoDesimpedido(*ponto); });
        // With every point blocked, all are offered rather than none, so he can still try.
        return livres.empty() ? todos : livres;
    }
    if (!m_PontoDaCaminhada) return {};
    // From here he is bound to this bike or car, and passing closer to another on the way does not
    // change the goal.
    m_FonteFixada |= EhMotoOuCarro(source());
    return {m_PontoDaCaminhada};
}

// Serves both ways: where to get on while inactive, where to step off while active.
Ref<ApproachPoint> BikeDrive::findClearPoint() {
    if (!source()) return nullptr;
    if (const auto moto = Moto()) {
        if (!isActive()) return moto->ClearMountLocationFor(object());
        const Ref<ApproachPoint> livre = moto->AnyClearMountLocation(object());
        // In the trailer's channel both flanks may be blocked, and he could not get off at all;
        // there any mounting point will do, free or not.
        return !livre && KelsaJet::CarretinhaDoJet::NaCanaleta(*moto->transform()) ? PontoDeMontarQualquer(*moto)
                                                                                   : livre;
    }
    if (const auto carro = Carro()) return PontoDoCarro(*carro);
    if (const auto escada = Escada()) return escada->LocalDeArranque(isActive());
    for (const Ref<ApproachPoint>& ponto : DriveAbility::approachPoints())
        if (PontoDesimpedido(*ponto)) return ponto;
    return nullptr;
}

// Getting on, gives the door or tells why there is none. Getting off, gives the side to leave by,
// and nothing while the car is not still enough.
Ref<ApproachPoint> BikeDrive::PontoDoCarro(VektDriveSource& carro) {
    if (!isActive()) {
        std::string motivo;
        const Ref<ApproachPoint> porta = carro.PontoDeEntradaPara(object(), motivo);
        // The base asks this every frame, so it speaks only when updateInactive has not marked the
        // question as idle.
        if (!porta && !motivo.empty() && !m_SoConsultando) AvisarDaPorta(motivo);
        return porta;
    }
    const Ref<ApproachPoint> saida = carro.ParadoParaSair() ? carro.EscolherLadoDeSaida(object()) : nullptr;
    if (!saida || !carro.SaindoPeloPassageiro() || !carro.PrecisaDaTravessia(object())) return saida;
    // He has to cross to the passenger's side before he can leave. Giving no point holds the exit
    // back while the crossing runs.
    carro.ComecarTravessiaDeSaida();
    return nullptr;
}

Ref<ApproachPoint> BikeDrive::PontoDeMontarQualquer(const LqmBikeDriveSource& moto) {
    // Inactive points are included, and the parent's name is the only mark, so renaming that
    // object in the model would leave him without this way off.
    for (const Ref<ApproachPoint>& ponto : moto.getAllInChildren<ApproachPoint>(Inactive::Include))
        if (const Ref<Transform> pai = ponto->transform()->parent(); pai && pai->name() == "Mount Points") return ponto;
    return nullptr;
}

bool BikeDrive::PontoDesimpedido(const ApproachPoint& ponto) const {
    const Ref<Collider> colisor = ponto.get<Collider>();
    // A point with no collider has no room to test and counts as free.
    return !colisor || !ColliderOverlapIgnoringVehicle(*colisor, Fonte()->get<RigidBody>());
}

bool BikeDrive::ColliderOverlapIgnoringVehicle(const Collider& colisor, Ref<RigidBody> corpoDoVeiculo) const {
    const std::optional<Probe> forma = FormaDe(colisor);
    if (!forma) return true;
    std::array<Ref<Collider>, 16> achados;
    const int quantos = Physics::overlap(*forma, achados, motor().solidLayers(), Triggers::Ignore);
    // Neither the vehicle itself nor his own body is in the way; anything else solid is. With no
    // vehicle body given, only his own parts are passed over.
    return std::ranges::any_of(std::span(achados).first(quantos), [&](const Ref<Collider>& outro) {
        return !(corpoDoVeiculo && outro->body() == corpoDoVeiculo) && !outro->transform()->isChildOf(transform());
    });
}

// The drive itself

void BikeDrive::started() {
    DriveAbility::started();
    // The tie has done its work: while active, isValidObject holds him to the source by itself.
    m_FonteFixada = false;
    if (Carro()) NivelarComOCarro(*Carro()->vehicle());
}

void BikeDrive::stopped() {
    DriveAbility::stopped();
    const Ref<DriveSource> fonte = source();
    // Remembered so the vehicle he has just left does not at once tell him why he may not take it.
    // VarrerGatilhosDeVeiculo forgets it when he walks away.
    m_VeiculoDeixado = fonte && fonte->vehicle() ? fonte->vehicle()->object() : nullptr;
}

void BikeDrive::NivelarComOCarro(const Transform& carro) {
    const float inclinacao = angle(carro.up(), Vec3::up());
    if (inclinacao <= k_CarroInclinado) return;
    // Up and gravity turn together; with only one changed, he would lean with the car and still be
    // pulled toward the world's down. Half a degree or less is not worth it.
    motor().setUp(carro.up());
    motor().setGravityDirection(-carro.up());
    const Vec3 local = carro.inverseTransformPoint(motor().position());
    Log::info(
        "[KelsaCar] {}: entrada com o carro inclinado {:.1f} graus -- cima da locomocao = cima do carro ate assentar. Personagem no espaco do carro: ({:.2f}, {:.2f}, {:.2f})",
        carro.name(), inclinacao, local.x, local.y, local.z);
}

void BikeDrive::updateRotation() {
    DriveAbility::updateRotation();
    // The car's extra turn goes on top of the base's, and only while he is getting in and already
    // attached.
    if (state() != DriveState::Entering || !isRiderAttached() || !Carro()) return;
    if (const std::optional<float> graus = Carro()->GiroDaEntrada())
        motor().desiredTurn *= Quat::angleAxis(*graus, Vec3::up());
}

/// A bike's servos replace the movement; a car's correct it.
void BikeDrive::updatePosition() {
    // The base goes first, because the servos below replace or add to the movement it leaves.
    DriveAbility::updatePosition();
    CharacterMotor& locomocao = motor();
    const bool entrando = state() == DriveState::Entering;
    if (!entrando && state() != DriveState::Exiting) return;
    if (const auto moto = Moto()) {
        std::optional<Vec3> raiz = entrando ? moto->ServoDoLevantamento(locomocao.rotation()) : moto->ServoDaDescida();
        // Lifting a fallen bike comes before mounting it, so the mounting servo is asked only when
        // the lift has nothing to say.
        if (entrando && !raiz) raiz = moto->ServoDaMontagem(locomocao.rotation());
        // The servo names a place and the motor wants a step: at 1.8 and wanted at 2.0, the
        // movement is 0.2.
        if (raiz) locomocao.desiredMovement = *raiz - locomocao.position();
    } else if (const auto carro = Carro(); carro && (entrando || carro->SaidaArmada())) {
        // The car's servo is given the spot where the base's movement would end, and answers with
        // what to add. No answer adds nothing.
        const Vec3 fim = locomocao.position() + locomocao.desiredMovement;
        const std::optional<Vec3> passo =
            entrando ? carro->ServoDaEntrada(fim, locomocao.rootMotion()) : carro->ServoDaSaida(fim);
        locomocao.desiredMovement += passo.value_or(Vec3());
    }
}

void BikeDrive::stopRequested() {
    // A police stop holds him in any vehicle, before the bike's own reasons are looked at.
    if (KelsaBlitz::Blitz::TravaOVeiculo()) return;
    const Ref<LqmBikeDriveSource> moto = Moto();
    if (moto && state() == DriveState::Driving && isRiderAttached() &&
        (GerenteDoUberMoto::SeguraADescida(moto) || GerenteDoUberMoto::TravaAMoto()))
        return;
    DriveAbility::stopRequested();
    // Read after the base has acted on the request. If the descent has begun and is armed, its
    // servo does the moving, and root motion on top would carry him twice.
    if (moto && state() == DriveState::Exiting && moto->DescidaArmada()) motor().rootMotionMoves = false;
    // Still riding after asking means the request was not granted at once, so it is handed to the
    // bike to deal with.
    if (moto && state() == DriveState::Driving) moto->DescerDepoisDoGrau();
}

} // namespace KelsaBikeIntegration
