/*
 * Plays a gesture in which the rider's left hand leaves the grip, turns the bike's key and
 * returns, with a caller's callback run halfway through the turn. Girar either runs the callback
 * at once or starts the gesture; onLateUpdate then follows the clock, fires the callback, poses
 * the body and finishes through Terminar. A single instance holds the one gesture in progress, and
 * its m_Moto doubles as the running flag. Key positions are measured per model and kept in the
 * space of the right hand target's parent, so bikes of one model share them.
 */
#include "game/bike/hands/ChaveDaMoto.h"

#include "engine/animation/Animator.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/hands/ManetesDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaBikeIntegration {
namespace {

using HB = HumanBone;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::VeiculoDaGaragem;

Static<std::map<std::string, ChaveDaMoto::Ignicao, std::less<>>> s_Ignicoes;
// This map and the next keep empty results as well, so a bike with no known model or no marker is
// not searched again before NoBoot.
Static<std::map<Ref<LqmBikeDriveSource>, std::string>> s_Modelos;
Static<std::map<Ref<LqmBikeDriveSource>, Ref<Transform>>> s_Marcas;
Static<Ref<ChaveDaMoto>> s_Instancia;

// Halfway through the turn Suave gives 0.5, so the key angle is zero in either direction when the
// callback runs.
constexpr float kMeio = ChaveDaMoto::k_Ida + ChaveDaMoto::k_Giro / 2;
constexpr float kFim = ChaveDaMoto::k_Ida + ChaveDaMoto::k_Giro + ChaveDaMoto::k_Volta;

// Eases with no speed at either end, so the hand neither starts nor stops with a jerk: 0.25 gives
// 0.15625 and 0.5 gives 0.5.
float Suave(float x) {
    x = math::clamp01(x);
    return x * x * (3 - 2 * x);
}

std::string Aparado(std::string_view texto) {
    const auto inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string_view::npos) return {};
    const auto fim = texto.find_last_not_of(" \t");
    return std::string(texto.substr(inicio, fim - inicio + 1));
}

/// The bike's up turned back 22 degrees about its right: the key of a lock that faces the rider.
Vec3 EixoPadrao(const Transform& moto) {
    return (Quat::angleAxis(-22, moto.right()) * moto.up()).normalized();
}

/// Where a finger bone points: at the next bone, else its first child, else where the previous one was wanted.
Vec3 DirecaoDoOsso(const Transform& osso, const Transform* seguinte, Vec3 anterior) {
    if (seguinte) return seguinte->position() - osso.position();
    if (osso.childCount() > 0) {
        const Vec3 filho = osso.child(0)->position() - osso.position();
        if (filho.length() > 0.001f) return filho;
    }
    return anterior;
}

// Turns the bone in world space by a share of the way from one direction to the other. Its
// children swing along, so chains must be aimed from the root outwards, reading positions again
// after each call.
void Apontar(Transform& osso, Vec3 atual, Vec3 desejada, float peso) {
    if (atual.lengthSquared() < 1e-10f || desejada.lengthSquared() < 1e-10f) return;
    const Quat giro = slerp(Quat::identity(), Quat::fromTo(atual, desejada), peso);
    osso.setRotation(giro * osso.rotation());
}

// The part of v square to sem, which must be of unit length: (2, 3, 0) without (1, 0, 0) is (0, 3,
// 0).
Vec3 Pedaco(Vec3 v, Vec3 sem) {
    return v - sem * dot(v, sem);
}

} // namespace

// While true, Girar ignores requests, and a gesture under way ends without running a callback that
// is still waiting.
Static<bool> ChaveDaMoto::s_Travada;

void ChaveDaMoto::NoBoot() {
    *s_Instancia = nullptr;
    (*s_Ignicoes).clear();
    (*s_Modelos).clear();
    (*s_Marcas).clear();
}

Ref<ChaveDaMoto> ChaveDaMoto::Instancia() {
    if (!*s_Instancia) {
        const Ref<SceneObject> objeto = SceneObject::create("Chave da Moto");
        objeto->keepAcrossScenes();
        *s_Instancia = objeto->add<ChaveDaMoto>();
    }
    return *s_Instancia;
}

void ChaveDaMoto::onDestroy() {
    // Another copy being destroyed must not clear the pointer to the live one.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

bool ChaveDaMoto::Girando() {
    return *s_Instancia && (*s_Instancia)->m_Moto;
}

bool ChaveDaMoto::GirandoNa(Ref<LqmBikeDriveSource> moto) {
    return moto && Girando() && (*s_Instancia)->m_Moto == moto;
}

// Rises during k_Ida, stays at 1 for the whole turn and falls during k_Volta; past the end the
// clamp in Suave holds it at 0.
float ChaveDaMoto::PesoNoTempo(float t) {
    if (t < k_Ida) return Suave(t / k_Ida);
    if (t < k_Ida + k_Giro) return 1;
    return 1 - Suave((t - k_Ida - k_Giro) / k_Volta);
}

float ChaveDaMoto::AnguloNoTempo(float t, bool ligando) {
    const float giro = t < k_Ida ? 0 : Suave((t - k_Ida) / k_Giro);
    // Centred on zero, from minus half of k_GiroDaChave to plus half when switching on, and the
    // reverse when switching off. A quarter into the turn, switching on gives 0.15625 - 0.5, or
    // -0.34375 of the full turn.
    return ((ligando ? giro : 1 - giro) - 0.5f) * k_GiroDaChave;
}

float ChaveDaMoto::PesoDaMaoNaChave(Ref<LqmBikeDriveSource> moto) {
    if (!GirandoNa(moto)) return 0;
    return PesoNoTempo(Time::now() - (*s_Instancia)->m_Inicio);
}

bool ChaveDaMoto::Travada() {
    return *s_Travada;
}

// A request made during another gesture is dropped, callback included. If the rider is in no state
// to show the gesture, the callback runs immediately instead, so the key still works.
void ChaveDaMoto::Girar(Ref<LqmBikeDriveSource> moto, Callback<> acao) {
    if (!acao || Girando() || *s_Travada) return;
    if (!moto || !moto->Montado() || moto->Caida() || moto->PesoDoPiloto() < 0.999f || !moto->AnimadorDoPiloto())
        return acao();
    Instancia()->Comecar(moto, std::move(acao));
}

void ChaveDaMoto::Cancelar(bool fazerAAcao) {
    if (!Girando()) return;
    ChaveDaMoto& chave = **s_Instancia;
    // Marking the callback as done is what keeps Terminar from running it; one that has already
    // run is not repeated in either case.
    if (!fazerAAcao) chave.m_Fez = true;
    chave.Terminar();
}

void ChaveDaMoto::Comecar(Ref<LqmBikeDriveSource> moto, Callback<> acao) {
    m_Moto = moto;
    m_Acao = std::move(acao);
    m_Inicio = Time::now();
    m_Fez = false;
    const Ref<LqmBikeEngineSound> motor = moto->m_Ignicao;
    // Decided once, before the callback can change the engine's state, so the key keeps turning
    // the same way to the end. A bike with no sound component counts as switching on.
    m_Ligando = !(motor && motor->PodeDesligar());
    if (moto->AnimadorDoPiloto() != m_Animador) AdotarOssos(moto->AnimadorDoPiloto());
    MedirPinca();
    m_Cabeca = CabecaDaChave(moto);
    const bool marcada = TemPointT(moto);
    m_ClaviculaMaxima = marcada ? k_ClaviculaNoPointT : k_ClaviculaMaxima;
    m_InclinacaoMaxima = marcada ? k_InclinacaoNoPointT : k_InclinacaoMaxima;
}

void ChaveDaMoto::Terminar() {
    // Cleared first, so that an action that asks for another gesture finds this one over.
    const Callback<> acao = m_Acao;
    // A gesture cut short before its middle, by a fall for instance, still runs the callback; only
    // setting m_Fez beforehand suppresses it.
    const bool fazer = !m_Fez;
    m_Fez = true;
    m_Moto = nullptr;
    m_Acao = nullptr;
    if (fazer && acao) acao();
}

void ChaveDaMoto::AdotarOssos(Ref<Animator> animador) {
    m_Animador = animador;
    const auto osso = [&](HB papel) { return animador ? animador->bone(papel) : nullptr; };
    m_Clavicula = osso(HB::LeftShoulder);
    m_Ombro = osso(HB::LeftUpperArm);
    m_Cotovelo = osso(HB::LeftLowerArm);
    m_Mao = osso(HB::LeftHand);
    m_Cintura = osso(HB::Spine);
    m_OmbroD = osso(HB::RightUpperArm);
    m_CotoveloD = osso(HB::RightLowerArm);
    m_MaoD = osso(HB::RightHand);
    // Three joints per finger in a row, thumb first: index 7 is finger 2, joint 1. The index
    // finger starts at 3, the middle at 6 and the little at 12.
    for (int i = 0; i < 15; ++i) m_Dedos[size_t(i)] = osso(fingerBone(0, i / 3, i % 3));
}

// Finds where the closed pinch sits relative to the wrist by really closing the fingers, reading
// the point and putting the rotations back. Pose needs this offset before the fingers have closed.
void ChaveDaMoto::MedirPinca() {
    m_PincaNaMao = Vec3();
    if (!m_Mao) return;
    for (size_t i = 0; i < 15; ++i)
        if (m_Dedos[i]) m_DedosAntes[i] = m_Dedos[i]->localRotation();
    const Vec3 pinca = Dedos(1);
    // Only rotation is undone, not scale, so the offset stays in world lengths, as Pose expects
    // when it rotates it back.
    m_PincaNaMao = m_Mao->rotation().inverse() * (pinca - m_Mao->position());
    for (size_t i = 0; i < 15; ++i)
        if (m_Dedos[i]) m_Dedos[i]->setLocalRotation(m_DedosAntes[i]);
}

void ChaveDaMoto::onLateUpdate() {
    if (!m_Moto) {
        if (m_Acao) m_Acao = nullptr; // a bike destroyed mid-gesture
        return;
    }
    if (*s_Travada) {
        m_Fez = true;
        return Terminar();
    }
    const LqmBikeDriveSource& moto = *m_Moto;
    // The conditions of Girar must hold throughout; a change of animator also ends the gesture,
    // since the adopted bones belong to the old one.
    if (!moto.Montado() || moto.Caida() || moto.PesoDoPiloto() < 0.999f || moto.AnimadorDoPiloto() != m_Animador ||
        !m_Ombro || !m_Cotovelo || !m_Mao || !m_MaoD)
        return Terminar();
    const float t = Time::now() - m_Inicio;
    if (t >= kMeio && !m_Fez) {
        // Marked and copied before the call, because the callback may call Cancelar, which clears
        // m_Acao and must not run it a second time.
        m_Fez = true;
        const Callback<> acao = m_Acao;
        if (acao) acao();
        // The callback itself may have ended the gesture, leaving nothing to pose.
        if (!m_Moto) return;
    }
    if (t >= kFim) return Terminar();
    Pose(PesoNoTempo(t), AnguloNoTempo(t, m_Ligando));
}

// Where the key is

Vec3 ChaveDaMoto::IgnicaoPorModelo(const std::string& modelo) {
    // Offsets from the midpoint between the hand targets along the bike's right, up and forward,
    // for use when there is no PointT. The last line's default is 0.1 below and 0.12 ahead of that
    // midpoint.
    if (modelo == "Vevir") return {0.003f, -0.215f, 0.281f};
    if (modelo == "s1000rr") return {-0.008f, 0.066f, 0.133f};
    if (modelo == "ZJ6") return {-0.009f, -0.078f, 0.177f};
    if (modelo == "AfricaTwin") return {0.003f, -0.136f, 0.179f};
    return {0, -0.1f, 0.12f};
}

// A garage vehicle's id decides first and bypasses the cache. Otherwise the names of the bike and
// its parents are tried, nearest first, until the catalogue loads one; if none loads, the model is
// an empty string.
std::string ChaveDaMoto::ModeloDe(Ref<LqmBikeDriveSource> moto) {
    if (!moto) return {};
    if (const Ref<VeiculoDaGaragem> garagem = moto->getInParent<VeiculoDaGaragem>(Inactive::Include);
        garagem && !garagem->Id().empty())
        return CatalogoDeVeiculos::ModeloDe(garagem->Id());
    if (const auto achado = (*s_Modelos).find(moto); achado != (*s_Modelos).end()) return achado->second;
    std::string modelo;
    const auto carrega = [&](const std::string& nome) {
        if (nome.empty() || nome == "Clone") return false;
        const std::string candidato = CatalogoDeVeiculos::ModeloDe(nome);
        if (!CatalogoDeVeiculos::CarregarModelo(nome)) return false;
        modelo = candidato;
        return true;
    };
    for (Ref<Transform> t = moto->transform(); t && modelo.empty(); t = t->parent()) {
        const std::string_view nome = t->object()->name();
        const auto abre = nome.rfind('(');
        // The last bracketed part is tried before the whole name: "Moto (Vevir)" yields "Vevir".
        // With no closing bracket, the rest of the name is taken.
        if (abre != std::string_view::npos) {
            const auto fecha = nome.find(')', abre);
            const std::string dentro =
                Aparado(nome.substr(abre + 1, (fecha == std::string_view::npos ? nome.size() : fecha) - abre - 1));
            if (!dentro.empty() && carrega(dentro)) break;
        }
        std::string semClone(nome);
        // "Vevir(Clone)" gets here because carrega refuses "Clone", and is then tried as "Vevir".
        for (auto p = semClone.find("(Clone)"); p != std::string::npos; p = semClone.find("(Clone)"))
            semClone.erase(p, 7);
        carrega(Aparado(semClone));
    }
    (*s_Modelos)[moto] = modelo;
    return modelo;
}

Ref<Transform> ChaveDaMoto::MarcaDe(Ref<LqmBikeDriveSource> moto) {
    if (!moto) return nullptr;
    const auto achado = (*s_Marcas).find(moto);
    if (achado != (*s_Marcas).end()) return achado->second;
    return (*s_Marcas)[moto] = moto->transform()->findDeep("PointT");
}

std::optional<ChaveDaMoto::Ignicao> ChaveDaMoto::MedirNoModelo(const std::string& modelo,
                                                               Ref<LqmBikeDriveSource> viva) {
    Ref<LqmBikeDriveSource> ponte;
    if (const Ref<SceneObject> carregado = CatalogoDeVeiculos::CarregarModelo(modelo))
        ponte = carregado->getInChildren<LqmBikeDriveSource>(Inactive::Include);
    // A template has not made its hand targets yet: a live copy of the model measures the same.
    if (!ponte || !ponte->AlvoDaMaoDireita() || !ponte->AlvoDaMaoEsquerda()) ponte = viva;
    if (!ponte || !ponte->AlvoDaMaoDireita() || !ponte->AlvoDaMaoEsquerda() || !ponte->AlvoDaMaoDireita()->parent())
        return std::nullopt;
    const Transform& raiz = *ponte->transform();
    // The result is stored relative to this parent, so it can be placed on another bike of the
    // model wherever that bike stands.
    const Transform& quadro = *ponte->AlvoDaMaoDireita()->parent();
    Vec3 centro, eixo = EixoPadrao(raiz);
    const Ref<Transform> marca = raiz.findDeep("PointT");
    if (marca) {
        centro = marca->position();
        // A marker within 1 degree of the bike's own up says nothing about the lock's tilt, so the
        // default axis stays.
        if (angle(marca->up(), raiz.up()) >= 1) eixo = marca->up();
    } else {
        const Vec3 d = IgnicaoPorModelo(modelo);
        centro = (ponte->AlvoDaMaoEsquerda()->position() + ponte->AlvoDaMaoDireita()->position()) / 2 +
                 raiz.right() * d.x + raiz.up() * d.y + raiz.forward() * d.z;
    }
    Ignicao ignicao;
    ignicao.Ponto = quadro.inverseTransformPoint(centro);
    ignicao.Eixo = quadro.inverseTransformDirection(eixo).normalized();
    ignicao.Cabeca = marca ? k_CabecaNoPointT : k_CabecaDaChave;
    ignicao.Marcada = bool(marca);
    return ignicao;
}

// Gives the key's point and unit axis in world space, or false with both zeroed when the right
// hand target or its parent is absent. A failed measurement is not stored, so the next call tries
// again.
bool ChaveDaMoto::PontoDaChave(Ref<LqmBikeDriveSource> moto, Vec3& centro, Vec3& eixo) {
    centro = eixo = Vec3();
    if (!moto || !moto->AlvoDaMaoDireita() || !moto->AlvoDaMaoDireita()->parent()) return false;
    const Transform& quadro = *moto->AlvoDaMaoDireita()->parent();
    const std::string modelo = ModeloDe(moto);
    auto achado = (*s_Ignicoes).find(modelo);
    if (achado == (*s_Ignicoes).end())
        if (const std::optional<Ignicao> medida = MedirNoModelo(modelo, moto))
            achado = (*s_Ignicoes).emplace(modelo, *medida).first;
    if (achado == (*s_Ignicoes).end()) {
        const Transform& raiz = *moto->transform();
        const Vec3 direita = moto->AlvoDaMaoDireita()->position();
        // Measuring needs both hand targets, so a bike without the left one arrives here and uses
        // the right one alone as the midpoint.
        const Vec3 meio = moto->AlvoDaMaoEsquerda() ? (moto->AlvoDaMaoEsquerda()->position() + direita) / 2 : direita;
        const Vec3 d = IgnicaoPorModelo(modelo);
        centro = meio + raiz.right() * d.x + raiz.up() * d.y + raiz.forward() * d.z;
        eixo = EixoPadrao(raiz);
        return true;
    }
    const Ignicao& ignicao = achado->second;
    centro = quadro.transformPoint(ignicao.Ponto);
    eixo = quadro.transformDirection(ignicao.Eixo.normalized()).normalized();
    // The bike's own marker overrides the shared point; the axis still comes from the model's
    // measurement.
    if (ignicao.Marcada)
        if (const Ref<Transform> marca = MarcaDe(moto)) centro = marca->position();
    return true;
}

float ChaveDaMoto::CabecaDaChave(Ref<LqmBikeDriveSource> moto) {
    const auto achado = (*s_Ignicoes).find(ModeloDe(moto));
    return achado == (*s_Ignicoes).end() ? k_CabecaDaChave : achado->second.Cabeca;
}

bool ChaveDaMoto::TemPointT(Ref<LqmBikeDriveSource> moto) {
    const auto achado = (*s_Ignicoes).find(ModeloDe(moto));
    return achado != (*s_Ignicoes).end() && achado->second.Marcada;
}

// The pose

bool ChaveDaMoto::EixosDaMao(Vec3& frente, Vec3& atravessado) const {
    const Ref<Transform>&indicador = m_Dedos[3], medio = m_Dedos[6], minimo = m_Dedos[12];
    if (!m_Mao || !indicador || !medio || !minimo) return false;
    // The hand's axes are taken from joint positions, wrist to middle finger and little finger to
    // index, so they do not depend on how the rig orients its bones.
    frente = medio->position() - m_Mao->position();
    if (frente.lengthSquared() < 1e-8f) return false;
    frente = frente.normalized();
    // Made square to frente, so the two can serve as a forward and an up in Quat::look.
    atravessado = Pedaco(indicador->position() - minimo->position(), frente);
    if (atravessado.lengthSquared() < 1e-8f) return false;
    atravessado = atravessado.normalized();
    return true;
}

// Closes the fingers into a pinch by the given weight and returns the world point between thumb
// and index where the key is held. The hand must already be in its final pose, as everything is
// measured from it. With no usable hand axes, it returns the wrist and moves nothing.
Vec3 ChaveDaMoto::Dedos(float peso) {
    Vec3 f, a;
    if (!EixosDaMao(f, a)) return m_Mao->position();
    for (int dedo = 1; dedo < 5; ++dedo) {
        Vec3 anterior = f;
        for (int junta = 0; junta < 3; ++junta) {
            Transform* osso = m_Dedos[size_t(dedo * 3 + junta)].get();
            if (!osso) break;
            const Transform* seguinte = junta < 2 ? m_Dedos[size_t(dedo * 3 + junta + 1)].get() : nullptr;
            // Each angle is counted from the hand's forward, not from the previous bone, so errors
            // do not add up along the finger.
            const Vec3 desejada = Quat::angleAxis(k_Dobra[dedo - 1][junta], a) * f;
            Apontar(*osso, DirecaoDoOsso(*osso, seguinte, anterior), desejada, peso);
            anterior = desejada;
        }
    }
    const float palma = distance(m_Mao->position(), m_Dedos[6]->position());
    // Distances scale with the palm, so the pinch suits hands of different sizes.
    const float folga = k_FolgaDaPinca * palma;
    const Vec3 base = m_Dedos[4] && m_Dedos[5] ? (m_Dedos[4]->position() + m_Dedos[5]->position()) / 2
                                               : m_Dedos[6]->position() + f * (0.4f * palma);
    const Vec3 alvo = base + a * folga;

    if (Transform* proximal = m_Dedos[0].get()) {
        const Vec3 desejada = ((alvo - proximal->position()).normalized() + a * 0.35f).normalized();
        if (m_Dedos[1]) Apontar(*proximal, m_Dedos[1]->position() - proximal->position(), desejada, peso);
    }
    Transform* meio = m_Dedos[1].get();
    Transform* ponta = m_Dedos[2].get();
    if (meio && ponta) {
        const auto fim = [&] {
            if (ponta->childCount() > 0 && distance(ponta->child(0)->position(), ponta->position()) > 0.001f)
                return ponta->child(0)->position();
            return ponta->position() + (ponta->position() - meio->position()) * 0.8f;
        };
        const float j = distance(meio->position(), ponta->position());
        // Aims a spot 55 percent along the last bone, rather than its very end, at the target.
        const float i = 0.55f * distance(ponta->position(), fim());
        const Vec3 ate = alvo - meio->position();
        const Vec3 dir = ate.normalized();
        // Keeps the distance within what the two lengths can form a triangle with, so the joint
        // can always be solved.
        const float r = math::clamp(ate.length(), math::abs(j - i) + 0.0001f, 0.999f * (j + i));
        Vec3 dobra = Pedaco(a, dir);
        if (dobra.lengthSquared() >= 1e-8f && j >= 0.0001f && i >= 0.0001f) {
            dobra = dobra.normalized();
            // Law of cosines for the middle joint: with j 3, i 4 and r 5, the cosine is 18 / 30 =
            // 0.6 and the sine 0.8, so the joint lies 1.8 along dir and 2.4 to the side.
            const float cosA = math::clamp((j * j + r * r - i * i) / (2 * j * r), -1, 1);
            const float sinA = std::sqrt(math::max(0, 1 - cosA * cosA));
            const Vec3 junta = meio->position() + (dir * cosA + dobra * sinA) * j;
            Apontar(*meio, ponta->position() - meio->position(), junta - meio->position(), peso);
            // Has to follow the turn of meio, which has just moved this bone; its position and end
            // are read again here.
            Apontar(*ponta, fim() - ponta->position(), meio->position() + dir * r - ponta->position(), peso);
        }
    }
    return base + a * (folga / 2);
}

// Finds the smallest turn about the pivot that brings the shoulder within reach of the target, or
// the limit if even that falls short. Callers first check that the shoulder is too far at zero.
// Twelve halvings narrow a limit of 40 degrees to about 0.01.
float ChaveDaMoto::Necessario(Vec3 pivo, Vec3 eixo, Vec3 alvo, float alcance, float limite) const {
    const Vec3 ombro = m_Ombro->position();
    const auto longe = [&](float graus) {
        return distance(pivo + Quat::angleAxis(graus, eixo) * (ombro - pivo), alvo) > alcance;
    };
    if (longe(limite)) return limite;
    float baixo = 0, alto = limite;
    for (int i = 0; i < 12; ++i) {
        const float meio = (baixo + alto) / 2;
        if (longe(meio))
            baixo = meio;
        else
            alto = meio;
    }
    return alto;
}

void ChaveDaMoto::Braco(Vec3 alvo, Vec3 polo) {
    Transform& ombro = *m_Ombro;
    Transform& cotovelo = *m_Cotovelo;
    Transform& mao = *m_Mao;
    // Kept so that the hand can ride along rigidly with the forearm once both bones have turned.
    const Quat maoNoAntebraco = cotovelo.rotation().inverse() * mao.rotation();
    const Vec3 o = ombro.position();
    const Vec3 d = alvo - o;
    if (d.lengthSquared() < 1e-6f) return;
    const float cima = distance(o, cotovelo.position()), baixo = distance(cotovelo.position(), mao.position());
    // Stopping at 0.995 of the arm's length leaves the elbow slightly bent, so it does not snap
    // straight.
    const float r = math::clamp(d.length(), math::abs(cima - baixo) + 0.001f, 0.995f * (cima + baixo));
    const Vec3 dn = d.normalized();
    Vec3 dobra = Pedaco(polo - o, dn);
    // With the pole on the line from shoulder to target there is no side to bend towards, so the
    // arm is left as it was.
    if (dobra.lengthSquared() < 1e-6f) return;
    dobra = dobra.normalized();
    const float cosA = math::clamp((cima * cima + r * r - baixo * baixo) / (2 * cima * r), -1, 1);
    const float sinA = std::sqrt(math::max(0, 1 - cosA * cosA));
    const Vec3 joelho = o + (dn * cosA + dobra * sinA) * cima;
    ombro.setRotation(Quat::fromTo(cotovelo.position() - o, joelho - o) * ombro.rotation());
    // Read again because turning the upper arm has moved the elbow and the hand.
    const Vec3 c = cotovelo.position();
    cotovelo.setRotation(Quat::fromTo(mao.position() - c, o + dn * r - c) * cotovelo.rotation());
    mao.setRotation(cotovelo.rotation() * maoNoAntebraco);
}

void ChaveDaMoto::Pose(float peso, float angulo) {
    Vec3 centro, eixo, f, a;
    if (peso <= 0 || !PontoDaChave(m_Moto, centro, eixo) || !EixosDaMao(f, a)) return;
    const Transform& moto = *m_Moto->transform();
    const Vec3 ombro = m_Ombro->position(), mao = m_Mao->position();

    Vec3 lateral = m_MaoD->position() - mao;
    lateral = lateral.lengthSquared() < 0.0001f ? moto.right() : lateral.normalized();
    Vec3 frente = Pedaco((mao + m_MaoD->position()) / 2 - ombro, lateral);
    frente = frente.lengthSquared() < 0.0001f * 0.0001f ? moto.forward() : frente.normalized();
    // The order of the product matters: forward (0, 0, 1) with right (1, 0, 0) gives up (0, 1, 0);
    // swapped, the arc below would dip instead of lifting the hand.
    const Vec3 cima = cross(frente, lateral).normalized();

    const Vec3 k = centro + eixo * m_Cabeca;
    Vec3 paraAChave = Pedaco(k - ombro, eixo);
    if (paraAChave.lengthSquared() < 1e-12f) paraAChave = Pedaco(frente, eixo);
    paraAChave = paraAChave.normalized();

    const Quat q = Quat::angleAxis(angulo, eixo);
    // The fingers point down the key's axis into the lock, tilted by k_PalmaNoBraco towards the
    // line of the arm to spare the wrist.
    const Vec3 d = slerp(-eixo, (k - ombro).normalized(), k_PalmaNoBraco).normalized();
    const Vec3 dedos = q * d;
    const Vec3 atravessado = q * cross(eixo, paraAChave).normalized();
    // Carries the hand's measured axes onto the wanted ones; q is already in both, so the hand
    // rolls with the key.
    const Quat giro = Quat::look(dedos, atravessado) * Quat::look(f, a).inverse();
    const Quat antes = m_Mao->rotation();
    const Quat alvoDaMao = giro * antes;

    const Vec3 o = alvoDaMao * m_PincaNaMao;
    const float w = math::clamp01(peso);
    const float arco = 4 * k_Arco * peso * (1 - peso);
    // At full weight the wrist sits at k - o, which puts the pinch exactly on the key. The arc is
    // zero at both ends and peaks at k_Arco at half weight; at 0.25 it is 0.75 of that.
    const Vec3 pulso = mao + (k - o - mao) * w + cima * arco;

    const float alcance =
        k_Alcance * (distance(ombro, m_Cotovelo->position()) + distance(m_Cotovelo->position(), m_Mao->position()));
    // The collarbone gives way first, and the waist leans only if the shoulder is still too far,
    // so short reaches leave the torso still.
    if (distance(m_Ombro->position(), pulso) > alcance && m_Clavicula) {
        const Vec3 pivo = m_Clavicula->position();
        Vec3 c = cross(m_Ombro->position() - pivo, pulso - pivo);
        if (c.lengthSquared() > 1e-8f) {
            c = c.normalized();
            const float graus = Necessario(pivo, c, pulso, alcance, m_ClaviculaMaxima);
            m_Clavicula->setRotation(Quat::angleAxis(graus, c) * m_Clavicula->rotation());
        }
    }
    if (distance(m_Ombro->position(), pulso) > alcance && m_Cintura && m_OmbroD && m_CotoveloD) {
        // Leaning carries the right arm too, so its hand pose is saved here and solved back onto
        // the grip afterwards.
        const Vec3 maoD = m_MaoD->position();
        const Quat giroD = m_MaoD->rotation();
        const float graus = Necessario(m_Cintura->position(), lateral, pulso, alcance, m_InclinacaoMaxima);
        m_Cintura->setRotation(Quat::angleAxis(graus, lateral) * m_Cintura->rotation());
        LqmBikeDriveSource::SolveTwoBoneIK(m_OmbroD.get(), m_CotoveloD.get(), m_MaoD.get(), maoD, 1);
        m_MaoD->setRotation(giroD);
    }

    const Vec3 cotovelo = m_Cotovelo->position();
    // The elbow's pole eases from where the elbow is now to a point outside the left shoulder and
    // slightly behind it; lateral runs from left hand to right, hence the minus.
    Braco(pulso, cotovelo + ((m_Ombro->position() - lateral * 0.4f - frente * 0.05f) - cotovelo) * w);
    // Blended from the rotation the hand had before the body moved, replacing the one Braco left
    // on it, and set before Dedos, which reads the hand's axes.
    m_Mao->setRotation(slerp(antes, alvoDaMao, peso));
    Dedos(peso);
    // Curled round the grip, the fingers would pass through it and the clutch blade as the hand lifts off and comes
    // back: the hands open them where they would.
    if (const Ref<ManetesDaMoto> manetes = m_Moto->get<ManetesDaMoto>())
        manetes->TirarDaManoplaEDaLamina(0, m_Animador);
}

} // namespace KelsaBikeIntegration
