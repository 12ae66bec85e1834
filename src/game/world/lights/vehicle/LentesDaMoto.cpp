/*
 * Searches a bike's meshes for the places where its lamps and signals can go. Pecas gathers the
 * usable parts, Sob turns each glass submesh into a Lente with its own box, and the searches pick
 * among those by place, height or width. Where no glass serves, the answer comes from the boxes of
 * whole parts or from offsets measured on known meshes. Positions are handed out in world space
 * while boxes stay in the space of a part or body, so a direction is converted before it meets a
 * box.
 */
#include "game/world/lights/vehicle/LentesDaMoto.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"
#include "game/world/lights/vehicle/LuzesDoVeiculo.h"

namespace KelsaLuzes {
namespace {

constexpr float k_LenteNoPonto = 0.05f;
constexpr float kForaDaLente = 0.01f;

/// A pair of signals measured on a known mesh, from its origin along the bike's axes.
struct SetaMedida {
    const char* Malha;
    float Frente, Cima, Lado;
    bool DaFrente;
};

// The first row whose mesh is found wins. Lado is half the gap: 0.1875 m sets the signals 0.375 m
// apart.
constexpr SetaMedida k_SetasMedidas[] = {
    {"Guidão.004", 0.09f, 0.05f, 0.178f, true}, // not translated
    {"Guidão", 0.119f, 0.05f, 0.1875f, true},   // not translated
    {"ChassisT.005", -0.205f, -0.048f, 0.149f, false},
};

// Leaves out stickers and whatever hangs under a lamp; otherwise glow quads already mounted would
// stretch the boxes and could be taken for lenses.
bool NaoELente(const Renderer& renderer) {
    return KelsaVadarez::AdesivosDaMoto::EhAdesivo(renderer) ||
           renderer.getInParent<LampadaDeVeiculo>(Inactive::Include);
}

std::vector<Ref<MeshRenderer>> Pecas(const Transform& raiz) {
    std::vector<Ref<MeshRenderer>> pecas = raiz.getAllInChildren<MeshRenderer>(Inactive::Include);
    std::erase_if(pecas, [](const Ref<MeshRenderer>& peca) { return !peca->mesh() || NaoELente(*peca); });
    return pecas;
}

/// Accented letters are dropped, as they do not survive every export.
std::string SoLetras(std::string_view nome) {
    std::string chave;
    for (const unsigned char letra : nome) {
        // "Guidão" becomes GUIDO and "Guidão.004" becomes GUIDO004, so the two meshes stay apart.
        if (letra < 128 && std::isalnum(letra)) chave += char(std::toupper(letra));
    }
    return chave;
}

Ref<Transform> AcharMalha(const Transform& raiz, std::string_view nome) {
    for (const Ref<MeshRenderer>& peca : Pecas(raiz)) {
        if (SoLetras(peca->mesh()->name()) == SoLetras(nome)) return peca->transform();
    }
    return nullptr;
}

std::optional<Bounds> BoundsDoCorpo(const Transform& corpo) {
    std::optional<Bounds> uniao;
    for (const Ref<MeshRenderer>& peca : Pecas(corpo)) {
        const Bounds caixa = LuzesDoVeiculo::BoundsNoEspaco(corpo, *peca, peca->mesh()->bounds());
        // Starts from the first part's box, as an empty box would draw the origin into the union.
        if (!uniao) uniao = caixa;
        uniao->encapsulate(caixa);
    }
    return uniao;
}

/// The point `folga` beyond the box, from its middle along a unit direction.
Vec3 Ponta(const Bounds& caixa, Vec3 direcao, float folga) {
    // Extents of (0.2, 0.3, 0.5) along (0, 0, 1) with a folga of 0.01 give a point 0.51 from the
    // centre. The direction must be in the box's own space.
    return caixa.center + direcao * (dot(caixa.extents, absEach(direcao)) + folga);
}

} // namespace

Vec3 LentesDaMoto::Lente::Centro() const {
    return renderer->transform()->transformPoint(caixa.center);
}

Vec3 LentesDaMoto::Lente::FaceNaDirecao(Vec3 direcao) const {
    const Vec3 local = renderer->transform()->inverseTransformDirection(direcao);
    const Vec3 peso = absEach(local);
    // The axis the direction follows most picks the face: a local (0.2, -0.9, 0.3) gives y and its
    // lower side. The result is the middle of that face, not the outermost corner.
    const int eixo = peso.x >= peso.y && peso.x >= peso.z ? 0 : peso.y >= peso.z ? 1 : 2;
    Vec3 face = caixa.center;
    face[eixo] += math::sign(local[eixo]) * caixa.extents[eixo];
    return renderer->transform()->transformPoint(face);
}

LentesDaMoto::LentesDaMoto(Ref<Transform> modelo) : m_Modelo(modelo) {}

std::vector<LentesDaMoto::Lente> LentesDaMoto::Sob(const Transform& raiz) const {
    std::vector<Lente> lentes;
    for (const Ref<MeshRenderer>& peca : Pecas(raiz)) {
        const Mesh& malha = *peca->mesh();
        for (int i = 0; i < math::min(malha.subMeshCount(), int(peca->materials().size())); ++i) {
            if (!LuzesDoVeiculo::EVidro(peca->material(i).get()) || malha.triangles(i).empty()) continue;
            // Starts on a vertex of the submesh, which has triangles by now, so the box holds this
            // glass and not the rest of the part.
            Bounds caixa(malha.positions()[malha.triangles(i).front()], {});
            for (const uint32_t vertice : malha.triangles(i)) caixa.encapsulate(malha.positions()[vertice]);
            lentes.push_back({peca, caixa});
        }
    }
    return lentes;
}

// A lens must lie more than 0.1 m ahead of or behind the model's origin, so one near the middle
// belongs to neither end.
bool LentesDaMoto::NaPonta(const Lente& lente, bool daFrente) const {
    return dot(m_Modelo->forward(), lente.Centro() - m_Modelo->position()) * (daFrente ? 1 : -1) > 0.1f;
}

Ref<Renderer> LentesDaMoto::PecaDoPonto(Ref<Transform> ponto) {
    // Starts at the parent, so a renderer on the point itself does not count, and climbs no higher
    // than the bike's controller, whose own object is still tested.
    for (Ref<Transform> acima = ponto ? ponto->parent() : nullptr; acima; acima = acima->parent()) {
        const Ref<MeshRenderer> peca = acima->get<MeshRenderer>();
        if (peca && peca->enabled() && !NaoELente(*peca)) return peca;
        if (acima->get<Brivo_Pro::BrivoBikeController>()) break;
    }
    return nullptr;
}

Ref<Renderer> LentesDaMoto::LenteNoPonto(Vec3 ponto, Ref<Renderer> preferida) const {
    constexpr float kEmpate = 0.001f;
    Ref<Renderer> melhor;
    float menorDistancia = k_LenteNoPonto;
    float menorAoCentro = math::kInfinity;
    for (const Lente& lente : Sob(*m_Modelo)) {
        const Transform& peca = *lente.renderer->transform();
        // The nearest point is found in the part's space, where the box is aligned, but measured
        // in the world, so that a scaled part still gives metres.
        const float distancia =
            distance(ponto, peca.transformPoint(lente.caixa.closestPoint(peca.inverseTransformPoint(ponto))));
        if (!lente.renderer->enabled() || distancia > k_LenteNoPonto) continue;
        // The preferred part wins as soon as one of its lenses is within 5 cm, even if another
        // lens is nearer.
        if (lente.renderer == preferida) return preferida;
        const float aoCentro = distance(ponto, lente.Centro());
        // A point inside two boxes is at distance 0 from both; within 1 mm the lens whose centre
        // is nearer wins.
        if (distancia < menorDistancia - kEmpate ||
            (distancia <= menorDistancia + kEmpate && aoCentro < menorAoCentro)) {
            melhor = lente.renderer;
            menorDistancia = distancia;
            menorAoCentro = aoCentro;
        }
    }
    return melhor;
}

std::optional<LentesDaMoto::Ponto> LentesDaMoto::LenteNaFrente(const Transform& guidao) const {
    const Vec3 frente = m_Modelo->forward();
    std::optional<Ponto> melhor;
    for (const Lente& lente : Sob(guidao)) {
        const Vec3 posicao = lente.FaceNaDirecao(frente) + frente * kForaDaLente;
        if (!melhor || dot(posicao - melhor->posicao, frente) > 0) melhor = {posicao, lente.Centro(), lente.renderer};
    }
    return melhor;
}

/// The highest lens behind the middle of the body.
std::optional<LentesDaMoto::Ponto> LentesDaMoto::LenteAtras(const Transform& corpo) const {
    const Vec3 meioDoCorpo = BoundsDoCorpo(corpo).value_or(Bounds()).center;
    const Vec3 tras = corpo.inverseTransformDirection(-m_Modelo->forward());
    std::optional<Ponto> melhor;
    for (const Lente& lente : Sob(corpo)) {
        const Bounds caixa = LuzesDoVeiculo::BoundsNoEspaco(corpo, *lente.renderer, lente.caixa);
        if (dot(tras, caixa.center - meioDoCorpo) <= 0) continue;
        if (melhor && dot(lente.Centro() - melhor->meio, m_Modelo->up()) <= 0) continue;
        melhor = {corpo.transformPoint(Ponta(caixa, tras, kForaDaLente)), lente.Centro(), lente.renderer};
    }
    return melhor;
}

Vec3 LentesDaMoto::FrenteDosBounds(const Transform& guidao) const {
    const std::optional<Bounds> caixa = BoundsDoCorpo(guidao);
    const Vec3 frente = guidao.inverseTransformDirection(m_Modelo->forward());
    return guidao.transformPoint(caixa ? Ponta(*caixa, frente, kForaDaLente) : Vec3(0, 0, 0.2f));
}

Vec3 LentesDaMoto::TrasDosBounds(const Transform& corpo) const {
    const Bounds caixa = BoundsDoCorpo(corpo).value_or(Bounds());
    const Vec3 cima = corpo.inverseTransformDirection(m_Modelo->up());
    const Vec3 ponta = Ponta(caixa, corpo.inverseTransformDirection(-m_Modelo->forward()), 0);
    // Raised by 0.3 of the half height: a half height of 0.5 lifts the point 0.15 above the
    // middle. With no parts the result is the body's origin.
    return corpo.transformPoint(ponta + cima * (0.3f * math::abs(dot(caixa.extents, cima))));
}

std::optional<LentesDaMoto::ParDeSetas> LentesDaMoto::SetasMedidasNoFBX(const Transform& procurarEm,
                                                                        bool daFrente) const {
    for (const SetaMedida& medida : k_SetasMedidas) {
        if (medida.DaFrente != daFrente) continue;
        Ref<Transform> peca = AcharMalha(procurarEm, medida.Malha);
        if (!peca) peca = AcharMalha(*m_Modelo, medida.Malha);
        if (!peca) continue;
        // Offsets start at the mesh but follow the model's axes, so a turned handlebar mesh does
        // not swing them round.
        const Pose base{peca->position(), m_Modelo->rotation()};
        return ParDeSetas{base.transformPoint({-medida.Lado, medida.Cima, medida.Frente}),
                          base.transformPoint({medida.Lado, medida.Cima, medida.Frente}), peca, peca};
    }
    return std::nullopt;
}

std::optional<LentesDaMoto::ParDeSetas> LentesDaMoto::SetasPorParDeLentes(const Transform& procurarEm,
                                                                          Vec3 lampadaPrincipal) const {
    ParDeSetas par;
    // Lenses within 8 cm of the centre line count for neither side. With centres at -0.2, 0.05 and
    // 0.18 m, the outer two become the pair.
    float maisAEsquerda = -0.08f, maisADireita = 0.08f;
    for (const Lente& lente : Sob(procurarEm)) {
        if (!NaPonta(lente, true) || distance(lente.Centro(), lampadaPrincipal) < 0.12f) continue;
        const float lado = dot(lente.Centro() - m_Modelo->position(), m_Modelo->right());
        if (lado < maisAEsquerda) {
            maisAEsquerda = lado;
            par.esquerda = lente.Centro();
            par.origemEsquerda = lente.renderer->transform();
        } else if (lado > maisADireita) {
            maisADireita = lado;
            par.direita = lente.Centro();
            par.origemDireita = lente.renderer->transform();
        }
    }
    return par.origemEsquerda && par.origemDireita ? std::optional(par) : std::nullopt;
}

std::optional<LentesDaMoto::ParDeSetas> LentesDaMoto::SetasPelaLente(const Transform& procurarEm, bool daFrente,
                                                                     Vec3 lenteJaUsada, float raioDeExclusao) const {
    const Vec3 direita = m_Modelo->right();
    const Vec3 cima = m_Modelo->up();
    std::optional<ParDeSetas> par;
    // A lens of 0.25 m or less is too narrow to hold both signals; among wider ones the widest
    // wins.
    float maiorLargura = 0.25f;
    for (const Lente& lente : Sob(procurarEm)) {
        if (!NaPonta(lente, daFrente) || distance(lente.Centro(), lenteJaUsada) < raioDeExclusao) continue;
        const float largura = distance(lente.FaceNaDirecao(direita), lente.FaceNaDirecao(-direita));
        if (largura <= maiorLargura) continue;
        maiorLargura = largura;
        const float topo = dot(cima, lente.FaceNaDirecao(cima)) - 0.025f;
        const auto ponta = [&](Vec3 lado) {
            // Five centimetres in from each end: a lens 0.40 m wide puts the signals 0.30 m apart.
            // At the front their height is then replaced by one 2.5 cm under the lens's top.
            const Vec3 ponto = lente.FaceNaDirecao(lado) - lado * 0.05f;
            return daFrente ? ponto + cima * (topo - dot(cima, ponto)) : ponto;
        };
        par = {ponta(-direita), ponta(direita), lente.renderer->transform(), lente.renderer->transform()};
    }
    return par;
}

} // namespace KelsaLuzes
