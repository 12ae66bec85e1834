/*
 * Advances the passenger's mode once a frame and turns it into clip weights. Each mode's step
 * moves the root or the clip's clock and names the entry to show; the blend then fades towards
 * that entry, and the pose step later reads the weights, the progress and the pins set here.
 * Climbing on and off share the clock, the corrections and the entry of the chosen side, so
 * starting a climb must reset them before it advances. A separate physics step smooths the bike's
 * acceleration.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/CapaceteDoPassageiro.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

// The frame before the pose: the mode's step, the entry it shows, the blend of the 16 entries, and the code-driven
// turn, climb-on and climb-off at the bike.

namespace KelsaUber {
namespace {

float Rumo(float atual, float alvo, float taxa, float dt) {
    return math::moveTowards(atual, alvo, taxa * dt);
}

bool EhDeSubirOuDescer(int e) {
    using P = PassageiroDeMoto;
    // Relies on the numbering: any entry from k_SubirPilotoE upwards counts as a climb, so one
    // added after it would be blended at climbing rates.
    return e == P::k_SubirE || e == P::k_DescerE || e == P::k_SubirD || e == P::k_DescerD || e >= P::k_SubirPilotoE;
}

} // namespace

float PassageiroDeMoto::DuracaoDe(int entrada) const {
    // An entry without a clip still lasts 0.6 s, so a mode that waits for its end can finish.
    return m_Tem[entrada] && m_ClipeDe[entrada] ? m_ClipeDe[entrada]->length() : 0.6f;
}

void PassageiroDeMoto::TocarAte(int entrada) {
    const float duracao = DuracaoDe(entrada);
    m_T = math::clamp01(m_Tempo / std::max(duracao, 0.1f));
    if (m_Mistura) m_Mistura->tracks[entrada].time = std::max(0.0f, std::min(m_Tempo, duracao - 0.001f));
}

void PassageiroDeMoto::onUpdate() {
    if (!m_Mistura || !m_Anim) return;
    const float dt = Time::delta();
    const float agora = Time::now();
    if (m_CapaceteEm > 0 && (agora >= m_CapaceteEm || m_Atual != Modo::Esperando)) GarantirOCapacete();
    m_VelAtual = 0;

    const bool gesto = m_Capacete && m_Capacete->Ocupado();
    int querida = k_Parado;
    switch (m_Atual) {
    case Modo::Esperando:
    case Modo::Parado:
        // The zero vector is a mere filler: VirarPara returns before using it when Olhar is null.
        VirarPara(Olhar ? Olhar->position() : Vec3(), dt);
        ManterNoChao();
        querida = PesoDoAndarNoLugar() > 0.5f ? k_Andando : k_Parado;
        break;
    case Modo::IndoAteAMoto:
    case Modo::Saindo: {
        const bool parado = m_Atual == Modo::IndoAteAMoto ? AndarAteAMoto(dt) : AndarAteOAlvo(dt);
        querida = parado ? k_Parado : m_Correndo && m_Tem[k_Correndo] ? k_Correndo : k_Andando;
        break;
    }
    case Modo::Virando: querida = Virar(dt); break;
    case Modo::PondoCapacete:
        if (!gesto) IniciarSubida();
        // IniciarSubida may have refused and gone back to walking, so the mode is read again
        // before choosing the entry.
        querida = m_Atual == Modo::Subindo ? m_ClipeDoLado : k_Parado;
        break;
    case Modo::Subindo:
        querida = m_ClipeDoLado;
        Subindo(dt);
        break;
    case Modo::Sentado: querida = k_Sentado; break;
    case Modo::Descendo:
        querida = m_ClipeDoLado;
        Descendo(dt);
        break;
    case Modo::TirandoCapacete:
        if (!gesto) {
            // Set before the pending order runs, so that a mode chosen by that order isn't
            // overwritten.
            m_Atual = Modo::Parado;
            ExecutarPendente();
        }
        querida = k_Parado;
        break;
    case Modo::Caindo:
    case Modo::Caido:
    case Modo::Levantando: querida = AtualizarAQueda(dt); break;
    case Modo::Pilotando: querida = AtualizarASubidaDoPiloto(dt); break;
    }
    Misturar(querida, dt);

    if (m_AcenoAte > 0 && agora > m_AcenoAte) {
        QuerAceno = 0;
        m_AcenoAte = -1;
    }
    // Asked again because the switch above may have started or ended a helmet gesture.
    const bool gestoAgora = m_Capacete && m_Capacete->Ocupado();
    const bool emPe = m_Atual == Modo::Esperando || m_Atual == Modo::Parado;
    m_Aceno = Rumo(m_Aceno, emPe && !gestoAgora ? QuerAceno : 0, 3, dt);
    const bool olha = Olhar && (emPe || m_Atual == Modo::IndoAteAMoto);
    m_Olhar = Rumo(m_Olhar, olha ? 1.0f : 0.0f, 2.5f, dt);
    // Takes 0.4 s to come in fully on the seat and about 0.17 s to fade after leaving it.
    m_PesoDaGarupa = m_Atual == Modo::Sentado ? Rumo(m_PesoDaGarupa, 1, 2.5f, dt) : Rumo(m_PesoDaGarupa, 0, 6, dt);
}

// Standing

void PassageiroDeMoto::VirarPara(Vec3 alvo, float dt) {
    if (!Olhar || (m_Capacete && m_Capacete->Ocupado())) return;
    const Vec3 para = (alvo - transform()->position()).flat();
    // Closer than 1 unit, the direction would swing wildly with small steps, so the facing is left
    // alone.
    if (para.lengthSquared() < 1) return;
    Girar(Quat::look(para.normalized(), Vec3::up()), 90, dt);
}

// Checks the ground five times a second. Gaps under 0.03 are ignored, those over 0.6 are closed at
// once, and others are halved: 0.2 goes to 0.1, 0.05 and then 0.025, where it rests. A NaN from
// Chao leaves the height as it is.
void PassageiroDeMoto::ManterNoChao() {
    const float agora = Time::now();
    if (m_Seguindo || agora < m_ProximoChaoParado) return;
    m_ProximoChaoParado = agora + 0.2f;
    Transform& raiz = *transform();
    const Vec3 p = raiz.position();
    const float g = Chao(p, std::numeric_limits<float>::quiet_NaN());
    if (std::isnan(g) || std::abs(g - p.y) < 0.03f) return;
    raiz.setPosition(p.withY(std::abs(g - p.y) > 0.6f ? g : p.y + (g - p.y) * 0.5f));
}

// Uses the same distance limit as VirarPara, so the feet step while the body still has more than
// 25 degrees to turn.
float PassageiroDeMoto::PesoDoAndarNoLugar() {
    if (!Olhar || m_Seguindo) return 0;
    const Transform& raiz = *transform();
    const Vec3 para = (Olhar->position() - raiz.position()).flat();
    if (para.lengthSquared() < 1) return 0;
    return angle(raiz.forward().flat(), para) > 25 ? 1.0f : 0.0f;
}

// At the bike

int PassageiroDeMoto::Virar(float dt) {
    if (!m_Garupa || !m_Garupa->Valida()) {
        m_Atual = Modo::Parado;
        return k_Parado;
    }
    Vec3 raizNoPonto, P;
    PontoDeSubir(m_Lado, raizNoPonto, P);
    const Quat R = Quat::look(m_Garupa->FrentePlana(), Vec3::up());
    const float u = math::clamp01(Urgencia);
    Transform& raiz = *transform();
    const Vec3 pos = raiz.position();

    const Vec3 falta = (P - pos).flat();
    const float d2 = falta.lengthSquared();
    // Slides towards the climbing point at 0.5 units a second when calm and 1.4 at full urgency.
    // clampLength keeps the step from passing the point.
    const float s = (0.9f * u + 0.5f) * dt;
    const Vec3 passo = clampLength(falta, s);
    const float y = math::moveTowards(pos.y, P.y, (1.2f * u + 0.8f) * dt);
    raiz.setPosition((pos + passo).withY(y));

    const float a0 = angle(raiz.rotation(), R);
    // Turns faster the further there is to go: 60 degrees a second within 5 degrees and 150 from
    // 60 upwards, times up to 2.5 with urgency.
    Girar(R, (1.5f * u + 1) * (60 + 90 * math::clamp01((a0 - 5) / 55)), dt);
    m_VelAtual = std::min(std::sqrt(d2), s) / std::max(dt, 0.0001f);

    const float a1 = angle(raiz.rotation(), R);
    // Calm, it asks for 3 degrees and 0.04 units; at full urgency, 10 degrees and 0.1, as d2 is
    // squared. The time limit, up to 1.6 s shorter with urgency, lets the climb go on when the
    // exact place can't be reached.
    const bool pronto =
        (a1 <= 7 * u + 3 && d2 <= 0.0084f * u + 0.0016f) || Time::now() - m_VirandoDesde >= k_TetoDoVirar - 1.6f * u;
    if (!pronto) return a0 > 12 || std::sqrt(d2) > 0.06f ? k_Andando : k_Parado;

    GarantirOCapacete();
    // If the helmet gesture starts, the climb waits in PondoCapacete, and onUpdate starts it once
    // the gesture is over.
    if (CapaceteAutomatico && m_Capacete && !m_Capacete->Posto() && m_Capacete->Por()) {
        m_Atual = Modo::PondoCapacete;
        return k_Parado;
    }
    if (m_Capacete && m_Capacete->Ocupado()) {
        m_Atual = Modo::PondoCapacete;
        return k_Parado;
    }
    IniciarSubida();
    return m_Atual == Modo::Subindo ? m_ClipeDoLado : k_Parado;
}

void PassageiroDeMoto::IniciarSubida() {
    Vec3 Q, P;
    bool medido = false;
    if (m_Garupa) medido = PontoDeSubir(m_Lado, Q, P);
    // The bike or the passenger may have moved during the helmet gesture, so the conditions are
    // tested again. More than 0.5 units from the point sends the passenger back to walking. P is
    // read last, when m_Garupa is known to exist.
    if (!m_Garupa || !m_Garupa->Valida() || !PilotoPronto() || (P - transform()->position()).flat().length() > 0.5f) {
        m_Chegou = false;
        m_Atual = Modo::IndoAteAMoto;
        m_ProximoAlvo = 0;
        return;
    }
    const Quat R = Quat::look(m_Garupa->FrentePlana(), Vec3::up());
    Prender(Q, R);
    m_Atual = Modo::Subindo;
    m_Tempo = m_T = 0;
    m_ClipeDoLado = m_Lado < 1 ? k_SubirE : k_SubirD;
    m_Mistura->tracks[m_ClipeDoLado].time = 0;
    m_ComMedida = medido && m_Medido[m_ClipeDoLado];
    if (m_ComMedida) {
        const Vec3 E = NoMundo(m_QuadrilNoFim[m_ClipeDoLado], R);
        // The gap between the seat and the place where the clip would leave the hips, in the
        // bike's flat axes. It is split into across and up, because the two parts come in at
        // different times.
        const Vec3 c = R.inverse() * (m_Garupa->Quadril() - (Q + E));
        m_CorrecaoH = c.withY(0);
        m_CorrecaoV = {0, c.y, 0};
        m_PesoH = m_PesoV = 0;
    }
    m_PedirEmenda = true;
    m_EmendaDuracao = 0.3f;
}

void PassageiroDeMoto::Subindo(float dt) {
    m_Tempo += dt * k_VelocidadeDeSubir * (1 + 0.8f * math::clamp01(Urgencia));
    TocarAte(m_ClipeDoLado);
    const float T = m_T;
    if (m_ComMedida) {
        m_Prender = 0;
        m_PesoH = Suave((T - 0.6f) / 0.37f);
        // A lift comes early, done by 0.6 of the clip, so the hips are high enough before they
        // finish moving across. A drop waits until 0.5, once they are nearly over the seat.
        m_PesoV = m_CorrecaoV.y >= 0 ? Suave((T - 0.08f) / 0.52f) : Suave((T - 0.5f) / 0.47f);
    } else {
        m_Prender = Suave((T - 0.15f) / 0.77f);
    }
    if (T >= 1) {
        // Makes the next physics step start from the bike's current velocity, so the acceleration
        // begins at zero instead of from an old reading.
        m_TemVelFisica = false;
        m_Atual = Modo::Sentado;
        m_Prender = 1;
        Emendar(0.25f);
    }
}

void PassageiroDeMoto::Descendo(float dt) {
    m_Tempo += dt * k_VelocidadeDeDescer;
    const int entrada = m_ClipeDoLado;
    TocarAte(entrada);
    const float T = m_T;
    // Undoes the corrections of the climb in reverse: the hips move off the seat first, and a lift
    // is kept until 0.3 of the clip before it is let go.
    if (m_ComMedida) {
        m_Prender = 0;
        m_PesoH = 1 - Suave((T - 0.05f) / 0.25f);
        m_PesoV = m_CorrecaoV.y >= 0 ? 1 - Suave((T - 0.3f) / 0.55f) : 1 - Suave((T - 0.05f) / 0.4f);
    } else {
        m_Prender = 1 - Suave((T - 0.05f) / 0.7f);
    }
    if (T < 1) return;

    // Set down where the clip ended, the hips held there while the clip fades.
    Transform& raiz = *transform();
    // The hips and the body's turn are read before Desgrudar and the new root position, which
    // could change both.
    const Vec3 H = m_Quadril ? m_Quadril->position() : raiz.position();
    const Quat B = m_Modelo->transform()->rotation();
    Desgrudar();
    const float g = Chao({H.x, raiz.position().y, H.z}, m_PousoY);
    const Vec3 F =
        m_Modelo->transform()->transformDirection(m_Medido[entrada] ? m_FrenteNoFim[entrada] : Vec3::forward());
    Quat R = raiz.rotation();
    // A forward direction that is almost vertical has no heading, so the root keeps the one it
    // had.
    if (F.flat().lengthSquared() > 0.0001f) R = Quat::look(F.flat().normalized(), Vec3::up());
    raiz.setPosition({H.x, g, H.z});
    raiz.setRotation(R);
    // The body's turn as seen from the new root: R times this gives B again, so turning the root
    // doesn't show on the first frame.
    m_GiroQueSai = R.inverse() * B;
    m_PinoSolto = H;
    m_SoltarPino = 1;
    m_Prender = 0;
    m_ComMedida = false;
    m_PesoH = m_PesoV = 0;
    m_EntradaQueSai = entrada;
    // Gives the finished clip the whole weight, so that its fade, and the pin tied to it, start
    // from 1.
    for (int i = 0; i < k_Entradas; ++i) m_Peso[i] = i == entrada ? 1.0f : 0.0f;
    m_Desceu = true;
    Emendar(0.25f);
    if (CapaceteAutomatico && m_Capacete && m_Capacete->Posto() && m_Capacete->Tirar()) {
        m_Atual = Modo::TirandoCapacete;
        return;
    }
    m_Atual = Modo::Parado;
    ExecutarPendente();
}

// Runs the climb to the front seat on the same clock and with the same timing of lift and drop as
// Subindo. Once it ends, the clip's last pose stays while m_AlvoPiloto is above 0.5; after that
// the standing entry takes over.
int PassageiroDeMoto::AtualizarASubidaDoPiloto(float dt) {
    if (m_SubindoNoPiloto) {
        m_Tempo += dt * k_VelocidadeDeSubir * (1 + 0.8f * math::clamp01(Urgencia));
        TocarAte(m_ClipeDoPiloto);
        const float T = m_T;
        m_PesoDaCorrecaoV = m_CorrecaoDoPiloto.y >= 0 ? Suave((T - 0.08f) / 0.52f) : Suave((T - 0.5f) / 0.47f);
        if (T >= 1) {
            m_SubindoNoPiloto = false;
            m_AlvoPiloto = 1;
            m_PesoDaCorrecaoV = 1;
        }
        return m_ClipeDoPiloto;
    }
    return m_SubiuPeloClipe && m_AlvoPiloto > 0.5f ? m_ClipeDoPiloto : k_Parado;
}

// The bike's pull, each physics step

void PassageiroDeMoto::onPhysicsStep() {
    const Ref<RigidBody> corpo = m_Garupa ? m_Garupa->Corpo() : nullptr;
    if (!NaGarupa() || !corpo) {
        m_TemVelFisica = false;
        return;
    }
    const Vec3 v = corpo->velocity();
    // A first reading has nothing to be compared with, so it is stored and the acceleration starts
    // at zero.
    if (!m_TemVelFisica) {
        m_VelFisica = v;
        m_AcelFisica = {};
        m_TemVelFisica = true;
        return;
    }
    const float h = std::max(Time::physicsStep(), 0.0001f);
    Vec3 bruta = (v - m_VelFisica) / h;
    // Caps the raw pull at 30, as 900 is its square. A change of 1 in a step of 0.02 would be 50
    // and is cut to 30; the filter below then takes about 22% of the difference in that step.
    if (bruta.lengthSquared() > 900) bruta = bruta.normalized() * 30;
    m_AcelFisica += (bruta - m_AcelFisica) * math::clamp01(1 - std::exp(-h / 0.08f));
    m_VelFisica = v;
}

// The blend

void PassageiroDeMoto::Misturar(int querida, float dt) {
    float r;
    // Rates are in weight per second: 5 gives a full fade in 0.2 s. Climbs start gently at 4 and
    // speed up to 9 past 0.3 of the clip.
    if (querida == k_Queda || querida == k_Levantar)
        r = 8;
    else if (EhDeSubirOuDescer(querida))
        r = m_T < 0.3f ? 4 : 9;
    else
        r = m_Atual == Modo::Sentado ? 4 : 5;
    float soma = 0;
    for (int i = 0; i < k_Entradas; ++i) {
        m_Peso[i] = math::moveTowards(m_Peso[i], i == querida ? 1.0f : 0.0f, r * dt);
        // The linear weight is kept apart from the eased one, so the easing isn't applied again to
        // its own result next frame.
        m_PesoEfetivo[i] = S5(m_Peso[i]);
        soma += m_PesoEfetivo[i];
    }
    // With almost no weight anywhere, dividing would blow up, so the wanted entry is shown in
    // full.
    if (soma < 0.001f) {
        m_Peso[querida] = 1;
        m_PesoEfetivo[querida] = 1;
        soma = 1;
    }
    for (int i = 0; i < k_Entradas; ++i) {
        // Makes the shares add up to 1: 0.5 and 0.75 become 0.4 and 0.6.
        m_PesoEfetivo[i] /= soma;
        m_Mistura->tracks[i].weight = m_PesoEfetivo[i];
    }
    AjustarORitmoDoAndar();
}

void PassageiroDeMoto::CapaceteNaHora(bool posto) {
    GarantirOCapacete();
    if (!m_Capacete) return;
    // Ends a gesture already under way first, so that Posto below tells its outcome. The helmet is
    // then put on or taken off just when it differs from what was asked.
    if (m_Capacete->Ocupado()) m_Capacete->TerminarNaHora();
    if (posto && !m_Capacete->Posto()) {
        m_Capacete->Por();
        m_Capacete->TerminarNaHora();
    } else if (!posto && m_Capacete->Posto()) {
        m_Capacete->Tirar();
        m_Capacete->TerminarNaHora();
    }
}

} // namespace KelsaUber
