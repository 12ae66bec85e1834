/*
 * Gives a bike its mirrors, hand guards and loose accessories by writing them as parts and options
 * into the list held by PecasDaMoto. Preparar adds the component and runs PrepararAqui, which
 * gathers the accessory objects the bike already carries or builds them from the shared model and
 * the table. The Registrar methods then turn those objects into options and frame the camera on
 * them. Each leaves an id and a marker object, by which the next call tells whether the list still
 * holds the work. When an option changes, AoMudarOpcao moves the front signals or poses the
 * antenna again. The meshes and materials are shared by every bike from the first Carregar until
 * Zerar.
 */
#include "game/workshop/AcessoriosDoGuidao.h"

#include "engine/core/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/workshop/accessories/DesgasteDoProtetorDeMotor.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"

#include <cmath>

namespace KelsaVadarez {

namespace {

// Shared by every bike: the accessory meshes of the one model, and its four materials.
Static<std::map<std::string, Ref<MeshRenderer>, std::less<>>> s_Modelos;
Static<Asset<Material>> s_Espelho, s_Dourado, s_Carcaca, s_Protetor;
// Set before the first load is tried, so a missing resource costs one attempt and every later call
// gets the remembered result until Zerar.
Static<bool> s_Carregou;
Static<bool> s_Avisou;
Static<bool> s_CarregouBem;

// One letter per mirror shape. The position of a letter is also its index into k_Nomes, and
// EhLetraDeForma repeats the range a to g, so the three have to change together.
constexpr std::string_view k_Letras = "abcdefg";

struct Possivel {
    std::string_view Peca;
    std::string_view Opcao;
    bool Esquerdo;
};

/// Each mirror shape left then right, then the hand guards: sixteen in all.
const std::array<Possivel, 16>& Possiveis() {
    static const std::array<Possivel, 16> lista = [] {
        std::array<Possivel, 16> possiveis{};
        size_t i = 0;
        // Seven letters times two sides fill 0 to 13 and the guards take 14 and 15. Another letter
        // would write past the end unless the array size grows too. Left comes before right, and
        // PrepararAqui relies on that when it picks the owner of a signal pair.
        for (size_t letra = 0; letra < k_Letras.size(); ++letra)
            for (const bool esquerdo : {true, false})
                possiveis[i++] = {AcessoriosDoGuidao::IdRetrovisor, k_Letras.substr(letra, 1), esquerdo};
        for (const bool esquerdo : {true, false}) possiveis[i++] = {AcessoriosDoGuidao::IdProtetor, "com", esquerdo};
        return possiveis;
    }();
    return lista;
}

// Whatever lacks this component's name prefix counts as factory, and null does not. This keeps a
// second preparation from offering an accessory as the "Original" option.
bool DeFabrica(const Ref<Renderer>& renderer) {
    return renderer && !renderer->name().starts_with(AcessoriosDoGuidao::k_Prefixo);
}

// The front entry carries meaning: where a factory piece exists, the Registrar methods put its
// renderer first, so a later preparation finds the same original here. Where there is none they
// leave Objetos empty, which gives null and leads to the same branch again.
Ref<Renderer> PrimeiroRenderer(const PecaDaMoto* peca) {
    if (!peca || peca->Objetos.empty()) return nullptr;
    return peca->Objetos.front();
}

// The first enabled factory mesh under the anchor, from which Criar copies layer, shadows and draw
// distance. Null when there is none, and Criar accepts that.
Ref<Renderer> Referencia(const Ref<Transform>& ancora) {
    for (const Ref<MeshRenderer>& renderer : ancora->getAllInChildren<MeshRenderer>(Inactive::Include))
        if (renderer->enabled() && DeFabrica(renderer)) return renderer;
    return nullptr;
}

bool EhLetraDeForma(std::string_view id) {
    return id.size() == 1 && id[0] >= 'a' && id[0] <= 'g';
}

/// The options of a factory part that this component did not add itself, so that preparing again adds none twice.
std::vector<OpcaoDaPeca> OpcoesDeFabrica(const PecaDaMoto* peca, std::string_view primeira) {
    std::vector<OpcaoDaPeca> extras;
    if (!peca) return extras;
    for (const OpcaoDaPeca& opcao : peca->Opcoes) {
        // These are the ids the Registrar methods write themselves, and they add them again
        // afterwards. A factory option that used "com" or a single letter from a to g would be
        // dropped here as well.
        if (opcao.Id.empty() || opcao.Id == primeira || opcao.Id == "com" || EhLetraDeForma(opcao.Id)) continue;
        if (opcao.Objetos.empty()) continue;
        // One null or prefixed object is enough to leave the whole option out.
        const bool inteira = std::ranges::all_of(opcao.Objetos, [](const Ref<SceneObject>& objeto) {
            return objeto && !objeto->name().starts_with(AcessoriosDoGuidao::k_Prefixo);
        });
        if (inteira) extras.push_back(opcao);
    }
    return extras;
}

/// The factory renderer first, then the renderers of every option's objects, each once.
std::vector<Ref<Renderer>> Renderers(const Ref<Renderer>& deFabrica, const std::vector<OpcaoDaPeca>& opcoes) {
    std::vector<Ref<Renderer>> todos;
    const auto juntar = [&](const Ref<Renderer>& renderer) {
        if (renderer && std::ranges::find(todos, renderer) == todos.end()) todos.push_back(renderer);
    };
    juntar(deFabrica);
    for (const OpcaoDaPeca& opcao : opcoes)
        for (const Ref<SceneObject>& objeto : opcao.Objetos)
            if (objeto)
                for (const Ref<Renderer>& renderer : objeto->getAllInChildren<Renderer>(Inactive::Include))
                    juntar(renderer);
    return todos;
}

/// Finds the part, or makes it just before the rear fender; the hand guard goes just after the mirrors.
PecaDaMoto& Garantir(PecasDaMoto& pecas, std::string_view id, std::string_view nome) {
    // The reference points into the vector itself. An insertion can move its elements, so a
    // PecaDaMoto pointer taken before this call must not be used after it.
    if (PecaDaMoto* achada = pecas.Peca(id)) return *achada;
    PecaDaMoto nova{.Id = std::string(id), .Nome = std::string(nome), .Modo = ModoDePintura::Tinta};
    std::vector<PecaDaMoto>& lista = pecas.Pecas;
    const auto indice = [&](std::string_view procurada) {
        return std::ranges::find(lista, procurada, &PecaDaMoto::Id);
    };
    auto onde = lista.end();
    if (id == AcessoriosDoGuidao::IdProtetor) {
        auto retro = indice(AcessoriosDoGuidao::IdRetrovisor);
        if (retro == lista.end()) retro = indice(AcessoriosDoGuidao::IdRetrovisoresDeFabrica);
        if (retro != lista.end()) onde = retro + 1;
    }
    // Reached for every part but the guards, and for guards with no mirror entry to follow. If
    // there is no "parabarro" either, the search gives end and the part is appended.
    if (onde == lista.end()) onde = indice("parabarro");
    return *lista.insert(onde, std::move(nova));
}

// Takes a centre given in the anchor's space through world space into that of the part's reference
// renderer, which is how CentroLocal is stored. A size that is zero, negative or not a number
// leaves the part's framing as it was.
void Enquadrar(PecaDaMoto& peca, const Ref<Transform>& ancora, Vec3 centro, float tamanho) {
    const Ref<Renderer> referencia = PecasDaMoto::RendererDeReferencia(peca);
    if (!referencia || !ancora || !(tamanho > 0)) return;
    peca.CentroLocal = referencia->transform()->inverseTransformPoint(ancora->transformPoint(centro));
    peca.Tamanho = tamanho;
}

void SemPinturaNemImagem(PecaDaMoto& peca) {
    peca.SemPintura = true;
    peca.AceitaImagem = false;
}

// Finds an object made earlier, by parent as well as name, and drops dead references on the way.
// Going backwards means an erase shifts only entries already visited.
template <class T> Ref<T> Achar(std::vector<Ref<T>>& lista, const Ref<Transform>& pai, std::string_view nome) {
    for (size_t i = lista.size(); i-- > 0;) {
        if (!lista[i]) {
            lista.erase(lista.begin() + ptrdiff_t(i));
            continue;
        }
        const Ref<Transform> t = lista[i]->transform();
        if (t->parent() == pai && lista[i]->name() == nome) return lista[i];
    }
    return nullptr;
}

bool Carregar() {
    if (*s_Carregou) return *s_CarregouBem;
    *s_Carregou = true;
    const Ref<SceneObject> modelo = Resources::loadTemplate(AcessoriosDoGuidao::k_Recurso);
    const std::string pasta(AcessoriosDoGuidao::k_Materiais);
    *s_Espelho = Resources::load<Material>(pasta + "Espelho");
    *s_Dourado = Resources::load<Material>(pasta + "Dourado");
    *s_Carcaca = Resources::load<Material>(pasta + "Carcaca");
    *s_Protetor = Resources::load<Material>(pasta + "Protetor");
    // One missing material fails the whole load, so no accessory is built with an empty slot.
    if (!modelo || !*s_Espelho || !*s_Dourado || !*s_Carcaca || !*s_Protetor) {
        if (!*s_Avisou)
            Log::warning("[Vadarez] Retrovisores: falta o recurso AcessoriosDaMoto/Retrovisores ou um material em "
                         "AcessoriosDaMoto/Materiais/.");
        *s_Avisou = true;
        return false;
    }
    // Names are stored through Chave, and Criar looks them up the same way. If two nodes reduce to
    // the same key, the later one wins.
    for (const Ref<MeshRenderer>& malha : modelo->getAllInChildren<MeshRenderer>(Inactive::Include))
        s_Modelos.insert_or_assign(AcessoriosDoGuidao::Chave(malha->object()->name()), malha);
    *s_CarregouBem = true;
    return true;
}

std::vector<Asset<Material>> Materiais(const MeshRenderer& modelo, const Mesh& malha, bool protetor) {
    // A mesh that reports no submesh still gets one material.
    const int slots = std::max(1, malha.subMeshCount());
    std::vector<Asset<Material>> materiais(static_cast<size_t>(slots));
    bool temVidro = false;
    for (int slot = 0; slot < slots; ++slot) {
        // A slot beyond the model's own materials reads as an empty name, and on a mirror that
        // falls through to the housing material.
        const Asset<Material> proprio = slot < int(modelo.materials().size()) ? modelo.materials()[slot] : nullptr;
        const std::string nome = proprio ? proprio->name() : std::string();
        if (protetor) {
            materiais[slot] = *s_Protetor;
        } else if (text::startsWithIgnoreCase(nome, "Espelho") || text::startsWithIgnoreCase(nome, "Material.026")) {
            materiais[slot] = *s_Espelho;
            temVidro = true;
        } else if (text::startsWithIgnoreCase(nome, "Dourado")) {
            materiais[slot] = *s_Dourado;
        } else {
            materiais[slot] = *s_Carcaca;
        }
    }
    // A mirror with two or more slots and no glass recognised by name gets glass in its last slot,
    // whatever was chosen there. Slots named "Dourado" and "Preto" first become gold and housing,
    // then gold and glass.
    if (!protetor && slots >= 2 && !temVidro) materiais.back() = *s_Espelho;
    return materiais;
}

} // namespace

// Keeps ASCII letters and digits and raises them to upper case, so "Retro_a.01" and "retro A01"
// both give "RETROA01". Differences in spaces or punctuation between the table and the model
// therefore do not matter.
std::string AcessoriosDoGuidao::Chave(std::string_view nome) {
    std::string chave;
    chave.reserve(nome.size());
    for (const char c : nome) {
        if (c >= 'a' && c <= 'z')
            chave.push_back(char(c - 'a' + 'A'));
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            chave.push_back(c);
    }
    return chave;
}

// Map and flags have to be reset together. With the map emptied and the flags kept, Carregar would
// go on reporting success and Criar would find no mesh.
void AcessoriosDoGuidao::Zerar() {
    s_Modelos.clear();
    *s_Espelho = nullptr;
    *s_Dourado = nullptr;
    *s_Carcaca = nullptr;
    *s_Protetor = nullptr;
    *s_Carregou = false;
    *s_CarregouBem = false;
    *s_Avisou = false;
}

// Adds the three channels and ignores alpha: 0.1 in each gives 0.3 and counts as black, 0.7 in
// each gives 2.1 and does not. A dark saturated colour such as (0, 0, 0.5) counts too.
bool AcessoriosDoGuidao::EhPreto(Color cor) {
    return cor.r + cor.g + cor.b < 0.6f;
}

// False as well while the bike has no component yet or has not been prepared, since the list is
// filled by PrepararAqui.
bool AcessoriosDoGuidao::PretoOuPrata(PecasDaMoto* pecas, const PecaDaMoto* peca) {
    if (!pecas || !peca) return false;
    const Ref<AcessoriosDoGuidao> acessorios = pecas->get<AcessoriosDoGuidao>();
    return acessorios && std::ranges::find(acessorios->m_PretoOuPrata, peca->Id) != acessorios->m_PretoOuPrata.end();
}

void AcessoriosDoGuidao::Preparar(PecasDaMoto* pecas) {
    if (!pecas) return;
    const Ref<SceneObject> moto = pecas->object();
    // Tested before getOrAdd, so an object outside a valid scene is left without the component.
    if (!moto || !moto->scene().isValid()) return;
    pecas->getOrAdd<AcessoriosDoGuidao>()->PrepararAqui(*pecas);
}

void AcessoriosDoGuidao::AplicarAjustes(PecasDaMoto* pecas) {
    if (!pecas) return;
    if (const Ref<AcessoriosDoGuidao> acessorios = pecas->get<AcessoriosDoGuidao>()) acessorios->AplicarAjustes();
}

// Does nothing unless AcharAntena has already stored a rest pose.
void AcessoriosDoGuidao::onStart() {
    AplicarAjustes();
}

bool AcessoriosDoGuidao::AindaRegistrada(PecasDaMoto& pecas, const Registro& registro) const {
    // An empty id means nothing was registered, which is a finished state. Returning false here
    // would make a bike without mirrors or guards repeat the full preparation on every read.
    if (registro.Id.empty()) return true;
    const PecaDaMoto* peca = pecas.Peca(registro.Id);
    if (!peca) return false;
    // A part list built again has the part but not the options this component gave it.
    return std::ranges::any_of(peca->Opcoes, [&](const OpcaoDaPeca& opcao) {
        return std::ranges::find(opcao.Objetos, registro.Marca) != opcao.Objetos.end();
    });
}

void AcessoriosDoGuidao::PrepararAqui(PecasDaMoto& pecas) {
    // Called on every read of the bike's record: this check must stay a few look-ups, with no scene walk.
    if (m_Pronto && AindaRegistrada(pecas, m_PecaRetro) && AindaRegistrada(pecas, m_PecaProtetor) &&
        std::ranges::all_of(m_Avulsas, [&](const Registro& avulsa) { return AindaRegistrada(pecas, avulsa); }))
        return;
    // Set before the early returns below, so a bike that leaves through one of them with nothing
    // registered is not walked again on the next read.
    m_Pronto = true;

    const TabelaDosAcessorios::Moto* moto = TabelaDosAcessorios::Da(pecas.Id());
    const Ref<Brivo_Pro::BrivoBikeController> controlador =
        pecas.getInChildren<Brivo_Pro::BrivoBikeController>(Inactive::Include);
    if (!controlador) return;
    const auto& referencias = controlador->bikeReferences;
    const Ref<Transform> guidao = referencias.BikeSteering;
    const Ref<Transform> corpo = referencias.BodyMesh ? referencias.BodyMesh : referencias.BikeModel;
    if (!guidao || !corpo) return;

    std::map<std::string, Ref<SceneObject>, std::less<>> objetos;
    std::map<std::string, Ref<Transform>, std::less<>> pontos;
    // Inactive objects must be included because Criar leaves its objects switched off. The keys
    // lose their prefix, so both maps can be searched with the short names built below.
    for (const Ref<Transform>& t : pecas.object()->getAllInChildren<Transform>(Inactive::Include)) {
        const std::string& nome = t->object()->name();
        if (nome.starts_with(k_Prefixo))
            objetos[nome.substr(k_Prefixo.size())] = t->object();
        else if (nome.starts_with(k_PrefixoDoPonto))
            pontos[nome.substr(k_PrefixoDoPonto.size())] = t;
    }

    // A model that carries accessories of its own gets only those: nothing is built for it.
    const bool achados = std::ranges::any_of(
        objetos, [&](const auto& par) { return std::ranges::find(m_Criados, par.second) == m_Criados.end(); });
    // Past this line moto is not null whenever achados is false, which the table look-up in the
    // loop depends on. With accessories of its own, a bike may go on without a table entry.
    if (!achados && (!moto || !Carregar())) return;

    const Ref<Renderer> refGuidao = Referencia(guidao), refCorpo = Referencia(corpo);
    m_Setas.clear();
    std::map<std::string, std::vector<Ref<SceneObject>>> listas;
    std::map<std::string, Setas, std::less<>> setas;
    for (const Possivel& possivel : Possiveis()) {
        const bool protetor = possivel.Peca == IdProtetor;
        // Gives names such as "retrovisor a esq" or "protetor dir". A model's own objects must use
        // exactly these after the prefix to be found, and built ones are named the same way.
        const std::string curto = (protetor ? std::string("protetor") : "retrovisor " + std::string(possivel.Opcao)) +
                                  (possivel.Esquerdo ? " esq" : " dir");
        Ref<SceneObject> objeto;
        Ref<Transform> pai;
        const TabelaDosAcessorios::Item* item = nullptr;
        if (achados) {
            if (const auto achado = objetos.find(curto); achado != objetos.end()) objeto = achado->second;
        } else {
            // No table entry for this shape and side leaves objeto null, and the combination is
            // skipped below.
            item = moto->DaTabela(possivel.Peca, possivel.Opcao, possivel.Esquerdo);
            if (item) {
                pai = item->NoCorpo ? corpo : guidao;
                const std::string nome = std::string(k_Prefixo) + curto;
                // Reusing what an earlier pass made keeps a rebuilt part list from stacking a
                // second mirror on the first.
                objeto = Achar(m_Criados, pai, nome);
                if (!objeto) objeto = Criar(*item, nome, pai, item->NoCorpo ? refCorpo : refGuidao);
            }
        }
        if (!objeto || !objeto->get<Renderer>()) continue;
        // The Registrar methods search for "retrovisor/" plus a letter and for "protetor/com" as
        // literal text, so this key format and the ids must stay in step with them.
        listas[std::string(possivel.Peca) + "/" + std::string(possivel.Opcao)].push_back(objeto);
        if (protetor) continue;

        Ref<Transform> ponto;
        if (achados) {
            if (const auto achado = pontos.find(curto); achado != pontos.end()) ponto = achado->second;
        } else if (item->TemSeta) {
            const std::string nome = std::string(k_PrefixoDoPonto) + curto;
            ponto = Achar(m_Pontos, pai, nome);
            if (!ponto) ponto = CriarPonto(*item, nome, pai);
        }
        if (!ponto) continue;
        Setas& par = setas[std::string(possivel.Opcao)];
        (possivel.Esquerdo ? par.Esquerda : par.Direita) = ponto;
        // Left is visited first, so its renderer owns the pair. The right one takes over only when
        // the left gave no signal point.
        if (possivel.Esquerdo || !par.Dono) par.Dono = objeto->get<Renderer>();
    }
    // A shape with a point on one side only is left out, so AplicarSetas treats it as having none.
    for (auto& [letra, par] : setas)
        if (par.Esquerda && par.Direita) m_Setas.emplace(letra, par);

    const Ref<Transform> ancoraDaCamera = moto && moto->CameraDoRetrovisorNoCorpo ? corpo : guidao;
    RegistrarRetrovisor(pecas, listas, moto, ancoraDaCamera, corpo);
    RegistrarProtetor(pecas, listas, moto, guidao);

    m_Avulsas.clear();
    m_PretoOuPrata.clear();
    for (const Avulsa& avulsa : k_Avulsas) {
        // Loose accessories are never built here: they come from the objects found in the bike by
        // the walk above.
        const auto achado = objetos.find(avulsa.Objeto);
        if (achado == objetos.end() || !achado->second) continue;
        const Ref<SceneObject> objeto = achado->second;
        if (avulsa.IdDaPeca == "protetormotor") DesgasteDoProtetorDeMotor::Preparar(objeto, Ref<PecasDaMoto>(&pecas));
        const bool pretoOuPrata = std::ranges::find(k_PretoOuPrata, avulsa.IdDaPeca) != k_PretoOuPrata.end();
        if (RegistrarAvulsa(pecas, avulsa, objeto, pretoOuPrata)) {
            m_Avulsas.push_back({std::string(avulsa.IdDaPeca), objeto});
            if (pretoOuPrata) m_PretoOuPrata.emplace_back(avulsa.IdDaPeca);
        }
        if (avulsa.IdDaPeca == IdAntena) AcharAntena(objeto);
    }
}

Ref<SceneObject> AcessoriosDoGuidao::Criar(const TabelaDosAcessorios::Item& item, const std::string& nome,
                                           Ref<Transform> pai, Ref<Renderer> referencia) {
    const auto achado = s_Modelos.find(Chave(item.No));
    const Ref<MeshRenderer> modelo = achado != s_Modelos.end() ? achado->second : nullptr;
    const Asset<Mesh> malha = modelo ? modelo->mesh() : nullptr;
    if (!malha) {
        // A null result makes PrepararAqui skip this side, and the rest of the bike is still
        // prepared.
        Log::warning("[Vadarez] Retrovisores.fbx sem a malha '{}': {} fica de fora. ({})", item.No, nome,
                     object()->name());
        return nullptr;
    }
    const Ref<SceneObject> objeto = SceneObject::create(nome);
    // Nothing in this class switches the object on again; it is handed over as part of an option.
    objeto->setActive(false);
    objeto->setLayer(referencia ? referencia->object()->layer() : pai->object()->layer());
    // The table's position, rotation and scale are relative to the parent, so the parent is set
    // before they are written.
    objeto->transform()->setParent(pai, Keep::Local);
    objeto->transform()->setLocalPose(item.Pos, item.Rot);
    objeto->transform()->setLocalScale(item.Esc);
    const Ref<MeshRenderer> renderer =
        MeshRenderer::addTo(*objeto, malha, Materiais(*modelo, *malha, item.Peca == IdProtetor));
    if (referencia) {
        renderer->setShadowMode(referencia->shadowMode());
        renderer->setReceivesShadows(referencia->receivesShadows());
        renderer->setDrawDistance(referencia->drawDistance());
    }
    // This list is how the next pass tells built objects from ones the model brought, and where
    // Achar finds them for reuse.
    m_Criados.push_back(objeto);
    return objeto;
}

Ref<Transform> AcessoriosDoGuidao::CriarPonto(const TabelaDosAcessorios::Item& item, const std::string& nome,
                                              Ref<Transform> pai) {
    const Ref<SceneObject> objeto = SceneObject::create(nome);
    objeto->transform()->setParent(pai, Keep::Local);
    // A direction of almost zero length cannot be normalised, so it falls back to forward.
    const Vec3 frente = item.SetaFrente.lengthSquared() <= 0.000001f ? Vec3::forward() : item.SetaFrente.normalized();
    // Within about 18 degrees of vertical, up is too close to the view direction to fix the roll.
    // A direction of (0, 1, 0) gives a dot of 1, so forward serves as the up vector.
    const Vec3 cima = std::abs(dot(frente, Vec3::up())) > 0.95f ? Vec3::forward() : Vec3::up();
    objeto->transform()->setLocalPose(item.SetaPos, Quat::look(frente, cima));
    m_Pontos.push_back(objeto->transform());
    return objeto->transform();
}

void AcessoriosDoGuidao::RegistrarRetrovisor(PecasDaMoto& pecas,
                                             const std::map<std::string, std::vector<Ref<SceneObject>>>& listas,
                                             const TabelaDosAcessorios::Moto* moto, Ref<Transform> ancora,
                                             Ref<Transform> corpo) {
    (void)corpo;
    // Cleared before anything can return, so a pass that finds no shapes leaves the empty record
    // that AindaRegistrada accepts.
    m_PecaRetro = {};
    std::vector<OpcaoDaPeca> formas;
    for (size_t i = 0; i < k_Letras.size(); ++i) {
        const auto lista = listas.find("retrovisor/" + std::string(k_Letras.substr(i, 1)));
        if (lista == listas.end() || lista->second.empty()) continue;
        formas.push_back(
            {.Id = std::string(k_Letras.substr(i, 1)), .Nome = std::string(k_Nomes[i]), .Objetos = lista->second});
    }
    if (formas.empty()) return;

    PecaDaMoto* deFabrica = pecas.Peca(IdRetrovisoresDeFabrica);
    const Ref<Renderer> original = PrimeiroRenderer(deFabrica);
    PecaDaMoto* peca = nullptr;
    // With a factory mirror its part is kept and "original" becomes option 0. Otherwise a separate
    // part is found or made, with "sem" as option 0 and no objects.
    if (DeFabrica(original)) {
        peca = deFabrica;
        std::vector<OpcaoDaPeca> opcoes{{.Id = "original", .Nome = "Original", .Objetos = {original->object()}}};
        // The extras are read from the part's present options, so this must come before Opcoes is
        // replaced.
        for (OpcaoDaPeca& extra : OpcoesDeFabrica(peca, "original")) opcoes.push_back(std::move(extra));
        for (const OpcaoDaPeca& forma : formas) opcoes.push_back(forma);
        // Must run before opcoes is moved into the part, which leaves the local list empty.
        peca->Objetos = Renderers(original, opcoes);
        peca->Opcoes = std::move(opcoes);
    } else {
        peca = &Garantir(pecas, IdRetrovisor, "Retrovisor");
        std::vector<OpcaoDaPeca> opcoes{{.Id = "sem", .Nome = "Sem retrovisor"}};
        for (const OpcaoDaPeca& forma : formas) opcoes.push_back(forma);
        peca->Opcoes = std::move(opcoes);
        peca->Removivel = false;
        peca->Objetos.clear();
    }
    SemPinturaNemImagem(*peca);
    if (moto)
        Enquadrar(*peca, ancora, moto->CameraDoRetrovisor, moto->TamanhoDoRetrovisor);
    else
        Enquadrar(*peca, ancora, {0, 0.15f, 0}, 1.1f);
    // Any one object from the added options will do as the marker: if the list is built again
    // without them, it is no longer found.
    m_PecaRetro = {peca->Id, formas.back().Objetos.front()};
}

void AcessoriosDoGuidao::RegistrarProtetor(PecasDaMoto& pecas,
                                           const std::map<std::string, std::vector<Ref<SceneObject>>>& listas,
                                           const TabelaDosAcessorios::Moto* moto, Ref<Transform> guidao) {
    m_PecaProtetor = {};
    const auto lista = listas.find("protetor/com");
    if (lista == listas.end() || lista->second.empty()) return;
    const std::vector<Ref<SceneObject>>& guardas = lista->second;

    PecaDaMoto* deFabrica = pecas.Peca(IdProtetor);
    // A guard counts as factory only while the part is removable. The other branch sets Removivel
    // to false, so a part it made is not mistaken for one with an original.
    const Ref<Renderer> original = deFabrica && deFabrica->Removivel ? PrimeiroRenderer(deFabrica) : nullptr;
    PecaDaMoto* peca = nullptr;
    if (DeFabrica(original)) {
        peca = deFabrica;
        std::vector<OpcaoDaPeca> opcoes{{.Id = "original", .Nome = "Original", .Objetos = {original->object()}},
                                        {.Id = "com", .Nome = "Esportivo", .Objetos = guardas}};
        peca->Objetos = Renderers(original, opcoes);
        peca->Opcoes = std::move(opcoes);
    } else {
        // Copied before Garantir, whose insertion could leave deFabrica dangling, and before the
        // options are overwritten.
        std::vector<OpcaoDaPeca> extras = OpcoesDeFabrica(deFabrica, "sem");
        peca = &Garantir(pecas, IdProtetor, "Protetor de mão");
        std::vector<OpcaoDaPeca> opcoes{{.Id = "sem", .Nome = "Sem protetor"}};
        for (OpcaoDaPeca& extra : extras) opcoes.push_back(std::move(extra));
        opcoes.push_back({.Id = "com", .Nome = "Com protetor", .Objetos = guardas});
        peca->Opcoes = std::move(opcoes);
        peca->Removivel = false;
        peca->Objetos.clear();
    }
    SemPinturaNemImagem(*peca);
    // Without a table entry, or with no positive size in it, the camera frames a point 0.05 above
    // the handlebar's origin at size 1.
    if (moto && moto->TamanhoDoProtetor > 0)
        Enquadrar(*peca, guidao, moto->CameraDoProtetor, moto->TamanhoDoProtetor);
    else
        Enquadrar(*peca, guidao, {0, 0.05f, 0}, 1);
    m_PecaProtetor = {peca->Id, guardas.front()};
}

PecaDaMoto* AcessoriosDoGuidao::RegistrarAvulsa(PecasDaMoto& pecas, const Avulsa& avulsa, Ref<SceneObject> objeto,
                                                bool pretoOuPrata) {
    const std::vector<Ref<Renderer>> proprios = objeto->getAllInChildren<Renderer>(Inactive::Include);
    // Without a renderer there is nothing to show, so the part list is left untouched and the
    // caller records nothing.
    if (proprios.empty()) return nullptr;

    PecaDaMoto* existente = pecas.Peca(avulsa.IdDaPeca);
    const Ref<Renderer> original = existente && existente->Removivel ? PrimeiroRenderer(existente) : nullptr;
    const std::string nomeDoCom(avulsa.NomeDoCom);
    PecaDaMoto* peca = nullptr;
    Ref<Renderer> deFabrica;
    if (DeFabrica(original)) {
        peca = existente;
        deFabrica = original;
        peca->Opcoes = {{.Id = "original", .Nome = "Original", .Objetos = {original->object()}},
                        {.Id = "com", .Nome = nomeDoCom, .Objetos = {objeto}}};
    } else {
        peca = &Garantir(pecas, avulsa.IdDaPeca, avulsa.NomeDaPeca);
        peca->Opcoes = {{.Id = "sem", .Nome = "Sem " + text::lower(avulsa.NomeDaPeca)},
                        {.Id = "com", .Nome = nomeDoCom, .Objetos = {objeto}}};
        peca->Removivel = false;
        peca->Objetos.clear();
    }
    std::vector<Ref<Renderer>> todos;
    const auto juntar = [&](const Ref<Renderer>& renderer) {
        if (renderer && std::ranges::find(todos, renderer) == todos.end()) todos.push_back(renderer);
    };
    juntar(deFabrica);
    for (const Ref<Renderer>& renderer : proprios) juntar(renderer);
    // Only a part with a factory piece lists its renderers, original first. Otherwise Objetos
    // stays empty, so the next pass again sees no original.
    if (deFabrica) peca->Objetos = todos;

    peca->AceitaImagem = false;
    peca->SemPintura = !pretoOuPrata;
    // Emptied first because the loop below appends, and a second preparation would otherwise list
    // every target twice.
    peca->Alvos.clear();
    if (pretoOuPrata) {
        peca->Modo = ModoDePintura::Tinta;
        // One paint target per material slot, factory renderer included: renderers with two slots
        // and one slot give three targets.
        for (const Ref<Renderer>& renderer : todos)
            for (int slot = 0; slot < int(renderer->materials().size()); ++slot)
                peca->Alvos.push_back({renderer, slot});
    }

    if (const Ref<Renderer> referencia = PecasDaMoto::RendererDeReferencia(*peca)) {
        Vec3 soma;
        int malhas = 0;
        float tamanho = 0.15f;
        for (const Ref<MeshRenderer>& holder : objeto->getAllInChildren<MeshRenderer>(Inactive::Include)) {
            const Asset<Mesh> malha = holder->mesh();
            if (!malha) continue;
            const Bounds caixa = malha->bounds();
            soma += holder->transform()->transformPoint(caixa.center);
            ++malhas;
            // The size is that of the largest single mesh, not of the whole group, and never less
            // than 0.15.
            tamanho = std::max(tamanho, (caixa.extents * holder->transform()->worldScale()).length());
        }
        const Vec3 centro = malhas > 0 ? soma / float(malhas) : objeto->transform()->position();
        if (malhas == 0) tamanho = 0.375f;
        peca->CentroLocal = referencia->transform()->inverseTransformPoint(centro);
        // A length of 0.3 gives 0.75, while 0.15 gives 0.375 and is raised to 0.6. With no mesh at
        // all, 0.375 gives about 0.94.
        peca->Tamanho = math::clamp(tamanho * 2.5f, 0.6f, 1.2f);
    }
    return peca;
}

// Looks for a child named "antena" and, beneath it, one named "Estica". The starting transform is
// skipped in both walks because an accessory may bear the same name as its child.
void AcessoriosDoGuidao::AcharAntena(Ref<SceneObject> objeto) {
    Ref<Transform> dobradica, estica;
    for (const Ref<Transform>& t : objeto->getAllInChildren<Transform>(Inactive::Include))
        if (t != objeto->transform() && t->object()->name() == "antena") {
            dobradica = t;
            break;
        }
    if (!dobradica) return;
    for (const Ref<Transform>& t : dobradica->getAllInChildren<Transform>(Inactive::Include))
        if (t != dobradica && t->object()->name() == "Estica") {
            estica = t;
            break;
        }
    // With either transform missing no rest pose is stored, and AplicarAjustes then leaves the
    // antenna alone.
    if (!estica) return;
    // An antenna already adjusted is never taken as its rest.
    if (m_RepousoDaAntena && m_Dobradica == dobradica && m_Estica == estica) return;
    m_Dobradica = dobradica;
    m_Estica = estica;
    m_DobradicaRepouso = dobradica->localRotation();
    m_EsticaRepouso = estica->localPosition();
    m_RepousoDaAntena = true;
}

// Works from the stored rest pose every time, so repeated calls do not add up. Without a saved
// antenna entry all three values are zero and the antenna returns to rest.
void AcessoriosDoGuidao::AplicarAjustes() {
    const Ref<PecasDaMoto> pecas = get<PecasDaMoto>();
    if (!m_RepousoDaAntena || !m_Dobradica || !m_Estica || !pecas) return;
    float recolhida = 0, dobra = 0, giro = 0;
    if (const PinturaDaPeca* antena = pecas->Config().Achar(IdAntena)) {
        // What is not a number would go straight into the pose: it reads as none.
        const auto finito = [](float valor) { return std::isfinite(valor) ? valor : 0.0f; };
        recolhida = math::clamp(finito(antena->Recolhida), 0.0f, 1.0f) * k_CursoDaAntena;
        dobra = math::clamp(finito(antena->Dobra), 0.0f, 90.0f);
        giro = finito(antena->Giro);
    }
    // The rod's rest offset from its hinge gives the axis to turn about; an offset of almost zero
    // falls back to forward.
    const Vec3 eixo = m_EsticaRepouso.lengthSquared() <= 1e-12f ? Vec3::forward() : m_EsticaRepouso.normalized();
    Vec3 lado = cross(eixo, Vec3::up());
    // A vertical rod is parallel to up and the cross product vanishes, so right is used as the
    // bending axis.
    if (lado.lengthSquared() < 0.000001f) lado = Vec3::right();
    lado = lado.normalized();
    // The bend acts first and the turn then swings the bent rod around its rest axis. In the other
    // order the turn would leave a straight rod where it was, and it would always lean the same
    // way.
    m_Dobradica->setLocalRotation(m_DobradicaRepouso * Quat::angleAxis(giro, eixo) * Quat::angleAxis(dobra, lado));
    m_Estica->setLocalPosition(m_EsticaRepouso * (1 - recolhida));
}

// An option without a signal pair, such as "original" or "sem", or no option at all, passes three
// nulls, so the points of the previous mirror do not stay in use.
void AcessoriosDoGuidao::AplicarSetas(const OpcaoDaPeca* opcao) {
    const Ref<KelsaLuzes::LuzesDaMoto> luzes = get<KelsaLuzes::LuzesDaMoto>();
    if (!luzes) return;
    if (opcao)
        if (const auto setas = m_Setas.find(opcao->Id); setas != m_Setas.end())
            return luzes->ApontarSetasDaFrente(setas->second.Esquerda, setas->second.Direita, setas->second.Dono);
    luzes->ApontarSetasDaFrente(nullptr, nullptr, nullptr);
}

void AcessoriosDoGuidao::ReaplicarSetas() {
    const Ref<PecasDaMoto> pecas = get<PecasDaMoto>();
    if (m_PecaRetro.Id.empty() || m_Setas.empty() || !pecas) return;
    const PecaDaMoto* peca = pecas->Peca(m_PecaRetro.Id);
    if (!peca) return;
    const int indice = pecas->IndiceDaOpcao(peca);
    // An index outside the options is passed on as no option, which clears the signal points
    // instead of reading past the list.
    AplicarSetas(indice >= 0 && indice < int(peca->Opcoes.size()) ? &peca->Opcoes[indice] : nullptr);
}

void AcessoriosDoGuidao::AoMudarOpcao(Ref<PecasDaMoto> pecas, const PecaDaMoto* peca, const OpcaoDaPeca* opcao) {
    if (!peca) return;
    if (peca->Id == IdAntena) AplicarAjustes();
    if (peca->Id == "protetormotor")
        if (const Ref<DesgasteDoProtetorDeMotor> desgaste = get<DesgasteDoProtetorDeMotor>()) desgaste->Consertar();
    // A bike with no complete signal pair never reaches AplicarSetas from here, so its lights are
    // left as they are.
    if (!m_PecaRetro.Id.empty() && peca->Id == m_PecaRetro.Id && !m_Setas.empty()) AplicarSetas(opcao);
}

} // namespace KelsaVadarez
