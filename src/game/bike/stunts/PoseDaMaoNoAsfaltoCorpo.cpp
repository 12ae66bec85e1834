// The body of the hand-on-the-road pose: how far it drops, which way, how upright, and how far the hips slide back,
// so that the left hand reaches the road while the right still holds its grip.
#include "engine/animation/Animator.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/MaoNaManoplaNaManobra.h"
#include "game/bike/stunts/PoseDaMaoNoAsfalto.h"

namespace KelsaBikeIntegration {
namespace {

using Geo = PoseDaMaoNoAsfalto;

// Parado holds every value while time is stopped, Imediato jumps to the targets when a call has no
// time step but time is running, and Normal smooths.
enum class Tempo { Normal, Parado, Imediato };

float Unidade01(float t) {
    return math::clamp01(t);
}

Vec3 Unit(Vec3 v) {
    return v.lengthSquared() > 1e-10f ? v.normalized() : Vec3{};
}

/// The working values of one call, and the pose's small questions about them.
struct Conta {
    // Refers to the live memory, so heights follow the ground point stored there and mean nothing
    // until one has been found.
    const Geo::Corpo& c;
    const Geo::Memoria& m;
    Quat nivel;
    Vec3 esquerda;
    float bracoE = 0, bracoD = 0, bracoDeCima = 0;
    Vec3 quadrilDaPonte;
    Quat quadrilRotDaPonte;
    Quat quadrilEmPe;
    Vec3 cimaEmPe, lombarNoOsso, paraTras;
    float giro = 0, fracaoDaPelve = 0, afastar = 0, recuoMaximo = 0;
    // Elevations of the trunk in degrees, 90 upright and 0 level. `elevacaoMinima` is the floor of
    // the searches below, and Aplicar changes it between them.
    float minima = 0, preferida = 0, elevacaoMinima = 0;
    Vec3 pontoAlvo, pulsoNaPalma, manoplaNoMaximo, manoplaDireita;
    bool mirarCotovelo = false;
    // The direction and slide already settled. Segura and FaltaDoCotovelo read them, so they must
    // be set before either is called.
    float dir0 = 0, s0 = 0;

    // Rotation that takes the upright trunk to elevation `e`, falling toward the left turned by
    // `dir`. The twist grows as the trunk lowers and is whole at 30 degrees: with `giro` 30, an
    // elevation of 60 twists by 15.
    Quat Tronco(float dir, float e) const {
        const float rad = e * math::kDegToRad;
        const Vec3 w = Unit(Quat::angleAxis(dir, Vec3::up()) * esquerda * std::cos(rad) + Vec3::up() * std::sin(rad));
        return Quat::angleAxis(giro * Unidade01((90 - e) / 60), w) * Quat::fromTo(cimaEmPe, w);
    }
    Quat Pelve(Quat tronco) const { return slerp(quadrilRotDaPonte, tronco * quadrilEmPe, fracaoDaPelve); }
    // Predicts a shoulder without moving a bone: slide the hips, turn the lower back with the
    // pelvis, then the rest with the trunk. This lets the searches try many postures in one frame.
    Vec3 Ombro(int lado, float dir, float s, float e) const {
        const Quat t = Tronco(dir, e);
        return quadrilDaPonte + paraTras * s + Pelve(t) * lombarNoOsso +
               t * (nivel * (c.OmbroNoModelo[size_t(lado)] - c.LombarNoModelo));
    }
    float Altura(Vec3 p) const { return dot(p - m.PontoDoChao, m.NormalDoChao); }
    // Metres that the left arm lacks to touch; zero or less means it reaches. When the elbow is
    // aimed for, only the shoulder's height and the upper arm count. Otherwise it is the distance
    // to a wrist point 2 cm above the palm's resting height, less 97% of the arm.
    float FaltaEsquerda(float dir, float s, float e) const {
        const Vec3 o = Ombro(0, dir, s, e);
        if (mirarCotovelo) return Altura(o) - c.PeleDoCotovelo - 0.98f * bracoDeCima;
        Vec3 a = o + esquerda * afastar;
        a = Geo::NoPlano(a, pontoAlvo, m.NormalDoChao) + m.NormalDoChao * (c.PeleDaPalma + 0.02f) + pulsoNaPalma;
        return distance(o, a) - 0.97f * bracoE;
    }
    float RazaoDireita(float dir, float s, float e, Vec3 manopla) const {
        return distance(Ombro(1, dir, s, e), manopla) / bracoD;
    }
    bool Segura(float e) const { return RazaoDireita(dir0, s0, e, manoplaDireita) <= 0.965f; }
    // Highest elevation from which the left side still reaches. `lo` is kept on the reaching side,
    // so the answer reaches too. Twelve halvings narrow a span of 70 degrees to under 0.02. When
    // even the floor fails, it returns the floor with `alcanca` false.
    float ElevacaoDoChao(float dir, float s, bool& alcanca) const {
        alcanca = FaltaEsquerda(dir, s, elevacaoMinima) <= 0;
        if (!alcanca) return elevacaoMinima;
        if (FaltaEsquerda(dir, s, 90) <= 0) return 90;
        float lo = elevacaoMinima, hi = 90;
        for (int i = 0; i < 12; ++i) {
            const float meio = (lo + hi) / 2;
            (FaltaEsquerda(dir, s, meio) <= 0 ? lo : hi) = meio;
        }
        return lo;
    }
    // Highest elevation found, from `teto` down, at which the right arm holds the grip within
    // `limite`. It walks in steps of 7.5 degrees, then halves the step that crossed the limit
    // eight times, to about 0.03. With no such elevation `ok` is false and the result is the one
    // that came closest.
    float MaiorQueSegura(float dir, float s, float teto, Vec3 manopla, float limite, bool& ok) const {
        ok = true;
        float r = RazaoDireita(dir, s, teto, manopla);
        if (r <= limite) return teto;
        float melhor = teto, menor = r, antes = teto;
        for (float e = teto - 7.5f;; e -= 7.5f) {
            e = math::max(e, elevacaoMinima);
            r = RazaoDireita(dir, s, e, manopla);
            if (r < menor) {
                menor = r;
                melhor = e;
            }
            if (r <= limite) {
                float lo = e, hi = antes;
                for (int i = 0; i < 8; ++i) {
                    const float meio = (lo + hi) / 2;
                    (RazaoDireita(dir, s, meio, manopla) <= limite ? lo : hi) = meio;
                }
                return lo;
            }
            if (e <= elevacaoMinima) break;
            antes = e;
        }
        ok = false;
        return melhor;
    }
    // Tries the grip as it would be at full steer, then where it is now, and keeps the higher
    // elevation that holds.
    float MaiorQueSeguraNoGuidao(float dir, float s, float teto, bool& ok) const {
        const float r1 = MaiorQueSegura(dir, s, teto, manoplaNoMaximo, 0.95f, ok);
        if (ok && r1 >= teto - 0.01f) return r1;
        bool ok2;
        const float r2 = MaiorQueSegura(dir, s, teto, manoplaDireita, 0.95f, ok2);
        if (ok2 && (!ok || r1 < r2)) {
            ok = true;
            return r2;
        }
        return r1;
    }
    // Both hands must agree: the elevation that lets the left reach the road is the ceiling for
    // the right hand's search.
    bool Viavel(float dir, float s) const {
        bool alcanca, ok;
        const float e = ElevacaoDoChao(dir, s, alcanca);
        if (!alcanca) return false;
        MaiorQueSeguraNoGuidao(dir, s, e, ok);
        return ok;
    }
    // Tests only the two ends of the slide, not what lies between.
    bool ViavelEmAlgum(float dir) const { return Viavel(dir, 0) || Viavel(dir, recuoMaximo); }
    float FaltaDoCotovelo(float e) const {
        return Altura(Ombro(0, dir0, s0, e)) - c.PeleDoCotovelo - 0.98f * bracoDeCima;
    }
};

/// Starts the pose over, as when the trick begins.
void Zerar(Geo::Memoria& m, const ManobraDeMoto& manobra) {
    // Leaves PesoDoGrau, PesoDoPreparo and MaoFora alone. Aplicar also calls this on frames of
    // almost no weight, where clearing them would throw away the progress of a hand about to leave
    // its grip.
    m.Recuo = 0;
    m.Elevacao = 90;
    m.Direcao = math::clamp(manobra.DirecaoDaQuedaNaRaspada, -60, 89);
    m.ChaoValido = false;
    m.Contato = 0;
    m.PesoDoContato = 0;
    m.FatorDoChao = 1;
    m.TempoSemChao = 0;
    m.VelDescida = m.VelElevacao = m.VelDirecao = m.VelRecuo = 0;
    m.SubidaDaGuarda = m.VelGuarda = m.PuxadaDaBunda = m.VelPuxada = 0;
    m.PesoDoGuidao = m.VelGuidao = 0;
    m.TemPolo = false;
}

} // namespace

void PoseDaMaoNoAsfalto::Aplicar(Corpo& c, Memoria& m, const ManobraDeMoto& manobra, const Entrada& in) {
    m.TravaGraus = m.TravaMetros = m.BracoNaTrava = m.SemTrava = 0;
    m.Raspando = false;
    if (!c.Pronto || !c.Modelo || !in.baseDaMoto) return;

    const Tempo modo = in.dt <= 0 && Time::scale() <= 0 ? Tempo::Parado : in.dt <= 0 ? Tempo::Imediato : Tempo::Normal;
    // The 1000 lets the steps limited by speed finish within one call, and 0 freezes them.
    const float passo = modo == Tempo::Parado ? 0 : modo == Tempo::Imediato ? 1000 : in.dt;
    const auto Suavizar = [&](float atual, float alvo, float& vel, float segundos, float teto) {
        if (modo == Tempo::Parado) return atual;
        if (modo == Tempo::Imediato) {
            vel = 0;
            return alvo;
        }
        return math::smoothDamp(atual, alvo, vel, math::max(segundos, 0.01f), teto, in.dt);
    };
    // Share of the gap to close this frame, independent of frame rate: k of 18 at 60 frames a
    // second gives about 0.26.
    const auto Taxa = [&](float k) {
        return modo == Tempo::Parado ? 0.0f : modo == Tempo::Imediato ? 1.0f : 1 - std::exp(-k * in.dt);
    };

    if (!m.Iniciada) {
        m.Iniciada = true;
        Zerar(m, manobra);
        m.GuidaoPedido = in.guidaoAtual;
        m.TemGuidaoPedido = false;
        m.PesoDoPreparo = m.PesoDoGrau = m.TempoAbaixoDoPreparo = 0;
        m.MaoFora = in.grau >= in.preparoDesde && !in.saindo;
    }

    // Hysteresis for letting go of the grip. The hand leaves at `preparoAte` and returns after 0.4
    // s below `preparoDesde`, or at once when the trick ends; in between it keeps its state. A
    // band of half a degree or less counts as none, and the hand is then off unless leaving.
    const bool faixa = in.preparoAte > in.preparoDesde + 0.5f;
    m.TempoAbaixoDoPreparo = in.grau < in.preparoDesde && faixa ? m.TempoAbaixoDoPreparo + passo : 0;
    if (in.saindo || m.TempoAbaixoDoPreparo >= 0.4f)
        m.MaoFora = false;
    else if (!faixa || in.grau >= in.preparoAte)
        m.MaoFora = true;

    const float toque = in.toqueDaMoto > 0.01f ? in.toqueDaMoto : manobra.MaoNoChaoAcimaDe;
    // The touch angle is kept 1 degree under the wheelie's ceiling, so that the descent can
    // complete. With touch 60, ceiling 58 and a band of 10, the hand comes down from 47 to 57 and
    // is half way at 52.
    const float T = std::isfinite(in.tetoDoGrau) && in.tetoDoGrau > 0 ? math::min(toque, in.tetoDoGrau - 1) : toque;
    const float f = math::max(manobra.MaoNoChaoFaixa, 1);
    const float alvoDoGrau = toque <= 0.01f ? 1 : Suave5((in.grau - (T - f)) / f);
    m.PesoDoGrau = Suavizar(m.PesoDoGrau, alvoDoGrau, m.VelDescida, 0.13f, 4);

    if (faixa || in.saindo) {
        const float alvo = m.MaoFora ? 1.0f : 0.0f;
        // Half a second to leave the grip, a quarter to return.
        m.PesoDoPreparo = math::moveTowards(m.PesoDoPreparo, alvo, (alvo > m.PesoDoPreparo ? 2 : 4) * passo);
    } else {
        m.PesoDoPreparo = 1;
    }
    const float p = m.PesoDoPreparo * in.peso;
    // Returns before a bone is touched, so the bridge pose stands, and the next rise starts from
    // an upright trunk.
    if (p <= 0.001f) {
        Zerar(m, manobra);
        m.TemGuidaoPedido = false;
        m.FaltaParaOChao = m.ExtraParaTocar = 0;
        m.FolgaDaMao = math::kInfinity;
        m.MaoDireitaNaManopla = m.BracoDireito = 0;
        return;
    }

    Conta k{c, m};
    k.nivel = Quat::look(in.frenteNivelada, Vec3::up());
    k.esquerda = k.nivel * Vec3::left();
    k.bracoE = Comprimento(c.Bracos[0][0].get(), c.Bracos[0][1].get(), c.Bracos[0][2].get());
    k.bracoD = Comprimento(c.Bracos[1][0].get(), c.Bracos[1][1].get(), c.Bracos[1][2].get());
    k.bracoDeCima = distance(c.Bracos[0][0]->position(), c.Bracos[0][1]->position());
    // The bridge pose has to be read here, before the body is written: the blends further down
    // start from it.
    k.quadrilDaPonte = c.Quadril->position();
    k.quadrilRotDaPonte = c.Quadril->rotation();
    for (size_t i = 0; i < c.Coluna.size(); ++i) c.ColunaDaPonte[i] = c.Coluna[i]->localRotation();
    for (size_t l = 0; l < 2; ++l)
        c.ClaviculaDaPonte[l] = c.Clavicula[l] ? c.Clavicula[l]->localRotation() : Quat::identity();
    k.quadrilEmPe = k.nivel * c.QuadrilNoModelo;
    k.cimaEmPe = Unit(k.nivel * c.PescocoNoModelo);
    k.lombarNoOsso = c.QuadrilNoModelo.inverse() * c.LombarNoModelo;
    k.paraTras = -in.baseDaMoto->forward();
    k.giro = math::clamp(manobra.GiroDoTroncoNaRaspada, -60, 60);
    k.fracaoDaPelve = math::clamp01(manobra.FracaoDaPelveNaRaspada);
    k.afastar = math::max(0, manobra.MaoParaForaNaRaspada);
    k.recuoMaximo = math::max(0, manobra.DeslizarParaTrasNaRaspada);
    // Inclination to elevation: 60 gives 30. Less than 10 counts as 10, and more than 110 as 110,
    // which is 20 degrees below level.
    const auto elev = [](float i) { return i < 10 ? 80.0f : 90 - math::min(i, 110); };
    k.minima = elev(manobra.InclinacaoMaximaNaRaspada);
    k.preferida = math::max(k.minima, elev(manobra.InclinacaoPreferidaNaRaspada));
    k.elevacaoMinima = k.preferida;
    k.manoplaDireita = in.posicaoAntes[1];
    // An arm this short cannot be solved, and its length is a divisor in RazaoDireita.
    if (k.bracoE < 0.05f || k.bracoD < 0.05f) return;

    const float alto = math::max(manobra.GrauAltoNaRaspada, T + 1);
    // Share of the way from the touch angle to the high angle; with 57 and 77, a wheelie of 67
    // gives 0.5. The fall direction swings by this share.
    const float h = T == alto ? 0 : Suave5((in.grau - T) / (alto - T));
    const float base = math::clamp(manobra.DirecaoDaQuedaNaRaspada, -45, 89);
    float dirDesejada = base + (math::clamp(manobra.DirecaoNoGrauAltoNaRaspada, -60, 89) - base) * h;
    const float dirMaxima = math::clamp(math::max(dirDesejada, manobra.DirecaoMaximaNaRaspada), -60, 89);

    const float alcanceDaSonda = 1.12f * 0.98f * k.bracoE + 3;
    // The first probe starts from the farthest posture: level trunk, full slide and greatest
    // direction. If it finds no road, only the right arm is posed and the body stays as it was.
    if (!m.ChaoValido) {
        Vec3 ponto, normal;
        if (!AcharChao(k.Ombro(0, dirMaxima, k.recuoMaximo, 0) + k.esquerda * k.afastar, alcanceDaSonda,
                       in.mascaraDoChao, in.moto, c.Modelo.get(), ponto, normal)) {
            m.PesoDoContato = 0;
            m.Contato = math::moveTowards(m.Contato, 0, 4 * passo);
            AplicarBracoDireito(c, in.posicaoAntes, in.rotacaoAntes, k.bracoD);
            return;
        }
        m.PontoDoChao = ponto;
        m.NormalDoChao = normal;
        m.ChaoValido = true;
    }

    m.TetoDoChao = math::kInfinity;
    m.TetoDoBanco = in.recuoAteOFimDoBanco;
    m.TetoDaPerna = in.recuoQueAsPernasAguentam;
    // The slide is bounded by the seat's end and by the legs; a negative bound counts as zero.
    k.recuoMaximo = math::min(k.recuoMaximo, math::min(math::max(0, m.TetoDoBanco), math::max(0, m.TetoDaPerna)));
    // Sliding back along a leaning bike also lowers the hips. At 0.8 m up, with 0.3 to keep and a
    // drop of 0.5 per metre, the slide may reach 1 m.
    if (const float d = dot(k.paraTras, m.NormalDoChao); d < -0.01f) {
        m.TetoDoChao = (k.Altura(k.quadrilDaPonte) - math::max(manobra.QuadrilAcimaDoChaoNaRaspada, 0.05f)) / -d;
        k.recuoMaximo = math::clamp(m.TetoDoChao, 0, k.recuoMaximo);
    }

    // Ground may be missing for 0.2 s without effect, and by 0.6 s the hand has given up. The
    // factor falls at once but takes a third of a second to return in full.
    const float g = 1 - Suave5((m.TempoSemChao - 0.2f) / 0.4f);
    m.FatorDoChao = g < m.FatorDoChao ? g : math::moveTowards(m.FatorDoChao, g, 3 * passo);
    m.PesoDoContato = m.PesoDoGrau * m.FatorDoChao;
    const float alvoDoGuidao = Suave5(2 * m.PesoDoContato);
    m.PesoDoGuidao =
        Suavizar(m.PesoDoGuidao, alvoDoGuidao, m.VelGuidao, alvoDoGuidao > m.PesoDoGuidao ? 0.18f : 0.32f, 4);

    const float prep = math::clamp(manobra.PreparoNaRaspada, 0, 60);
    const float a = T == alto ? 0 : Suave5((in.grau - T) / (alto - T));
    // The least lean to hold, growing from the preparation's value toward the high angle's, yet
    // not past the lowest elevation allowed.
    const float incl = math::min(
        math::max(prep, prep + (math::clamp(manobra.InclinacaoNoGrauAltoNaRaspada, 0, 90) - prep) * a), 90 - k.minima);

    const Vec3 o = k.Ombro(0, dirDesejada, 0, 90 - prep);
    // Height at which the palm hovers while the descent is incomplete. With the shoulder 1.2 m up,
    // an arm of 0.6 and skin of 0.016, the full height is 0.684; half the contact weight leaves
    // 0.342, and full weight none.
    const float J = (1 - m.PesoDoContato) * math::max(0, k.Altura(o) - 0.8f * k.bracoE - c.PeleDaPalma - 0.02f);
    k.pontoAlvo = m.PontoDoChao + m.NormalDoChao * J;
    k.pulsoNaPalma = k.nivel * Vec3{0.7f, 0, 1}.normalized() * (0.1f * k.bracoE);
    k.mirarCotovelo = false;
    const float guidaoMax =
        math::min(math::clamp(manobra.GuidaoMaximoNaRaspada, 0, 70), math::max(0, in.tetoDoGuidaoDaMoto));
    // The grip is measured at the present steering, so only the difference is turned: a maximum of
    // 40 with the bar at 15 turns it by 25.
    k.manoplaNoMaximo = in.eixoDoGuidao
                            ? ManoplaNoAngulo(k.manoplaDireita, *in.eixoDoGuidao, guidaoMax - in.guidaoAtual)
                            : k.manoplaDireita;

    // When full slide fails in both directions, the limit backs off in steps of 2.5 cm to the
    // first that works. If none does, it stays.
    if (!k.Viavel(dirDesejada, k.recuoMaximo) && !k.Viavel(dirMaxima, k.recuoMaximo))
        for (float r = k.recuoMaximo - 0.025f; r > 0; r -= 0.025f)
            if (k.Viavel(dirDesejada, r) || k.Viavel(dirMaxima, r)) {
                k.recuoMaximo = r;
                break;
            }

    m.ExtraParaTocar = 0;
    // Close to touching, up to 0.25 m of slide beyond the limits above is allowed. At a weight of
    // 0.925 that is 0.125.
    const float x = Suave5((m.PesoDoGrau - 0.85f) / 0.15f) * k_RecuoExtraParaTocar;
    const auto faltaNaMinima = [&](float recuo) {
        const float antes = k.elevacaoMinima;
        k.elevacaoMinima = k.minima;
        const float falta =
            math::min(k.FaltaEsquerda(dirDesejada, recuo, k.minima), k.FaltaEsquerda(dirMaxima, recuo, k.minima));
        k.elevacaoMinima = antes;
        return falta;
    };
    if (x > 0.001f && faltaNaMinima(k.recuoMaximo) > 0) {
        // Takes the smallest extra, by the centimetre, that lets the left hand reach, or the whole
        // allowance if none does.
        float extra = x;
        for (float tentativa = 0.01f; tentativa < x; tentativa += 0.01f)
            if (faltaNaMinima(k.recuoMaximo + tentativa) <= 0) {
                extra = tentativa;
                break;
            }
        k.recuoMaximo += extra;
        m.ExtraParaTocar = extra;
    }

    float falta = 0;
    // The preferred elevation is not enough, so the floor may drop toward the lowest one.
    if (!k.ViavelEmAlgum(dirDesejada) && !k.ViavelEmAlgum(dirMaxima)) {
        k.elevacaoMinima = k.minima;
        bool achou = false;
        float M = -math::kInfinity;
        for (const float dir : {dirDesejada, dirMaxima}) {
            bool alcanca, ok;
            const float e = k.ElevacaoDoChao(dir, k.recuoMaximo, alcanca);
            if (!alcanca) continue;
            const float r = k.MaiorQueSeguraNoGuidao(dir, k.recuoMaximo, e, ok);
            if (ok && r > M) {
                M = r;
                achou = true;
            }
        }
        if (achou) {
            // Lowers the floor only as far as the better direction needs, with a quarter of a
            // degree to spare.
            k.elevacaoMinima = math::min(k.preferida, M - 0.25f);
        } else {
            falta = math::max(0, math::min(k.FaltaEsquerda(dirDesejada, k.recuoMaximo, k.minima),
                                           k.FaltaEsquerda(dirMaxima, k.recuoMaximo, k.minima)));
            // No posture serves both hands. When the left reaches, or nearly does, the trunk may
            // go down to the lowest elevation; the more it lacks, the less it lies down, and from
            // 0.15 m it keeps the ordinary lean.
            k.elevacaoMinima = k.minima + (math::clamp(90 - incl, k.minima, k.preferida) - k.minima) *
                                              Suave5(falta / k_FaltaQueDeitaTudo);
        }
    }

    if (m.PesoDoContato > 0.98f && manobra.CotoveloNoChao) {
        // Has to be set before the test, because FaltaEsquerda reads it; the result then replaces
        // it. Starting to aim the elbow demands success within 90% of the slide, while going on
        // may use all of it, so the choice does not flicker.
        k.mirarCotovelo = true;
        m.MirandoCotovelo = k.mirarCotovelo =
            k.Viavel(dirDesejada, m.MirandoCotovelo ? k.recuoMaximo : 0.9f * k.recuoMaximo);
    } else {
        m.MirandoCotovelo = false;
    }

    if (!k.ViavelEmAlgum(dirDesejada)) {
        if (k.ViavelEmAlgum(dirMaxima)) {
            // Stays as close to the wished direction as works. `bom` is kept on the working side,
            // and six halvings cut a gap of 40 degrees to about 0.6.
            float bom = dirMaxima, ruim = dirDesejada;
            for (int i = 0; i < 6; ++i) {
                const float meio = (bom + ruim) / 2;
                (k.ViavelEmAlgum(meio) ? bom : ruim) = meio;
            }
            dirDesejada = bom;
        } else {
            dirDesejada = dirMaxima + (dirDesejada - dirMaxima) * Suave5(falta / k_FaltaQueDeitaTudo);
        }
    }
    m.Direcao = Suavizar(m.Direcao, dirDesejada, m.VelDirecao, 0.18f, 200);
    // From here on the smoothed direction is used, so the slide and elevation fit the posture that
    // is really shown.
    k.dir0 = m.Direcao;

    float recuoAlvo;
    if (k.Viavel(k.dir0, 0)) {
        recuoAlvo = 0;
    } else if (k.Viavel(k.dir0, k.recuoMaximo)) {
        // Finds the least slide that works; `hi` is kept feasible, and six halvings of 0.4 m leave
        // about 6 mm.
        float lo = 0, hi = k.recuoMaximo;
        for (int i = 0; i < 6; ++i) {
            const float meio = (lo + hi) / 2;
            (k.Viavel(k.dir0, meio) ? hi : lo) = meio;
        }
        recuoAlvo = hi;
    } else {
        recuoAlvo = k.recuoMaximo;
    }
    m.RecuoMaximo = k.recuoMaximo;
    // Within 2 cm of the limit the target becomes the limit, so small changes in the search do not
    // show.
    m.RecuoAlvo = math::abs(recuoAlvo - k.recuoMaximo) <= 0.02f ? k.recuoMaximo : recuoAlvo;
    const float alvoDoRecuo = math::clamp(m.RecuoAlvo, 0, k.recuoMaximo);
    // Clamped again after smoothing, as the limit may have shrunk below the remembered slide.
    m.Recuo = math::clamp(Suavizar(m.Recuo, alvoDoRecuo, m.VelRecuo, alvoDoRecuo > m.Recuo ? 0.22f : 0.34f, 1), 0,
                          k.recuoMaximo);
    k.s0 = m.Recuo;

    bool alcanca, ok;
    const float e0 = k.ElevacaoDoChao(k.dir0, k.s0, alcanca);
    float P = k.MaiorQueSeguraNoGuidao(k.dir0, k.s0, e0, ok);
    // Lowers the trunk until the elbow touches too, keeping `lo` on the touching side. The result
    // is taken only if the right hand still holds and it does not raise the trunk.
    if (k.mirarCotovelo && k.FaltaDoCotovelo(k.elevacaoMinima) <= 0) {
        float lo = k.FaltaDoCotovelo(P) > 0 ? k.elevacaoMinima : P, hi = P;
        for (int i = 0; i < 10 && lo < hi; ++i) {
            const float meio = (lo + hi) / 2;
            (k.FaltaDoCotovelo(meio) <= 0 ? lo : hi) = meio;
            if (hi - lo < 1e-4f) break;
        }
        bool ok2;
        const float P2 = k.MaiorQueSeguraNoGuidao(k.dir0, k.s0, lo, ok2);
        if (ok2 && P2 <= P) P = P2;
    }

    if (in.eixoDoGuidao) {
        float pedido = guidaoMax;
        // Asks for the least steering, in steps of 2.5 degrees, that brings the right grip within
        // 88% of the arm, or the maximum if none does. The request rises at once but falls by at
        // most 90 degrees a second.
        for (float g2 = 0; g2 <= guidaoMax + 0.001f; g2 += 2.5f)
            if (k.RazaoDireita(k.dir0, k.s0, P,
                               ManoplaNoAngulo(k.manoplaDireita, *in.eixoDoGuidao, g2 - in.guidaoAtual)) <= 0.88f) {
                pedido = g2;
                break;
            }
        if (m.TemGuidaoPedido && pedido < m.GuidaoPedido)
            pedido = math::moveTowards(m.GuidaoPedido, pedido, 90 * passo);
        m.GuidaoPedido = pedido;
        m.TemGuidaoPedido = true;
    }

    // P may rest on the grip as it would be at full steer, while the bar is still elsewhere. The
    // trunk then climbs to the first elevation that holds the grip where it is, plus 1 degree of
    // margin; the right hand comes before the left's reach.
    if (!k.Segura(P)) {
        float antes = P;
        bool achou = false;
        for (float e = P + 2.5f; e <= 90.001f; e += 2.5f) {
            if (k.Segura(e)) {
                float lo = antes, hi = e;
                for (int i = 0; i < 10; ++i) {
                    const float meio = (lo + hi) / 2;
                    (k.Segura(meio) ? hi : lo) = meio;
                }
                P = math::min(hi + 1, 90);
                achou = true;
                break;
            }
            antes = e;
        }
        if (!achou) P = k.MaiorQueSegura(k.dir0, k.s0, 90, k.manoplaDireita, 0.965f, ok);
    }

    // Rises gently while the grip is held, but fast when the right arm is already overstretched.
    const bool seguraAntes = k.Segura(m.Elevacao);
    const float velocidade = seguraAntes ? 180.0f : 400.0f;
    const float tempoDaSubida = seguraAntes ? 0.32f : 0.06f;
    m.Elevacao = Suavizar(m.Elevacao, P, m.VelElevacao, P > m.Elevacao ? tempoDaSubida : 0.12f, velocidade);

    // The least lean is kept, unless it would pull the right hand off its grip; the smoothed
    // elevation then stands.
    float E = math::min(m.Elevacao, 90 - incl);
    if (!k.Segura(E) && m.Elevacao > E) E = math::min(m.Elevacao, 90);
    // A second guard, since smoothing can lag behind the grip: it climbs in steps of 5 degrees to
    // where the right hand holds. With no such elevation it adds nothing new.
    float guarda = E;
    if (k.RazaoDireita(k.dir0, k.s0, E, k.manoplaDireita) > 0.965f) {
        float antes = E;
        for (float e = E + 5; e <= 90.001f; e += 5) {
            if (k.RazaoDireita(k.dir0, k.s0, e, k.manoplaDireita) <= 0.965f) {
                float lo = antes, hi = e;
                for (int i = 0; i < 8; ++i) {
                    const float meio = (lo + hi) / 2;
                    (k.RazaoDireita(k.dir0, k.s0, meio, k.manoplaDireita) <= 0.965f ? hi : lo) = meio;
                }
                guarda = hi;
                break;
            }
            antes = e;
        }
    }
    m.SubidaDaGuarda = Suavizar(m.SubidaDaGuarda, guarda - E, m.VelGuarda, 0.07f, 400);
    m.ElevacaoDaConta = E;
    m.GuardaAplicada = math::max(0, m.SubidaDaGuarda);
    const float U = E + m.GuardaAplicada;

    // If raising the trunk was not enough, the hips come forward. The search keeps the greatest
    // slide that still holds: out of 0.30, holding up to 0.22 pulls back 0.08. If no tried slide
    // holds, nearly all of it is given up.
    float puxada = 0;
    if (k.s0 > 0 && k.RazaoDireita(k.dir0, k.s0, U, k.manoplaDireita) > 0.965f) {
        float lo = 0, hi = k.s0;
        for (int i = 0; i < 10; ++i) {
            const float meio = (lo + hi) / 2;
            (k.RazaoDireita(k.dir0, meio, U, k.manoplaDireita) <= 0.965f ? lo : hi) = meio;
        }
        puxada = k.s0 - lo;
    }
    m.PuxadaDaBunda = Suavizar(m.PuxadaDaBunda, puxada, m.VelPuxada, 0.07f, 3);
    m.ElevacaoAplicada = U;
    const float S = m.PuxadaDaBunda > 0.0005f ? math::max(0, k.s0 - m.PuxadaDaBunda) : k.s0;

    m.FaltaParaOChao = math::max(0, k.FaltaEsquerda(k.dir0, S, U));
    m.BracoDireito = k.RazaoDireita(k.dir0, S, U, k.manoplaDireita);

    // The body
    const float w = Suave5(p);
    const Quat tronco = k.Tronco(k.dir0, U);
    const Quat pelve = k.Pelve(tronco);
    // Parents go first, as each turn carries the bones above it. The neck and head are left out
    // here and turned on their own below.
    c.Quadril->setRotation(slerp(k.quadrilRotDaPonte, pelve, w));
    for (size_t i = 0; i < c.Coluna.size(); ++i)
        if (c.Coluna[i] != c.Pescoco && c.Coluna[i] != c.Cabeca)
            c.Coluna[i]->setLocalRotation(slerp(c.ColunaDaPonte[i], c.ColunaNeutra[i], w));
    // The pelvis took only its fraction of the lean, so the base of the spine makes up the
    // difference to the full trunk rotation.
    if (!c.Coluna.empty())
        c.Coluna.front()->setRotation(slerp(Quat::identity(), (tronco * k.quadrilEmPe) * pelve.inverse(), w) *
                                      c.Coluna.front()->rotation());
    for (size_t l = 0; l < 2; ++l)
        if (c.Clavicula[l]) c.Clavicula[l]->setLocalRotation(slerp(c.ClaviculaDaPonte[l], c.ClaviculaNeutra[l], w));
    // Moves the whole model by whatever puts the hips at their bridge position plus the slide,
    // after the turns above.
    c.Modelo->setPosition(c.Modelo->position() + (k.quadrilDaPonte + k.paraTras * (w * S) - c.Quadril->position()));
    m.AlturaDoQuadril = k.Altura(c.Quadril->position());

    // The right arm must still reach its grip.
    Transform& ombroDireito = *c.Bracos[1][0];
    // Measured on the real bones, because the blend by weight can leave the shoulder somewhere
    // other than Ombro predicts.
    const float d = distance(ombroDireito.position(), k.manoplaDireita);
    m.BracoNaTrava = d / k.bracoD;
    m.SemTrava = math::max(0, d - 0.999f * k.bracoD);
    if (d > k_TravaDoBraco * k.bracoD) {
        const float alcance = k_TravaDoBraco * k.bracoD;
        // Corrections are tried in order: the trunk with a limit of 30 degrees, the body along the
        // bike's forward with no more than the slide applied, then the body without a given
        // direction and a limit of 0.12 m.
        m.TravaGraus = MaoNaManoplaNaManobra::DobrarOTronco(c.Lombar.get(), c.Peito.get(), &ombroDireito,
                                                            k.manoplaDireita, alcance, k_TravaDoTronco);
        if (w * S > 0.0005f)
            m.TravaMetros += MaoNaManoplaNaManobra::LevarOCorpo(c.Modelo.get(), &ombroDireito, k.manoplaDireita,
                                                                alcance, in.baseDaMoto->forward(), w * S);
        m.TravaMetros += MaoNaManoplaNaManobra::LevarOCorpo(c.Modelo.get(), &ombroDireito, k.manoplaDireita, alcance,
                                                            {}, k_TravaDoCorpo);
    }

    if (c.Cabeca) {
        const Vec3 olhar = c.Cabeca->rotation() * c.OlharDaCabeca;
        // Looks 20 degrees below level ahead. Neck and head take 40% of the turn each, 80%
        // together; a rig without a neck turns its head by 70%.
        const Vec3 quer = Quat::angleAxis(20, k.nivel * Vec3::right()) * in.frenteNivelada;
        const Quat q = Quat::fromTo(olhar, quer);
        if (c.Pescoco) {
            c.Pescoco->setRotation(slerp(Quat::identity(), q, 0.4f * w) * c.Pescoco->rotation());
            c.Cabeca->setRotation(slerp(Quat::identity(), q, 0.4f * w) * c.Cabeca->rotation());
        } else {
            c.Cabeca->setRotation(slerp(Quat::identity(), q, 0.7f * w) * c.Cabeca->rotation());
        }
    }

    // Follow the road under the left shoulder.
    const Vec3 sonda = c.Bracos[0][0]->position() + k.esquerda * k.afastar;
    Vec3 ponto, normal;
    const bool achouChao = AcharChao(sonda, alcanceDaSonda, in.mascaraDoChao, in.moto, c.Modelo.get(), ponto, normal);
    if (achouChao) {
        const float taxa = Taxa(18);
        // Height of the remembered plane under the new point, so that moving along a slope is not
        // mistaken for a step.
        const float alturaVelha = m.NormalDoChao.y > 0.35f
                                      ? m.PontoDoChao.y - (m.NormalDoChao.x * (ponto.x - m.PontoDoChao.x) +
                                                           m.NormalDoChao.z * (ponto.z - m.PontoDoChao.z)) /
                                                              m.NormalDoChao.y
                                      : ponto.y;
        // A rising road is followed at once, or the hand would sink into it; a falling one is
        // eased. A drop of 0.10 m at a rate of 0.26 leaves 0.074.
        m.PontoDoChao = {ponto.x, math::max(math::lerp(alturaVelha, ponto.y, taxa), ponto.y), ponto.z};
        m.NormalDoChao = Unit(slerp(m.NormalDoChao, normal, taxa));
        m.TempoSemChao = 0;
    } else {
        // With no hit the old plane is kept and its point slides along under the shoulder, so the
        // hand does not stay behind on the road.
        m.PontoDoChao = NoPlano(sonda, m.PontoDoChao, m.NormalDoChao);
        m.TempoSemChao += modo == Tempo::Parado ? 0 : modo == Tempo::Imediato ? 1 : in.dt;
    }
    m.Contato = math::moveTowards(m.Contato, achouChao ? 1.0f : 0.0f, 8 * passo);

    // Raises the target by what the arm lacks plus up to 2 cm, so it hovers instead of
    // overstretching: a lack of 0.05 gives 0.07.
    const Vec3 alvo = m.PontoDoChao + m.NormalDoChao * (J + m.FaltaParaOChao + math::min(m.FaltaParaOChao, 0.02f));
    AplicarMaoEsquerda(c, m, in.posicaoAntes[0], in.rotacaoAntes[0], k.nivel, k.esquerda, k.bracoE, p,
                       manobra.CotoveloNoChao, m.PesoDoContato, alvo, Taxa(12));
    // The arm was posed against the remembered plane, which can report a scrape where the probe
    // found no road.
    if (!achouChao) m.Raspando = false;
    AplicarBracoDireito(c, in.posicaoAntes, in.rotacaoAntes, k.bracoD);
    m.MaoDireitaNaManopla = distance(c.Bracos[1][2]->position(), k.manoplaDireita);
}

} // namespace KelsaBikeIntegration
