/*
 * Keeps the dirt overlays in step with the parts they cover. SeguirQuemMudou compares stored
 * version numbers with those of the parts and, on a difference, has SeguirAPeca copy mesh,
 * visibility and damage values from source to overlay. Each Camada remembers per material slot
 * what was last sent, so unchanged flags are not written again. Slots of m_Fixas are addressed by
 * index, and the per-slot lists must stay as long as Mats.
 */
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/workshop/accessories/DesgasteDoProtetorDeMotor.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaLavaRapido {
namespace {

const PropertyId ID_SemPeca("_SemPeca"), ID_ComDano("_ComDano"), ID_LinhaX("_LinhaX"), ID_LinhaY("_LinhaY"),
    ID_LinhaZ("_LinhaZ");
// These are the values refreshed on every pass while the source material stays the same;
// everything else is copied only when the source changes.
const PropertyId s_FloatsDoDano[] = {"_Dano", "_Pressao", "_Corte"};
const PropertyId s_VetoresDoDano[] = {"_PlanoDoCorte", "_DirecaoDaDobra"};
constexpr std::string_view kShaderDoDano = "Kelsa/Moto/Para-barro com Dano";

Static<Asset<Shader>> s_ShaderDoDano;
// Remembers that the search was made, even if it found nothing, so it runs once.
Static<bool> s_ProcurouOShaderDoDano{false};
// Working list shared by all calls to spare an allocation. It is cleared after use so that it
// doesn't keep the parts' materials alive.
Static<std::vector<Asset<Material>>> s_DaPeca;

/// What the two share, taken from the damaged part; the overlay keeps its own queue.
void CopiarTudo(const Material& de, Material& para) {
    const int fila = para.queue();
    for (const PropertyValue& valor : de.values()) {
        // Properties the overlay's shader lacks are skipped, so the two materials need not share a
        // shader.
        if (!para.has(valor.id)) continue;
        switch (valor.kind) {
        case PropertyKind::Float: para.setFloat(valor.id, valor.numbers.x); break;
        case PropertyKind::Vector: para.setVector(valor.id, valor.numbers); break;
        case PropertyKind::Color:
            para.setColor(valor.id, Color(valor.numbers.x, valor.numbers.y, valor.numbers.z, valor.numbers.w));
            break;
        case PropertyKind::Texture: para.setTexture(valor.id, valor.texture); break;
        case PropertyKind::Array: para.setVectors(valor.id, valor.array); break;
        }
    }
    para.setQueue(fila);
}

} // namespace

void SujeiraDoVeiculo::SeguirQuemMudou() {
    // A change in the set of parts goes to the full pass and ends here, since the finer checks
    // below assume the same parts.
    if (m_Vadarez && m_Vadarez->VersaoDasPecas() != m_VersaoDaVadarez) {
        SeguirAsPecas(true);
        return;
    }
    bool mudou = false;
    for (size_t i = 0; i < m_Raspadas.size() && i < m_VersoesDasRaspadas.size(); ++i) {
        const Ref<KelsaBikeIntegration::ParaBarroDanificavel>& r = m_Raspadas[i];
        if (!r || r->VersaoDoQueSeVe == m_VersoesDasRaspadas[i]) continue;
        // The new version is stored at once, so one change causes one refresh. Several changes in
        // the same call still lead to a single pass over m_DaRaspada.
        m_VersoesDasRaspadas[i] = r->VersaoDoQueSeVe;
        mudou = true;
    }
    for (size_t i = 0; i < m_Protetores.size() && i < m_VersoesDosProtetores.size(); ++i) {
        const Ref<KelsaVadarez::DesgasteDoProtetorDeMotor>& p = m_Protetores[i];
        if (!p || p->VersaoDoQueSeVe() == m_VersoesDosProtetores[i]) continue;
        m_VersoesDosProtetores[i] = p->VersaoDoQueSeVe();
        mudou = true;
    }
    if (!mudou) return;
    for (const int k : m_DaRaspada)
        if (size_t(k) < m_Fixas.size()) SeguirAPeca(k);
}

void SujeiraDoVeiculo::SeguirAPeca(int k) {
    Camada& c = m_Fixas[size_t(k)];
    if (!c.Fonte || !c.Render || !c.Filtro || c.Mats.empty()) return;
    if (c.Render->isForcedOff() != c.Fonte->isForcedOff()) c.Render->setForcedOff(c.Fonte->isForcedOff());
    c.Ligada = c.Fonte->enabled();
    if (const Asset<Mesh> malha = c.Fonte->mesh()) {
        if (c.Filtro->mesh() != malha) c.Filtro->setMesh(malha);
        const int n = std::max(1, malha->subMeshCount());
        // Another submesh count needs another set of materials. The records restart at false and
        // null so the loop below sends the state afresh, and the box goes out again because the
        // new materials haven't received it.
        if (size_t(n) != c.Mats.size()) {
            c.Mats = Materiais(*c.Fonte, n);
            c.SemPeca.assign(size_t(n), false);
            c.ComDano.assign(size_t(n), false);
            c.OrigemDoDano.assign(size_t(n), nullptr);
            c.Render->setMaterials(c.Mats);
            MandarACaixa(c);
        }
    }
    std::vector<Asset<Material>>& daPeca = s_DaPeca;
    daPeca.assign(c.Fonte->materials().begin(), c.Fonte->materials().end());
    for (size_t i = 0; i < c.Mats.size(); ++i) {
        Material* camada = c.Mats[i].get();
        if (!camada) continue;
        // A slot beyond the source's list counts as removed: with three submeshes and two source
        // materials, slot 2 gets _SemPeca at 1.
        const Material* s = i < daPeca.size() ? daPeca[i].get() : nullptr;
        const bool tirada = !s || KelsaVadarez::PecasDaMoto::EhMaterialDePecaTirada(s);
        if (tirada != c.SemPeca[i]) {
            c.SemPeca[i] = tirada;
            camada->setFloat(ID_SemPeca, tirada ? 1.0f : 0.0f);
        }
        const bool danificada = !tirada && EhDoDano(s);
        // A new source material needs the full copy; the same one needs just the damage values,
        // which can change from pass to pass.
        if (danificada && c.OrigemDoDano[i] != s) {
            CopiarTudo(*s, *camada);
            c.OrigemDoDano[i] = s;
        } else if (danificada) {
            for (const PropertyId& id : s_FloatsDoDano) camada->setFloat(id, s->floatValue(id));
            for (const PropertyId& id : s_VetoresDoDano) camada->setVector(id, s->vector(id));
        } else {
            // Forgetting the source makes a later return to damage start with a full copy again.
            c.OrigemDoDano[i] = nullptr;
        }
        if (danificada != c.ComDano[i]) {
            c.ComDano[i] = danificada;
            camada->setFloat(ID_ComDano, danificada ? 1.0f : 0.0f);
        }
    }
    daPeca.clear();
    AtualizarACamada(k);
}

// Sends the part's box matrix as three rows, enough for an affine transform, to every material of
// the layer.
void SujeiraDoVeiculo::MandarACaixa(const Camada& c) {
    for (const Asset<Material>& m : c.Mats) {
        if (!m) continue;
        m->setVector(ID_LinhaX, c.CaixaDaPeca.row(0));
        m->setVector(ID_LinhaY, c.CaixaDaPeca.row(1));
        m->setVector(ID_LinhaZ, c.CaixaDaPeca.row(2));
    }
}

bool SujeiraDoVeiculo::TemPecaNova() {
    std::vector<Ref<MeshRenderer>> candidatas;
    Candidatas(candidatas);
    // A candidate renderer without a layer means a part was added since the layers were built.
    return std::ranges::any_of(candidatas, [this](const Ref<MeshRenderer>& r) { return !m_ComCamada.contains(r); });
}

bool SujeiraDoVeiculo::EhDoDano(const Material* m) {
    if (!m) return false;
    if (!*s_ProcurouOShaderDoDano) {
        *s_ProcurouOShaderDoDano = true;
        *s_ShaderDoDano = Shader::find(kShaderDoDano);
    }
    if (!m->shader()) return false;
    const Asset<Shader>& achado = s_ShaderDoDano;
    // Comparing the shader object is the normal path; the name is compared only when the search
    // found none.
    if (achado) return m->shader() == achado;
    return m->shader()->name() == kShaderDoDano;
}

} // namespace KelsaLavaRapido
