// When the character's arms fall short of the grips, his torso bends towards them, and then his whole body shifts.

#include "game/bike/rider/Comum.h"
#include "game/bike/stunts/PoseDoBorrachao.h"
#include "game/bike/stunts/PoseDoRL.h"

namespace KelsaBikeIntegration {
namespace {

// The limit for all the passes of one bend together, not for each.
constexpr float k_TroncoAteAManopla = 25; ///< Degrees.
constexpr float k_ParteDaColuna = 0.6f;   ///< The chest takes the rest of a bend.
constexpr int k_PassosDoTronco = 4;
constexpr int k_PassosDoCorpo = 3;

// Metres.
constexpr float k_FaltaQueOCorpoCobre = 0.2f;
constexpr float k_CorpoAteAManopla = 0.25f;
constexpr float k_CorpoAteAManoplaNoGrau = 0.3f;
constexpr float k_CorpoAteAManoplaSempre = 0.12f;
// Below this the summed shortfall counts as none, which also keeps it from being a divisor near
// zero.
constexpr float k_NadaFalta = 0.00001f;

constexpr float k_SemFirmeza = 0.01f;
constexpr float k_VelocidadeParada = 0.55f;
constexpr float k_DuracaoDoRegistroParado = 4;
constexpr int k_QuadrosQueQuebramORegistro = 3;

// The greatest shortfall is kept with the wheelie angle at which it came; the greatest bend is
// kept on its own and may be from another frame.
void Anotar(estado::RegistroDasMaos& registro, const estado::Maos& maos, float grau) {
    if (!registro.inicio) registro.inicio = Time::now();
    if (maos.ultimoFaltou > registro.maiorFalta) {
        registro.maiorFalta = maos.ultimoFaltou;
        registro.grauNaMaiorFalta = grau;
    }
    registro.maiorDobra = math::max(registro.maiorDobra, maos.ultimoDobrou);
}

} // namespace

void LqmBikeDriveSource::LevarOCorpoAsManoplas(float peso) {
    // Must come first, as the weight read on the next line is brought up to date here.
    AtualizarPesoDoGrauNasMaos();
    const float grau = m_Maos.pesoDoGrau, deFora = m_Apoio.deForaPeso;
    const float forte = math::max(grau, deFora);

    const float outraPose = math::max(PoseDoBorrachao::PesoDaPose(this), PoseDoRL::PesoDaPose(this));
    // Other poses fade the everyday hold but not the wheelie's. With an everyday hold of 0.8,
    // another pose at 0.5 and a wheelie weight of 0.2, the bend gets 0.4.
    const float dobra = math::max(grau, m_Maos.pesoSempreNaManopla * (1 - outraPose));
    m_Maos.ultimoDobrou = 0;
    if (peso > k_PesoNulo && dobra > k_PesoNulo) {
        const float faixaDoCorpo = math::max(k_FaltaQueOCorpoCobre * grau, k_CorpoAteAManopla * deFora);
        std::optional<float> medida;
        m_Maos.ultimoDobrou =
            DobrarOTroncoParaAManopla(dobra * math::max(peso, m_Pose.pinoCheioNaMontada), peso, faixaDoCorpo, medida);
        // The usual shortfall is learned only while neither the wheelie nor deForaPeso is at work.
        // DobrarOTroncoParaAManopla later subtracts it, to tell an unusual shortfall from the
        // everyday one.
        if (medida && forte < k_SemFirmeza) m_Maos.faltaForaDoGrau = *medida;
    }

    const float segura = math::max(forte, m_Maos.pesoSempreNaManopla);
    // The body may shift 0.12 m in plain riding, growing to 0.25 with deForaPeso or 0.3 in a full
    // wheelie, whichever allows more.
    const float teto = math::max(math::lerp(k_CorpoAteAManoplaSempre, k_CorpoAteAManopla, deFora),
                                 math::lerp(k_CorpoAteAManoplaSempre, k_CorpoAteAManoplaNoGrau, grau));
    // Runs after the bend and measures again, so the shift answers only what the trunk left over.
    m_Maos.ultimoFaltou = segura > k_PesoNulo ? SegurarAsManoplas(peso * segura, peso, teto) : 0;
    AnotarAsMaos(forte);
}

/// The larger of the two arms' shortfalls, negative when both reach; nothing when neither can be measured.
std::optional<float> LqmBikeDriveSource::MedirOsPulsos(float pesoDaFalta) {
    std::optional<float> maiorFalta;
    for (const int braco : {0, 1}) {
        const Membro& membro = m_Piloto.bracos[braco];
        estado::Mao& mao = m_Maos.lado[braco];
        // Cleared before the checks, so that an arm that cannot be measured is passed over by the
        // loops that read it later.
        mao.segurarPulso.reset();
        if (!AlvoDaMao(braco) || !m_Boneco.limbs[braco] || !membro) continue;
        const Pose palma = AlvoDaPalma(braco, pesoDaFalta, m_Piloto.ajusteDasMaos);
        mao.segurarPulso = PulsoParaAPalma(braco, *membro.end, palma).position;
        mao.segurarAlcance = membro.Comprimento() * k_MembroEsticado;
        // A wrist goal 0.70 m from the shoulder with a reach of 0.62 is 0.08 short; at 0.55 it is
        // -0.07, which is slack.
        const float falta = distance(membro.upper->position(), *mao.segurarPulso) - mao.segurarAlcance;
        maiorFalta = math::max(falta, maiorFalta.value_or(falta));
    }
    return maiorFalta;
}

/// Answers the shortfall from before the shift.
float LqmBikeDriveSource::SegurarAsManoplas(float peso, float pesoDaFalta, float teto) {
    const float maiorFalta = MedirOsPulsos(pesoDaFalta).value_or(0);
    if (maiorFalta <= 0) return 0;
    Vec3 desvio;
    // The shift is tried out in numbers alone, each pass starting from the shoulders as the last
    // one would leave them. The model itself moves once, at the end.
    for (int passo = 0; passo < k_PassosDoCorpo; ++passo) {
        float somaDasFaltas = 0;
        Vec3 puxada;
        for (const int braco : {0, 1}) {
            const estado::Mao& mao = m_Maos.lado[braco];
            if (!mao.segurarPulso) continue;
            const Vec3 ateOPulso = *mao.segurarPulso - (m_Piloto.bracos[braco].upper->position() + desvio);
            const float falta = math::max(0, ateOPulso.length() - mao.segurarAlcance);
            somaDasFaltas += falta;
            // Squared here and divided by the sum below, so the arm that is shorter of its grip
            // counts for more. Shortfalls of 0.06 and 0.02 pull by 0.045 and 0.005; a single arm
            // pulls by its whole shortfall.
            puxada += ateOPulso.normalized() * (falta * falta);
        }
        if (somaDasFaltas < k_NadaFalta) break;
        desvio += puxada / somaDasFaltas;
    }
    // Limited first and weighted after: a shift of 0.2 under a limit of 0.12 at half weight moves
    // him 0.06.
    m_Piloto.model->translate(clampLength(desvio, teto) * peso, Space::World);
    return maiorFalta;
}

/// The bend about the spine that would bring the shoulders within reach, as its axis times its degrees.
Vec3 LqmBikeDriveSource::GiroQueFaltaAoTronco(float folga) const {
    constexpr float k_MenorAlavanca = 0.05f;
    const Vec3 coluna = m_Piloto.spine->position();
    float somaDasFaltas = 0;
    Vec3 giro;
    for (const int braco : {0, 1}) {
        const estado::Mao& mao = m_Maos.lado[braco];
        if (!mao.segurarPulso) continue;
        const Vec3 ombro = m_Piloto.bracos[braco].upper->position() - coluna, pulso = *mao.segurarPulso - coluna;
        const float falta = distance(ombro, pulso) - mao.segurarAlcance - folga;
        // A shoulder or wrist this near the spine gives no lever to turn by.
        if (falta <= 0.003f || math::min(ombro.length(), pulso.length()) < k_MenorAlavanca) continue;
        const float ateOPulso = angle(ombro, pulso);
        // With the two nearly in line, their cross product gives no dependable axis.
        if (ateOPulso < 0.1f || ateOPulso > 179) continue;
        // Shortfall over lever is the angle in radians: 0.05 m on a shoulder 0.40 m from the spine
        // is about 7 degrees, and no more than would point it at the wrist. Weighting by the
        // shortfall makes the result an average that favours the arm that lacks more.
        giro +=
            cross(ombro, pulso).normalized() * (falta * math::min(falta / ombro.length() * math::kRadToDeg, ateOPulso));
        somaDasFaltas += falta;
    }
    return somaDasFaltas < k_NadaFalta ? Vec3() : giro / somaDasFaltas;
}

/// Answers the degrees bent. Up to `faixaDoCorpo` of any unusual shortfall is left for the body's shift.
float LqmBikeDriveSource::DobrarOTroncoParaAManopla(float peso, float pesoDaFalta, float faixaDoCorpo,
                                                    std::optional<float>& medida) {
    // Leaving here or just below keeps `medida` empty, so the caller does not learn a usual
    // shortfall from it.
    if (peso <= k_PesoNulo || !m_Piloto.spine) return 0;
    const std::optional<float> falta = MedirOsPulsos(pesoDaFalta);
    if (!falta) return 0;
    medida = math::max(0, *falta);
    // With 0.15 m missing, 0.05 of it usual and a range of 0.2, the body is left 0.10 and the
    // trunk answers 0.05.
    const float folga = math::clamp(*falta - m_Maos.faltaForaDoGrau, 0, math::max(0, faixaDoCorpo));

    // A skin without a chest bone bends at the spine alone.
    Transform& coluna = *m_Piloto.spine;
    Transform* const peito = m_Piloto.chest != m_Piloto.spine ? m_Piloto.chest.get() : nullptr;
    const float parteDaColuna = peito ? k_ParteDaColuna : 1;
    const Quat colunaAntes = coluna.localRotation(), peitoAntes = peito ? peito->localRotation() : Quat();
    Quat total;
    for (int passo = 0; passo < k_PassosDoTronco; ++passo) {
        // The last bend moved the shoulders and hands, so the wrists are measured afresh; the
        // first pass uses the measurement above.
        if (passo > 0) MedirOsPulsos(pesoDaFalta);
        const Vec3 giro = GiroQueFaltaAoTronco(folga);
        // Spends what is left of the limit: after 18 degrees, at most 7 more.
        const float graus = math::min(giro.length(), k_TroncoAteAManopla - AnguloDoGiro(total));
        if (graus <= 0.05f) break;
        Girar(coluna, Quat::angleAxis(parteDaColuna * graus, giro));
        if (peito) Girar(*peito, Quat::angleAxis((1 - parteDaColuna) * graus, giro));
        total = Quat::angleAxis(graus, giro) * total;
    }
    // The bend is solved in full and then eased back towards the rotations saved before it, so a
    // partial weight gives a partial bend.
    if (peso < k_PesoCheio) {
        coluna.setLocalRotation(slerp(colunaAntes, coluna.localRotation(), peso));
        if (peito) peito->setLocalRotation(slerp(peitoAntes, peito->localRotation(), peso));
    }
    return AnguloDoGiro(total) * peso;
}

void LqmBikeDriveSource::AnotarAsMaos(float forte) {
    estado::RegistroDasMaos &noGrau = m_Maos.noGrau, &parado = m_Maos.parado;
    const int quadro = Time::frameCount();
    // The wheelie record starts afresh once the weight is gone, or after a gap of more than three
    // frames without a call. Between there and half weight it is kept but not added to.
    if (quadro - noGrau.quadro > k_QuadrosQueQuebramORegistro || m_Maos.pesoDoGrau <= k_PesoNulo) noGrau = {};
    if (m_Maos.pesoDoGrau > 0.5f) Anotar(noGrau, m_Maos, Grau());

    const bool parada =
        m_BikeController && m_BikeController->localBikeVelocity.length() < k_VelocidadeParada && forte < k_SemFirmeza;
    // Standing still, the record covers four seconds at a time and is thrown away when the bike
    // moves off.
    if (!parada || (parado.inicio && Time::now() - *parado.inicio > k_DuracaoDoRegistroParado)) parado = {};
    if (parada) Anotar(parado, m_Maos, Grau());
    noGrau.quadro = parado.quadro = quadro;
}

} // namespace KelsaBikeIntegration
