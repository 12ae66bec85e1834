// The conversation, the loading onto the trailer and the delivery, with the staging that every scene of the
// mission shares.
#include "game/missions/motoca/MissaoDoMotoca.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/CrouchAbility.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/TelaDeConclusao.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/cena/GestosDeConversa.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/ObjetivoNaTela.h"
#include "game/missions/motoca/PalcoDasCenas.h"
#include "game/missions/motoca/SonsDaMissao.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

#include <array>
#include <cmath>

namespace KelsaMissaoMotoca {

using KelsaBikeIntegration::ChaveDaMoto;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaJet::CarretinhaDoJet;
using KelsaPersonagem::JogadorAtivo;

namespace {

constexpr Vec3 k_Cima = Vec3::up();
Ref<onfoot::CharacterMotor> Locomocao(const Ref<SceneObject>& j) {
    return j ? j->get<onfoot::CharacterMotor>() : nullptr;
}

// Tells whether a collider belongs to the cast: the player, the Motoca or the bike. A missing
// collider counts as cast too, so that it never blocks a spot.
bool DoPalco(const Ref<Collider>& forma, const Ref<SceneObject>& j, const Ref<SceneObject>& motoca,
             const Ref<MotoDoMotoca>& moto) {
    if (!forma) return true;
    const Transform* t = forma->transform().get();
    if (j && t->isChildOf(j->transform().get())) return true;
    if (motoca && t->isChildOf(motoca->transform().get())) return true;
    return moto && t->isChildOf(moto->transform().get());
}

// Reads the first `n` entries of s_NoPalco, so it has to follow the overlap that filled them,
// before the buffer is used again.
bool TocaNoPalco(int n, const Ref<SceneObject>& j, const Ref<SceneObject>& motoca, const Ref<MotoDoMotoca>& moto) {
    const auto& achados = *MissaoDoMotoca::s_NoPalco;
    for (int i = 0; i < n; ++i)
        if (!DoPalco(achados[i], j, motoca, moto)) return true;
    return false;
}

// True when nothing but the cast stands between the two points. Triggers are left out of the cast
// ray.
bool LinhaDoPalco(Vec3 de, Vec3 ate, const Ref<SceneObject>& j, const Ref<SceneObject>& motoca,
                  const Ref<MotoDoMotoca>& moto) {
    const float d = distance(de, ate);
    // Points less than 5 cm apart count as clear, which also avoids a ray without a direction.
    if (d < 0.05f) return true;
    auto& toques = *MissaoDoMotoca::s_LinhaDoPalco;
    const int n = Physics::raycastAll(de, ate - de, toques, d, Physics::kDefaultMask, Triggers::Ignore);
    for (int i = 0; i < n; ++i)
        if (!DoPalco(toques[i].collider, j, motoca, moto)) return false;
    return true;
}

} // namespace

// ---- Who and where ----

namespace {

/// Turns the Motoca for a scene and back when it ends, also when it is cut short.
struct GiroDoMotoca {
    Ref<SceneObject> motoca;
    Quat antes;

    void Virar(Vec3 para) {
        if (!motoca) return;
        // Flattened so that he stays upright; a purely vertical direction leaves him as he is.
        const Vec3 plana = para.flat();
        if (plana.lengthSquared() > 1e-6f) motoca->transform()->setRotation(Quat::look(plana.normalized()));
    }
    // May be called twice: the reference is dropped after the first time, so the scene's cleanup
    // does nothing if the rotation was already given back.
    void Devolver() {
        if (motoca) motoca->transform()->setRotation(antes);
        motoca = nullptr;
    }
};

// Has to be called before Virar, because it records the rotation that Devolver will restore.
GiroDoMotoca Lembrar(const Ref<SceneObject>& motoca) {
    return {motoca, motoca ? motoca->transform()->rotation() : Quat()};
}

} // namespace

// ---- Staging helpers ----

void MissaoDoMotoca::Corte(bool forte) {
    if (forte)
        PalcoDasCenas::Som2D(&ReceitaDaMissao::CorteForte, 0.55f);
    else
        PalcoDasCenas::Som2D(&ReceitaDaMissao::Corte, 0.35f);
}

// Starts the gestures of both, the Motoca's livelier at 1.35 against 0.8. When one of them isn't
// found, his member keeps its earlier value.
void MissaoDoMotoca::Gestos(Ref<SceneObject> motocaOlha, Ref<SceneObject> jogadorOlha) {
    if (const Ref<SceneObject> motoca = PalcoDasCenas::Motoca())
        m_GestosDoMotoca = GestosDeConversa::Em(motoca, motocaOlha, 1.35f);
    if (const Ref<SceneObject> j = Jogador()) m_GestosDoJogador = GestosDeConversa::Em(j, jogadorOlha, 0.8f);
}

void MissaoDoMotoca::PararGestos() {
    if (m_GestosDoMotoca) m_GestosDoMotoca->Parar();
    if (m_GestosDoJogador) m_GestosDoJogador->Parar();
}

// Without a humanoid head this gives the character's own transform, so PosDaCabeca then returns
// its origin and not a point at eye level.
Ref<Transform> MissaoDoMotoca::Cabeca(Ref<SceneObject> quem) {
    if (!quem) return nullptr;
    Ref<Animator> animador = JogadorAtivo::AnimadorHumanoide(quem.get());
    if (!animador) animador = quem->getInChildren<Animator>();
    if (animador && animador->isHumanoid())
        if (const Ref<Transform> cabeca = animador->bone(HumanBone::Head)) return cabeca;
    return quem->transform();
}

Vec3 MissaoDoMotoca::PosDaCabeca(Ref<SceneObject> quem) {
    const Ref<Transform> cabeca = Cabeca(quem);
    return cabeca ? cabeca->position() : Vec3::zero();
}

// Uses a fixed height above the player's position and not the head bone, so nods and sway don't
// shake the shots. The player is looked up on each call, which suits its use as a callback in
// Seguir.
Vec3 MissaoDoMotoca::CabecaDoJogador() {
    const Ref<SceneObject> j = Jogador();
    return j ? j->transform()->position() + k_Cima * k_AlturaDosOlhos : Vec3::zero();
}

// Puts the player on the ground at `pos`, or at the first free spot of a widening spiral around
// it, facing `olharPara`. Callers can't assume he landed where they asked.
void MissaoDoMotoca::PorJogador(Vec3 pos, Vec3 olharPara) {
    const Ref<SceneObject> j = Jogador();
    if (!j) return;
    std::optional<Vec3> escolhido;
    for (int i = 0; i <= k_VoltasDoPalco && !escolhido; ++i) {
        Vec3 candidato = pos;
        if (i > 0) {
            // The first try is the asked point itself; the next ones are 40 degrees apart and 0.25
            // m farther each: 0.95 m at 40 degrees, then 1.2 m at 80.
            const float a = 40.0f * float(i), r = 0.7f + 0.25f * float(i);
            candidato += Vec3(r * math::cosDeg(a), 0, r * math::sinDeg(a));
        }
        bool achou = false;
        const float chao = ChaoPerto(candidato, achou);
        // A candidate with no ground near its height is dropped before the test for free space.
        if (!achou) continue;
        const Vec3 noChao = candidato.withY(chao);
        if (CapsulaLivre(noChao, j)) escolhido = noChao;
    }
    // Put inside a vehicle, its body would throw him out through the floor or onto its roof: with no free spot
    // round the asked one he stays on the ground where he stands.
    if (!escolhido) {
        Log::warning("[Missao] nenhum lugar livre no chao perto de {:.1f}, {:.1f}: o jogador fica onde esta.", pos.x,
                     pos.z);
        escolhido = j->transform()->position();
    }
    const Vec3 ponto = *escolhido;
    const Vec3 olhar = (olharPara - ponto).flat();
    // Looking at a point straight above or below gives no heading, so he keeps the one he has.
    const Quat giro = olhar.lengthSquared() > 1e-4f ? Quat::look(olhar.normalized()) : j->transform()->rotation();
    PalcoDasCenas::Colocar(j, ponto, giro);
}

// Puts the character at the bike's approach point, lowered or raised to the ground when some is
// found. Unlike PorJogador it tests no free space and looks for no other spot.
void MissaoDoMotoca::NoPontoDeMontar(Ref<SceneObject> j, Ref<onfoot::ApproachPoint> ponto) {
    if (!j || !ponto) return;
    Vec3 pos = ponto->targetPosition();
    bool achou = false;
    const float chao = ChaoPerto(pos, achou);
    if (achou) pos.y = chao;
    const Vec3 frente = (ponto->targetRotation() * Vec3::forward()).flat();
    const Quat giro = frente.length() >= 0.01f ? Quat::look(frente.normalized()) : j->transform()->rotation();
    PalcoDasCenas::Colocar(j, pos, giro);
}

// Frames the key and the player's face together by aiming 45 percent of the way from the key to
// his head.
void MissaoDoMotoca::PlanoDaChave(Ref<CenaDaMissao> cena, Ref<MotoDoMotoca> m) {
    if (!cena || !m) return;
    const Vec3 f = m->Frente();
    const Vec3 s = cross(k_Cima, f);
    const Vec3 h = PosDaCabeca(Jogador());
    Vec3 k, eixo;
    // When the key's place can't be told, a point 0.45 ahead of the bike's centre and 0.55 above
    // it stands in for it.
    if (!ChaveDaMoto::PontoDaChave(m->Ponte(), k, eixo)) k = m->Centro() + 0.45f * f + 0.55f * k_Cima;
    Corte(false);
    const Vec3 t = k + 0.45f * (h - k);
    cena->Plano(t + 1.45f * f - 0.7f * s + 0.15f * k_Cima, t + 1.2f * f - 0.6f * s + 0.12f * k_Cima, t, t, 36, 5);
}

// Crouches the player, or ends the crouch remembered in m_AgachadoNaSolda. Repeated calls with
// true do nothing while that crouch is active, and a call with false without a remembered one
// leaves him alone.
void MissaoDoMotoca::Agachar(bool sim) {
    const Ref<onfoot::CharacterMotor> motor = Locomocao(Jogador());
    if (sim) {
        if ((m_AgachadoNaSolda && m_AgachadoNaSolda->isActive()) || !motor) return;
        const Ref<onfoot::CrouchAbility> agachar = motor->ability<onfoot::CrouchAbility>();
        if (agachar && !agachar->isActive()) agachar->tryStart({.skipCheck = true});
        // Remembered even if he was already crouching, so the matching call with false makes him
        // stand up in that case too.
        m_AgachadoNaSolda = agachar;
        return;
    }
    if (m_AgachadoNaSolda && m_AgachadoNaSolda->isActive() && motor) m_AgachadoNaSolda->tryStop();
    // Forgotten even when there was nothing to stop, so that the next crouch starts from a fresh
    // lookup.
    m_AgachadoNaSolda = nullptr;
}

void MissaoDoMotoca::Parar(const std::vector<Ref<RigidBody>>& corpos) {
    for (const Ref<RigidBody>& corpo : corpos) {
        // Kinematic bodies aren't moved by their velocity, so there is nothing to stop in them.
        if (!corpo || corpo->isKinematic()) continue;
        corpo->setVelocity(Vec3::zero());
        corpo->setAngularVelocity(Vec3::zero());
    }
}

// Finds a direction from the Motoca in which the player, the bike and the camera all fit, trying
// both mirror sides of each one. The 1.7/0.9 and 3.2/0.6 offsets are repeated in CenaDaEntrega,
// which rebuilds the spots from the returned direction and `espelho`, so both places must change
// together.
Vec3 MissaoDoMotoca::PalcoDaEntrega(Vec3 vp, Vec3 deOnde, Ref<SceneObject> j, Ref<SceneObject> motoca,
                                    Ref<MotoDoMotoca> moto, bool& espelho) {
    // Ordered by growing turn, so the side he arrived from wins when it fits and otherwise the
    // closest one to it does.
    static constexpr std::array<float, 13> k_Giros{0, 28, -28, 56, -56, 84, -84, 112, -112, 140, -140, 168, -168};
    bool achou = false;
    const float g0 = ChaoPerto(vp, achou);
    for (const float giro : k_Giros) {
        const Vec3 d = Quat::angleAxis(giro, k_Cima) * deOnde;
        for (const float n : {1.0f, -1.0f}) {
            const Vec3 lado = n * cross(k_Cima, d);
            bool temJ = false, temM = false;
            const Vec3 pj = vp + 1.7f * d - 0.9f * lado, pm = vp + 3.2f * d + 0.6f * lado;
            const float gj = ChaoPerto(pj, temJ), gm = ChaoPerto(pm, temM);
            // Both spots need ground within half a metre of the Motoca's level; one on a roof or
            // down a ditch is refused.
            if (!temJ || !temM || std::abs(gj - g0) > 0.5f || std::abs(gm - g0) > 0.5f) continue;
            const Vec3 pjChao = pj.withY(gj), pmChao = pm.withY(gm);

            // With its radius the capsule spans from 0.19 to 1.96 m above the ground, so the floor
            // itself and low bumps don't count as obstacles.
            const Probe corpo = Probe::capsule(pjChao + 0.55f * k_Cima, pjChao + 1.6f * k_Cima, 0.36f);
            int achados = Physics::overlap(corpo, *s_NoPalco, Physics::kDefaultMask, Triggers::Ignore);
            if (TocaNoPalco(achados, j, motoca, moto)) continue;
            // The box is longest on its x axis, and turning it to `d` lays that axis across the
            // direction, the way the delivery parks the bike.
            const Probe vaga = Probe::box(pmChao + 0.8f * k_Cima, Vec3(1.15f, 0.5f, 0.45f), Quat::look(d));
            achados = Physics::overlap(vaga, *s_NoPalco, Physics::kDefaultMask, Triggers::Ignore);
            if (TocaNoPalco(achados, j, motoca, moto)) continue;
            // The two men must see each other at a height of 1.5 m.
            if (!LinhaDoPalco(vp + 1.5f * k_Cima, pjChao + 1.5f * k_Cima, j, motoca, moto)) continue;
            // Checks the camera's line for the side shot of the delivery: from 1.45 m up between
            // the two men to 2.9 m aside at 1.55 m, the point where that shot starts.
            const Vec3 meio = (vp + pjChao) * 0.5f + 1.45f * k_Cima;
            if (!LinhaDoPalco(meio, meio + 2.9f * lado + 0.1f * k_Cima, j, motoca, moto)) continue;

            // Reported to the caller, who has to flip its own sideways axis to land on the spots
            // tested here.
            espelho = n < 0;
            if (giro != 0 || n < 0)
                Log::info("[Missao] cena da entrega: palco girado {} graus{} (o lado de onde ele chegou nao cabia).",
                          math::roundToInt(giro), espelho ? ", espelhado" : "");
            return d;
        }
    }
    Log::warning(
        "[Missao] cena da entrega: nenhum lado livre em volta do Motoca; o palco fica do lado de onde ele chegou.");
    // With no room anywhere the arrival side is used unmirrored; the scene plays even if something
    // stands in the way.
    espelho = false;
    return deOnde;
}

// ---- The conversation ----

Routine MissaoDoMotoca::CenaDaConversa() {
    // Darkens the screen first, then places the people and spawns the vehicles behind the black,
    // and only then plays the shots. The bike itself is spawned after the scene has ended.
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("conversa com o Motoca");
    Routine escurecer = cena->Escurecer(1, 0.3f);
    co_await escurecer;

    const Ref<SceneObject> motoca = PalcoDasCenas::Motoca();
    const Ref<SceneObject> j = Jogador();
    const Vec3 vp = Vendedor();
    // Points from the Motoca to the player, and most of the shots are laid out along it and
    // `lado`. Without a player the world's forward stands in.
    const Vec3 dir = Plana((j ? j->transform()->position() : vp + Vec3::forward()) - vp);
    const Vec3 lado = cross(k_Cima, dir);
    const Vec3 pj = vp + 1.75f * dir;
    PorJogador(pj, vp);
    GiroDoMotoca giro = Lembrar(motoca);
    // Gives the Motoca his rotation back even if the scene is cut short.
    const Finally devolver([&giro] { giro.Devolver(); });
    giro.Virar(dir);
    Gestos(j, motoca);
    // Stage and place are recorded before the first line is spoken, so they don't depend on the
    // dialogue being heard out.
    RegistroDaMissao::SetEtapaAtual(Etapa::Buscar);
    RegistroDaMissao::SetLugarDaMoto(Lugar::Abandonada);
    Routine veiculos = NascerOsVeiculos();
    // Waited for while the screen is still black, so the vehicles don't pop into view.
    co_await veiculos;
    co_await nextFrame();

    const Vec3 meio = (vp + pj) * 0.5f;
    // A function and not a stored point, because his head moves with the gestures and each shot
    // wants its present place.
    const auto cm = [&] { return motoca ? PosDaCabeca(motoca) : vp + k_Cima * k_AlturaDosOlhos; };
    cena->Faixas(1);
    Corte(true);
    cena->Plano(meio + 5.6f * lado + 2.2f * dir + 2.9f * k_Cima, meio + 4.1f * lado + 1.3f * dir + 2.0f * k_Cima,
                meio + 1.2f * k_Cima, meio + 1.4f * k_Cima, 46, 5);
    Routine clarear = cena->Escurecer(0, 0.55f);
    co_await clarear;
    Routine fala = cena->Falar(Motoca(), "Aí sim, chegou! Encosta aí que a história é comprida.");
    co_await fala;

    Corte(false);
    Vec3 cj = CabecaDoJogador();
    // Over the player's shoulder: `dir` leads away from the Motoca, so adding it to the player's
    // head puts the camera behind him.
    cena->Plano(cj + 0.55f * dir + 0.36f * lado + 0.06f * k_Cima, cj + 0.48f * dir + 0.3f * lado + 0.05f * k_Cima, cm(),
                cm(), 34, 6);
    cena->Seguir(&MissaoDoMotoca::CabecaDoJogador, true, false);
    fala = cena->Falar(Motoca(), "Mês passado a polícia colou na minha cola. Pra não rodar com ela, larguei minha "
                                 "moto no mato, perto da estrada de barro.");
    co_await fala;
    fala = cena->Falar(Motoca(), "Choveu, passou um mês... Fui lá ontem: tá toda enferrujada, cheia de barro, e os "
                                 "moleques levaram a frente dela.");
    co_await fala;

    Corte(false);
    // The reverse shot: subtracting `dir` puts the camera behind the Motoca, looking at the
    // player.
    cena->Plano(cm() - 0.55f * dir - 0.36f * lado + 0.06f * k_Cima, cm() - 0.5f * dir - 0.3f * lado + 0.06f * k_Cima,
                CabecaDoJogador(), CabecaDoJogador(), 34, 4);
    cena->Seguir(&MissaoDoMotoca::CabecaDoJogador, false, true);
    fala = cena->Falar(Voce(), "E o que eu ganho com isso?");
    co_await fala;

    Corte(false);
    cena->Plano(meio + 2.9f * lado + 1.55f * k_Cima, meio + 2.5f * lado + 1.5f * k_Cima, meio + 1.45f * k_Cima,
                meio + 1.45f * k_Cima, 40, 7);
    fala = cena->Falar(Motoca(), "Traz ela na carretinha pro desmanche, monta as peças que eu tenho lá, dá um banho "
                                 "no lava-rápido e me entrega rodando.");
    co_await fala;
    fala = cena->Falar(Motoca(), "Faz isso e eu te pago três mil. E mais: libero essa moto pra você comprar ou "
                                 "alugar quando quiser.");
    co_await fala;

    Corte(false);
    cena->Plano(cm() - 0.55f * dir - 0.36f * lado + 0.06f * k_Cima, cm() - 0.5f * dir - 0.3f * lado + 0.06f * k_Cima,
                CabecaDoJogador(), CabecaDoJogador(), 33, 3);
    cena->Seguir(&MissaoDoMotoca::CabecaDoJogador, false, true);
    fala = cena->Falar(Voce(), "Fechado. E a carretinha?");
    co_await fala;

    // With no vehicle to show, the last line simply plays over the previous framing.
    if (m_Carro) {
        const Ref<Transform> carro = m_Carro->transform();
        const Vec3 p = carro->position(), f = carro->forward(), r = carro->right();
        Corte(true);
        // Laid out on the vehicle's own axes: the camera stands ahead and to the right, while the
        // aim slides from 2.5 to 3.5 m behind its origin, towards the hitched trailer.
        cena->Plano(p + 4.5f * f + 6.5f * r + 2.6f * k_Cima, p + 2.5f * f + 5.5f * r + 2.2f * k_Cima,
                    p - 2.5f * f + 0.8f * k_Cima, p - 3.5f * f + 0.8f * k_Cima, 44, 5);
    }
    fala = cena->Falar(Motoca(), "Minha caminhonete tá ali do lado, já com a carretinha engatada. Marquei a moto no "
                                 "teu GPS. Vai lá!");
    co_await fala;

    PararGestos();
    Routine fim = cena->Terminar(0.3f, 0.45f);
    co_await fim;

    // Done by hand, since the routine goes on waiting for the bike and the cleanup would turn him
    // back only after that.
    giro.Devolver();
    KelsaTrabalhos::Avisos::Publicar(
        "VOZOZU ROVO: A moto tá marcada no GPS. Leva a caminhonete com a carretinha e traz ela pro desmanche.");
    Routine moto = NascerAMoto();
    co_await moto;
    Log::info("[Missao] conversa com o Motoca: missao aceita ({}).", RegistroDaMissao::Resumo());
}

// ---- Loading the bike that won't start ----

Routine MissaoDoMotoca::CenaCarregar() {
    // Asked before anything else, so a refused loading leaves no trace but a log entry.
    if (const std::optional<std::string> motivo = PorQueNaoCarrega()) {
        Log::info("[Missao] a carga da moto do Motoca nao comecou: {}.", *motivo);
        co_return;
    }
    const Ref<MotoDoMotoca> m = m_Moto;
    const Ref<CarretinhaDoJet> c = CarretinhaPerto();
    // He is at the bike now: the scene of finding it would send him to load it again.
    RegistroDaMissao::SetViuAMoto(true);

    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("a moto nao pega");
    Ref<SoundSource> ambiente;
    // The permission to mount is shared static state, so it has to be withdrawn however the scene
    // ends. The caption order and the ambient loop are put back with it.
    const Finally limpar([&cena, &ambiente] {
        *MotoDoMotoca::PodeMontarNaCena = false;
        if (cena) cena->LegendaPorCimaDoPreto(false);
        SonsDaMissao::Parar(ambiente);
    });
    cena->IgnorarNaLente(m->transform());
    if (const auto r = R()) ambiente = SonsDaMissao::Laco(r->Ambiente, transform(), 0.4f, 50, true);
    *MotoDoMotoca::PodeMontarNaCena = true;
    cena->Faixas(1);

    // Once the bike has been through a loading, trying to start it isn't played again; a short
    // shot with one line takes its place.
    if (RegistroDaMissao::Levantou()) {
        Corte(true);
        const Vec3 f = m->Frente(), s = cross(k_Cima, f), b = m->Centro();
        cena->Plano(b + 3.2f * s + 1.6f * f + 1.2f * k_Cima, b + 2.8f * s + 1.2f * f + 1.1f * k_Cima, b, b, 42, 3);
        Routine fala = cena->Falar(Voce(), "De volta pra carretinha, teimosa.");
        co_await fala;
    } else {
        Routine tentar = TentarLigar(cena, m);
        co_await tentar;
    }

    *MotoDoMotoca::PodeMontarNaCena = false;
    // The hoisting happens behind the black, told by sounds and one line, so it needs no
    // animation.
    Routine escurecer = cena->Escurecer(1, 0.45f);
    co_await escurecer;
    Routine carregar = CarregarNoPreto(cena, m, c);
    co_await carregar;

    if (const Ref<SceneObject> j = Jogador()) {
        m_GestosDoJogador = GestosDeConversa::Em(j, m->object(), 0.8f);
    }
    Corte(true);
    // Without a trailer no new shot is set, and the closing line is still spoken.
    if (c && c->Raiz()) {
        const Ref<Transform> raiz = c->Raiz();
        cena->IgnorarNaLente(raiz);
        const Vec3 r = raiz->position(), s = raiz->right(), f = raiz->forward();
        cena->Plano(r + 5 * s + 2.4f * k_Cima - 4 * f, r + 4.4f * s + 2.1f * k_Cima - 3.4f * f, r + 0.8f * k_Cima,
                    r + 0.9f * k_Cima, 44, 5);
    }
    Routine clarear = cena->Escurecer(0, 0.5f);
    co_await clarear;
    Routine fala = cena->Falar(Voce(), "Pronto, tá presa. Agora é levar pro desmanche do Motoca.");
    co_await fala;

    PararGestos();
    Routine fim = cena->Terminar(0.3f, 0.45f);
    co_await fim;
    Log::info("[Missao] a moto do Motoca nao pegou e foi na carretinha ({}).", RegistroDaMissao::Resumo());
}

// Does the whole loading while the screen is black: rider off, bike upright, latched to the
// trailer, ramp closed, player beside it. The caller has to darken the screen before and clear it
// after.
Routine MissaoDoMotoca::CarregarNoPreto(Ref<CenaDaMissao> cena, Ref<MotoDoMotoca> m, Ref<CarretinhaDoJet> c) {
    const Ref<LqmBikeDriveSource> ponte = m->Ponte();
    // The rider gets off before the bike is stood up and latched, since both steps move it.
    if (ponte && ponte->State() != LqmBikeDriveSource::RideState::OnFoot) {
        Routine descer = Descer(ponte);
        co_await descer;
    }

    // Lifts the caption above the black, so that the line spoken in the dark can be read.
    cena->LegendaPorCimaDoPreto(true);
    PalcoDasCenas::Som2D(&ReceitaDaMissao::Rangido, 0.6f);
    Routine espera = cena->Esperar(0.8f);
    co_await espera;

    PalcoDasCenas::Som2D(&ReceitaDaMissao::Metal, 0.5f);
    m->PorEmPe(m->transform()->position(), PalcoDasCenas::Rumo(m->Frente()), false);
    // Two physics steps let the bike take its upright pose before the trailer grabs it.
    co_await physicsStep();
    co_await physicsStep();

    if (c) {
        if (c->PrenderJa(m->transform(), ponte, std::string(MotoDoMotoca::NomeNaCena), "D")) {
            // Saved as 0 for the mission's own trailer and 1 for another one.
            RegistroDaMissao::SetCarretinha(c == m_Carretinha ? 0 : 1);
            // The slot is read back from the trailer and not assumed; "D", the one asked for, is
            // used only if it gives no answer.
            RegistroDaMissao::SetVaga(c->LadoDa(ponte.get()).value_or("D"));
            RegistroDaMissao::SetLugarDaMoto(Lugar::Carretinha);
        } else {
            Log::warning("[Missao] a carretinha nao prendeu a moto do Motoca: ela fica no chao.");
        }
    }
    // Set even when the trailer didn't take the bike, so the next loading skips the attempt to
    // start it.
    RegistroDaMissao::SetLevantou(true);

    if (const Asset<KelsaJet::ReceitaDoJet> jet = KelsaJet::ProdutoDoJet::Receita())
        SonsDaMissao::Tocar2D(jet->Guincho, 0.7f);
    Routine fala = cena->Falar(Voce(), "Um, dois... três! Sobe, teimosa!");
    co_await fala;

    PalcoDasCenas::Som2D(&ReceitaDaMissao::Metal, 0.9f);
    espera = cena->Esperar(0.5f);
    co_await espera;
    SonsDaMissao::Tocar2D(SonsDaMissao::Ferramenta(), 0.8f);
    espera = cena->Esperar(0.45f);
    co_await espera;
    SonsDaMissao::Tocar2D(SonsDaMissao::Ferramenta(), 0.6f);

    cena->LegendaPorCimaDoPreto(false);
    // The ramp is toggled, not closed outright, so it must be known to be open first; otherwise
    // this would open it.
    if (c && c->RampaAberta() && !c->PorQueNaoMexeNaRampa()) {
        c->AlternarRampa();
        PalcoDasCenas::Som2D(&ReceitaDaMissao::Rangido, 0.5f);
    }
    // Waits until the ramp is nearly shut, but at most 3 s, so a stuck one can't keep the screen
    // black for good.
    for (float esperou = 0; c && c->Abertura() > 0.02f && esperou < 3; esperou += Time::delta()) co_await nextFrame();

    if (c && c->Raiz()) {
        const Ref<Transform> raiz = c->Raiz();
        // Beside the trailer on its right, or at the nearest free spot that PorJogador finds,
        // facing the bike.
        PorJogador(raiz->position() + 1.9f * raiz->right() - 0.6f * raiz->forward(), m->Centro());
    }
    espera = cena->Esperar(0.3f);
    co_await espera;
}

// ---- The delivery ----

Routine MissaoDoMotoca::CenaDaEntrega() {
    // Stages everything behind the black, plays the reward dialogue, then darkens again to remove
    // the bike and close the mission before the result screen appears.
    if (!m_Moto) co_return;
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("a entrega");
    cena->IgnorarNaLente(m_Moto->transform());
    Routine escurecer = cena->Escurecer(1, 0.3f);
    co_await escurecer;

    const Ref<LqmBikeDriveSource> ponte = m_Moto->Ponte();
    // Gives the player up to 3 s to get off the bike, and goes on even if he hasn't.
    for (float esperou = 0; ponte && ponte->State() != LqmBikeDriveSource::RideState::OnFoot && esperou < 3;
         esperou += Time::delta())
        co_await nextFrame();

    const Ref<SceneObject> motoca = PalcoDasCenas::Motoca();
    Ref<SceneObject> j = Jogador();
    const Vec3 vp = Vendedor();
    const Vec3 deOnde = Plana((j ? j->transform()->position() : vp + Vec3::forward()) - vp);
    bool espelho = false;
    // Picks the side with room around the Motoca; `lado` follows its mirroring, so the spots and
    // shots below are the ones that were tested.
    const Vec3 dir = PalcoDaEntrega(vp, deOnde, j, motoca, m_Moto, espelho);
    const Vec3 lado = (espelho ? -1.0f : 1.0f) * cross(k_Cima, dir);

    Vec3 pm = vp + 3.2f * dir + 0.6f * lado;
    bool achou = false;
    const float chao = Chao(pm + 2 * k_Cima, 6, achou);
    if (achou) pm.y = chao;
    // A bike that still has a rider isn't moved, which is what remains when the wait above ran
    // out.
    if (!ponte || !ponte->Piloto()) m_Moto->PorEmPe(pm, PalcoDasCenas::Rumo(lado), true);

    Vec3 pj = vp + 1.7f * dir - 0.9f * lado;
    PorJogador(pj, vp);
    GiroDoMotoca giro = Lembrar(motoca);
    const Finally devolver([&giro] { giro.Devolver(); });
    giro.Virar(pm - vp);
    Gestos(j, motoca);
    // Two physics steps let the player and the bike settle before his place is measured.
    co_await physicsStep();
    co_await physicsStep();

    j = Jogador();
    if (j) {
        const Vec3 onde = j->transform()->position();
        const float longe = (onde - pj).flat().length();
        // PorJogador may have chosen another spot. Beyond 0.4 m the real one replaces the planned
        // one, so the shots centred between the two men still fit.
        if (longe > 0.4f) {
            Log::warning("[Missao] cena da entrega: o jogador ficou a {:.2f} m do lugar dele no palco.", longe);
            pj = onde;
        }
    }

    cena->Faixas(1);
    Corte(true);
    const Vec3 b = m_Moto ? m_Moto->Centro() : pm;
    cena->Plano(b - 2.6f * dir + lado + 0.3f * k_Cima, b - 2.2f * dir - 0.4f * lado + 0.35f * k_Cima, b + 0.1f * k_Cima,
                b + 0.2f * k_Cima, 40, 5);
    Routine clarear = cena->Escurecer(0, 0.45f);
    co_await clarear;
    Routine espera = cena->Esperar(2.2f);
    co_await espera;

    const Vec3 cm = motoca ? PosDaCabeca(motoca) : vp + k_Cima * k_AlturaDosOlhos;
    // The Motoca looks at the bike while he admires it and turns back to the player for the
    // payment.
    if (m_GestosDoMotoca && m_Moto) m_GestosDoMotoca->OlharPara = m_Moto->object();
    Corte(false);
    cena->Plano(cm + 1.25f * dir + 0.5f * lado + 0.05f * k_Cima, cm + 1.05f * dir + 0.4f * lado, cm, cm, 36, 4);
    Routine fala = cena->Falar(Motoca(), "HAHAHA! Olha isso, parceiro! Tá mais bonita que no dia que eu comprei!");
    co_await fala;

    if (m_GestosDoMotoca) m_GestosDoMotoca->OlharPara = j;
    Corte(false);
    const Vec3 meio = (vp + pj) * 0.5f;
    cena->Plano(meio + 2.9f * lado + 1.55f * k_Cima, meio + 2.5f * lado + 1.5f * k_Cima, meio + 1.4f * k_Cima,
                meio + 1.4f * k_Cima, 40, 6);
    fala = cena->Falar(Motoca(), "Você é dos meus. Toma aqui o combinado: três mil, limpinho.");
    co_await fala;

    Pagar();
    espera = cena->Esperar(0.6f);
    co_await espera;

    // Read before Desbloquear changes it, because the result text and the log need to know whether
    // this delivery unlocked the bike.
    const bool jaLiberada = MotoJaLiberada();
    if (!jaLiberada) {
        fala = cena->Falar(Motoca(), "E como prometido: liberei essa belezinha pra você. Quando quiser, é só comprar "
                                     "ou alugar.");
        co_await fala;
        Desbloquear();
    }

    Corte(false);
    cena->Plano(cm - 0.55f * dir - 0.36f * lado + 0.06f * k_Cima, cm - 0.5f * dir - 0.3f * lado + 0.06f * k_Cima,
                CabecaDoJogador(), CabecaDoJogador(), 34, 3);
    cena->Seguir(&MissaoDoMotoca::CabecaDoJogador, false, true);
    fala = cena->Falar(Voce(), "Valeu, Motoca! Tamo junto.");
    co_await fala;

    Corte(false);
    // Taken afresh, as the player may have moved since the scene began.
    const Vec3 cj = CabecaDoJogador();
    cena->Plano(cj + 0.55f * dir + 0.36f * lado + 0.06f * k_Cima, cj + 0.48f * dir + 0.3f * lado + 0.05f * k_Cima, cm,
                cm, 34, 3);
    cena->Seguir(&MissaoDoMotoca::CabecaDoJogador, true, false);
    fala = cena->Falar(Motoca(), "Fica de olho no celular. Quando aparecer outro trampo, eu te chamo.");
    co_await fala;

    PararGestos();
    // Darkened first, so the bike and the borrowed vehicles aren't seen to vanish.
    escurecer = cena->Escurecer(1, 0.35f);
    co_await escurecer;

    if (m_Moto) destroy(m_Moto->object().get());
    m_Moto = nullptr;
    DevolverOsVeiculos(true);
    giro.Devolver();
    // Raised before the log entries below, which print it as this delivery's number.
    RegistroDaMissao::SetVezesConcluida(RegistroDaMissao::VezesConcluida() + 1);
    RegistroDaMissao::SetEtapaAtual(Etapa::Concluida);
    SemGps();
    if (m_Objetivo) m_Objetivo->Mostrar(std::nullopt);
    Routine fim = cena->Terminar(0.01f, 0.5f);
    co_await fim;

    // A wallet that refused leaves the reward owed: the money is shown, and logged, only once it is in.
    const bool pago = RegistroDaMissao::Pago();
    std::string texto;
    if (pago) texto = "+ " + KelsaEconomia::Carteira::Formatar(int(ConfigDaMissao::Recompensa));
    // The separator appears only between two parts. A first delivery that was paid shows money and
    // unlock, an unpaid one only the unlock, and an unpaid repeat leaves the text empty.
    if (!jaLiberada) texto += (pago ? " · " : "") + PalcoDasCenas::NomeDaMoto() + " LIBERADA PARA COMPRAR OU ALUGAR";
    KelsaTrabalhos::TelaDeConclusao::MostrarComSom("MISSÃO CONCLUÍDA", "A MOTO DO VOZOZU ROVO", texto, {},
                                                   Color(1, 0.82f, 0.36f, 1));
    const char* liberada = jaLiberada ? ", MT07 ja estava liberada." : ", MT07 desbloqueada.";
    if (pago)
        Log::info("[Missao] missao do Motoca CONCLUIDA ({}a vez): pago {} centavos{}",
                  RegistroDaMissao::VezesConcluida(), ConfigDaMissao::Recompensa, liberada);
    else
        Log::info("[Missao] missao do Motoca CONCLUIDA ({}a vez): a carteira recusou a recompensa, fica devida{}",
                  RegistroDaMissao::VezesConcluida(), liberada);
}

} // namespace KelsaMissaoMotoca
