// The entry clip was made for one car and one body. This steers it onto the seat of any.

#include "game/vehicles/car_bridge/Comum.h"
#include "game/vehicles/car_bridge/MedidasDoCarro.h"
#include "game/vehicles/car_bridge/Sondas.h"

namespace KelsaCarIntegration {
namespace {

// Each state is listed by its short name and by its full path, plain and mirrored, so either form
// is recognised.
constexpr AnimationId k_EstadosDeEntrar[] = {"Car Enter", "Car Enter Mirror", "Full Body Layer.Drive.Car Enter",
                                             "Full Body Layer.Drive.Car Enter Mirror"};

// Clip times.
constexpr Vec2 k_Subida{0.33f, 0.62f};
constexpr Vec2 k_Puxada{0.35f, 0.6f};
constexpr Vec2 k_Giro{0.62f, 0.9f};
constexpr Vec2 k_PesSaemDoChao{0.52f, 0.58f};

constexpr float k_MaiorGiro = 45;
constexpr float k_VelocidadeDaPuxada = 1.5f;
constexpr float k_VelocidadeDoAssentar = 0.5f, k_TempoDoAssentar = 0.15f;

// Height is left at zero because `ServoDaEntrada` sets it by itself.
Vec3 DeslocamentoDoClipe(float t) {
    return {MedidasDosClipes::Curva(k_CurvaDaEntradaX, t), 0, MedidasDosClipes::Curva(k_CurvaDaEntradaZ, t)};
}

} // namespace

// A negative start means that no entry is under way, which counts as finished.
float VektDriveSource::ProgressoDaEntrada() const {
    if (m_InicioDaEntrada < 0) return 1;
    return math::clamp01((Time::now() - m_InicioDaEntrada) / math::max(m_DuracaoDaEntrada, 0.05f));
}

float VektDriveSource::TempoDaEntrada() {
    const float decorrido = (Time::now() - m_InicioDaEntrada) / math::max(m_DuracaoDaEntrada, 0.05f);
    // While no entry state plays, elapsed time stands in, scaled so that the full duration lands
    // on `k_EventoDeEntrar`, the clip time at which the path ends.
    return Avancar(m_Entrada.relogio, k_EstadosDeEntrar, m_InicioDaEntrada < 0 ? 1 : decorrido * k_EventoDeEntrar);
}

// The state is cleared first, so a return for want of a motor or a seat leaves the entry unarmed,
// and the servo and the turn then do nothing. The seat is adjusted to the hips before its heading
// is read.
void VektDriveSource::ArmarEntrada() {
    estado::Entrada& entrada = m_Entrada = {};
    m_Encaixe.maosSoNaPosicao = false;
    const Ref<CharacterMotor> locomocao = Locomocao();
    entrada.banco = m_EntrandoPeloPassageiro ? m_AssentoDoPassageiro : m_DriverLocation;
    if (!locomocao || !entrada.banco) return;

    entrada.relogio = RelogioDe(m_Piloto);
    entrada.escala = JogadorAtivo::EscalaHumana(m_Piloto);
    entrada.espelhada = m_EntrandoPeloPassageiro;
    AjustarOBancoAoQuadrilConhecido();
    const std::array<Membro, 2> pernas = Membro::Pernas(entrada.relogio.animador);
    entrada.pes = {{{pernas[0]}, {pernas[1]}}};
    // Kept in the car's space, so the start moves along with a car that rolls.
    entrada.inicioLocal = NoCarro(locomocao->position());
    // Armed before the headings are worked out: if one of them is unusable, or correction is off,
    // the height is still steered and only the extra turn stays at zero.
    entrada.armada = true;

    const auto rumoNoCarro = [&](Quat rotacao) {
        const Vec3 rumo = transform()->inverseTransformDirection(rotacao.forward()).flat();
        return rumo.length() < 0.01f ? Vec3() : rumo.normalized();
    };
    entrada.frenteLocal = rumoNoCarro(locomocao->rotation());
    const Vec3 doBanco = rumoNoCarro(entrada.banco->rotation());
    if (!m_CorrigirEntrada || entrada.frenteLocal == Vec3() || doBanco == Vec3()) return;
    const Vec3 noFim =
        Guinada(entrada.espelhada ? -k_GiroDoClipeDeEntrar : k_GiroDoClipeDeEntrar) * entrada.frenteLocal;
    // The turn that the clip leaves undone. If it ends 10 degrees short of the seat's heading,
    // those 10 are added over `k_Giro`; a miss of 70 is cut to 45.
    entrada.giroResiduo = math::clamp(signedAngle(noFim, doBanco, Vec3::up()), -k_MaiorGiro, k_MaiorGiro);
}

/// The way that the clip has still to go to the seat, in the car's space.
Vec3 VektDriveSource::RestanteDoClipe(float t) const {
    if (t >= k_EventoDeEntrar) return {};
    const Vec3 resto = (DeslocamentoDoClipe(k_EventoDeEntrar) - DeslocamentoDoClipe(t)) *
                       (m_Entrada.escala / MedidasDosClipes::EscalaDoKelsa);
    // The path is mirrored in the clip's own axes and only then turned to the starting heading.
    // The other way round, it would be mirrored about the car's axes.
    return Quat::look(m_Entrada.frenteLocal) * Espelhado(resto, m_Entrada.espelhada);
}

std::optional<Vec3> VektDriveSource::ServoDaEntrada(Vec3 raiz, Vec3 movimentoDoClipe) {
    estado::Entrada& entrada = m_Entrada;
    if (!entrada.armada || !entrada.banco) return std::nullopt;
    const float t = TempoDaEntrada();
    const Vec3 cima = transform()->up();
    // Only the height of this blend is used, through the dot product below: the start's level
    // until 0.33, the seat's from 0.62.
    const Vec3 naAltura =
        lerp(transform()->transformPoint(entrada.inicioLocal), entrada.banco->position(), Janela(t, k_Subida));
    Vec3 passo = cima * dot(naAltura - raiz, cima);

    // The extra turn must not bend the clip's path.
    const Vec3 doClipe = projectOnPlane(movimentoDoClipe, cima);
    // After 10 degrees of extra turn, the clip's motion comes out 10 degrees off its path. Turning
    // it back and taking the difference gives the step that cancels this.
    const Vec3 desvio = Quat::angleAxis(-entrada.giroAntes, cima) * doClipe - doClipe;
    passo += desvio;

    if (m_CorrigirEntrada && entrada.frenteLocal != Vec3()) {
        // The root's end already includes this frame's root motion.
        const Vec3 correcao = PuxarParaOBanco(raiz + desvio, t);
        passo += transform()->transformVector(correcao);
        // Adds up the pull alone, in the car's space. `PlantarOsPesNaEntrada` takes it off again
        // for a foot on the ground.
        entrada.aplicadoXZ += correcao;
    }
    // Must follow the pull, which compares this frame's time with the one before.
    entrada.tempoAnterior = t;
    return passo;
}

/// This frame's share of the distance by which the clip would miss the seat.
Vec3 VektDriveSource::PuxarParaOBanco(Vec3 raiz, float t) const {
    // What is left once the clip has gone the rest of its way. The clip's own path is thus not
    // corrected, only its miss.
    const Vec3 erro = (NoCarro(m_Entrada.banco->position()) - NoCarro(raiz) - RestanteDoClipe(t)).flat();
    const float dt = math::max(Time::delta(), 0.001f);
    // Past the window, the remaining miss is closed gently, at 0.5 m/s at most, so what the speed
    // limit below held back is still made up.
    if (t >= k_Puxada.y) return clampLength(erro * math::clamp01(dt / k_TempoDoAssentar), k_VelocidadeDoAssentar * dt);
    const float antes = Janela(m_Entrada.tempoAnterior, k_Puxada);
    // The share is of the miss still left: as the window goes from 0.5 to 0.6, a fifth of it is
    // taken. As the miss is measured anew each frame, this ends on the seat even if the car or the
    // clip strays.
    const float parte = math::clamp01((Janela(t, k_Puxada) - antes) / math::max(1 - antes, 0.0001f));
    return clampLength(erro * parte, k_VelocidadeDaPuxada * dt);
}

std::optional<float> VektDriveSource::GiroDaEntrada() {
    estado::Entrada& entrada = m_Entrada;
    if (!entrada.armada) return std::nullopt;
    // The total is worked out afresh and the difference returned. With 20 degrees to add, a window
    // going from 0.5 to 0.6 raises the total from 10 to 12 and gives 2. `giroAntes` keeps the 10
    // for the servo.
    entrada.giroAntes = std::exchange(entrada.giroAplicado, entrada.giroResiduo * Janela(TempoDaEntrada(), k_Giro));
    return entrada.giroAplicado - entrada.giroAntes;
}

bool VektDriveSource::EntradaTerminou() const {
    const Ref<Animator> animador = Humanoide();
    // The deadline ends the wait even if a state hangs on, and without an animator there is
    // nothing to wait for.
    if (Time::now() >= m_EsperarEntradaAte || !animador) return true;
    for (int camada = 0; camada < animador->layerCount(); ++camada)
        if (MedidasDosClipes::TempoDoEstado(animador, camada, k_EstadosDeEntrar)) return false;
    return true;
}

/// A foot on the road stays there while the servo slides and lifts the body.
void VektDriveSource::PlantarOsPesNaEntrada() {
    if (!m_Piloto) return;
    const Transform& raiz = *m_Piloto->transform();
    const Sondas sondas(*transform(), m_Piloto);
    const float manter = 1 - Janela(TempoDaEntrada(), k_PesSaemDoChao);
    for (estado::PeNaEntrada& pe : m_Entrada.pes) {
        // A foot is still handled after its time while some weight remains, so that the pin fades
        // out.
        if (!pe.perna || (manter <= k_PesoNulo && pe.peso <= k_PesoNulo)) continue;
        const Vec3 onde = pe.perna.end->position();
        const float altura = dot(raiz.up(), onde - raiz.position());
        pe.parado = math::min(pe.parado, altura);
        std::optional<Vec3> alvo;
        if (const std::optional<Vec3> chao = sondas.ChaoForaDoCarro(onde))
            alvo = PeSobreOChao(onde, raiz, chao->y) -
                   transform()->transformVector(m_Entrada.aplicadoXZ - pe.planoNoApoio);
        if (!FixarOPe(pe.perna, alvo, manter * PeApoiado(altura, pe.parado), pe.peso))
            pe.planoNoApoio = m_Entrada.aplicadoXZ;
    }
}

} // namespace KelsaCarIntegration
