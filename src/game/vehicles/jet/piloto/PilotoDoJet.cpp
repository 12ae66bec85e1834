// The ride itself: who may board, the character frozen into the seat, the controls taken over, the input passed to the
// jet, the actions of each phase on the banner, getting off and the one ending that gives everything back.
#include "game/vehicles/jet/PilotoDoJet.h"

#include "engine/animation/Animator.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Queries.h"
#include "engine/render/Camera.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "game/boot/Pausa.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/first_person/AjusteDaPrimeiraPessoa.h"
#include "game/controls/AlavancaDeToque.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/ModoPC.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/DinheiroSujo.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/police/Captura.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/TelaDoJet.h"

#include <cmath>

namespace KelsaJet {
namespace {

using KelsaPersonagem::JogadorAtivo;
using KelsaPersonagem::PrimeiraPessoa;
using KelsaTrabalhos::AcaoNoLugar;
using KelsaTrabalhos::AvisoDeAcao;

bool Segura(Key a, Key b) {
    return Keyboard::held(a) || Keyboard::held(b);
}

// Null, disabled and hidden components all count as inactive, so LerComando can take a missing
// touch control as zero.
bool Ativo(const Component* c) {
    return c && c->enabled() && c->object()->activeInHierarchy();
}

// Heading in degrees around the vertical axis: +Z gives 0 and +X gives 90. The height is ignored
// and f need not be normalised.
float Guinada(Vec3 f) {
    return math::atan2Deg(f.x, f.z);
}

// Appends without clearing, so TravarPersonagem can gather the jet and its trailer into one list.
// Inactive children are included.
void Colisores(const Ref<Transform>& raiz, std::vector<Ref<Collider>>& lista) {
    if (!raiz) return;
    for (const Ref<Collider>& c : raiz->getAllInChildren<Collider>(Inactive::Include)) lista.push_back(c);
}

} // namespace

// A damped spring. The speed is updated first and the position then uses the new speed, which
// keeps it steadier than the reverse order. From rest at X = 0 with alvo 1, frequencia 10,
// amortecimento 1 and dt 0.02, V becomes 2 and X becomes 0.04.
void PilotoDoJet::Mola::Passo(float alvo, float frequencia, float amortecimento, float dt) {
    V += (frequencia * frequencia * (alvo - X) - 2 * amortecimento * frequencia * V) * dt;
    X += V * dt;
}

void PilotoDoJet::NoBoot() {
    s_Atual = nullptr;
    *s_Clipes = std::array<Asset<AnimationClip>, 6>{};
    s_UltimaDeFora = Visao::Normal;
}

// The answer has three forms: no value means boarding is allowed, an empty string is a silent
// refusal, and a text is a refusal to show the player. OferecerAcoes reads the answers about
// releasing and securing the jet the same way.
std::optional<std::string> PilotoDoJet::PorQueNaoSobe(Ref<JetSki> jet) {
    if (!jet || *s_Atual || !JogadorAtivo::Objeto() || KelsaControles::Pausa::Pausado() ||
        ZavivuvAzuv::Captura::Prendendo() || KelsaDrone::ControleDoDrone::Atual() ||
        !KelsaVeiculos::GaragemDoJogador::JogadorAPe() || jet->Estado() == JetSki::Fase::Soltando ||
        jet->Estado() == JetSki::Fase::Prendendo)
        return std::string();
    if (KelsaXJ6::DinheiroSujo::Perseguido()) return "DESPISTE A POLÍCIA ANTES.";
    return std::nullopt;
}

// The ride lives on an object of its own. If Comecar fails it has not yet become the current
// rider, so destroying the object at once leaves nothing to give back.
bool PilotoDoJet::Subir(Ref<JetSki> jet) {
    if (const std::optional<std::string> motivo = PorQueNaoSobe(jet)) {
        if (!motivo->empty()) AvisoDeAcao::Segurar(*motivo, 2.5f);
        return false;
    }
    const Ref<SceneObject> objeto = SceneObject::create("Piloto do jet");
    const Ref<PilotoDoJet> piloto = objeto->add<PilotoDoJet>();
    if (piloto->Comecar(jet)) return true;
    destroyNow(objeto.get());
    return false;
}

// The checks that can refuse come first and change nothing outside this object. Past them the ride
// always starts, even if one of the setup steps throws.
bool PilotoDoJet::Comecar(Ref<JetSki> jet) {
    m_Jet = jet;
    m_Jogador = JogadorAtivo::Objeto();
    if (!m_Jet || !m_Jogador) return false;
    m_Loc = m_Jogador->get<onfoot::CharacterMotor>();
    if (!m_Loc) m_Loc = m_Jogador->getInChildren<onfoot::CharacterMotor>(Inactive::Include);
    if (!m_Loc) return false;

    // From here PorQueNaoSobe refuses any second rider until Encerrar clears this.
    s_Atual = Ref<PilotoDoJet>(this);
    const Ref<Transform> jogador = m_Jogador->transform();
    m_DePos = jogador->position();
    m_DeRot = jogador->rotation();
    m_Entrada = 0;
    m_Rumo = Guinada(m_Jet->transform()->forward());

    m_LigadaAntes = PrimeiraPessoa::Ligada();
    // First person carries over if it was already on; otherwise the ride takes the remembered
    // outside view.
    m_Visao = m_LigadaAntes ? Visao::Primeira : *s_UltimaDeFora;
    m_Saltar = true;

    m_AcaoSoltar = Callback<>(this, [this] {
        if (m_Jet && m_Jet->Soltar()) AvisoDeAcao::Segurar("SEGURA! O JET ESTÁ ESCORREGANDO PARA O MAR.", 2);
    });
    m_AcaoPrender = Callback<>(this, [this] {
        if (m_Jet && m_Jet->Prender()) AvisoDeAcao::Segurar("PRENDENDO O JET NA CARRETINHA...", 2.4f);
    });
    m_AcaoDescer = Callback<>(this, &PilotoDoJet::Descer);
    // A second owner for the DESCER offer, so it can stand beside the offer to release or secure
    // the jet, which is made under this component.
    m_DonoDoDescer = SceneObject::create("Descer do jet", object());
    m_Lados.reserve(3);

    // Each step is guarded on its own: if one throws, the error is logged and the others still
    // run. Code that follows must therefore cope with fields that a failed step left unset.
    for (void (PilotoDoJet::*passo)() : {&PilotoDoJet::TravarPersonagem, &PilotoDoJet::LigarPose,
                                         &PilotoDoJet::LigarCamera, &PilotoDoJet::LigarControles}) {
        try {
            (this->*passo)();
        } catch (...) {
            Log::exception("[Jet] subir");
        }
    }

    m_Jet->Pilotado = true;
    TelaDoJet::Velocidade(0);
    Log::info("[Jet] subiu no jet ({}).", m_Visao == Visao::Primeira ? "Primeira"
                                          : m_Visao == Visao::Longe  ? "Longe"
                                                                     : "Normal");
    return true;
}

// Takes the character away from normal movement, saving each setting before changing it so that
// Encerrar can restore it, then looks up the bones.
void PilotoDoJet::TravarPersonagem() {
    m_Handler = m_Jogador->getInChildren<onfoot::CharacterControls>(Inactive::Include);
    // With no handler this is true, so the motor still gets its input back at the end. A handler
    // found disabled stays disabled, and the motor's input is then left off too.
    m_DevolverHandler = !m_Handler || m_Handler->enabled();
    // An automatic walk still in progress is stopped before the controls go off, so it cannot keep
    // moving the character.
    if (const Ref<onfoot::MoveTowardsAbility> andar = m_Loc->ability<onfoot::MoveTowardsAbility>();
        andar && andar->isActive())
        andar->forceStop();
    if (m_Handler) m_Handler->setEnabled(false);
    m_Loc->setTakesGameplayInput(false);

    m_Gravidade = m_Loc->usesGravity;
    m_ColisaoH = m_ColisaoV = m_Loc->collides;
    m_Loc->usesGravity = false;
    m_Loc->collides = false;
    m_Loc->setMoveInput({0, 0});

    // He sits inside the jet's hull and, on the trailer, on its bed: none of it may push him.
    std::vector<Ref<Collider>> dele, doJet;
    Colisores(m_Jogador->transform(), dele);
    Colisores(m_Jet->transform(), doJet);
    if (const Ref<CarretinhaDoJet> carretinha = m_Jet->Carretinha()) Colisores(carretinha->Raiz(), doJet);
    // Every solid collider of the character is paired with every solid one of the jet and trailer,
    // so 5 against 20 makes 100 pairs. Each is recorded so that Encerrar undoes just these. The a
    // == b test matters if the two hierarchies overlap.
    for (const Ref<Collider>& a : dele) {
        if (!a || a->isTrigger()) continue;
        for (const Ref<Collider>& b : doJet) {
            if (!b || b->isTrigger() || a == b) continue;
            Physics::setIgnored(a.get(), b.get(), true);
            m_Ignorados.emplace_back(a, b);
        }
    }

    m_Anim = JogadorAtivo::AnimadorHumanoide(m_Jogador.get());
    // Without a humanoid rig the bone fields stay unset, but the movement lock and the ignored
    // collisions above are already in place.
    if (!m_Anim || !m_Anim->isHumanoid()) return;
    const auto osso = [this](HumanBone qual) { return m_Anim->bone(qual); };
    m_Quadril = osso(HumanBone::Hips);
    m_Coluna = osso(HumanBone::Spine);
    m_Pescoco = osso(HumanBone::Neck);
    m_Cabeca = osso(HumanBone::Head);
    // Relies on the 15 finger bones of each hand being consecutive in HumanBone, starting at the
    // proximal thumb.
    for (int i = 0; i < 15; ++i) {
        m_DedosDaMaoE[size_t(i)] = osso(HumanBone::LeftThumbProximal + i);
        m_DedosDaMaoD[size_t(i)] = osso(HumanBone::RightThumbProximal + i);
    }
    m_DedosDoPeE = osso(HumanBone::LeftToes);
    m_DedosDoPeD = osso(HumanBone::RightToes);
    m_OmbroE = osso(HumanBone::LeftUpperArm);
    m_CotoveloE = osso(HumanBone::LeftLowerArm);
    m_MaoE = osso(HumanBone::LeftHand);
    m_OmbroD = osso(HumanBone::RightUpperArm);
    m_CotoveloD = osso(HumanBone::RightLowerArm);
    m_MaoD = osso(HumanBone::RightHand);
    m_CoxaE = osso(HumanBone::LeftUpperLeg);
    m_JoelhoE = osso(HumanBone::LeftLowerLeg);
    m_PeE = osso(HumanBone::LeftFoot);
    m_CoxaD = osso(HumanBone::RightUpperLeg);
    m_JoelhoD = osso(HumanBone::RightLowerLeg);
    m_PeD = osso(HumanBone::RightFoot);
}

void PilotoDoJet::LigarControles() {
    m_Tomada.LigarControles("[Jet] ControlesDeToque nao achado: so o teclado comanda.", {"Botao CAMERAS"});
}

// Checks first whether the ride must end: returning to the menu, losing the jet or the player, or
// being captured all go through Encerrar, and nothing is sent to the jet in that frame.
void PilotoDoJet::NoQuadro() {
    if (m_Encerrado) return;
    if (KelsaUI::VoltarAoMenu::Voltando() || !m_Jet || !m_Jogador || ZavivuvAzuv::Captura::Prendendo()) {
        Encerrar();
        return;
    }
    float guidao = 0, acelerador = 0, freio = 0;
    LerComando(guidao, acelerador, freio);
    // Climbing on, the jet only steers.
    if (m_Entrada < 1) acelerador = freio = 0;
    m_Jet->Freio = freio;
    m_Jet->Guidao = guidao;
    m_Jet->Acelerador = acelerador;
    TelaDoJet::Velocidade(m_Jet->VelocidadeKmh);
    AtualizarClipes(Time::delta());
    OferecerAcoes();
}

// The character is seated before the camera is placed, so the camera step runs with the body
// already in this frame's position.
void PilotoDoJet::DepoisDoQuadro() {
    if (m_Encerrado || !m_Jet || !m_Jogador) return;
    SegurarNoAssento();
    PosicionarCamera(Time::delta());
}

// Touch controls are read first, then the keyboard overrides them in PC mode. A key gives full
// throttle or brake, while a touch control passes on its own value.
void PilotoDoJet::LerComando(float& guidao, float& acelerador, float& freio) {
    const Ref<KelsaControles::AlavancaDeToque>& alavanca = m_Tomada.Alavanca();
    const Ref<KelsaControles::BotaoDeToque>& acelerar = m_Tomada.Acelerar();
    const Ref<KelsaControles::BotaoDeToque>& frear = m_Tomada.Frear();
    guidao = Ativo(alavanca.get()) ? alavanca->Valor().x : 0;
    acelerador = Ativo(acelerar.get()) ? acelerar->Valor() : 0;
    freio = Ativo(frear.get()) ? frear->Valor() : 0;
    if (KelsaControles::ModoPC::Ativo()) {
        // Opposite keys cancel: A and D together give 1 - 1 = 0, which leaves the touch lever's
        // value in force rather than forcing the steering to centre.
        const float teclas = (Segura(Key::D, Key::Right) ? 1.0f : 0.0f) - (Segura(Key::A, Key::Left) ? 1.0f : 0.0f);
        if (teclas != 0) guidao = teclas;
        if (Segura(Key::W, Key::Up)) acelerador = 1;
        if (Segura(Key::S, Key::Down)) freio = 1;
    }
    guidao = math::clamp(guidao, -1, 1);
}

// Makes its offers on every call, but the costlier questions behind them are asked only now and
// then and their answers kept.
void PilotoDoJet::OferecerAcoes() {
    if (m_Entrada < 1 || !m_Jet) return;
    const JetSki::Fase fase = m_Jet->Estado();
    // Asks again on the first call, after 0.25 s, or as soon as the phase changes, so an answer
    // from one phase is not used in another.
    if (!m_PerguntouAlguma || Time::now() >= m_ProximaPergunta || fase != m_FaseDaPergunta) {
        m_PerguntouAlguma = true;
        m_ProximaPergunta = Time::now() + 0.25f;
        m_FaseDaPergunta = fase;
        m_PorqueSolta = fase == JetSki::Fase::NaCarretinha ? m_Jet->PorQueNaoSolta() : std::string();
        m_PorquePrende = fase == JetSki::Fase::NaAgua ? m_Jet->PorQueNaoPrende() : std::string();
        Vec3 onde;
        float rumo = 0;
        // Passes false because this check repeats about four times a second and must not raise a
        // notice each time there is no room.
        m_PodeDescer = fase == JetSki::Fase::NaAgua && LugarParaDescer(onde, rumo, false);
    }
    SceneEntity* descer = m_DonoDoDescer ? static_cast<SceneEntity*>(m_DonoDoDescer.get()) : this;
    if (fase == JetSki::Fase::NaAgua) {
        // No reason means the action works. A written reason is shown under the same label with an
        // empty callback, so pressing it does nothing. An empty reason offers nothing.
        if (!m_PorquePrende)
            AcaoNoLugar::Oferecer(this, 30, "CARRETINHA ATRÁS DO JET", "PRENDER JET", m_AcaoPrender);
        else if (!m_PorquePrende->empty())
            AcaoNoLugar::Oferecer(this, 30, *m_PorquePrende, "PRENDER JET", Callback<>());
        if (m_PodeDescer) AcaoNoLugar::Oferecer(descer, 10, "RASO", "DESCER", m_AcaoDescer);
    } else if (fase == JetSki::Fase::NaCarretinha) {
        if (!m_PorqueSolta) {
            AcaoNoLugar::Oferecer(this, 30, "JET NA ÁGUA", "SOLTAR JET", m_AcaoSoltar);
            AcaoNoLugar::Oferecer(descer, 10, "JET NA CARRETINHA", "DESCER", m_AcaoDescer);
        } else if (!m_PorqueSolta->empty()) {
            // When releasing is refused with a reason, that text takes the main offer and its
            // button becomes DESCER, so the rider can still get off.
            AcaoNoLugar::Oferecer(this, 30, *m_PorqueSolta, "DESCER", m_AcaoDescer);
        } else {
            AcaoNoLugar::Oferecer(descer, 10, "JET NA CARRETINHA", "DESCER", m_AcaoDescer);
        }
    }
}

// Tries the left side, then the right, then behind, and takes the first spot that passes every
// test. onde and rumo are written only when it returns true.
bool PilotoDoJet::LugarParaDescer(Vec3& onde, float& rumo, bool avisar) {
    if (!m_Jet) return false;
    const Ref<Transform> jet = m_Jet->transform();
    const Vec3 pos = jet->position();
    m_Lados.clear();
    const Ref<CarretinhaDoJet> carretinha = m_Jet->Carretinha();
    const Ref<Transform> quadro = carretinha ? carretinha->Quadro() : nullptr;
    if (m_Jet->Estado() == JetSki::Fase::NaCarretinha && quadro) {
        // The jet's position along the trailer, in the trailer frame's own space. It keeps the two
        // side spots level with the jet whichever way the trailer is turned.
        const float z = quadro->inverseTransformPoint(pos).z;
        m_Lados.push_back(quadro->transformPoint({-1.75f, 0, z}));
        m_Lados.push_back(quadro->transformPoint({1.75f, 0, z}));
        m_Lados.push_back(quadro->transformPoint({0, 0, carretinha->TraseiraZ() - 2.2f}));
    } else {
        m_Lados.push_back(pos - jet->right() * 1.25f);
        m_Lados.push_back(pos + jet->right() * 1.25f);
        m_Lados.push_back(pos - jet->forward() * 2.4f);
    }
    for (const Vec3 p : m_Lados) {
        float chao = 0;
        if (!CarretinhaDoJet::ChaoEmbaixo(p, chao)) continue; // it searches from 1.5 m above
        // Refuses sea spots deeper than 1.1 m: with the water at 0, a bottom at -0.9 is accepted
        // and one at -1.3 is not.
        if (AguaDoMar::NoMar(p) && AguaDoMar::Nivel() - chao > 1.1f) continue;
        const Vec3 pe(p.x, chao + 0.05f, p.z);
        // Room for a standing body. Even with the 0.3 radius, the lower end stays 0.15 m above pe,
        // so level ground does not count as an obstacle.
        if (Physics::overlapsAny(Probe::capsule(pe + Vec3(0, 0.45f, 0), pe + Vec3(0, 1.6f, 0), 0.3f), AguaDoMar::Solido,
                                 Triggers::Ignore))
            continue;
        onde = pe;
        const Vec3 para = (pos - pe).flat();
        // Turns the character towards the jet. Within 0.1 m horizontally (0.01 squared) that
        // direction means little, so the jet's own heading is used.
        rumo = para.lengthSquared() > 0.01f ? Guinada(para) : Guinada(jet->forward());
        return true;
    }
    if (avisar)
        AvisoDeAcao::Segurar(m_Jet->Estado() == JetSki::Fase::NaAgua
                                 ? "ÁGUA FUNDA: VÁ PARA O RASO OU PRENDA O JET NA CARRETINHA."
                                 : "SEM ESPAÇO PARA DESCER AQUI.",
                             2.5f);
    return false;
}

void PilotoDoJet::Descer() {
    // There is no getting off while the jet is being released or secured; the press is simply
    // ignored.
    if (m_Encerrado || !m_Jet || m_Jet->Estado() == JetSki::Fase::Soltando ||
        m_Jet->Estado() == JetSki::Fase::Prendendo)
        return;
    Vec3 onde;
    float rumo = 0;
    // Searched again instead of trusting m_PodeDescer, which can be up to 0.25 s old while the jet
    // keeps moving. This time a failure is explained to the player.
    if (!LugarParaDescer(onde, rumo, true)) return;
    // The motor is kept in a local because Encerrar destroys this object. Placing comes after it,
    // once gravity and collisions are restored, and uses nothing of the ended ride.
    const Ref<onfoot::CharacterMotor> loc = m_Loc;
    Encerrar();
    if (loc) loc->place(onde, Quat::euler(0, rumo, 0), {.snap = true, .stopAbilities = false});
}

// Turns an exception into a warning, so that one failed step cannot keep the later ones from
// giving back what they hold.
void PilotoDoJet::Tentar(const std::function<void()>& passo) {
    try {
        passo();
    } catch (...) {
        Log::warning("[Jet] passo do encerramento falhou: {}", Log::exceptionMessage());
    }
}

// The single way out of a ride, whether by getting off, capture, the menu or destruction. Each
// part runs through Tentar, so control returns to the player even if an earlier part fails.
void PilotoDoJet::Encerrar() {
    if (m_Encerrado) return;
    // Set before any work, so a repeated call, or the onDestroy caused by the last step, does not
    // run the ending twice.
    m_Encerrado = true;
    if (*s_Atual == Ref<PilotoDoJet>(this)) s_Atual = nullptr;

    Tentar([this] {
        if (!m_Jet) return;
        // Zeroes the commands as well as the flag, since the jet would otherwise keep the last
        // throttle and steering it was given.
        m_Jet->Acelerador = m_Jet->Freio = m_Jet->Guidao = 0;
        m_Jet->Pilotado = false;
    });
    Tentar([] { TelaDoJet::Velocidade(-1); });
    Tentar([this] {
        m_Mistura = nullptr;
        m_Grafo = nullptr;
    });
    Tentar([this] {
        EsconderCabeca(false, KelsaPersonagem::AjusteDaPrimeiraPessoa::Atual());
        m_Corte.Liberar();
    });
    Tentar([this] { m_Vista.DevolverCamera(); });
    Tentar([this] { m_Vista.DevolverOuvido(); });
    // The ride's camera goes only after the view and the listener have been handed back.
    Tentar([this] {
        if (m_Cam) destroy(m_Cam->object().get());
    });
    // The steps are collected first and then run one by one, each with its own guard. If
    // collecting fails midway, those already in the list still run.
    std::vector<std::function<void()>> passos;
    Tentar([&] { m_Tomada.PassosDeDevolver(passos); });
    for (const std::function<void()>& passo : passos) Tentar(passo);
    Tentar([this] {
        // Either collider may have been destroyed during the ride, so both are checked before
        // collision between them is turned back on.
        for (const auto& [a, b] : m_Ignorados)
            if (a && b && a->enabled() && b->enabled() && a->object()->activeInHierarchy() &&
                b->object()->activeInHierarchy())
                Physics::setIgnored(a.get(), b.get(), false);
        m_Ignorados.clear();
    });
    Tentar([this] {
        if (m_Loc) {
            m_Loc->usesGravity = m_Gravidade;
            m_Loc->collides = m_ColisaoH || m_ColisaoV;
        }
        if (m_Handler) m_Handler->setEnabled(m_DevolverHandler);
        // While paused or being captured, the motor's input is left off here.
        if (m_DevolverHandler && m_Loc && !KelsaControles::Pausa::Pausado() && !ZavivuvAzuv::Captura::Prendendo())
            m_Loc->setTakesGameplayInput(true);
    });
    // Comes last because the steps above still use this object's fields.
    Tentar([this] { destroy(object().get()); });
    Log::info("[Jet] desceu do jet.");
}

// Covers destruction from outside, such as a scene being unloaded: a ride still in progress is
// ended properly. A rider whose Comecar failed was never the current one, so it is skipped.
void PilotoDoJet::onDestroy() {
    if (!m_Encerrado && *s_Atual == Ref<PilotoDoJet>(this)) Encerrar();
    if (*s_Atual == Ref<PilotoDoJet>(this)) s_Atual = nullptr;
}

} // namespace KelsaJet
