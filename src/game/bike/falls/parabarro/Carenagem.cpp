// The rear fairing once it is the support: its damage materials, the cut plane and what it shows through the hole.
#include "game/bike/falls/parabarro/Ids.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace KelsaBikeIntegration {

using namespace parabarro;

namespace {

const PropertyId k_PassoDaSombra{"ShadowCaster"};
const PropertyId k_PassoDaProfundidade{"DepthOnly"};

// Lengths up to 0.00001 give the zero vector instead of being divided by almost nothing, so
// callers can receive a direction of length zero.
Vec3 Normalizado(Vec3 v) {
    return v.length() <= 0.00001f ? Vec3{} : v.normalized();
}

// Reads the x axis alone, so it assumes a uniform scale. The absolute value keeps a mirrored
// object positive, and the floor keeps the result above zero.
float EscalaDe(const Transform& t) {
    return math::max(math::abs(t.worldScale().x), 1e-6f);
}

} // namespace

// Builds the road plane as the fairing would meet it at the given wheelie angle. Everything comes
// out in the fairing's axes but in world-size units, because points are multiplied by the scale
// after the inverse transform. A point p is on the cut side when dot(N, p) - W is positive.
void ParaBarroDanificavel::BaseDoPlano(const Transform& carenagem, const Transform& wheelie, Vec3 eixoNoMundo,
                                       float raio, float anguloGraus, Vec3& N, float& W, Vec3& o, Vec3& U, Vec3& V) {
    const float s = EscalaDe(carenagem);
    const float a = anguloGraus * math::kDegToRad;
    // At 0 degrees this is the wheelie transform's local Y, at 90 its local Z: the road's up
    // direction as seen from a bike tilted by that angle.
    const Vec3 d =
        Normalizado(carenagem.inverseTransformDirection(wheelie.transformDirection({0, std::cos(a), std::sin(a)})));
    N = -d;
    const Vec3 P = carenagem.inverseTransformPoint(eixoNoMundo) * s;
    // Puts the plane one wheel radius from the axle along N. With a radius of 0.30 the axle itself
    // scores -0.30, and a point 0.35 along N scores +0.05, so it is cut.
    W = raio - dot(d, P);
    o = P - d * raio;
    const Vec3 direita = carenagem.inverseTransformDirection(wheelie.right());
    // Removing the part along N lays the wheelie's right axis in the plane. V then completes the
    // basis, and its sign depends on the cross product, which AtualizarTampa has to check.
    U = Normalizado(direita - N * dot(direita, N));
    V = Normalizado(cross(N, U));
}

// Tests a world point against the same plane that EnviarPlanoDaCarenagem sends to the materials,
// at the current wear angle. Until the materials have been swapped nothing counts as scraped.
bool ParaBarroDanificavel::PontoRaspado(Vec3 ponto) const {
    if (!m_CarenagemTrocada || !carenagem || !m_Moto) return false;
    const Brivo_Pro::BikeReferences& refs = m_Moto->bikeReferences;
    if (!refs.WheelieTransform || !refs.RearWheel) return false;
    Vec3 N, o, U, V;
    float W = 0;
    const Transform& c = *carenagem->transform();
    BaseDoPlano(c, *refs.WheelieTransform, EixoTraseiro(*m_Moto, eixoNoGrau), m_Moto->bikeGeometry.RearWheelRadius,
                AnguloDaCarenagemAgora(), N, W, o, U, V);
    return dot(N, c.inverseTransformPoint(ponto) * EscalaDe(c)) - W > 0;
}

// Sets the inputs that stay fixed while the fairing wears: plane mode on, bending and denting at
// zero, damage at full. The plane itself changes with the wear and is sent by
// EnviarPlanoDaCarenagem.
void ParaBarroDanificavel::PrepararRaspada(Material& m, Vec3 frente) const {
    m.setColor(ID_CorDoMiolo, corDoMiolo);
    m.setColor(ID_CorDaEspuma, corDaEspuma);
    m.setFloat(ID_ModoPlano, 1);
    m.setFloat(ID_ForcaDaDobra, 0);
    m.setFloat(ID_DobraAoRaspar, 0);
    m.setFloat(ID_Amassado, 0);
    m.setFloat(ID_Dano, 1);
    m.setVector(ID_EixoDaPonta, {frente.x, frente.y, frente.z, 0});
    m.setColor(ID_CorDaBorda, corDaBorda);
    m.setFloat(ID_ArranhaoForca, forcaDoArranhao);
    m.setColor(ID_CorDoArranhao, corDoArranhao);
    if (texturaDeArranhao) m.setTexture(ID_ArranhaoMap, texturaDeArranhao);
}

// The table is a run of equal rows, a header followed by one entry per column. The header holds
// the angle in x, the range across the plane in y to z and the column count in w. At least two
// columns are needed, since AtualizarTampa divides by the count minus one.
bool ParaBarroDanificavel::TabelaDaTampaPresente() const {
    return tampaDaCarenagem.size() > 1 && tampaDaCarenagem.front().w >= 2;
}

// Replaces the textured materials with damage copies and returns false, leaving the renderer as it
// was, when there is nothing to replace. GastarCarenagem calls it on the first wear, so an
// untouched fairing keeps its own materials.
bool ParaBarroDanificavel::TrocarCarenagem() {
    const Asset<Shader> shader = ShaderDeDano();
    if (!shader || !m_Moto || !carenagem) return false;
    m_OriginaisDaCarenagem = carenagem->materials();
    const Vec3 frente = Normalizado(carenagem->transform()->inverseTransformDirection(Frente()->forward()));
    std::vector<Asset<Material>> novos;
    for (const Asset<Material>& original : m_OriginaisDaCarenagem) {
        // Empty slots and materials without a base texture go through unchanged, which keeps the
        // slot order matched to the submeshes.
        if (!original || !(original->has(ID_BaseMap) || original->has(ID_MainTex))) {
            novos.push_back(original);
            continue;
        }
        const Asset<Material> criado = MaterialDeDano(*original, shader);
        criado->setName(original->name() + " (carenagem raspada)");
        // Queues above 2499 hold transparent materials, and the copy must stay there to be drawn
        // in the same order.
        if (original->queue() > 2499) criado->setQueue(original->queue());
        for (const PropertyId& passo : {k_PassoDaSombra, k_PassoDaProfundidade})
            criado->setPassEnabled(passo, original->isPassEnabled(passo));
        // A material without the property counts as 2, back-face culling. Opaque ones become
        // two-sided when filling or foam is wanted but no table exists, so the inside of the shell
        // is drawn behind the cut.
        float cull = original->has(ID_Cull) ? original->floatValue(ID_Cull) : 2;
        if (original->queue() < 2500 && (tamparBuracos || espumaDoBanco) && !TabelaDaTampaPresente()) cull = 0;
        criado->setCull(cull == 0 ? CullMode::Off : cull == 1 ? CullMode::Front : CullMode::Back);
        criado->setFloat(ID_CullDaFrente, cull);
        criado->setFloat(ID_TamparBuracos, tamparBuracos ? 1 : 0);
        PrepararRaspada(*criado, frente);
        m_CriadosDaCarenagem.push_back(criado);
        if (std::ranges::find(materiaisDoBanco, original) != materiaisDoBanco.end())
            m_CriadosDoBanco.insert(criado.get());
        novos.push_back(criado);
    }
    if (m_CriadosDaCarenagem.empty()) return false;
    EnviarZonaDaEspuma();
    carenagem->setMaterials(std::move(novos));
    m_CarenagemTrocada = true;
    TrocarOutras(shader);
    // The first chips wait until the angle has grown by the configured step, at least one degree,
    // beyond the angle at the swap.
    m_ProximaLascaDaCarenagem = AnguloDaCarenagemAgora() + math::max(grausEntreLascasDaCarenagem, 1.0f);
    return true;
}

// Must run after each change of the wear, because the plane is derived from
// AnguloDaCarenagemAgora. The cap's material gets the same plane as the shell, and the fold
// direction is the opposite of N, back towards the axle.
void ParaBarroDanificavel::EnviarPlanoDaCarenagem() {
    if (!m_CarenagemTrocada || !m_Moto) return;
    const Brivo_Pro::BikeReferences& refs = m_Moto->bikeReferences;
    if (!refs.WheelieTransform || !refs.RearWheel) return;
    Vec3 N, o, U, V;
    float W = 0;
    BaseDoPlano(*carenagem->transform(), *refs.WheelieTransform, EixoTraseiro(*m_Moto, eixoNoGrau),
                m_Moto->bikeGeometry.RearWheelRadius, AnguloDaCarenagemAgora(), N, W, o, U, V);
    for (const Asset<Material>& m : m_CriadosDaCarenagem) {
        m->setVector(ID_PlanoDoCorte, {N.x, N.y, N.z, W});
        m->setVector(ID_DirecaoDaDobra, {-N.x, -N.y, -N.z, 0});
    }
    if (m_MaterialDaTampa) m_MaterialDaTampa->setVector(ID_PlanoDoCorte, {N.x, N.y, N.z, W});
    EnviarPlanoDasOutras();
}

// Clears the wear first, so that whatever asks for the angle during the rest of the reset gets the
// starting one. The originals go back only if a swap took place, since otherwise the stored list
// may not match the renderer.
void ParaBarroDanificavel::DesfazerCarenagem() {
    m_GastoDaCarenagem = 0;
    if (m_CarenagemTrocada && carenagem) carenagem->setMaterials(m_OriginaisDaCarenagem);
    m_CarenagemTrocada = false;
    DestruirTampa();
    m_CriadosDaCarenagem.clear();
    m_CriadosDoBanco.clear();
    DesfazerOutras();
    RecolocarOutras();
    ++VersaoDoQueSeVe;
}

// Rebuilds the mesh that closes the cut. It blends the two measured rows around the current angle
// into one set of columns, finds the foam line in them, then joins neighbouring columns into a
// surface.
void ParaBarroDanificavel::AtualizarTampa() {
    // Without a measured table the hole stays open and the fairing's inside shows through it.
    if (!(tamparBuracos || espumaDoBanco) || !TabelaDaTampaPresente() || !carenagem || !m_Moto) return;
    const float angulo = AnguloDaCarenagemAgora();
    // Wear moves the angle a little at a time, so the mesh is rebuilt only after 0.05 or 0.2
    // degrees of change.
    if (math::abs(angulo - m_AnguloDaTampa) < (placaJusta ? 0.05f : 0.2f)) return;
    const std::vector<Vec4>& tabela = tampaDaCarenagem;
    // Another piece carries the bike until the fairing's own first row.
    if (!outrasCarenagens.empty() && angulo < tabela.front().x) {
        if (m_MalhaDaTampa) m_MalhaDaTampa->edit().clear();
        m_AnguloDaTampa = angulo;
        return;
    }
    const int cols = int(tabela.front().w);
    const size_t porLinha = size_t(cols) + 1;
    const int linhas = int(tabela.size() / porLinha);
    // Rejects a table that isn't made of whole rows. With 7 columns a row takes 8 entries, so 24
    // entries make 3 rows while 25 are refused.
    if (linhas <= 0 || tabela.size() != size_t(linhas) * porLinha) return;
    const Brivo_Pro::BikeReferences& refs = m_Moto->bikeReferences;
    if (!refs.WheelieTransform || !refs.RearWheel) return;
    const auto cabeca = [&](int r) { return tabela[size_t(r) * porLinha]; };
    const float ultimo = cabeca(linhas - 1).x;
    // Half a degree beyond the last row the measurements no longer describe the cut, so the opaque
    // materials turn two-sided. The flag keeps this and the warning to one time.
    if (!m_TampaCurta && angulo > ultimo + 0.5f) {
        m_TampaCurta = true;
        for (const Asset<Material>& m : m_CriadosDaCarenagem)
            if (m->queue() <= 2499) {
                m->setFloat(ID_CullDaFrente, 0);
                m->setCull(CullMode::Off);
            }
        Log::warning("[ParaBarro] a carenagem passou da ultima secao medida ({:.1f} graus): remeca por "
                     "Tools/Moto/Para-barro: instalar dano na Vevir. ({})",
                     ultimo, object()->name());
    }
    if (!m_Tampa && !CriarTampa()) return;
    if (m_ColunasDaTampa.size() != size_t(cols)) m_ColunasDaTampa.assign(size_t(cols), {});
    // Recorded only once the checks above have passed, so an early return leaves the angle open
    // for another attempt.
    m_AnguloDaTampa = angulo;

    const Transform& c = *carenagem->transform();
    Vec3 N, o, U, V;
    float W = 0;
    BaseDoPlano(c, *refs.WheelieTransform, EixoTraseiro(*m_Moto, eixoNoGrau), m_Moto->bikeGeometry.RearWheelRadius,
                angulo, N, W, o, U, V);
    // Shifts the cap along N off the exact cut plane, which the shell and the cap's material both
    // use.
    o -= N * k_RecuoDaTampa;
    // Tells whether V runs against the wheelie's up axis. This decides which end of a span stands
    // in for a missing foam value below.
    m_EspumaEmBaixo = dot(V, Normalizado(c.inverseTransformDirection(refs.WheelieTransform->up()))) < 0;
    ZonaDaEspumaNaCarenagem zona;
    const bool comEspuma = espumaDoBanco && espumaDaTampa.size() == size_t(cols) * size_t(linhas) && ZonaDaEspuma(zona);

    // The two measured rows around the angle.
    int H = 0;
    // Rows must be in rising order of angle. With rows at 40 and 44 and an angle of 41, H is the
    // 40 row, G the 44 row and t is 0.25. Before the first row or after the last, t is 0.
    for (int r = 0; r < linhas; ++r)
        if (cabeca(r).x <= angulo) H = r;
    const int G = math::min(H + 1, linhas - 1);
    const float tH = cabeca(H).x, tG = cabeca(G).x;
    const float t = H < G && tH < tG ? math::clamp01((angulo - tH) / (tG - tH)) : 0;
    const Vec4 hH = cabeca(H), hG = cabeca(G);
    // A header whose y is greater than its z marks a row with no section; the other row then
    // supplies the column position by itself.
    const bool validaH = hH.y <= hH.z, validaG = hG.y <= hG.z;
    for (int l = 0; l < cols; ++l) {
        ColunaDaTampa& col = m_ColunasDaTampa[size_t(l)];
        const float k = math::clamp01(float(l) / float(cols - 1));
        const float uH = hH.y + (hH.z - hH.y) * k, uG = hG.y + (hG.z - hG.y) * k;
        col.u = validaH && validaG ? uH + t * (uG - uH) : !validaH ? uG : uH;
        col.trechos = 0;
        // NaN means the column has no foam line.
        col.e = math::kNaN;
        Vec4 rH = validaH ? tabela[size_t(H) * porLinha + 1 + size_t(l)] : k_ColunaVazia;
        Vec4 rG = validaG ? tabela[size_t(G) * porLinha + 1 + size_t(l)] : k_ColunaVazia;
        const int mH = QuantosTrechos(rH), mG = QuantosTrechos(rG);
        // The spans as each row gives them to the blend.
        Vec4 usadoH = rH, usadoG = rG;
        // Two spans can't be blended directly with one. The tight plate takes the spans of the
        // nearer row for both sides, switching at t = 0.5, while the loose one merges the pair
        // into a single span first.
        if (placaJusta) {
            if (mH > 0 && mG > 0 && mH != mG) {
                if (t < 0.5f)
                    usadoG = rH;
                else
                    usadoH = rG;
            } else if (mH > 0 && mG == 0) {
                usadoG = Colapsar(rH);
            } else if (mG > 0 && mH == 0) {
                usadoH = Colapsar(rG);
            }
        } else if (mH > 0 && mG > 0 && mH != mG) {
            if (mH == 2) usadoH = Uniao(rH);
            if (mG == 2) usadoG = Uniao(rG);
        }
        Juntar(col, {usadoH.x, usadoH.y}, {usadoG.x, usadoG.y}, t);
        Juntar(col, {usadoH.z, usadoH.w}, {usadoG.z, usadoG.w}, t);
        // Blending can make the two spans touch. Spans of 0.10 to 0.20 and 0.18 to 0.30 become one
        // of 0.10 to 0.30, which avoids overlapping surfaces.
        if (col.trechos == 2 && col.a.x <= col.b.y && col.a.y >= col.b.x) {
            col.a = {math::min(col.a.x, col.b.x), math::max(col.a.y, col.b.y)};
            col.trechos = 1;
        }
        if (!comEspuma || col.trechos == 0) continue;
        const float topo = TopoDaColuna(col);
        float fH = validaH ? espumaDaTampa[size_t(H * cols + l)] : 9;
        float fG = validaG ? espumaDaTampa[size_t(G * cols + l)] : 9;
        // Foam values of 5 or more mean none was measured, and the negated test treats NaN the
        // same way. If just one row has a value, the other uses the end of its span, so the line
        // slides to the edge as the angle changes.
        if (!(fH < 5) && !(fG < 5)) continue;
        const auto faltando = [&](Vec4 usado) {
            if (m_EspumaEmBaixo) return usado.x;
            return usado.z <= usado.w ? usado.w : usado.y;
        };
        if (!(fH < 5)) fH = faltando(usadoH);
        if (!(fG < 5)) fG = faltando(usadoG);
        const float f = fH + t * (fG - fH);
        const Vec3 base = o + U * col.u;
        if (!zona.Contem(base + V * topo, 0)) continue;
        float naBase = 0;
        // The measured line is accepted with a margin of 0.015 around the zone. Failing that, and
        // if allowed, the search for the seat's base may supply another height.
        if (zona.Contem(base + V * f, 0.015f))
            col.e = f;
        else if (espumaAteABase && FundoNaBaseDoBanco(zona, base, V, topo, f, naBase))
            col.e = naBase;
    }

    // Quads between neighbouring columns; a span with no partner closes half-way as a stub.
    m_VerticesDaTampa.clear();
    m_NormaisDaTampa.clear();
    m_UVsDaTampa.clear();
    m_TriangulosDaTampa.clear();
    const float s = math::max(math::abs(c.worldScale().x), 1e-6f);
    const auto trecho = [](const ColunaDaTampa& col, int i) { return i == 0 ? col.a : col.b; };
    for (int l = 0; l + 1 < cols; ++l) {
        const ColunaDaTampa& A = m_ColunasDaTampa[size_t(l)];
        const ColunaDaTampa& B = m_ColunasDaTampa[size_t(l + 1)];
        // A column without spans leaves a gap on both of its sides.
        if (A.trechos == 0 || B.trechos == 0) continue;
        if (A.trechos == 1 && B.trechos == 1) {
            if (placaJusta && !Cruzam(A.a, B.a)) {
                Toco(o, U, V, N, s, A, 0, B.u);
                Toco(o, U, V, N, s, B, 0, A.u);
            } else {
                Ligar(o, U, V, N, s, A, 0, B, 0);
            }
            continue;
        }
        int feitas = 0;
        for (int ia = 0; ia < A.trechos; ++ia) {
            bool cruzou = false;
            for (int jb = 0; jb < B.trechos; ++jb)
                if (Cruzam(trecho(A, ia), trecho(B, jb))) {
                    LigarUmaVez(feitas, o, U, V, N, s, A, ia, B, jb);
                    cruzou = true;
                }
            if (cruzou) continue;
            if (placaJusta)
                Toco(o, U, V, N, s, A, ia, B.u);
            else
                LigarUmaVez(feitas, o, U, V, N, s, A, ia, B, MaisPerto(trecho(A, ia), B) ? 1 : 0);
        }
        // The loop above starts from A's spans, so a span of B that crosses none of them has to be
        // picked up here.
        for (int jb = 0; jb < B.trechos; ++jb) {
            bool cruza = false;
            for (int ia = 0; ia < A.trechos; ++ia) cruza = cruza || Cruzam(trecho(A, ia), trecho(B, jb));
            if (cruza) continue;
            if (placaJusta)
                Toco(o, U, V, N, s, B, jb, A.u);
            else
                LigarUmaVez(feitas, o, U, V, N, s, A, MaisPerto(trecho(B, jb), A) ? 1 : 0, B, jb);
        }
    }
    MeshData& dados = m_MalhaDaTampa->edit();
    dados.clear();
    dados.positions = m_VerticesDaTampa;
    dados.normals = m_NormaisDaTampa;
    dados.uvs = m_UVsDaTampa;
    dados.triangles(0) = m_TriangulosDaTampa;
}

// The fender and the body use a fixed width; the fairing's comes from the same table as the cap,
// so the mark widens as the cut moves through the shell.
float ParaBarroDanificavel::LarguraDoRastro() const {
    if (m_EncostadoNoParaBarro || !ApoioNaCarenagem()) return larguraDoRastroDoParaBarro;
    const int linhas = LinhasDaTampa();
    if (!TabelaDaTampaPresente() || linhas <= 0) return 0.2f;
    const std::vector<Vec4>& tabela = tampaDaCarenagem;
    const int porLinha = int(tabela.front().w) + 1;
    const auto cabeca = [&](int r) { return tabela[size_t(r) * size_t(porLinha)]; };
    const float angulo = AnguloDaCarenagemAgora();
    int i = 0;
    for (int r = 0; r < linhas; ++r)
        if (cabeca(r).x <= angulo) i = r;
    const int j = math::min(i + 1, linhas - 1);
    const float ti = cabeca(i).x, tj = cabeca(j).x;
    const float f = ti < tj ? math::clamp01((angulo - ti) / (tj - ti)) : 0;
    float largura;
    if (placaJusta) {
        const float wi = LarguraOcupada(tabela, i, porLinha), wj = LarguraOcupada(tabela, j, porLinha);
        const float w = wi > 0 ? wi : wj;
        largura = w + f * ((wj > 0 ? wj : w) - w);
    } else {
        const auto faixa = [&](int r) { return cabeca(r).y <= cabeca(r).z ? cabeca(r).z - cabeca(r).y : 0.0f; };
        const float wi = faixa(i);
        const float wj = cabeca(j).y <= cabeca(j).z ? faixa(j) : wi;
        const float w = wi > 0 ? wi : wj;
        // Blends the header ranges and takes off 0.006. Widths of 0.15 and 0.19 at f = 0.5 give
        // 0.164. A row without a range borrows the other's width.
        largura = w + (wj - w) * f - 0.006f;
    }
    // Also covers two empty rows, where the blend would come out at zero or slightly below.
    return math::clamp(largura, 0.04f, 0.4f);
}

} // namespace KelsaBikeIntegration
