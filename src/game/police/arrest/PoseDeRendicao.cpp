/*
 * Makes an arrested character surrender by copying muscle values from a hidden puppet, which plays
 * the clips, onto his own humanoid pose. Comecar checks everything that can fail, makes room to
 * kneel when he is on foot, then hands over to Ligar, which builds the puppet and the shared
 * Estado. From then on onLateUpdate advances the puppet and blends its pose into the player's
 * after his own has been read. Parar undoes what Ligar switched: the key lock, the puppet and the
 * disabled IK solvers. On foot the whole body follows the puppet; on a vehicle only the arm
 * muscles do.
 */
#include "game/police/PoseDeRendicao.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipMixer.h"
#include "engine/animation/HumanPose.h"
#include "engine/animation/Muscles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/arrest/AnimacoesDaPrisao.h"
#include "game/vehicles/CamadasDeObstaculo.h"

namespace ZavivuvAzuv {
namespace {

using KelsaBikeIntegration::ChaveDaMoto;
using onfoot::CharacterMotor;

// Stays true after a failed load too, so a missing asset is looked up once and not again until
// Zerar.
Static<bool> s_Carregou;
Static<Asset<AnimacoesDaPrisao>> s_Animacoes;

// Both are in seconds: the fade from the player's own pose into the surrender, and the cross-fade
// between the two clips.
constexpr float k_Mistura = 0.35f;
constexpr float k_Troca = 0.25f;

// Marks the muscles whose names contain one of the listed parts, once, on the first call. The
// search is case-sensitive, so "Forearm" needs its own entry: "Arm" does not match its lower-case
// "arm".
const std::array<bool, kMuscleCount>& MusculosDoBraco() {
    static const std::array<bool, kMuscleCount> k_Braco = [] {
        std::array<bool, kMuscleCount> braco{};
        for (int m = 0; m < kMuscleCount; ++m) {
            const std::string_view nome = muscleName(m);
            for (const std::string_view parte :
                 {"Arm", "Forearm", "Hand", "Shoulder", "Thumb", "Index", "Middle", "Ring", "Little"})
                if (nome.find(parte) != std::string_view::npos) braco[size_t(m)] = true;
        }
        return braco;
    }();
    return k_Braco;
}

LayerMask Obstaculos() {
    return KelsaVeiculos::CamadasDeObstaculo::ComVeiculos();
}

// Tests a standing capsule pushed forward by k_Avanco, because a kneeling body takes up room in
// front of the feet. The answer therefore depends on the heading as well as on the point.
bool Cabe(Vec3 ponto, Vec3 frente) {
    const Vec3 p = ponto + frente * PoseDeRendicao::k_Avanco;
    return !Physics::overlapsAny(Probe::capsule(p + Vec3::up() * PoseDeRendicao::k_Pe,
                                                p + Vec3::up() * PoseDeRendicao::k_Cabeca, PoseDeRendicao::k_Raio),
                                 Obstaculos(), Triggers::Ignore);
}

// The ray starts 1.2 m above the candidate and is 3 m long, so it reaches 1.8 m below it. Ground
// more than 0.6 m above or below the origin is refused, which keeps him from being moved onto a
// ledge or off a drop.
std::optional<Vec3> Chao(Vec3 candidato, float alturaDaOrigem) {
    const std::optional<RayHit> acerto =
        Physics::raycast(candidato + Vec3::up() * 1.2f, Vec3::down(), 3, Obstaculos(), Triggers::Ignore);
    if (!acerto || std::abs(acerto->point.y - alturaDaOrigem) > 0.6f) return std::nullopt;
    return acerto->point;
}

/// Finds room to kneel: where he stands, else beside or behind him within 1.4 m, else turned where he stands.
void AbrirEspaco(SceneObject& personagem) {
    const Ref<CharacterMotor> locomocao = personagem.getInParent<CharacterMotor>();
    const Ref<Transform> corpo = locomocao ? locomocao->transform() : personagem.transform();
    const Vec3 origem = corpo->position();
    // A forward axis that is almost vertical has no usable level part, and normalising it would
    // give a meaningless heading.
    Vec3 frente = corpo->forward().flat();
    frente = frente.lengthSquared() > 0.001f ? frente.normalized() : Vec3::forward();
    if (Cabe(origem, frente)) return;

    std::optional<std::pair<Vec3, Vec3>> escolha;
    constexpr std::array<float, 12> k_Giros{90, -90, 120, -120, 150, -150, 180, -180, 210, -210, 240, -240};
    // Tries 0.6, 1.0 and 1.4 m; the limit of 1.45 leaves slack for float rounding in the sum. The
    // inner break ends one ring only, and the test on escolha ends the search, so the nearest ring
    // with room wins.
    for (float distancia = 0.6f; distancia <= 1.45f && !escolha; distancia += 0.4f)
        for (const float giro : k_Giros) {
            const Vec3 direcao = Quat::angleAxis(giro, Vec3::up()) * frente;
            const std::optional<Vec3> candidato = Chao(origem + direcao * distancia, origem.y);
            if (!candidato) continue;
            // A chest-high ray between the two places rejects spots on the other side of a wall,
            // which may have room but cannot be reached.
            if (Physics::raycastBetween(origem + Vec3::up() * 0.9f, *candidato + Vec3::up() * 0.9f, Obstaculos(),
                                        Triggers::Ignore))
                continue;
            // He keeps his heading if it fits there, else he turns to face the place he came from.
            // That second heading is untested at this point, hence the check that follows.
            const Vec3 olhar = Cabe(*candidato, frente) ? frente : -direcao;
            if (Cabe(*candidato, olhar)) {
                escolha = {*candidato, olhar};
                break;
            }
        }
    // No free spot nearby, so he stays put and turns in 30 degree steps. If no heading fits
    // either, he is left as he was and the surrender goes on.
    if (!escolha)
        for (int k = 0; k < 12 && !escolha; ++k) {
            const Vec3 olhar = Quat::angleAxis(30.0f * float(k), Vec3::up()) * frente;
            if (Cabe(origem, olhar)) escolha = {origem, olhar};
        }
    if (!escolha) return;
    const Quat giro = Quat::look(escolha->second, Vec3::up());
    // A character with a motor is moved through it, not by writing its transform, and his running
    // abilities are left alone.
    if (locomocao)
        locomocao->place(escolha->first, giro, {.snap = true, .stopAbilities = false});
    else
        corpo->setPose(escolha->first, giro);
}

} // namespace

// Lives from Ligar to Parar. The fields ending in 0 hold the starting body pose of player and
// puppet, from which later movement is measured; TemReferencia tells whether the puppet's has been
// taken yet. A negative TrocaEm means there is no second clip to fade to.
struct PoseDeRendicao::Estado {
    Ref<Animator> Animador;
    Ref<SceneObject> Boneco;
    Ref<Animator> AnimadorDoBoneco;
    std::shared_ptr<ClipMixer> Mistura;
    float Peso = 0;
    float Inicio = 0;
    float TrocaEm = -1;
    bool CorpoInteiro = false;
    HumanPose Pose;
    HumanPose PoseDoBoneco;
    Vec3 CorpoDoJogador0;
    Quat GiroDoJogador0;
    Vec3 CorpoDoBoneco0;
    Quat GiroDoBoneco0;
    bool TemReferencia = false;
    std::vector<Ref<onfoot::CharacterIk>> Desligados;
};

Asset<AnimacoesDaPrisao> AnimacoesDaPrisao::Carregar() {
    if (!*s_Carregou) {
        *s_Carregou = true;
        *s_Animacoes = Resources::load<AnimacoesDaPrisao>(NoResources);
    }
    return *s_Animacoes;
}

void AnimacoesDaPrisao::Zerar() {
    *s_Carregou = false;
    *s_Animacoes = nullptr;
}

bool PoseDeRendicao::Ativa() const {
    return m_Ativa;
}

// Returns an empty string on success, otherwise the reason for the failure. The failure checks
// come before he is moved or given the component, so a refused start leaves him untouched.
std::string PoseDeRendicao::Comecar(Ref<SceneObject> personagem, Situacao situacao) {
    if (!personagem) return "sem personagem";
    const Ref<Animator> animador = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(personagem.get());
    if (!animador || !animador->isHumanoid()) return "personagem sem Animator humanoide";
    const Asset<AnimacoesDaPrisao> animacoes = AnimacoesDaPrisao::Carregar();
    if (!animacoes || !animacoes->Boneco)
        return "sem Resources/ZavivuvAzuv/AnimacoesDaPrisao (o instalador do editor monta)";
    const Asset<AnimationClip> primeiro = situacao == Situacao::Moto    ? animacoes->MaosParaCima
                                          : situacao == Situacao::Carro ? animacoes->MaosNaCabeca
                                                                        : animacoes->Ajoelhar;
    if (!primeiro) {
        // Indexed by the value of Situacao, so the names must keep the order of that enum.
        constexpr std::array<std::string_view, 3> k_Nomes{"APe", "Moto", "Carro"};
        return fmt::format("clipe da situacao {} vazio", k_Nomes[size_t(situacao)]);
    }
    // Must come before Ligar, which takes the reference pose and the puppet's spawn point from
    // where he is at that moment.
    if (situacao == Situacao::APe) AbrirEspaco(*personagem);
    const Ref<PoseDeRendicao> pose = personagem->getOrAdd<PoseDeRendicao>();
    pose->Ligar(animador, animacoes->Boneco, situacao, primeiro,
                situacao == Situacao::APe ? animacoes->AjoelhadoParado : nullptr);
    return {};
}

void PoseDeRendicao::Ligar(Ref<Animator> animador, Ref<SceneObject> modelo, Situacao situacao,
                           Asset<AnimationClip> primeiro, Asset<AnimationClip> seguinte) {
    // A restart first gives back what the previous run took. Otherwise the solvers it had turned
    // off would look disabled already, would not be recorded below, and would stay off for good.
    // It also has to precede SetTravada(true), since Parar releases that lock.
    Parar();
    ChaveDaMoto::Cancelar(false);
    ChaveDaMoto::SetTravada(true);
    auto estado = std::make_shared<Estado>();
    estado->Animador = animador;
    m_Atual = situacao;
    estado->CorpoInteiro = situacao == Situacao::APe;
    animador->poser().read(estado->Pose);
    estado->CorpoDoJogador0 = estado->Pose.bodyPosition;
    estado->GiroDoJogador0 = estado->Pose.bodyRotation;

    // The clips play on a hidden copy of the humanoid they were acted on; only its muscles reach the player.
    const Transform& origem = *animador->transform();
    estado->Boneco = clone(modelo.get(), origem.position(), origem.rotation());
    estado->Boneco->setName("Boneco da rendicao");
    for (const Ref<Renderer>& desenho : estado->Boneco->getAllInChildren<Renderer>(Inactive::Include))
        desenho->setEnabled(false);
    // The puppet stands exactly where the player does, so active colliders would push against him.
    for (const Ref<Collider>& colisor : estado->Boneco->getAllInChildren<Collider>(Inactive::Include))
        colisor->setEnabled(false);
    Ref<Animator> doBoneco = estado->Boneco->getInChildren<Animator>(Inactive::Include);
    if (!doBoneco) doBoneco = estado->Boneco->add<Animator>();
    doBoneco->setMovesRoot(false);
    // With all its renderers off, the puppet could be taken for out of sight and left unanimated.
    doBoneco->setCulling(AnimatorCulling::Nothing);
    // Stepped here in unscaled time, so that the arrest's slow motion does not slow the surrender.
    doBoneco->setEnabled(false);
    estado->AnimadorDoBoneco = doBoneco;
    estado->Mistura = doBoneco->addMixer(2);
    estado->Mistura->tracks[0] = {.clip = primeiro, .weight = 1};
    if (seguinte) {
        estado->Mistura->tracks[1] = {.clip = seguinte, .weight = 0};
        // For a first clip of 1.2 s the fade starts at 0.95 s. The floor of 0.1 s keeps the value
        // positive for very short clips, as onLateUpdate reads anything else as no fade.
        estado->TrocaEm = math::max(primeiro->length() - k_Troca, 0.1f);
    }

    // Every solver that would pull his hands and feet back where they were is off while he surrenders.
    const Ref<SceneObject> raiz = animador->transform()->root()->object();
    for (const Ref<onfoot::CharacterIk>& ik : raiz->getAllInChildren<onfoot::CharacterIk>(Inactive::Include))
        if (ik->enabled()) {
            ik->setEnabled(false);
            estado->Desligados.push_back(ik);
        }
    estado->Inicio = Time::unscaledNow();
    m_Estado = std::move(estado);
    m_Ativa = true;
}

void PoseDeRendicao::PararNo(const SceneObject* personagem) {
    if (!personagem) return;
    if (const Ref<PoseDeRendicao> pose = personagem->get<PoseDeRendicao>()) pose->Parar();
}

// May be called at any time and more than once; without an active surrender it does nothing, so it
// cannot release a key lock taken by someone else.
void PoseDeRendicao::Parar() {
    if (!m_Ativa) return;
    m_Ativa = false;
    ChaveDaMoto::SetTravada(false);
    if (m_Estado) {
        if (m_Estado->Boneco) destroy(m_Estado->Boneco.get());
        // A solver may have been destroyed during the surrender, hence the null test.
        for (const Ref<onfoot::CharacterIk>& ik : m_Estado->Desligados)
            if (ik) ik->setEnabled(true);
    }
    m_Estado = nullptr;
}

// Without this the key would stay locked and the puppet would be left behind when the character
// goes.
void PoseDeRendicao::onDestroy() {
    Parar();
}

void PoseDeRendicao::onLateUpdate() {
    if (!m_Ativa || !m_Estado) return;
    Estado& e = *m_Estado;
    if (!e.Animador || !e.Animador->isHumanoid() || !e.AnimadorDoBoneco || !e.AnimadorDoBoneco->isHumanoid()) return;
    // Unscaled like the puppet's clock: 0.175 s after the start the weight is 0.5, and from 0.35 s
    // on it is 1.
    e.Peso = math::clamp01((Time::unscaledNow() - e.Inicio) / k_Mistura);
    std::vector<ClipMixer::Track>& faixas = e.Mistura->tracks;
    // The factor 4 is 1 / k_Troca, so the two must change together. With the fade starting at 0.95
    // s, a clip time of 1.075 s gives both tracks a weight of 0.5.
    if (e.TrocaEm > 0 && faixas[1].clip) {
        // A quarter-second cross-fade that begins a quarter second before the first clip ends.
        const float w = math::clamp01((faixas[0].time - e.TrocaEm) * 4);
        faixas[0].weight = 1 - w;
        faixas[1].weight = w;
    }
    e.AnimadorDoBoneco->evaluate(Time::unscaledDelta());
    e.AnimadorDoBoneco->poser().read(e.PoseDoBoneco);
    // Taken after the first evaluation, so the drop and turn are measured from the clip's opening
    // pose and not from the model's rest pose.
    if (!e.TemReferencia) {
        e.TemReferencia = true;
        e.CorpoDoBoneco0 = e.PoseDoBoneco.bodyPosition;
        e.GiroDoBoneco0 = e.PoseDoBoneco.bodyRotation;
    }
    // Read afresh every frame, so muscles outside the arm mask keep what the player's own
    // animation gives them, such as a riding pose.
    e.Animador->poser().read(e.Pose);
    const std::array<bool, kMuscleCount>& braco = MusculosDoBraco();
    for (int m = 0; m < kMuscleCount; ++m)
        if (e.CorpoInteiro || braco[size_t(m)])
            e.Pose.muscles[size_t(m)] =
                math::lerp(e.Pose.muscles[size_t(m)], e.PoseDoBoneco.muscles[size_t(m)], e.Peso);
    if (e.CorpoInteiro) {
        // He kneels where he stands: only the puppet's drop is taken, not where it wandered.
        const Vec3 alvo = e.CorpoDoJogador0 + Vec3::up() * (e.PoseDoBoneco.bodyPosition.y - e.CorpoDoBoneco0.y);
        e.Pose.bodyPosition = lerp(e.Pose.bodyPosition, alvo, e.Peso);
        // The bracket is the puppet's turn since its first pose, in its own frame. Applied to the
        // player's starting rotation, it gives the same turn whichever way he faced.
        const Quat giro = e.GiroDoJogador0 * (e.GiroDoBoneco0.inverse() * e.PoseDoBoneco.bodyRotation);
        e.Pose.bodyRotation = slerp(e.Pose.bodyRotation, giro, e.Peso);
    }
    e.Animador->poser().write(e.Pose);
}

} // namespace ZavivuvAzuv
