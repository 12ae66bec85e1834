/*
 * Plays an emote clip on a humanoid character through a two-track mixer on his Animator, and ends
 * it when he walks, leaves the ground, dies or gets busy. Tocar checks the conditions and loads
 * the tracks, onUpdate fades the weights and decides when to stop, and onLateUpdate then shifts
 * the hips so that the feet rest on the ground. The character's IK is off meanwhile. Parar(true)
 * is the one teardown: it drops the mixer and gives the IK back, except after a death, when that
 * waits for the respawn.
 */
#include "game/character/emotes/TocadorDeEmote.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipMixer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/Health.h"
#include "framework/onfoot/Respawner.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/items/Inventory.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/Captura.h"
#include "game/vehicles/jet/PilotoDoJet.h"

namespace KelsaEmotes {
namespace {

using namespace onfoot;
using KelsaPersonagem::JogadorAtivo;

// In seconds.
constexpr float k_Entrada = 0.25f;
// Also how long before its end a clip that does not loop begins to fade.
constexpr float k_Saida = 0.3f;
// Movement still held while the emote is chosen does not cancel it within this time.
constexpr float k_CarenciaDoAndar = 0.15f;
// In metres.
constexpr float k_CorrecaoMaxima = 0.4f;
constexpr float k_RaioAcima = 0.5f;
constexpr float k_RaioAbaixo = 1;
constexpr float k_DentroDoChaoMaximo = 0.015f;
// A second.
constexpr float k_RapidezDeSubir = 45;
constexpr float k_RapidezDeDescer = 20;

// Looking up the humanoid animator is spread out to one frame in 16.
constexpr int k_QuadrosEntreConferencias = 16;

bool Ligada(const CharacterMotor* locomocao) {
    return locomocao && locomocao->isActiveAndEnabled();
}

Ref<Ability> AbilityQueOcupa(const CharacterMotor& locomocao) {
    return locomocao.animatedAbility();
}

bool EmAproximacao(const CharacterMotor& locomocao) {
    return locomocao.isActive<MoveTowardsAbility>();
}

/// An item in hand counts once, and a swing of it once more.
int ItensAtivos(const CharacterMotor& locomocao) {
    const Ref<Inventory> inventario = locomocao.get<Inventory>();
    return inventario ? int(bool(inventario->equipped())) + int(inventario->isSwinging()) : 0;
}

} // namespace

std::optional<std::string> TocadorDeEmote::PorQueNaoPode(Ref<SceneObject> personagem) {
    if (!personagem) return "Nenhum personagem na cena.";
    if (ZavivuvAzuv::Captura::Prendendo()) return "Você está sendo preso.";
    const Ref<CharacterMotor> locomocao = personagem->get<CharacterMotor>();
    // Comes before EmVeiculo, which is also true for switched-off locomotion and would give the
    // wrong reason. The lines below also need the pointer that this proves.
    if (!Ligada(locomocao)) return "O personagem está desligado.";
    if (locomocao->isDead()) return "Espere o personagem renascer.";
    if (!JogadorAtivo::AnimadorHumanoide(personagem)) return "O personagem não é humanoide.";
    if (EmVeiculo(personagem)) return "Saia do veículo (ou da escada) para fazer o emote.";
    if (AbilityQueOcupa(*locomocao) || EmAproximacao(*locomocao)) return "Termine o que o personagem está fazendo.";
    if (!locomocao->isGrounded()) return "Espere o personagem tocar o chão.";
    return std::nullopt;
}

bool TocadorDeEmote::EmVeiculo(Ref<SceneObject> personagem) {
    const Ref<CharacterMotor> locomocao = personagem ? personagem->get<CharacterMotor>() : nullptr;
    // No usable locomotion counts as being in a vehicle, which also hides the emote button for
    // such a character.
    if (!Ligada(locomocao)) return true;
    // The jet's rider keeps his locomotion on, frozen into the seat.
    if (KelsaJet::PilotoDoJet::Pilotando() && personagem == JogadorAtivo::Objeto()) return true;
    const Ref<Ability> ability = AbilityQueOcupa(*locomocao);
    return ability &&
           (ability->animation().index == ability_index::kRide || ability->animation().index == ability_index::kDrive);
}

Ref<TocadorDeEmote> TocadorDeEmote::De(Ref<SceneObject> personagem) {
    return personagem ? personagem->getOrAdd<TocadorDeEmote>() : nullptr;
}

std::optional<std::string> TocadorDeEmote::Tocar(const Asset<AnimationClip>& clipe) {
    if (!clipe) return "Animação vazia.";
    if (auto motivo = PorQueNaoPode(object())) return motivo;
    const Ref<Animator> animador = JogadorAtivo::AnimadorHumanoide(this);
    // Must happen while m_Animador and m_Ik still belong to the old model, so that its IK is
    // restored before Comecar looks up the new one.
    if (animador != m_Animador) Parar(true);
    m_Animador = animador;
    m_Locomocao = get<CharacterMotor>();
    // The handlers stay for later emotes, so they are added at the first one only; otherwise a
    // single death would run them several times.
    if (!std::exchange(*m_Registrado, true)) Registrar();

    // From rest there is no clip to blend from, so the swap counts as finished and only the
    // mixer's weight fades in. During an emote it starts at 0 and crossfades. It has to be read
    // before Comecar creates the mixer.
    m_Troca = Tocando() ? 0 : 1;
    if (!Tocando()) Comecar();
    // The playing clip moves to track 1 with its current time and fades out there, while the new
    // one starts on track 0.
    m_Mistura->tracks[1] = std::exchange(m_Mistura->tracks[0], {.clip = clipe});
    AplicarTroca();

    m_Clipe = clipe;
    m_Saindo = false;
    m_ItensNoComeco = ItensAtivos(*m_Locomocao);
    m_Desde = Time::now();
    return std::nullopt;
}

void TocadorDeEmote::Registrar() {
    if (const Ref<Health> vida = get<Health>())
        vida->died.add(this, [this](const Damage&) {
            // Moving the flag away before Parar makes DevolverOIk find nothing to restore.
            if (!Tocando()) return;
            // The IK stays off for as long as he is dead.
            m_ReligarIkDepoisDoRespawn = std::exchange(m_DesligueiOIk, false);
            Parar(true);
        });
    if (const Ref<Respawner> respawn = get<Respawner>())
        respawn->respawned.add(this, [this] {
            // Only notes the frame; onUpdate turns the IK on in a later one.
            if (m_ReligarIkDepoisDoRespawn) m_QuadroDoRespawn = Time::frameCount();
        });
}

void TocadorDeEmote::Comecar() {
    m_Mistura = m_Animador->addMixer(2);
    m_Mistura->weight = m_Peso = 0;
    // Measured while the mixer has no weight, so the emote has not yet moved the feet.
    MedirOsPesParados();
    DesligarOIk();
}

void TocadorDeEmote::AplicarTroca() {
    std::vector<ClipMixer::Track>& faixas = m_Mistura->tracks;
    // The two weights always add up to 1, so a swap does not let the pose underneath show through.
    // Once it is over, the old track is emptied.
    faixas[0].weight = math::smooth01(m_Troca);
    faixas[1].weight = 1 - faixas[0].weight;
    if (m_Troca >= 1) faixas[1] = {};
}

void TocadorDeEmote::Parar(bool imediato) {
    if (!Tocando()) return;
    // A soft stop only marks the emote as leaving; onUpdate fades it and then calls this again
    // with true.
    m_Saindo = !imediato;
    if (!imediato) return;
    m_Mistura.reset();
    m_Clipe = nullptr;
    m_Peso = m_Correcao = 0;
    m_Escreveu = false;
    DevolverOIk();
}

void TocadorDeEmote::onUpdate() {
    // Stands before the Tocando test because the death has already ended the emote. -1 means that
    // no respawn was seen.
    if (m_ReligarIkDepoisDoRespawn && m_QuadroDoRespawn >= 0 && Time::frameCount() > m_QuadroDoRespawn) {
        m_ReligarIkDepoisDoRespawn = false;
        m_QuadroDoRespawn = -1;
        if (m_Ik) m_Ik->setEnabled(true);
    }
    if (!Tocando()) return;
    if (PerdeuOCorpo() || EmAproximacao(*m_Locomocao) || m_Locomocao->isDead()) return Parar(true);

    // Once leaving, it stays so: letting go of the movement key does not bring the emote back.
    m_Saindo = m_Saindo || DeveParar();
    m_Peso = math::moveTowards(m_Peso, m_Saindo ? 0 : 1, Time::delta() / (m_Saindo ? k_Saida : k_Entrada));
    if (m_Saindo && m_Peso <= 0) return Parar(true);
    m_Mistura->weight = math::smooth01(m_Peso);
    if (m_Troca >= 1) return;
    m_Troca = math::moveTowards(m_Troca, 1, Time::delta() / k_Entrada);
    AplicarTroca();
}

bool TocadorDeEmote::PerdeuOCorpo() const {
    if (!m_Animador || !m_Locomocao || !m_Animador->isActiveAndEnabled()) return true;
    return Time::frameCount() % k_QuadrosEntreConferencias == 0 && JogadorAtivo::AnimadorHumanoide(this) != m_Animador;
}

bool TocadorDeEmote::DeveParar() const {
    if (!Ligada(m_Locomocao)) return true;
    // The length is squared, so input below 0.1 is ignored.
    if (Time::now() - m_Desde > k_CarenciaDoAndar && m_Locomocao->moveInput().lengthSquared() > 0.01f) return true;
    // Compared with the count at the start: an item already in hand is allowed, but drawing one or
    // swinging it ends the emote.
    if (!m_Locomocao->isGrounded() || AbilityQueOcupa(*m_Locomocao) || ItensAtivos(*m_Locomocao) > m_ItensNoComeco)
        return true;
    // A clip of 2 s starts to fade at 1.7 s, so the fade ends together with the clip.
    return !m_Clipe->looping() && m_Mistura->tracks[0].time >= m_Clipe->length() - k_Saida;
}

void TocadorDeEmote::DesligarOIk() {
    m_Ik = m_Animador->get<CharacterIk>();
    // Remembers whether the IK was on, so that DevolverOIk does not enable one that was already
    // off.
    m_DesligueiOIk = m_Ik && m_Ik->enabled();
    if (m_DesligueiOIk) m_Ik->setEnabled(false);
}

void TocadorDeEmote::DevolverOIk() {
    if (std::exchange(m_DesligueiOIk, false) && m_Ik) m_Ik->setEnabled(true);
}

void TocadorDeEmote::MedirOsPesParados() {
    m_Quadril = m_Animador->bone(HumanBone::Hips);
    m_PeEsquerdo = m_Animador->bone(HumanBone::LeftFoot);
    m_PeDireito = m_Animador->bone(HumanBone::RightFoot);
    m_DedosEsquerdos = m_Animador->bone(HumanBone::LeftToes);
    m_DedosDireitos = m_Animador->bone(HumanBone::RightToes);
    m_Correcao = 0;
    m_Escreveu = false;

    const float escala = math::abs(m_Animador->transform()->worldScale().y);
    const float altura = m_Animador->skeleton()->footHeight() * (escala < 1e-4f ? 1 : escala);
    // A skeleton value outside 2 to 30 cm is not believed; the height is then measured against the
    // ground, with 8 cm if that fails too.
    m_AlturaDoTornozelo = altura > 0.02f && altura < 0.3f ? altura : TornozeloDoPeMaisBaixo(0.08f);
    const std::optional<float> queda = QuedaDoTornozeloAosDedos();
    // An ankle at 0.09 with a drop of 0.06 puts the toes at 0.03. Without a usable drop they get
    // 0.09 * 0.39, about 0.035.
    m_AlturaDosDedos =
        queda && m_AlturaDoTornozelo > *queda ? m_AlturaDoTornozelo - *queda : m_AlturaDoTornozelo * 0.39f;
}

float TocadorDeEmote::TornozeloDoPeMaisBaixo(float padrao) const {
    // Without ground this is infinite, fails the range test and gives the default.
    const float altura = MenorAltura({m_PeEsquerdo, m_PeDireito});
    return altura >= 0.02f && altura <= 0.25f ? altura : padrao;
}

std::optional<float> TocadorDeEmote::QuedaDoTornozeloAosDedos() const {
    if (!m_PeEsquerdo || !m_DedosEsquerdos) return {};
    for (const Ref<SkinnedMeshRenderer>& pele : m_Animador->getAllInChildren<SkinnedMeshRenderer>(Inactive::Include)) {
        if (!pele->mesh()) continue;
        const auto& ossos = pele->bones();
        const std::vector<Mat4>& poses = pele->mesh()->data().bindPoses;
        const size_t pe = std::ranges::find(ossos, m_PeEsquerdo) - ossos.begin();
        const size_t dedos = std::ranges::find(ossos, m_DedosEsquerdos) - ossos.begin();
        // A bone that the mesh lacks has the index ossos.size() and is rejected here, as is one
        // without a bind pose.
        if (std::max(pe, dedos) >= std::min(ossos.size(), poses.size())) continue;

        // An inverted bind pose gives the bone's place in the mesh at rest, so the result does not
        // depend on the current animation.
        const Vec3 emRepouso = poses[pe].inverse().position() - poses[dedos].inverse().position();
        const float queda = dot(pele->transform()->transformVector(emRepouso), m_Animador->transform()->up());
        return queda > 0 && queda < 0.3f ? std::optional(queda) : std::nullopt;
    }
    return {};
}

std::optional<float> TocadorDeEmote::ChaoDebaixo(Vec3 ponto) const {
    std::array<RayHit, 8> acertos;
    // Starts half a metre above the point, so a foot that has sunk into the ground still finds the
    // surface. The character's own colliders are skipped below.
    const int quantos = Physics::raycastAll(ponto + Vec3::up() * k_RaioAcima, Vec3::down(), acertos,
                                            k_RaioAcima + k_RaioAbaixo, Physics::kDefaultMask, Triggers::Ignore);
    for (const RayHit& acerto : std::span(acertos).first(quantos))
        if (!acerto.collider->transform()->isChildOf(transform())) return acerto.point.y;
    return {};
}

// Stays infinite if none of the bones exists with ground beneath it; callers must handle that.
float TocadorDeEmote::MenorAltura(std::initializer_list<Ref<Transform>> ossos) const {
    float menor = math::kInfinity;
    for (const Ref<Transform>& osso : ossos)
        if (const std::optional<float> chao = osso ? ChaoDebaixo(osso->position()) : std::nullopt)
            menor = math::min(menor, osso->position().y - *chao);
    return menor;
}

void TocadorDeEmote::onLateUpdate() {
    const bool escreveu = std::exchange(m_Escreveu, false);
    if (!Tocando() || !m_Quadril) return;
    // Hips that the animation did not pose again still carry the last correction.
    if (escreveu && (m_Quadril->position() - m_QuadrilEscrito).lengthSquared() < 1e-12f)
        m_Quadril->translate(Vec3::down() * m_Correcao, Space::World);

    // The smallest clearance decides. Ankles at 0.14 with a rest height of 0.09 leave 0.05, toes
    // at 0.05 with 0.03 leave 0.02, so the hips aim 0.02 lower.
    const float folga = math::min(MenorAltura({m_PeEsquerdo, m_PeDireito}) - m_AlturaDoTornozelo,
                                  MenorAltura({m_DedosEsquerdos, m_DedosDireitos}) - m_AlturaDosDedos);
    // Without ground under any foot, the correction returns to 0.
    const float alvo = std::isfinite(folga) ? math::clamp(-folga, -k_CorrecaoMaxima, k_CorrecaoMaxima) : 0;
    const float rapidez = alvo > m_Correcao ? k_RapidezDeSubir : k_RapidezDeDescer;
    // The exponential makes the smoothing independent of the frame rate. The maximum limits how
    // far it may lag behind: for a target of 0.10 the correction is at least 0.085, so the feet
    // sink 1.5 cm at most.
    m_Correcao =
        math::max(math::lerp(m_Correcao, alvo, 1 - std::exp(-rapidez * Time::delta())), alvo - k_DentroDoChaoMaximo);

    m_Quadril->translate(Vec3::up() * m_Correcao, Space::World);
    // Kept so that the next frame can tell whether the animation posed the hips again; if not, the
    // old correction is removed first and does not add up.
    m_QuadrilEscrito = m_Quadril->position();
    m_Escreveu = true;
}

} // namespace KelsaEmotes
