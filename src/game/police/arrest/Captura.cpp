/*
 * Arrests the player once police units have held him nearly still for long enough, and also hosts
 * the impound scene. Each frame onUpdate either fills or drains a meter, or guards an arrest
 * already running. A full meter starts Prender inside Pulsando, which steps it by hand; Tomar
 * takes the controls, the changes to the world happen while the screen is black, and Liberar hands
 * everything back. Soltar is the other way out, for exceptions, a stuck routine, disabling or
 * destruction. The static flags are shared by all instances, while m_PrendendoAqui marks the one
 * that must undo the arrest.
 */
#include "game/police/Captura.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/Pausa.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/emotes/PainelDeEmotes.h"
#include "game/character/emotes/TocadorDeEmote.h"
#include "game/economy/Carteira.h"
#include "game/economy/bank/PainelDoBanco.h"
#include "game/economy/houses/PainelDaMansao.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/phone/Celular.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/Habilitacao.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/arrest/TelaDeCaptura.h"
#include "game/police/bikes/AtaqueDaMotoPolicial.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/police/licence/Prontuario.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/workshop/Vadarez.h"
#include "game/world/weather/SistemaClimatico.h"

namespace ZavivuvAzuv {
namespace {

using KelsaBikeIntegration::ChaveDaMoto;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaPersonagem::JogadorAtivo;
using KelsaPersonagem::PrimeiraPessoa;
using KelsaVeiculos::VeiculoDaGaragem;
using onfoot::CharacterMotor;

Static<float> s_Progresso;
// Bars a second arrest or impound while one runs, whichever instance began it.
Static<bool> s_Prendendo;
Static<int> s_Prisoes;
Static<bool> s_Apreendendo;
Static<bool> s_NoPreto;

constexpr std::string_view k_Local = "Abordagem policial";
/// A unit farther off than this did not take part in the arrest.
constexpr float k_LongeDaCena = 40;
/// A routine left unstepped this long is stuck.
constexpr int k_QuadrosTravada = 600;
constexpr float k_SegundosTravada = 20;

// Returns true only when the ability was active and has been stopped; a null motor or a missing
// ability gives false.
template <class Habilidade> bool Parar(const CharacterMotor* motor) {
    const Ref<Habilidade> habilidade = motor ? motor->ability<Habilidade>() : nullptr;
    if (!habilidade || !habilidade->isActive()) return false;
    habilidade->forceStop();
    return true;
}

// Searches upwards from the chased transform first and from the character second, inactive objects
// included, so a motor on a switched-off object is still found.
Ref<CharacterMotor> Locomocao(const Ref<Transform>& jogador, const Ref<SceneObject>& personagem) {
    Ref<CharacterMotor> motor = jogador ? jogador->getInParent<CharacterMotor>(Inactive::Include) : nullptr;
    if (!motor && personagem) motor = personagem->getInParent<CharacterMotor>(Inactive::Include);
    return motor;
}

/// Close enough for its sighting to need no line of sight.
constexpr float k_PertoSemLinha = 15;

/// A car whose driver holds closed up on him, stopped short by a kerb, a wall or a parked car, holds up to its stop
/// distance + 12 m away. There it has him cornered as much as from the arrest radius, when it sees him as its sighting
/// does: close by, or along a free line.
bool Encostada(const PoliceChaseForKqoVehicleAI& unidade, const Ref<Transform>& jogador) {
    const Ref<MotoristaDaViatura> motorista = unidade.Motorista();
    if (!motorista || motorista->Estado() != "encostada") return false;
    const Vec3 eu = unidade.transform()->position(), ele = jogador->position();
    const float d = distance(eu, ele);
    // With a stop distance of 8 m this accepts a car up to 20 m away.
    if (d > motorista->DistanciaDeParada + 12) return false;
    if (d < k_PertoSemLinha) return true;
    // The ray runs from 1.4 m above the unit to 1 m above the player's origin, which keeps it off
    // the ground between them.
    const Vec3 de = eu + Vec3::up() * 1.4f, para = ele + Vec3::up();
    const std::optional<RayHit> hit = Physics::raycastBetween(de, para, Physics::kDefaultMask, Triggers::Ignore);
    // The line counts as free when it meets nothing, meets the player, or meets the unit's own
    // collider, near which the ray begins.
    return !hit || RadioDaPolicia::AcertouOAlvo(*hit, para, jogador.get(), nullptr) ||
           (hit->collider && hit->collider->transform()->isChildOf(unidade.transform().get()));
}

// Fills espera in both cases; false means the wait is on an operation, which Pulsando polls frame
// by frame instead of awaiting it.
bool UmaEspera(const Routine& rotina, Wait& espera) {
    espera = rotina.wait();
    return espera.kind != Wait::Kind::Operation;
}

/// The unit that filled the meter last, and the view that shows it during the caption: from behind him the
/// player's own camera would show only the street ahead.
Static<Ref<PoliceChaseForKqoVehicleAI>> s_QuemCercou;
Static<Ref<KelsaGuincho::CameraDaApreensao>> s_CameraDaPrisao;

/// Frames him with the unit that cornered him, or the nearest one, while the caption runs.
void MostrarQuemPrende(const Ref<Transform>& jogador) {
    if (!jogador || !engine::Camera::main()) return;
    const Vec3 ele = jogador->position();
    // The stored unit may be left from an earlier arrest, or have driven off, so it is used only
    // within 40 m of him. Otherwise the nearest active unit inside that radius takes its place,
    // and with none there the player's camera stays.
    Ref<PoliceChaseForKqoVehicleAI> quem = *s_QuemCercou;
    if (!quem || distance(quem->transform()->position(), ele) > k_LongeDaCena) {
        quem = nullptr;
        float perto = k_LongeDaCena;
        for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : PoliceChaseForKqoVehicleAI::Ativas())
            if (unidade && distance(unidade->transform()->position(), ele) < perto) {
                perto = distance(unidade->transform()->position(), ele);
                quem = unidade;
            }
    }
    if (!quem) return;
    const Vec3 ela = quem->transform()->position();
    Vec3 ate = (ela - ele).flat();
    // With the unit less than 0.1 m from him on the ground plane there is no usable direction, so
    // the one behind him stands in.
    if (ate.lengthSquared() < 0.01f) ate = -jogador->forward().flat();
    const float d = ate.length();
    const Vec3 frente = ate / std::max(d, 0.01f), lado = cross(Vec3::up(), frente);
    const Vec3 meio = lerp(ele, ela, 0.5f), alvo = meio + Vec3::up() * 1.6f;
    // From behind him and to one side, raised: he stands in front, hands up, and the unit beyond him, both low in
    // the picture, under the caption's band; where a wall stands there, from the side of the two.
    const float deLado = d * 0.5f + 4;
    // Tried in order: two places 3.5 m behind him and 2 m to either side, then two beside the
    // midpoint. For units 10 m apart from him the side places are 10 * 0.5 + 4 = 9 m out.
    const std::array<Vec3, 4> lugares{ele - frente * 3.5f + lado * 2, ele - frente * 3.5f - lado * 2,
                                      meio + lado * deLado, meio - lado * deLado};
    std::array<Ref<Collider>, 8> perto;
    std::array<RayHit, 8> toques;
    // The first place is the fallback, so there is a view even when all four are blocked.
    Vec3 lugar = lugares[0] + Vec3::up() * 2.2f;
    for (const Vec3& candidato : lugares) {
        const Vec3 lente = candidato + Vec3::up() * 2.2f;
        using KelsaGuincho::CameraDaApreensao;
        // A place is passed over unless the lens has room and both the midpoint and the player
        // himself are in sight from it.
        if (!CameraDaApreensao::LenteLivre(lente, perto) || CameraDaApreensao::Encoberto(alvo, lente, toques) ||
            CameraDaApreensao::Encoberto(ele + Vec3::up(), lente, toques))
            continue;
        lugar = lente;
        break;
    }
    *s_CameraDaPrisao = KelsaGuincho::CameraDaApreensao::Ligar(lugar, alvo, std::max(2.5f, d * 0.5f + 1.5f));
}

void TirarACamera() {
    // The static is emptied before the camera is switched off, so calling this again does nothing.
    if (const Ref<KelsaGuincho::CameraDaApreensao> camera = std::exchange(*s_CameraDaPrisao, nullptr))
        camera->Desligar();
}

} // namespace

float Captura::Progresso() {
    return *s_Progresso;
}

bool Captura::Prendendo() {
    return *s_Prendendo;
}

int Captura::Prisoes() {
    return *s_Prisoes;
}

bool Captura::Apreendendo() {
    return *s_Apreendendo;
}

bool Captura::NoPreto() {
    return *s_NoPreto;
}

void Captura::MarcarNoPreto(bool preto) {
    *s_NoPreto = preto;
}

void Captura::Zerar() {
    *s_Progresso = 0;
    *s_Prendendo = false;
    *s_Prisoes = 0;
    *s_Apreendendo = false;
    *s_NoPreto = false;
    // Subscribers are dropped too, so whoever needs these events has to subscribe after this call.
    AoPrender.clear();
    AoSoltar.clear();
    AoLevarAoPatio.clear();
}

// What the units are chasing comes before the active character, so the meter measures the same
// target they pursue. Null when there is neither.
Ref<Transform> Captura::Jogador() {
    for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : PoliceChaseForKqoVehicleAI::Ativas())
        if (unidade && unidade->PlayerToChase) return unidade->PlayerToChase->transform();
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    return jogador ? jogador->transform() : nullptr;
}

// Climbs from the transform to the root and skips kinematic bodies, so a kinematic body on the
// rider does not hide the dynamic one of a vehicle above him. Null makes Medir work from
// positions.
Ref<RigidBody> Captura::CorpoDinamico(const Transform* transform) {
    for (const Transform* t = transform; t; t = t->parent().get())
        if (const Ref<RigidBody> corpo = t->get<RigidBody>(); corpo && !corpo->isKinematic()) return corpo;
    return nullptr;
}

Captura::Situacao Captura::SituacaoDoJogador() {
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas())
        if (moto && moto->Montado()) return Situacao::Moto;
    for (const Ref<Vekt_CarController>& carro : KelsaVeiculos::Frota::Vekt()) {
        const Ref<KelsaCarIntegration::VektDriveSource> ponte =
            carro ? carro->get<KelsaCarIntegration::VektDriveSource>() : nullptr;
        if (ponte && ponte->Dirigindo()) return Situacao::Carro;
    }
    return Situacao::APe;
}

// Keeps one failing step from aborting the arrest: the exception is logged and the sequence goes
// on, with whatever the step had not yet set left as it was.
void Captura::Passo(std::string_view nome, const std::function<void()>& acao) {
    try {
        acao();
    } catch (...) {
        Log::warning("[ZavivuvAzuv] prisao: o passo '{}' falhou e a prisao seguiu.", nome);
        Log::exception(fmt::format("[ZavivuvAzuv] passo '{}'", nome));
    }
}

// Returns the caption's text, empty when no fine applies. The exemptions are tested before any
// money is touched, and each of them publishes its own notice.
std::string Captura::CobrarAMulta(Situacao situacao, std::string_view local) {
    using KelsaAutoEscola::Habilitacao;
    using KelsaAutoEscola::TipoDeAula;
    using KelsaTrabalhos::Avisos;
    // The caption keeps its plain line without a fine; the notice says why none was taken, so that a wallet left
    // as it was does not read as a fine forgotten.
    if (situacao == Situacao::APe) {
        Avisos::Publicar("Sem multa: você estava a pé.");
        return {};
    }
    // In a lesson he drives the school's vehicle under its instructor, as the road block lets him by.
    if (KelsaBlitz::GerenteDaBlitz::EmAulaDaAutoescola()) {
        Avisos::Publicar("Sem multa: você estava na aula da autoescola.");
        return {};
    }
    if (Habilitacao::Tem(situacao == Situacao::Moto ? TipoDeAula::Moto : TipoDeAula::Carro)) {
        Avisos::Publicar(situacao == Situacao::Moto ? "Sem multa: você tem habilitação de moto."
                                                    : "Sem multa: você tem habilitação de carro.");
        return {};
    }
    const std::string nome = situacao == Situacao::Moto ? "moto" : "carro";
    // Takes what he has up to the fine, so this debit cannot push the balance below zero: with a
    // fine of 1000 and a balance of 400, 400 is charged, recorded and shown.
    const int cobrado = math::min(KelsaEconomia::Carteira::Centavos(), MultaSemHabilitacao);
    const bool vaiAoPatio = bool(VeiculoPilotado());
    // Shared by the paid and the unpaid path. It captures locals by reference, so it must run
    // before this function returns. Its own Passo keeps a failure in the record from escaping into
    // the debit.
    const auto registrar = [&] {
        Passo("prontuario", [&] {
            KelsaCnh::Prontuario::Registrar("Dirigir sem habilitacao", local.empty() ? k_Local : local,
                                            NomeDoVeiculoPilotado(nome), cobrado, 7, cobrado > 0, vaiAoPatio,
                                            "Gravissima");
        });
    };
    // With nothing to take there is no debit to carry the entry, so the offence is recorded
    // directly, with an amount of zero.
    if (cobrado < 1) {
        registrar();
        KelsaTrabalhos::Avisos::Publicar("Dirigindo " + nome + " sem habilitação. Sem saldo para a multa.");
        return "dirigindo sem habilitação — sem saldo para a multa";
    }
    // The fine and its entry in the licence record reach the disk in one save: a kill between them keeps both or
    // neither.
    KelsaEconomia::Carteira::Debitar(cobrado, "Multa: dirigir " + nome + " sem habilitação",
                                     KelsaEconomia::TipoDeLancamento::Multa, registrar);
    const std::string valor = KelsaEconomia::Carteira::Formatar(cobrado);
    KelsaTrabalhos::Avisos::Publicar("Multa por dirigir " + nome + " sem habilitação: " + valor + ".");
    return "multa por dirigir sem habilitação: " + valor;
}

void Captura::PrenderAgora(std::string_view local) {
    if (!Jogador() || *s_Prendendo) return;
    // Prender takes the place from this member and clears it, so a later arrest by the meter does
    // not inherit it.
    m_LocalDaPrisao = local;
    m_Prisao = startRoutine(Pulsando(Prender(Jogador())));
}

bool Captura::Apreender(Ref<VeiculoDaGaragem> veiculo, Routine cena) {
    const Ref<Transform> jogador = Jogador();
    if (!jogador || *s_Prendendo || !isActiveAndEnabled()) return false;
    // The scene is kept in a member so that Soltar can drop it if the impound is cut short.
    m_Cena = std::make_shared<Routine>(std::move(cena));
    m_Prisao = startRoutine(Pulsando(Apreensao(jogador, veiculo)));
    // Tells whether the impound had really taken hold by the time startRoutine returned, since the
    // flag is raised from inside the routine.
    return *s_Prendendo;
}

// Steps the inner routine itself for two reasons: an exception in it can be caught and the player
// released, and each completed step stamps the frame that Vigiar watches.
Routine Captura::Pulsando(Routine interna) {
    while (true) {
        bool segue = false;
        try {
            segue = interna.step();
        } catch (...) {
            Log::exception("[ZavivuvAzuv] prisao");
            if (m_PrendendoAqui) {
                Log::warning("[ZavivuvAzuv] prisao abortada por excecao: tudo desfeito agora.");
                // The handle is cleared first because Soltar stops whatever it holds, and here
                // that would be the very routine that is running.
                m_Prisao = {};
                Soltar();
            }
            co_return;
        }
        if (!segue) co_return;
        m_QuadroDoPulso = Time::frameCount();
        Wait espera;
        if (UmaEspera(interna, espera)) {
            co_await espera;
        } else {
            while (interna.operation() && !interna.operation()->isDone()) co_await nextFrame();
        }
    }
}

// Raises the flags before anything else, so listeners of AoPrender already see Prendendo() as
// true. An impound shows no progress, adds nothing to the count of arrests and does not raise
// AoPrender.
Ref<CharacterMotor> Captura::Tomar(const Ref<Transform>& jogador, bool apreensao) {
    *s_Prendendo = true;
    *s_Apreendendo = apreensao;
    if (!apreensao) ++*s_Prisoes;
    m_Medidor = 0;
    *s_Progresso = apreensao ? 0.0f : 1.0f;
    m_PrendendoAqui = true;
    m_InicioDaPrisao = Time::unscaledNow();
    m_QuadroDoPulso = Time::frameCount();
    *s_NoPreto = false;
    // Read before the listeners and the cameras of the arrest can change the view; Prender passes
    // it on after the teleport.
    m_PrimeiraPessoa = PrimeiraPessoa::Ligada() || CameraDaViatura::GuardaAPrimeiraPessoa();
    if (!apreensao) Passo("AoPrender", [] { AoPrender.raiseUnguarded(); });
    const Ref<SceneObject> personagem = JogadorAtivo::Objeto();
    const Ref<CharacterMotor> locomocao = Locomocao(jogador, personagem);
    // A walk towards a target that is still under way would go on moving him after his input is
    // locked, so it is stopped first.
    Parar<onfoot::MoveTowardsAbility>(locomocao.get());
    Travar(locomocao, personagem);
    return locomocao;
}

// Runs in three stretches: the surrender and caption in slow motion, the clean-up and the move
// behind a black screen, and the reveal with the release. Steps that would look abrupt belong
// between the two changes of s_NoPreto.
Routine Captura::Prender(Ref<Transform> jogador) {
    const std::string local = m_LocalDaPrisao.empty() ? std::string(k_Local) : m_LocalDaPrisao;
    m_LocalDaPrisao.clear();
    const Ref<CharacterMotor> locomocao = Tomar(jogador, false);
    const Ref<SceneObject> personagem = JogadorAtivo::Objeto();
    // The vehicle and the situation are read now, because stopping DriveAbility later takes him
    // out of the vehicle they depend on.
    Ref<VeiculoDaGaragem> veiculo = VeiculoPilotado();
    const Situacao situacao = SituacaoDoJogador();
    Passo("pose de rendicao", [&] { PoseDeRendicao::Comecar(personagem, situacao); });
    const Ref<TelaDeCaptura> tela = TelaDeCaptura::Garantir();
    // Knocked off his bike by a baton a moment ago, he is fined as the rider he was.
    const Situacao daMulta =
        situacao == Situacao::APe && AtaqueDaMotoPolicial::DerrubadoHa(20) ? Situacao::Moto : situacao;
    std::string multa;
    Passo("multa", [&] { multa = CobrarAMulta(daMulta, local); });
    tela->Dizer(multa);
    MostrarQuemPrende(jogador);
    // The previous scale is kept twice: the local restores it on the normal path, the member lets
    // Soltar do so on an abort. Taking the minimum means a game already slower than CameraLenta is
    // not sped up.
    const float escala = Time::scale();
    m_EscalaAntes = escala;
    Time::setScale(math::min(escala, CameraLenta));
    Routine entrar = tela->Entrar();
    co_await entrar;
    Routine fechar = tela->FecharNoPreto();
    co_await fechar;

    *s_NoPreto = true;
    TirarACamera();
    Time::setScale(escala);
    // A negative value means there is no slow motion left to undo.
    m_EscalaAntes = -1;
    PoseDeRendicao::PararNo(personagem.get());
    // The pursuit has to be over before the release, or onUpdate would start filling the meter
    // again at once.
    CoordenadorDaPolicia::EncerrarPerseguicao("preso", 90);
    if (const Ref<KelsaClima::SistemaClimatico> clima = KelsaClima::SistemaClimatico::Instancia()) {
        clima->DefinirHora(HoraDaSoltura);
        if (KelsaClima::SistemaClimatico::EstaChovendo()) clima->DefinirClima(KelsaClima::TipoDeClima::Limpo);
    }
    // Done while the screen is black, so he is not seen leaving the vehicle, and two frames pass
    // before he is moved.
    Parar<onfoot::DriveAbility>(locomocao.get());
    co_await nextFrame();
    co_await nextFrame();

    // He was driving nothing when caught, so a vehicle of his is looked up to be placed with him;
    // the reason for finding none is not used here.
    if (!veiculo) {
        std::string motivo;
        veiculo = VeiculoDoJogador(jogador ? jogador.get() : nullptr, motivo);
    }
    Recolocar(locomocao, veiculo, "[ZavivuvAzuv]");
    // The trail describes the place he was taken from, so it is dropped once he has moved. The
    // sync then brings the physics up to date with the new positions before the next frame.
    RastroDoJogador::Limpar();
    Physics::sync();
    co_await nextFrame();

    PrimeiraPessoa::AposTeleporte(m_PrimeiraPessoa);
    Routine segurar = tela->SegurarNoPreto(1);
    co_await segurar;
    *s_NoPreto = false;
    Routine abrir = tela->Abrir();
    co_await abrir;
    // Controls and flags are restored before the event, so listeners find him free. An exception
    // from one of them reaches Pulsando, which logs it and does not call Soltar, because
    // m_PrendendoAqui is already false.
    Liberar();
    AoSoltar.raiseUnguarded();
}

void Captura::Liberar() {
    *s_Progresso = 0;
    m_Medidor = 0;
    *s_Prendendo = false;
    *s_Apreendendo = false;
    m_PrendendoAqui = false;
    // Cleared without a stop: Prender calls this from inside the routine that the handle refers
    // to.
    m_Prisao = {};
    Destravar();
}

void Captura::Travar(Ref<CharacterMotor> locomocao, Ref<SceneObject> personagem) {
    // Set before any early return, so Destravar releases the key and the action notice even when
    // no character was found.
    m_ControleTravado = true;
    ChaveDaMoto::Cancelar(false);
    ChaveDaMoto::SetTravada(true);
    if (const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia(); celular && celular->Ligado())
        celular->Fechar();
    // He is taken away from the workshop's point: its camera and screen would stay on the vehicle left there.
    if (KelsaVadarez::Vadarez::Aberta())
        if (const Ref<KelsaVadarez::Vadarez> oficina = KelsaVadarez::Vadarez::Instancia()) oficina->Fechar();
    // So is the wardrobe's, which also holds his controls until it closes.
    if (KelsaPersonagem::TelaDoGuardaRoupa::Aberta())
        if (const Ref<KelsaPersonagem::TelaDoGuardaRoupa> roupa = KelsaPersonagem::TelaDoGuardaRoupa::Instancia())
            roupa->Fechar();
    // And the bank's and the mansion's, which stand over the whole screen.
    if (KelsaEconomia::PainelDoBanco::Aberto())
        if (const Ref<KelsaEconomia::PainelDoBanco> banco = Find::first<KelsaEconomia::PainelDoBanco>())
            banco->Fechar();
    if (KelsaEconomia::PainelDaMansao::Aberto())
        if (const Ref<KelsaEconomia::PainelDaMansao> mansao = Find::first<KelsaEconomia::PainelDaMansao>())
            mansao->Fechar();
    // Alternar toggles, so calling it with the panel closed would open it.
    if (KelsaEmotes::PainelDeEmotes::Aberto()) KelsaEmotes::PainelDeEmotes::Alternar();
    KelsaTrabalhos::AvisoDeAcao::Ocultar(true);
    // The motor's object is preferred because the emote player and the input switch are looked up
    // on it; the character stands in when there is no motor.
    const Ref<SceneObject> alvo = locomocao ? locomocao->object() : personagem;
    if (!alvo) return;
    if (const Ref<KelsaEmotes::TocadorDeEmote> emote = alvo->get<KelsaEmotes::TocadorDeEmote>()) emote->Parar(true);
    m_InputTravadoEm = alvo;
    m_HandlerTravado = alvo->get<CharacterMotor>();
    // Remembers whether he had input before the lock. Without a motor the value has no effect, as
    // Destravar needs one to give anything back.
    m_DevolverInput = m_HandlerTravado ? m_HandlerTravado->takesGameplayInput() : true;
    if (m_HandlerTravado) m_HandlerTravado->setTakesGameplayInput(false);
}

// Does nothing unless Travar ran. The members are emptied into locals first, so a call made from
// within these steps finds nothing left to release.
void Captura::Destravar() {
    if (!m_ControleTravado) return;
    m_ControleTravado = false;
    const Ref<SceneObject> objeto = std::exchange(m_InputTravadoEm, nullptr);
    const Ref<CharacterMotor> motor = std::exchange(m_HandlerTravado, nullptr);
    const bool devolver = std::exchange(m_DevolverInput, false);
    ChaveDaMoto::SetTravada(false);
    KelsaTrabalhos::AvisoDeAcao::Ocultar(false);
    // An input that was off before the arrest stays off.
    if (devolver && objeto && motor) motor->setTakesGameplayInput(true);
}

// Lets other code ask for his input back during an arrest without breaking the lock: the request
// is noted for the release. False means no instance holds him, so the caller has to act itself.
bool Captura::DevolverNaSoltura() {
    for (const Ref<Captura>& captura : Find::all<Captura>())
        if (captura->m_ControleTravado) {
            captura->m_DevolverInput = true;
            return true;
        }
    return false;
}

void Captura::ManterTrava() {
    if (!m_InputTravadoEm || !m_HandlerTravado || !m_HandlerTravado->takesGameplayInput()) return;
    // Someone gave him his input back mid-arrest: it is his again at the release, not before.
    m_DevolverInput = true;
    m_HandlerTravado->setTakesGameplayInput(false);
}

void Captura::Vigiar() {
    if (!m_PrendendoAqui) return;
    // Both limits must be passed. Frames count from the last completed step, seconds from the
    // start of the arrest. At 60 frames a second 600 frames are 10 s, so a routine that stops at
    // once is released after 20 s, and a long but moving one is left alone.
    if (Time::frameCount() - m_QuadroDoPulso <= k_QuadrosTravada) return;
    if (Time::unscaledNow() - m_InicioDaPrisao <= k_SegundosTravada) return;
    Log::warning("[ZavivuvAzuv] prisao travada ha 20 s: soltando.");
    Soltar();
}

// Undoes an arrest from whatever point it had reached. The mark is cleared first, so a second
// call, from a listener or from onDestroy after onDisable, returns at once.
void Captura::Soltar() {
    if (!m_PrendendoAqui) return;
    m_PrendendoAqui = false;
    const RoutineHandle rotina = std::exchange(m_Prisao, RoutineHandle{});
    if (rotina) rotina.stop();
    // A pause keeps its own time scale; only a slow motion of ours is undone.
    if (m_EscalaAntes > 0 && !KelsaControles::Pausa::Pausado() && Time::scale() < m_EscalaAntes)
        Time::setScale(m_EscalaAntes);
    m_EscalaAntes = -1;
    // Dropping the scene destroys its routine, which runs the destructors of its locals, so this
    // is guarded to let the rest of the release go on.
    if (m_Cena) guarded("[ZavivuvAzuv] cena da apreensao", [&] { m_Cena = nullptr; });
    if (*s_Apreendendo) {
        *s_Apreendendo = false;
        guarded("[ZavivuvAzuv] cortina", [] { KelsaAutoEscola::CortinaDaAula::Limpar(); });
    }
    *s_Prendendo = false;
    *s_NoPreto = false;
    *s_Progresso = 0;
    m_Medidor = 0;
    PoseDeRendicao::PararNo(JogadorAtivo::Objeto().get());
    TirarACamera();
    Destravar();
    TelaDeCaptura::FecharSeAberta();
    // Raised last, when the flags, controls, camera and caption are already back to normal.
    AoSoltar.raise();
}

// A disabled object gets no more updates, so Vigiar could not free him later; the release happens
// here.
void Captura::onDisable() {
    Soltar();
}

void Captura::onDestroy() {
    Soltar();
}

void Captura::onUpdate() {
    // The flag is shared, so another instance's arrest also suspends this meter. ManterTrava and
    // Vigiar do nothing in an instance that holds no lock and no arrest.
    if (*s_Prendendo) {
        ManterTrava();
        Vigiar();
        return;
    }
    const Ref<Transform> jogador = Jogador();
    if (!jogador || !CoordenadorDaPolicia::Perseguindo()) {
        m_Medidor = 0;
        *s_Progresso = 0;
        return;
    }
    Medir(jogador);
}

void Captura::Medir(const Ref<Transform>& jogador) {
    const Vec3 aqui = jogador->position();
    // When the target changes, for instance from a man to a vehicle, the gap between the two must
    // not be read as movement.
    if (jogador != m_UltimoJogador) {
        m_UltimoJogador = jogador;
        m_PosAnterior = aqui;
        m_VelPorPosicao = 0;
    }
    const float dt = Time::delta();
    // A frame without time, as when the game is paused, would divide by zero.
    if (dt > 0.0001f) {
        const float bruta = distance(m_PosAnterior, aqui) / dt;
        // A teleport is no speed.
        if (bruta < 90) m_VelPorPosicao += 0.3f * (bruta - m_VelPorPosicao);
    }
    // Updated even after a rejected jump, so the next frame measures from the new place.
    m_PosAnterior = aqui;
    const Ref<RigidBody> corpo = CorpoDinamico(jogador.get());
    // The body's own velocity is exact and preferred. The other is smoothed by 0.3 a frame: from
    // rest, a steady 10 m/s reads 3, then 5.1.
    const float velocidade = corpo ? corpo->velocity().length() : m_VelPorPosicao;

    bool cercado = false;
    if (velocidade <= VelocidadeMaximaDoJogador)
        for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : PoliceChaseForKqoVehicleAI::Ativas()) {
            if (!unidade || unidade->Procurando()) continue;
            // The radius is tested first, so Encostada and its ray are needed only for units
            // outside it.
            if (distance(unidade->transform()->position(), aqui) > RaioDeCaptura && !Encostada(*unidade, jogador))
                continue;
            const Ref<RigidBody> dela = unidade->get<RigidBody>();
            // A unit without a body counts as stopped.
            if (dela && dela->velocity().length() > VelocidadeMaximaDaViatura) continue;
            cercado = true;
            *s_QuemCercou = unidade;
            // One unit is enough, and more of them do not fill the meter faster.
            break;
        }
    // Drains twice as fast as it fills: 2 s of being cornered are gone after 1 s of freedom, yet a
    // brief gap does not lose everything. The floor of 0.5 below keeps the progress from dividing
    // by zero.
    m_Medidor = cercado ? m_Medidor + dt : math::max(0.0f, m_Medidor - 2 * dt);
    *s_Progresso = math::clamp01(m_Medidor / math::max(SegundosParaCapturar, 0.5f));
    // Tomar empties the meter and raises s_Prendendo, which sends the following frames down the
    // other branch of onUpdate.
    if (m_Medidor >= SegundosParaCapturar) m_Prisao = startRoutine(Pulsando(Prender(jogador)));
}

} // namespace ZavivuvAzuv
