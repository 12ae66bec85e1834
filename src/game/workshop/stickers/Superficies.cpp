/*
 * Decides which meshes of a motorbike or car can take stickers and turns them into surfaces that
 * stickers are projected on. Measuring stores one matrix per renderer, from its own space to the
 * vehicle's frame; the target search then filters those renderers, and the surfaces are read from
 * the targets on first use and kept. A surface sits at the same index as its target, so the two
 * lists have to match. The pose check compares stored matrices with present ones and starts a
 * rebuild when they have drifted apart. The part names and the picking list are worked out from
 * the finished surfaces.
 */
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace KelsaVadarez {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::ParaBarroDanificavel;

namespace {

// Scratch list of the pose check, which fills it, walks it and clears it again before the stickers
// are rebuilt.
Static<std::vector<Ref<Renderer>>> s_ParaMedir;

/// Gives the bars back their rotations however the measuring ends.
struct GuidaoDevolvido {
    // Without a bridge this is a default value, and the destructor still hands it to
    // DevolverGuidao.
    LqmBikeDriveSource::GuidaoGuardado guardado;
    ~GuidaoDevolvido() { LqmBikeDriveSource::DevolverGuidao(guardado); }
};

// World to frame by position and rotation alone, so that lengths stay in world units. With a frame
// at x = 3, unrotated and scaled by 2, a world point at x = 5 lands on 2, not on 1.
Mat4 SemEscala(const Transform& quadro) {
    return Mat4::trs(quadro.position(), quadro.rotation()).inverse();
}

} // namespace

// Until a frame has been measured, this object's own transform stands in for it.
Ref<Transform> AdesivosDaMoto::Quadro() const {
    return m_Quadro ? m_Quadro : transform();
}

Mat4 AdesivosDaMoto::MundoParaQuadro() const {
    return SemEscala(*Quadro());
}

// The frame has to be chosen before its inverse is taken, and the bars straightened before the
// renderers are walked. Running it again starts from empty lists.
void AdesivosDaMoto::MedirORepouso() {
    // A car looks for neither controller nor bridge, so its frame stays this object's own
    // transform.
    const Ref<Brivo_Pro::BrivoBikeController> moto =
        m_Carro ? nullptr : getInChildren<Brivo_Pro::BrivoBikeController>(Inactive::Include);
    m_Ponte = m_Carro ? nullptr : getInChildren<LqmBikeDriveSource>(Inactive::Include);
    m_Quadro = transform();
    if (moto) {
        const Brivo_Pro::BikeReferences& referencias = moto->bikeReferences;
        // The leaning node comes first because meshes below it keep the same matrix while the bike
        // leans. Only renderers under the node chosen here are measured.
        if (referencias.LeanTransform)
            m_Quadro = referencias.LeanTransform;
        else if (referencias.Rotator)
            m_Quadro = referencias.Rotator;
        m_RodaDianteira = referencias.FrontWheel;
        m_RodaTraseira = referencias.RearWheel;
    }
    m_MotoDoMundoNoAwake = SemEscala(*m_Quadro);
    m_Repouso.clear();
    m_OrdemDoRepouso.clear();
    // The bars are measured straight, as the views show them.
    const GuidaoDevolvido devolver{m_Ponte ? m_Ponte->GuidaoNoRepouso() : LqmBikeDriveSource::GuidaoGuardado{}};
    for (const Ref<MeshRenderer>& renderer : m_Quadro->getAllInChildren<MeshRenderer>(Inactive::Include)) {
        // Stickers are meshes too; measured, they could become targets for other stickers.
        if (EhAdesivo(*renderer)) continue;
        m_Repouso[renderer] = m_MotoDoMundoNoAwake * renderer->transform()->localToWorld();
        // Keeps the order of the walk, which later sets the order of the targets and thus the
        // surface indices.
        m_OrdemDoRepouso.push_back(renderer);
    }
    m_Medido = true;
}

// Climbs from the node to this object, which is left out, then joins the names in reverse: a node
// "tanque" under "corpo" gives "corpo/tanque". The path becomes part of a surface's key, so
// renaming or moving a node changes that key. This object itself gives an empty path.
std::string AdesivosDaMoto::CaminhoDe(const Transform& alvo) const {
    std::vector<std::string_view> nomes;
    for (const Transform* no = &alvo; no && no != transform().get(); no = no->parent().get())
        nomes.push_back(no->name());
    std::string caminho;
    for (auto nome = nomes.rbegin(); nome != nomes.rend(); ++nome) {
        if (!caminho.empty()) caminho += '/';
        caminho += *nome;
    }
    return caminho;
}

// Looks upwards through the parents, so a mesh at any depth below a character counts as part of
// it.
bool AdesivosDaMoto::DentroDePersonagem(const Transform& alvo) const {
    return static_cast<bool>(alvo.getInParent<onfoot::CharacterMotor>(Inactive::Include));
}

const std::vector<AdesivosDaMoto::Alvo>& AdesivosDaMoto::Alvos() {
    AcharAlvos();
    return m_Alvos;
}

// Runs once until m_AlvosProntos is cleared. It first works out which part owns which slot or
// renderer, then passes the measured renderers through a row of filters and adds one target for
// each material slot that is left.
void AdesivosDaMoto::AcharAlvos() {
    if (m_AlvosProntos) return;
    m_AlvosProntos = true;
    m_Alvos.clear();

    // The fender's damage draws no fairing of its own yet, so no target is scraped; its own renderer is skipped.
    std::map<Ref<Renderer>, Ref<ParaBarroDanificavel>> carenagens;

    // Owners are kept at two levels, the exact slot and the whole renderer. The pointers lead into
    // m_Pecas->Pecas, so that list must not change during the search.
    std::map<std::pair<Ref<Renderer>, int>, const PecaDaMoto*> donoDoSlot;
    std::map<Ref<Renderer>, const PecaDaMoto*> donoDoRenderer;
    std::vector<Ref<Transform>> opcoes;
    if (m_Pecas && !m_Pecas->Pecas.empty()) {
        // try_emplace keeps the first part that lists a slot; later claims on it are ignored.
        for (const PecaDaMoto& peca : m_Pecas->Pecas)
            for (const AlvoDaPeca& alvo : peca.Alvos)
                if (alvo.Renderer) donoDoSlot.try_emplace({alvo.Renderer, alvo.Material}, &peca);
        for (const PecaDaMoto& peca : m_Pecas->Pecas)
            for (const Ref<Renderer>& renderer : peca.Objetos) {
                if (!renderer) continue;
                const PecaDaMoto*& dono = donoDoRenderer[renderer];
                // A part drawn by the fender's damage gives way to an ordinary part on the same renderer.
                if (!dono || (dono != &peca && PecasDaMoto::EhDoParaBarro(PecasDaMoto::RendererDeReferencia(*dono))))
                    dono = &peca;
            }
        // A part that never comes off lists no objects, though its renderer is all its own: the lettering and trim
        // on a tank are the tank, so that a sticker laid on it covers them too.
        for (const auto& [slot, peca] : donoDoSlot) donoDoRenderer.try_emplace(slot.first, peca);
        // Collects the objects that belong to the parts' options. The main loop skips renderers
        // found under one of them.
        for (const PecaDaMoto& peca : m_Pecas->Pecas)
            for (const OpcaoDaPeca& opcao : peca.Opcoes)
                for (const Ref<SceneObject>& objeto : opcao.Objetos)
                    if (objeto) opcoes.push_back(objeto->transform());
    }
    // An empty list switches this filter off, so a car that reports no LOD 0 renderers keeps all
    // its candidates.
    std::vector<Ref<Renderer>> lod0;
    if (m_Carro)
        for (const Ref<Renderer>& renderer : m_Carro->RenderersDoLod0())
            if (renderer) lod0.push_back(renderer);
    // The coarser models drawn from afar: a sticker laid on one would be the part it covers most, and then be seen
    // only from afar.
    std::set<Ref<Renderer>> distantes;
    for (const Ref<LodGroup>& grupo : getAllInChildren<LodGroup>(Inactive::Include)) {
        const std::vector<LodLevel>& niveis = grupo->levels();
        // Starting at 1 means front() is read only when the group has a level 0. A renderer listed
        // in both levels 0 and 1 is not counted as distant, since it is also drawn close up.
        for (size_t nivel = 1; nivel < niveis.size(); ++nivel)
            for (const Ref<Renderer>& renderer : niveis[nivel].renderers)
                if (renderer && std::ranges::find(niveis.front().renderers, renderer) == niveis.front().renderers.end())
                    distantes.insert(renderer);
    }

    for (const Ref<Renderer>& base : m_OrdemDoRepouso) {
        // The cast is unchecked, so the test of the kind must come before it.
        const Ref<MeshRenderer> renderer = base && base->kind() == RendererKind::Mesh
                                               ? Ref<MeshRenderer>(static_cast<MeshRenderer*>(base.get()))
                                               : nullptr;
        if (!renderer) continue;
        const Transform& lugar = *renderer->transform();
        if (distantes.contains(base)) continue;
        if (m_Carro) {
            if (!lod0.empty() && std::ranges::find(lod0, base) == lod0.end()) continue;
            if (m_Carro->EhDeRodaOuSom(*renderer->object())) continue;
        }
        // The fender's licence plate, which its damage may switch off, has no component of its own yet.
        if (!renderer->enabled()) continue;
        if (!renderer->object()->activeInHierarchy()) continue;
        if (EhAdesivo(*renderer)) continue;
        // Wheels turn against the frame while a surface keeps one fixed matrix, so meshes under
        // them are left out. A wheel that was never set filters nothing.
        if ((m_RodaDianteira && lugar.isChildOf(m_RodaDianteira.get())) ||
            (m_RodaTraseira && lugar.isChildOf(m_RodaTraseira.get())))
            continue;
        if (DentroDePersonagem(lugar)) continue;
        if (renderer->get<ParaBarroDanificavel>()) continue;
        if (std::ranges::any_of(opcoes,
                                [&](const Ref<Transform>& opcao) { return opcao && lugar.isChildOf(opcao.get()); }))
            continue;
        const Asset<Mesh> malha = renderer->mesh();
        if (!malha) continue;

        // With a parts component the materials come from its originals, so the transparency test
        // below does not depend on what the renderer wears at the moment.
        const std::vector<Asset<Material>> materiais =
            m_Pecas ? m_Pecas->MateriaisOriginais(renderer) : renderer->materials();
        const auto carenagem = carenagens.find(renderer);
        // A slot needs both a submesh and a material: 3 submeshes with 2 materials give slots 0
        // and 1.
        const int slots = std::min(malha->subMeshCount(), static_cast<int>(materiais.size()));
        for (int i = 0; i < slots; ++i) {
            const Asset<Material>& material = materiais[i];
            if (!material) continue;
            // A see-through slot is dropped, except when its material is the one for a part taken
            // off; that slot stays a target.
            if (PecasDaMoto::Transparente(*material) && !PecasDaMoto::EhMaterialDePecaTirada(material.get())) continue;
            Alvo alvo;
            alvo.Renderer = renderer;
            alvo.Malha = malha;
            alvo.Submalha = i;
            if (carenagem != carenagens.end()) alvo.Esmeril = carenagem->second;
            const PecaDaMoto* peca = nullptr;
            // The exact slot wins over the renderer's owner. If slot 0 is listed by one part and
            // slot 2 by none, slot 2 goes to whichever part owns the whole renderer. With no owner
            // at either level the target has no part id.
            if (const auto slot = donoDoSlot.find({base, i}); slot != donoDoSlot.end())
                peca = slot->second;
            else if (const auto dono = donoDoRenderer.find(base); dono != donoDoRenderer.end())
                peca = dono->second;
            if (peca) {
                alvo.PecaId = peca->Id;
                alvo.PecaNome = peca->Nome;
            }
            m_Alvos.push_back(std::move(alvo));
        }
    }
}

// Built on the first call and kept while m_TemSuperficies is set. A target that can't be read
// leaves a null entry rather than a gap, so that indices still match m_Alvos; whoever walks the
// list must test each pointer.
ProjecaoDeAdesivo::Superficies& AdesivosDaMoto::Superficies() {
    if (m_TemSuperficies) return m_Superficies;
    AcharAlvos();
    m_Superficies.clear();
    m_Superficies.reserve(m_Alvos.size());
    // Shared by all the reads of this build, as several targets can be submeshes of one mesh.
    MalhasLidas lidas;
    for (int i = 0; i < static_cast<int>(m_Alvos.size()); ++i) {
        const Alvo& alvo = m_Alvos[i];
        std::unique_ptr<ProjecaoDeAdesivo::Superficie> superficie;
        // A mesh that throws loses only its own surface; the others are still read.
        try {
            superficie = Ler(alvo, i, lidas);
        } catch (const std::exception& erro) {
            Log::warning("[Adesivos] nao li a malha de '{}': {}", alvo.Renderer ? alvo.Renderer->name() : "?",
                         erro.what());
            superficie = nullptr;
        }
        m_Superficies.push_back(std::move(superficie));
    }
    m_TemSuperficies = true;
    return m_Superficies;
}

// Gives null when there is no mesh or renderer, when the vertices have been released or when the
// submesh is out of range. Triangles that don't fit the vertices throw instead, and Superficies()
// logs that and stores null.
std::unique_ptr<ProjecaoDeAdesivo::Superficie> AdesivosDaMoto::Ler(const Alvo& alvo, int indice, MalhasLidas& lidas) {
    if (!alvo.Malha || !alvo.Renderer) return nullptr;
    const Mesh& malha = *alvo.Malha;
    if (malha.verticesReleased()) {
        Log::warning("[Adesivos] a malha '{}' ({}) nao tem Read/Write: sem adesivo nela. Tools/Moto/Adesivos: liberar "
                     "a leitura das malhas.",
                     malha.name(), alvo.Renderer->name());
        return nullptr;
    }
    if (alvo.Submalha < 0 || alvo.Submalha >= malha.subMeshCount()) return nullptr;

    const auto& [pontos, normais] = ProjecaoDeAdesivo::PontosDaMalha(malha, lidas);
    const std::vector<uint32_t>& triangulos = malha.triangles(alvo.Submalha);
    const size_t vertices = pontos->size();
    // Checked once here, before the indices are stored beside the points: with 100 vertices, 99 is
    // the last index that passes.
    if (std::ranges::any_of(triangulos, [vertices](uint32_t i) { return i >= vertices; }))
        throw std::runtime_error("um triangulo aponta para fora dos vertices");

    const Ref<Renderer> base(alvo.Renderer.get());
    auto repouso = m_Repouso.find(base);
    if (repouso == m_Repouso.end()) {
        // It appeared after the vehicle was measured: measured now, from the frame's present pose.
        repouso = m_Repouso.emplace(base, MundoParaQuadro() * alvo.Renderer->transform()->localToWorld()).first;
        // Joins the order list as well, so that the pose check measures it again and the vehicle's
        // box takes it in.
        m_OrdemDoRepouso.push_back(base);
    }
    const Mat4& matriz = repouso->second;

    auto superficie = std::make_unique<ProjecaoDeAdesivo::Superficie>();
    superficie->Indice = indice;
    superficie->Vertices = pontos;
    superficie->Normais = normais;
    superficie->Triangulos = triangulos;
    superficie->MotoDoLocal = matriz;
    // The mean of the three axis scales: 0.01, 0.01 and 0.04 give 0.02. The floor keeps the result
    // above zero for a mesh scaled down to nothing.
    const float escala = (matriz.transformVector({1, 0, 0}).length() + matriz.transformVector({0, 1, 0}).length() +
                          matriz.transformVector({0, 0, 1}).length()) /
                         3;
    superficie->MetrosPorUnidade = std::max(escala, 0.000001f);
    // A negative determinant means an odd number of flipped axes, as with a scale of (-1, 1, 1),
    // which also reverses the winding of the triangles.
    superficie->Espelhada = matriz.determinant() < 0;
    // The prefixes keep the two kinds of key apart: "i:corpo/tanque#2" names submesh 2 of one
    // mesh, while "p:" and an id name a part that may span several surfaces.
    superficie->ChaveBase = "i:" + CaminhoDe(*alvo.Renderer->transform()) + "#" + std::to_string(alvo.Submalha);
    if (alvo.PecaId) {
        superficie->ChaveDaPeca = "p:" + *alvo.PecaId;
        superficie->NomeDaPeca = alvo.PecaNome;
    }
    return superficie;
}

// Finds the largest shift of any target between its stored matrix and its present one. Below
// k_Deriva nothing changes; from there on the whole vehicle is measured again. It does nothing
// before the first measuring or while MontandoAosPoucos() holds.
void AdesivosDaMoto::ConferirORepouso() {
    if (!m_Quadro || MontandoAosPoucos() || !m_Medido) return;
    AcharAlvos();
    const Mat4 agora = MundoParaQuadro();
    float maior = 0;
    Ref<Renderer> quem;
    for (const Alvo& alvo : m_Alvos) {
        if (!alvo.Renderer) continue;
        const Ref<Renderer> base(alvo.Renderer.get());
        const auto repouso = m_Repouso.find(base);
        if (repouso == m_Repouso.end()) continue;
        const Bounds caixa = alvo.Malha ? alvo.Malha->bounds() : Bounds({}, Vec3(0.01f, 0.01f, 0.01f));
        const Mat4 presente = agora * alvo.Renderer->transform()->localToWorld();
        // A mesh that turns about its own pivot leaves its origin in place, so two opposite
        // corners of its box are compared instead.
        for (const Vec3 canto : {caixa.center - caixa.extents, caixa.center + caixa.extents}) {
            const float distancia = (repouso->second.transformPoint(canto) - presente.transformPoint(canto)).length();
            if (distancia > maior) {
                maior = distancia;
                quem = base;
            }
        }
    }
    if (maior < k_Deriva) return;
    std::vector<Ref<Renderer>>& medir = s_ParaMedir;
    medir.assign(m_OrdemDoRepouso.begin(), m_OrdemDoRepouso.end());
    // All the measured renderers are renewed, not just the one that moved most, and against the
    // same frame pose, so that the matrices agree with one another.
    for (const Ref<Renderer>& renderer : medir)
        if (renderer) m_Repouso[renderer] = agora * renderer->transform()->localToWorld();
    medir.clear();
    Log::info("[Adesivos] a pose da moto mudou desde que ela nasceu ({} mm em '{}'): medida de novo e adesivos "
              "refeitos para bater com a vista.",
              math::roundToInt(maior * 1000), quem ? quem->name() : std::string("?"));
    // A surface copies its matrix when it is read, so the old ones must go before Montar, or the
    // stickers would be laid out on the former pose.
    SoltarSuperficies();
    Montar(false);
}

// The returned pose is dropped on purpose: the bars are to stay straight here, while measuring
// gives them back. Bars left turned would show up as drift in the pose check.
void AdesivosDaMoto::EndireitarGuidao() {
    if (m_Ponte) (void)m_Ponte->GuidaoNoRepouso();
}

// Joins the mesh boxes in the frame's space, at the rest pose. Hidden meshes, characters and
// stickers don't count. If nothing is left, a fixed box is given, so callers have a size to divide
// by.
Bounds AdesivosDaMoto::CaixaDaMoto() const {
    Bounds caixa;
    bool algum = false;
    for (const Ref<Renderer>& renderer : m_OrdemDoRepouso) {
        if (!renderer || !renderer->enabled() || !renderer->object()->activeInHierarchy()) continue;
        if (DentroDePersonagem(*renderer->transform()) || EhAdesivo(*renderer)) continue;
        const Asset<Mesh> malha = renderer->mesh();
        if (!malha) continue;
        const auto repouso = m_Repouso.find(renderer);
        if (repouso == m_Repouso.end()) continue;
        const Bounds limites = malha->bounds();
        // All eight corners are needed because a turned box no longer lines up with the frame's
        // axes.
        for (int canto = 0; canto < 8; ++canto) {
            const Vec3 ponto = repouso->second.transformPoint(limites.corner(canto));
            // The first corner starts the box; growing it from an empty one would pull in the
            // origin.
            if (!algum)
                caixa = Bounds(ponto, {});
            else
                caixa.encapsulate(ponto);
            algum = true;
        }
    }
    return algum ? caixa : Bounds({0, 0.6f, 0}, {0.8f, 1.2f, 2.0f});
}

// Turns two corners into origin and size: (-0.4, 0.2) to (0.6, 1.0) becomes x -0.4, y 0.2, width
// 1.0, height 0.8. A view without any surface gets a fixed rectangle.
Rect AdesivosDaMoto::LatariaNaVista(int vista) {
    Vec3 minimo, maximo;
    if (!ProjecaoDeAdesivo::Caixa(Superficies(), vista, minimo, maximo)) return {-0.3f, 0.5f, 0.6f, 0.4f};
    return {minimo.x, minimo.y, maximo.x - minimo.x, maximo.y - minimo.y};
}

// The list may hold nothing but null entries, so its length alone doesn't answer this.
bool AdesivosDaMoto::TemLataria() {
    return std::ranges::any_of(Superficies(), [](const auto& superficie) { return superficie != nullptr; });
}

// The first use of a name stays bare and later ones are numbered from 2: "Tanque", "Tanque 2". The
// counter must be shared by the whole list being named.
std::string AdesivosDaMoto::Numerar(std::string_view nome, std::map<std::string, int, std::less<>>& contador) {
    const std::string base = nome.empty() ? std::string("Peça") : std::string(nome);
    const int vezes = ++contador[base];
    return vezes == 1 ? base : base + " " + std::to_string(vezes);
}

// A keyed part uses its own name, or "Peça" when that is missing. Any other piece is named after
// where its island lies in the vehicle's box.
std::string AdesivosDaMoto::NomeDe(const ProjecaoDeAdesivo::Superficies& superficies,
                                   const ProjecaoDeAdesivo::PecaSob& peca, const Bounds& caixa) {
    if (peca.Superficie < 0 || peca.Superficie >= static_cast<int>(superficies.size()) || !superficies[peca.Superficie])
        return "Peça";
    ProjecaoDeAdesivo::Superficie& superficie = *superficies[peca.Superficie];
    if (superficie.ChaveDaPeca)
        return superficie.NomeDaPeca && !superficie.NomeDaPeca->empty() ? *superficie.NomeDaPeca : "Peça";
    const Vec3 centro = ProjecaoDeAdesivo::CentroDaIlha(&superficie, peca.Ilha);
    // Runs from 0 at the bottom of the box to 1 at the top. In a box from 0.2 to 1.2, a centre at
    // 0.45 gives 0.25 and is "Peça de baixo", however far forward it lies, because height is
    // tested first.
    const float altura = (centro.y - caixa.min().y) / std::max(caixa.size().y, 0.001f);
    if (altura < 0.3f) return "Peça de baixo";
    // Runs from -1 at the back to 1 at the front, with 0 in the middle.
    const float frente = (centro.z - caixa.center.z) / std::max(caixa.extents.z, 0.001f);
    if (frente > 0.4f) return "Peça da frente";
    if (frente < -0.4f) return "Peça de trás";
    return altura > 0.75f ? "Peça de cima" : "Peça do meio";
}

// Lists the pieces under the sticker first, marked true, then the other keyed parts that have a
// centre in its view, marked false, up to `maximo`. Both passes share one counter, so equal names
// are numbered across the whole list. Without a sticker the list comes back empty, though the box
// is still measured.
void AdesivosDaMoto::PecasParaEscolher(const AdesivoDaMoto* adesivo, std::vector<PecaParaEscolher>& saida, int maximo) {
    saida.clear();
    ProjecaoDeAdesivo::Superficies& superficies = Superficies();
    const std::string emUso = PecaDe(adesivo);
    std::map<std::string, int, std::less<>> contador;
    if (!m_TemCaixa) {
        m_Caixa = CaixaDaMoto();
        m_TemCaixa = true;
    }
    if (!adesivo) return;
    const auto tem = [&](std::string_view chave) {
        return std::ranges::any_of(saida, [&](const PecaParaEscolher& peca) { return peca.Chave == chave; });
    };
    // The last projection's pieces belong to one sticker; for any other they would be the wrong
    // ones.
    if (adesivo == m_DonoDasUltimas) {
        int total = 0;
        for (const ProjecaoDeAdesivo::PecaSob& peca : m_UltimasPecas) total += peca.Celulas;
        // A piece needs 3% of the covered cells and at least 2: of 200 cells that is 6, of 40 it
        // is 2. The piece in use is listed even below that.
        const float limiar = std::max(2.0f, 0.03f * static_cast<float>(total));
        for (const ProjecaoDeAdesivo::PecaSob& peca : m_UltimasPecas) {
            if (static_cast<int>(saida.size()) >= maximo) break;
            if (static_cast<float>(peca.Celulas) < limiar && peca.Chave != emUso) continue;
            saida.push_back({peca.Chave, Numerar(NomeDe(superficies, peca, m_Caixa), contador), true});
        }
    }
    std::set<std::string, std::less<>> vistas;
    for (const auto& superficie : superficies) {
        if (static_cast<int>(saida.size()) >= maximo) break;
        if (!superficie || !superficie->ChaveDaPeca) continue;
        const std::string& chave = *superficie->ChaveDaPeca;
        // A part can have many surfaces with the same key. The set stops repeats within this pass,
        // and tem() stops parts already listed by the first.
        if (!vistas.insert(chave).second || tem(chave)) continue;
        Vec2 centro;
        if (!ProjecaoDeAdesivo::CentroNaVista(superficies, chave, adesivo->QualVista(), centro)) continue;
        saida.push_back({chave, Numerar(superficie->NomeDaPeca.value_or(std::string()), contador), false});
    }
}

// Takes the name from the picking list when it can, so that label and number agree with what is
// offered there. Otherwise it gives the part's bare name, or "Peça" if the key matches no part.
std::string AdesivosDaMoto::NomeDaPecaDe(const AdesivoDaMoto* adesivo) {
    const std::string emUso = PecaDe(adesivo);
    if (emUso.empty()) return {};
    if (adesivo == m_DonoDasUltimas) {
        std::vector<PecaParaEscolher> lista;
        PecasParaEscolher(adesivo, lista, 32);
        for (const PecaParaEscolher& peca : lista)
            if (peca.Chave == emUso) return peca.Nome;
    }
    for (const auto& superficie : Superficies())
        if (superficie && superficie->ChaveDaPeca == emUso) return superficie->NomeDaPeca.value_or(std::string());
    return "Peça";
}

bool AdesivosDaMoto::CentroDaPeca(std::string_view chave, int vista, Vec2& centro) {
    return ProjecaoDeAdesivo::CentroNaVista(Superficies(), chave, vista, centro);
}

} // namespace KelsaVadarez
