/*
 * Moves the character into a bike's rider seat and out again, and on each posing call blends his
 * body towards the pose of the bike's own rider rig. Boarding either plays a measured side clip or
 * goes straight to a blend; in both cases one weight, m_PesoPiloto, moves towards a target of 0 or
 * 1 and scales all the corrections. The pose is built from the inside out: body, muscles, hips,
 * trunk, arms, feet, and last the lean of a stopped bike, which needs the foot already placed.
 * Leaving only sets the target to 0; the blend finishes the exit and then runs the caller's
 * callback.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/hands/DedosDoPiloto.h"
#include "game/bike/hands/ManetesDaMoto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/people/passageiro/CapaceteDoPassageiro.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/passageiro/PoseDaGarupa.h"

// In the rider's seat: he takes on the pose that the bike gives its rider rig, grips the bars, and puts a foot down
// when the bike stops under him.

namespace KelsaUber {
namespace {

using Moto = PassageiroDeMoto::Moto;
using Modo = PassageiroDeMoto::Modo;

// Heading in degrees from the flattened forward axis, with negative angles raised by 360: a
// forward of (-1, 0, 0) gives -90 and so 270. A forward pointing almost straight up or down has no
// heading and gives 0.
float Yaw360(const Quat& q) {
    const Vec3 f = (q * Vec3::forward()).flat();
    if (f.lengthSquared() < 1e-8f) return 0;
    float yaw = std::atan2(f.x, f.z) * math::kRadToDeg;
    return yaw < 0 ? yaw + 360 : yaw;
}

Ref<RigidBody> CorpoDa(const KelsaBikeIntegration::LqmBikeDriveSource& moto) {
    const auto controlador = moto.Controlador();
    return controlador ? controlador->bikeReferences.BikeRb : nullptr;
}

} // namespace

// Questions

Moto PassageiroDeMoto::MotoPilotada() const {
    return m_Atual == Modo::Pilotando ? m_MotoPilotada : nullptr;
}

// Fully seated needs the target as well as the weight: right after a descent is asked for, the
// weight is still near 1 but the target is already 0.
bool PassageiroDeMoto::NoBancoDoPiloto() const {
    return m_Atual == Modo::Pilotando && m_AlvoPiloto > 0.5f && m_PesoPiloto >= 0.999f;
}

// Covers both stages of boarding: the clip, during which the weight does not move, and the blend
// that is still short of 0.999.
bool PassageiroDeMoto::SubindoNoPiloto() const {
    return m_Atual == Modo::Pilotando && (m_SubindoNoPiloto || (m_AlvoPiloto > 0.5f && m_PesoPiloto < 0.999f));
}

Vec3 PassageiroDeMoto::QuadrilDoBoneco(const Moto& moto) const {
    const Ref<Animator> boneco = moto->PilotoProcedural();
    if (boneco && boneco->bone(HumanBone::Hips)) return boneco->bone(HumanBone::Hips)->position();
    return moto->PontoDoBancoParaManobra();
}

// The height of ponto is ignored. The ground is sought from 0.3 above the bike's own position, so
// a point taken at hip height still resolves to the ground near the bike.
Vec3 PassageiroDeMoto::ChaoDoPiloto(const Moto& moto, Vec3 ponto) {
    const float altura = moto->transform()->position().y;
    return {ponto.x, Chao({ponto.x, altura + 0.3f, ponto.z}, altura), ponto.z};
}

// Works out where to stand for boarding on one side, and returns whether the clip can be used. pe
// is filled in either way; raiz is where the root goes, and correcao is nonzero only when the clip
// fits.
bool PassageiroDeMoto::ComoSobeNoPiloto(const Moto& moto, int lado, Vec3& raiz, Vec3& pe, Vec3& correcao) {
    const Quat giro = Quat::angleAxis(moto->Rumo(), Vec3::up());
    const Vec3 direita = giro * Vec3::right();
    const Vec3 quadril = QuadrilDoBoneco(moto);
    correcao = {};
    const int clipe = lado > 0 ? k_SubirPilotoD : k_SubirPilotoE;
    if (m_Tem[clipe] && m_Medido[clipe]) {
        const Vec3 fim = NoMundo(m_QuadrilNoFim[clipe], giro);
        const Vec3 inicio = NoMundo(m_QuadrilNoInicio[clipe], giro);
        // Solved backwards from the end of the clip: the root is put where the clip's final hips
        // land on the rig's hips, and adding the clip's starting hips then gives the spot where he
        // stands at the beginning.
        const Vec3 r = (quadril - fim).withY(quadril.y);
        const Vec3 p = (r + inicio).withY(quadril.y);
        const Vec3 fora = (p - quadril).flat();
        // The clip is accepted only if it starts at least 0.25 out on the requested side and no
        // more than 1.5 from the seat. On the left, a sideways offset of -0.6 times a lado of -1
        // gives 0.6 and passes; the same offset asked for on the right fails.
        if (dot(fora, direita) * static_cast<float>(lado) >= 0.25f && fora.length() <= 1.5f) {
            pe = ChaoDoPiloto(moto, p);
            raiz = r.withY(pe.y);
            // The root was chosen to cancel the horizontal error, so what is left here is the
            // height difference between the clip's final hips and the rig's hips, in the bike's
            // heading frame.
            correcao = giro.inverse() * (quadril - (raiz + fim));
            return true;
        }
    }
    pe = ChaoDoPiloto(moto, quadril + direita * (static_cast<float>(lado) * 0.75f));
    raiz = pe;
    return false;
}

// Returns the side to board from, with its standing spot and heading. The result of
// ComoSobeNoPiloto can be ignored because pe is set on both of its paths.
int PassageiroDeMoto::PontoDeSubirNoPiloto(Moto moto, int ladoPreferido, Vec3& lugar, float& rumo) {
    rumo = moto ? moto->Rumo() : Yaw360(transform()->rotation());
    lugar = transform()->position();
    if (!moto) return ladoPreferido;
    const int primeiro = ladoPreferido < 0 ? -1 : 1;
    Vec3 raiz, correcao, pePrimeiro;
    for (const int lado : {primeiro, -primeiro}) {
        Vec3 pe;
        ComoSobeNoPiloto(moto, lado, raiz, pe, correcao);
        if (lado == primeiro) pePrimeiro = pe;
        if (LugarLivre(pe)) {
            lugar = pe;
            return lado;
        }
    }
    // With both sides blocked he still gets the preferred side's spot, so a caller cannot tell
    // from the result that the place is occupied.
    lugar = pePrimeiro;
    return primeiro;
}

// Getting on and off

bool PassageiroDeMoto::PilotarA(Moto moto, int lado) {
    if (!moto || !moto->PilotoProcedural() || !moto->DriverLocation()) return false;
    if (NaGarupa() || NaQueda()) return false;
    const Ref<Animator> boneco = moto->PilotoProcedural();
    if (!boneco->isHumanoid() || !boneco->skeleton()) return false;

    if (m_Capacete && m_Capacete->Ocupado()) m_Capacete->TerminarNaHora();
    Desgrudar();
    m_AndarPendente = false;
    m_PendenteAoChegar = {};
    m_AoChegar = {};
    m_AoSairDaPilotagem = {};
    m_MotoPilotada = moto;
    m_Garupa = nullptr;
    m_SoltarPino = 0;
    m_EmendaT = 1;
    m_Prender = 0;
    m_ComMedida = false;
    m_EntradaQueSai = -1;
    m_GiroQueSai = Quat::identity();
    m_PesoDaGarupa = m_PesoDasMaos = m_PesoDasPernas = 0;
    m_VelPlano = {};
    m_LimQuadros = 0;
    m_InclinacaoPedida = 0;
    m_ParadaDesde = -1;
    m_LadoDoPiloto = lado > 0 ? 1 : -1;
    m_TemBancoVisto = false;

    // Already riding, he only changes bikes: the weight is kept, so a seated rider stays seated
    // instead of boarding again from 0.
    if (m_Atual == Modo::Pilotando) {
        m_AlvoPiloto = 1;
        m_SubindoNoPiloto = false;
        return true;
    }
    m_PesoPiloto = 0;
    m_Atual = Modo::Pilotando;
    m_CorrecaoDoPiloto = {};
    m_PesoDaCorrecaoV = 0;
    m_SubiuPeloClipe = false;
    const Quat giro = Quat::angleAxis(moto->Rumo(), Vec3::up());
    Vec3 raiz, pe, correcao;
    if (ComoSobeNoPiloto(moto, lado, raiz, pe, correcao)) {
        transform()->setPosition(raiz);
        transform()->setRotation(giro);
        m_PeAoLadoPos = raiz;
        m_PeAoLadoGiro = giro;
        m_ClipeDoPiloto = lado > 0 ? k_SubirPilotoD : k_SubirPilotoE;
        // Only the height is kept; PosarComoPiloto feeds it in during the clip through
        // m_PesoDaCorrecaoV and then starts the blend from the same offset, so the body does not
        // jump between the two.
        m_CorrecaoDoPiloto = {0, correcao.y, 0};
        m_Tempo = m_T = 0;
        m_Mistura->tracks[m_ClipeDoPiloto].time = 0;
        m_AlvoPiloto = 0;
        m_SubindoNoPiloto = true;
        m_SubiuPeloClipe = true;
        // Urgency shortens the blend that follows the clip: 0.3 at urgency 0, 0.24 at 0.5 and 0.18
        // at 1 or more.
        m_TempoDaMistura = 0.3f + (0.18f - 0.3f) * math::clamp01(Urgencia);
    } else {
        m_PeAoLadoPos = transform()->position();
        m_PeAoLadoGiro = transform()->rotation();
        m_AlvoPiloto = 1;
        m_SubindoNoPiloto = false;
        m_TempoDaMistura = k_TempoDoBancoDoPiloto;
    }
    return true;
}

// The root moves to the landing place at once, while the visible body fades there from the rig as
// PosarComoPiloto lowers the weight. aoSair runs when the weight reaches 0, or immediately if he
// was not riding.
void PassageiroDeMoto::DescerDaPilotagem(Vec3 lugar, float rumo, Callback<> aoSair) {
    if (m_Atual != Modo::Pilotando) {
        aoSair();
        return;
    }
    m_PeAoLadoPos = lugar;
    m_PeAoLadoGiro = Quat::angleAxis(rumo, Vec3::up());
    transform()->setPosition(lugar);
    transform()->setRotation(m_PeAoLadoGiro);
    m_SubindoNoPiloto = false;
    m_SubiuPeloClipe = false;
    m_TempoDaMistura = k_TempoDoBancoDoPiloto;
    m_AlvoPiloto = 0;
    m_CorrecaoDoPiloto = {};
    m_AoSairDaPilotagem = std::move(aoSair);
}

// Ends riding with no blend, and also serves as the last step of a normal descent. The exit
// callback is discarded here, so whoever wants it run must take it out first.
void PassageiroDeMoto::SairDaPilotagemNaHora(Vec3 lugar, float rumo) {
    transform()->setPosition(lugar);
    transform()->setRotation(Quat::angleAxis(rumo, Vec3::up()));
    if (m_Modelo) {
        // PosarComoPiloto places the model in world space, away from its root; without this reset
        // he would stay offset from the place just given.
        m_Modelo->transform()->setLocalPosition({});
        m_Modelo->transform()->setLocalRotation(Quat::identity());
    }
    m_SubindoNoPiloto = m_SubiuPeloClipe = false;
    m_PesoPiloto = m_AlvoPiloto = 0;
    m_MotoPilotada = nullptr;
    m_CorrecaoDoPiloto = {};
    m_AoSairDaPilotagem = {};
    for (int i = 0; i < k_Entradas; ++i) m_Peso[i] = i == k_Parado ? 1.0f : 0.0f;
    m_TemQuadrilAnterior = false;
    m_LimQuadros = 0;
    m_VelPlano = {};
    m_TemBancoVisto = false;
    // The mode must change before the pending order runs, so that the order finds him standing and
    // not riding. Called in any other mode, this leaves both alone.
    if (m_Atual == Modo::Pilotando) {
        m_Atual = Modo::Parado;
        ExecutarPendente();
    }
}

Vec3 PassageiroDeMoto::AoLadoDoBancoVisto(float& rumo) {
    // Before the seat has been seen once, the only known place is the one stored when boarding or
    // descending.
    if (!m_TemBancoVisto) {
        rumo = Yaw360(m_PeAoLadoGiro);
        return m_PeAoLadoPos;
    }
    // Beside the seat as it was last seen, on his own side, on the ground: the bike may be far from where he got on.
    rumo = m_RumoVisto;
    const Vec3 direita = Quat::angleAxis(m_RumoVisto, Vec3::up()) * Vec3::right();
    const Vec3 lado = m_BancoVisto + direita * (static_cast<float>(m_LadoDoPiloto) * 0.75f);
    return lado.withY(Chao(lado.withY(m_BancoVisto.y + 0.3f), m_BancoVisto.y - 0.5f));
}

// The rider's-seat pose

void PassageiroDeMoto::PosarComoPiloto(float dt) {
    // This is a reference to the member that SairDaPilotagemNaHora sets to null, so every path
    // that calls it returns without using moto again.
    const Moto& moto = m_MotoPilotada;
    if (!moto || !moto->isActiveAndEnabled() || !moto->PilotoProcedural() || !moto->DriverLocation()) {
        float rumo = 0;
        const Vec3 lugar = AoLadoDoBancoVisto(rumo);
        SairDaPilotagemNaHora(lugar, rumo);
        return;
    }
    // Remembered on each call while the bike is usable, so that if it disappears or is disabled
    // the branch above can still put him down beside it.
    m_BancoVisto = QuadrilDoBoneco(moto);
    m_RumoVisto = moto->Rumo();
    m_TemBancoVisto = true;

    Transform& corpo = *m_Modelo->transform();
    // During the clip the animation owns the pose; only the height correction is added and the
    // blend weight stays where it is.
    if (m_SubindoNoPiloto) {
        corpo.setLocalRotation(Quat::identity());
        corpo.setLocalPosition(m_CorrecaoDoPiloto * m_PesoDaCorrecaoV);
        return;
    }
    // Linear in time: with a blend time of 0.3 and a dt of 0.03 the weight moves 0.1 per call. The
    // floor of 0.05 keeps the division valid for a zero blend time.
    m_PesoPiloto = math::moveTowards(m_PesoPiloto, m_AlvoPiloto, dt / std::max(m_TempoDaMistura, 0.05f));
    if (m_AlvoPiloto <= 0 && m_PesoPiloto <= 0) {
        // The callback is moved out before the exit, which would clear it, and is called last,
        // when he is already off the bike, so it may safely start something new such as riding
        // again.
        const Callback<> aoSair = std::move(m_AoSairDaPilotagem);
        m_AoSairDaPilotagem = {};
        SairDaPilotagemNaHora(m_PeAoLadoPos, Yaw360(m_PeAoLadoGiro));
        aoSair();
        return;
    }

    const Ref<Animator> boneco = moto->PilotoProcedural();
    const bool sentado = m_PesoPiloto >= 0.999f && m_AlvoPiloto > 0.5f;
    Transform& raiz = *transform();
    // The root follows the bike only once he is fully seated. During a blend it stays put, because
    // the blend starts from the fixed place beside the bike.
    if (sentado) {
        raiz.setPosition(moto->DriverLocation()->position());
        raiz.setRotation(Quat::angleAxis(moto->Rumo(), Vec3::up()));
    }
    corpo.setLocalPosition({});
    corpo.setLocalRotation(Quat::identity());
    const Transform& doBoneco = *boneco->transform();
    const Vec3 fonte = sentado ? doBoneco.position() : m_PeAoLadoPos + m_PeAoLadoGiro * m_CorrecaoDoPiloto;
    const Quat giroDaFonte = sentado ? doBoneco.rotation() : m_PeAoLadoGiro;

    // His own pose has to be read before the mixed one is written, or the blend would feed on its
    // own result.
    m_Anim->poser().read(m_PoseBase);
    boneco->poser().read(m_PoseB);
    const float w = PassageiroDeMoto::S5(m_PesoPiloto);
    corpo.setPosition(lerp(fonte, doBoneco.position(), w));
    corpo.setRotation(slerp(giroDaFonte, doBoneco.rotation(), w));

    m_PoseMistura.bodyPosition = lerp(m_PoseBase.bodyPosition, m_PoseB.bodyPosition, w);
    m_PoseMistura.bodyRotation = slerp(m_PoseBase.bodyRotation, m_PoseB.bodyRotation, w);
    for (int i = 0; i < kMuscleCount; ++i)
        m_PoseMistura.muscles[i] = math::lerp(m_PoseBase.muscles[i], m_PoseB.muscles[i], w);
    DedosNaManopla(m_PoseMistura.muscles, w);
    m_Anim->poser().write(m_PoseMistura);

    // Muscles carry a pose between bodies of different proportions, so the hips can end up apart.
    // Shifting the whole body closes that gap by weight: 0.1 apart at w 0.5 moves 0.05, and at 1
    // the hips coincide.
    if (const Ref<Transform> quadril = boneco->bone(HumanBone::Hips))
        corpo.setPosition(corpo.position() + (quadril->position() - m_Quadril->position()) * w);

    Vec3 punhoE, punhoD;
    Quat giroE, giroD;
    const bool achouE = PulsoNaManopla(moto, 0, m_MaoE, punhoE, giroE);
    const bool achouD = PulsoNaManopla(moto, 1, m_MaoD, punhoD, giroD);
    // The trunk bends before the arms are solved because it carries the shoulders with it. It
    // needs both wrist targets, as it compares the two arms.
    if (achouE && achouD) DobrarOTroncoAteAsManoplas(punhoE, punhoD, w);
    PorAMao(achouE, m_BracoE, m_AntebracoE, m_MaoE, punhoE, giroE, moto->AlvoDaMaoEsquerda(), w);
    PorAMao(achouD, m_BracoD, m_AntebracoD, m_MaoD, punhoD, giroD, moto->AlvoDaMaoDireita(), w);
    PorOPeNoPonto(moto, 0, m_CoxaE, m_CanelaE, m_PeE, m_DedosE, w);
    PorOPeNoPonto(moto, 1, m_CoxaD, m_CanelaD, m_PeD, m_DedosD, w);
    InclinarAteOPeNoChao(moto, sentado, dt);
}

void PassageiroDeMoto::DedosNaManopla(std::span<float> musculos, float peso) {
    if (musculos.empty() || peso <= 0.001f) return;
    // The rider's own grip, written as the hands write it for the player, then blended in by weight.
    using Manetes = KelsaBikeIntegration::ManetesDaMoto;
    // The target starts as a copy of the current muscles, and only the indices given by
    // AcharMusculos are blended back. A muscle at 0.2 with a target of 0.8 and weight 0.5 becomes
    // 0.5; negative indices are skipped.
    std::array<float, kMuscleCount> alvo{};
    const int n = static_cast<int>(std::min(musculos.size(), alvo.size()));
    std::copy_n(musculos.begin(), n, alvo.begin());
    Manetes::DedosDoPiloto::PorNaMao(std::span(alvo.data(), n), Manetes::IndicadorCobrindo, Manetes::MedioCobrindo);
    const float k = math::clamp01(peso);
    for (const int i : Manetes::DedosDoPiloto::AcharMusculos())
        if (i >= 0 && i < n) musculos[i] += k * (alvo[i] - musculos[i]);
}

// Finds the wrist position and rotation that would lay his palm on the grip. On failure the
// outputs are zero and identity, so they mean nothing unless the return is true.
bool PassageiroDeMoto::PulsoNaManopla(const Moto& moto, int braco, const Ref<Transform>& mao, Vec3& punho, Quat& giro) {
    punho = {};
    giro = Quat::identity();
    if (!mao) return false;
    const std::optional<Pose> daManopla = moto->PalmaNaManoplaPara(braco, m_Skin);
    if (!daManopla) return false;
    const std::optional<Pose> minha = KelsaBikeIntegration::LqmBikeDriveSource::QuadroDaPalma(m_Anim, braco);
    if (!minha) return false;
    // The turn that takes his present palm onto the grip's palm is applied to the wrist as well,
    // treating hand and palm as one rigid piece, so the wrist keeps its own distance from the
    // palm.
    const Quat troca = daManopla->rotation * minha->rotation.inverse();
    punho = daManopla->position + troca * (mao->position() - minha->position);
    giro = troca * mao->rotation();
    return true;
}

float PassageiroDeMoto::FaltaDoBraco(const Ref<Transform>& braco, const Ref<Transform>& antebraco,
                                     const Ref<Transform>& mao, Vec3 punho) const {
    if (!braco || !antebraco || !mao) return 0;
    const float comprimento =
        distance(braco->position(), antebraco->position()) + distance(antebraco->position(), mao->position());
    // Positive when the arm is too short. The 0.98 keeps the elbow slightly bent: bones of 0.30
    // and 0.25 reach 0.539, so a wrist target 0.60 away is 0.061 short.
    return distance(braco->position(), punho) - 0.98f * comprimento;
}

void PassageiroDeMoto::DobrarOTroncoAteAsManoplas(Vec3 punhoE, Vec3 punhoD, float peso) {
    if (peso <= 0.001f || !m_Coluna) return;
    float girado = 0;
    // Each turn moves both shoulders and may change which arm is worse off, so the shortfall is
    // measured again on every pass. It stops at 0.003, after three passes, or once 25 degrees have
    // been asked for.
    for (int volta = 0; volta < 3; ++volta) {
        const float faltaE = FaltaDoBraco(m_BracoE, m_AntebracoE, m_MaoE, punhoE);
        const float faltaD = FaltaDoBraco(m_BracoD, m_AntebracoD, m_MaoD, punhoD);
        const bool esquerdo = !(faltaE < faltaD);
        const float falta = std::max(faltaE, faltaD);
        const Ref<Transform>& braco = esquerdo ? m_BracoE : m_BracoD;
        if (!braco || falta <= 0.003f || girado >= 25) return;
        const Vec3 aoOmbro = braco->position() - m_Coluna->position();
        const Vec3 aoPunho = (esquerdo ? punhoE : punhoD) - m_Coluna->position();
        const Vec3 eixo = cross(aoOmbro, aoPunho);
        // With shoulder and wrist target in line from the spine there is no axis to turn about,
        // and a shoulder almost on the spine would make the angle below explode.
        if (eixo.lengthSquared() < 1e-8f || aoOmbro.length() < 0.05f) return;
        // Arc length over radius, in degrees, plus a tenth: 0.05 short with a shoulder 0.5 from
        // the spine gives 5.7, then 6.3 degrees. The budget counts this full angle, although the
        // turn applied is scaled by weight.
        const float angulo = std::min(falta / aoOmbro.length() * 57.29578f * 1.1f, 25 - girado);
        m_Coluna->setRotation(Quat::angleAxis(angulo * peso, eixo.normalized()) * m_Coluna->rotation());
        girado += angulo;
    }
}

void PassageiroDeMoto::Alcancar(const Ref<Transform>& raiz, const Ref<Transform>& meio, const Ref<Transform>& fim,
                                Vec3 alvo, float peso) {
    if (!raiz || !meio || !fim) return;
    // The hint for the elbow or knee lies on the side where the joint already bends, so the limb
    // does not flip over. A straight limb shows no side, so the body's forward is used.
    Vec3 dobra = meio->position() - (raiz->position() + fim->position()) / 2;
    dobra = dobra.lengthSquared() <= 1e-6f ? transform()->forward() : dobra.normalized();
    PoseDaGarupa::DoisOssos(raiz, meio, fim, alvo, meio->position() + dobra * 0.3f, peso);
}

void PassageiroDeMoto::AlcancarComGiro(const Ref<Transform>& raiz, const Ref<Transform>& meio,
                                       const Ref<Transform>& fim, const Ref<Transform>& alvo, float peso) {
    if (!raiz || !meio || !fim || !alvo || peso <= 0.001f) return;
    // Solving the limb turns its end bone along with it; saving and restoring the world rotation
    // keeps the hand or foot facing as it was.
    const Quat giro = fim->rotation();
    Alcancar(raiz, meio, fim, alvo->position(), peso);
    fim->setRotation(giro);
}

void PassageiroDeMoto::PorAMao(bool achou, const Ref<Transform>& braco, const Ref<Transform>& antebraco,
                               const Ref<Transform>& mao, Vec3 punho, Quat giro, const Ref<Transform>& reserva,
                               float peso) {
    if (!braco || !antebraco || !mao || peso <= 0.001f) return;
    if (!achou) {
        AlcancarComGiro(braco, antebraco, mao, reserva, peso);
        return;
    }
    // Taken before the reach, so the hand blends from its posed rotation and not from the one the
    // forearm drags it into.
    const Quat antes = mao->rotation();
    Alcancar(braco, antebraco, mao, punho, peso);
    mao->setRotation(slerp(antes, giro, peso));
}

LayerMask PassageiroDeMoto::MascaraDoChao(const Moto& moto) {
    const auto controlador = moto ? moto->Controlador() : nullptr;
    return controlador ? controlador->bikeSettings.drivableLayerMask : static_cast<LayerMask>(-5);
}

void PassageiroDeMoto::PorOPeNoPonto(const Moto& moto, int pe, const Ref<Transform>& coxa, const Ref<Transform>& canela,
                                     const Ref<Transform>& osso, const Ref<Transform>& dedos, float peso) {
    if (!coxa || !canela || !osso || peso <= 0.001f) return;
    const std::optional<Pose> tornozelo = moto->TornozeloDoPilotoPara(pe);
    if (!tornozelo) {
        AlcancarComGiro(coxa, canela, osso, pe == 0 ? moto->AlvoDoPeEsquerdo() : moto->AlvoDoPeDireito(), peso);
        return;
    }
    Vec3 alvo = tornozelo->position;
    if (moto->InclinacaoDoNpcAplicada() > 0.01f) {
        // Leaning on a stopped bike, the foot stands on the ground instead of sinking into it.
        if (const auto chao =
                Physics::raycast(alvo + Vec3::up() * 0.5f, Vec3::down(), 1.2f, MascaraDoChao(moto), Triggers::Ignore))
            alvo.y = std::max(alvo.y, chao->point.y + 0.075f);
    }
    const Quat giro = osso->rotation();
    Alcancar(coxa, canela, osso, alvo, peso);
    osso->setRotation(giro);
    // An ankle left more than 0.02 above its target means the leg did not get there, so the toes
    // are pointed down to make up the difference.
    if (dedos && osso->position().y > alvo.y + 0.02f) PontaDoPeNoChao(moto, osso, dedos, peso);
}

void PassageiroDeMoto::PontaDoPeNoChao(const Moto& moto, const Ref<Transform>& pe, const Ref<Transform>& dedos,
                                       float peso) {
    const auto chao = Physics::raycast(dedos->position() + Vec3::up() * 0.3f, Vec3::down(), 1.2f, MascaraDoChao(moto),
                                       Triggers::Ignore);
    if (!chao) return;
    const float solo = chao->point.y + 0.025f;
    if (dedos->position().y <= solo) return;
    const Vec3 d = dedos->position() - pe->position();
    const Vec3 h = d.flat();
    if (h.lengthSquared() < 1e-4f) return;
    // A positive turn about this axis lowers the toes whichever way the foot points. The check
    // above rejects a foot hanging almost vertically, which gives no direction.
    const Vec3 eixo = cross(Vec3::up(), h.normalized());
    int k = 1;
    // Tries 5 degree steps and takes the first that brings the toes down to solo. With level toes
    // 0.15 ahead of an ankle 0.06 above solo, 20 degrees drops them 0.051 and 25 drops them 0.063,
    // so k is 5. If 40 is not enough, k ends at 9, which is 45 degrees.
    for (; k < 9; ++k)
        if (pe->position().y + (Quat::angleAxis(5.0f * static_cast<float>(k), eixo) * d).y <= solo) break;
    pe->setRotation(Quat::angleAxis(5.0f * static_cast<float>(k) * peso, eixo) * pe->rotation());
}

// Leans a stopped NPC bike by feedback: each call measures the left foot's remaining gap to the
// ground and adjusts the lean a little. It waits until the speed has stayed under 0.6 for 0.5 of
// time; moving again restarts the wait.
void PassageiroDeMoto::InclinarAteOPeNoChao(const Moto& moto, bool sentado, float dt) {
    const Ref<RigidBody> corpo = CorpoDa(*moto);
    bool deVolta = true;
    if (sentado && moto->PilotadaPorNpc() && corpo && corpo->velocity().length() < 0.6f) {
        const float agora = Time::now();
        if (m_ParadaDesde < 0) m_ParadaDesde = agora;
        if (agora - m_ParadaDesde >= 0.5f && m_PeE) {
            deVolta = false;
            const Ref<Transform>& sonda = m_DedosE ? m_DedosE : m_PeE;
            if (const auto chao = Physics::raycast(sonda->position() + Vec3::up() * 0.4f, Vec3::down(), 1.5f,
                                                   MascaraDoChao(moto), Triggers::Ignore)) {
                // The lower of toe and ankle decides, each less its own height above the sole. The
                // extra 0.008 makes the lean settle just short of contact.
                const float folga =
                    std::min(sonda->position().y - 0.025f, m_PeE->position().y - 0.075f) - chao->point.y - 0.008f;
                // The rate follows the gap: 0.04 leans at 6 per second, 0.1 or more at the limit
                // of 15, and a foot below the ground backs the lean off. The total stays within 0
                // to 18. If the ray finds no ground, the lean is held.
                const float taxa = std::clamp(folga * 150, -15.0f, 15.0f);
                m_InclinacaoPedida = std::clamp(m_InclinacaoPedida + taxa * dt, 0.0f, 18.0f);
            }
        }
    } else {
        m_ParadaDesde = -1;
    }
    if (deVolta) m_InclinacaoPedida = math::moveTowards(m_InclinacaoPedida, 0, 40 * dt);
    if (moto->PilotadaPorNpc()) moto->SetInclinacaoDoNpcParado(m_InclinacaoPedida);
}

} // namespace KelsaUber
