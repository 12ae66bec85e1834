/*
 * Turns a vehicle's list of sticker records into drawn meshes: each sticker is projected onto the
 * vehicle's surfaces, and each surface it covers gets a child object with a piece of mesh. Montar
 * brings m_Montados in line with the list, at once or one sticker a frame; Atualizar rebuilds one
 * sticker and requests its image, which may arrive later; Camadas sets the drawing order.
 * AtualizarVisibilidade decides which pieces show. The projection writes to buffers shared by all
 * vehicles, so each result is copied out before the next sticker is projected.
 */
#include "game/workshop/AdesivosDaMoto.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <algorithm>

namespace KelsaVadarez {

namespace {

Static<Asset<Material>> s_Modelo;
// Kept apart from the material itself so that a failed load is neither repeated nor logged again.
Static<bool> s_ProcurouModelo{false};
/// The projection's output, one piece a surface, shared by every vehicle; it only grows.
Static<std::vector<ProjecaoDeAdesivo::Pedaco>> s_Saida;
Static<std::vector<ProjecaoDeAdesivo::PecaSob>> s_PecasSob;
Static<std::string> s_Usada;

const PropertyId k_PassoDeProfundidade{"DepthOnly"};
const PropertyId k_PassoDeNormais{"DepthNormals"};
const PropertyId k_PassoDeMovimento{"MotionVectors"};

} // namespace

bool AdesivosDaMoto::EhAdesivo(const Renderer& renderer) {
    return EhAdesivo(static_cast<const SceneEntity&>(renderer));
}

// Pieces are known by name alone, and onCreate destroys what matches, so no other renderer under a
// vehicle may bear this name.
bool AdesivosDaMoto::EhAdesivo(const SceneEntity& entidade) {
    return entidade.object() && entidade.name() == k_NomeDoPedaco;
}

Ref<AdesivosDaMoto> AdesivosDaMoto::De(Ref<PecasDaMoto> pecas) {
    if (!pecas) return nullptr;
    Ref<AdesivosDaMoto> adesivos = pecas->get<AdesivosDaMoto>();
    if (!adesivos) adesivos = pecas->add<AdesivosDaMoto>();
    // Set on each call, since a component that was already there may not know its owner yet.
    adesivos->m_Pecas = pecas;
    return adesivos;
}

Ref<AdesivosDaMoto> AdesivosDaMoto::DoCarro(Ref<TuningDoCarro> carro) {
    if (!carro) return nullptr;
    Ref<AdesivosDaMoto> adesivos = carro->get<AdesivosDaMoto>();
    if (!adesivos) adesivos = carro->add<AdesivosDaMoto>();
    adesivos->m_Carro = carro;
    return adesivos;
}

void AdesivosDaMoto::onCreate() {
    if (!m_Pecas) m_Pecas = get<PecasDaMoto>();
    if (!m_Pecas && !m_Carro) m_Carro = get<TuningDoCarro>();
    // A copy of a vehicle brings its sticker pieces along, which nothing here owns: they are built again.
    for (const Ref<MeshRenderer>& renderer : getAllInChildren<MeshRenderer>(Inactive::Include))
        if (EhAdesivo(*renderer)) destroyNow(renderer->object().get());
    MedirORepouso();
    // Starts disabled, with nothing to check; Atualizar and ComecarAEditar enable it.
    setEnabled(false);
}

void AdesivosDaMoto::onDestroy() {
    // Read before the map is emptied: the image release is requested only if there were stickers.
    const bool tinha = !m_Montados.empty();
    for (auto& [adesivo, montado] : m_Montados) Destruir(montado);
    m_Montados.clear();
    SoltarSuperficies();
    if (tinha) ImagensDaVadarez::LiberarDepois();
}

void AdesivosDaMoto::onLateUpdate() {
    if (m_Editando) EndireitarGuidao();
    const float agora = Time::unscaledNow();
    if (agora < m_ConferirEm) return;
    // What shows depends on renderers that others may change, so it is polled, on unscaled time.
    m_ConferirEm = agora + k_Intervalo;
    AtualizarVisibilidade();
}

// Points into the owner's own configuration, so edits through it change the vehicle's data. Null
// when there is no owner.
ListaDeAdesivos* AdesivosDaMoto::Lista() const {
    if (m_Pecas) return &m_Pecas->Config().Adesivos;
    if (m_Carro) return &m_Carro->Config.Adesivos;
    return nullptr;
}

bool AdesivosDaMoto::MontandoAosPoucos() const {
    return m_AosPoucos && m_AosPoucos.isRunning();
}

void AdesivosDaMoto::Montar(bool aosPoucos) {
    ListaDeAdesivos* lista = Lista();
    if (!lista) return;
    m_Remover.clear();
    // Stickers no longer listed are gathered first and removed afterwards, because Desmontar
    // erases from the map walked here.
    for (const auto& [adesivo, montado] : m_Montados)
        if (std::ranges::none_of(*lista, [&](const auto& item) { return item.get() == adesivo; }))
            m_Remover.push_back(adesivo);
    for (const AdesivoDaMoto* adesivo : m_Remover) Desmontar(adesivo);
    m_Remover.clear();
    // A build still under way works from an older copy of the list, so it is stopped before a new
    // one starts.
    if (m_AosPoucos) m_AosPoucos.stop();
    m_AosPoucos = {};
    if (!lista->empty()) {
        if (aosPoucos && object()->activeInHierarchy()) {
            // Desmontar may just have disabled the component on removing the last old sticker.
            setEnabled(true);
            m_AosPoucos = startRoutine(MontarAosPoucos());
            return;
        }
        for (size_t i = 0; i < lista->size(); ++i) Atualizar((*lista)[i]);
        Camadas();
        // Surfaces are needed again at the next change while editing; otherwise they are let go
        // once everything is projected.
        if (!m_Editando) SoltarSuperficies();
        return;
    }
    if (!m_Editando) {
        SoltarSuperficies();
        setEnabled(false);
    }
}

Routine AdesivosDaMoto::MontarAosPoucos() {
    const ListaDeAdesivos* lista = Lista();
    // The list can change between frames, so the routine walks a copy, whose shared pointers also
    // keep the records alive.
    const ListaDeAdesivos fila = lista ? *lista : ListaDeAdesivos{};
    for (const std::shared_ptr<AdesivoDaMoto>& adesivo : fila) {
        co_await nextFrame();
        Atualizar(adesivo);
    }
    co_await nextFrame();
    Camadas();
    m_AosPoucos = {};
    // Esquecer leaves the surfaces alone while this routine runs, so letting them go falls to it.
    if (!m_Editando) SoltarSuperficies();
}

// Builds or rebuilds one sticker and returns the triangles lying on surfaces that show now, even
// if its image is still loading. The entry holds a shared pointer to the record, so the raw
// pointer used as its key cannot dangle or be reused while the entry exists.
int AdesivosDaMoto::Atualizar(const std::shared_ptr<AdesivoDaMoto>& adesivo) {
    if (!adesivo) return 0;
    ProjecaoDeAdesivo::Superficies& superficies = Superficies();
    auto [lugar, novo] = m_Montados.try_emplace(adesivo.get());
    Montado& montado = lugar->second;
    if (novo) montado.Dados = adesivo;

    // Moving or resizing a sticker leaves its image alone; a new image hides the pieces until it
    // arrives.
    if (montado.Imagem != adesivo->Imagem || !montado.Material) {
        montado.Imagem = adesivo->Imagem;
        montado.Textura = nullptr;
        montado.Pronto = false;
        if (!montado.Material) montado.Material = NovoMaterial();
        const Ref<AdesivosDaMoto> eu(this);
        const AdesivoDaMoto* chave = adesivo.get();
        const Material* material = montado.Material.get();
        ImagensDaVadarez::CarregarAdesivo(
            montado.Imagem, [eu, chave, material, imagem = montado.Imagem](Asset<Texture> textura) {
                // A late answer for an image the sticker no longer shows, or for a sticker gone, is dropped.
                if (!eu) return;
                // The entry is looked up anew because it may have been erased while the image
                // loaded. The material pointer tells an entry that was removed and built again
                // from the one that asked.
                const auto achado = eu->m_Montados.find(chave);
                if (achado == eu->m_Montados.end()) return;
                Montado& destino = achado->second;
                if (!destino.Material || destino.Material.get() != material || destino.Imagem != imagem) return;
                destino.Textura = textura;
                destino.Pronto = static_cast<bool>(textura);
                if (textura) destino.Material->setBaseMap(textura);
                eu->AtualizarVisibilidade();
            });
    }

    std::vector<ProjecaoDeAdesivo::Pedaco>& saida = *s_Saida;
    // The buffer keeps the size of the largest vehicle so far, so the loops stop at this vehicle's
    // surface count: after one with 40 surfaces, a vehicle with 12 uses only the first 12.
    if (saida.size() < superficies.size()) saida.resize(superficies.size());
    // While editing, a sticker that the player did not stick to a part follows the part it now covers most.
    if (m_Editando && !adesivo->PecaFixa) adesivo->Peca.clear();
    ProjecaoDeAdesivo::Gerar(superficies, adesivo.get(), saida, m_Editando ? &*s_PecasSob : nullptr, &*s_Usada);
    montado.PecaUsada = *s_Usada;
    if (m_Editando) {
        // Copied, since the shared buffer is overwritten by the next projection made while
        // editing.
        m_UltimasPecas = *s_PecasSob;
        m_DonoDasUltimas = adesivo.get();
        if (adesivo->Onde != 1 && !s_Usada.empty()) {
            // If the projection used another part than the fixed one, the sticker is no longer
            // fixed and takes the part that was used.
            if (adesivo->PecaFixa && *s_Usada != adesivo->Peca) adesivo->PecaFixa = false;
            adesivo->Peca = *s_Usada;
        }
    }

    int triangulos = 0;
    for (size_t i = 0; i < superficies.size(); ++i)
        if (!saida[i].Vazio() && SuperficieAparece(static_cast<int>(i)))
            triangulos += static_cast<int>(saida[i].Triangulos.size() / 3);
    // Each piece is marked empty, then marked full again if the projection reached its surface.
    // Those left over have their mesh cleared but keep their object, ready for when the sticker
    // moves back.
    for (PedacoMontado& pedaco : montado.Pedacos) pedaco.Cheio = false;
    for (size_t i = 0; i < superficies.size(); ++i) {
        const ProjecaoDeAdesivo::Pedaco& feito = saida[i];
        if (feito.Vazio()) continue;
        PedacoMontado* pedaco = PedacoDe(montado, static_cast<int>(i));
        if (!pedaco) continue;
        // The engine picks 16- or 32-bit indices from the vertex count by itself.
        MeshData& malha = pedaco->Malha->edit();
        malha.clear();
        malha.positions = feito.Posicoes;
        malha.normals = feito.Normais;
        malha.uvs = feito.Uvs;
        malha.triangles(0) = feito.Triangulos;
        pedaco->Cheio = true;
    }
    // Emptied here so that no geometry carries over to the next sticker or vehicle.
    for (ProjecaoDeAdesivo::Pedaco& feito : saida) feito.Limpar();
    for (PedacoMontado& pedaco : montado.Pedacos)
        if (!pedaco.Cheio && pedaco.Malha && pedaco.Malha->vertexCount() > 0) pedaco.Malha->edit().clear();
    setEnabled(true);
    AtualizarVisibilidade();
    return triangulos;
}

// Finds or creates the sticker's piece on one surface; null if the index is out of range or the
// surface's renderer is gone. The result points into montado.Pedacos, so it holds only until
// another piece is added.
AdesivosDaMoto::PedacoMontado* AdesivosDaMoto::PedacoDe(Montado& montado, int superficie) {
    auto existente = std::ranges::find(montado.Pedacos, superficie, &PedacoMontado::Superficie);
    if (existente != montado.Pedacos.end() && existente->Objeto) return &*existente;
    if (superficie < 0 || superficie >= static_cast<int>(m_Alvos.size())) return nullptr;
    const Alvo& alvo = m_Alvos[superficie];
    if (!alvo.Renderer) return nullptr;
    // Made a child of the surface's renderer so that it follows the part as it moves.
    const Ref<SceneObject> objeto = SceneObject::create(std::string(k_NomeDoPedaco), alvo.Renderer.get());
    objeto->setLayer(alvo.Renderer->object()->layer());
    Asset<Mesh> malha = Mesh::create(std::string(k_NomeDaMalha));
    const Ref<MeshRenderer> renderer = MeshRenderer::addTo(*objeto, malha, {montado.Material});
    renderer->setShadowMode(ShadowMode::Off);
    renderer->setReceivesShadows(true);
    // Stays hidden until AtualizarVisibilidade finds it fit to show.
    renderer->setEnabled(false);
    PedacoMontado pedaco{superficie, objeto, renderer, std::move(malha), false};
    PedacoMontado* feito;
    // An entry whose object was destroyed is refilled in place, which keeps one entry a surface.
    if (existente != montado.Pedacos.end()) {
        *existente = std::move(pedaco);
        feito = &*existente;
    } else {
        feito = &montado.Pedacos.emplace_back(std::move(pedaco));
    }
    PedacosMudaram.raise();
    return feito;
}

// Each sticker gets a material of its own, because its image and its place in the drawing order
// are set there.
Asset<Material> AdesivosDaMoto::NovoMaterial() {
    if (!*s_ProcurouModelo) {
        s_ProcurouModelo = true;
        s_Modelo = Resources::load<Material>(k_Material);
        if (!*s_Modelo)
            Log::warning("[Adesivos] sem o material Resources/KelsaVadarezAdesivo: o adesivo usa o Lit de agora.");
    }
    Asset<Material> material;
    if (*s_Modelo) {
        material = s_Modelo->copy();
    } else {
        material = Material::create(Shader::lit());
        material->makeTransparent(BlendMode::Alpha);
    }
    material->setName(std::string(k_NomeDoPedaco));
    material->setBaseColor(Color::white());
    // A sticker only adds colour to a surface, which has its own depth, normals, shadow and
    // motion.
    for (const PropertyId& passo : {k_PassoDeProfundidade, k_PassoDeNormais, property::kShadowPass, k_PassoDeMovimento})
        material->setPassEnabled(passo, false);
    material->setQueue(k_FilaBase);
    return material;
}

void AdesivosDaMoto::Camadas() {
    const ListaDeAdesivos* lista = Lista();
    if (!lista) return;
    for (size_t i = 0; i < lista->size(); ++i) {
        const auto achado = m_Montados.find((*lista)[i].get());
        if (achado == m_Montados.end() || !achado->second.Material) continue;
        // Later stickers draw over earlier ones until the range of queues runs out; past that they
        // share the last queue. With a range of 10, index 3 gets base + 3, and indices 10 and up
        // all get base + 10.
        achado->second.Material->setQueue(k_FilaBase + std::min(static_cast<int>(i), k_FilaMaior - k_FilaBase));
    }
}

void AdesivosDaMoto::Desmontar(const AdesivoDaMoto* adesivo) {
    const auto achado = m_Montados.find(adesivo);
    if (achado == m_Montados.end()) return;
    // Moved out and erased first, so that listeners to PedacosMudaram no longer find the sticker.
    Montado montado = std::move(achado->second);
    m_Montados.erase(achado);
    Destruir(montado);
    PedacosMudaram.raise();
    if (m_Montados.empty() && !m_Editando) setEnabled(false);
}

void AdesivosDaMoto::Destruir(Montado& montado) {
    for (PedacoMontado& pedaco : montado.Pedacos) {
        pedaco.Malha = nullptr;
        if (pedaco.Objeto) destroy(pedaco.Objeto.get());
    }
    montado.Pedacos.clear();
    montado.Material = nullptr;
}

// A piece shows when its image has loaded, it has geometry, the surface beneath is visible and it
// has not been ground away.
void AdesivosDaMoto::AtualizarVisibilidade() {
    for (auto& [adesivo, montado] : m_Montados)
        for (const PedacoMontado& pedaco : montado.Pedacos) {
            if (!pedaco.Renderer) continue;
            const bool mostrar =
                montado.Pronto && pedaco.Cheio && SuperficieAparece(pedaco.Superficie) && !Esmerilhado(pedaco);
            if (pedaco.Renderer->enabled() != mostrar) pedaco.Renderer->setEnabled(mostrar);
        }
}

bool AdesivosDaMoto::SuperficieAparece(int indice) const {
    if (indice < 0 || indice >= static_cast<int>(m_Alvos.size())) return false;
    const Alvo& alvo = m_Alvos[indice];
    const Ref<MeshRenderer>& renderer = alvo.Renderer;
    if (!renderer || !renderer->enabled() || renderer->isForcedOff() || !renderer->object()->activeInHierarchy())
        return false;
    // The geometry was cut from this very mesh; on a swapped one it would no longer fit.
    if (!alvo.Malha || renderer->mesh() != alvo.Malha) return false;
    // One submesh can be taken off through its material while the renderer stays enabled, so the
    // material is checked too.
    const Asset<Material> material = renderer->material(alvo.Submalha);
    return material && !PecasDaMoto::EhMaterialDePecaTirada(material.get());
}

bool AdesivosDaMoto::Esmerilhado(const PedacoMontado& pedaco) const {
    if (pedaco.Superficie < 0 || pedaco.Superficie >= static_cast<int>(m_Alvos.size())) return false;
    const Ref<KelsaBikeIntegration::ParaBarroDanificavel>& esmeril = m_Alvos[pedaco.Superficie].Esmeril;
    if (!esmeril || !pedaco.Malha || !pedaco.Objeto) return false;
    // Only the eight corners of the piece's bounds are tested, in world space, and one ground
    // corner hides the whole piece.
    const Bounds caixa = pedaco.Malha->bounds();
    for (int canto = 0; canto < 8; ++canto)
        if (esmeril->PontoRaspado(pedaco.Objeto->transform()->transformPoint(caixa.corner(canto)))) return true;
    return false;
}

void AdesivosDaMoto::ComecarAEditar() {
    m_Editando = true;
    setEnabled(true);
    EndireitarGuidao();
    ConferirORepouso();
}

void AdesivosDaMoto::Esquecer() {
    // Cleared first, since a build still running reads it at its end to decide whether to let the
    // surfaces go.
    m_Editando = false;
    m_UltimasPecas.clear();
    m_DonoDasUltimas = nullptr;
    m_TemCaixa = false;
    if (m_Montados.empty()) setEnabled(false);
    if (!MontandoAosPoucos()) SoltarSuperficies();
}

// The pointer is good only until the sticker is removed, so callers should not keep it.
const AdesivosDaMoto::Montado* AdesivosDaMoto::MontadoDe(const AdesivoDaMoto* adesivo) const {
    const auto achado = m_Montados.find(adesivo);
    return achado == m_Montados.end() ? nullptr : &achado->second;
}

Asset<Texture> AdesivosDaMoto::TexturaDe(const AdesivoDaMoto* adesivo) const {
    const Montado* montado = MontadoDe(adesivo);
    return montado ? montado->Textura : nullptr;
}

std::string AdesivosDaMoto::PecaDe(const AdesivoDaMoto* adesivo) const {
    const Montado* montado = MontadoDe(adesivo);
    return montado ? montado->PecaUsada : std::string();
}

// Counts renderers as the last check left them, so a surface hidden since then still counts until
// the next one.
int AdesivosDaMoto::PedacosVisiveis() const {
    int visiveis = 0;
    for (const auto& [adesivo, montado] : m_Montados)
        for (const PedacoMontado& pedaco : montado.Pedacos)
            if (pedaco.Renderer && pedaco.Renderer->enabled()) ++visiveis;
    return visiveis;
}

} // namespace KelsaVadarez
