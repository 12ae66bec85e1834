/*
 * Stores a helmet's stickers and shows them on its surfaces. The lists are kept as JSON text in
 * the settings, one entry for each owner and helmet model. For mounting, AcharSuperficies reads
 * the helmet's submeshes as surfaces, Cortar projects a sticker on them and fills one mesh object
 * for each surface it hits, and AplicarTextura adds the picture when it arrives. Sincronizar lets
 * a piece show only while its picture is ready and the renderer under it is shown. De must bind
 * m_Pecas first, since Atualizar does nothing without it.
 */
#include "game/character/outfit/AdesivosDoCapacete.h"

#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/workshop/ImagensDaVadarez.h"

#include <stdexcept>

namespace KelsaPersonagem {

using KelsaVadarez::ImagensDaVadarez;

namespace {

Static<Asset<Material>> s_Modelo;
// Set at the first search, found or not, so that a missing template is not searched for and warned
// about with each new material.
Static<bool> s_ProcurouModelo{false};
/// The projection's output, one piece a surface, shared by every helmet; it only grows.
Static<std::vector<KelsaVadarez::ProjecaoDeAdesivo::Pedaco>> s_Saida;

const PropertyId k_Superficie{"_Surface"};
const PropertyId k_PassoDeProfundidade{"DepthOnly"};
const PropertyId k_PassoDeNormais{"DepthNormals"};
const PropertyId k_PassoDeMovimento{"MotionVectors"};

// Sticker pieces are themselves renderers in the helmet's hierarchy, so scans of it know them by
// name and skip them; otherwise stickers would be cut onto stickers.
bool EhPedaco(const SceneEntity& entidade) {
    return entidade.name() == AdesivosDoCapacete::k_NomeDoPedaco;
}

/// Into the piece's own array, grown with room to spare, so that a drag soon stops allocating.
template <class T> void CopiarComFolga(std::vector<T>& para, const std::vector<T>& de) {
    // With too little capacity, 100 elements reserve 150, and later refills of up to 150 reuse the
    // same memory.
    if (para.capacity() < de.size()) para.reserve(de.size() + de.size() / 2);
    para.assign(de.begin(), de.end());
}

/// The one-draw stand-in lies under the full shell: stickers go on the full one and show over both.
bool EhDoLeve(const PecasDoCapacete& pecas, const Renderer& renderer) {
    return std::ranges::any_of(pecas.RenderersDoLeve(),
                               [&](const Ref<Renderer>& leve) { return leve.get() == &renderer; });
}

// Either sign is enough: a queue of 2500 or more, or a surface value above 0.5. The answer decides
// in PedacoDe which of a sticker's two materials its piece gets.
bool Transparente(const Material& material) {
    return material.queue() > 2499 || (material.has(k_Superficie) && material.floatValue(k_Superficie) > 0.5f);
}

} // namespace

void AdesivosDoCapacete::NoBoot() {
    s_Modelo = nullptr;
    s_ProcurouModelo = false;
}

// ---- The stored lists.

std::string AdesivosDoCapacete::Chave(DonoDoCapacete dono, std::string_view modelo) {
    return std::string(k_Chave) + CatalogoDeCapacetes::NomeDo(dono) + "." + std::string(modelo);
}

// Clears the binding to a named piece whatever was stored, and keeps the size within k_Menor and
// k_Maior. A size that is still NaN skips the clamp.
void AdesivosDoCapacete::Ajeitar(Adesivo& adesivo) {
    adesivo.Normalizar();
    adesivo.Peca.clear();
    adesivo.Onde = 1;
    adesivo.PecaFixa = false;
    if (!std::isnan(adesivo.Tamanho)) adesivo.Tamanho = math::clamp(adesivo.Tamanho, k_Menor, k_Maior);
}

// No model, no text and no "Adesivos" member all give an empty list silently; only text that is
// broken or of the wrong shape is warned about.
AdesivosDoCapacete::ListaDeAdesivos AdesivosDoCapacete::Ler(DonoDoCapacete dono, std::string_view modelo) {
    ListaDeAdesivos lidos;
    if (modelo.empty()) return lidos;
    const std::string texto = Settings::getString(Chave(dono, modelo));
    if (texto.empty()) return lidos;
    const Result<engine::Json> valor = engine::Json::parse(texto);
    const engine::Json* lista = valor && valor->isObject() ? valor->find("Adesivos") : nullptr;
    // A value that is no wrapper at all is as broken as text that does not parse.
    if (!valor || !valor->isObject() || (lista && !lista->isArray())) {
        Log::warning("[Capacete] adesivos de {} estragados: {}", modelo,
                     !valor               ? valor.error()
                     : !valor->isObject() ? std::string("nao e um objeto")
                                          : std::string("Adesivos nao e uma lista"));
        return lidos;
    }
    if (!lista) return lidos;
    for (const std::shared_ptr<Adesivo>& adesivo : KelsaVadarez::adesivos::Ler(*lista)) {
        if (!adesivo || !adesivo->Valido()) continue;
        Ajeitar(*adesivo);
        lidos.push_back(adesivo);
        // Only kept stickers count towards the limit, so null and invalid entries use up no place.
        if (static_cast<int>(lidos.size()) == k_Maximo) break;
    }
    return lidos;
}

bool AdesivosDoCapacete::Tem(DonoDoCapacete dono, std::string_view modelo) {
    return !Ler(dono, modelo).empty();
}

// Empty text means that no valid sticker is left, and Gravar answers it by removing the key
// instead of storing an empty list.
std::string AdesivosDoCapacete::Json(const ListaDeAdesivos& adesivos) {
    ListaDeAdesivos validos;
    for (const std::shared_ptr<Adesivo>& adesivo : adesivos)
        if (adesivo && adesivo->Valido()) validos.push_back(adesivo->Copia());
    if (validos.empty()) return {};
    engine::Json raiz = engine::Json::object();
    raiz.add("Adesivos", KelsaVadarez::adesivos::Escrever(validos));
    return raiz.write();
}

void AdesivosDoCapacete::Gravar(DonoDoCapacete dono, std::string_view modelo, const ListaDeAdesivos& adesivos) {
    if (modelo.empty()) return;
    const std::string texto = Json(adesivos);
    if (texto.empty())
        Settings::remove(Chave(dono, modelo));
    else
        Settings::setString(Chave(dono, modelo), texto);
    Settings::save();
}

// Each sticker is copied, so edits to the result do not reach the source. Null entries are
// dropped, which may shift the positions after them.
AdesivosDoCapacete::ListaDeAdesivos AdesivosDoCapacete::Copiar(const ListaDeAdesivos& adesivos) {
    ListaDeAdesivos copias;
    for (const std::shared_ptr<Adesivo>& adesivo : adesivos)
        if (adesivo) copias.push_back(adesivo->Copia());
    return copias;
}

bool AdesivosDoCapacete::CaixaDoCapacete(const PecasDoCapacete* pecas, Bounds& caixa) {
    caixa = {};
    if (!pecas) return false;
    const Mat4 paraOCapacete = pecas->transform()->worldToLocal();
    bool achou = false;
    for (const Ref<Renderer>& renderer : pecas->getAllInChildren<Renderer>(Inactive::Include)) {
        if (EhPedaco(*renderer) || EhDoLeve(*pecas, *renderer) || !renderer->mesh()) continue;
        const Mat4 matriz = paraOCapacete * renderer->transform()->localToWorld();
        const Bounds local = renderer->mesh()->bounds();
        for (int canto = 0; canto < 8; ++canto) {
            const Vec3 ponto = matriz.transformPoint(local.corner(canto));
            if (!achou) {
                // The first point starts the box, so that the default box's own contents do not
                // widen it.
                caixa = Bounds(ponto, {});
                achou = true;
            } else {
                caixa.encapsulate(ponto);
            }
        }
    }
    return achou;
}

// Gives the span of the box along an axis. With centre (0, 1, 0), extents (2, 3, 4) and axis (0,
// 1, 0), c is 1 and r is 3, so the span runs from -2 to 4. The axis must have unit length for the
// result to be a distance.
void AdesivosDoCapacete::Faixa(const Bounds& caixa, Vec3 eixo, float& menor, float& maior) {
    const float c = dot(caixa.center, eixo);
    const float r =
        std::abs(eixo.x) * caixa.extents.x + std::abs(eixo.y) * caixa.extents.y + std::abs(eixo.z) * caixa.extents.z;
    menor = c - r;
    maior = c + r;
}

// Gives the helmet's sticker component, adding it on first request, and binds the helmet it works
// on.
Ref<AdesivosDoCapacete> AdesivosDoCapacete::De(Ref<PecasDoCapacete> pecas) {
    if (!pecas) return nullptr;
    Ref<AdesivosDoCapacete> adesivos = pecas->get<AdesivosDoCapacete>();
    if (!adesivos) adesivos = pecas->add<AdesivosDoCapacete>();
    adesivos->m_Pecas = pecas;
    return adesivos;
}

// The stored list is read before De is called, so a helmet without stickers gets no component.
Ref<AdesivosDoCapacete> AdesivosDoCapacete::Instalar(Ref<PecasDoCapacete> pecas, DonoDoCapacete dono) {
    if (!pecas || pecas->Modelo().Id.empty()) return nullptr;
    const ListaDeAdesivos lista = Ler(dono, pecas->Modelo().Id);
    if (lista.empty()) return nullptr;
    const Ref<AdesivosDoCapacete> adesivos = De(pecas);
    adesivos->Carregar(lista);
    return adesivos;
}

Ref<AdesivosDoCapacete> AdesivosDoCapacete::Instalar(PecasDoCapacete& pecas, DonoDoCapacete dono) {
    return Instalar(Ref<PecasDoCapacete>(&pecas), dono);
}

// ---- Mounting.

void AdesivosDoCapacete::onDestroy() {
    DesmontarTodos();
}

// With nothing mounted the component switches itself off and costs no more updates; Cortar
// switches it on again.
void AdesivosDoCapacete::onLateUpdate() {
    if (m_Montados.empty()) {
        setEnabled(false);
        return;
    }
    Sincronizar();
}

void AdesivosDoCapacete::Carregar(const ListaDeAdesivos& adesivos) {
    DesmontarTodos();
    for (const std::shared_ptr<Adesivo>& adesivo : adesivos)
        if (adesivo && adesivo->Valido()) Atualizar(adesivo);
    // Done last, because Camadas sets queues only for stickers that are already mounted.
    Camadas(adesivos);
}

// m_Alvos and m_Superficies match index for index, and that index also names the surface in the
// projection's output and in each mounted piece. The flag is set first, so a helmet without usable
// surfaces is not scanned again on every cut.
void AdesivosDoCapacete::AcharSuperficies() {
    if (m_TemSuperficies || !m_Pecas) return;
    m_TemSuperficies = true;
    m_Alvos.clear();
    m_Superficies.clear();
    for (const Ref<MeshRenderer>& renderer : m_Pecas->getAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (EhPedaco(*renderer) || EhDoLeve(*m_Pecas, *renderer) || renderer->name().starts_with("Forro ")) continue;
        const Asset<Mesh> malha = renderer->mesh();
        if (!malha) continue;
        // The smaller count is used, so neither a submesh without a material slot nor a spare
        // material is indexed out of range.
        const int slots = std::min(malha->subMeshCount(), static_cast<int>(renderer->materials().size()));
        for (int j = 0; j < slots; ++j)
            if (const Asset<Material>& material = renderer->materials()[j])
                m_Alvos.push_back({renderer, malha, j, Transparente(*material)});
    }
    Projecao::MalhasLidas lidas;
    for (int i = 0; i < static_cast<int>(m_Alvos.size()); ++i) {
        const Alvo& alvo = m_Alvos[i];
        std::unique_ptr<Projecao::Superficie> superficie;
        try {
            superficie = LerSuperficie(alvo, i, lidas);
        } catch (const std::exception& erro) {
            Log::warning("[Capacete] nao li a malha de '{}' para os adesivos: {}", alvo.Renderer->name(), erro.what());
        }
        // Pushed even when null: an unreadable surface must keep its place, or all later indices
        // would point to the wrong target.
        m_Superficies.push_back(std::move(superficie));
    }
}

// Null means that this surface takes no stickers. An index beyond the vertices is thrown instead,
// and AcharSuperficies catches and logs it so that the other surfaces are still read.
std::unique_ptr<AdesivosDoCapacete::Projecao::Superficie>
AdesivosDoCapacete::LerSuperficie(const Alvo& alvo, int indice, Projecao::MalhasLidas& lidas) {
    const Mesh& malha = *alvo.Malha;
    if (malha.verticesReleased()) {
        Log::warning("[Capacete] a malha '{}' ({}) nao tem Read/Write: sem adesivo nela (ligue no .meta do FBX).",
                     malha.name(), alvo.Renderer->name());
        return nullptr;
    }
    if (alvo.Submalha < 0 || alvo.Submalha >= malha.subMeshCount()) return nullptr;
    const auto& [pontos, normais] = Projecao::PontosDaMalha(malha, lidas);
    const std::vector<uint32_t>& triangulos = malha.triangles(alvo.Submalha);
    if (triangulos.size() % 3 != 0) return nullptr;
    const size_t vertices = pontos->size();
    if (std::ranges::any_of(triangulos, [vertices](uint32_t i) { return i >= vertices; }))
        throw std::runtime_error("um triangulo aponta para fora dos vertices");

    // Leads from the renderer's local space through the world into the helmet's, so where the
    // helmet stands cancels out. It records how the renderer sits on the helmet at the time of
    // this read.
    const Mat4 matriz = m_Pecas->transform()->worldToLocal() * alvo.Renderer->transform()->localToWorld();
    auto superficie = std::make_unique<Projecao::Superficie>();
    superficie->Indice = indice;
    superficie->Vertices = pontos;
    superficie->Normais = normais;
    superficie->Triangulos = triangulos;
    superficie->MotoDoLocal = matriz;
    // The mean length of the three transformed unit axes: scales of 1, 2 and 3 give 2. The floor
    // below keeps the value above zero even for a collapsed matrix.
    const float escala = (matriz.transformVector({1, 0, 0}).length() + matriz.transformVector({0, 1, 0}).length() +
                          matriz.transformVector({0, 0, 1}).length()) /
                         3;
    superficie->MetrosPorUnidade = std::max(escala, 0.000001f);
    // A negative determinant means that the matrix mirrors, which reverses the winding of the
    // triangles.
    superficie->Espelhada = matriz.determinant() < 0;
    superficie->ChaveBase = "i:" + alvo.Renderer->name() + "#" + std::to_string(alvo.Submalha);
    return superficie;
}

// Having targets is not enough; at least one of them must have been read as a surface.
bool AdesivosDoCapacete::TemLataria() {
    AcharSuperficies();
    return std::ranges::any_of(m_Superficies, [](const auto& superficie) { return superficie != nullptr; });
}

// Mounts a sticker, or brings a mounted one up to date, and returns how many triangles its cut
// has. The picture is requested only if it changed, while the cut is made anew on each call, which
// is what a drag needs.
int AdesivosDoCapacete::Atualizar(const std::shared_ptr<Adesivo>& adesivo) {
    if (!adesivo || !m_Pecas) return 0;
    adesivo->Onde = 1;
    adesivo->Peca.clear();
    adesivo->PecaFixa = false;
    AcharSuperficies();
    auto [lugar, novo] = m_Montados.try_emplace(adesivo.get());
    Montado& montado = lugar->second;
    if (novo) {
        // The map is keyed by the sticker's address. Holding the shared pointer keeps that address
        // from being freed and reused while the sticker is mounted.
        montado.Dados = adesivo;
        m_Ordem.push_back(adesivo.get());
    }
    if (montado.Imagem != adesivo->Imagem || !montado.Material) {
        montado.Imagem = adesivo->Imagem;
        // Until the new picture arrives the pieces stay hidden, so the former picture is not shown
        // in its place.
        montado.Pronto = false;
        montado.Textura = nullptr;
        if (!montado.Material) montado.Material = NovoMaterial(false);
        if (!montado.MaterialSobreVidro) montado.MaterialSobreVidro = NovoMaterial(true);
        const Ref<AdesivosDoCapacete> eu(this);
        const Adesivo* chave = adesivo.get();
        ImagensDaVadarez::CarregarAdesivo(
            montado.Imagem, [eu, chave, geracao = m_Geracao, imagem = montado.Imagem](Asset<Texture> textura) {
                // A late answer for a sticker taken off, or for a picture it no longer shows, is dropped.
                if (!eu || eu->m_Geracao != geracao) return;
                const auto achado = eu->m_Montados.find(chave);
                if (achado == eu->m_Montados.end() || !achado->second.Material || achado->second.Imagem != imagem)
                    return;
                eu->AplicarTextura(achado->second, std::move(textura));
            });
    }
    return Cortar(montado);
}

// Shows a picture the caller already has, without waiting for the one Atualizar requests. Layers
// then follow the order of mounting.
int AdesivosDoCapacete::MontarComTextura(const std::shared_ptr<Adesivo>& adesivo, const Asset<Texture>& textura) {
    const int triangulos = Atualizar(adesivo);
    if (const auto achado = m_Montados.find(adesivo.get()); achado != m_Montados.end())
        AplicarTextura(achado->second, textura);
    std::vector<std::shared_ptr<Adesivo>> ordem;
    for (const Adesivo* montado : m_Ordem) ordem.push_back(m_Montados.at(montado).Dados);
    Camadas(ordem);
    return triangulos;
}

// A null texture leaves the sticker mounted but hidden. Both materials get the picture, since one
// sticker may lie partly on an opaque surface and partly on glass.
void AdesivosDoCapacete::AplicarTextura(Montado& montado, Asset<Texture> textura) {
    montado.Textura = std::move(textura);
    montado.Pronto = static_cast<bool>(montado.Textura);
    if (montado.Textura) {
        montado.Material->setBaseMap(montado.Textura);
        montado.MaterialSobreVidro->setBaseMap(montado.Textura);
    }
    Sincronizar();
}

// Marks all the sticker's pieces as unfilled, refills those on surfaces the projection hit and
// empties the rest. Emptied pieces keep their objects, so a sticker dragged back onto a surface
// reuses them.
int AdesivosDoCapacete::Cortar(Montado& montado) {
    std::vector<Projecao::Pedaco>& saida = *s_Saida;
    // The shared buffer may be longer than this helmet's list, which is why the loop below stops
    // at the number of surfaces and not at the buffer's size.
    if (saida.size() < m_Superficies.size()) saida.resize(m_Superficies.size());
    Projecao::Gerar(m_Superficies, montado.Dados.get(), saida);
    for (PedacoMontado& pedaco : montado.Pedacos) pedaco.Cheio = false;
    int triangulos = 0;
    for (size_t i = 0; i < m_Superficies.size(); ++i) {
        const Projecao::Pedaco& feito = saida[i];
        if (feito.Vazio()) continue;
        PedacoMontado* pedaco = PedacoDe(montado, static_cast<int>(i));
        if (!pedaco) continue;
        // Refilled in place while the player drags: the engine picks 16- or 32-bit indices by the vertex count.
        MeshData& malha = pedaco->Malha->edit();
        malha.clear();
        CopiarComFolga(malha.positions, feito.Posicoes);
        CopiarComFolga(malha.normals, feito.Normais);
        CopiarComFolga(malha.uvs, feito.Uvs);
        CopiarComFolga(malha.triangles(0), feito.Triangulos);
        pedaco->Cheio = true;
        triangulos += static_cast<int>(feito.Triangulos.size() / 3);
    }
    // Emptied after use, because the next sticker cut, on this helmet or another, works in the
    // same buffer.
    for (Projecao::Pedaco& feito : saida) feito.Limpar();
    for (PedacoMontado& pedaco : montado.Pedacos)
        if (!pedaco.Cheio && pedaco.Malha && pedaco.Malha->vertexCount() > 0) pedaco.Malha->edit().clear();
    // The late update may have switched the component off while nothing was mounted.
    setEnabled(true);
    Sincronizar();
    return triangulos;
}

// Keeps at most one entry for a surface: a live one is reused, and one whose object is gone is
// rebuilt in its place. The pointer leads into Pedacos and may dangle after the next call, which
// can grow the vector.
AdesivosDoCapacete::PedacoMontado* AdesivosDoCapacete::PedacoDe(Montado& montado, int superficie) {
    auto existente = std::ranges::find(montado.Pedacos, superficie, &PedacoMontado::Superficie);
    if (existente != montado.Pedacos.end() && existente->Objeto) return &*existente;
    if (superficie < 0 || superficie >= static_cast<int>(m_Alvos.size())) return nullptr;
    const Alvo& alvo = m_Alvos[superficie];
    if (!alvo.Renderer) return nullptr;
    const Ref<SceneObject> objeto = SceneObject::create(std::string(k_NomeDoPedaco), alvo.Renderer->object());
    objeto->setLayer(alvo.Renderer->object()->layer());
    // Our meshes live while something holds them and our renderers have no probe, motion-vector or occlusion
    // switches, so there is nothing more to set on either.
    Asset<Mesh> malha = Mesh::create(std::string(k_NomeDaMalha));
    const Ref<MeshRenderer> renderer =
        MeshRenderer::addTo(*objeto, malha, {alvo.Vidro ? montado.MaterialSobreVidro : montado.Material});
    renderer->setShadowMode(ShadowMode::Off);
    renderer->setReceivesShadows(true);
    // Starts hidden; Sincronizar shows it once the mesh is filled and the picture is ready.
    renderer->setEnabled(false);
    PedacoMontado pedaco{superficie, objeto, renderer, std::move(malha), false};
    if (existente != montado.Pedacos.end()) {
        *existente = std::move(pedaco);
        return &*existente;
    }
    return &montado.Pedacos.emplace_back(std::move(pedaco));
}

// Copies the state of the renderer under each piece, since other code may hide it or move it to
// another layer at any time. A target that only casts shadows counts as hidden, or the sticker
// would float on an invisible shell. Setters are called only on a real change.
void AdesivosDoCapacete::Sincronizar() {
    for (auto& [adesivo, montado] : m_Montados)
        for (const PedacoMontado& pedaco : montado.Pedacos) {
            if (!pedaco.Objeto || !pedaco.Renderer) continue;
            const Alvo* alvo = pedaco.Superficie >= 0 && pedaco.Superficie < static_cast<int>(m_Alvos.size())
                                   ? &m_Alvos[pedaco.Superficie]
                                   : nullptr;
            const Ref<MeshRenderer> alvoR = alvo ? alvo->Renderer : nullptr;
            const bool mostrar = montado.Pronto && pedaco.Cheio && alvoR && alvoR->enabled() && !alvoR->isForcedOff() &&
                                 alvoR->object()->activeInHierarchy() && alvoR->shadowMode() != ShadowMode::ShadowsOnly;
            if (pedaco.Renderer->enabled() != mostrar) pedaco.Renderer->setEnabled(mostrar);
            if (alvoR && alvoR->object()->layer() != pedaco.Objeto->layer())
                pedaco.Objeto->setLayer(alvoR->object()->layer());
        }
}

// Each sticker needs materials of its own, because the picture and the queue are set on the
// material. Hence the template is copied and not shared.
Asset<Material> AdesivosDoCapacete::NovoMaterial(bool sobreVidro) {
    if (!*s_ProcurouModelo) {
        s_ProcurouModelo = true;
        s_Modelo = Resources::load<Material>(k_Material);
        if (!*s_Modelo)
            Log::warning("[Capacete] sem o material Resources/KelsaVadarezAdesivo: o adesivo usa o Lit de agora.");
    }
    Asset<Material> material;
    if (*s_Modelo) {
        material = s_Modelo->copy();
    } else {
        material = Material::create(Shader::lit());
        // Blended like the template, or a picture's clear margin would show as a solid square.
        material->makeTransparent(BlendMode::Alpha);
    }
    material->setName(sobreVidro ? "Adesivo (capacete, vidro)" : std::string(k_NomeDoPedaco));
    material->setBaseColor(Color::white());
    // Switched off so that a sticker adds nothing to the depth, normals, shadow and motion vector
    // passes.
    for (const PropertyId& passo : {k_PassoDeProfundidade, k_PassoDeNormais, property::kShadowPass, k_PassoDeMovimento})
        material->setPassEnabled(passo, false);
    material->setQueue(sobreVidro ? k_FilaSobreVidro : k_FilaBase);
    return material;
}

// A higher queue draws later, so a sticker further down the list lies on top: index 2 gets
// k_FilaBase + 2. From k_UltimaCamada on they share one queue, which bounds the range. Null and
// unmounted entries still use up their index.
void AdesivosDoCapacete::Camadas(const ListaDeAdesivos& ordem) {
    for (size_t i = 0; i < ordem.size(); ++i) {
        if (!ordem[i]) continue;
        const auto achado = m_Montados.find(ordem[i].get());
        if (achado == m_Montados.end()) continue;
        const int q = std::min(static_cast<int>(i), k_UltimaCamada);
        if (achado->second.Material) achado->second.Material->setQueue(k_FilaBase + q);
        if (achado->second.MaterialSobreVidro) achado->second.MaterialSobreVidro->setQueue(k_FilaSobreVidro + q);
    }
}

void AdesivosDoCapacete::Desmontar(const Adesivo* adesivo) {
    const auto achado = m_Montados.find(adesivo);
    if (achado == m_Montados.end()) return;
    // Moved out before the erase, so the pieces can still be destroyed and the sticker itself
    // lives until this function ends.
    Montado montado = std::move(achado->second);
    m_Montados.erase(achado);
    std::erase(m_Ordem, adesivo);
    Destruir(montado);
}

void AdesivosDoCapacete::DesmontarTodos() {
    // Picture requests made before this hold the former number, so their answers are dropped even
    // if the same sticker is mounted again at once.
    ++m_Geracao;
    for (auto& [adesivo, montado] : m_Montados) Destruir(montado);
    m_Montados.clear();
    m_Ordem.clear();
}

// Destroys the scene objects but only lets go of the meshes and materials. The entry itself stays
// in the map, and removing it is up to the caller.
void AdesivosDoCapacete::Destruir(Montado& montado) {
    for (PedacoMontado& pedaco : montado.Pedacos) {
        pedaco.Malha = nullptr;
        if (pedaco.Objeto) destroy(pedaco.Objeto.get());
    }
    montado.Pedacos.clear();
    montado.Material = nullptr;
    montado.MaterialSobreVidro = nullptr;
}

const AdesivosDoCapacete::Montado* AdesivosDoCapacete::MontadoDe(const Adesivo* adesivo) const {
    const auto achado = m_Montados.find(adesivo);
    return achado == m_Montados.end() ? nullptr : &achado->second;
}

// Null both for a sticker that is not mounted and for one whose picture has not arrived.
Asset<Texture> AdesivosDoCapacete::TexturaDe(const Adesivo* adesivo) const {
    const Montado* montado = MontadoDe(adesivo);
    return montado ? montado->Textura : nullptr;
}

// Counts pieces and not stickers: one sticker across three surfaces counts as 3. The enabled state
// is the one Sincronizar sets, so hidden or unfinished pieces are left out.
int AdesivosDoCapacete::PedacosVisiveis() const {
    int visiveis = 0;
    for (const auto& [adesivo, montado] : m_Montados)
        for (const PedacoMontado& pedaco : montado.Pedacos)
            if (pedaco.Renderer && pedaco.Renderer->enabled()) ++visiveis;
    return visiveis;
}

} // namespace KelsaPersonagem
