// Each frame of the feet-on-seat trick: from the pegs onto the seat on tiptoe and back, landing with a spring,
// following turns with hips and shoulders, and dropping the hips while a foot drags on the road.
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/MovimentoDoCorpo.h"
#include "game/bike/stunts/PoseDaMaoNoAsfalto.h"
#include "game/bike/stunts/PoseDePeNoBanco.h"

namespace KelsaBikeIntegration {
namespace {

using Geo = PoseDaMaoNoAsfalto;

// Scratch for one call of Aplicar, indexed 0 left and 1 right. The PeNoChao loop fills it and the
// leg loop further down reads it, so nothing in it carries over to the next bike or frame.
Static<std::array<float, 2>> s_RasparDoLado;
Static<std::array<Vec3, 2>> s_TornozeloNoChao;
Static<std::array<Quat, 2>> s_PeNoChao;
Static<std::array<Quat, 2>> s_DedoNoChao;

float Suave3(float t) {
    t = math::clamp01(t);
    return t * t * (3 - 2 * t);
}

// Removes from v its part along n. Dividing by the squared length means n need not be a unit
// vector, and a zero n gives v back unchanged instead of dividing by zero.
Vec3 NoPlanoDe(Vec3 v, Vec3 n) {
    const float n2 = n.lengthSquared();
    return n2 < std::numeric_limits<float>::min() ? v : v - n * (dot(v, n) / n2);
}

// The turn is multiplied on the left, so its axis is read in world space, on top of whatever
// rotation the bone already has.
void Girar(Transform& osso, Quat giro) {
    osso.setRotation(giro * osso.rotation());
}

} // namespace

// Poses the whole body in a fixed order: solve lean and stretch, smooth them, turn the hips and
// spine, move the root, then fit legs, arms and head to the result. The limbs come after the root
// because their targets are world points. The early returns happen before a bone is written, so
// the rig then keeps its incoming pose, with Raspando already cleared.
void PoseDePeNoBanco::Aplicar(Corpo& c, Memoria& m, const ManobraDeMoto& manobra, const Entrada& in) {
    m.Raspando = {};
    if (!c.Pronto || !c.Modelo || !in.baseDaMoto) return;
    const BalancoDoCorpo balanco = in.balanco ? *in.balanco : BalancoDoCorpo{};
    const std::array<Vec3, 4>& antes = in.posicaoAntes;

    Quat quadro;
    // The seat frame has x to the right, y along the bike's up and z towards the grips. Positive
    // angles about direita therefore lean the body forward.
    Referencia(*in.baseDaMoto, in.banco, antes[0], antes[1], quadro);
    const Vec3 direita = quadro * Vec3::right(), cimaDoBanco = quadro * Vec3::up();
    const auto comprimento = [&](int m2) {
        const auto& k = c.Cadeias[size_t(m2)];
        return Geo::Comprimento(k[0].get(), k[1].get(), k[2].get());
    };
    const float pernaE = comprimento(2), pernaD = comprimento(3), bracoE = comprimento(0), bracoD = comprimento(1);
    const float perna = (pernaE + pernaD) / 2;
    // A limb this short gives the solve no usable triangle, so the pose is left alone.
    if (perna < 0.1f || bracoE < 0.05f || bracoD < 0.05f) return;

    // The feet on the seat
    const float inclinacao = CatalogoDeManobras::InclinacaoDosPesDe(&manobra, in.baseDaMoto);
    const Quat qT = Quat::angleAxis(inclinacao, direita);
    const Vec3 cimaDoPe = qT * cimaDoBanco;
    const float ponta = math::clamp(manobra.PontaDoPe, 0, 70);
    std::array<Vec3, 2> tornozeloPlano{}, tornozelo{};
    std::array<Quat, 2> giroPlano{};
    for (int lado = 0; lado < 2; ++lado) {
        const size_t i = size_t(lado);
        const float pernaDoLado = lado == 0 ? pernaE : pernaD;
        // The sole point is stored in the bike's space. Raising it by the ankle height gives the
        // flat-footed ankle, and NaPontaDoPe then moves that ankle for a raised heel. The flat
        // version is kept because the legs use it again with the final heel angle.
        const Vec3 sola =
            in.baseDaMoto->transformPoint(CatalogoDeManobras::SolaDe(&manobra.Membro(2 + lado), lado, in.baseDaMoto));
        tornozeloPlano[i] = sola + cimaDoPe * AlturaDoTornozelo(c, lado, pernaDoLado);
        giroPlano[i] = (qT * quadro) * c.PeNoModelo[i];
        Quat giro;
        tornozelo[i] = NaPontaDoPe(c, lado, tornozeloPlano[i], giroPlano[i], ponta, direita, giro);
    }
    // The body chain starts midway between the ankles, so one solve serves both legs.
    const Vec3 tornozelos = (tornozelo[0] + tornozelo[1]) * 0.5f;

    float esticaPerna, esticaBraco, dobra;
    CatalogoDeManobras::CorpoNoBancoDe(&manobra, in.baseDaMoto, esticaPerna, esticaBraco, dobra);
    // The upper limits stay below 1 so that knees and elbows keep a slight bend; a fully straight
    // limb has no clear direction to bend in.
    const float esticada = math::clamp(esticaPerna, 0.65f, 0.995f);
    const float alcance = math::clamp(esticaBraco, 0.7f, 0.97f);
    // The pelvis tuck is undone at the spine bone, so a rig without that bone gets none.
    const float encaixe = c.Coluna ? math::clamp(manobra.EncaixeDoQuadril, 0, 35) : 0;

    const float tronco = distance((c.OmbroNoModelo[0] + c.OmbroNoModelo[1]) * 0.5f, c.JuntasNoModelo);
    float lateral = balanco.Lateral, rolagem = balanco.Rolagem;
    // The turn's share of the sway is swapped for the trick's own. The hips move by
    // quadrilNaCurva, the shoulders by a fraction of it, and the roll makes up the difference.
    // With hips 0.2, shoulders 0.1 and a trunk of 0.5, the added roll is asin(-0.2), about -11.5
    // degrees. The clamp to 0.6 limits it to about 37 degrees.
    if (tronco > 0.05f) {
        const float quadrilNaCurva = balanco.Curva * math::clamp(manobra.QuadrilNaCurva, 0, 0.3f);
        const float ombrosNaCurva = quadrilNaCurva * math::clamp01(manobra.OmbrosNaCurva);
        lateral = lateral - balanco.LateralDaCurva + quadrilNaCurva;
        rolagem = rolagem - balanco.RolagemDaCurva +
                  math::asinDeg(math::clamp((ombrosNaCurva - quadrilNaCurva) / tronco, -0.6f, 0.6f));
    }

    // The body solve, at most three times
    const float meia = distance(antes[0], antes[1]) / 2;
    const Vec3 meio = (antes[0] + antes[1]) * 0.5f;
    float pernas, troncoAlvo, esticadaAlvo;
    // The first solve spreads the grips evenly about their midpoint along direita, ignoring how
    // the real hands are skewed. Its lean, plus FolgaDasPernas, caps the later solves so that
    // skewed hands cannot push the legs far forward.
    const bool primeira =
        Resolver(c, quadro, tornozelos, meio - direita * meia, meio + direita * meia, perna, bracoE, bracoD, alcance,
                 esticada, dobra, encaixe, math::kInfinity, pernas, troncoAlvo, esticadaAlvo);
    const float limite = primeira ? pernas + FolgaDasPernas : math::kInfinity;
    const Vec3 deslocado = direita * lateral;
    // The sideways shift is taken from the grips instead of being added to the body. The relative
    // distances are the same, and the solver can keep its hips centred.
    bool segunda = Resolver(c, quadro, tornozelos, antes[0] - deslocado, antes[1] - deslocado, perna, bracoE, bracoD,
                            alcance, esticada, dobra, encaixe, limite, pernas, troncoAlvo, esticadaAlvo);
    if (segunda && math::abs(rolagem) > 0.05f) {
        Vec3 dE, dD;
        DesvioDaRolagem(c, quadro, direita, in.frenteNivelada, troncoAlvo, encaixe, rolagem, dE, dD);
        // Resolver overwrites its outputs even when it fails, so this attempt uses its own
        // variables and the second solution survives a failure.
        float p3, t3, e3;
        if (Resolver(c, quadro, tornozelos, antes[0] - deslocado - dE, antes[1] - deslocado - dD, perna, bracoE, bracoD,
                     alcance, esticada, dobra, encaixe, limite, p3, t3, e3)) {
            pernas = p3;
            troncoAlvo = t3;
            esticadaAlvo = e3;
        }
    }
    // With no reachable solution, the legs lean 20 degrees and the trunk points from the resulting
    // hips to the middle of the grips. The arm fitting below then deals with the distance.
    if (!segunda) {
        pernas = 20;
        esticadaAlvo = esticada;
        const Vec3 quadrilChute =
            tornozelos + (quadro * (Quat::angleAxis(20, Vec3::right()) * Vec3::up())) * (esticada * perna);
        const Vec3 d = quadro.inverse() * (meio - quadrilChute);
        troncoAlvo = math::atan2Deg(d.z, d.y);
    }

    // Easing at rate 12 per second hides jumps between solutions: at 60 frames a second k is 1 -
    // exp(-0.2), about 0.18. When the trick is barely visible or the memory is empty, the values
    // are taken at once, so no old pose blends in.
    if (in.peso > 0.02f && m.Valida) {
        const float k = math::clamp01(in.dt > 0 ? 1 - std::exp(-12 * in.dt) : 1);
        m.Pernas += math::deltaAngle(m.Pernas, pernas) * k;
        m.Tronco += math::deltaAngle(m.Tronco, troncoAlvo) * k;
        m.Esticada += (esticadaAlvo - m.Esticada) * k;
    } else {
        m.Valida = true;
        m.Pernas = pernas;
        m.Tronco = troncoAlvo;
        m.Esticada = esticadaAlvo;
    }

    {
        const auto& k = c.Cadeias[2];
        const float coxa = distance(k[0]->position(), k[1]->position());
        const float canela = distance(k[1]->position(), k[2]->position());
        const float K = perna * m.Esticada;
        // The law of cosines gives the angle at the ankle between the shin and the line to the
        // hips. With thigh and shin 0.45 and K 0.72, the cosine is 0.8 and a is about 36.9
        // degrees.
        const float a =
            coxa > 1e-4f && canela > 1e-4f && K > 1e-4f
                ? math::acosDeg(math::clamp((K * K + canela * canela - coxa * coxa) / (2 * canela * K), -1, 1))
                : 0;
        // The shin's lean is m.Pernas + a. What exceeds the ankle's range goes into the heel: a
        // lean of 46.9, flat feet and ponta 10 leave 1.9 degrees over 35, so the heel rises to
        // 11.9.
        m.Calcanhar = ponta + math::clamp(m.Pernas + a - manobra.InclinacaoDosPes - ponta - DorsiflexaoMaxima, 0, 60);
    }

    float mola = 0, balancoDoPouso = 0;
    // The landing fires once at Pouso and is armed again only below 0.3. The gap keeps a weight
    // hovering around 0.75 from restarting the spring.
    if (in.pesoLinear < 0.3f) {
        m.Pousou = false;
    } else if (in.pesoLinear >= Pouso && !m.Pousou) {
        m.Pousou = true;
        m.TempoDoPouso = 0;
    } else if (m.Pousou) {
        m.TempoDoPouso += math::max(in.dt, 0);
    }
    if (m.Pousou) {
        mola = MolaDoPouso(m.TempoDoPouso);
        balancoDoPouso = BalancoDoPouso(m.TempoDoPouso);
    }

    // Where the hips go
    const Quat q1 = Quat::angleAxis(-(rolagem + balancoDoPouso * 2.5f), in.frenteNivelada);
    const Quat q2 = Quat::angleAxis(mola * 9 + balanco.Arfagem * 0.5f, direita);
    // The pelvis is tipped back by encaixe from the trunk's pitch, and the spine bone gets the
    // same angle back later, so the chest keeps the solved pitch. VetoresDoTronco assumes this
    // same split.
    Quat giro = q1 * q2 * Quat::angleAxis(m.Tronco - encaixe, direita);
    Quat alvoDoQuadril = giro * quadro * c.QuadrilNoModelo;
    const Vec3 direcaoDaPerna = quadro * (Quat::angleAxis(m.Pernas, Vec3::right()) * Vec3::up());
    Vec3 J = tornozelos + direcaoDaPerna * (perna * m.Esticada);
    const Vec3 n = (J - tornozelos).normalized();
    // J is the top of the legs. Sway moves it sideways, while the bounce and the landing squash
    // act along the leg line; a mola of 1 shortens it by 16% of the leg.
    J += direita * (lateral + 0.012f * balancoDoPouso) + n * (balanco.Vertical - 0.16f * perna * mola);
    const float quadris = distance(c.Cadeias[2][0]->position(), c.Cadeias[3][0]->position());
    // Roll lowers one hip joint and lifts the other by half their spacing times the sine. That
    // amount is reserved so the lifted side still reaches its foot: leg 0.9, spacing 0.2 and roll
    // 20 degrees give 0.891 - 0.034, about 0.857.
    const float pernaMaxima = 0.99f * perna - math::abs(std::sin(rolagem * math::kDegToRad)) * quadris / 2;
    if (distance(J, tornozelos) > pernaMaxima)
        J = tornozelos + (J - tornozelos) * (pernaMaxima / distance(J, tornozelos));

    float progresso, empurrao;
    ProgressoDoCorpo(math::clamp01(in.pesoLinear), perna, progresso, empurrao);
    const float p = math::clamp01(in.pesoLinear);
    // The feet travel between weights 0.18 and 0.72, after the crouch and just before Pouso. At
    // 0.45 they are halfway.
    const float entra = Suave3((p - 0.18f) / 0.54f);
    const float entrada = Geo::Suave5(entra);

    // A foot to the road, and the hips down to let it
    const float limiar = manobra.RasparTrocaDeLado > 0.01f ? math::clamp(manobra.RasparTrocaDeLado, 0.02f, 1) : 0.25f;
    // Between the two thresholds the previous side stays chosen, so a nearly straight course does
    // not make the feet swap back and forth.
    if (balanco.Curva >= limiar)
        m.LadoQueRaspa = 1;
    else if (balanco.Curva <= -limiar)
        m.LadoQueRaspa = 0;
    float soma = 0, maximo = 0, descidaMedia = 0;
    for (int lado = 0; lado < 2; ++lado) {
        const size_t i = size_t(lado);
        float descida;
        (*s_RasparDoLado)[i] =
            PeNoChao(c, m, manobra, quadro, in.frenteNivelada, direita, J, giro, lado == 0 ? pernaE : pernaD, lado,
                     lado == m.LadoQueRaspa, in.grau, in.mascaraDoChao, in.moto, in.dt, entrada,
                     (*s_TornozeloNoChao)[i], (*s_PeNoChao)[i], (*s_DedoNoChao)[i], descida);
        soma += (*s_RasparDoLado)[i];
        maximo = math::max(maximo, (*s_RasparDoLado)[i]);
        descidaMedia += (*s_RasparDoLado)[i] * descida;
    }
    // The drop is averaged by scrape weight, so a foot that hardly scrapes hardly counts: weights
    // 0.6 and 0.2 with drops 0.10 and 0.02 give 0.08.
    descidaMedia = soma > 1e-4f ? descidaMedia / soma : 0;
    if (maximo > 0.001f && descidaMedia > 0.001f) {
        // Tries the full drop first, then smaller parts of it, and takes the first at which the
        // shoulders can still reach both grips. If none works, the hips stay where they were.
        for (const float f : {1.0f, 0.75f, 0.5f, 0.25f}) {
            float beta;
            if (!TroncoComRolagem(c, antes[0], antes[1], quadro, direita, in.frenteNivelada,
                                  J - Vec3::up() * (descidaMedia * f), bracoE * alcance, bracoD * alcance, encaixe,
                                  rolagem, m.Tronco, beta))
                continue;
            const float w = math::clamp01(maximo);
            const float t = m.Tronco + math::deltaAngle(m.Tronco, beta) * w;
            J -= Vec3::up() * (descidaMedia * f * w);
            giro = q1 * q2 * Quat::angleAxis(t - encaixe, direita);
            alvoDoQuadril = giro * quadro * c.QuadrilNoModelo;
            break;
        }
    }

    // Hips, spine and the body's root
    const Vec3 juntas = (giro * quadro) * c.JuntasNoModelo;
    const Vec3 H0 = c.Quadril->position();
    // The shoulder distances are measured before any bone turns, because they describe the
    // incoming pose that the reach limit starts from.
    const float dE = distance(antes[0], c.Cadeias[0][0]->position());
    const float dD = distance(antes[1], c.Cadeias[1][0]->position());
    c.Quadril->setRotation(slerp(c.Quadril->rotation(), alvoDoQuadril, progresso));
    Girar(*c.Quadril, Quat::angleAxis(Preparo(p) * 12, direita));
    Endireitar(c.Coluna.get(), c.ColunaLocal, progresso);
    // Gives back the tuck taken from the pelvis, about the right axis after roll and pitch, and
    // scaled like the rest of the blend.
    if (c.Coluna && encaixe > 0.01f) Girar(*c.Coluna, Quat::angleAxis(encaixe * progresso, (q1 * q2) * direita));
    Endireitar(c.Peito.get(), c.PeitoLocal, progresso);
    Endireitar(c.PeitoSuperior.get(), c.PeitoSuperiorLocal, progresso);
    Endireitar(c.Pescoco.get(), c.PescocoLocal, progresso);
    Endireitar(c.Cabeca.get(), c.CabecaLocal, progresso);
    for (size_t l = 0; l < 2; ++l) Endireitar(c.Clavicula[l].get(), c.ClaviculaLocal[l], progresso);
    const float pc = math::clamp01(progresso);
    // juntas is the offset from the hip bone to the top of the legs under the new rotation, so J -
    // juntas is where the bone must go. The root is moved by the difference, which carries the
    // whole skeleton.
    const Vec3 H1 = H0 + ((J - juntas) - H0) * pc + cimaDoBanco * empurrao;
    c.Modelo->setPosition(c.Modelo->position() + (H1 - c.Quadril->position()));

    // The shoulders within reach of the grips
    const auto limiteDe = [&](float d, float braco) {
        // The limit starts near the arm's own incoming stretch and settles at 97.5% as the pose
        // takes over, so the trunk does not jerk on entry. An arm at 99% has a limit of 98.25%
        // halfway.
        return math::lerp(math::clamp(d, 0.975f * braco, 0.999f * braco), 0.975f * braco, pc);
    };
    const float limiteE = limiteDe(dE, bracoE), limiteD = limiteDe(dD, bracoD);
    const float excesso = ExcessoDoAlcance(c, antes, limiteE, limiteD);
    // Leaning the hips forward brings the shoulders to the grips. Seven halvings narrow 40 degrees
    // to 0.3125, and the two excesses then interpolate inside that gap: 0.004 at 10 and -0.004 at
    // 10.3125 give about 10.16. If no tested angle reaches, the full 40 is used.
    if (excesso > 0) {
        const Quat r0 = c.Quadril->rotation();
        float lo = 0, hi = 40, eLo = excesso, eHi = 0;
        bool achou = false;
        for (int i = 0; i < 7; ++i) {
            const float meioDoPasso = (lo + hi) / 2;
            c.Quadril->setRotation(Quat::angleAxis(meioDoPasso, direita) * r0);
            const float e = ExcessoDoAlcance(c, antes, limiteE, limiteD);
            if (e > 0) {
                lo = meioDoPasso;
                eLo = e;
            } else {
                hi = meioDoPasso;
                eHi = e;
                achou = true;
            }
        }
        const float escolhido = achou ? lo + eLo * (hi - lo) / (eLo - eHi) : 40;
        c.Quadril->setRotation(Quat::angleAxis(escolhido, direita) * r0);
    }
    // Any reach still missing is closed by shifting the root. Two short arms pull by the mean of
    // their gaps, which may not satisfy either at once, hence the repeated passes.
    for (int volta = 0; volta < 6; ++volta) {
        Vec3 soma3;
        int conta = 0;
        for (int b = 0; b < 2; ++b) {
            const Vec3 v = antes[size_t(b)] - c.Cadeias[size_t(b)][0]->position();
            const float lim = b == 0 ? limiteE : limiteD;
            if (v.length() > lim && v.length() > 1e-4f) {
                soma3 += v * ((v.length() - lim) / v.length());
                ++conta;
            }
        }
        if (conta == 0) break;
        c.Modelo->setPosition(c.Modelo->position() + soma3 / float(conta));
    }

    // Legs and feet
    for (int lado = 0; lado < 2; ++lado) {
        const size_t i = size_t(lado);
        const float sinal = lado == 0 ? -1.0f : 1.0f;
        const float pernaDoLado = lado == 0 ? pernaE : pernaD;
        const float raspa = (*s_RasparDoLado)[i];
        auto& k = c.Cadeias[2 + i];
        Quat calcanhar;
        const Vec3 alvo = NaPontaDoPe(c, lado, tornozeloPlano[i], giroPlano[i], m.Calcanhar, direita, calcanhar);
        // Read before the leg is solved, because turning the leg bones carries the toes with them.
        const Quat dedoAntes = c.Dedos[i] ? c.Dedos[i]->rotation() : Quat::identity();
        Vec3 t = AlvoDoPe(antes[2 + i], alvo, quadro, pernaDoLado, entra, sinal);
        if (raspa > 0.001f) t = PassoAteOChao(t, (*s_TornozeloNoChao)[i], direita * sinal, pernaDoLado, raspa);
        // The hip joint has moved since the target was chosen, so the distance is limited again
        // from its present place.
        t = k[0]->position() + Geo::LimitarAlcance(t - k[0]->position(), 0.12f * pernaDoLado, 0.999f * pernaDoLado);
        const Vec3 dobraAntes = Geo::Dobra(*k[0], *k[1], *k[2]);
        Geo::DoisOssos(*k[0], *k[1], *k[2], t);
        Geo::CorrigirDobra(*k[0], *k[1], *k[2], dobraAntes);
        // The knees point forward and slightly outward, about 7 degrees; a scraping leg opens
        // further, to about 17.
        Vec3 polo = quadro * Vec3{sinal * 0.12f, 0, 1};
        if (raspa > 0.001f)
            polo = slerp(polo, (in.frenteNivelada + direita * (0.3f * sinal)).normalized(), Geo::Suave5(raspa));
        Geo::OrientarDobra(*k[0], *k[1], *k[2], polo, Geo::Suave5(entra / 0.35f));
        Quat pe = slerp(in.rotacaoAntes[2 + i], calcanhar, entrada);
        if (raspa > 0.001f) pe = slerp(pe, (*s_PeNoChao)[i], Geo::Suave5(raspa));
        // Set after the two-bone solve, which turns the foot's parent bones and would otherwise
        // drag the foot along.
        k[2]->setRotation(pe);
        if (c.Dedos[i] && c.TemDedoNoModelo[i]) {
            Quat dedo = slerp(dedoAntes, (qT * quadro) * c.DedoNoModelo[i], entrada);
            if (raspa > 0.001f) dedo = slerp(dedo, (*s_DedoNoChao)[i], Geo::Suave5(raspa));
            c.Dedos[i]->setRotation(dedo);
        }
        // Weight alone is not enough: the reach limit can leave the ankle short of the road, so it
        // must also be within 4 cm of its target.
        if (raspa > 0.6f && distance(k[2]->position(), (*s_TornozeloNoChao)[i]) <= 0.04f) m.Raspando[i] = true;
    }

    // Arms
    const Ref<Transform> topo = c.Pescoco ? c.Pescoco : c.Cadeias[0][0];
    Vec3 cimaDoTronco = topo->position() - c.Quadril->position();
    cimaDoTronco = cimaDoTronco.lengthSquared() > 1e-6f ? cimaDoTronco.normalized() : cimaDoBanco;
    for (int b = 0; b < 2; ++b) {
        auto& k = c.Cadeias[size_t(b)];
        const float braco = b == 0 ? bracoE : bracoD;
        // The hands aim for where they were before the pose, which keeps them on the grips while
        // the body moves beneath them.
        const Vec3 t =
            k[0]->position() + Geo::LimitarAlcance(antes[size_t(b)] - k[0]->position(), 0.3f * braco, 0.999f * braco);
        const Vec3 dobraAntes = Geo::Dobra(*k[0], *k[1], *k[2]);
        Geo::DoisOssos(*k[0], *k[1], *k[2], t);
        Geo::CorrigirDobra(*k[0], *k[1], *k[2], dobraAntes);
        // Elbows point outward and down along the trunk, so the direction follows the lean.
        const Vec3 polo = direita * (b == 0 ? -0.75f : 0.75f) - cimaDoTronco * 0.65f;
        Geo::OrientarDobra(*k[0], *k[1], *k[2], polo, progresso);
        k[2]->setRotation(in.rotacaoAntes[size_t(b)]);
    }

    // Head
    if (!c.Cabeca) return;
    // Both directions lose their sideways part, so the angle between them is pure nod. The wanted
    // gaze is 8 degrees below level.
    const Vec3 olhar = NoPlanoDe(c.Cabeca->rotation() * c.OlharDaCabeca, direita);
    const Vec3 quer = NoPlanoDe(Quat::angleAxis(8, direita) * in.frenteNivelada, direita);
    if (olhar.lengthSquared() > 1e-6f && quer.lengthSquared() > 1e-6f) {
        const float a = math::clamp(signedAngle(olhar, quer, direita), -75, 60) * progresso;
        // The neck turns first and carries the head, so the shares add up to the full angle: -40
        // becomes -18 at the neck and -22 at the head.
        if (c.Pescoco) {
            Girar(*c.Pescoco, Quat::angleAxis(0.45f * a, direita));
            Girar(*c.Cabeca, Quat::angleAxis(0.55f * a, direita));
        } else {
            Girar(*c.Cabeca, Quat::angleAxis(a, direita));
        }
    }
    if (math::abs(manobra.CabecaParaCima) > 0.01f)
        Girar(*c.Cabeca, Quat::angleAxis(-progresso * manobra.CabecaParaCima, direita));
    // The body was rolled by -rolagem, so turning back half of it leaves the head with half the
    // lean.
    Girar(*c.Cabeca, Quat::angleAxis(balanco.GiroDaCabeca * progresso, Vec3::up()) *
                         Quat::angleAxis(rolagem * 0.5f * progresso, in.frenteNivelada));
}

} // namespace KelsaBikeIntegration
