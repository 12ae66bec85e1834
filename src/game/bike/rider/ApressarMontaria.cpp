/*
 * Once a frame, each walk on the list is left to go on, dropped, or finished by placing the
 * character on its approach point and starting the drive there. BikeDrive adds a walk when it is
 * asked for its approach points, and the car behind it is told if the walk comes to nothing. The
 * list and the one component that watches it are static; NoBoot clears both, and CriarSozinho
 * makes the component once the game scene is active.
 */
#include "game/bike/rider/ApressarMontaria.h"

#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaBikeIntegration {
namespace {

using onfoot::MoveTowardsAbility;

constexpr LayerMask k_CamadasDeVeiculo = Layers::bit(9) | Layers::bit(10);
/// A walk that has not begun by then never will.
constexpr float k_EsperaPeloInicio = 0.1f;

Static<Ref<ApressarMontaria>> s_Instancia;

bool CruzaVeiculo(Vec3 de, Vec3 ate) {
    const Probe joelho = Probe::sphere(de + Vec3::up() * 0.55f, 0.15f);
    return distance(de, ate) >= 0.05f &&
           Physics::sweep(joelho, ate - de, distance(de, ate), k_CamadasDeVeiculo, Triggers::Ignore);
}

} // namespace

Static<std::vector<ApressarMontaria::Caminhada>> ApressarMontaria::s_Caminhadas;

void ApressarMontaria::NoBoot() {
    s_Instancia = nullptr;
    s_Caminhadas.clear();
}

void ApressarMontaria::CriarSozinho() {
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Apressar montaria");
    objeto->keepAcrossScenes();
    s_Instancia = objeto->add<ApressarMontaria>();
}

void ApressarMontaria::Registrar(Ref<BikeDrive> drive) {
    if (!drive) return;
    auto caminhada = std::ranges::find(*s_Caminhadas, drive, &Caminhada::Drive);
    if (caminhada == s_Caminhadas.end()) caminhada = s_Caminhadas.insert(caminhada, Caminhada());
    // A fresh value clears the near time and the first distance. The car from an earlier watch is
    // kept when the present source is not one, so Abandonar can still reach it.
    const auto carro = drive->source().as<KelsaCarIntegration::VektDriveSource>();
    *caminhada = {.Drive = drive, .Carro = carro ? carro : caminhada->Carro, .Inicio = Time::now()};
}

void ApressarMontaria::onUpdate() {
    // Backwards, so an erased entry does not shift those still to be visited.
    for (size_t i = s_Caminhadas.size(); i-- > 0;)
        if (!Acompanhar(s_Caminhadas[i])) s_Caminhadas.erase(s_Caminhadas.begin() + i);
}

bool ApressarMontaria::Acompanhar(Caminhada& caminhada) const {
    const Ref<BikeDrive> drive = caminhada.Drive;
    const Ref<MoveTowardsAbility> andar = drive ? drive->get<MoveTowardsAbility>() : nullptr;
    if (!andar || drive->isActive()) return false;
    const float agora = Time::now();
    if (andar->arrivalAbility() != drive) {
        if (agora - caminhada.Inicio < k_EsperaPeloInicio) return true;
        Abandonar(caminhada);
        return false;
    }
    if (!drive->PontoDaCaminhada()) return true;

    const onfoot::CharacterMotor& locomocao = drive->Locomocao();
    const float distancia =
        projectOnPlane(drive->PontoDaCaminhada()->targetPosition() - locomocao.position(), locomocao.up()).length();
    // The first distance measured is kept, so the deadline does not shrink as he walks. The near
    // time, by contrast, starts again whenever he strays from the point.
    caminhada.DistanciaInicial = caminhada.DistanciaInicial.value_or(distancia);
    caminhada.PertoDesde =
        distancia <= pertoDoPonto ? std::optional(caminhada.PertoDesde.value_or(agora)) : std::nullopt;

    // Starting 2 m away he gets 1.5 + 2 = 3.5 s; from 10 m, 11.5 is cut to 5. The inner max keeps
    // a `prazoMaximo` set below `tempoMaximo` from shortening the base time.
    const float prazo = math::min(tempoMaximo + *caminhada.DistanciaInicial, math::max(tempoMaximo, prazoMaximo));
    const bool porTempo = agora - caminhada.Inicio >= prazo;
    if (!porTempo && agora - caminhada.PertoDesde.value_or(agora) < tempoPerto) return true;
    Concluir(caminhada, porTempo, distancia);
    return false;
}

// Takes its own copy of the walk, so a change to the list while abilities stop and start cannot
// leave it holding a dangling reference.
void ApressarMontaria::Concluir(Caminhada caminhada, bool porTempo, float distancia) const {
    BikeDrive& drive = *caminhada.Drive;
    const bool serve = DestinoInvalido(caminhada, porTempo, distancia).empty();
    drive.get<MoveTowardsAbility>()->forceStop();
    if (serve) {
        const onfoot::ApproachPoint& ponto = *drive.PontoDaCaminhada();
        drive.Locomocao().place(ponto.targetPosition(), ponto.targetRotation(),
                                {.snap = false, .stopAbilities = false});
        drive.tryStart({.ignorePriority = true, .skipCheck = true, .skipApproach = true});
    }
    // Covers a refused point and a start that did not take alike.
    if (!drive.isActive()) Abandonar(caminhada);
}

std::string ApressarMontaria::DestinoInvalido(const Caminhada& caminhada, bool porTempo, float distancia) const {
    // The source must still choose the very point he walked to; another free flank or door does
    // not count. Distance and obstacles matter only to a late walk, since one finished for
    // dawdling is already within `pertoDoPonto`.
    const BikeDrive& drive = *caminhada.Drive;
    const Ref<onfoot::ApproachPoint> ponto = drive.PontoDaCaminhada();
    if (!ponto->object()->activeInHierarchy()) return "o ponto de montar apagou";
    if (const auto moto = drive.source().as<LqmBikeDriveSource>();
        moto && moto->ClearMountLocationFor(drive.object()) != ponto)
        return "o flanco da moto deixou de valer";
    std::string motivo;
    if (const auto carro = drive.source().as<KelsaCarIntegration::VektDriveSource>();
        carro && carro->PontoDeEntradaPara(drive.object(), motivo) != ponto)
        return motivo.empty() ? "a porta deixou de valer" : motivo;
    if (porTempo && distancia > distanciaMaximaDoTeleporte) return "longe demais do ponto para por ele la";
    if (porTempo && CruzaVeiculo(drive.Locomocao().position(), ponto->targetPosition()))
        return "um veiculo entre ele e o ponto";
    return {};
}

void ApressarMontaria::Abandonar(const Caminhada& caminhada) {
    if (caminhada.Carro) caminhada.Carro->AproximacaoAbandonada();
}

} // namespace KelsaBikeIntegration
