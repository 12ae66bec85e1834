/*
 * Plays the player's step and landing sounds, working from bone heights and ground contact instead
 * of animation events. Each late update measures how far the root moved, checks for a landing,
 * then follows both feet. Each foot learns the lowest and highest points of its own swing and
 * sounds a step when it comes down after being lifted. The sound key comes from the names around
 * the collider underfoot, and puddles and rain can replace it. The landing check must come before
 * the feet, because it refreshes the grounded flag and the silence that the feet obey.
 */
#include "game/boot/ambience/PassosDoJogador.h"

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Queries.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/boot/ambience/ZonaDoJogador.h"
#include "game/boot/sound/BibliotecaDeSons.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/dispatch/EstadoDoJogador.h"
#include "game/world/weather/PocasDeChuvaMobile.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaSom {
namespace {

using KelsaClima::PocasDeChuvaMobile;
using KelsaPersonagem::JogadorAtivo;

// In seconds.
constexpr float k_TempoMinimoNoAr = 0.3f;
// Keeps the feet settling after a landing from adding steps on top of its sound.
constexpr float k_SilencioAposPouso = 0.25f;
// Counted for each foot separately, so left and right may still sound close together.
constexpr float k_EntrePassos = 0.18f;
// In metres a second. Anything faster than k_Teleporte was not walked.
constexpr float k_Parado = 0.4f;
constexpr float k_Corrida = 4.2f;
constexpr float k_Teleporte = 25;

// In metres. Below this span the foot has shown no real swing, and scaling by so small a range
// would turn jitter into steps.
constexpr float k_MenorPassada = 0.04f;

constexpr std::string_view k_Asfalto = "passo.asfalto", k_Terra = "passo.terra", k_Grama = "passo.grama",
                           k_Madeira = "passo.madeira", k_Metal = "passo.metal", k_Molhado = "passo.molhado",
                           k_Poca = "passo.poca";

Static<Ref<PassosDoJogador>> s_Instancia;

// Also false when the library has no wet step, so that a step keeps its dry key.
bool ChaoMolhado() {
    if (!KelsaClima::SistemaClimatico::EstaChovendo() || ZonaDoJogador::NoTunel()) return false;
    const Asset<BibliotecaDeSons> biblioteca = BibliotecaDeSons::Instancia();
    return biblioteca && biblioteca->Achar(k_Molhado);
}

/// Empty when no name tells.
std::string_view SuperficiePeloNome(const Collider& chao) {
    const std::string nome = text::lower(chao.name());
    const std::string pai = chao.transform()->parent() ? text::lower(chao.transform()->parent()->name()) : "";
    const std::string material = chao.material() ? text::lower(chao.material()->name()) : "";
    const auto diz = [&](std::initializer_list<std::string_view> palavras) {
        return text::containsAny(nome, palavras) || text::containsAny(material, palavras);
    };

    // The first match wins, so the order matters: a "ponte de concreto" is wood, because "ponte"
    // is tested before "concreto".
    if (diz({"madeira", "wood", "deck", "ponte", "plank", "tabua"})) return k_Madeira;
    if (diz({"ferro", "metal", "grade", "steel", "chapa"})) return k_Metal;
    // The single letter has to be the whole name; searched for inside names, it would match far
    // too many.
    if (text::contains(pai, "estradas") || nome == "t") return k_Asfalto;
    if (diz({"rua", "estrada", "asfalto", "road", "calcada", "calçada", "concreto", "asphalt"})) // not translated
        return k_Asfalto;
    if (diz({"praia", "areia", "sand", "terra", "dirt", "barro", "cascalho", "gravel"})) return k_Terra;
    // Comes last, so that sand or a road lying under a terrain parent keeps its own surface.
    if (text::contains(pai, "terreno") || diz({"terreno", "grama", "grass", "gramado"})) return k_Grama;
    return {};
}

} // namespace

void PassosDoJogador::NoBoot() {
    s_Instancia = nullptr;
}

void PassosDoJogador::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Passos do Jogador", CriarSozinho);
}

void PassosDoJogador::onCreate() {
    m_Quem = std::make_shared<KelsaDelivery::EstadoDoJogador>();
}

// The ray starts 0.6 m above the foot, so a foot sunk a little into the ground still finds it, and
// it reaches 1.4 m below. The character's own colliders are passed over. Ground whose names tell
// nothing is asphalt in town and grass elsewhere.
std::string_view PassosDoJogador::Superficie(Vec3 pe, const Transform& personagem) {
    std::array<RayHit, 8> acertos;
    const int quantos =
        Physics::raycastAll(pe + Vec3(0, 0.6f, 0), Vec3::down(), acertos, 2, Layers::kAll, Triggers::Ignore);
    const auto fim = acertos.begin() + quantos;
    const auto chao = std::find_if(acertos.begin(), fim, [&](const RayHit& acerto) {
        return !acerto.collider->transform()->isChildOf(&personagem);
    });
    const std::string_view chave = chao != fim ? SuperficiePeloNome(*chao->collider) : "";
    if (!chave.empty()) return chave;
    return ZonaDoJogador::Cidade() > 0.4f ? k_Asfalto : k_Grama;
}

// Replaces both feet whole, so the envelopes of the old model are dropped with its bones. Taking
// the position anew keeps the gap between two roots from counting as distance walked.
void PassosDoJogador::Ligar(Ref<Transform> raiz) {
    m_Raiz = raiz;
    m_Locomocao = raiz->get<onfoot::CharacterMotor>();
    m_Ultima = raiz->position();
    const Ref<Animator> animador = JogadorAtivo::AnimadorHumanoide(raiz);
    m_Esquerdo = {animador ? animador->bone(HumanBone::LeftFoot) : nullptr};
    m_Direito = {animador ? animador->bone(HumanBone::RightFoot) : nullptr};
}

void PassosDoJogador::onLateUpdate() {
    const Ref<Transform> raiz = JogadorAtivo::Raiz();
    if (!raiz) return;
    // A uniform is another model, with other feet.
    const bool trocouDeModelo = m_Esquerdo.Osso && !m_Esquerdo.Osso->object()->activeInHierarchy();
    if (raiz != m_Raiz || trocouDeModelo) Ligar(raiz);
    if (!m_Esquerdo.Osso || !m_Direito.Osso) return;

    // The exchange hands back the old position while storing the new one, so m_Ultima is already
    // current when the landing sound is placed there.
    const Vec3 andou = raiz->position() - std::exchange(m_Ultima, raiz->position());
    const bool aPe = m_Quem->APe();
    ConferirPouso(aPe);

    // Height is left out, so a fall is not speed. The floor under the delta avoids dividing by
    // zero when time stands still.
    const float velocidade = andou.flat().length() / math::max(Time::delta(), 1e-4f);
    const bool andando = aPe && m_NoChao && velocidade >= k_Parado && velocidade <= k_Teleporte;
    const bool correndo = velocidade > k_Corrida;
    // A run lifts the feet far higher than a walk, and the envelope relaxes too slowly to hear the walk after it.
    const bool trocouDePassada = andando && std::exchange(m_Correndo, correndo) != correndo;
    for (Pe* pe : {&m_Esquerdo, &m_Direito}) {
        if (trocouDePassada) pe->Reaprender();
        andando ? Acompanhar(*pe, correndo) : pe->Esquecer();
    }
}

void PassosDoJogador::ConferirPouso(bool aPe) {
    const bool noChao = !m_Locomocao || m_Locomocao->isGrounded();
    // Only a change of contact goes further. Taking off stamps the time just below, so its time in
    // the air is zero and it leaves at the minimum; only a landing can sound.
    if (std::exchange(m_NoChao, noChao) == noChao) return;
    if (!noChao) m_NoArDesde = Time::now();
    const float noAr = Time::now() - m_NoArDesde;
    if (!aPe || noAr < k_TempoMinimoNoAr) return;

    const char* chave = PocasDeChuvaMobile::EmPoca(m_Ultima) ? "queda.poca" : ChaoMolhado() ? "queda.molhada" : "queda";
    // Longer falls are louder: 0.3 s in the air gives 0.65.
    Som::TocarEm(chave, m_Ultima + Vec3(0, 0.1f, 0), math::lerp(0.5f, 1, noAr), 25);
    m_SilencioAte = Time::now() + k_SilencioAposPouso;
}

void PassosDoJogador::Acompanhar(Pe& pe, bool correndo) {
    // Measured along the root's own up axis, so climbing a slope or stairs does not look like
    // lifting a foot.
    const float altura = dot(pe.Osso->position() - m_Raiz->position(), m_Raiz->up());
    const float folga = 0.04f * Time::delta();
    // Both bounds creep towards the foot at 4 cm a second, then jump out to include it. On a fresh
    // envelope the first height becomes both bounds.
    pe.Minimo = math::min(math::moveTowards(pe.Minimo, altura, folga), altura);
    pe.Maximo = math::max(math::moveTowards(pe.Maximo, altura, folga), altura);
    if (pe.Maximo - pe.Minimo < k_MenorPassada) return;

    const float erguido = math::inverseLerp(pe.Minimo, pe.Maximo, altura);
    // Two thresholds keep a foot hovering near one of them from repeating. With bounds of 0.08 and
    // 0.28 m, it must rise above 0.20 and then come down to 0.14.
    if (erguido > 0.6f) pe.Subiu = true;
    // The lift is used up here even if the next line mutes the step, so a muted step is not played
    // late.
    if (erguido > 0.3f || !std::exchange(pe.Subiu, false)) return;
    if (Time::now() - pe.UltimoPasso < k_EntrePassos || Time::now() < m_SilencioAte) return;
    pe.UltimoPasso = Time::now();
    Pisar(pe.Osso->position(), correndo);
}

// A puddle beats any surface. Wood and metal keep their own sound in the rain, while the others
// turn wet.
void PassosDoJogador::Pisar(Vec3 onde, bool correndo) const {
    std::string_view chave = Superficie(onde, *m_Raiz);
    if (PocasDeChuvaMobile::EmPoca(onde))
        chave = k_Poca;
    else if (chave != k_Madeira && chave != k_Metal && ChaoMolhado())
        chave = k_Molhado;

    // These three keep the walking key at a run and only get louder; running on wet asphalt gives
    // "passo.molhado.correr".
    const bool temSomDeCorrida = chave != k_Madeira && chave != k_Metal && chave != k_Grama;
    Som::TocarEm(std::string(chave) + (correndo && temSomDeCorrida ? ".correr" : ""), onde, correndo ? 1 : 0.85f, 18);
}

// Inverted bounds make the next height read set both of them.
void PassosDoJogador::Pe::Reaprender() {
    Minimo = math::kMaxFloat;
    Maximo = -math::kMaxFloat;
    Subiu = false;
}

// Closes the envelope towards its middle while the foot is not walking, so old extremes do not
// linger: a span of 0.20 m closes in 2 s. An envelope that is fresh or already closed has no
// middle worth moving to and is left alone.
void PassosDoJogador::Pe::Esquecer() {
    Subiu = false;
    if (Minimo >= Maximo) return;
    const float meio = (Minimo + Maximo) / 2, passo = 0.05f * Time::delta();
    Minimo = math::moveTowards(Minimo, meio, passo);
    Maximo = math::moveTowards(Maximo, meio, passo);
}

} // namespace KelsaSom
