/*
 * Decides which vehicle belongs to an arrest and moves player and vehicle to their markers in the
 * scene. VeiculoParaResgate ranks the garage vehicles, and Recolocar places the player first and
 * then the vehicle through LevarAoPatio, both on ground found by ChaoEstatico. Apreensao is the
 * impound sequence around this: it takes the player, plays out the cut-scene, stops his abilities,
 * relocates, waits, opens the curtain and releases him. The order matters, because the move has to
 * happen after the abilities have ended and before the view returns.
 */
#include "game/police/Captura.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/falls/TomboDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/police/pursuit/RastroDoJogador.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/services/DesvirarVeiculo.h"

namespace ZavivuvAzuv {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaVeiculos::VeiculoDaGaragem;
using onfoot::CharacterMotor;

// The ray starts 3 m above the point and is 30 m long, so it finds ground down to 27 m below it.
// The mask takes in every layer but 2.
constexpr float k_AlturaDoRaio = 3;
constexpr float k_ComprimentoDoRaio = 30;
constexpr float k_RaioDoMaisPerto = 30;
constexpr LayerMask k_Mascara = ~Layers::bit(2);

/// The vehicle with the lowest value so far, if any was below the limit that `Valor` starts at.
struct Candidato {
    float Valor;
    Ref<VeiculoDaGaragem> Veiculo = nullptr;

    // The comparison is strict: on a tie the earlier vehicle stays, and a value equal to the
    // starting limit is refused.
    void Oferecer(Ref<VeiculoDaGaragem> veiculo, float valor) {
        if (valor < Valor) *this = {valor, veiculo};
    }
};

// Infinity for a vehicle that is neither bike nor car; since Oferecer needs a smaller value, such
// a vehicle cannot win as the most recently used.
float LargadoHa(VeiculoDaGaragem& veiculo) {
    if (veiculo.Moto()) return veiculo.Moto()->ParadaHa();
    return veiculo.Carro() ? veiculo.Carro()->ParadoHa() : math::kInfinity;
}

/// The point's forward axis, level; world forward when it points straight up or down.
Vec3 Rumo(const Transform& ponto) {
    const Vec3 frente = ponto.forward().flat();
    // The limit applies to the squared length, so an axis within about 6 degrees of vertical falls
    // back to world forward.
    return frente.lengthSquared() < 0.01f ? Vec3::forward() : frente.normalized();
}

// Does nothing for a null motor, a missing ability or one that is not running.
template <class Habilidade> void Parar(const CharacterMotor* motor) {
    const Ref<Habilidade> habilidade = motor ? motor->ability<Habilidade>() : nullptr;
    if (habilidade && habilidade->isActive()) habilidade->forceStop();
}

} // namespace

// Hits that belong to a rigid body are passed over, so a car parked on the marker does not count
// as ground: with hits at 11.4 on its roof and 10.0 on the road, the result is 10.0. Empty when
// nothing static is found; the callers here then use the marker's own position.
std::optional<Vec3> Captura::ChaoEstatico(Vec3 ponto) {
    std::array<RayHit, 32> acertos;
    const int quantos = Physics::raycastAll(ponto + Vec3::up() * k_AlturaDoRaio, -Vec3::up(), acertos,
                                            k_ComprimentoDoRaio, k_Mascara, Triggers::Ignore);
    // Nearest first: the first hit on no body is the static ground.
    for (const RayHit& acerto : std::span(acertos).first(size_t(quantos)))
        if (acerto.collider && !acerto.body) return acerto.point;
    return std::nullopt;
}

// A driven vehicle wins at once. After that come the nearest fallen bike within raioDaCaida, the
// vehicle left most recently if that was under usoRecente seconds ago, and the nearest within
// raioDoMaisPerto. With a fall radius of 12 m, a bike lying 8 m away beats a car left 5 s ago at 2
// m. The result may be null, but motivo is filled in on every path.
Ref<VeiculoDaGaragem> Captura::VeiculoParaResgate(Vec3 ponto, float usoRecente, float raioDaCaida,
                                                  float raioDoMaisPerto, std::string& motivo) {
    Candidato caida{raioDaCaida};
    // Starts without a limit; usoRecente is applied after the loop.
    Candidato recente{math::kInfinity};
    Candidato maisPerto{raioDoMaisPerto};
    for (const Ref<VeiculoDaGaragem>& veiculo : VeiculoDaGaragem::Todos()) {
        if (!veiculo) continue;
        if (veiculo->Pilotado()) {
            motivo = "pilotado";
            return veiculo;
        }
        const float distancia = distance(ponto, veiculo->transform()->position());
        if (veiculo->Moto() && veiculo->Moto()->Caida()) caida.Oferecer(veiculo, distancia);
        recente.Oferecer(veiculo, LargadoHa(*veiculo));
        maisPerto.Oferecer(veiculo, distancia);
    }
    if (caida.Veiculo) {
        motivo = fmt::format("moto caida a {:.0f} m", caida.Valor);
        return caida.Veiculo;
    }
    if (recente.Veiculo && recente.Valor < usoRecente) {
        motivo = fmt::format("usado ha {:.0f} s", recente.Valor);
        return recente.Veiculo;
    }
    motivo = maisPerto.Veiculo ? fmt::format("o mais perto, a {:.0f} m", maisPerto.Valor) : "nenhum";
    return maisPerto.Veiculo;
}

Ref<VeiculoDaGaragem> Captura::VeiculoPilotado() {
    for (const Ref<VeiculoDaGaragem>& veiculo : VeiculoDaGaragem::Todos())
        if (veiculo && veiculo->Pilotado()) return veiculo;
    return nullptr;
}

// Without a driven vehicle, or when the catalogue has no name for it, returns reserva with its
// first letter raised; an empty reserva stays empty.
std::string Captura::NomeDoVeiculoPilotado(std::string_view reserva) {
    if (const Ref<VeiculoDaGaragem> veiculo = VeiculoPilotado()) {
        const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
        const auto* entrada = catalogo ? catalogo->Achar(veiculo->Id()) : nullptr;
        if (entrada && !entrada->Nome.empty()) return entrada->Nome;
    }
    std::string nome(reserva);
    // The cast is needed because std::toupper is undefined for negative char values, which bytes
    // of accented letters can be.
    if (!nome.empty()) nome[0] = char(std::toupper(static_cast<unsigned char>(nome[0])));
    return nome;
}

Ref<VeiculoDaGaragem> Captura::VeiculoDoJogador(const Transform* jogador, std::string& motivo) const {
    const Vec3 ponto = jogador ? jogador->position() : transform()->position();
    return VeiculoParaResgate(ponto, SegundosDeUsoRecente, RaioDaMotoCaida, k_RaioDoMaisPerto, motivo);
}

// Found markers are kept, and a missing one is searched for again on the next call, so one that
// appears later is still picked up.
void Captura::AcharPontos() {
    if (!m_Delegacia)
        if (const Ref<SceneObject> ponto = Find::byName(NomeDoPontoDaDelegacia)) m_Delegacia = ponto->transform();
    if (!m_Patio)
        if (const Ref<SceneObject> ponto = Find::byName(NomeDoPontoDoPatio)) m_Patio = ponto->transform();
}

void Captura::LevarAoPatio(Ref<VeiculoDaGaragem> veiculo) {
    if (!veiculo || !m_Patio) return;
    Passo("AoLevarAoPatio", [&] { AoLevarAoPatio.raiseUnguarded(veiculo); });
    // The listeners have just run and may have destroyed the vehicle, so it is tested again.
    if (!veiculo) return;
    const Vec3 alvo = ChaoEstatico(m_Patio->position()).value_or(m_Patio->position());
    const Vec3 rumo = Rumo(*m_Patio);
    // Only the yaw is kept, so the vehicle ends upright however the marker is tilted.
    const float guinada = Quat::look(rumo, Vec3::up()).eulerAngles().y;

    if (const Ref<LqmBikeDriveSource> moto = veiculo->Moto()) {
        // Falls in progress are cancelled first, so that they do not go on acting on a bike that
        // has been stood up elsewhere.
        for (const auto& tombo :
             veiculo->object()->getAllInChildren<KelsaBikeIntegration::TomboDaMoto>(Inactive::Include))
            tombo->Cancelar();
        if (!moto->RecolocarEmPe(alvo, guinada))
            Log::warning("[ZavivuvAzuv] {} NAO foi ao patio: a ponte recusou (estado {}).", veiculo->object()->name(),
                         LqmBikeDriveSource::NomeDoEstado(moto->State()));
        return;
    }
    const Quat giro = Quat::angleAxis(guinada, Vec3::up());
    // Cars are set 0.6 m above the ground and settle from there: ground at height 2.0 gives 2.6.
    const Vec3 posicao = alvo + Vec3::up() * 0.6f;
    if (const Ref<RigidBody> corpo = veiculo->Corpo()) {
        KelsaVeiculos::DesvirarVeiculo::Esquecer(corpo);
        corpo->setKinematic(false);
        // Speed from before the move would otherwise carry the car away from its new place.
        corpo->setVelocity(Vec3::zero());
        corpo->setAngularVelocity(Vec3::zero());
        corpo->setPosition(posicao);
        corpo->setRotation(giro);
    }
    // Body and transform get the same pose, so neither can bring the old one back; a vehicle
    // without a body is moved by this line alone.
    veiculo->transform()->setPose(posicao, giro);
}

// The two moves are independent: a missing marker is logged and leaves its subject where it was,
// while the other is still moved.
void Captura::Recolocar(const Ref<CharacterMotor>& locomocao, const Ref<VeiculoDaGaragem>& veiculo,
                        std::string_view tag) {
    AcharPontos();
    if (m_Delegacia && locomocao) {
        const Vec3 alvo = ChaoEstatico(m_Delegacia->position()).value_or(m_Delegacia->position());
        // Raised 5 cm so that he does not start inside the ground. Unlike a small shift, this move
        // also ends his abilities.
        locomocao->place(alvo + Vec3::up() * 0.05f, Quat::look(Rumo(*m_Delegacia), Vec3::up()),
                         {.snap = true, .stopAbilities = true});
    } else if (!m_Delegacia) {
        Log::warning("{} sem o objeto '{}' na cena: o jogador ficou onde estava.", tag, NomeDoPontoDaDelegacia);
    }
    if (!veiculo) return;
    if (m_Patio)
        LevarAoPatio(veiculo);
    else
        Log::warning("{} sem o objeto '{}' na cena: o veiculo ficou onde estava.", tag, NomeDoPontoDoPatio);
}

// Runs over many frames, so m_Cena is tested again after each wait in case it has been cleared in
// the meantime.
Routine Captura::Apreensao(Ref<Transform> jogador, Ref<VeiculoDaGaragem> veiculo) {
    const Ref<CharacterMotor> locomocao = Tomar(jogador, true);
    co_await nextFrame();

    // The road block's cut-scene runs here, one of its steps a step of ours, for the watchdog to see.
    while (m_Cena && m_Cena->step()) {
        m_QuadroDoPulso = Time::frameCount();
        const Wait espera = m_Cena->wait();
        // A wait on an operation is polled once a frame, which lets the loop end if the scene goes
        // away; other kinds are awaited directly.
        if (espera.kind == Wait::Kind::Operation) {
            while (m_Cena && m_Cena->operation() && !m_Cena->operation()->isDone()) co_await nextFrame();
        } else {
            co_await espera;
        }
    }
    m_Cena = nullptr;
    MarcarNoPreto(true);
    // Driving and walking to a vehicle must end before the move, or they could pull him back to
    // it. The two frames after this give them time to finish.
    Parar<onfoot::DriveAbility>(locomocao.get());
    Parar<onfoot::MoveTowardsAbility>(locomocao.get());
    co_await nextFrame();
    co_await nextFrame();

    Recolocar(locomocao, veiculo, "[Apreensao]");
    RastroDoJogador::Limpar();
    // Brings physics in line with the transforms just written, before the next frame queries them.
    Physics::sync();
    co_await nextFrame();

    KelsaPersonagem::PrimeiraPessoa::AposTeleporte(m_PrimeiraPessoa);
    // One second of real time, whatever the time scale, for the new surroundings to settle before
    // the curtain opens.
    const float ate = Time::unscaledNow() + 1;
    while (Time::unscaledNow() < ate) co_await nextFrame();
    MarcarNoPreto(false);
    Routine abrir = KelsaAutoEscola::CortinaDaAula::Abrir(1.3f);
    co_await abrir;
    // No `AoSoltar`: the impound hands the player back as it took him.
    Liberar();
}

} // namespace ZavivuvAzuv
