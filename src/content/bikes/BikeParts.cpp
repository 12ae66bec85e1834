#include "content/bikes/BikeParts.h"

#include "content/bikes/bodies/Mt07.h"

#include "content/sounds/GrainEngines.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/bike/engine/EscapamentosDaMoto.h"
#include "game/workshop/FrentesDaMt.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace content {

namespace {

using KelsaVadarez::FrentesDaMt;
using KelsaVadarez::ModoDePintura;
using KelsaVadarez::OpcaoDaPeca;
using KelsaVadarez::PecaDaMoto;
using KelsaVadarez::PecasDaMoto;

// The body colour's material, as the vehicle assembly names it.
constexpr std::string_view kPaint = "cor_paint1";

struct Molde {
    const char* node;
    const char* id;
    const char* nome;
    bool removivel = false;
    bool pintavel = true;
    const char* apoiadaEm = "";
    float tamanho = 0; ///< Of the box the workshop camera frames.
};

// In the menu's order. The plate rests on the rear fender, which carries it.
constexpr Molde kMoldes[] = {
    {"tanque", "tanque", "Tanque", false, true, "", 0.55f},
    {"banco", "banco", "Assento", false, true, "", 0.6f},
    {"frente", "frente", "Frente", false, true, "", 0.5f},
    {"laterais", "laterais", "Carenagem lateral", true, true, "", 0.6f},
    {"rabeta", "rabeta", "Rabeta", false, true, "", 0.55f},
    {"paralama", "paralama", "Para-lama", true, true, "", 0.45f},
    {"parabarro", "parabarro", "Para-barro", true, false, "", 0.45f},
    {"placa", "placa", "Placa traseira", true, false, "parabarro", 0.3f},
    // Fittings that some bikes carry.
    {"bico", "bico", "Bico", true, true, "", 0.35f},
    {"bolha", "bolha", "Frente bolha", true, false, "", 0.45f},
    {"alca", "alca", "Alca", true, false, "", 0.4f},
    {"baus", "baus", "Baús", true, false, "", 0.8f},
    // The factory mirrors and hand guards, which the workshop's own can take the place of.
    {"retrovisor", "retrovisores", "Retrovisores", true, false, "", 0.5f},
    {"protetor", "protetor", "Protetor de mão", true, false, "", 0.5f},
};

Ref<Transform> find(const SceneObject& root, std::string_view name) {
    return root.transform()->findDeep(name);
}

std::vector<int> paintSlots(const Renderer& renderer) {
    std::vector<int> slots;
    for (int slot = 0; slot < int(renderer.materials().size()); ++slot)
        if (const Asset<Material>& material = renderer.materials()[slot]; material && material->name() == kPaint)
            slots.push_back(slot);
    return slots;
}

/// Where the body colour lies in the renderer's texture space, so that a picture is stretched over the part alone.
std::optional<Rect> paintArea(const Renderer& renderer) {
    const Asset<Mesh> mesh = renderer.mesh();
    if (!mesh || mesh->verticesReleased() || mesh->data().uvs.empty()) return std::nullopt;
    const MeshData& data = mesh->data();
    Vec2 low = Vec2::one() * std::numeric_limits<float>::infinity(), high = -low;
    for (const int slot : paintSlots(renderer)) {
        if (slot >= int(data.subMeshes.size())) continue;
        for (const uint32_t index : data.subMeshes[slot]) {
            low = minEach(low, data.uvs[index]);
            high = maxEach(high, data.uvs[index]);
        }
    }
    if (!(high.x > low.x && high.y > low.y)) return std::nullopt;
    return Rect::fromMinMax(low, high);
}

void addTargets(PecaDaMoto& part, const Ref<Renderer>& renderer) {
    for (const int slot : paintSlots(*renderer)) part.Alvos.push_back({renderer, slot});
}

/// The MT07's other fronts, made hidden with the model: each an option of "frente", the factory one first.
void fitFronts(SceneObject& root, PecasDaMoto& pecas, const BikeDimensions& size) {
    PecaDaMoto* frente = pecas.Peca("frente");
    const Ref<FrentesDaMt> frentes = root.get<FrentesDaMt>();
    const Ref<Transform> factory = find(root, "frente");
    if (!frente || !frentes || !factory) return;
    FrentesDaMt::Frente& first = frentes->Frentes.front();
    first.Lente = factory->get<Renderer>();
    first.Farois = {find(*factory->object(), "Farol")};
    first.SetaEsquerda = find(*factory->object(), "Seta Frente Esquerda");
    first.SetaDireita = find(*factory->object(), "Seta Frente Direita");
    frente->Opcoes = {{.Id = "mt07", .Nome = "Original", .Objetos = {factory->object()}}};
    // Their names in the workshop, and a note on each.
    const std::map<std::string_view, std::pair<const char*, const char*>> kNames = {
        {"mt03", {"Olhos duplos", "Dois faróis sob a sobrancelha de LED."}},
        {"mt09", {"Faixa de LED", "Máscara estreita com farol em faixa."}}};
    for (const Mt07Front& spare : mt07SpareFronts(size)) {
        const Ref<Transform> node = find(root, std::string("frente ") + spare.id);
        if (!node) continue;
        node->object()->setActive(false);
        const Ref<Renderer> mask = node->get<Renderer>();
        addTargets(*frente, mask);
        const auto [nome, nota] = kNames.at(spare.id);
        frente->Opcoes.push_back({.Id = spare.id, .Nome = nome, .Objetos = {node->object()}, .Nota = nota});
        FrentesDaMt::Frente extra = frentes->Frentes.front();
        extra.Id = spare.id;
        extra.Lente = mask;
        extra.Farois = {find(*node->object(), std::string("Farol ") + spare.id)};
        extra.SetaEsquerda = find(*node->object(), std::string("Seta Frente ") + spare.id + " Esquerda");
        extra.SetaDireita = find(*node->object(), std::string("Seta Frente ") + spare.id + " Direita");
        extra.PainelCentro = spare.cluster.centre;
        extra.PainelNormal = spare.cluster.normal;
        extra.PainelCima = Quat::look(spare.cluster.normal).up();
        extra.PainelFace = spare.cluster.face;
        extra.Desenho.clear();
        frentes->Frentes.push_back(std::move(extra));
    }
}

/// The first-person display lays itself on the dash by that dash's own measures: a mesh named "Frente.001" of at
/// least two sub-meshes, on an object scaled a hundredfold whose origin lies off the screen at `kDisplay`.
void fitVorniskDash(Transform& dash) {
    constexpr Vec3 kDisplay{-0.00001381093f, 0.005180096f, 0.005123224f};
    constexpr float kScale = 100;
    const Ref<MeshRenderer> renderer = dash.get<MeshRenderer>();
    if (!renderer || !renderer->mesh()) return;
    const Asset<Mesh> scaled = renderer->mesh()->copy();
    for (Vec3& position : scaled->edit().positions) position = position / kScale + kDisplay;
    scaled->resetBounds();
    scaled->setName("Frente.001");
    renderer->setMesh(scaled);
    dash.setLocalPosition(dash.localPosition() - dash.localRotation() * (kDisplay * kScale));
    dash.setLocalScale(Vec3::one() * kScale);
}

std::string exhaustName(std::string_view id) {
    if (id == sounds::kSportExhaustId) return "Esportivo";
    if (id == sounds::kStraightPipeId) return "Cano direto";
    return "Original";
}

} // namespace

void fitBikeParts(SceneObject& root, const BikeDimensions& size) {
    const Ref<PecasDaMoto> pecas = root.add<PecasDaMoto>();
    // Every copy of the bike, wherever it comes from, shares the one record of its catalogue id.
    pecas->IdDaMoto = std::string(size.id);
    for (const Molde& molde : kMoldes) {
        const Ref<Transform> node = find(root, molde.node);
        const Ref<Renderer> renderer = node ? node->get<Renderer>() : nullptr;
        if (!renderer) continue;
        PecaDaMoto part{.Id = molde.id, .Nome = molde.nome};
        // The R1250's front comes off, for its aftermarket dash.
        part.Removivel = molde.removivel || (part.Id == "frente" && size.id == "R1250");
        part.ApoiadaEm = molde.apoiadaEm;
        part.Tamanho = molde.tamanho;
        part.CentroLocal = renderer->localBounds().center;
        if (molde.pintavel) addTargets(part, renderer);
        if (const std::optional<Rect> area = paintArea(*renderer)) part.RetanguloUV = *area;
        if (!molde.pintavel || part.Alvos.empty()) {
            part.SemPintura = true;
            part.AceitaImagem = false;
        }
        // What hangs from it, such as the screen on a front or the plate on the fender, comes off with it.
        if (part.Removivel) part.Objetos = node->getAllInChildren<Renderer>(Inactive::Include);
        if (molde.id == std::string_view("parabarro")) part.Modo = ModoDePintura::Plastico;
        if (part.SemPintura && !part.Removivel) continue;
        pecas->Pecas.push_back(std::move(part));
    }
    // The exhausts differ in sound only: the part has no objects, and the engine and its pipes follow its option.
    if (const Ref<KelsaBikeIntegration::EscapamentosDaMoto> exhausts =
            root.get<KelsaBikeIntegration::EscapamentosDaMoto>()) {
        PecaDaMoto part{.Id = exhausts->idDaPeca, .Nome = "Escapamento", .AceitaImagem = false, .SemPintura = true};
        for (const auto& option : exhausts->opcoes)
            part.Opcoes.push_back({.Id = option.Id, .Nome = exhaustName(option.Id)});
        if (!part.Opcoes.empty()) pecas->Pecas.push_back(std::move(part));
    }
    // The far model is drawn in the tank's colour.
    if (PecaDaMoto* tanque = pecas->Peca("tanque"))
        if (const Ref<Transform> far = find(root, "chassis_vlo"))
            if (const Ref<Renderer> renderer = far->get<Renderer>()) addTargets(*tanque, renderer);
    fitFronts(root, *pecas, size);
    if (const Ref<Transform> dash = find(root, "PainelVornisk")) fitVorniskDash(*dash);
    PecasDaMoto::Ordenar(pecas->Pecas);
}

} // namespace content
