// The limb solver, and two corrections that make a solved arm look natural.

#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_OssoMinimo = 0.0001f;
constexpr float k_AlcanceMinimo = 0.01f;

// The elbow's distance from the shoulder-wrist line, in upper-arm lengths.
constexpr float k_CotoveloRetoSome = 0.06f;
constexpr float k_CotoveloRetoVolta = 0.18f;
constexpr float k_DestorcerRetoCheio = 0.3f;
constexpr float k_DestorcerRetoSome = 0.45f;

constexpr float k_RoloQueOPunhoAguenta = 35;
constexpr float k_RoloMaximoDoAntebraco = 60;
constexpr float k_GrauDoCotoveloAberto = 30;

// The axis the elbow bends about. A nearly straight arm gives no plane of its own, so the target
// lends one, and failing that the world's up.
Vec3 NormalDaDobra(Vec3 ombro, Vec3 cotovelo, Vec3 ponta, Vec3 meta) {
    constexpr float k_Reto = 1e-8f;
    Vec3 normal = cross(ponta - ombro, cotovelo - ombro);
    if (normal.lengthSquared() < k_Reto) normal = cross(meta - ombro, cotovelo - ombro);
    if (normal.lengthSquared() < k_Reto) normal = cross(meta - ombro, Vec3::up());
    return normal.normalized();
}

/// The turn that takes a signed angle to the one between sides `a` and `b` of a triangle, keeping its sign.
float GiroAteOAngulo(float atual, float a, float b, float oposto) {
    // Law of cosines: sides 3 and 4 facing 5 make 90 degrees, so from 60 the turn is 30, and from
    // -60 it is -30.
    return math::sign(atual) * math::acosDeg((a * a + b * b - oposto * oposto) / (2 * a * b)) - atual;
}

} // namespace

void LqmBikeDriveSource::SolveTwoBoneIK(Transform* upper, Transform* lower, Transform* end, Vec3 target, float weight) {
    if (!upper || !lower || !end) return;
    const Vec3 ombro = upper->position(), cotovelo = lower->position(), ponta = end->position();
    const float deCima = distance(ombro, cotovelo), deBaixo = distance(cotovelo, ponta);
    const Vec3 meta = lerp(ponta, target, weight);
    // Bones of no length would divide by zero in the cosine, and a target that is not finite would
    // spoil the pose.
    if (deCima < k_OssoMinimo || deBaixo < k_OssoMinimo || !meta.isFinite()) return;

    const Vec3 normal = NormalDaDobra(ombro, cotovelo, ponta, meta);
    const float ateAMeta = distance(ombro, meta);
    // Held just under the full length, so the elbow keeps a trace of bend. Bones of 0.3 and 0.25
    // with the wrist wanted at 0.7 reach 0.5499, and the hand stops short on the line to the
    // target.
    const float alcance =
        ateAMeta < k_AlcanceMinimo ? k_AlcanceMinimo : math::min(ateAMeta, deCima + deBaixo - k_OssoMinimo);
    const float noOmbro = signedAngle(ponta - ombro, cotovelo - ombro, normal);
    const float noCotovelo = signedAngle(ombro - cotovelo, ponta - cotovelo, normal);
    // The first two turns only give the triangle its shape; the last swings the whole arm onto the
    // target. It reads the wrist's position anew, so it has to come after them.
    Girar(*upper, Quat::angleAxis(GiroAteOAngulo(noOmbro, deCima, alcance, deBaixo), normal));
    Girar(*lower, Quat::angleAxis(GiroAteOAngulo(noCotovelo, deCima, deBaixo, alcance), normal));
    Girar(*upper, Quat::fromTo(end->position() - ombro, meta - ombro));
}

// Swings the elbow outward about the shoulder-wrist line, which leaves the wrist where the solver
// put it. `peso` is cut down by one fade after another, so the correction dies away near each
// awkward pose instead of snapping off.
void LqmBikeDriveSource::ApplyElbowSwivel(int braco, const Membro& membro, float peso) const {
    const bool empinada = m_BikeController && !m_BikeController->EmPulinho;
    const float grau = empinada ? Grau() / k_GrauDoCotoveloAberto : 0;
    const float abertura = math::lerp(m_ElbowOutAngle, m_ElbowOutWheelieAngle, grau);
    const Vec3 ombro = membro.upper->position();
    const Vec3 linha = membro.end->position() - ombro;
    if (peso <= k_PesoNulo || abertura <= 0.01f || linha.lengthSquared() < 1e-6f) return;

    // An arm that points straight up or down has no "down" to measure its elbow from.
    const Vec3 eixo = linha.normalized();
    // Full weight up to 0.9 of straight up, none from 0.97. The downward fade has its own tunable
    // range, skipped when its end is not above its start, which would otherwise divide by zero or
    // run backwards.
    peso *= 1 - math::smooth01((eixo.y - 0.9f) / 0.07f);
    if (m_GiroSomeBaixoFim > m_GiroSomeBaixoInicio)
        peso *= 1 - math::smooth01((-eixo.y - m_GiroSomeBaixoInicio) / (m_GiroSomeBaixoFim - m_GiroSomeBaixoInicio));

    const Vec3 osso = membro.lower->position() - ombro;
    const Vec3 cotovelo = projectOnPlane(osso, eixo);
    if (cotovelo.lengthSquared() < 1e-6f) return;
    // The direction of a nearly straight elbow is mostly noise. At 0.12 upper-arm lengths from the
    // line it is midway through the fade.
    peso *= math::smooth01((cotovelo.length() / osso.length() - k_CotoveloRetoSome) /
                           (k_CotoveloRetoVolta - k_CotoveloRetoSome));

    const Vec3 direita = m_Piloto.model ? m_Piloto.model->right() : Vec3::right();
    const Vec3 paraFora = projectOnPlane(braco == 0 ? -direita : direita, eixo);
    const Vec3 paraBaixo = projectOnPlane(Vec3::down(), eixo);
    if (paraFora.lengthSquared() < 1e-4f || paraBaixo.lengthSquared() < 1e-4f) return;
    // The length of the cross is the sine between down and outward: no weight up to 0.15, full
    // from 0.4.
    peso *= math::clamp01((cross(paraBaixo.normalized(), paraFora.normalized()).length() - 0.15f) * 4);

    // The sign makes outward positive for both arms. An elbow already open enough is left alone,
    // so this turn only ever opens.
    const float lado = math::sign(signedAngle(paraBaixo, paraFora, eixo));
    const float atual = lado * signedAngle(paraBaixo, cotovelo, eixo);
    if (peso <= k_PesoNulo || atual >= abertura) return;
    // An elbow far to the inside was put there on purpose.
    peso *= math::clamp01((atual + 120) / 30);
    // With the elbow at 10, an opening of 40 and half weight, the turn is 15 degrees.
    Girar(*membro.upper, Quat::angleAxis(lado * (abertura - atual) * peso, eixo));
}

void LqmBikeDriveSource::DestorcerOAntebraco(Transform* upper, Transform* lower, Transform* end, Quat alvoDaMao,
                                             float peso) {
    if (peso <= k_PesoNulo || !upper || !lower || !end) return;
    const Vec3 linha = end->position() - upper->position();
    const Vec3 osso = lower->position() - upper->position();
    const Vec3 antebraco = end->position() - lower->position();
    if (linha.lengthSquared() < 1e-6f || osso.length() < k_OssoMinimo || antebraco.lengthSquared() < 1e-6f) return;

    // The sine of the angle at the shoulder tells how bent the arm is. The correction is whole up
    // to 0.3 and gone from 0.45.
    const float dobra = projectOnPlane(osso, linha.normalized()).length() / osso.length();
    peso *= 1 - math::smooth01((dobra - k_DestorcerRetoCheio) / (k_DestorcerRetoSome - k_DestorcerRetoCheio));
    const Vec3 eixo = antebraco.normalized();
    const float torcao = TorcaoEmVolta(alvoDaMao * end->rotation().inverse(), eixo);
    // Near half a turn it could go either way.
    peso *= 1 - math::clamp01((math::abs(torcao) - 150) / 25);
    const float excesso = math::abs(torcao) - k_RoloQueOPunhoAguenta;
    if (peso <= k_PesoNulo || excesso < 0.5f) return;
    // The wrist keeps the first 35 degrees and the forearm takes the rest, up to 60: a twist of 80
    // turns it by 45, one of -120 by -60, at full weight. Turning about its own length leaves the
    // wrist in place.
    Girar(*lower, Quat::angleAxis(math::sign(torcao) * math::min(excesso, k_RoloMaximoDoAntebraco) * peso, eixo));
}

float LqmBikeDriveSource::TorcaoEmVolta(Quat q, Vec3 eixo) {
    constexpr float k_Nulo = 1e-7f;
    // q and -q are the same turn, so the sign of w picks the shorter way round. A quarter turn
    // about `eixo` gives 0.707 for both parts, 45 degrees from atan2, and 90 once doubled.
    const float aoLongo = math::sign(q.w) * dot(Vec3(q.x, q.y, q.z), eixo);
    const float w = math::abs(q.w);
    // Both parts vanish for a half turn about an axis square to `eixo`, where the twist has no
    // definite value; it counts as none.
    return w < k_Nulo && math::abs(aoLongo) < k_Nulo ? 0 : 2 * math::atan2Deg(aoLongo, w);
}

float LqmBikeDriveSource::AnguloDoGiro(Quat giro) {
    // Without the sign of w the answer stays between 0 and 180: a w of -0.5 gives 120.
    return 2 * math::acosDeg(math::abs(giro.w));
}

} // namespace KelsaBikeIntegration
