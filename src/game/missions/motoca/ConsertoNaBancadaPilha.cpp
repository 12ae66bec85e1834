/*
 * Lays copies of the missing parts on a tarp beside the bench and flies them back onto the bike.
 * MontarPilha places the tarp and asks Copiar for each part's copy, which is built in its mounted
 * position and then moved to the pile. The two poses, kept by part id in m_PoseNaMoto and
 * m_PoseNaPilha, are the ends of the path Voar follows. When a flight lands, the copy is destroyed
 * and MotoDoMotoca::Por takes over with the same id.
 */
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/PropertyId.h"
#include "engine/render/Shader.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/ConsertoNaBancada.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/SonsDaMissao.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <cmath>
#include <unordered_map>

namespace KelsaMissaoMotoca {

using KelsaVadarez::AlvoDaPeca;
using KelsaVadarez::PecaDaMoto;
using KelsaVadarez::PecasDaMoto;

namespace {

constexpr Color k_CorDaLona{0.09f, 0.16f, 0.3f, 1};
constexpr Color k_Ferrugem{0.55f, 0.42f, 0.34f, 1};
constexpr Vec3 k_TamanhoDaLona{1.1f, 0.012f, 1.9f};

} // namespace

// Starts from the first renderer's box, since growing a default box would pull its own position
// into the result. An object without renderers gives a zero-sized box at its position.
Bounds ConsertoNaBancada::Caixa(const SceneObject& objeto) {
    std::optional<Bounds> caixa;
    for (const Ref<Renderer>& r : objeto.getAllInChildren<Renderer>(Inactive::Include)) {
        if (!caixa)
            caixa = r->bounds();
        else
            caixa->encapsulate(r->bounds());
    }
    return caixa ? *caixa : Bounds(objeto.transform()->position(), Vec3::zero());
}

// Copies just the vertices the sub-mesh uses, renumbered in order of first use: indices 7, 9, 7
// become 0, 1, 0 with two vertices stored.
Asset<Mesh> ConsertoNaBancada::Submalha(const Mesh& malha, int sub) {
    const MeshData& de = malha.data();
    const std::vector<uint32_t>& tris = malha.triangles(sub);
    const size_t n = de.positions.size();
    // An attribute is copied when it has one entry per vertex; otherwise indexing it by vertex
    // could run past its end. Missing normals are computed at the end.
    const bool normais = de.normals.size() == n, uvs = de.uvs.size() == n, tangentes = de.tangents.size() == n;
    MeshData para;
    std::unordered_map<uint32_t, uint32_t> novo;
    std::vector<uint32_t>& indices = para.triangles(0);
    indices.reserve(tris.size());
    for (const uint32_t antigo : tris) {
        // The size is read before the vertex is pushed, so it is exactly the index that vertex is
        // about to get.
        const auto [achado, primeiro] = novo.try_emplace(antigo, uint32_t(para.positions.size()));
        if (primeiro) {
            para.positions.push_back(de.positions[antigo]);
            if (normais) para.normals.push_back(de.normals[antigo]);
            if (uvs) para.uvs.push_back(de.uvs[antigo]);
            if (tangentes) para.tangents.push_back(de.tangents[antigo]);
        }
        indices.push_back(achado->second);
    }
    if (!normais) para.computeNormals();
    // Indices are 32 bits whatever the count, so a large piece needs nothing more.
    return Mesh::create(malha.name() + " (peca " + std::to_string(sub) + ")", std::move(para));
}

// The material is shared by every instance through s_Lona. A null result is not cached, so a later
// call tries again.
Asset<Material> ConsertoNaBancada::MaterialDaLona() {
    if (*s_Lona) return *s_Lona;
    Asset<Material> lona;
    if (const Asset<Shader> lit = Shader::find("Lit")) {
        lona = Material::create(lit, "Lona (missao do Motoca)");
    } else {
        const Ref<Renderer> primeiro = m_Moto ? m_Moto->getInChildren<Renderer>() : nullptr;
        // Copied rather than used directly, because the recolouring below would otherwise paint
        // the bike too.
        if (primeiro && primeiro->material()) lona = primeiro->material()->copy();
        if (!lona) return nullptr;
        lona->setName("Lona (missao do Motoca)");
    }
    lona->setBaseColor(k_CorDaLona);
    if (lona->has(property::kSmoothness)) lona->setFloat(property::kSmoothness, 0.25f);
    return *s_Lona = lona;
}

// Steps before aPartirDe are left out, as are parts that already have a copy, so calling it again
// does not duplicate what is on the tarp.
void ConsertoNaBancada::MontarPilha(int aPartirDe) {
    const Quat R = Quat::angleAxis(m_Rumo, Vec3::up());
    const Vec3 r = R * Vec3::right(), fw = R * Vec3::forward();
    // The pile's centre is 1.9 to the left of the bench and 0.2 forward, following the bench's
    // heading. If the ground probe from 2 m above finds nothing, the bench's height is kept.
    Vec3 T = m_Bancada - 1.9f * r + 0.2f * fw;
    float chao = 0;
    if (KelsaJet::CarretinhaDoJet::ChaoEmbaixo(T + Vec3::up() * 2, chao)) T.y = chao;

    if (!m_Lona) {
        m_Lona = SceneObject::create("Lona das pecas do Motoca", this);
        // Raised by half of the 0.012 thickness so the tarp rests on the ground instead of sinking
        // into it.
        m_Lona->transform()->setPose(T + Vec3::up() * 0.006f, R);
        m_Lona->transform()->setLocalScale(k_TamanhoDaLona);
        const Ref<MeshRenderer> desenho = MeshRenderer::addTo(*m_Lona, primitives::cube(), {MaterialDaLona()});
        desenho->setShadowMode(ShadowMode::Off);
    }

    int k = 0;
    for (int i = math::max(aPartirDe, 0); i < Total(); ++i) {
        const Passo& passo = m_Passos[size_t(i)];
        if (!passo.EhPeca || Copia(passo.Id)) continue;
        const Ref<SceneObject> copia = Copiar(passo.Id);
        if (!copia) continue;
        Transform& t = *copia->transform();
        // Tips the part onto its side and turns each one 25 degrees further than the last. This
        // precedes the box measurement, which has to describe the part as it will lie.
        t.setRotation(R * Quat::euler(0, 90 + 25.0f * float(k), 82));
        const Bounds caixa = Caixa(*copia);
        const Vec3 fundo{caixa.center.x, caixa.min().y, caixa.center.z};
        // Moves the part by the gap between its lowest middle point and its place, since its pivot
        // is not at its base. Places along the tarp run -0.65, -0.2, 0.25 and 0.7 for k = 0 to 3,
        // within the tarp's half length of 0.95.
        t.setPosition(t.position() + (T + (0.45f * float(k) - 0.65f) * fw + Vec3::up() * 0.02f - fundo));
        m_PoseNaPilha[passo.Id] = t.localToWorld();
        m_Copias[passo.Id] = copia;
        ++k;
    }
}

// A part is made of material slots on shared renderers, of whole renderers, or both; slot -1 marks
// a whole one. Returns null when the part is unknown, has no active renderer or yields no usable
// mesh, and the caller then leaves that step off the tarp.
Ref<SceneObject> ConsertoNaBancada::Copiar(std::string_view id) {
    const Ref<PecasDaMoto> pecas = m_Moto ? m_Moto->Pecas() : nullptr;
    const PecaDaMoto* peca = pecas ? pecas->Peca(id) : nullptr;
    if (!peca) return nullptr;

    struct Pedaco {
        Ref<Renderer> renderer;
        int slot = -1;
    };
    std::vector<Pedaco> pedacos;
    for (const AlvoDaPeca& alvo : peca->Alvos)
        if (alvo.Renderer && alvo.Renderer->object()->activeInHierarchy())
            pedacos.push_back({alvo.Renderer, alvo.Material});
    for (const Ref<Renderer>& r : peca->Objetos)
        if (r && r->object()->activeInHierarchy()) pedacos.push_back({r, -1});
    if (pedacos.empty()) return nullptr;

    // The mean of the pieces' box centres becomes the copy's pivot, so it turns about its own
    // middle in flight.
    Vec3 centro;
    for (const Pedaco& p : pedacos) centro += p.renderer->bounds().center;
    centro /= float(pedacos.size());
    const Ref<SceneObject> copia = SceneObject::create("Peca do Motoca: " + std::string(id), this);
    copia->transform()->setPosition(centro);

    int feitos = 0;
    for (const Pedaco& p : pedacos) {
        const Asset<Mesh> malha = p.renderer->mesh();
        if (!malha) continue;
        // The recorded original materials are preferred over those the renderer wears now, with
        // the current ones as fallback where none were recorded.
        const std::vector<Asset<Material>> gravados = pecas->MateriaisOriginais(p.renderer);
        Asset<Mesh> desenho = malha;
        std::vector<Asset<Material>> materiais;
        if (p.slot >= 0) {
            if (malha->verticesReleased() || p.slot >= malha->subMeshCount()) continue;
            desenho = Submalha(*malha, p.slot);
            m_Malhas.push_back(desenho);
            const size_t s = size_t(p.slot);
            materiais.push_back(s < gravados.size() && gravados[s] ? gravados[s] : p.renderer->material(p.slot));
        } else {
            materiais = gravados.empty() ? p.renderer->materials() : gravados;
        }
        const Ref<SceneObject> filho = SceneObject::create(p.renderer->object()->name(), copia.get());
        const Transform& de = *p.renderer->transform();
        filho->transform()->setPose(de.position(), de.rotation());
        // World scale divided by the copy's own scale gives the local scale that keeps the piece
        // at its size on the bike.
        filho->transform()->setLocalScale(Divide(de.worldScale(), copia->transform()->worldScale()));
        MeshRenderer::addTo(*filho, desenho, std::move(materiais))->setShadowMode(ShadowMode::On);
        ++feitos;
    }
    if (feitos == 0) {
        destroyNow(copia.get());
        return nullptr;
    }

    // Must be taken before MontarPilha moves the copy: this is where Voar lands it and what
    // PontoDoPasso reports for the step. The entry stays after the copy is gone.
    m_PoseNaMoto[std::string(id)] = copia->transform()->localToWorld();
    // Rust over whatever paint the part wore, without touching the bike's own materials.
    for (const Ref<Renderer>& r : copia->getAllInChildren<Renderer>(Inactive::Include))
        r->editOverrides().setColor(property::kBaseColor, k_Ferrugem);
    return copia;
}

// Flies the copy from pile to bike over duracao seconds, then swaps it for the real part. Without
// a copy or a mounted pose the part is put on at once, so the repair still advances.
Routine ConsertoNaBancada::Voar(std::string id, float duracao) {
    const Ref<ConsertoNaBancada> eu(this);
    const auto receita = SonsDaMissao::Receita();
    const Ref<SceneObject> copia = Copia(id);
    const auto naMoto = m_PoseNaMoto.find(id);
    if (!copia || naMoto == m_PoseNaMoto.end()) {
        if (m_Moto) {
            m_Moto->Por(id);
            if (receita) SonsDaMissao::TocarEm(receita->Metal, m_Moto->Centro(), 0.9f, 30);
        }
        co_return;
    }
    const auto naPilha = m_PoseNaPilha.find(id);
    // Both ends are taken by value before the loop, so the path does not depend on the maps across
    // waits.
    const Mat4 de = naPilha != m_PoseNaPilha.end() ? naPilha->second : copia->transform()->localToWorld();
    const Mat4 ate = naMoto->second;
    const Vec3 deP = de.position(), ateP = ate.position();
    const Quat deR = de.rotation(), ateR = ate.rotation();
    SonsDaMissao::TocarEm(SonsDaMissao::Ferramenta(), deP, 0.7f, 30);

    for (float t = 0;; t += Time::delta()) {
        // A skipped scene lands it at once, as watching it would have left it.
        const Ref<CenaDaMissao> cena = CenaDaMissao::Atual();
        const bool pulou = cena && cena->PediuPular;
        const float s = pulou ? 1 : math::clamp01(t / math::max(duracao, 0.0001f));
        // Eases in and out: s = 0.25 gives 0.156 and s = 0.5 gives 0.5. The same value drives the
        // arc, which peaks 0.45 up at the midpoint and is zero at both ends.
        const float e = 3 * s * s - 2 * s * s * s;
        if (copia)
            copia->transform()->setPose(lerp(deP, ateP, e) + Vec3::up() * (0.45f * std::sin(math::kPi * e)),
                                        slerp(deR, ateR, e));
        if (s >= 1) break;
        co_await nextFrame();
        // The component may be destroyed while waiting, after which its members must not be
        // touched.
        if (!eu) co_return;
    }

    // Leaves the map before being destroyed, so Copia stops handing it out.
    m_Copias.erase(id);
    if (copia) destroy(copia);
    if (m_Moto) m_Moto->Por(id);
    if (receita) SonsDaMissao::TocarEm(receita->Metal, ateP, 1, 30);
    if (const Ref<CenaDaMissao> cena = CenaDaMissao::Atual()) cena->Sacudir(0.012f);
}

} // namespace KelsaMissaoMotoca
