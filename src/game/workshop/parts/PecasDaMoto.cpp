/*
 * Finds the parts of a bike by walking its mesh renderers and sorting them by name, place and
 * colour, and answers questions about the resulting list. Detectar builds a list from nothing,
 * while Corrigir adjusts an existing one and reports what it changed. Both use the same table of
 * ornaments, the same tests for tinted and transparent materials and the same menu order.
 * AdesivoDeFabrica adds the bike's own decals as a removable part. The remaining lookups give a
 * part's reference renderer and its box in the world.
 */
#include "game/workshop/parts/PecasDaMoto.h"

#include "engine/core/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/workshop/AdesivosDaMoto.h"

namespace KelsaVadarez {

using KelsaBikeIntegration::ParaBarroDanificavel;

// The position in this table is the sort key Ordenar uses, so moving an id moves the part in the
// menu: "pintura" gets 0 and "placa" 21.
const std::array<std::string_view, 22> PecasDaMoto::k_OrdemDoMenu = {
    "pintura",  "carenagem", "tanque",   "banco",    "bancolaterais", "frente",       "bico",      "bolha",
    "laterais", "asinhas",   "rabeta",   "paralama", "rodas",         "retrovisores", "parabarro", "alca",
    "bau",      "baus",      "suportes", "ferrot",   "redinha",       "placa"};

// Each row gives a part's id, its label, whether it can be painted and the name fragments that
// identify it. The first matching row wins, so the order decides for a name that fits two rows:
// one with both "bico" and "spoiler" becomes the bico part.
const std::array<PecasDaMoto::Enfeite, 5> PecasDaMoto::k_Enfeites = {{
    {"bico", "Bico", true, {"bico", "beak"}},
    {"bolha",
     "Frente bolha",
     false,
     {"bolha", "windscreen", "windshield", "wind_screen", "parabrisa", "para-brisa", "para brisa"}},
    {"asinhas", "Asinhas", true, {"asinha", "winglet", "aerofolio", "spoiler"}},
    {"placa", "Placa traseira", false, {"placa", "licenseplate", "license_plate", "numberplate", "number_plate"}},
    {"alca", "Alca", false, {"alca", "alça", "grabrail", "grab_rail", "grabbar", "grab_bar"}}, // not translated
}};

namespace {

bool EhMalha(const Renderer& renderer) {
    return renderer.kind() == RendererKind::Mesh || renderer.kind() == RendererKind::SkinnedMesh;
}

/// Every mesh renderer on or below the object, inactive ones too, in hierarchy order.
std::vector<Ref<Renderer>> Malhas(const SceneObject& raiz) {
    std::vector<Ref<Renderer>> todas = raiz.getAllInChildren<Renderer>(Inactive::Include);
    std::erase_if(todas, [](const Ref<Renderer>& renderer) { return !renderer || !EhMalha(*renderer); });
    return todas;
}

// A null reference matches nothing, so on a bike without a controller these tests simply do not
// apply.
bool NoOuSob(const Transform& objeto, const Ref<Transform>& acima) {
    return acima && (&objeto == acima.get() || objeto.isChildOf(acima.get()));
}

bool SobPersonagem(const SceneObject& objeto) {
    return bool(objeto.getInParent<onfoot::CharacterMotor>(Inactive::Include));
}

bool FeitoPelosAdesivos(const Renderer& renderer) {
    return AdesivosDaMoto::EhAdesivo(renderer);
}

void AdicionarAlvo(PecaDaMoto& peca, const Ref<Renderer>& renderer, int slot) {
    if (!PecasDaMoto::TemAlvo(peca, renderer, slot)) peca.Alvos.push_back({renderer, slot});
}

// The steering node is preferred, and its parent node serves when it is not set.
Ref<Transform> Direcao(const Brivo_Pro::BikeReferences& refs) {
    return refs.BikeSteering ? refs.BikeSteering : refs.BikeSteeringParent;
}

// The first box replaces the empty value. Growing a default box instead would pull in space that
// has nothing to do with the part.
void Juntar(std::optional<Bounds>& caixa, const Bounds& mais) {
    if (caixa)
        caixa->encapsulate(mais);
    else
        caixa = mais;
}

} // namespace

// An id that no option carries gives 0, so a stored choice whose option is gone falls back to the
// first one.
int PecaDaMoto::IndiceDaOpcao(std::string_view id) const {
    if (Opcoes.empty()) return -1;
    if (id.empty()) return 0;
    for (size_t i = 0; i < Opcoes.size(); ++i)
        if (Opcoes[i].Id == id) return int(i);
    return 0;
}

std::string PecasDaMoto::Id() const {
    return IdDaMoto.empty() ? object()->name() : IdDaMoto;
}

// The reference points into the list and holds only until another part is appended. For an id
// already there, the name and mode passed in are ignored.
PecaDaMoto& PecasDaMoto::Garantir(std::vector<PecaDaMoto>& lista, std::string_view id, std::string_view nome,
                                  ModoDePintura modo) {
    if (PecaDaMoto* achada = Procurar(lista, id)) return *achada;
    PecaDaMoto& nova = lista.emplace_back();
    nova.Id = std::string(id);
    nova.Nome = std::string(nome);
    nova.Modo = modo;
    return nova;
}

PecaDaMoto* PecasDaMoto::Procurar(std::vector<PecaDaMoto>& lista, std::string_view id) {
    for (PecaDaMoto& peca : lista)
        if (peca.Id == id) return &peca;
    return nullptr;
}

const PecaDaMoto* PecasDaMoto::Procurar(const std::vector<PecaDaMoto>& lista, std::string_view id) {
    for (const PecaDaMoto& peca : lista)
        if (peca.Id == id) return &peca;
    return nullptr;
}

PecaDaMoto* PecasDaMoto::Peca(std::string_view id) {
    return Procurar(Pecas, id);
}

const PecaDaMoto* PecasDaMoto::Peca(std::string_view id) const {
    return Procurar(Pecas, id);
}

void PecasDaMoto::Ordenar(std::vector<PecaDaMoto>& lista) {
    const auto chave = [](const PecaDaMoto& peca) {
        const auto achado = std::ranges::find(k_OrdemDoMenu, std::string_view(peca.Id));
        // An id not in the table gets 99, above the highest table position of 21, and goes to the
        // end.
        return achado == k_OrdemDoMenu.end() ? 99 : int(achado - k_OrdemDoMenu.begin());
    };
    std::ranges::sort(lista, {}, chave);
}

void PecasDaMoto::OrdenarMenu(std::vector<PecaDaMoto>* lista) {
    if (lista) Ordenar(*lista);
}

bool PecasDaMoto::TemAlvo(const PecaDaMoto& peca, const Ref<Renderer>& renderer, int slot) {
    return std::ranges::any_of(
        peca.Alvos, [&](const AlvoDaPeca& alvo) { return alvo.Renderer == renderer && alvo.Material == slot; });
}

bool PecasDaMoto::Contem(const SceneObject& objeto, std::span<const std::string_view> fragmentos) {
    return std::ranges::any_of(
        fragmentos, [&](std::string_view fragmento) { return text::containsIgnoreCase(objeto.name(), fragmento); });
}

bool PecasDaMoto::Sob(const SceneObject& objeto, std::string_view fragmento) {
    for (Ref<Transform> t = objeto.transform(); t; t = t->parent())
        if (text::containsIgnoreCase(t->name(), fragmento)) return true;
    return false;
}

// The object's own name is tried against all rows before its parent's, so a mesh called "bico"
// under a node called "bolha" is the bico part. Only one level up is looked at.
const PecasDaMoto::Enfeite* PecasDaMoto::EnfeiteRemovivel(const SceneObject& objeto) {
    for (const Enfeite& enfeite : k_Enfeites)
        if (Contem(objeto, enfeite.Nomes)) return &enfeite;
    if (const Ref<Transform> pai = objeto.transform()->parent())
        for (const Enfeite& enfeite : k_Enfeites)
            if (Contem(*pai->object(), enfeite.Nomes)) return &enfeite;
    return nullptr;
}

// A colour counts as tinted with saturation over 0.3 and brightness over 0.1. (0.5, 0.3, 0.3) has
// saturation 0.2 / 0.5 = 0.4 and passes, while white and grey have 0 and do not.
bool PecasDaMoto::Tingido(const Material& material) {
    if (!material.has(property::kBaseColor)) return false;
    const Vec3 hsv = material.color(property::kBaseColor).toHsv();
    return hsv.y > 0.3f && hsv.z > 0.1f;
}

// Either sign is enough: a render queue above 2499 or a _Surface value over 0.5. A material
// without that property is judged by its queue alone.
bool PecasDaMoto::Transparente(const Material& material) {
    static const PropertyId k_Surface{"_Surface"};
    return material.queue() > 2499 || (material.has(k_Surface) && material.floatValue(k_Surface) > 0.5f);
}

bool PecasDaMoto::EhNomeDeAdesivo(std::string_view nome) {
    if (nome.empty()) return false;
    const std::string minusculo = text::lower(nome);
    return text::containsAny(minusculo, {"adesiv", "sticker", "decal"});
}

// Takes each enabled mesh through the rules in order: para-barro, ornament, then slot by slot for
// tinted opaque materials. The first two claim the whole renderer and move on, so the later rules
// do not see it. Characters and anything under the wheels are left out beforehand.
std::vector<PecaDaMoto> PecasDaMoto::Detectar(Ref<SceneObject> moto) {
    std::vector<PecaDaMoto> lista;
    if (!moto) return lista;
    Ref<Transform> direcao, frontal, traseira;
    if (const auto controle = moto->getInChildren<Brivo_Pro::BrivoBikeController>(Inactive::Include)) {
        const Brivo_Pro::BikeReferences& refs = controle->bikeReferences;
        direcao = Direcao(refs);
        frontal = refs.FrontWheel;
        traseira = refs.RearWheel;
    }
    static constexpr std::string_view k_NomesDoParaBarro[] = {"parabarro", "para-barro", "para barro"};
    static constexpr std::string_view k_NomesDoParaLama[] = {"paralama", "para-lama", "para lama", "fender"};
    static constexpr std::string_view k_NomesDaLateral[] = {"lateral", "side"};

    for (const Ref<Renderer>& renderer : Malhas(*moto)) {
        if (!renderer->enabled()) continue;
        const SceneObject& objeto = *renderer->object();
        const Transform& lugar = *objeto.transform();
        if (SobPersonagem(objeto) || NoOuSob(lugar, frontal) || NoOuSob(lugar, traseira)) continue;
        const auto& materiais = renderer->materials();

        if (objeto.get<ParaBarroDanificavel>() || Contem(objeto, k_NomesDoParaBarro)) {
            PecaDaMoto& peca = Garantir(lista, "parabarro", "Para-barro", ModoDePintura::Plastico);
            peca.AceitaImagem = false;
            peca.Removivel = true;
            peca.SemPintura = true;
            // Slots holding a material become targets whatever their colour, because targets are
            // hidden slot by slot and one left out would stay visible.
            for (int slot = 0; slot < int(materiais.size()); ++slot)
                if (materiais[slot]) AdicionarAlvo(peca, renderer, slot);
            continue;
        }
        if (const Enfeite* enfeite = EnfeiteRemovivel(objeto)) {
            PecaDaMoto& peca = Garantir(lista, enfeite->Id, enfeite->Nome, ModoDePintura::Tinta);
            peca.Removivel = true;
            // Being in Objetos hides the renderer whole on removal. Targets are added besides only
            // for the slots that can be painted.
            if (std::ranges::find(peca.Objetos, renderer) == peca.Objetos.end()) peca.Objetos.push_back(renderer);
            if (enfeite->Pinta) {
                for (int slot = 0; slot < int(materiais.size()); ++slot)
                    if (materiais[slot] && !Transparente(*materiais[slot]) && Tingido(*materiais[slot]))
                        AdicionarAlvo(peca, renderer, slot);
            } else {
                peca.AceitaImagem = false;
                peca.SemPintura = true;
            }
            continue;
        }
        for (int slot = 0; slot < int(materiais.size()); ++slot) {
            if (!materiais[slot] || Transparente(*materiais[slot]) || !Tingido(*materiais[slot])) continue;
            PecaDaMoto* peca;
            // The order decides when several tests fit: a fender under the steering is "paralama",
            // a mesh named "side" under the steering is "frente", and whatever is left counts as
            // the tank.
            if (Sob(objeto, "dirt_guard") || Contem(objeto, k_NomesDoParaLama)) {
                peca = &Garantir(lista, "paralama", "Para-lama", ModoDePintura::Tinta);
                peca->Removivel = true;
            } else if (NoOuSob(lugar, direcao)) {
                peca = &Garantir(lista, "frente", "Frente", ModoDePintura::Tinta);
            } else if (Contem(objeto, k_NomesDaLateral)) {
                peca = &Garantir(lista, "laterais", "Carenagem lateral", ModoDePintura::Tinta);
                peca->Removivel = true;
            } else {
                peca = &Garantir(lista, "tanque", "Tanque", ModoDePintura::Tinta);
            }
            AdicionarAlvo(*peca, renderer, slot);
        }
    }
    Ordenar(lista);
    return lista;
}

// Does nothing when the part already exists, so calling it again adds no second entry. A renderer
// named like a decal is taken whole; otherwise only its slots whose material is named that way are
// taken.
void PecasDaMoto::AdesivoDeFabrica() {
    if (Peca(k_IdDoAdesivo)) return;
    Ref<Transform> raiz = transform();
    if (const auto controle = get<Brivo_Pro::BrivoBikeController>())
        if (controle->bikeReferences.BikeModel) raiz = controle->bikeReferences.BikeModel;
    std::vector<AlvoDaPeca> alvos;
    std::vector<Ref<Renderer>> objetos;
    for (const Ref<Renderer>& renderer : Malhas(*raiz->object())) {
        // Renderers that AdesivosDaMoto recognises as its stickers are skipped, so they do not end
        // up in the factory decal part.
        if (!renderer->enabled() || FeitoPelosAdesivos(*renderer)) continue;
        if (EhNomeDeAdesivo(renderer->name())) {
            objetos.push_back(renderer);
            continue;
        }
        const auto& materiais = renderer->materials();
        for (int slot = 0; slot < int(materiais.size()); ++slot)
            if (materiais[slot] && EhNomeDeAdesivo(materiais[slot]->name())) alvos.push_back({renderer, slot});
    }
    if (alvos.empty() && objetos.empty()) return;
    PecaDaMoto& peca = Pecas.emplace_back();
    peca.Id = std::string(k_IdDoAdesivo);
    peca.Nome = "Adesivo";
    peca.AceitaImagem = false;
    peca.Removivel = true;
    peca.SemPintura = true;
    peca.Alvos = std::move(alvos);
    peca.Objetos = std::move(objetos);
}

int PecasDaMoto::CompletarAlvos(PecaDaMoto& peca) {
    // The renderers are gathered first because the loop below appends to Alvos. A renderer with
    // three materials and only slot 0 listed gains slots 1 and 2, and the result is 2.
    std::vector<Ref<Renderer>> renderers;
    for (const AlvoDaPeca& alvo : peca.Alvos)
        if (alvo.Renderer && std::ranges::find(renderers, alvo.Renderer) == renderers.end())
            renderers.push_back(alvo.Renderer);
    int somados = 0;
    for (const Ref<Renderer>& renderer : renderers) {
        const auto& materiais = renderer->materials();
        for (int slot = 0; slot < int(materiais.size()); ++slot)
            if (materiais[slot] && !TemAlvo(peca, renderer, slot)) {
                peca.Alvos.push_back({renderer, slot});
                ++somados;
            }
    }
    return somados;
}

// Covers targets, whole objects and everything below the options' objects, inactive ones included,
// so that Corrigir does not claim a mesh that already belongs to a part.
std::set<Ref<Renderer>> PecasDaMoto::RenderersUsados(const std::vector<PecaDaMoto>& lista) {
    std::set<Ref<Renderer>> usados;
    for (const PecaDaMoto& peca : lista) {
        for (const AlvoDaPeca& alvo : peca.Alvos)
            if (alvo.Renderer) usados.insert(alvo.Renderer);
        for (const Ref<Renderer>& renderer : peca.Objetos)
            if (renderer) usados.insert(renderer);
        for (const OpcaoDaPeca& opcao : peca.Opcoes)
            for (const Ref<SceneObject>& objeto : opcao.Objetos)
                if (objeto)
                    for (const Ref<Renderer>& renderer : objeto->getAllInChildren<Renderer>(Inactive::Include))
                        usados.insert(renderer);
    }
    return usados;
}

// Parts already in the list are adjusted first, then meshes that no part uses are matched against
// the ornaments, joining a part or creating one. The notes describe the changes, and without any
// the list keeps its order.
std::vector<std::string> PecasDaMoto::Corrigir(Ref<SceneObject> moto, std::vector<PecaDaMoto>& lista) {
    std::vector<std::string> notas;
    if (!moto) return notas;
    if (PecaDaMoto* paraBarro = Procurar(lista, "parabarro")) {
        if (!paraBarro->Removivel) {
            paraBarro->Removivel = true;
            notas.push_back("para-barro: passou a ser REMOVIVEL");
        }
        if (!paraBarro->SemPintura) {
            paraBarro->AceitaImagem = false;
            paraBarro->SemPintura = true;
            notas.push_back("para-barro: deixou de ser pintavel (o shader dele nao pinta de verdade)");
        }
        if (const int n = CompletarAlvos(*paraBarro); n > 0)
            notas.push_back(
                fmt::format("para-barro: {} submalha(s) a mais nos alvos -- sem elas o TIRAR nao apagava a peca", n));
    }
    if (PecaDaMoto* laterais = Procurar(lista, "laterais"); laterais && !laterais->Removivel) {
        laterais->Removivel = true;
        // Only this exact label is replaced, so any other name stays as it is.
        if (laterais->Nome == "Laterais") laterais->Nome = "Carenagem lateral";
        notas.push_back("carenagem lateral: passou a ser REMOVIVEL");
    }
    const std::set<Ref<Renderer>> usados = RenderersUsados(lista);
    for (const Ref<Renderer>& renderer : Malhas(*moto)) {
        if (!renderer->enabled() || usados.contains(renderer) || SobPersonagem(*renderer->object()) ||
            FeitoPelosAdesivos(*renderer))
            continue;
        const Enfeite* enfeite = EnfeiteRemovivel(*renderer->object());
        if (!enfeite) continue;
        PecaDaMoto* peca = Procurar(lista, enfeite->Id);
        if (!peca) {
            // The pointer is good for this turn of the loop only, since creating another part may
            // move the list.
            peca = &lista.emplace_back();
            peca->Id = std::string(enfeite->Id);
            peca->Nome = std::string(enfeite->Nome);
            peca->Modo = ModoDePintura::Tinta;
            peca->Removivel = true;
            if (!enfeite->Pinta) {
                peca->AceitaImagem = false;
                peca->SemPintura = true;
            }
            notas.push_back(std::string(enfeite->Nome) + ": peca CRIADA (removivel" +
                            (enfeite->Pinta ? ", pintavel)" : ", nao pintavel)"));
        }
        peca->Removivel = true;
        if (std::ranges::find(peca->Objetos, renderer) == peca->Objetos.end()) {
            peca->Objetos.push_back(renderer);
            notas.push_back(std::string(enfeite->Nome) + ": + '" + renderer->name() + "'");
        }
        if (enfeite->Pinta) {
            const auto& materiais = renderer->materials();
            for (int slot = 0; slot < int(materiais.size()); ++slot)
                if (materiais[slot] && !Transparente(*materiais[slot]) && Tingido(*materiais[slot]))
                    AdicionarAlvo(*peca, renderer, slot);
        }
    }
    if (!notas.empty()) Ordenar(lista);
    return notas;
}

// Takes the first renderer found in the targets, then the objects, then the options' objects.
// CaixaNoMundo reads CentroLocal in that renderer's space, so a change in the order of these lists
// can move the box.
Ref<Renderer> PecasDaMoto::RendererDeReferencia(const PecaDaMoto& peca) {
    for (const AlvoDaPeca& alvo : peca.Alvos)
        if (alvo.Renderer) return alvo.Renderer;
    for (const Ref<Renderer>& renderer : peca.Objetos)
        if (renderer) return renderer;
    for (const OpcaoDaPeca& opcao : peca.Opcoes)
        for (const Ref<SceneObject>& objeto : opcao.Objetos)
            if (objeto)
                if (const auto renderer = objeto->getInChildren<Renderer>(Inactive::Include)) return renderer;
    return nullptr;
}

Ref<Transform> PecasDaMoto::Referencial() const {
    if (const auto controle = get<Brivo_Pro::BrivoBikeController>())
        if (controle->bikeReferences.Rotator) return controle->bikeReferences.Rotator;
    return transform();
}

// Uses the part's own centre and size when it has a size, else the first group that yields a box:
// targets, then objects, then options. The box of the targets is therefore not widened by the
// objects.
Bounds PecasDaMoto::CaixaNoMundo(const PecaDaMoto& peca) const {
    const Ref<Renderer> primeiro = RendererDeReferencia(peca);
    if (primeiro && peca.Tamanho > 0)
        return {primeiro->transform()->transformPoint(peca.CentroLocal), Vec3::one() * peca.Tamanho};
    std::optional<Bounds> caixa;
    for (const AlvoDaPeca& alvo : peca.Alvos)
        if (alvo.Renderer) Juntar(caixa, alvo.Renderer->bounds());
    if (caixa) return *caixa;
    for (const Ref<Renderer>& renderer : peca.Objetos)
        if (renderer) Juntar(caixa, renderer->bounds());
    if (caixa) return *caixa;
    // Only active objects and enabled renderers count, so the box follows the fitted option and
    // not the ones switched off.
    for (const OpcaoDaPeca& opcao : peca.Opcoes)
        for (const Ref<SceneObject>& objeto : opcao.Objetos)
            if (objeto && objeto->activeInHierarchy())
                for (const Ref<Renderer>& renderer : objeto->getAllInChildren<Renderer>())
                    if (renderer->enabled()) Juntar(caixa, renderer->bounds());
    if (caixa) return *caixa;
    // With nothing to measure, the answer is a box at the bike's own position.
    return {transform()->position(), Vec3::one()};
}

} // namespace KelsaVadarez
