/*
 * Animates a character using a T-shaped tool on a vehicle's ignition: holding it, seating it,
 * striking it with the palm and turning it. Callers change the phase through Carregar, Encaixar,
 * Bater and Girar, and onLateUpdate poses tool, body and arms for the current phase. Ignition
 * point and axes are stored relative to the followed transform, so the scene holds together if
 * that moves. After the turn the tool is left in place and follows the vehicle on its own, while
 * the character is released.
 */
#include "game/crime/lockpick/AnimacaoDoT.h"

#include "engine/animation/Animator.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/lockpick/CloseDoT.h"
#include "game/crime/lockpick/ModeloDoT.h"

#include <numbers>

namespace KelsaXJ6 {
namespace {

using KelsaPersonagem::JogadorAtivo;

Static<Ref<AnimacaoDoT>> s_Instancia;

} // namespace

Ref<AnimacaoDoT> AnimacaoDoT::Instancia() {
    return *s_Instancia;
}

Ref<AnimacaoDoT> AnimacaoDoT::Garantir() {
    // The new component registers itself in onCreate, and the return below reads that.
    if (!*s_Instancia) SceneObject::create("T da micha")->add<AnimacaoDoT>();
    return *s_Instancia;
}

void AnimacaoDoT::onCreate() {
    *s_Instancia = Ref<AnimacaoDoT>(this);
}

void AnimacaoDoT::onDisable() {
    // Puts the character's model back, so that a disabled animation doesn't leave it displaced.
    DevolverModelo();
}

void AnimacaoDoT::onDestroy() {
    DevolverModelo();
    // Cleared only if it still points here, so a newer instance isn't dropped.
    if ((*s_Instancia).get() == this) *s_Instancia = nullptr;
    if (m_T) destroy(m_T->object().get());
    m_T = nullptr;
    for (const Deixado& d : m_Deixados)
        if (d.T) destroy(d.T->object().get());
    m_Deixados.clear();
}

// Binds the player's animator and bones. The same player with a live animator counts as bound,
// which skips the lookup. On a non-humanoid the animator is cleared, so the next call tries again.
bool AnimacaoDoT::Prender(Ref<SceneObject> jogador) {
    if (!jogador) return false;
    if (jogador == m_Jogador && m_Anim) return true;
    m_Jogador = jogador;
    m_Anim = JogadorAtivo::AnimadorHumanoide(jogador.get());
    m_Escala = JogadorAtivo::EscalaHumana(jogador.get());
    if (!m_Anim || !m_Anim->isHumanoid()) {
        m_Anim = nullptr;
        return false;
    }
    m_E = NovoBraco(false);
    m_D = NovoBraco(true);
    m_Quadril = Osso(HumanBone::Hips);
    m_Coluna = Osso(HumanBone::Spine);
    m_Peito = Osso(HumanBone::Chest);
    m_PeitoAlto = Osso(HumanBone::UpperChest);
    m_Pescoco = Osso(HumanBone::Neck);
    m_Cabeca = Osso(HumanBone::Head);
    return m_E.mao && m_D.mao && m_E.cotovelo && m_D.cotovelo;
}

void AnimacaoDoT::GarantirModelo() {
    if (m_T) return;
    m_T = ModeloDoT::Criar(nullptr);
    m_T->object()->setName("T na mao");
}

void AnimacaoDoT::Carregar(Ref<SceneObject> jogador) {
    if (!Prender(std::move(jogador))) return;
    // Worked out before the model and the phase change below, or the pick-up sound would not play;
    // repeated calls while holding stay silent.
    const bool novo = !m_T || Agora != Etapa::NaMao;
    GarantirModelo();
    Agora = Etapa::NaMao;
    m_Desde = Time::now();
    if (novo) m_T->Tocar("t_pegar", 0.7f);
}

void AnimacaoDoT::Encaixar(Ref<SceneObject> jogador, Ref<Transform> seguir, Vec3 ignicao, Vec3 eixo, Vec3 frenteDaMoto,
                           std::optional<Vec3> lugarDoCorpo) {
    if (!Prender(std::move(jogador)) || !seguir) return;
    // Read before GarantirModelo creates the model. If the tool wasn't in the hand, it is put
    // there further down so that its path starts from the hand.
    const bool encaixarNaMao = !(Agora == Etapa::NaMao && m_T);
    GarantirModelo();

    m_Seguir = std::move(seguir);
    // Points and directions arrive in world space and are kept in the followed transform's space;
    // PoseNoMiolo converts them back each frame.
    m_IgnicaoLocal = m_Seguir->inverseTransformPoint(ignicao);
    m_EixoLocal = m_Seguir->inverseTransformDirection(eixo.normalized());
    // Flattened against the axis, so that the bar lies at right angles to the shaft whatever the
    // vehicle's front direction is.
    m_BarraLocal = m_Seguir->inverseTransformDirection(projectOnPlane(frenteDaMoto, eixo).normalized());

    m_Fundo = k_FundoInicial;
    Girado = 0;
    m_Girou = false;
    m_AoGirar = nullptr;
    ErroDoUltimoImpacto = -1;
    // A time long past makes the previous strike count as finished; the same value below rules out
    // a wobble or a sinking motion at the start.
    m_BateuEm = -10;
    m_AlturaNoToque = 1;
    m_TortoDesde = -10;
    m_AfundouEm = -10;
    // No strike is pending, so Batendo registers no impact until Bater clears this.
    m_Impactou = true;
    m_TemDaEsquerda = m_TemDaDireita = false;
    m_DoPulsoABase = Vec3();
    m_Extra = 0;
    m_E.temCotovelo = m_D.temCotovelo = false;

    if (encaixarNaMao) PoseNaMao(0);
    // The start of the blend in Encaixando, taken once the tool is certainly in its hand pose.
    m_PosDeSaida = m_T->transform()->position();
    m_GiroDeSaida = m_T->transform()->rotation();

    const Vec3 aqui = m_Jogador->transform()->position();
    if (lugarDoCorpo) {
        m_PassoAlvo = (*lugarDoCorpo - aqui).flat();
        if (m_PassoAlvo.length() > k_PassoMaximo) m_PassoAlvo = m_PassoAlvo.normalized() * k_PassoMaximo;
    } else {
        const Vec3 d = (ignicao - aqui).flat();
        const float l = d.length();
        const Vec3 direcao = l > kShortestVector ? d / l : Vec3();
        // Steps towards the ignition until half a metre, scaled to the character, remains. At
        // scale 1 and 0.8 away that is 0.3, subject to the maximum; nearer than 0.5 gives no step.
        m_PassoAlvo = direcao * std::clamp(l - 0.5f * m_Escala, 0.0f, k_PassoMaximo);
    }

    Agora = Etapa::Encaixando;
    m_Desde = Time::now();
    m_T->object()->setActive(true);
}

bool AnimacaoDoT::Pronto() const {
    return Agora == Etapa::Batendo && Time::now() >= m_ProntoEm;
}

// Just starts the strike; Batendo applies the result when the palm lands, k_Queda later. Outside
// that phase the call is ignored.
void AnimacaoDoT::Bater(bool certo) {
    if (Agora != Etapa::Batendo) return;
    const float agora = Time::now();
    // Must precede the new m_BateuEm, from which the height is computed. A strike begun while the
    // hand is still rising then falls from where it is, without a jump.
    m_AlturaNoToque = AlturaDaPalma(agora);
    m_Certo = certo;
    m_BateuEm = agora;
    m_Impactou = false;
}

void AnimacaoDoT::Girar(std::function<void()> fim) {
    if (Agora != Etapa::Batendo) {
        // Outside the striking phase there is nothing to turn, yet the callback still runs, so a
        // caller waiting on it isn't stuck.
        if (fim) fim();
        return;
    }
    // Records the hands' poses according to the current phase, so it has to run before Agora
    // changes.
    GuardarPartida();
    m_AoGirar = std::move(fim);
    m_Girou = false;
    Girado = 0;
    Vec3 eixo, barra;
    PoseNoMiolo(0, eixo, barra);
    // Decides which end of the bar each hand takes, so that the arms don't cross.
    m_EsquerdaNoMais = dot(barra, Direita()) < 0;
    Agora = Etapa::Girando;
    m_Desde = Time::now();
}

// Ends the animation at any phase and drops a pending turn callback without calling it. Tools
// already left in an ignition stay.
void AnimacaoDoT::Guardar() {
    DevolverModelo();
    if (m_T) destroy(m_T->object().get());
    m_T = nullptr;
    Agora = Etapa::Nada;
    m_AoGirar = nullptr;
    m_Jogador = nullptr;
}

Vec3 AnimacaoDoT::Ignicao() const {
    return m_Seguir ? m_Seguir->transformPoint(m_IgnicaoLocal) : Vec3();
}

// Shaft and bar as two capsules in world space, for the hand's contact tests. They don't follow
// the tool, so they need refreshing after each move.
void AnimacaoDoT::CapsulasDoT() {
    if (!m_T) return;
    const Transform& t = *m_T->transform();
    const float c = ModeloDoT::Comprimento, b = ModeloDoT::MeiaBarra;
    m_CapsT[0] = Capsula(t.transformPoint({}), t.transformPoint({0, c, 0}), ModeloDoT::RaioDaHaste);
    m_CapsT[1] = Capsula(t.transformPoint({-b, c, 0}), t.transformPoint({b, c, 0}), ModeloDoT::RaioDaBarra);
}

void AnimacaoDoT::ColocarT(const PoseDoT& pose) {
    m_T->transform()->setPose(pose.pos, pose.rot);
}

void AnimacaoDoT::onLateUpdate() {
    // Runs before the idle test, since tools left behind must keep following when nothing is being
    // animated.
    AtualizarDeixados();
    if (Agora == Etapa::Nada) return;
    if (!m_T || !m_Jogador || !m_Anim || !m_D.cotovelo || !m_D.mao) {
        Agora = Etapa::Nada;
        return;
    }
    // The followed object is gone, so there is no ignition to pose against. Holding the tool
    // doesn't need one.
    if (Agora != Etapa::NaMao && !m_Seguir) return Guardar();
    const float t = Time::now() - m_Desde;
    switch (Agora) {
    case Etapa::NaMao: PoseNaMao(1); break;
    case Etapa::Encaixando: Encaixando(t); break;
    case Etapa::Batendo: Batendo(t); break;
    case Etapa::Girando: Girando(t); break;
    case Etapa::Nada: break;
    }
}

void AnimacaoDoT::PoseNaMao(float peso) {
    Transform& mao = *m_D.mao;
    Vec3 f, lado;
    // Without usable finger axes the tool just takes the hand bone's pose.
    if (!Eixos(m_D.mao, m_D.dedos, f, lado)) {
        m_T->transform()->setPose(mao.position(), mao.rotation());
        return;
    }
    const Vec3 n = cross(f, lado);
    const Quat giro = Quat::look(n, -f);
    const Vec3 pulso = mao.position();
    Vec3 p = pulso + (m_D.dedos[6]->position() - pulso) * 0.55f + n * (ModeloDoT::RaioDaBarra + 0.012f * m_Escala);
    const Vec3 topoNaMao = Vec3(0, ModeloDoT::Comprimento, 0);
    // The model's origin is the foot of the shaft and the bar is at Comprimento along y.
    // Subtracting the rotated top puts the bar, rather than the foot, at the palm.
    m_T->transform()->setPose(p + lado * k_NaBarra - giro * topoNaMao, giro);
    // Up to three pushes move the tool out of the palm, each by the measured depth plus 1 mm. p
    // moves along, because the fingers close around it.
    for (int i = 0; i < 3; ++i) {
        CapsulasDoT();
        Vec3 tirar;
        const float fundo = MaoNoCilindro::PenetracaoDaPalma(m_D.mao, m_D.dedos, m_Escala, m_CapsT, 2, tirar);
        if (fundo <= 0) break;
        if (tirar == Vec3()) tirar = -n;
        const Vec3 passo = -tirar * (fundo + 0.001f);
        m_T->transform()->setPosition(m_T->transform()->position() + passo);
        p += passo;
    }
    // The last push came after the loop's own refresh, so the capsules are updated again before
    // the fingers close on them.
    CapsulasDoT();
    MaoNoCilindro::Fechar(m_D.dedos, f, n, true, m_Escala, m_CapsT, 2, true, p, m_T->transform()->right(),
                          ModeloDoT::RaioDaBarra, k_Barra, Vec3(), Vec3(), Vec3(), peso);
}

// World pose of the seated tool, with the shaft along eixo and turned by Girado. barra is read
// from the final rotation, so it includes turn and wobble.
AnimacaoDoT::PoseDoT AnimacaoDoT::PoseNoMiolo(float balanco, Vec3& eixo, Vec3& barra) const {
    const Vec3 p = m_Seguir->transformPoint(m_IgnicaoLocal);
    eixo = m_Seguir->transformDirection(m_EixoLocal).normalized();
    const Vec3 bar = projectOnPlane(m_Seguir->transformDirection(m_BarraLocal), eixo).normalized();
    Quat rot = Quat::angleAxis(Girado, eixo) * Quat::look(cross(bar, eixo), eixo);
    if (std::abs(balanco) > 0.01f) rot = Quat::angleAxis(balanco, rot.forward()) * rot;
    barra = rot.right();
    const float k = math::clamp01((Time::now() - m_AfundouEm) / k_Contato);
    // m_Fundo already includes the latest hit; taking back the part not yet shown lets the tool
    // sink over k_Contato instead of jumping.
    float fundo = m_Fundo - k_PorAcerto * (1 - k);
    // Up to 2 mm of extra depth in mid-motion, back to none at the end.
    if (m_AfundouEm > 0) fundo += 0.002f * std::sin(k * std::numbers::pi_v<float>);
    return {p - eixo * fundo, rot};
}

void AnimacaoDoT::Encaixando(float t) {
    Vec3 eixo, barra;
    const PoseDoT sentado = PoseNoMiolo(0, eixo, barra);
    const float s = math::smooth01(t / k_Encaixe);
    // Aims 6 cm out along the shaft at first and closes in as s grows: 3 cm at s 0.5, seated at 1.
    const float u = (1 - s) * 0.06f;
    m_T->transform()->setPose(lerp(m_PosDeSaida, sentado.pos + sentado.rot.up() * u, s),
                              slerp(m_GiroDeSaida, sentado.rot, s));
    const Pegada direita = NaBarraDoLado(m_D, -k_NaBarra);
    Corpo(s, &direita, nullptr);
    PorBraco(m_D, direita, 1);
    Olhar(s);
    if (t < k_Encaixe) return;
    m_T->Tocar("t_encaixe", 0.8f);
    GuardarPartida();
    Agora = Etapa::Batendo;
    m_Desde = Time::now();
    // Strikes are reported ready only after the hands have had k_Pegar to move to their places,
    // the same time Batendo uses for that blend.
    m_ProntoEm = m_Desde + k_Pegar;
}

// 1 is the raised palm and 0 is contact. The fall speeds up: halfway through k_Queda, 75% of the
// starting height remains. It then rests for k_Contato and rises smoothly over k_Volta.
float AnimacaoDoT::AlturaDaPalma(float agora) const {
    const float d = agora - m_BateuEm;
    if (d < 0) return 1;
    if (d < k_Queda) return (1 - (d / k_Queda) * (d / k_Queda)) * m_AlturaNoToque;
    if (d < k_Queda + k_Contato) return 0;
    if (d < k_Queda + k_Contato + k_Volta) return math::smooth01((d - k_Queda - k_Contato) / k_Volta);
    return 1;
}

float AnimacaoDoT::Balanco() const {
    const float d = Time::now() - m_TortoDesde;
    if (d < 0 || d > 0.6f) return 0;
    // A wobble in degrees that dies away. By the 0.6 s cut-off it is down to about 0.1, so
    // stopping there doesn't show.
    return 7 * std::sin(42 * d) * std::exp(-7 * d);
}

void AnimacaoDoT::Batendo(float t) {
    Vec3 eixo, barra;
    ColocarT(PoseNoMiolo(Balanco(), eixo, barra));
    const float agora = Time::now();
    const float h = math::smooth01(t / k_Pegar);
    const Pegada haste = NaHaste(m_E);
    const Pegada palmada = Palmada(m_D, AlturaDaPalma(agora), eixo, barra);
    // The body is posed for the palm at contact height, so it doesn't bob with each strike.
    const Pegada emRepouso = Palmada(m_D, 0, eixo, barra);
    Corpo(1, &emRepouso, &haste);
    // With a recorded pose the hand blends from it at full weight. Coming from Encaixando there is
    // none for the left, so its weight fades in instead.
    if (m_TemDaEsquerda)
        PorBraco(m_E, Misturar(m_DaEsquerda, haste, h), 1);
    else
        PorBraco(m_E, haste, h);
    PorBraco(m_D, Misturar(m_DaDireita, palmada, m_TemDaDireita ? h : 1), 1);
    MedirPalma();
    if (!m_Impactou && agora - m_BateuEm >= k_Queda) {
        m_Impactou = true;
        // Measured after the arm is posed, so it tells how far the palm really ended from its
        // target.
        ErroDoUltimoImpacto = distance(BaseDaPalma(m_D), palmada.contato);
        if (m_Certo) {
            m_Fundo += k_PorAcerto;
            m_AfundouEm = agora;
            m_T->Tocar("t_batida", 1);
            CloseDoT::Tremer(0.012f);
        } else {
            m_TortoDesde = agora;
            m_T->Tocar("t_erro", 1);
            CloseDoT::Tremer(0.006f);
        }
    }
    Olhar(1);
}

void AnimacaoDoT::Girando(float t) {
    // The hands first travel to the bar for k_IrABarra, then the turn runs for k_Giro; 0.08 s
    // after it ends, the grip loosens over k_Soltar.
    const float a = math::smooth01((t - k_IrABarra) / k_Giro);
    Girado = 90 * a;
    const float r = math::clamp01((t - (k_IrABarra + k_Giro + 0.08f)) * (1 / k_Soltar));
    const float w = 1 - math::smooth01(r);
    const float s = math::smooth01(t / k_IrABarra);
    Vec3 eixo, barra;
    ColocarT(PoseNoMiolo(0, eixo, barra));
    const float ponta = 0.075f;
    const Pegada esquerda = NaBarraDoLado(m_E, m_EsquerdaNoMais ? ponta : -ponta);
    const Pegada direita = NaBarraDoLado(m_D, m_EsquerdaNoMais ? -ponta : ponta);
    Corpo(w, &direita, &esquerda);
    PorBraco(m_E, ArcoPorFora(m_TemDaEsquerda ? Misturar(m_DaEsquerda, esquerda, s) : esquerda, s), w);
    PorBraco(m_D, ArcoPorFora(m_TemDaDireita ? Misturar(m_DaDireita, direita, s) : direita, s), w);
    Olhar(w);
    if (a >= 1 && !m_Girou) {
        m_Girou = true;
        m_T->Tocar("t_giro", 1);
        CloseDoT::Tremer(0.006f);
        // Taken out of the member before the call, so the callback can start or end a phase
        // without touching the function that is running.
        const std::function<void()> fim = std::exchange(static_cast<std::function<void()>&>(m_AoGirar), nullptr);
        if (fim) fim();
    }
    // The callback may have changed the phase, in which case the tool isn't left behind here.
    if (r >= 1 && Agora == Etapa::Girando) Deixar();
}

// Saves where the hands are, so the next phase can blend from there. While seating, just the right
// hand is on the tool, so the left has nothing to save.
void AnimacaoDoT::GuardarPartida() {
    m_TemDaEsquerda = m_TemDaDireita = false;
    if (Agora == Etapa::Batendo) {
        Vec3 eixo, barra;
        PoseNoMiolo(0, eixo, barra);
        m_DaEsquerda = NaHaste(m_E);
        m_DaDireita = Palmada(m_D, AlturaDaPalma(Time::now()), eixo, barra);
        m_TemDaEsquerda = m_TemDaDireita = true;
    } else if (Agora == Etapa::Encaixando) {
        m_DaDireita = NaBarraDoLado(m_D, -k_NaBarra);
        m_TemDaDireita = true;
    }
}

void AnimacaoDoT::Deixar() {
    DevolverModelo();
    if (m_T && m_Seguir) {
        m_T->object()->setName("T no miolo");
        const Transform& t = *m_T->transform();
        // The tool passes to the list with its pose relative to the followed transform. Clearing
        // m_T makes the next use create a new model and keeps Guardar from destroying this one.
        m_Deixados.push_back({.T = m_T,
                              .Seguir = m_Seguir,
                              .Pos = m_Seguir->inverseTransformPoint(t.position()),
                              .Giro = m_Seguir->rotation().inverse() * t.rotation()});
        m_T = nullptr;
    }
    m_Jogador = nullptr;
    Agora = Etapa::Nada;
}

void AnimacaoDoT::AtualizarDeixados() {
    std::vector<Deixado>& deixados = m_Deixados;
    // Goes backwards so that erasing an entry doesn't make the loop skip its neighbour.
    for (size_t i = deixados.size(); i-- > 0;) {
        Deixado& d = deixados[i];
        if (!d.T) {
            deixados.erase(deixados.begin() + std::ptrdiff_t(i));
            continue;
        }
        // With its vehicle gone the tool has nothing to sit in and is destroyed.
        if (!d.Seguir) {
            destroy(d.T->object().get());
            deixados.erase(deixados.begin() + std::ptrdiff_t(i));
            continue;
        }
        // The tool isn't a child of what it follows, so hiding and showing are copied by hand.
        const bool ativo = d.Seguir->object()->activeInHierarchy();
        SceneObject& t = *d.T->object();
        if (t.activeSelf() != ativo) t.setActive(ativo);
        if (ativo) d.T->transform()->setPose(d.Seguir->transformPoint(d.Pos), d.Seguir->rotation() * d.Giro);
    }
}

void AnimacaoDoT::DevolverModelo() {
    // Restores the model's position only if it was displaced; clearing the flag makes a second
    // call harmless, as when onDisable is followed by onDestroy.
    if (m_Deslocado && m_Modelo) m_Modelo->setLocalPosition(m_ModeloLocal);
    m_Deslocado = false;
    m_Modelo = nullptr;
    m_Passo = Vec3();
    m_Extra = 0;
}

} // namespace KelsaXJ6
