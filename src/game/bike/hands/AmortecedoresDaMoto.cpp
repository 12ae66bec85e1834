/*
 * Turns two transforms about their own eyelets in late update so that both lie along the line
 * joining those eyelets. Preparar captures the rest poses, Derivar combines them with the settings
 * into pivots and directions in each parent's space, and onLateUpdate measures angles against
 * those for Pousar to apply. Angles are always taken from the captured rest pose, so they do not
 * accumulate, and onDisable writes that pose back.
 */
#include "game/bike/hands/AmortecedoresDaMoto.h"

#include "engine/render/Renderer.h"

namespace KelsaBikeIntegration {

void AmortecedoresDaMoto::onCreate() {
    if (!Preparar()) setEnabled(false);
}

void AmortecedoresDaMoto::onEnable() {
    if (!m_Pronto && !Preparar()) return setEnabled(false);
    m_Pousado = false;
}

void AmortecedoresDaMoto::onDisable() {
    if (!m_Pronto) return;
    if (corpo) corpo->setLocalPose(m_Corpo.pos, m_Corpo.rot);
    if (haste) haste->setLocalPose(m_Haste.pos, m_Haste.rot);
    AnguloDoCorpo = AnguloDaHaste = 0;
    m_Pousado = false;
}

void AmortecedoresDaMoto::Recalcular() {
    if (!m_Pronto) return;
    if (!Derivar()) return setEnabled(false);
    m_Pousado = false;
}

void AmortecedoresDaMoto::Avisar(std::string_view texto) const {
    Log::warning("[AmortecedoresDaMoto] {}{}", object()->name(), texto);
}

bool AmortecedoresDaMoto::Preparar() {
    if (!corpo || !haste || corpo == haste) {
        Avisar(": falta o corpo ou a haste do amortecedor (ou sao o mesmo objeto). Desligado.");
        return false;
    }
    if (!corpo->parent() || !haste->parent()) {
        Avisar(": o corpo e a haste precisam de pai (quadro e balanca). Desligado.");
        return false;
    }
    m_Corpo = {.pos = corpo->localPosition(), .esc = corpo->localScale(), .rot = corpo->localRotation()};
    m_Haste = {.pos = haste->localPosition(), .esc = haste->localScale(), .rot = haste->localRotation()};
    if (!Derivar()) return false;
    m_Pronto = true;
    ConferirNaMalha(*corpo, olhalDoCorpo, "olhalDoCorpo");
    ConferirNaMalha(*haste, olhalDaHaste, "olhalDaHaste");
    return true;
}

bool AmortecedoresDaMoto::Derivar(Peca& p, Vec3 olhal, Vec3 eixo, Vec3 direcao) {
    p.olhalEsc = p.esc * olhal;
    // The eyelet in the parent's space, the one point that stays put while the piece turns.
    p.pivo = p.pos + p.rot * p.olhalEsc;
    const Vec3 g = p.esc * eixo;
    if (g.lengthSquared() < 1e-12f) return false;
    p.giro = g / g.length();
    p.lateralNoPai = p.rot * p.giro;
    Vec3 d = p.rot * (p.esc * direcao);
    // Only the part square to the lateral axis can be reached by turning about it; a direction
    // along the axis leaves nothing and is refused below.
    d -= p.lateralNoPai * dot(d, p.lateralNoPai);
    if (d.lengthSquared() < 1e-12f) return false;
    p.direcaoNoPai = d / d.length();
    return true;
}

bool AmortecedoresDaMoto::Derivar() {
    const bool corpoBom = Derivar(m_Corpo, olhalDoCorpo, eixoDoCorpo, direcaoDoCorpo);
    if (corpoBom && Derivar(m_Haste, olhalDaHaste, eixoDaHaste, direcaoDaHaste)) return true;
    Avisar(": eixo lateral ou direcao zerados (ou a direcao esta no proprio eixo lateral). Desligado.");
    m_Pronto = false;
    return false;
}

void AmortecedoresDaMoto::ConferirNaMalha(const Transform& peca, Vec3 olhal, std::string_view campo) const {
    const Ref<Renderer> malha = peca.get<Renderer>();
    if (!malha) return;
    const Bounds caixa = malha->localBounds();
    // Warns only when the eyelet is farther from the box than the box's full diagonal, and never
    // stops the component.
    if (caixa.distanceSquared(olhal) <= (caixa.extents * 2).lengthSquared()) return;
    Log::warning("[AmortecedoresDaMoto] {}: o {} ({:.6f}, {:.6f}, {:.6f}) esta longe da malha de '{}' (caixa ({:.6f}, "
                 "{:.6f}, {:.6f}) +- ({:.6f}, {:.6f}, {:.6f})). Tem de ser no espaco LOCAL da malha.",
                 object()->name(), campo, olhal.x, olhal.y, olhal.z, peca.object()->name(), caixa.center.x,
                 caixa.center.y, caixa.center.z, caixa.extents.x, caixa.extents.y, caixa.extents.z);
}

float AmortecedoresDaMoto::Angulo(Vec3 direcao, Vec3 lateral, Vec3 v) {
    // Dropping the part along lateral leaves a flat angle. With lateral (1, 0, 0), direcao (0, 0,
    // 1) and v (5, 1, 0), the 5 goes and the result is -90 degrees.
    const Vec3 p = v - lateral * dot(v, lateral);
    if (p.lengthSquared() < 1e-20f) return 0;
    return math::atan2Deg(dot(lateral, cross(direcao, p)), dot(direcao, p));
}

void AmortecedoresDaMoto::Pousar(Transform& peca, const Peca& p, float graus) {
    const Quat giro = p.rot * Quat::angleAxis(graus, p.giro);
    // Turning alone would swing the eyelet away, so the position is solved backwards to put it on
    // the pivot again.
    peca.setLocalPose(p.pivo - giro * p.olhalEsc, giro);
}

void AmortecedoresDaMoto::onLateUpdate() {
    if (!corpo || !haste) return setEnabled(false);
    const Ref<Transform> quadro = corpo->parent(), balanca = haste->parent();
    if (!quadro || !balanca) return;
    const Vec3 ec = quadro->transformPoint(m_Corpo.pivo);
    const Vec3 eh = balanca->transformPoint(m_Haste.pivo);
    // Both pieces are measured against this one vector, body eyelet to rod eyelet, so the rod's
    // direction is also the one leading away from the body.
    const Vec3 linha = eh - ec;
    if (linha.length() < 0.00001f) return;
    const float aCorpo = Angulo(m_Corpo.direcaoNoPai, m_Corpo.lateralNoPai, quadro->inverseTransformVector(linha));
    const float aHaste = Angulo(m_Haste.direcaoNoPai, m_Haste.lateralNoPai, balanca->inverseTransformVector(linha));
    // m_Pousado is false after enabling or recalculating, which forces one write even if the
    // angles have not moved.
    if (m_Pousado && math::abs(aCorpo - AnguloDoCorpo) < k_AnguloMinimo &&
        math::abs(aHaste - AnguloDaHaste) < k_AnguloMinimo)
        return;
    Pousar(*corpo, m_Corpo, aCorpo);
    Pousar(*haste, m_Haste, aHaste);
    AnguloDoCorpo = aCorpo;
    AnguloDaHaste = aHaste;
    m_Pousado = true;
}

} // namespace KelsaBikeIntegration
