// The jet ski made from its node on the trailer's model: its root along the hull, the rider's nodes, the handlebar's
// pivot and axis, and the two levels of detail.

#include "engine/render/LodGroup.h"
#include "engine/render/Renderer.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/JetSki.h"

namespace KelsaJet {

Ref<JetSki> JetSki::Criar(Ref<Transform> no, Ref<CarretinhaDoJet> carretinha) {
    if (!no) return nullptr;
    Ref<Transform> quadro = carretinha ? carretinha->Quadro() : nullptr;
    if (!quadro) quadro = no->parent();
    const Quat giroDoQuadro = quadro ? quadro->rotation() : Quat::identity();
    const Vec3 cimaDoQuadro = giroDoQuadro * Vec3::up(), frenteDoQuadro = giroDoQuadro * Vec3::forward();

    // 1. Along the hull, level with the frame.
    const Ref<Transform> proa = no->findDeep("Jet_Proa"), popa = no->findDeep("Jet_Popa");
    Vec3 f = frenteDoQuadro;
    // Without both end nodes the heading stays that of the frame.
    if (proa && popa) {
        f = proa->position() - popa->position();
        // Taking out the part along the frame's up keeps the root level with the frame even when
        // the bow node sits higher than the stern: on an unturned frame (0, 0.3, 2) becomes (0, 0,
        // 2).
        f -= cimaDoQuadro * dot(f, cimaDoQuadro);
    }
    // Less than 1 cm left means the two nodes coincide or stand one above the other, which gives
    // no direction to normalize.
    if (f.lengthSquared() < 0.0001f) f = frenteDoQuadro;
    f = f.normalized();

    // 2. The root, on the frame, holding the model.
    const Ref<SceneObject> raiz = SceneObject::create("Jet Ski");
    raiz->setLayer(0);
    raiz->transform()->setPose(no->position(), Quat::look(f, cimaDoQuadro));
    if (quadro) raiz->transform()->setParent(quadro, Keep::World);
    // The root was posed at the node's position first, so keeping the world pose here leaves the
    // model where it stood, with its own rotation now relative to the root.
    no->setParent(raiz->transform(), Keep::World);

    // 3.
    const Ref<JetSki> jet = raiz->add<JetSki>();
    jet->SetCarretinha(carretinha);
    jet->SetModelo(no);

    // 4-5.
    jet->AcharNos(*no);

    // 6.
    jet->Montar(proa, popa, no->findDeep("Jet_Bico"));

    // 7.
    jet->MontarLod(*no);
    return jet;
}

// A node that is not found leaves its field null. Left and right are judged by x in the root's
// space, so the root must already have its final pose.
void JetSki::AcharNos(const Transform& modelo) {
    const auto achar = [&](std::string_view nome) { return modelo.findDeep(nome); };
    Assento = achar("Jet_Assento");
    GuidaoE = achar("Jet_Guidao_E");
    GuidaoD = achar("Jet_Guidao_D");
    PeE = achar("Jet_Pe_E");
    PeD = achar("Jet_Pe_D");
    ManoplaEPonta = achar("Jet_Manopla_E_Ponta");
    ManoplaEBase = achar("Jet_Manopla_E_Base");
    ManoplaDPonta = achar("Jet_Manopla_D_Ponta");
    ManoplaDBase = achar("Jet_Manopla_D_Base");

    // A model whose halves are named the other way about still gives the left hand the left grip.
    const Transform& raiz = *transform();
    const auto x = [&](const Ref<Transform>& no) { return raiz.inverseTransformPoint(no->position()).x; };
    if (GuidaoE && GuidaoD && x(GuidaoE) > x(GuidaoD)) {
        // The grip ends change sides together with the handles, so a hand never gets one side's
        // handle and the other side's grip. The feet are judged on their own below.
        std::swap(GuidaoE, GuidaoD);
        std::swap(ManoplaEPonta, ManoplaDPonta);
        std::swap(ManoplaEBase, ManoplaDBase);
    }
    if (PeE && PeD && x(PeE) > x(PeD)) std::swap(PeE, PeD);

    m_GuidaoPivo = achar("Jet_Guidao");
    const Ref<Transform> eixo = achar("Jet_EixoDoGuidao");
    if (!m_GuidaoPivo || !eixo) {
        // A null pivot makes `PosarOGuidao` return at once, so without an axis node the handlebar
        // model stays at rest.
        m_GuidaoPivo = nullptr;
        return;
    }
    m_GuidaoRest = m_GuidaoPivo->localRotation();
    const Vec3 de = m_GuidaoPivo->position();
    Vec3 w = eixo->position() - de;
    w = w.length() > 0.00001f ? w.normalized() : Vec3();
    const Ref<Transform> pai = m_GuidaoPivo->parent();
    // Kept in the space of the pivot's parent, where its local rotation is written, so the axis
    // stays right however the jet turns later.
    m_EixoDoGuidao = pai ? pai->rotation().inverse() * w : w;
    if (GuidaoD) {
        // Positive steering must bring the right grip back towards the rider, whichever way the axis points.
        const Vec3 braco = GuidaoD->position() - de;
        // A trial turn of 10 degrees: if it lowers the right grip's z in the root's space, the
        // grip came back and the sign is 1, otherwise -1.
        const Vec3 girado = de + Quat::angleAxis(10, w) * braco;
        m_SinalDoGuidao =
            raiz.inverseTransformPoint(girado).z < raiz.inverseTransformPoint(GuidaoD->position()).z ? 1.0f : -1.0f;
    }
}

// Without the far mesh the near ones are left as they are; a far mesh with no near one is switched
// off. Only with both is a group made.
void JetSki::MontarLod(const Transform& modelo) {
    std::vector<Ref<Renderer>> perto;
    Ref<Renderer> longe;
    for (const Ref<Renderer>& r : modelo.getAllInChildren<Renderer>(Inactive::Include)) {
        const std::string& nome = r->object()->name();
        if (nome == "JetSkiMalha" || nome == "JetGuidaoMalha") perto.push_back(r);
        if (nome == "JetSkiLOD1") longe = r;
    }
    if (!longe) return;
    if (perto.empty()) {
        longe->setEnabled(false);
        return;
    }
    const Ref<LodGroup> lod = object()->add<LodGroup>();
    lod->setLevels({{0.09f, std::move(perto)}, {0.01f, {longe}}});
    lod->measure();
}

// Afloat, this only shows the smoothed steering. In the other phases it also moves it, by 5 a
// second, so centre to full lock takes 0.2 s, and it returns to centre when nobody rides.
void JetSki::PosarOGuidao() {
    if (!m_GuidaoPivo) return;
    if (m_Fase != Fase::NaAgua)
        m_G = math::moveTowards(m_G, Pilotado ? math::clamp(Guidao, -1.f, 1.f) : 0.f, 5 * Time::delta());
    // The last value shown starts as NaN, which equals nothing, so the first call gets past this
    // test.
    if (m_G == m_GuidaoPosto) return;
    m_GuidaoPosto = m_G;
    // Full lock is 24 degrees, so a steering of 0.5 turns the bar 12. The turn goes on the left of
    // the rest rotation because its axis is in the parent's space.
    m_GuidaoPivo->setLocalRotation(Quat::angleAxis(m_G * m_SinalDoGuidao * 24, m_EixoDoGuidao) * m_GuidaoRest);
}

// Grows in a straight line from 0.0197 at the outer end to 0.0385 at 0.158 m, with 0.0291 halfway,
// and stays constant beyond either end.
float JetSki::RaioDaManopla(float t) {
    return 0.0197f + 0.0188f * math::clamp01(t / 0.158f);
}

} // namespace KelsaJet
