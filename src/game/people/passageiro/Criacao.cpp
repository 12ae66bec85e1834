/*
 * Creates a passenger from a skin, prepares his animation and carries out the orders that change
 * what he does. Criar sets a body under a new root, and Montar finds the bones, fills the clip
 * mixer and measures where the hips go in the mounting, dismounting and fall clips. Those measures
 * are cached by skin and skeleton, and Descer uses them to start the dismount from where the hips
 * really are. Orders mostly set the mode, the targets and the timers. A walk ordered while he is
 * busy waits in a single slot until ExecutarPendente runs it.
 */
#include "engine/animation/Animator.h"
#include "game/character/JogadorAtivo.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/CapaceteDoPassageiro.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/passageiro/PoseDaGarupa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

namespace KelsaUber {
namespace {

using Clipe = Asset<AnimationClip>;

// Scales outside 0.3 to 3 are taken as bad data and become 1: 0.01 gives 1, 1.2 stays 1.2.
float Escala(float s) {
    return s > 0.3f && s < 3 ? s : 1;
}

std::string F2(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

// The names follow the order of the mixer entries, so a new entry needs its name at the same
// index. The index is not checked.
const char* NomeDaEntrada(int entrada) {
    static constexpr const char* nomes[] = {"Parado",        "Andando",
                                            "Subir",         "Sentado",
                                            "Freando",       "Rapido",
                                            "Descer",        "SubirDireita",
                                            "DescerDireita", "Queda",
                                            "Levantar",      "Correndo",
                                            "SubirPiloto",   "SubirPilotoDireita",
                                            "DescerPiloto",  "DescerPilotoDireita"};
    return nomes[entrada];
}

} // namespace

// Creation

Ref<PassageiroDeMoto> PassageiroDeMoto::Criar(const std::string& skin, Vec3 lugar, float rumo) {
    // Checked before anything is created, so this refusal leaves no object in the scene.
    const std::shared_ptr<ClipesDoPassageiro> clipes = ElencoDePassageiros::Clipes();
    if (!clipes || !clipes->Completo()) {
        Log::warning("[Uber] passageiro sem clipes (parado/sentado): nao nasce.");
        return nullptr;
    }
    const Ref<SceneObject> corpo = ElencoDePassageiros::CriarCorpo(skin);
    if (!corpo) {
        Log::warning("[Uber] a skin '{}' nao achou corpo (nem vitrine em Resources/Personagens nem modelo na cena).",
                     skin);
        return nullptr;
    }
    // The root carries place and heading, and the body hangs under it with a zeroed local pose.
    const Ref<SceneObject> raiz = SceneObject::create("Passageiro (" + skin + ")");
    raiz->transform()->setPosition(lugar);
    raiz->transform()->setRotation(Quat::angleAxis(rumo, Vec3::up()));
    corpo->transform()->setParent(raiz->transform(), Keep::Local);
    corpo->transform()->setLocalPosition({});
    corpo->transform()->setLocalRotation(Quat::identity());
    const float escala = EscalaDoJogador();
    corpo->transform()->setLocalScale({escala, escala, escala});

    // Clips, body and skin must be set before Montar, which reads all three.
    const Ref<PassageiroDeMoto> p = raiz->add<PassageiroDeMoto>();
    p->m_Clipes = clipes;
    p->m_Modelo = corpo;
    p->m_Skin = skin;
    corpo->setActive(true);
    if (!p->Montar()) {
        // The body is already a child of the root, so this removes both.
        destroyNow(raiz.get());
        return nullptr;
    }
    return p;
}

// Gives 1 when there is no player, no humanoid animator or a scale outside 0.3 to 3. The absolute
// value keeps a mirrored player from turning the passenger inside out.
float PassageiroDeMoto::EscalaDoJogador() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!jogador) return 1;
    const Ref<Animator> anim = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(jogador.get());
    if (!anim) return 1;
    const float s = std::abs(anim->transform()->worldScale().y);
    return s > 0.3f && s < 3 ? s : 1;
}

// Besides allowing each log line once more, this drops the clip measures, so the next passenger of
// each skin is measured again.
void PassageiroDeMoto::ZerarLog() {
    s_LogouMedidas = false;
    s_LogouQueda = false;
    (*s_MedidasDosClipes).clear();
}

// Statics outlive the passengers, so each group of them is reset here, the helmet's included.
void PassageiroDeMoto::NoBoot() {
    ZerarLog();
    ZerarMascara();
    ZerarQuedas();
    CapaceteDoPassageiro::Zerar();
}

// The order matters: bones first, then clips and mixer, then the measuring, which needs both.
// False makes Criar destroy the whole passenger.
bool PassageiroDeMoto::Montar() {
    m_Anim = m_Modelo->getInChildren<Animator>(Inactive::Include);
    if (!m_Anim || !m_Anim->isHumanoid()) {
        Log::warning("[Uber] o corpo do passageiro nao tem Animator humanoide.");
        return false;
    }
    // The animator must not move the root, because Prender, Arrancar and the fall place it
    // themselves.
    m_Anim->setMovesRoot(false);
    m_Anim->setCulling(AnimatorCulling::Nothing);
    if (!m_Anim->object()->get<ReceptorDoPassageiro>()) m_Anim->object()->add<ReceptorDoPassageiro>();
    Ossos();
    // The hips are the one bone he cannot do without, since every clip measure is taken from them.
    if (!m_Quadril) {
        Log::warning("[Uber] o corpo do passageiro nao tem quadril.");
        return false;
    }

    // Each track gets a clip even when its own is absent. Left-hand entries are filled before the
    // right-hand ones, which fall back on them: without SubirDireita and Subir, k_SubirD ends up
    // with Sentado.
    const ClipesDoPassageiro& c = *m_Clipes;
    const auto ou = [](const Clipe& clipe, const Clipe& senao) { return clipe ? clipe : senao; };
    m_ClipeDe[k_Parado] = c.Parado;
    m_ClipeDe[k_Andando] = ou(c.Andando, c.Parado);
    m_ClipeDe[k_SubirE] = ou(c.Subir, c.Sentado);
    m_ClipeDe[k_Sentado] = c.Sentado;
    m_ClipeDe[k_Freando] = ou(c.Freando, c.Sentado);
    m_ClipeDe[k_Rapido] = ou(c.Rapido, c.Sentado);
    m_ClipeDe[k_DescerE] = ou(c.Descer, c.Sentado);
    m_ClipeDe[k_SubirD] = ou(c.SubirDireita, m_ClipeDe[k_SubirE]);
    m_ClipeDe[k_DescerD] = ou(c.DescerDireita, m_ClipeDe[k_DescerE]);
    m_ClipeDe[k_Queda] = ou(c.Queda, c.Parado);
    m_ClipeDe[k_Levantar] = ou(c.Levantar, c.Parado);
    m_ClipeDe[k_Correndo] = ou(c.Correndo, m_ClipeDe[k_Andando]);
    m_ClipeDe[k_SubirPilotoE] = ou(c.SubirPiloto, c.Parado);
    m_ClipeDe[k_SubirPilotoD] = ou(c.SubirPilotoDireita, m_ClipeDe[k_SubirPilotoE]);
    m_ClipeDe[k_DescerPilotoE] = ou(c.DescerPiloto, c.Parado);
    m_ClipeDe[k_DescerPilotoD] = ou(c.DescerPilotoDireita, m_ClipeDe[k_DescerPilotoE]);
    // Tells which entries can be relied on as themselves, not through a substitute, in the same
    // order as the names in NomeDaEntrada. Falling and getting up count only as a pair, since one
    // without the other would leave him stuck halfway.
    m_Tem = {true,
             static_cast<bool>(c.Andando),
             static_cast<bool>(c.Subir),
             true,
             false,
             false,
             static_cast<bool>(c.Descer),
             static_cast<bool>(c.SubirDireita),
             static_cast<bool>(c.DescerDireita),
             c.Queda && c.Levantar,
             c.Queda && c.Levantar,
             static_cast<bool>(c.Correndo),
             static_cast<bool>(c.SubirPiloto),
             static_cast<bool>(c.SubirPilotoDireita),
             static_cast<bool>(c.DescerPiloto),
             static_cast<bool>(c.DescerPilotoDireita)};

    const float h = Escala(m_Anim->humanScale());
    const float vertical = std::abs(m_Modelo->transform()->worldScale().y);
    // Walking speed comes from the clip so the feet match the ground, within limits. With h at 1,
    // a clip speed of 1.4 and a scale of 1.1 it is 1.54; a clip speed of 0.5 gives 0.55, raised to
    // 0.85.
    if (c.Andando) m_VelAndar = std::clamp(h * c.Andando->averageVelocity().length() * vertical, 0.85f, 1.9f);
    // A run clip that hardly travels says nothing about speed, so m_VelCorrer then keeps the value
    // it had.
    if (c.Correndo && c.Correndo->averageVelocity().length() > 0.1f)
        m_VelCorrer = std::clamp(h * c.Correndo->averageVelocity().length() * vertical, 2.8f, 6.5f);

    // The mixer "Passageiro de moto": one track an entry, in index order.
    std::shared_ptr<ClipMixer> mistura = m_Anim->addMixer(k_Entradas);
    for (int i = 0; i < k_Entradas; ++i) {
        ClipMixer::Track& faixa = mistura->tracks[i];
        faixa.clip = m_ClipeDe[i];
        // These tracks stand still at speed 0, because their time is written from outside the
        // mixer.
        if (EhDeTempoNaMao(i)) {
            faixa.speed = 0;
            faixa.time = 0;
        } else {
            // Passengers side by side never step together.
            faixa.time = Random::range(0.0f, std::max(m_ClipeDe[i] ? m_ClipeDe[i]->length() : 0.0f, 0.1f));
        }
        // Only the idle entry starts with weight, so he is born standing.
        m_Peso[i] = m_PesoEfetivo[i] = i == k_Parado ? 1.0f : 0.0f;
        faixa.weight = m_Peso[i];
    }
    m_Mistura = std::move(mistura);
    m_Anim->evaluate(0);

    // Needs the mixer stored in m_Mistura, and puts the weights from m_Peso back when it is done.
    MedirOsClipes();
    // Sets when the helmet is due. GarantirOCapacete turns it to -1 once it has tried.
    m_CapaceteEm = Time::now() + 0.4f;
    return true;
}

// A bone the skeleton lacks stays null. Montar insists only on the hips, so code that uses another
// bone must test it.
void PassageiroDeMoto::Ossos() {
    const auto osso = [&](HumanBone b) { return m_Anim->bone(b); };
    m_Quadril = osso(HumanBone::Hips);
    m_Coluna = osso(HumanBone::Spine);
    m_Peito = osso(HumanBone::Chest);
    m_PeitoAlto = osso(HumanBone::UpperChest);
    m_Pescoco = osso(HumanBone::Neck);
    m_Cabeca = osso(HumanBone::Head);
    m_BracoE = osso(HumanBone::LeftUpperArm);
    m_BracoD = osso(HumanBone::RightUpperArm);
    m_AntebracoE = osso(HumanBone::LeftLowerArm);
    m_AntebracoD = osso(HumanBone::RightLowerArm);
    m_MaoE = osso(HumanBone::LeftHand);
    m_MaoD = osso(HumanBone::RightHand);
    m_MedioE = osso(HumanBone::LeftMiddleProximal);
    m_MedioD = osso(HumanBone::RightMiddleProximal);
    m_IndicadorE = osso(HumanBone::LeftIndexProximal);
    m_IndicadorD = osso(HumanBone::RightIndexProximal);
    m_MinimoE = osso(HumanBone::LeftLittleProximal);
    m_MinimoD = osso(HumanBone::RightLittleProximal);
    m_CoxaE = osso(HumanBone::LeftUpperLeg);
    m_CoxaD = osso(HumanBone::RightUpperLeg);
    m_CanelaE = osso(HumanBone::LeftLowerLeg);
    m_CanelaD = osso(HumanBone::RightLowerLeg);
    m_PeE = osso(HumanBone::LeftFoot);
    m_PeD = osso(HumanBone::RightFoot);
    m_DedosE = osso(HumanBone::LeftToes);
    m_DedosD = osso(HumanBone::RightToes);
}

// Skin and skeleton together, because the same skin on another skeleton puts the hips elsewhere.
// Without a skeleton the key ends at the bar.
std::string PassageiroDeMoto::ChaveDasMedidas(const std::string& skin, const Ref<Animator>& anim) {
    const std::string avatar = anim && anim->skeleton() ? anim->skeleton()->name() : std::string();
    return skin + "|" + avatar;
}

// Hip position in the body's space with one entry alone at the given time. The mixer is left in
// that pose: FrenteDoCorpo reads it next, and MedirOsClipes restores the weights at the end.
Vec3 PassageiroDeMoto::QuadrilEm(int entrada, float tempo) {
    ClipMixer& mistura = *m_Mistura;
    for (int i = 0; i < k_Entradas; ++i) mistura.tracks[i].weight = i == entrada ? 1.0f : 0.0f;
    mistura.tracks[entrada].time = tempo;
    m_Anim->evaluate(0);
    return m_Modelo->transform()->inverseTransformPoint(m_Quadril->position());
}

// Finds the front from the line between the thighs in the current pose: a right thigh along (1, 0,
// 0) crossed with up gives (0, 0, 1). When a thigh is missing or the line is nearly vertical, the
// body's own forward is used.
Vec3 PassageiroDeMoto::FrenteDoCorpo() const {
    const Transform& corpo = *m_Modelo->transform();
    Vec3 frente = Vec3::forward();
    if (m_CoxaE && m_CoxaD) {
        const Vec3 mundo = cross(m_CoxaD->position() - m_CoxaE->position(), Vec3::up());
        const Vec3 local = corpo.inverseTransformDirection(mundo).flat();
        if (local.lengthSquared() > 1e-4f) frente = local.normalized();
    }
    return frente;
}

void PassageiroDeMoto::MedirOsClipes() {
    const std::string chave = ChaveDasMedidas(m_Skin, m_Anim);
    auto achado = (*s_MedidasDosClipes).find(chave);
    bool mediu = false;
    if (achado == (*s_MedidasDosClipes).end()) {
        MedidaDosClipes m;
        for (int e : {k_SubirE, k_SubirD, k_DescerE, k_DescerD, k_SubirPilotoE, k_SubirPilotoD, k_DescerPilotoE,
                      k_DescerPilotoD}) {
            // Entries playing a substitute are not measured, and Descer then uses the seat's own
            // foot point.
            if (!m_Tem[e] || !m_ClipeDe[e]) continue;
            m.Inicio[e] = QuadrilEm(e, 0);
            // Sampled just short of the end, where a looping clip cannot yet have wrapped: 1.999 s
            // for a clip of 2 s.
            m.Fim[e] = QuadrilEm(e, std::max(0.0f, m_ClipeDe[e]->length() - 0.001f));
            // Must follow the sample of the end, whose pose the body still holds.
            m.Frente[e] = FrenteDoCorpo();
            m.Medido[e] = true;
            mediu = true;
        }
        m.Sentado = QuadrilEm(k_Sentado, 0);
        achado = (*s_MedidasDosClipes).emplace(chave, m).first;
    }
    const MedidaDosClipes& m = achado->second;
    m_QuadrilNoInicio = m.Inicio;
    m_QuadrilNoFim = m.Fim;
    m_FrenteNoFim = m.Frente;
    m_Medido = m.Medido;
    m_QuadrilSentado = m.Sentado;

    // Also drives the mixer, so it has to run before the weights are restored below.
    MedirAQueda();
    ClipMixer& mistura = *m_Mistura;
    for (int i = 0; i < k_Entradas; ++i) {
        mistura.tracks[i].weight = m_Peso[i];
        if (EhDeTempoNaMao(i)) mistura.tracks[i].time = 0;
    }
    // Puts the bones back in the standing pose, which the samples had replaced.
    m_Anim->evaluate(0);

    if (mediu && !s_LogouMedidas) {
        s_LogouMedidas = true;
        std::string linha = "[Uber] quadril nos clipes de garupa: ";
        for (int e = 0; e < k_Entradas; ++e)
            if (m.Medido[e])
                linha += std::string(NomeDaEntrada(e)) + " " + F2(m.Inicio[e]) + "->" + F2(m.Fim[e]) + "; ";
        Log::info("{}", linha);
    }
}

// Samples the hips along the fall and the front after getting up, once per skin and skeleton.
// Without both clips, each at least 0.1 s long, it returns before m_QuedaMedida is set.
void PassageiroDeMoto::MedirAQueda() {
    const Clipe& queda = m_ClipeDe[k_Queda];
    const Clipe& levantar = m_ClipeDe[k_Levantar];
    if (!m_Tem[k_Queda] || !queda || !levantar || queda->length() < 0.1f || levantar->length() < 0.1f) return;
    const std::string chave = ChaveDasMedidas(m_Skin, m_Anim);
    if (const auto achado = (*s_MedidasDaQueda).find(chave); achado != (*s_MedidasDaQueda).end()) {
        m_MQ = achado->second;
        m_QuedaMedida = true;
        return;
    }
    MedidaDaQueda m;
    const Transform& corpo = *m_Modelo->transform();
    // With the way the clips carry him, which his animator leaves to him.
    const auto quadril = [&](int entrada, float tempo) {
        return QuadrilEm(entrada, tempo) + corpo.inverseTransformVector(ViagemNaQueda(entrada, tempo));
    };
    const float duracao = queda->length() - 0.001f;
    // Runs up to and including k_Amostras, so the first sample is the start of the fall and the
    // last its end; Caminho needs one place more than k_Amostras.
    for (int i = 0; i <= k_Amostras; ++i) m.Caminho[i] = quadril(k_Queda, duracao * static_cast<float>(i) / k_Amostras);
    m.Fim = m.Caminho[k_Amostras];
    const Vec3 andou = (m.Fim - m.Caminho[0]).flat();
    if (m_Cabeca && andou.lengthSquared() > 1e-4f) {
        // The graph still shows the fall's end.
        const Vec3 cabeca = corpo.inverseTransformPoint(m_Cabeca->position() + ViagemNaQueda(k_Queda, duracao));
        // How far the head reaches past the hips in the direction of the fall, plus a margin of
        // 0.2. A head 0.6 ahead gives 0.8, one behind the hips gives 0.2.
        m.PontaAlem = std::max(0.0f, dot(cabeca - m.Fim, andou.normalized())) + 0.2f;
    }
    // The value only feeds the log, but the call must stay: it leaves the body at the end of
    // getting up, and the next line reads its front there.
    const Vec3 dePe = quadril(k_Levantar, levantar->length() - 0.001f);
    m.FrenteNoFimDoLevantar = FrenteDoCorpo();
    (*s_MedidasDaQueda).emplace(chave, m);
    m_MQ = m;
    m_QuedaMedida = true;
    if (!s_LogouQueda) {
        s_LogouQueda = true;
        Log::info("[Uber] queda do passageiro medida: quadril {} -> deitado {} -> de pe {}, cabeca alem {:.2f}, frente "
                  "no fim {} ({:.2f} s + {:.1f} s + {:.2f} s)",
                  F2(m.Caminho[0]), F2(m.Fim), F2(dePe), m.PontaAlem, F2(m.FrenteNoFimDoLevantar), queda->length(),
                  k_TempoDeitado, levantar->length());
    }
}

// Turns an offset in the body's space into a world offset, scaled first and then turned. The
// root's position is not added; the caller does that.
Vec3 PassageiroDeMoto::NoMundo(Vec3 noCorpo, Quat giro) const {
    const Vec3 escala = m_Modelo ? m_Modelo->transform()->worldScale() : Vec3::one();
    return giro * (noCorpo * escala);
}

// Commands

void PassageiroDeMoto::AcenarPor(float segundos) {
    QuerAceno = 1;
    m_AcenoAte = Time::now() + segundos;
}

// Ignored while he is busy. The side is -1 for left and 1 for right: an undecided side becomes
// left, as does the right when it has no clip of its own, and LadoLivreParaSubir has the last
// word.
void PassageiroDeMoto::IrAteAMoto(Garupas garupa) {
    if (!garupa || Ocupado()) return;
    m_Garupa = garupa;
    m_Garupa->DefinirGarupa(m_Skin, m_Anim);
    int lado = m_Garupa->LadoDe(transform()->position(), 0);
    if (lado == 0) lado = -1;
    if (lado > 0 && !m_Tem[k_SubirD]) lado = -1;
    m_Lado = LadoLivreParaSubir(lado);
    m_Atual = Modo::IndoAteAMoto;
    m_Chegou = false;
    m_ProximoAlvo = 0;
    QuerAceno = 0;
    m_Desceu = false;
}

void PassageiroDeMoto::Subir() {
    if (!m_Garupa || !m_Garupa->Valida() || Ocupado()) return;
    m_Atual = Modo::Virando;
    m_VirandoDesde = Time::now();
}

// Works only before the mounting itself has begun; in other modes it does nothing.
void PassageiroDeMoto::DesistirDeSubir() {
    if (m_Atual != Modo::IndoAteAMoto && m_Atual != Modo::Virando && m_Atual != Modo::PondoCapacete) return;
    // Settled first, because Tirar refuses while a gesture is running.
    if (m_Capacete && m_Capacete->Ocupado()) m_Capacete->TerminarNaHora();
    m_Chegou = false;
    // Tirar is true only when a gesture started. Without a recorded one the helmet is already off,
    // so he goes straight on to standing.
    if (CapaceteAutomatico && m_Capacete && m_Capacete->Posto() && m_Capacete->Tirar()) {
        m_Atual = Modo::TirandoCapacete;
        return;
    }
    m_Atual = Modo::Parado;
    ExecutarPendente();
}

// AndarAte clears the stored callback as it starts, but takes its own by value, so the copy passed
// here survives.
void PassageiroDeMoto::ExecutarPendente() {
    if (!m_AndarPendente || Ocupado()) return;
    m_AndarPendente = false;
    AndarAte(m_PendenteDestino, m_PendenteRumo, m_PendenteAoChegar);
    m_PendenteAoChegar = {};
}

// Starts the dismount from the seat, on the right only when asked for and when that clip exists,
// otherwise on the left.
void PassageiroDeMoto::Descer(int lado) {
    if (m_Atual != Modo::Sentado) return;
    if (lado > 0 && m_Tem[k_DescerD]) {
        m_Lado = 1;
        m_ClipeDoLado = k_DescerD;
    } else {
        m_Lado = -1;
        m_ClipeDoLado = k_DescerE;
    }
    m_ComMedida = false;
    m_Atual = Modo::Descendo;
    m_Tempo = m_T = 0;

    if (m_Garupa && m_Garupa->Quadro()) {
        const Quat R = Quat::look(m_Garupa->FrentePlana(), Vec3::up());
        const Vec3 H = m_Quadril ? m_Quadril->position() : m_Garupa->Quadril();
        const int e = m_ClipeDoLado;
        const float lado_ = static_cast<float>(m_Lado);
        if (m_Medido[e]) {
            const Vec3 S = NoMundo(m_QuadrilNoInicio[e], R);
            const Vec3 E = NoMundo(m_QuadrilNoFim[e], R);
            const Vec3 direita = m_Garupa->DireitaPlana();
            // Places the root so that the clip's first frame has the hips where they are now, then
            // moves it out to the chosen side. With hips at height 1.2 and 0.9 in the clip, the
            // root comes to 0.3.
            Vec3 P = H - S + direita * (lado_ * k_FolgaDeLado);
            // A jet-ski trailer's bed is no place to land on.
            const float c = KelsaJet::CarretinhaDoJet::FolgaParaFora(P + E, direita * lado_, 0.3f);
            P += direita * (c * lado_);
            // The measured start is used only if the root stays near the hips, allowing for the
            // push away from the trailer. Otherwise the seat's foot point serves below.
            if ((P - H).flat().length() < c + 0.5f) {
                const Vec3 G = m_Garupa->Chao(P);
                Prender(G, R);
                // The root now stands on the ground, so the clip's hips no longer meet the real
                // ones. The gap is kept in the root's space, level and vertical parts apart, each
                // starting at full weight: real hips at 1.2 against 0.9 leave 0.3 of height.
                const Vec3 correcao = R.inverse() * (H - (S + G));
                m_CorrecaoH = correcao.withY(0);
                m_CorrecaoV = {0, correcao.y, 0};
                m_PesoH = m_PesoV = 1;
                m_ComMedida = true;
                m_PousoInicioY = G.y;
                const float pouso = m_Garupa->Chao(E + G).y;
                // A landing more than 0.6 above or below the start is not followed: ground 1.0
                // lower keeps the starting height, ground 0.2 lower is used.
                m_PousoY = std::abs(pouso - G.y) > 0.6f ? G.y : pouso;
            }
        }
        if (!m_ComMedida) {
            const Vec3 pe = m_Garupa->PeDeDescer();
            Prender(pe, R);
            m_PousoInicioY = m_PousoY = pe.y;
        }
    }
    // The clip may still hold the time of an earlier use, so it is rewound before blending in.
    if (m_Mistura.get()) m_Mistura->tracks[m_ClipeDoLado].time = 0;
    Emendar(0.22f);
}

// Sets the root in the world and also stores its pose relative to the bike's frame, so that he can
// follow a bike that moves. Without a frame he stays where he was put.
void PassageiroDeMoto::Prender(Vec3 lugar, Quat giro) {
    Transform& raiz = *transform();
    raiz.setPosition(lugar);
    raiz.setRotation(giro);
    const Ref<Transform> quadro = m_Garupa ? m_Garupa->Quadro() : nullptr;
    if (quadro) {
        m_RaizNoQuadro = quadro->inverseTransformPoint(lugar);
        m_GiroNoQuadro = quadro->rotation().inverse() * giro;
        m_Seguindo = true;
    } else {
        m_Seguindo = false;
    }
}

// Only leaves a request; the blend does not start here. Its length is at least 0.05 s, which keeps
// it above zero.
void PassageiroDeMoto::Emendar(float segundos) {
    m_PedirEmenda = true;
    m_EmendaDuracao = std::max(0.05f, segundos);
}

void PassageiroDeMoto::AndarAte(Vec3 destino, float rumo, Callback<> aoChegar) {
    // There is one waiting slot, so a newer order replaces the older one, callback included.
    if (Ocupado()) {
        m_AndarPendente = true;
        m_PendenteDestino = destino;
        m_PendenteRumo = rumo;
        m_PendenteAoChegar = std::move(aoChegar);
        return;
    }
    m_AndarPendente = false;
    m_PendenteAoChegar = {};
    Desgrudar();
    m_Atual = Modo::Saindo;
    m_Alvo = m_Caminho = destino;
    m_ProximoAlvo = 0;
    m_RumoNoAlvo = rumo;
    m_AoChegar = std::move(aoChegar);
    m_Chegou = false;
    m_SemSaida = m_Encurralado = false;
    m_ProximoDesvio = 0;
    m_AnguloDoDesvio = m_AnguloQuer = 0;
    m_PresoDesde = -1;
}

void PassageiroDeMoto::Desgrudar() {
    m_Seguindo = false;
    Transform& raiz = *transform();
    // Keeps the heading but drops any lean taken from the bike. If he faces straight up or down
    // there is no heading to keep, and the rotation stays.
    const Vec3 frente = raiz.forward().flat();
    if (frente.lengthSquared() > 1e-4f) raiz.setRotation(Quat::look(frente.normalized(), Vec3::up()));
}

void PassageiroDeMoto::Parar() {
    // What he is doing goes on to its end; only the walk waiting behind it is cancelled.
    if (Ocupado()) {
        m_AndarPendente = false;
        m_PendenteAoChegar = {};
        return;
    }
    m_Atual = Modo::Parado;
    // The arrival callback is dropped without being called.
    m_AoChegar = {};
}

// Takes him off the bike at once, with no dismount clip, and stands him on the free side, or where
// he already is when there is no bike frame.
void PassageiroDeMoto::Arrancar() {
    Vec3 lugar = transform()->position();
    Vec3 frente = transform()->forward().flat();
    if (m_Garupa && m_Garupa->Quadro()) {
        lugar = m_Garupa->PeDeSubir(LadoLivreParaDescer(m_Lado));
        frente = m_Garupa->FrentePlana();
    }
    if (frente.lengthSquared() < 1e-4f) frente = Vec3::forward();
    Desgrudar();
    transform()->setPosition(lugar);
    transform()->setRotation(Quat::look(frente.normalized(), Vec3::up()));
    m_Modelo->transform()->setLocalPosition({});
    m_Modelo->transform()->setLocalRotation(Quat::identity());

    // Clears what mounting, sitting and falling had built up, so none of it pulls on the standing
    // pose.
    m_Prender = m_SoltarPino = m_PesoDaGarupa = m_PesoDasMaos = m_PesoDasPernas = 0;
    m_ComMedida = false;
    m_PesoH = m_PesoV = 0;
    m_TemQuadrilAnterior = false;
    m_EmendaT = 1;
    ZerarQueda();
    for (int i = 0; i < k_Entradas; ++i) m_Peso[i] = i == k_Parado ? 1.0f : 0.0f;
    if (m_Capacete && m_Capacete->Ocupado()) m_Capacete->TerminarNaHora();
    m_EntradaQueSai = -1;
    m_GiroQueSai = Quat::identity();
    m_Desceu = true;
    // If the helmet needs its gesture, a waiting walk is left in its slot, because he still counts
    // as busy.
    if (CapaceteAutomatico && m_Capacete && m_Capacete->Posto() && m_Capacete->Tirar()) {
        m_Atual = Modo::TirandoCapacete;
        return;
    }
    m_Atual = Modo::Parado;
    ExecutarPendente();
}

void PassageiroDeMoto::Sumir() {
    if (object()) destroy(object().get());
}

// Helmet

bool PassageiroDeMoto::ComCapacete() const {
    return m_Capacete && m_Capacete->Posto();
}

bool PassageiroDeMoto::MexendoNoCapacete() const {
    return m_Capacete && m_Capacete->Ocupado();
}

namespace {

// While this is true the helmet can be neither put on nor taken off. Sitting and riding as pilot
// are not among these modes.
bool TravaOCapacete(PassageiroDeMoto::Modo m) {
    using Modo = PassageiroDeMoto::Modo;
    return m == Modo::Subindo || m == Modo::Descendo || m == Modo::Caindo || m == Modo::Caido || m == Modo::Levantando;
}

} // namespace

bool PassageiroDeMoto::PorCapacete() {
    if (TravaOCapacete(m_Atual)) return false;
    // Creates the helmet now if it is still due, so an early order need not wait for its time.
    GarantirOCapacete();
    CapaceteDoPassageiro* capacete = m_Capacete.get();
    if (!capacete || capacete->Posto() || capacete->Ocupado()) return false;
    const bool comecou = capacete->Por();
    // As pilot the gesture is skipped and the helmet goes straight to its place.
    if (m_Atual == Modo::Pilotando) capacete->TerminarNaHora();
    // Por returns false when it put the helmet on without a gesture, so Posto is asked as well.
    return comecou || capacete->Posto();
}

// Does not create a helmet: one not made yet has nothing to take off, and the answer is false.
bool PassageiroDeMoto::TirarCapacete() {
    if (TravaOCapacete(m_Atual)) return false;
    CapaceteDoPassageiro* capacete = m_Capacete.get();
    if (!capacete || !capacete->Posto() || capacete->Ocupado()) return false;
    const bool comecou = capacete->Tirar();
    if (m_Atual == Modo::Pilotando) capacete->TerminarNaHora();
    return comecou || !capacete->Posto();
}

// Tries once only. The mark is cleared before creating, so a skin that gets no helmet is not tried
// again.
void PassageiroDeMoto::GarantirOCapacete() {
    if (m_CapaceteEm < 0) return;
    m_CapaceteEm = -1;
    m_Capacete = CapaceteDoPassageiro::Criar(m_Anim, transform(), m_Skin, DonoDoCapacete);
}

// Builds the helmet anew for the current DonoDoCapacete. Does nothing if he has none.
void PassageiroDeMoto::RefazerOCapacete() {
    if (!m_Capacete) return;
    m_Capacete->TerminarNaHora();
    // Read before the old helmet goes, because a new one starts hidden and not worn.
    const bool posto = m_Capacete->Posto();
    m_Capacete->Destruir();
    m_Capacete = CapaceteDoPassageiro::Criar(m_Anim, transform(), m_Skin, DonoDoCapacete);
    if (posto && m_Capacete) {
        // Por followed by TerminarNaHora restores a worn helmet in the same frame, without showing
        // the gesture.
        m_Capacete->Por();
        m_Capacete->TerminarNaHora();
    }
}

// Questions

bool PassageiroDeMoto::Ocupado() const {
    // Lists the modes in which he is free, so a mode added later counts as busy until it is named
    // here.
    switch (m_Atual) {
    case Modo::Esperando:
    case Modo::IndoAteAMoto:
    case Modo::Saindo:
    case Modo::Parado: return false;
    default: return true;
    }
}

const char* PassageiroDeMoto::NomeDoModo(Modo modo) {
    // Must keep the order of Modo's values. A new mode needs its name here and the limit below
    // raised.
    static constexpr const char* nomes[] = {"Esperando", "IndoAteAMoto", "Virando",         "PondoCapacete", "Subindo",
                                            "Sentado",   "Descendo",     "TirandoCapacete", "Saindo",        "Parado",
                                            "Caindo",    "Caido",        "Levantando",      "Pilotando"};
    const int i = static_cast<int>(modo);
    return i >= 0 && i < 14 ? nomes[i] : "";
}

void PassageiroDeMoto::onDestroy() {
    // Releasing the pointer alone would leave the helmet's scene object to others, so Destruir
    // removes it first and uncovers the skin's hat.
    if (m_Capacete) m_Capacete->Destruir();
    m_Capacete.reset();
    m_PoseDoBoneco = {};
    m_PoseMinha = {};
    m_Mistura.reset();
}

} // namespace KelsaUber
