// Measuring a bike's rear once, when its template is built: where the fender and the fairing meet the road.
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace KelsaBikeIntegration {
namespace {

// Same rule as Escala, but for any transform, since the fairing pieces have scales of their own.
float EscalaDe(const Transform& t) {
    return math::max(math::abs(t.worldScale().x), 1e-6f);
}

// The vertices must still be readable on the CPU. A mesh that released them can be drawn but not
// measured.
bool Medivel(const MeshRenderer& r) {
    const Asset<Mesh> malha = r.mesh();
    return malha && !malha->verticesReleased() && malha->vertexCount() > 0;
}

} // namespace

float ParaBarroDanificavel::AlturaNoGrau(const Transform& roda, Vec3 eixo, float raio, Vec3 mundo, float c, float s) {
    const Vec3 q = roda.inverseTransformPoint(mundo);
    return (q.z - eixo.z) * s + (q.y - eixo.y) * c + raio;
}

// Stays one degree short of the crash angle, as the bike goes over there: a maximum of 80 with a
// crash angle of 75 gives 74.
float ParaBarroDanificavel::MaximoDaCarenagemMedido(const Brivo_Pro::BrivoBikeController& moto) const {
    return math::min(anguloMaximoDaCarenagem, moto.bikeWheelie.crashAngle - 1);
}

// Looks the bike up in the parents when m_Moto isn't set yet, so it also works before onCreate.
// Without a bike or a rear wheel it returns the zero vector.
Vec3 ParaBarroDanificavel::EixoDoCorte() const {
    const Ref<Brivo_Pro::BrivoBikeController> moto =
        m_Moto ? m_Moto : getInParent<Brivo_Pro::BrivoBikeController>(Inactive::Include);
    return moto && moto->bikeReferences.RearWheel ? EixoTraseiro(*moto, eixoNoGrau) : Vec3{};
}

bool ParaBarroDanificavel::EhRoda(const Transform& parte, const Brivo_Pro::BikeReferences& refs) {
    for (const Ref<Transform>& roda : {refs.RearWheel, refs.FrontWheel, refs.RearWheelParent, refs.FrontWheelParent})
        if (roda && (&parte == roda.get() || parte.isChildOf(roda.get()))) return true;
    return false;
}

// Finds the contact point for an angle by blending the two nearest rows, where w is the angle and
// xyz a world-sized point in the piece's axes. Rows at 40 and 41 with an angle of 40.25 give a
// quarter of the way. Angles outside the table take its first or last row. The table must be
// sorted by angle and not empty.
Vec3 ParaBarroDanificavel::PontoDaTabela(std::span<const Vec4> tabela, const Transform& t, float angulo) {
    size_t i = 0;
    for (size_t k = 0; k < tabela.size(); ++k)
        if (tabela[k].w <= angulo) i = k;
    const size_t j = math::min(i + 1, tabela.size() - 1);
    const float f = tabela[i].w < tabela[j].w ? math::clamp01((angulo - tabela[i].w) / (tabela[j].w - tabela[i].w)) : 0;
    const Vec4 p = lerp(tabela[i], tabela[j], f);
    return t.transformPoint(Vec3{p.x, p.y, p.z} / EscalaDe(t));
}

// For each degree from inicio to fim, finds which part of the piece meets the road and stores its
// mean point. An infinite inicio, which is what MenorAngulo returns for no contact, gives an empty
// table.
std::vector<Vec4> ParaBarroDanificavel::TabelaDaCarenagem(const MeshRenderer& peca, const Transform& roda, Vec3 eixo,
                                                          float raio, float inicio, float fim) {
    std::vector<Vec4> tabela;
    if (std::isinf(inicio) || !Medivel(peca)) return tabela;
    const Transform& t = *peca.transform();
    const float s = EscalaDe(t);
    const std::vector<Vec3>& vertices = peca.mesh()->positions();
    std::vector<Vec3> r;
    r.reserve(vertices.size());
    // The vertices are moved into the wheelie frame once, so each degree costs only a sine, a
    // cosine and a sum per vertex.
    for (const Vec3 v : vertices) r.push_back(roda.inverseTransformPoint(t.transformPoint(v)) - eixo);
    // The 0.01 absorbs rounding, so a whole last degree isn't lost. From 40.3 to 43 the rows are
    // 40.3, 41.3 and 42.3.
    for (float theta = inicio; theta <= fim + 0.01f; theta += 1) {
        const float c = std::cos(theta * math::kDegToRad), sn = std::sin(theta * math::kDegToRad);
        float menor = math::kInfinity;
        for (const Vec3 q : r) {
            const float h = raio + q.y * c + q.z * sn;
            // Vertices already under the road are taken as worn away, so the contact moves on to
            // the lowest material that is left. When none is left, the table ends there.
            if (h >= -0.001f) menor = math::min(menor, h);
        }
        if (std::isinf(menor)) break;
        Vec3 soma;
        int n = 0;
        for (size_t k = 0; k < r.size(); ++k) {
            const float h = raio + r[k].y * c + r[k].z * sn;
            // Averages the vertices within 0.01 of the lowest one, so the contact is the middle of
            // the touching edge and not a single corner. The lowest one itself passes, so n is at
            // least 1.
            if (h < -0.001f || h > menor + 0.01f) continue;
            soma += vertices[k];
            ++n;
        }
        const Vec3 meio = soma / float(n) * s;
        tabela.push_back({meio.x, meio.y, meio.z, theta});
    }
    return tabela;
}

float ParaBarroDanificavel::MenorAngulo(const MeshRenderer& peca, const Transform& roda, Vec3 eixo, float raio,
                                        Vec3& pontoNoMundo) {
    float menor = math::kInfinity;
    if (!Medivel(peca)) return menor;
    const Transform& t = *peca.transform();
    for (const Vec3 v : peca.mesh()->positions()) {
        const Vec3 mundo = t.transformPoint(v);
        const float a = AnguloDeContato(roda.inverseTransformPoint(mundo) - eixo, raio);
        // Angles of 0.01 or less are not counted as contacts. If no vertex qualifies, the result
        // is infinity and pontoNoMundo is left untouched.
        if (a > 0.01f && a < menor) {
            menor = a;
            pontoNoMundo = mundo;
        }
    }
    return menor;
}

// Finds the piece that touches the road first as the bike rises, and stores its angle, point and
// tables. If nothing touches, it returns infinity and the stored measures stay as they were.
float ParaBarroDanificavel::MedirCarenagem(const Brivo_Pro::BrivoBikeController& moto,
                                           std::span<const Ref<MeshRenderer>> pecas, Vec3& pontoNoMundo,
                                           std::string& deQuem) {
    pontoNoMundo = {};
    deQuem.clear();
    const Brivo_Pro::BikeReferences& refs = moto.bikeReferences;
    if (!refs.WheelieTransform || !refs.RearWheel) return math::kInfinity;
    const Transform& roda = *refs.WheelieTransform;
    const Vec3 eixo = roda.inverseTransformPoint(EixoTraseiro(moto, eixoNoGrau));
    const float raio = moto.bikeGeometry.RearWheelRadius;
    float angulo = math::kInfinity;
    Ref<MeshRenderer> vencedor;
    const Ref<MeshRenderer> meu = get<MeshRenderer>();
    for (const Ref<MeshRenderer>& peca : pecas) {
        // Leaves out the fender with its children, the wheels, disabled renderers and the pieces
        // in outrasCarenagens, which MedirOutras measures one by one.
        if (!peca || peca == meu || !peca->enabled() || peca->transform()->isChildOf(transform().get()) ||
            EhRoda(*peca->transform(), refs) || EhOutraCarenagem(peca.get()))
            continue;
        Vec3 ponto;
        const float a = MenorAngulo(*peca, roda, eixo, raio, ponto);
        if (a < angulo) {
            angulo = a;
            pontoNoMundo = ponto;
            deQuem = peca->name();
            vencedor = peca;
        }
    }
    if (!vencedor) return angulo;
    carenagem = vencedor;
    anguloDaCarenagem = angulo;
    pontoDaCarenagem = DoMundo(pontoNoMundo);
    contatosDaCarenagem = TabelaDaCarenagem(*vencedor, roda, eixo, raio, angulo, MaximoDaCarenagemMedido(moto));
    tampaDaCarenagem = TabelaDaTampa(vencedor.get(), &roda, EixoTraseiro(moto, eixoNoGrau), raio, angulo,
                                     moto.bikeWheelie.crashAngle - 1, colunasDaTampa, espumaDaTampa, materiaisDoBanco,
                                     placaJusta, tamparVidro);
    versaoDaPlacaJusta = placaJusta ? k_VersaoDaPlacaJusta : 0;
    return angulo;
}

// Measures each listed piece on its own and returns the lowest angle, with its point and name.
float ParaBarroDanificavel::MedirOutras(const Brivo_Pro::BrivoBikeController& moto, Vec3& pontoNoMundo,
                                        std::string& quem) {
    pontoNoMundo = {};
    quem.clear();
    const Brivo_Pro::BikeReferences& refs = moto.bikeReferences;
    if (outrasCarenagens.empty() || !refs.WheelieTransform || !refs.RearWheel) return math::kInfinity;
    const Transform& roda = *refs.WheelieTransform;
    const Vec3 eixo = roda.inverseTransformPoint(EixoTraseiro(moto, eixoNoGrau));
    const float raio = moto.bikeGeometry.RearWheelRadius;
    float melhor = math::kInfinity;
    for (OutraCarenagem& outra : outrasCarenagens) {
        if (!outra.renderer || !outra.renderer->mesh()) continue;
        Vec3 ponto;
        const float a = MenorAngulo(*outra.renderer, roda, eixo, raio, ponto);
        if (std::isinf(a)) {
            // Angle 0 with no contacts marks a piece that couldn't be measured or never reaches
            // the road, and MedirOQueFaltaEmRuntime warns about it.
            outra.angulo = 0;
            outra.contatos.clear();
            continue;
        }
        outra.angulo = a;
        outra.contatos = TabelaDaCarenagem(*outra.renderer, roda, eixo, raio, a, MaximoDaCarenagemMedido(moto));
        if (a < melhor) {
            melhor = a;
            pontoNoMundo = ponto;
            quem = outra.renderer->name();
        }
    }
    return melhor;
}

// Finds the angle at which the fender would touch without its tip, which is the limit left once
// the tip has broken away.
void ParaBarroDanificavel::MedirParaBarro(const Brivo_Pro::BrivoBikeController& moto) {
    const Brivo_Pro::BikeReferences& refs = moto.bikeReferences;
    const Ref<MeshRenderer> meu = get<MeshRenderer>();
    if (!refs.WheelieTransform || !refs.RearWheel || !meu || !Medivel(*meu)) return;
    const Transform& roda = *refs.WheelieTransform;
    const Vec3 eixo = roda.inverseTransformPoint(EixoTraseiro(moto, eixoNoGrau));
    const float raio = moto.bikeGeometry.RearWheelRadius;
    const Vec3 A = Eixo();
    float resto = math::kInfinity;
    for (const Vec3 v : meu->mesh()->positions()) {
        const Vec3 p = v * Escala();
        // Vertices from inicioDaPonta onward along the axis belong to the tip and are skipped:
        // with a start of 0.4, one at 0.45 is left out and one at 0.35 is measured.
        if (dot(p, A) >= inicioDaPonta) continue;
        const Vec3 mundo = ParaOMundo(p);
        const float a = AnguloDeContato(roda.inverseTransformPoint(mundo) - eixo, raio);
        if (a > 0.01f && a < resto) {
            resto = a;
            pontoDoResto = p;
        }
    }
    // Zero stands for no contact, so that infinity is not stored.
    anguloDoResto = std::isinf(resto) ? 0 : resto;
    // Our fenders have no separate body: what is left of one without its tip is its body.
    anguloDoCorpo = anguloDoResto;
    pontoDoCorpo = pontoDoResto;
    raioNaMedida = raio;
}

// Here this method and the three after it measure nothing: they write a fixed message to
// relatorio, saying it works only in the editor, and return false with the stored measures
// unchanged.
bool ParaBarroDanificavel::MedirPelaMalha(std::string& relatorio) {
    relatorio = "so no editor.";
    return false;
}

bool ParaBarroDanificavel::MedirSoACarenagem(std::string& relatorio) {
    relatorio = "so no editor.";
    return false;
}

bool ParaBarroDanificavel::MedirSoATampa(std::string& relatorio) {
    relatorio = "so no editor.";
    return false;
}

bool ParaBarroDanificavel::PassarParaOEixoDoGrau(std::string& relatorio) {
    relatorio = "so no editor.";
    return false;
}

} // namespace KelsaBikeIntegration
