#include "Commands.h"
#include "Driver.h"

#include "engine/animation/AnimationClip.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"

// The hands at work, for pictures and checks: the mechanic's pose and the T's grips, held in front of him.

namespace drive {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaPersonagem::JogadorAtivo;
using KelsaXJ6::AnimacaoDeMecanicoXJ6;
using KelsaXJ6::AnimacaoDoT;

constexpr const char* kEnsaio = "Pose de ensaio do mecanico";
constexpr const char* kEtapas[] = {"Nada", "NaMao", "Encaixando", "Batendo", "Girando"};

/// The mission's own pose when the city has the mission, else one made here with its clips, lamp and sparks.
Ref<AnimacaoDeMecanicoXJ6> pose() {
    if (const Ref<KelsaXJ6::MissaoDaXJ6> missao = KelsaXJ6::MissaoDaXJ6::Instancia())
        if (const Ref<AnimacaoDeMecanicoXJ6> dela = missao->PoseDoMecanico()) return dela;
    if (const Ref<SceneObject> feita = Find::byName(kEnsaio)) return feita->get<AnimacaoDeMecanicoXJ6>();
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) throw StepFailed("there is no player");
    const Ref<SceneObject> objeto = SceneObject::create(kEnsaio);
    const Ref<AnimacaoDeMecanicoXJ6> feita = objeto->add<AnimacaoDeMecanicoXJ6>();
    feita->m_TrabalhoBaixo = Resources::load<AnimationClip>("Clips/XJ6/TrabalhoBaixo");
    feita->m_TrabalhoAlto = Resources::load<AnimationClip>("Clips/XJ6/TrabalhoAlto");
    if (const Ref<SceneObject> faiscas = Resources::loadTemplate("Macarico/Faiscas"))
        feita->m_Faiscas = clone(faiscas.get(), objeto.get())->getInChildren<ParticleSystem>();
    if (const Ref<SceneObject> luz = Resources::loadTemplate("Macarico/Luz"))
        feita->m_Luz = clone(luz.get(), objeto.get())->getInChildren<Light>(Inactive::Include);
    feita->Preparar(jogador);
    return feita;
}

/// A point ahead of his feet, so far out and so high.
Vec3 aFrente(float adiante, float altura) {
    const Ref<Transform> raiz = JogadorAtivo::Raiz();
    if (!raiz) throw StepFailed("there is no player");
    return raiz->position() + raiz->forward().flat().normalized() * adiante + Vec3(0, altura, 0);
}

void trabalhar(const Step& step) {
    const Ref<AnimacaoDeMecanicoXJ6> p = pose();
    const int qual = step.choice(0, {"cut", "low", "bomb", "carry", "off", "screw"});
    if (qual == 4) {
        p->Parar();
        p->MacaricoNaMao = false;
        return;
    }
    p->Parar();
    p->MacaricoNaMao = qual == 3;
    if (qual == 3) return;
    p->Alvo = qual == 1 ? aFrente(0.5f, 0.45f) : aFrente(0.55f, qual == 2 ? 1.05f : 1.0f);
    p->Progresso = step.number(1, 0.5f);
    p->Soldando = qual < 2;
    p->ArmandoBomba = qual == 2;
    p->Michando = qual == 5;
    p->Ativa = true;
}

/// The nearest bike within 12 m of him.
Ref<LqmBikeDriveSource> motoPerto() {
    const Ref<Transform> raiz = JogadorAtivo::Raiz();
    Ref<LqmBikeDriveSource> perto;
    float melhor = 12;
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas()) {
        const float d = distance(moto->transform()->position(), raiz->position());
        if (d < melhor) melhor = d, perto = moto;
    }
    if (!perto) throw StepFailed("no bike within 12 m of him");
    return perto;
}

/// Stands him by the bike's left, facing its ignition, and seats the T there as the lock-pick does.
void encaixar() {
    const Ref<LqmBikeDriveSource> moto = motoPerto();
    Vec3 centro, eixo;
    if (!KelsaBikeIntegration::ChaveDaMoto::PontoDaChave(moto, centro, eixo))
        throw StepFailed("the bike has no ignition to find");
    const Transform& raiz = *moto->transform();
    const Vec3 lugar = (centro - raiz.right() * 0.55f - raiz.forward() * 0.15f).withY(raiz.position().y);
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    jogador->get<onfoot::CharacterMotor>()->place(lugar, Quat::look((centro - lugar).flat()));
    const Ref<AnimacaoDoT> t = AnimacaoDoT::Garantir();
    t->Carregar(jogador);
    t->Encaixar(jogador, moto->AlvoDaMaoDireita()->parent(), centro, eixo, raiz.forward(), std::nullopt);
}

void segurarOT(const Step& step) {
    const int qual = step.choice(0, {"carry", "seat", "hit", "miss", "turn", "off"});
    const Ref<AnimacaoDoT> t = AnimacaoDoT::Garantir();
    switch (qual) {
    case 0: return t->Carregar(JogadorAtivo::Objeto());
    case 1: return encaixar();
    case 2:
    case 3:
        if (!t->Pronto()) throw StepFailed("the T is not seated and ready");
        return t->Bater(qual == 2);
    case 4: return t->Girar(nullptr);
    default: return t->Guardar();
    }
}

} // namespace

/// Whether a hand holds the T round the bar or the stem: the right one while seating it, the left while the right
/// slaps, both through the turn until they let go.
bool segura(const AnimacaoDoT& t, bool direita) {
    using Etapa = AnimacaoDoT::Etapa;
    if (!t.Modelo()) return false;
    if (t.Agora == Etapa::Girando) return t.Girado < 90;
    return t.Agora == (direita ? Etapa::Encaixando : Etapa::Batendo);
}

void addWorkPoseCommands(Driver& driver) {
    driver.addCommand("workpose cut|low|bomb|carry|screw|off [PROGRESS]", trabalhar);
    driver.addCommand("tpose carry|seat|hit|miss|turn|off", segurarOT);
    // The smallest gap of any finger to the T of a hand that holds it, over the frames since it was read.
    const auto gap = std::make_shared<float>(std::numeric_limits<float>::max());
    driver.beforeFrame.add([gap] {
        const Ref<AnimacaoDoT> t = AnimacaoDoT::Instancia();
        if (!t) return;
        for (const AnimacaoDoT::Braco* braco : {&t->m_D, &t->m_E})
            if (segura(*t, braco->direita))
                *gap = std::min(*gap, -KelsaXJ6::MaoNoCilindro::MaisFundo(braco->dedos, t->m_CapsT, 2, t->m_Escala));
    });
    driver.addField("tgap", [gap] {
        const float value = std::exchange(*gap, std::numeric_limits<float>::max());
        return value == std::numeric_limits<float>::max() ? Json() : Json(value);
    });
    driver.addField("tpose", [] {
        const Ref<AnimacaoDoT> t = AnimacaoDoT::Instancia();
        if (!t) return Json();
        Json estado = Json::object();
        estado.set("stage", std::string(kEtapas[int(t->Agora)]));
        estado.set("palmerror", t->ErroDoUltimoImpacto);
        estado.set("reach", std::max(t->EsticadoDireito(), t->EsticadoEsquerdo()));
        return estado;
    });
}

} // namespace drive
