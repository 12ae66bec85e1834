// A foot goes down to the road in a slow wheelie or a drift, and the hips follow when it cannot reach.

#include "game/bike/rider/Comum.h"
#include "game/bike/stunts/ManobrasDaMoto.h"

namespace KelsaBikeIntegration {
namespace {

// Rolling backwards at half a metre a second or more ends the support.
constexpr float k_AndandoDeRe = -0.5f;
constexpr float k_SondaAcimaDoQuadril = 0.3f;
constexpr float k_SondaAlemDoPe = 2;
constexpr float k_FaltaQueDesiste = 0.02f;
// Metres a second.
constexpr float k_RecuoPorSegundo = 0.5f;
constexpr float k_QuedaPorSegundo = 0.4f;

} // namespace

std::optional<Vec3> LqmBikeDriveSource::PeEsquerdoNoChao() const {
    const estado::PeDeApoio& pe = m_Apoio.pes[0];
    return pe.valido && pe.peso > k_PesoNulo ? std::optional(pe.ultimoDestino) : std::nullopt;
}

// Two thresholds keep the leg from flickering. With 40 degrees and a slack of 5, it folds at 40,
// comes back at 35, and keeps its state in between. A threshold of zero or less turns folding off.
void LqmBikeDriveSource::DecidirPeRecolhidoPeloGrau() {
    bool& recolhido = m_Apoio.peRecolhidoPeloGrau;
    if (!Montado() || m_GrauQueRecolheOPe <= 0)
        recolhido = false;
    else if (Grau() >= m_GrauQueRecolheOPe)
        recolhido = true;
    else if (Grau() <= m_GrauQueRecolheOPe - math::max(m_FolgaDoGrauQueRecolhe, 0))
        recolhido = false;
    if (const Ref<BikerAnimationController> boneco = BonecoDaMoto()) boneco->pernasNoEstribo = recolhido;
}

/// Moves the ankle's goal towards the ground, and answers by how much.
float LqmBikeDriveSource::AplicarApoio(int pe, const Membro& perna, Vec3& meta) {
    // Decided on the left foot's call, but the result holds back both feet.
    if (pe == 0) DecidirPeRecolhidoPeloGrau();
    estado::PeDeApoio& apoio = m_Apoio.pes[pe];
    if (pe == 0 && ManobrasDaMoto::PernaCruzadaAtiva(this)) {
        // Wipes the support at once but sets the release to its end value, so it need not ramp up
        // again after the trick.
        apoio = {.liberadoPeloGrau = m_Apoio.peRecolhidoPeloGrau ? 0.f : 1.f};
        return 0;
    }

    const float passo = Time::delta() * math::max(m_SuavidadeDoApoio, 0.1f);
    // Worked out before the weight is overwritten: last frame's weight, one step lower. It serves
    // wherever support must fade out and not snap, as from 0.6 to 0.5 with a step of 0.1.
    const float pesoQueCai = math::moveTowards(apoio.peso, 0, passo);
    apoio.peso = PesoDesejadoDoApoio(pe, passo);
    if (ManobrasDaMoto::PesNoBancoAtiva(this) || (pe == 0 && ManobrasDaMoto::MaoNoAsfaltoAtiva(this))) {
        // Taking the minimum lets the weight fall during these tricks but never rise.
        apoio.peso = math::min(apoio.peso, pesoQueCai);
        if (apoio.peso <= k_PesoNulo) apoio = {.liberadoPeloGrau = apoio.liberadoPeloGrau};
    }

    // The weight is tested twice because ProcurarOChao may lower it. While that call runs, valido
    // still holds last frame's answer, which it returns when the probe finds no ground.
    apoio.valido = apoio.peso > k_PesoNulo && ProcurarOChao(pe, perna, pesoQueCai) && apoio.peso > k_PesoNulo;
    if (!apoio.valido) return 0;
    meta = lerp(meta, apoio.ultimoDestino, apoio.peso);
    return apoio.peso;
}

float LqmBikeDriveSource::PesoDesejadoDoApoio(int pe, float passo) {
    estado::PeDeApoio& apoio = m_Apoio.pes[pe];
    const bool andando = Montado() && NoChao();
    const bool pode = m_ApoiarOPeNoChao && andando && (pe == 0 || m_ApoiarOsDoisPes) && m_AnguloDoApoioNoGrau > 0.01f;
    // Grows with the wheelie: 10 degrees against a setting of 20 gives 0.5.
    const float fatorDoGrau = pode && !m_BikeController->EmPulinho ? math::clamp01(Grau() / m_AnguloDoApoioNoGrau) : 0;
    float desejo = DesejoPorVelocidade(apoio, fatorDoGrau);

    // A foot that is down does not bob up at the first burst of speed.
    if (andando && m_TempoParaLevantar > 0 && desejo < apoio.pesoPorVelocidade - k_PesoNulo) {
        if (!apoio.querLevantarDesde) apoio.querLevantarDesde = Time::now();
        // Keeps the old weight until the wish to lift has lasted long enough; a wish that goes
        // away resets the timer.
        if (Time::now() - *apoio.querLevantarDesde < m_TempoParaLevantar) desejo = apoio.pesoPorVelocidade;
    } else {
        apoio.querLevantarDesde.reset();
    }
    apoio.pesoPorVelocidade = math::moveTowards(apoio.pesoPorVelocidade, desejo, passo);
    apoio.liberadoPeloGrau = math::moveTowards(apoio.liberadoPeloGrau, m_Apoio.peRecolhidoPeloGrau ? 0 : 1, passo);

    // The factors multiply, so any one at zero lifts the foot.
    float peso = fatorDoGrau * apoio.pesoPorVelocidade * FatorDaInclinacao(pe);
    if (pe == 0) {
        const float deFora = andando && ApoioDeFora > k_PesoNulo ? math::clamp01(ApoioDeFora) : 0;
        m_Apoio.deForaPeso = math::moveTowards(m_Apoio.deForaPeso, deFora, passo);
        // Support asked for from outside skips the wheelie, speed and lean factors, but the
        // release factor below still scales it.
        peso = math::max(peso, m_Apoio.deForaPeso);
    }
    return peso * apoio.liberadoPeloGrau;
}

float LqmBikeDriveSource::DesejoPorVelocidade(estado::PeDeApoio& pe, float fatorDoGrau) const {
    if (fatorDoGrau <= k_PesoNulo || m_BikeController->localBikeVelocity.z <= k_AndandoDeRe) {
        if (pe.peso <= k_PesoNulo) pe.ligado = false;
        return 0;
    }
    // A foot already down gets a higher speed limit, so it does not switch on and off around one
    // speed.
    const float limite = m_VelocidadeDoApoioNoGrau + (pe.ligado ? math::max(m_FolgaDoApoio, 0) : 0);
    const float faixa = math::max(m_VelocidadeDoApoioNoGrau - m_VelocidadeDeApoioTotalNoGrau, 0.05f);
    // With a limit of 3 m/s and full support at 1, the band is 2 and a speed of 2 gives 0.5. With
    // the foot down and a slack of 0.5, a speed of 3 still gives smooth01(0.25) where it would
    // otherwise give 0.
    const float desejo = math::smooth01((limite - m_BikeController->localBikeVelocity.length()) / faixa);
    if (desejo > k_PesoNulo) {
        if (!std::exchange(pe.ligado, true)) pe.desde = Time::now();
        return desejo;
    }
    // Too fast for support, yet a foot that has just gone down stays fully wanted until its
    // minimum time is over.
    pe.ligado = pe.ligado && Time::now() - pe.desde < m_TempoMinimoDoApoio;
    return pe.ligado ? 1 : 0;
}

/// Finds where the ankle stands. With no ground in reach the weight falls back; false when there is nowhere to aim.
bool LqmBikeDriveSource::ProcurarOChao(int pe, const Membro& perna, float pesoQueCai) {
    estado::PeDeApoio& apoio = m_Apoio.pes[pe];
    const Transform& boneco = *m_ProceduralRider->transform();
    // Adds back what the hips have already given up, so the shortfall is measured from their
    // unmoved place. Otherwise lowering the hips would cancel its own cause and they would bob.
    const Vec3 quadril = perna.upper->position() + AlcancarOChao(false);
    const Vec3 paraFora = boneco.right() * float(k_Lados[pe]);
    const float deFora = m_Apoio.deForaPeso;
    Vec3 sonda = Acima(quadril + paraFora * m_AberturaDoApoio, k_SondaAcimaDoQuadril);
    if (pe == 0 && deFora > k_PesoNulo)
        sonda += (boneco.forward().flat().normalized() * ApoioDeForaAvanco + paraFora * ApoioDeForaAbertura) * deFora;

    const float comprimento = perna.Comprimento();
    const std::optional<RayHit> chao = RaioParaBaixo(sonda, comprimento + k_SondaAcimaDoQuadril + k_SondaAlemDoPe);
    if (!chao) {
        apoio.peso = pesoQueCai;
        // The last destination stays usable while the weight fades; if there was none, the support
        // ends now.
        return apoio.valido;
    }
    apoio.normal = chao->normal;
    const Vec3 ateOTornozelo = Acima(chao->point, m_AlturaDoTornozelo) - quadril;
    const float alcance = k_MembroEsticado * comprimento;
    if (const float falta = ateOTornozelo.length() - alcance; falta > 0) {
        // With the front up, sliding back along the seat lowers the hips too.
        const float rampa = math::max(boneco.forward().y, 0);
        // Sliding back is used first and dropping covers the rest. For a shortfall of 0.15 m, a
        // slope of 0.5 and a slide limit of 0.2 m, the slide gives 0.1 m and the drop the
        // remaining 0.05 m.
        const float recuo = rampa > 0.01f ? math::min(math::max(m_RecuoDoQuadrilNoApoio, 0), falta / rampa) : 0;
        const float queda = math::min(math::max(falta - rampa * recuo, 0), math::max(m_QuedaDoQuadrilNoApoio, 0));
        // The larger need wins, so both feet can ask in one frame without adding up.
        m_Apoio.recuoAlvo = math::max(m_Apoio.recuoAlvo, recuo * apoio.peso);
        m_Apoio.quedaAlvo = math::max(m_Apoio.quedaAlvo, queda * apoio.peso);
        // Still more than 2 cm short after both moves: the foot fades back to its peg, unless
        // outside support is holding it out.
        if (deFora <= k_PesoNulo && falta - rampa * recuo - queda > k_FaltaQueDesiste) apoio.peso = pesoQueCai;
    }
    // From where the hips have moved to, or their moving would not bring the foot any lower.
    const Vec3 quadrilMovido = perna.upper->position();
    apoio.ultimoDestino = quadrilMovido + clampLength(quadril + ateOTornozelo - quadrilMovido, alcance);
    return true;
}

/// The foot goes back to its peg as the bike leans away from it.
float LqmBikeDriveSource::FatorDaInclinacao(int pe) const {
    if (!m_ProceduralRider) return 1;
    // The height of the rig's right axis gives the lean: 0.5 means 30 degrees to the left. The
    // foot's side sign then makes the angle positive for the foot being lifted away from the road.
    const float paraAEsquerda = math::asinDeg(m_ProceduralRider->transform()->right().y);
    const float inicio = m_InclinacaoQueComecaALevantar;
    return 1 - Janela(paraAEsquerda * k_Lados[pe], inicio, math::max(m_InclinacaoQueLevantaOPe, inicio + 0.5f));
}

/// What to take off the hips' goal, so that a foot reaches the ground.
Vec3 LqmBikeDriveSource::AlcancarOChao(bool avancar) {
    // Only a call with true moves the offsets; a call with false just reads them, as ProcurarOChao
    // does.
    if (avancar) {
        // Emptying the target as it is read means a request lasts one advance. If no foot renews
        // it, the hips ease back to zero, at 60 frames a second by about 8 mm a frame.
        m_Apoio.recuo =
            math::moveTowards(m_Apoio.recuo, std::exchange(m_Apoio.recuoAlvo, 0), k_RecuoPorSegundo * Time::delta());
        m_Apoio.queda =
            math::moveTowards(m_Apoio.queda, std::exchange(m_Apoio.quedaAlvo, 0), k_QuedaPorSegundo * Time::delta());
    }
    const Vec3 frente = (m_ProceduralRider ? m_ProceduralRider->transform() : transform())->forward();
    return Acima(frente * m_Apoio.recuo, m_Apoio.queda);
}

} // namespace KelsaBikeIntegration
