// When the helmet refuses a request, and when a running gesture must stop.

#include "engine/animation/Animator.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "game/bike/falls/TomboDaMoto.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/BorrachaoEmMovimento.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/emotes/TocadorDeEmote.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/PecasDoCapacete.h"

namespace KelsaPersonagem {
namespace {

using KelsaBikeIntegration::ChaveDaMoto;
using KelsaBikeIntegration::ManobrasDaMoto;

// A missing motor counts as not alive, so the callers refuse a request or stop a gesture instead
// of reading a null reference.
bool Vivo(const Ref<onfoot::CharacterMotor>& locomocao) {
    return locomocao && !locomocao->isDead();
}

} // namespace

// Returns the first active bike that reports itself as ridden. Null covers being on foot and being
// in another vehicle, and NoVeiculo tells those two apart.
Ref<Capacete::LqmBikeDriveSource> Capacete::MotoMontada() {
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas())
        if (moto && moto->Montado()) return moto;
    return nullptr;
}

// Stores what Travou and NoVeiculo read later, so neither has to look the components up again.
// Both refusal checks call this before they use NoVeiculo, which answers false while no motor is
// stored.
void Capacete::GuardarDoPersonagem(const Ref<SceneObject>& jogador, const Ref<onfoot::CharacterMotor>& locomocao) {
    m_Recusas.Locomocao = locomocao;
    m_Recusas.Emote = jogador ? jogador->get<KelsaEmotes::TocadorDeEmote>() : nullptr;
}

// Keeps the stunt components of one bike. With procurar set, only the ones still missing are
// looked up. Without it, a component that was not found stays null until the bike changes or a
// request asks again.
void Capacete::CachesDaMoto(const Ref<LqmBikeDriveSource>& moto, bool procurar) {
    Recusas& r = m_Recusas;
    // Old results must go as soon as the bike changes, or the checks would read the fall or stunt
    // of the previous one. This also runs for a null bike, which leaves the caches empty before
    // the return below.
    if (moto != r.MotoDosCaches) {
        r.MotoDosCaches = moto;
        r.Rl = nullptr;
        r.Tombo = nullptr;
        r.Borrachao = nullptr;
        procurar = true;
    }
    if (!moto || !procurar) return;
    const Ref<SceneObject> controlador = moto->m_BikeController ? moto->m_BikeController->object() : nullptr;
    if (!r.Tombo) r.Tombo = moto->get<KelsaBikeIntegration::TomboDaMoto>();
    // The controller may sit on another object than the drive source, so it is tried first and the
    // bike's own object is the fallback.
    if (!r.Rl && controlador) r.Rl = controlador->get<KelsaBikeIntegration::RLDaMoto>();
    if (!r.Rl) r.Rl = moto->get<KelsaBikeIntegration::RLDaMoto>();
    if (!r.Borrachao && controlador) r.Borrachao = controlador->get<KelsaBikeIntegration::BorrachaoEmMovimento>();
}

bool Capacete::MaosOcupadas(const Ref<Animator>& animador) const {
    if (!animador) return false;
    // m_Ik belongs to m_Animador. For a different animator, such as a model that has just been
    // swapped in, the component is fetched fresh.
    const Ref<onfoot::CharacterIk> ik = animador == m_Animador ? m_Ik : animador->get<onfoot::CharacterIk>();
    // Another system steers the hands. A load carried in both hands will say so too, once carrying exists.
    return ik && bool(static_cast<const onfoot::CharacterIk::RotationHook&>(ik->rotationHook));
}

// A head counts as hidden when its bone is shrunk to almost nothing. The absolute value keeps a
// mirrored, negative scale from passing as hidden, and a missing bone counts as visible.
bool Capacete::CabecaEscondida() const {
    const Ref<Transform> cabeca = m_Animador ? m_Animador->bone(HumanBone::Head) : nullptr;
    return cabeca && std::abs(cabeca->worldScale().x) < 0.01f;
}

// Compares with m_Jogador, the player PegarOAnimador last stored, whereas CaindoDaMoto is given
// its player by the caller.
bool Capacete::MontandoNumaMoto() const {
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas())
        if (moto && moto->State() == LqmBikeDriveSource::RideState::Mounting && moto->Piloto() == m_Jogador)
            return true;
    return false;
}

bool Capacete::CaindoDaMoto(const Ref<SceneObject>& jogador) {
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas())
        if (moto && moto->State() == LqmBikeDriveSource::RideState::Falling && moto->Piloto() == jogador) return true;
    return false;
}

bool Capacete::NoVeiculo() const {
    if (!m_Recusas.Locomocao) return false;
    const Ref<onfoot::DriveAbility> drive = m_Recusas.Locomocao->ability<onfoot::DriveAbility>();
    return drive && drive->isActive();
}

// Returns nothing when the request may go ahead, or the notice for the first obstacle found.
// mexerEm completes the sentence: "no capacete" gives "Pare a moto para mexer no capacete."
std::optional<std::string> Capacete::PorQueNaoPode(std::string_view mexerEm) {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) return "Sem personagem.";
    const Ref<onfoot::CharacterMotor> locomocao = jogador->get<onfoot::CharacterMotor>();
    if (!Vivo(locomocao)) return "Espere o personagem renascer.";
    GuardarDoPersonagem(jogador, locomocao);
    if (ChaveDaMoto::Travada()) return "Você está rendido.";
    // A rider is judged by the bike rules alone. This branch returns in each case, so the ground,
    // emote and hand checks further down apply only off the bike.
    if (const Ref<LqmBikeDriveSource> moto = MotoMontada()) {
        CachesDaMoto(moto, true);
        if (moto->Caida() || (m_Recusas.Tombo && m_Recusas.Tombo->Tombando())) return "Levante a moto primeiro.";
        // The length of the velocity is compared, so rolling backwards or sliding sideways counts
        // as much as riding forwards.
        if (moto->m_BikeController && moto->m_BikeController->localBikeVelocity.length() > k_VelocidadeMaximaNaMoto)
            return "Pare a moto para mexer " + std::string(mexerEm) + ".";
        // These are blend weights, not switches. The small margin lets the tail of a finished
        // stunt through: 0.005 passes, 0.02 still refuses.
        if (ManobrasDaMoto::PesoDaManobra(moto) > 0.01f || ManobrasDaMoto::PesoMaoNoAsfalto(moto) > 0.01f)
            return "Termine a manobra primeiro.";
        if (m_Recusas.Rl && m_Recusas.Rl->EmRL()) return "Termine o RL primeiro.";
        if (m_Recusas.Borrachao && (m_Recusas.Borrachao->NoBorrachao() || m_Recusas.Borrachao->PesoDePe() > 0.01f))
            return "Termine o borrachão primeiro.";
        return std::nullopt;
    }
    // Thrown off, he is still the bike's rider until he lands: it is the bike that is down, not a vehicle to leave.
    if (CaindoDaMoto(jogador)) return "Levante a moto primeiro.";
    if (NoVeiculo()) return "Saia do veículo para mexer " + std::string(mexerEm) + ".";
    if (!locomocao->isGrounded()) return "Espere tocar o chão.";
    if (m_Recusas.Emote && m_Recusas.Emote->Tocando()) return "Termine o emote primeiro.";
    // Asks for the player's current animator because Pedir refreshes m_Animador only after this
    // check has passed.
    if (MaosOcupadas(JogadorAtivo::AnimadorHumanoide(jogador.get()))) return "Largue o que está nas mãos primeiro.";
    return std::nullopt;
}

// There are three outcomes. A text is a refusal to show, an empty text is a refusal PedirGesto
// keeps quiet about, and no value means go ahead. In that last case trocarNaHora says whether the
// part switches at once, without the hand gesture.
std::optional<std::string> Capacete::PorQueNaoPodeGesto(Parte parte, bool& trocarNaHora) {
    trocarNaHora = false;
    const std::string silencio;
    const PecasDoCapacete* pecas = m_Objeto.Pecas.get();
    // Cases where the button simply does nothing: no such part, the helmet not both wanted and on
    // the head, another action running, a part still moving, or the player held.
    if (!pecas || !pecas->Tem(parte) || !m_Estado.Posto || !m_Estado.NaCabeca || m_Estado.Atual != Acao::Nada ||
        pecas->Mexendo() || ChaveDaMoto::Travada())
        return silencio;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<onfoot::CharacterMotor> locomocao = jogador ? jogador->get<onfoot::CharacterMotor>() : nullptr;
    if (!jogador || !Vivo(locomocao)) return silencio;
    GuardarDoPersonagem(jogador, locomocao);

    const Ref<LqmBikeDriveSource> moto = MotoMontada();
    // PegarOAnimador has to come first, since it refreshes m_Gravada and m_Animador, which are
    // used right after. Without a humanoid animator or a recorded pose, or inside a vehicle that
    // is not a ridden bike, control drops to the instant switch at the end.
    if (PegarOAnimador() && m_Gravada && (moto || !NoVeiculo())) {
        if (!moto) {
            if (!locomocao->isGrounded()) return "Espere tocar o chão.";
            if (m_Recusas.Emote && m_Recusas.Emote->Tocando()) return "Termine o emote primeiro.";
            if (MaosOcupadas(m_Animador)) return "Largue o que está nas mãos primeiro.";
            return std::nullopt;
        }
        CachesDaMoto(moto, true);
        if (moto->Caida() || (m_Recusas.Tombo && m_Recusas.Tombo->Tombando())) return "Levante a moto primeiro.";
        // The pilot weight must be practically full, so a gesture cannot start while he is still
        // blending into the seat.
        if (moto->PesoDoPiloto() < 0.999f) return "Espere sentar na moto.";
        // Hand 0 is the one that works the parts, so letting go of the bar with it also blocks the
        // gesture. PorQueNaoPode does not look at that hand.
        if (ManobrasDaMoto::PesoDaManobra(moto) > 0.01f || ManobrasDaMoto::PesoMaoNoAsfalto(moto) > 0.01f ||
            ManobrasDaMoto::PesoDaMaoSolta(moto, 0) > 0.01f)
            return "Termine a manobra primeiro.";
        if (m_Recusas.Rl && m_Recusas.Rl->EmRL()) return "Termine o RL primeiro.";
        if (m_Recusas.Borrachao && (m_Recusas.Borrachao->NoBorrachao() || m_Recusas.Borrachao->PesoDePe() > 0.01f))
            return "Termine o borrachão primeiro.";
        // In first person on the bike with the head shrunk away, the gesture is skipped and the
        // part switches at once.
        if (!(PrimeiraPessoa::NaMotoAgora() && CabecaEscondida())) return std::nullopt;
    }
    trocarNaHora = true;
    return std::nullopt;
}

// Tells whether the running action must stop, and writes motivo only when it returns true. Speed
// and ground contact are not looked at, so picking up speed or leaving the ground does not
// interrupt an action that has begun.
bool Capacete::Travou(std::string& motivo) {
    const Ref<onfoot::CharacterMotor>& locomocao = m_Recusas.Locomocao;
    if (!Vivo(locomocao)) {
        motivo = "o personagem morreu";
        return true;
    }
    if (ChaveDaMoto::Travada()) {
        motivo = "rendido";
        return true;
    }
    const Ref<LqmBikeDriveSource> moto = MotoMontada();
    // Comecar stored the bike he was on, or null. Any difference ends the action: getting on,
    // getting off, or changing straight to another bike, which is reported as getting on.
    if (moto != m_Estado.MotoDaAcao) {
        motivo = moto ? "montou na moto" : "saiu da moto";
        return true;
    }
    if (moto) {
        // No repeated search here: the components are looked up again only if the bike is not the
        // one already cached.
        CachesDaMoto(moto, false);
        const Recusas& r = m_Recusas;
        if (moto->Caida() || (r.Tombo && r.Tombo->Tombando())) {
            motivo = "a moto caiu";
            return true;
        }
        // The loose hand matters only to a part gesture, which needs hand 0. Other actions carry
        // on.
        if (ManobrasDaMoto::PesoDaManobra(moto) > 0.01f || ManobrasDaMoto::PesoMaoNoAsfalto(moto) > 0.01f ||
            (m_Estado.Atual == Acao::Peca && ManobrasDaMoto::PesoDaMaoSolta(moto, 0) > 0.01f)) {
            motivo = "manobra";
            return true;
        }
        if (r.Rl && r.Rl->EmRL()) {
            motivo = "RL";
            return true;
        }
        if (r.Borrachao && (r.Borrachao->NoBorrachao() || r.Borrachao->PesoDePe() > 0.01f)) {
            motivo = "borrachao";
            return true;
        }
        return false;
    }
    if (NoVeiculo()) {
        // Getting on a bike runs the drive ability at once, before the ride itself begins.
        motivo = MontandoNumaMoto() ? "montou na moto" : "entrou num veiculo";
        return true;
    }
    if (m_Recusas.Emote && m_Recusas.Emote->Tocando()) {
        motivo = "emote";
        return true;
    }
    if (MaosOcupadas(m_Animador)) {
        motivo = "as maos pegaram outra coisa";
        return true;
    }
    return false;
}

} // namespace KelsaPersonagem
