#include "content/outfit/Outfit.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/outfit/helmets/HelmetLiner.h"
#include "content/outfit/helmets/HelmetPaints.h"
#include "content/outfit/helmets/HelmetShape.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/ByteFile.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"

#include <map>
#include <mutex>

namespace content::outfit {
namespace {

using KelsaPersonagem::CatalogoDeCapacetes;
using KelsaPersonagem::ForroDoCapacete;
using KelsaPersonagem::ModeloDeCapacete;
using Style = HelmetLivery::Style;

constexpr std::string_view kTemplates = "Capacete/Modelos/";
constexpr std::string_view kTrimPath = "Capacete/Acabamento";
/// The whole helmet closed in one draw, for where it is small on screen and for the lowest quality level.
constexpr std::string_view kLightName = "Capacete Leve";
/// Its shell's grid: 18 degrees round and about 19 up, where the full one has 56 columns and 26 rows.
constexpr int kLightColumns = 20;
constexpr int kLightRows = 8;
/// Where the light helmet's vertices keep their own colour instead of the paint's: their alpha is none.
const engine::PropertyId kColourByVertexAlpha{"_MAP_BY_VERTEX_ALPHA"};
const Color kTrimColour = Color::hex(0x16171A);
const Color kLinerColour = Color::hex(0x26282C);
constexpr std::string_view kRubberPath = "Capacete/Borracha";
/// Where the head bone's fixed seat puts a helmet without a fit: the anchor lies this far above and behind it.
constexpr Vec3 kSeatOfTheFallback{0, 1.77f, 0.015f};

enum class Kind { FullFace, Modular, OpenFace };

constexpr int kPaintSlot = 0;
constexpr int kTrimSlot = 1;
/// The chin bar of a flip-up helmet is the shell below this row, in front of the ears.
constexpr int kChinRow = 8;
constexpr float kChinReach = 100;

struct HelmetModel {
    std::string id;
    std::string name;
    std::string description;
    Kind kind = Kind::FullFace;
    HelmetForm form;
    EyePort port;
    bool spoiler = false;
    /// An off-road helmet: a peak over the brow and goggles strapped round the shell, and no visor.
    bool offRoad = false;
    bool sideLatch = false;
    bool goggles = false;
    Color visor{0.1f, 0.12f, 0.14f, 0.5f};
    std::vector<HelmetLivery> paints;
};

std::vector<HelmetModel> models() {
    std::vector<HelmetModel> list;

    HelmetModel& sport = list.emplace_back();
    sport.id = "AGV"; // not translated
    sport.name = "Corsa GP";
    sport.description = "Integral de pista: casco baixo, aerofólio atrás e viseira fumê.";
    sport.spoiler = true;
    sport.form.front = 0.155f;
    sport.form.back = 0.146f;
    sport.paints = {
        {"Corsa GP Tricolor", Style::Stripes, Color::hex(0xF2F2F0), Color::hex(0xC8102E), Color::hex(0x0F7A3C)},
        {"Corsa GP Noturno", Style::Sides, Color::hex(0x17181B), Color::hex(0x7D8288), Color::hex(0xE8E8E8)},
        {"Corsa GP Amarelo", Style::Sides, Color::hex(0xFFC21F), Color::hex(0x111111), Color::hex(0x2A6FD6)},
        {"Corsa GP Chamas", Style::Flames, Color::hex(0x101010), Color::hex(0xE3431C), Color::hex(0xFFC21F)}};

    HelmetModel& flip = list.emplace_back();
    flip.id = "LS2";
    flip.name = "Vetor Articulado";
    flip.description = "Escamoteável de trava lateral: a queixeira sobe em dois tempos, com óculos solar.";
    flip.kind = Kind::Modular;
    flip.sideLatch = true;
    flip.goggles = true;
    flip.form.halfWidth = 0.13f;
    flip.form.front = 0.158f;
    flip.form.chin = 0.034f;
    flip.paints = {{"Vetor Grafite", Style::Plain, Color::hex(0x3A3D42), Color::hex(0xB8BCC2), Color::hex(0xC8102E)},
                   {"Vetor Branco", Style::Plain, Color::hex(0xEDEDEB), Color::hex(0x2B2B2B), Color::hex(0x2A6FD6)},
                   {"Vetor Azul", Style::Sides, Color::hex(0x1B3F8B), Color::hex(0xE8E8E8), Color::hex(0xFFC21F)}};

    HelmetModel& urban = list.emplace_back();
    urban.id = "Force2";
    urban.name = "Urbano Flip";
    urban.description = "Escamoteável redondo para o dia a dia, com óculos solar embutido.";
    urban.kind = Kind::Modular;
    urban.goggles = true;
    urban.form.halfWidth = 0.129f;
    urban.form.top = 0.15f;
    urban.form.back = 0.146f;
    urban.form.rimBack = -44;
    urban.paints = {{"Urbano Preto", Style::Plain, Color::hex(0x141517), Color::hex(0x5E6166), Color::hex(0x8A8E94)},
                    {"Urbano Vermelho", Style::Sides, Color::hex(0xB3121E), Color::hex(0x141414), Color::hex(0xEDEDED)},
                    {"Urbano Brasil", Style::Flag, Color::hex(0x0E8A3E), Color::hex(0xFFD21F), Color::hex(0x1F3F9A)}};

    HelmetModel& jet = list.emplace_back();
    jet.id = "Brisa";
    jet.name = "Brisa Aberto";
    jet.description = "Aberto, de viseira longa transparente: leve e fresco para a cidade.";
    jet.kind = Kind::OpenFace;
    jet.visor = {0.62f, 0.7f, 0.76f, 0.3f};
    jet.form.rimFront = 6;
    jet.form.rimSide = -46;
    jet.form.chin = 0;
    jet.paints = {{"Brisa Creme", Style::Plain, Color::hex(0xEFE4C8), Color::hex(0x6B3E1F), Color::hex(0xB88A4A)},
                  {"Brisa Menta", Style::Stripes, Color::hex(0x9FD8C4), Color::hex(0xFFFFFF), Color::hex(0x2F6B5A)},
                  {"Brisa Preto", Style::Plain, Color::hex(0x151515), Color::hex(0xC9A44A), Color::hex(0x151515)}};

    HelmetModel& trail = list.emplace_back();
    trail.id = "Trilha";
    trail.name = "Barro MX";
    trail.description = "De trilha: queixo longo, pala e óculos de lama presos por fora.";
    trail.offRoad = true;
    trail.form.chin = 0.065f;
    trail.form.front = 0.152f;
    trail.form.rimFront = -66;
    trail.port = {64, -6, 15};
    trail.visor = {0.95f, 0.5f, 0.12f, 0.62f};
    trail.paints = {
        {"Barro MX Laranja", Style::Sides, Color::hex(0xF07A12), Color::hex(0x141414), Color::hex(0xF4F4F2)},
        {"Barro MX Verde", Style::Flames, Color::hex(0x7BC043), Color::hex(0x141414), Color::hex(0xF4F4F2)},
        {"Barro MX Branco", Style::Stripes, Color::hex(0xF2F2F0), Color::hex(0x1B3F8B), Color::hex(0xC8102E)}};

    HelmetModel& street = list.emplace_back();
    street.id = "Ronda";
    street.name = "Ronda Integral";
    street.description = "Integral simples e resistente, de viseira cristal, para rodar todo dia.";
    street.visor = {0.7f, 0.76f, 0.8f, 0.3f};
    street.form.halfWidth = 0.131f;
    street.form.top = 0.152f;
    street.port.halfHeight = 19;
    street.paints = {{"Ronda Branco", Style::Plain, Color::hex(0xF4F4F2), Color::hex(0x202020), Color::hex(0x9A9A9A)},
                     {"Ronda Laranja", Style::Sides, Color::hex(0xF07A12), Color::hex(0x141414), Color::hex(0xF4F4F2)},
                     {"Ronda Fosco", Style::Stripes, Color::hex(0x2B2E2A), Color::hex(0x596150), Color::hex(0xC2B280)}};
    return list;
}

ShellPiece pieceOf(const HelmetModel& model, float theta, float psi, int row) {
    if (model.kind != Kind::OpenFace && model.port.measure(theta, psi) < 1) return ShellPiece::Hole;
    if (model.kind == Kind::Modular && row < kChinRow && std::abs(theta) < kChinReach) return ShellPiece::ChinBar;
    return ShellPiece::Shell;
}

ShellGrid gridOf(const HelmetModel& model) {
    ShellGrid grid;
    grid.form = model.form;
    grid.pieceOf = [model](float theta, float psi, int row) { return pieceOf(model, theta, psi, row); };
    if (model.kind != Kind::OpenFace)
        grid.snapped = [port = model.port](float& theta, float& psi) { port.snap(theta, psi); };
    return grid;
}

std::vector<Vec2> rimLine(const HelmetForm& form, float from, float to, float degreesAStep = 4) {
    std::vector<Vec2> line;
    const int steps = std::max(2, static_cast<int>(std::abs(to - from) / degreesAStep));
    for (int i = 0; i <= steps; ++i) {
        const float theta = math::lerp(from, to, static_cast<float>(i) / steps);
        line.push_back({theta, form.rim(theta)});
    }
    return line;
}

/// Half the eye port's edge: the upper half from the right ear over the brow, or the lower one.
std::vector<Vec2> portLine(const EyePort& port, bool upper, int steps = 36) {
    std::vector<Vec2> line;
    for (int i = 0; i <= steps; ++i) {
        const float t = (upper ? 0.f : 180.f) + 180.f * i / steps;
        const float c = math::cosDeg(t), s = math::sinDeg(t);
        line.push_back({port.halfWidth * std::copysign(std::sqrt(std::abs(c)), c),
                        port.centre + port.halfHeight * std::copysign(std::sqrt(std::abs(s)), s)});
    }
    return line;
}

MeshBuilder disc(const HelmetForm& form, float theta, float psi, float radius, int sides = 18) {
    const Vec3 n = form.normal(theta, psi), p = form.point(theta, psi);
    return cylinder(p - n * 0.002f, p + n * 0.006f, radius, sides);
}

/// A wing across the back of the crown, its chord following the shell.
MeshBuilder spoiler(const HelmetForm& form) {
    const Outline chord{{-0.026f, 0}, {0.024f, 0.003f}, {0.03f, 0.011f}, {-0.022f, 0.012f}};
    const Vec3 n = form.normal(180, 30);
    return extrude(chord, 0.13f, 0.003f).rotate(0, 90, 0).rotate(aimY(n)).move(form.point(180, 30) - n * 0.004f);
}

/// A peak over the brow, reaching forward and a little up.
MeshBuilder peak(const HelmetForm& form, int across = 16, int out = 4) {
    MeshBuilder mesh = surface(across, out, [&](float u, float v) {
        const float theta = -52 + 104 * u;
        const float reach = v * (0.095f - 0.04f * math::square(2 * u - 1));
        return form.point(theta, 22 - 4 * v, -0.002f) + Vec3(0, 0.018f * v + 0.008f * v * v, reach);
    });
    // One texel of the paint's plain ground, clear of every livery's graphics.
    return mesh.addBackFaces(0.006f).setUv({0.1f, 0.85f});
}

struct Meshes {
    MeshBuilder shell, chinBar, visor, goggles;
};

Meshes modelMeshes(const HelmetModel& model) {
    const HelmetForm& form = model.form;
    const ShellGrid grid = gridOf(model);
    Meshes m;
    m.shell = grid.build(ShellPiece::Shell, 0, kPaintSlot);
    const bool modular = model.kind == Kind::Modular;
    if (modular) m.chinBar = grid.build(ShellPiece::ChinBar, 0.003f, kPaintSlot);
    MeshBuilder& chin = modular ? m.chinBar : m.shell;

    // Rubber along the rim, where the thin shell would show its edge.
    if (modular) {
        m.shell.add(shellTube(form, rimLine(form, kChinReach, 360 - kChinReach), 0, 0.0065f, false), kTrimSlot);
        chin.add(shellTube(form, rimLine(form, -kChinReach, kChinReach), 0.003f, 0.0065f, false), kTrimSlot);
    } else {
        m.shell.add(shellTube(form, rimLine(form, -180, 180), 0, 0.0065f, true), kTrimSlot);
    }
    if (model.kind != Kind::OpenFace) {
        m.shell.add(shellTube(form, portLine(model.port, true), 0.001f, 0.0038f, false), kTrimSlot);
        chin.add(shellTube(form, portLine(model.port, false), modular ? 0.004f : 0.001f, 0.0038f, false), kTrimSlot);
    }

    // The seal round a flip-up's chin bar, which hides the seam between it and the shell.
    if (modular)
        for (const float side : {-1.f, 1.f}) {
            std::vector<Vec2> seam;
            for (int row = 0; row <= kChinRow; ++row)
                seam.push_back({side * kChinReach, grid.psiAt(side * kChinReach, row)});
            for (float theta = kChinReach - 4; theta > model.port.halfWidth; theta -= 4)
                seam.push_back({side * theta, grid.psiAt(side * theta, kChinRow)});
            m.shell.add(shellTube(form, seam, 0.0015f, 0.0032f, false), kTrimSlot);
        }

    // The visor's pivots, and the vents: two on the crown, one at the chin, the exhaust at the back.
    for (const float side : {-1.f, 1.f}) m.shell.add(disc(form, side * 92, -4, 0.021f), kTrimSlot);
    for (const float side : {-1.f, 1.f})
        m.shell.add(shellBlock(form, side * 13, 56, {0.018f, 0.009f, 0.05f}), kTrimSlot);
    m.shell.add(shellBlock(form, 180, 20, {0.075f, 0.008f, 0.014f}), kTrimSlot);
    for (const float side : {-1.f, 1.f})
        m.shell.add(shellBlock(form, 180 + side * 28, 14, {0.02f, 0.007f, 0.012f}), kTrimSlot);
    if (model.kind != Kind::OpenFace) chin.add(shellBlock(form, 0, -44, {0.04f, 0.006f, 0.018f}, 0.003f), kTrimSlot);
    if (model.spoiler) m.shell.add(spoiler(form), kTrimSlot);
    if (model.offRoad) {
        m.shell.add(peak(form), kPaintSlot);
        // The goggles' strap round the shell, and their frame in the eye port.
        std::vector<Vec2> strap;
        for (int i = 0; i <= 50; ++i)
            strap.push_back(
                {model.port.halfWidth + 4 + (352 - 2 * model.port.halfWidth) * i / 50.f, model.port.centre});
        m.shell.add(shellTube(form, strap, 0.004f, 0.006f, false), kTrimSlot);
        std::vector<Vec2> frame = portLine(model.port, true), lower = portLine(model.port, false);
        frame.insert(frame.end(), lower.begin() + 1, lower.end());
        m.shell.add(shellTube(form, frame, 0.012f, 0.0075f, true), kTrimSlot);
    }
    if (model.goggles) m.shell.add(shellBlock(form, -64, 4, {0.012f, 0.008f, 0.03f}), kTrimSlot);
    if (model.sideLatch) chin.add(disc(form, -86, -7, 0.009f).tint(Color::hex(0xC8102E)), kTrimSlot);

    if (model.offRoad) {
        m.visor = shellPatch(form, 0, model.port.centre + 1, model.port.halfWidth - 6, model.port.halfHeight - 2,
                             0.016f, 3.2f);
    } else if (model.kind == Kind::OpenFace) {
        m.visor = shellPatch(form, 0, -24, 86, 36, 0.014f, 2.8f);
    } else {
        m.visor = shellPatch(form, 0, model.port.centre + 1, 78, model.port.halfHeight + 5, 0.009f, 3);
        // The tab the left hand lifts it by.
        const Vec3 n = form.normal(-36, -30);
        m.visor.add(box({0.016f, 0.004f, 0.008f}, 0.0015f).rotate(aimY(n)).move(form.point(-36, -30.5f) + n * 0.011f));
    }
    m.visor.addBackFaces(0.002f);
    if (model.goggles) {
        m.goggles = shellPatch(form, 0, model.port.centre + 3, 52, 13, -0.017f, 2.4f);
        m.goggles.addBackFaces(0.0015f);
    }
    return m;
}

/// The whole helmet closed, in one piece for one material: its paint on a coarse shell and chin bar, and, in colours
/// of their own, the rubber along its edges, the liner that shows through the eye port and what gives the model its
/// outline. The visor is left out: even a tinted one lets the face show, which an opaque one would hide. About a
/// thousand triangles where the full helmet has some ten thousand in five draws.
MeshBuilder lightMesh(const HelmetModel& model) {
    const HelmetForm& form = model.form;
    ShellGrid grid = gridOf(model);
    grid.columns = kLightColumns;
    grid.rows = kLightRows;
    const Color trim{kTrimColour.r, kTrimColour.g, kTrimColour.b, 0};
    MeshBuilder mesh = grid.build(ShellPiece::Shell);
    if (model.kind == Kind::Modular) mesh.add(grid.build(ShellPiece::ChinBar));
    MeshBuilder liner = grid.build(ShellPiece::Shell, -0.012f);
    if (model.kind == Kind::Modular) liner.add(grid.build(ShellPiece::ChinBar, -0.012f));
    mesh.add(liner.flip().tint({kLinerColour.r, kLinerColour.g, kLinerColour.b, 0}));

    MeshBuilder edges = shellTube(form, rimLine(form, -180, 180, 15), 0, 0.0065f, true, 4);
    if (model.kind != Kind::OpenFace) {
        edges.add(shellTube(form, portLine(model.port, true, 10), 0.001f, 0.0038f, false, 4));
        edges.add(shellTube(form, portLine(model.port, false, 10), 0.001f, 0.0038f, false, 4));
    }
    for (const float side : {-1.f, 1.f}) {
        edges.add(disc(form, side * 92, -4, 0.021f, 8));
        edges.add(shellBlock(form, side * 13, 56, {0.018f, 0.009f, 0.05f}, 0));
    }
    edges.add(shellBlock(form, 180, 20, {0.075f, 0.008f, 0.014f}, 0));
    for (const float side : {-1.f, 1.f}) edges.add(shellBlock(form, 180 + side * 28, 14, {0.02f, 0.007f, 0.012f}, 0));
    if (model.kind != Kind::OpenFace) edges.add(shellBlock(form, 0, -44, {0.04f, 0.006f, 0.018f}, 0));
    if (model.spoiler) edges.add(spoiler(form));
    if (model.offRoad) {
        mesh.add(peak(form, 6, 2));
        std::vector<Vec2> strap;
        for (int i = 0; i <= 12; ++i)
            strap.push_back(
                {model.port.halfWidth + 4 + (352 - 2 * model.port.halfWidth) * i / 12.f, model.port.centre});
        edges.add(shellTube(form, strap, 0.004f, 0.006f, false, 4));
        std::vector<Vec2> frame = portLine(model.port, true, 10), lower = portLine(model.port, false, 10);
        frame.insert(frame.end(), lower.begin() + 1, lower.end());
        edges.add(shellTube(form, frame, 0.012f, 0.0075f, true, 4));
    }
    mesh.add(edges.tint(trim));

    return mesh;
}

Asset<Material> trim() {
    return Resources::load<Material>(kTrimPath);
}

Asset<Material> glass(const std::string& name, Color color) {
    Asset<Material> material = Material::lit(name, color, 0.95f);
    material->makeTransparent();
    return material;
}

void part(const Ref<SceneObject>& parent, const std::string& name, const MeshBuilder& shape,
          std::vector<Asset<Material>> materials) {
    const Ref<SceneObject> object = SceneObject::create(name, parent.get());
    MeshRenderer::addTo(*object, toMesh(shape, name), std::move(materials));
}

Asset<Material> paintOf(const HelmetModel& model) {
    return Resources::load<Material>("Capacete/Pinturas/" + model.id);
}

/// What a worker made before a helmet's recipes ran, by model: its meshes and its liner's bytes. Each is taken once;
/// modelling depends on nothing but the model, so either way it is the same.
struct MadeAhead {
    std::mutex mutex;
    std::map<std::string, std::pair<Meshes, MeshBuilder>, std::less<>> meshes;
    std::map<std::string, std::vector<uint8_t>, std::less<>> liners;
};

MadeAhead& madeAhead() {
    static MadeAhead ahead;
    return ahead;
}

std::vector<uint8_t> linerOf(const HelmetModel& model) {
    return linerBytes(gridOf(model), model.kind == Kind::Modular);
}

void modelAhead(const HelmetModel& model) {
    std::pair<Meshes, MeshBuilder> meshes{modelMeshes(model), lightMesh(model)};
    std::vector<uint8_t> liner = linerOf(model);
    const std::scoped_lock lock(madeAhead().mutex);
    madeAhead().meshes.insert_or_assign(model.id, std::move(meshes));
    madeAhead().liners.insert_or_assign(model.id, std::move(liner));
}

std::pair<Meshes, MeshBuilder> takeMeshes(const HelmetModel& model) {
    {
        const std::scoped_lock lock(madeAhead().mutex);
        if (auto found = madeAhead().meshes.extract(model.id)) return std::move(found.mapped());
    }
    return {modelMeshes(model), lightMesh(model)};
}

Asset<ByteFile> takeLiner(const HelmetModel& model) {
    Asset<ByteFile> file = makeAsset<ByteFile>();
    auto found = [&] {
        const std::scoped_lock lock(madeAhead().mutex);
        return madeAhead().liners.extract(model.id);
    }();
    file->bytes = found ? std::move(found.mapped()) : linerOf(model);
    return file;
}

Ref<SceneObject> buildTemplate(const HelmetModel& model) {
    const auto [m, light] = takeMeshes(model);
    const Ref<SceneObject> root = SceneObject::create("Molde " + model.id);
    const Asset<Material> paint = paintOf(model);
    part(root, "Casca", m.shell, {paint, trim()});
    part(root, model.offRoad ? "Lente" : "Viseira", m.visor, {glass("Capacete Viseira " + model.id, model.visor)});
    if (!m.chinBar.empty()) part(root, "Queixeira", m.chinBar, {paint, trim()});
    if (!m.goggles.empty())
        part(root, "Oculos", m.goggles, {glass("Capacete Oculos " + model.id, Color(0.42f, 0.26f, 0.06f, 0.55f))});
    part(root, std::string(kLightName), light,
         {Resources::load<Material>("Capacete/Pinturas/" + model.id + " (leve)")});
    return root;
}

/// The hinges, in the template's frame (the reference character's root space).
ModeloDeCapacete entryOf(const HelmetModel& model) {
    ModeloDeCapacete entry;
    entry.Id = model.id;
    entry.Nome = model.name;
    entry.Descricao = model.description;
    entry.Molde = KelsaPersonagem::MoldeDoCapacete::DoCaminho(std::string(kTemplates) + model.id);
    entry.Pintura = paintOf(model);
    entry.Leve = kLightName;
    for (const HelmetLivery& livery : model.paints)
        entry.Texturas.push_back(Resources::load<Texture>("Capacete/Pinturas/" + livery.name));
    const HelmetForm& form = model.form;
    if (!model.offRoad) entry.Viseira.Objeto = "Viseira";
    entry.Viseira.Dobradica = form.point(92, -4);
    entry.Viseira.Angulo = model.kind == Kind::OpenFace ? -58 : -48;
    entry.Viseira.Duracao = 0.3f;
    if (model.kind == Kind::Modular) {
        entry.Queixeira.Objeto = "Queixeira";
        entry.Queixeira.Dobradica = form.point(95, -8);
        entry.Queixeira.Angulo = -112;
        entry.Queixeira.Duracao = model.sideLatch ? 0.55f : 0.45f;
    }
    if (model.goggles) {
        entry.Oculos.Objeto = "Oculos";
        entry.Oculos.Dobradica = form.point(0, model.port.centre + model.port.halfHeight + 4, -0.02f);
        entry.Oculos.Angulo = -38;
        entry.Oculos.Escala = 0.96f;
        entry.Oculos.Duracao = 0.3f;
    }
    entry.ViseiraSegueQueixeira = true;
    entry.OculosModeladoAbaixado = true;
    // The measured fit counts his full hair as skull: without these the eye port rides over the brow.
    entry.PorSkin = {{"skinframengo", {0, -0.022f, 0}, 1}, {"drake", {0, -0.008f, 0}, 1}};
    return entry;
}

/// The same shell and visor, with a plain paint, in the space of the fixed seat above the head bone.
Ref<SceneObject> fallbackHelmet() {
    HelmetModel model = models().back();
    model.form.centre -= kSeatOfTheFallback;
    const Meshes m = modelMeshes(model);
    const Ref<SceneObject> root = SceneObject::create("Capacete");
    part(root, "Casca", m.shell, {Material::lit("Capacete Casca", Color::hex(0x2E3136), 0.75f), trim()});
    part(root, "Viseira", m.visor, {glass("Capacete Viseira", model.visor)});
    // No liner file reaches a helmet without a model: the padding is modelled in.
    part(root, "Forro", gridOf(model).build(ShellPiece::Shell, -0.012f, 0).flip(), {ForroDoCapacete::Tecido()});
    return root;
}

Asset<Material> stickerMaterial() {
    Asset<Material> material = Material::create(Shader::lit(), "KelsaVadarezAdesivo");
    material->setBaseColor(Color::white());
    material->setFloat(property::kSmoothness, 0.55f);
    // Blending alone leaves the lit program opaque: a picture's clear margin would show as a dark square.
    material->makeTransparent(BlendMode::Alpha);
    material->setDepthBias(1);
    return material;
}

} // namespace

void installHelmets() {
    Resources::define<Material>(std::string(kTrimPath),
                                [] { return Material::lit("Capacete Acabamento", Color::hex(0x16171A), 0.35f); });
    Resources::define<Material>(std::string(kRubberPath),
                                [] { return Material::lit("Capacete Borracha", Color::hex(0x0B0B0C), 0.12f); });
    Resources::define<Material>(std::string(ForroDoCapacete::Pasta) + std::string(ForroDoCapacete::NomeDoTecido), [] {
        return Material::lit(std::string(ForroDoCapacete::NomeDoTecido), Color::hex(0x26282C), 0.05f);
    });
    Resources::define<Material>(std::string(ForroDoCapacete::Pasta) + std::string(ForroDoCapacete::NomeDaBorracha), [] {
        return Material::lit(std::string(ForroDoCapacete::NomeDaBorracha), Color::hex(0x0E0E0F), 0.2f);
    });
    Resources::define<Material>("KelsaVadarezAdesivo", stickerMaterial);

    for (const HelmetModel& model : models()) {
        for (const HelmetLivery& livery : model.paints)
            Resources::define<Texture>("Capacete/Pinturas/" + livery.name, [livery] { return helmetPaint(livery); });
        Resources::define<Material>("Capacete/Pinturas/" + model.id, [model] {
            Asset<Material> material = Material::lit("Capacete Pintura " + model.id, Color::white(), 0.8f);
            material->setBaseMap(Resources::load<Texture>("Capacete/Pinturas/" + model.paints.front().name));
            return material;
        });
        Resources::define<Material>("Capacete/Pinturas/" + model.id + " (leve)", [model] {
            Asset<Material> material = Resources::load<Material>("Capacete/Pinturas/" + model.id)->copy();
            material->setName("Capacete Pintura " + model.id + " (leve)");
            material->setKeyword(kColourByVertexAlpha, true);
            return material;
        });
        // Modelling takes most of the recipe's time, and the liner most of the first fitting's: both are done
        // beside the game, the worn one's from the start.
        Resources::defineTemplate(
            std::string(kTemplates) + model.id, [model] { return buildTemplate(model); },
            [model] { modelAhead(model); });
        Resources::define<ByteFile>(std::string(ForroDoCapacete::Pasta) + model.id,
                                    [model] { return takeLiner(model); });
    }
    Resources::defineTemplate("Capacete/Capacete", fallbackHelmet);
    Resources::define<CatalogoDeCapacetes>(std::string(CatalogoDeCapacetes::Caminho), [] {
        Asset<CatalogoDeCapacetes> catalogo = makeAsset<CatalogoDeCapacetes>();
        for (const HelmetModel& model : models()) catalogo->Capacetes.push_back(entryOf(model));
        return catalogo;
    });
}

} // namespace content::outfit
