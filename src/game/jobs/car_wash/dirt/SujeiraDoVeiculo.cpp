/*
 * Keeps the dirt of a vehicle in a box-shaped grid of cells and draws it with an overlay renderer
 * laid over each chosen part. Montar gathers the parts, sizes the grid around them, fills it with
 * a dirt pattern, packs it into a volume texture and builds the overlays, whose materials are
 * copies of one that reads that texture. Other methods change the per-cell arrays and set a flag,
 * and onLateUpdate later packs and uploads them. Parts have to be fastened to the grid by Prender
 * before an overlay can look up its cells. Desmontar removes overlays, texture and routines and
 * gives the LOD groups their old levels back, and Remontar runs both while carrying the state
 * across.
 */
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"

#include "engine/animation/Animator.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/VolumeTexture.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/jobs/car_wash/CronometroDoLavaRapido.h"
#include "game/jobs/car_wash/ModelosDoLavaRapido.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/accessories/DesgasteDoProtetorDeMotor.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaLavaRapido {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::ParaBarroDanificavel;
using KelsaBikeIntegration::PlacaDoParaBarro;
using KelsaVadarez::DesgasteDoProtetorDeMotor;
using KelsaVadarez::PecasDaMoto;

namespace {

const PropertyId ID_Estado("_Estado"), ID_Tamanho("_Tamanho"), ID_LinhaX("_LinhaX"), ID_LinhaY("_LinhaY"),
    ID_LinhaZ("_LinhaZ"), ID_Mascara("_Mascara"), ID_Mascara_ST("_Mascara_ST"), ID_CorteDoAlfa("_CorteDoAlfa"),
    ID_ModoDaMascara("_ModoDaMascara"), ID_AlfaDaCor("_AlfaDaCor"), ID_ETampa("_ETampa"), ID_AlphaClip("_AlphaClip"),
    ID_Surface("_Surface"), ID_BaseMap("_BaseMap"), ID_MainTex("_MainTex"), ID_BaseMap_ST("_BaseMap_ST"),
    ID_MainTex_ST("_MainTex_ST"), ID_Cutoff("_Cutoff"), ID_BaseColor("_BaseColor"), ID_Color("_Color"),
    ID_AlphaTest("_ALPHATEST_ON"), ID_SemSujeira("_SemSujeira");

// Shared scratch, emptied after each use.
Static<std::vector<Ref<MeshRenderer>>> s_Candidatas;

bool Contem(std::string_view texto, std::string_view parte) {
    return texto.find(parte) != std::string_view::npos;
}

std::string Minusculas(std::string_view texto) {
    std::string saida(texto);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // accented letters can give.
    for (char& c : saida) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return saida;
}

// Judges by the material's name alone, so a name such as "Front Lens 2" counts whatever its shader
// is.
bool EhLente(const Material& m) {
    const std::string nome = Minusculas(m.name());
    for (std::string_view palavra : {"lente", "lens", "farol", "lanterna", "pisca"})
        if (Contem(nome, palavra)) return true;
    return false;
}

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle, so the limit lets through about 0.16 degrees.
bool MesmaRotacao(Quat a, Quat b) {
    return std::abs(dot(a, b)) > 0.999999f;
}

} // namespace

// The six axes, four diagonals that point downward and four level ones at 45 degrees. The factors
// a and b give the diagonals length 1, since 3 * a * a and 2 * b * b are both 1.
const std::array<Vec3, 14> SujeiraDoVeiculo::Direcoes = [] {
    const float a = 1 / std::sqrt(3.0f), b = 1 / std::sqrt(2.0f);
    return std::array<Vec3, 14>{Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1),   Vec3(0, 0, -1),  Vec3(0, -1, 0),
                                Vec3(0, 1, 0), Vec3(a, -a, a), Vec3(-a, -a, a), Vec3(a, -a, -a), Vec3(-a, -a, -a),
                                Vec3(b, 0, b), Vec3(-b, 0, b), Vec3(b, 0, -b),  Vec3(-b, 0, -b)};
}();

// A copy takes over the seed and no grid or overlays. Montar keeps a seed that is not negative, so
// the copy gets the same dirt pattern once it is built.
SujeiraDoVeiculo::SujeiraDoVeiculo(const SujeiraDoVeiculo& other) : Behaviour(other), m_Semente(other.m_Semente) {}

SujeiraDoVeiculo::~SujeiraDoVeiculo() = default;

// Reuses the component if the vehicle has one, and tears it down first because Montar appends to
// the overlay lists and would stack a second set. A null result means a null vehicle or no part to
// dirty; in the second case the component is removed again.
Ref<SujeiraDoVeiculo> SujeiraDoVeiculo::Sujar(Ref<SceneObject> veiculo, float quantidade) {
    if (!veiculo) return nullptr;
    Ref<SujeiraDoVeiculo> modelo = veiculo->getOrAdd<SujeiraDoVeiculo>();
    if (modelo->TemEstado()) modelo->Desmontar();
    if (!modelo->Montar(math::clamp01(quantidade))) {
        destroyNow(modelo);
        return nullptr;
    }
    return modelo;
}

// Builds at full dirt and then scales, because Montar lifts every cell to at least 0.25. With
// nivel 0.1 and a cell of base 0.9, this path gives 0.09 where Montar alone would give 0.25, and
// level 0 really ends with no dirt.
Ref<SujeiraDoVeiculo> SujeiraDoVeiculo::SujarNoNivel(Ref<SceneObject> veiculo, float nivel) {
    const Ref<SujeiraDoVeiculo> modelo = Sujar(veiculo, 1);
    if (modelo) modelo->DefinirNivel(nivel);
    return modelo;
}

void SujeiraDoVeiculo::onDestroy() {
    Desmontar();
}

void SujeiraDoVeiculo::onLateUpdate() {
    int64_t bytes = 0;
    const int64_t t0 = CronometroDoLavaRapido::Comecar(bytes);
    const Finally parar([t0, bytes] { CronometroDoLavaRapido::Parar(t0, bytes); });
    // Unscaled time paces the uploads and measures, so they do not depend on the speed of game
    // time. The age of the foam in Enviar runs on Time::now instead.
    const float agora = Time::unscaledNow();
    // Changes are gathered and sent at most 15 times a second. One that comes too early keeps the
    // flag set and goes out with the next slot.
    if (m_Mudou && agora >= m_ProximoEnvio) {
        m_Mudou = false;
        m_ProximoEnvio = agora + 1.0f / 15;
        Enviar();
    }
    SeguirQuemMudou();
    if (Lavando && agora >= m_ProximaMedida) {
        m_ProximaMedida = agora + 0.25f;
        Medir();
        // The overlay shows how far the foam has acted, which grows with time.
        if (ComEspuma > 0) m_Mudou = true;
    }
}

// Returns false before it creates anything when no part qualifies. AcharQuemMuda has to run before
// Candidatas, which asks PecaQueVolta about the pieces found there.
bool SujeiraDoVeiculo::Montar(float quantidade) {
    AcharQuemMuda();
    Candidatas(m_Pecas);
    if (m_Pecas.empty()) {
        Log::warning("[LavaRapido] {}: nenhuma peca para sujar.", object()->name());
        return false;
    }
    const Ref<Transform> comum = AncestralComum(m_Pecas, transform());
    // The root carries no scale, so cell sizes and the box are in world metres.
    m_Raiz = SemEscala(comum);
    const Mat4 paraARaiz = m_Raiz->worldToLocal();

    // The parts' box in the root's space, 6 cm larger on every face.
    bool primeiro = true;
    Bounds caixa;
    for (const Ref<MeshRenderer>& r : m_Pecas) {
        const Asset<Mesh> malha = r->mesh();
        const Mat4 m = paraARaiz * r->transform()->localToWorld();
        const Bounds b = malha->bounds();
        // All eight corners are needed, because a part turned against the root can have any of
        // them as its outermost point.
        for (int c = 0; c < 8; ++c) {
            const Vec3 p = m.transformPoint(b.corner(c));
            // The first corner starts the box. Encapsulating into the default one would stretch it
            // to wherever that lies.
            if (primeiro)
                caixa = Bounds(p, Vec3());
            else
                caixa.encapsulate(p);
            primeiro = false;
        }
    }
    caixa.expand(0.12f);

    // Coarser cells until the grid fits its cap.
    const Vec3 lados = caixa.size();
    // The longest side is split into about 26 cells, within 7 to 20 cm each. A longest side of 1.3
    // m would give 5 cm, is raised to 7 cm and takes 19 cells.
    float cel = math::clamp(std::max({lados.x, lados.y, lados.z}) / 26, 0.07f, 0.2f);
    std::array<int, 3> n{};
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        for (int e = 0; e < 3; ++e) n[size_t(e)] = math::clamp(math::ceilToInt(lados[e] / cel), 2, 64);
        // Leaves before cel grows, so that the counts and the cell size belong together. The
        // product is taken in 64 bits.
        if (int64_t(n[0]) * n[1] * n[2] <= k_MaximoDeCelulas) break;
        cel *= 1.15f;
    }
    m_NX = n[0];
    m_NY = n[1];
    m_NZ = n[2];
    m_N = m_NX * m_NY * m_NZ;
    m_Cel = cel;
    // The grid is a whole number of cells, so it is a little larger than the box and is centred on
    // it. A side of 1.3 m with 19 cells of 7 cm becomes 1.33 m, 1.5 cm over at each end.
    m_Tam = Vec3(float(m_NX), float(m_NY), float(m_NZ)) * m_Cel;
    m_Min = caixa.center - m_Tam / 2;

    const auto tamanho = size_t(m_N);
    for (std::vector<float>* v : {&m_S, &m_S0, &m_E, &m_M, &m_EspumouEm, &m_Agiu, &m_Base}) v->assign(tamanho, 0);
    for (std::vector<bool>* v : {&m_Espumada, &m_Enxaguada, &m_Ocupada, &m_Perto}) v->assign(tamanho, false);
    m_Normal.assign(tamanho, Vec3());
    // These marks are indexed by cell, so they are carried over a rebuild only if all three counts
    // match. With other counts the same index would be another place.
    if (m_GradeDasMarcas != std::array<int, 3>{m_NX, m_NY, m_NZ}) {
        for (std::vector<bool>* v : {&m_Conta, &m_ArDeFora, &m_Fora, &m_Interior}) v->clear();
        m_Contadas = 0;
    }
    m_GradeDasMarcas = {m_NX, m_NY, m_NZ};

    // Dirt gathers low on the vehicle, in a pattern of its own.
    if (m_Semente < 0) m_Semente = Random::range(0, 100);
    // The seed shifts the noise and outlives Desmontar, so a rebuild with the same counts gets the
    // same pattern.
    const float s = m_Semente;
    for (int z = 0; z < m_NZ; ++z)
        for (int y = 0; y < m_NY; ++y)
            for (int x = 0; x < m_NX; ++x) {
                const float ruido = math::perlin(s + 0.37f * float(x) + 0.11f * float(z),
                                                 0.5f * s + 0.41f * float(y) + 0.29f * float(z));
                // Falls from near 1 in the lowest row to near 0 in the highest. With 10 rows and
                // noise of 0.5, v is about 0.98 at the bottom and 0.78 at the top.
                const float baixo = std::pow(1 - (float(y) + 0.5f) / float(m_NY), 1.4f);
                const float v = (0.4f * ruido + 0.8f) * (0.22f * baixo + 0.78f);
                const auto i = size_t(Indice(x, y, z));
                // The pattern at full dirt, never below 0.2. DefinirNivel and SubirAte multiply it
                // by a level and NivelRestante divides by it, so a zero here would make a cell
                // that cannot get dirty.
                m_Base[i] = math::clamp(v, 0.2f, 1);
                m_S[i] = m_S0[i] = math::clamp(quantidade * v, 0.25f, 1);
                m_EspumouEm[i] = -1;
            }

    m_Tex = VolumeTexture::create(m_NX, m_NY, m_NZ);
    m_Tex->setName("LavaRapido estado (" + object()->name() + ")");
    m_Px.assign(tamanho, Color32());
    m_Mat = ModelosDoLavaRapido::NovaSujeira();
    // Without a material the cells still work, but PorAsCamadas adds no overlay.
    if (m_Mat) {
        m_Mat->setTexture(ID_Estado, m_Tex);
        m_Mat->setVector(ID_Tamanho, Vec4(m_Tam, 0));
    }

    // The texture gets its contents before any overlay uses it. No overlay exists yet, so this
    // call settles m_Apagada without switching one.
    Enviar();
    PorAsCamadas();
    // False fastens every part at its present pose. There is no earlier pose to compare with until
    // this has run once.
    Prender(false);
    // False also matters here: a search for new parts could call Remontar, which would enter
    // Montar again.
    SeguirAsPecas(false);

    // A vehicle with no LqmBikeDriveSource above or below it starts its surface measuring now. For
    // others this method does not start it, and Fixar does when a wash begins.
    m_SoFora =
        !getInChildren<LqmBikeDriveSource>(Inactive::Include) && !getInParent<LqmBikeDriveSource>(Inactive::Include);
    if (m_SoFora) {
        m_Medindo.stop();
        m_Medindo = startRoutine(MedirASuperficie());
    }
    DesenharDeFora();
    Log::info("[LavaRapido] {} sujo: {} pecas, grade {}x{}x{} de {} cm, raiz '{}'.", object()->name(), m_Pecas.size(),
              m_NX, m_NY, m_NZ, math::roundToInt(m_Cel * 100), m_Raiz->name());
    return true;
}

void SujeiraDoVeiculo::PararAsRotinas() {
    m_Medindo.stop();
    m_Vendo.stop();
    m_Alcance.stop();
    m_Medindo = nullptr;
    m_Vendo = nullptr;
    m_Alcance = nullptr;
}

// Leaves the per-cell arrays, the counts and the seed as they are. It can run on what is already
// torn down, as when Sujar removes a component whose Montar failed, so it checks references and
// empties the lists.
void SujeiraDoVeiculo::Desmontar() {
    // Routines stop first, so that none resumes after the overlays and the texture are gone.
    PararAsRotinas();
    for (Camada& c : m_Fixas) c.Mats.clear();
    for (const Ref<SceneObject>& camada : m_Camadas)
        if (camada) {
            // Switched off at once because Remontar builds again in the same call, and Candidatas
            // passes over inactive objects.
            camada->setActive(false);
            destroy(camada);
        }
    m_Camadas.clear();
    m_Fixas.clear();
    m_ComCamada.clear();
    m_DaRaspada.clear();
    // Puts back the levels saved by PorAsCamadas, which would otherwise still list the removed
    // overlays.
    for (auto& [grupo, niveis] : m_Lods)
        if (grupo) grupo->setLevels(niveis);
    m_Lods.clear();
    m_Tex = nullptr;
    m_Mat = nullptr;
    if (m_Referencia) destroy(m_Referencia);
    m_Referencia = nullptr;
    m_Vistas = nullptr;
    m_Visto.clear();
    // Clearing alone keeps the capacity, so this asks for the memory to be given back.
    m_Visto.shrink_to_fit();
    VistasProntas = false;
    Pronta = false;
    m_Apagada = false;
}

// Finds the components that can change a part's look and notes their version numbers, each list in
// the same order as its components. Montar needs it twice: first for Candidatas, while no overlay
// exists, and again at the end of PorAsCamadas, when m_DaRaspada can be filled.
void SujeiraDoVeiculo::AcharQuemMuda() {
    m_Vadarez = getInParent<PecasDaMoto>(Inactive::Include);
    if (!m_Vadarez) m_Vadarez = getInChildren<PecasDaMoto>(Inactive::Include);
    if (m_Vadarez) m_VersaoDaVadarez = m_Vadarez->VersaoDasPecas();
    // The search starts at PecasDaMoto when there is one, which may sit above this object and so
    // cover more than its own children.
    const SceneEntity& onde = m_Vadarez ? static_cast<const SceneEntity&>(*m_Vadarez) : *this;
    m_Raspadas = onde.getAllInChildren<ParaBarroDanificavel>(Inactive::Include);
    m_VersoesDasRaspadas.clear();
    for (const Ref<ParaBarroDanificavel>& r : m_Raspadas) m_VersoesDasRaspadas.push_back(r->VersaoDoQueSeVe);
    m_Protetores = onde.getAllInChildren<DesgasteDoProtetorDeMotor>(Inactive::Include);
    m_VersoesDosProtetores.clear();
    for (const Ref<DesgasteDoProtetorDeMotor>& p : m_Protetores) m_VersoesDosProtetores.push_back(p->VersaoDoQueSeVe());
    m_DaRaspada.clear();
    for (size_t k = 0; k < m_Fixas.size(); ++k) {
        const Ref<MeshRenderer>& fonte = m_Fixas[k].Fonte;
        if (!fonte) continue;
        bool muda = fonte->get<ParaBarroDanificavel>() || fonte->get<PlacaDoParaBarro>();
        for (const Ref<ParaBarroDanificavel>& r : m_Raspadas)
            muda = muda || (r && (r->carenagem == fonte || r->EhOutraCarenagem(fonte.get())));
        for (const Ref<DesgasteDoProtetorDeMotor>& p : m_Protetores) muda = muda || (p && p->Peca() == fonte);
        // Stores positions in m_Fixas, so the list holds only until the overlays are rebuilt.
        if (muda) m_DaRaspada.push_back(int(k));
    }
}

// Tells which parts get an overlay even while their renderer is disabled. It relies on m_Raspadas
// being up to date, so AcharQuemMuda must have run.
bool SujeiraDoVeiculo::PecaQueVolta(const MeshRenderer& r) const {
    if (r.get<ParaBarroDanificavel>() || r.get<PlacaDoParaBarro>()) return true;
    for (const Ref<ParaBarroDanificavel>& p : m_Raspadas)
        if (p && (p->carenagem.get() == &r || p->EhOutraCarenagem(&r))) return true;
    return false;
}

// Sorts out effects such as shadows, glows and beams by object name, then by the shader of the
// first material. The object name is lowered first, while the shader name must match in case.
bool SujeiraDoVeiculo::PecaDeVerdade(const MeshRenderer& r) {
    static constexpr std::string_view kNomes[] = {"sombra", "shadow", "flare", "feixe",
                                                  "brilho", "mancha", "glow",  "rastro"};
    static constexpr std::string_view kShaders[] = {"Brilho", "Feixe",   "Mancha",   "Sombra",   "Particle",
                                                    "Sprite", "Lampada", "Skidmark", "Invisivel"};
    const std::string nome = Minusculas(r.name());
    for (std::string_view palavra : kNomes)
        if (Contem(nome, palavra)) return false;
    const Asset<Material> primeiro = r.material(0);
    if (!primeiro || !primeiro->shader()) return false;
    const std::string& shader = primeiro->shader()->name();
    for (std::string_view palavra : kShaders)
        if (Contem(shader, palavra)) return false;
    // A car's spinning-wheel blur is a flat disc over the wheel, seen only at speed: dirt on it is a square of mud.
    if (Contem(shader, "WheelBlur")) return false;
    if (primeiro->has(ID_ETampa) && primeiro->floatValue(ID_ETampa) > 0.5f) return false;
    Vec3 lados;
    const Asset<Mesh> malha = r.mesh();
    if (r.enabled() || !malha)
        lados = r.bounds().size();
    else
        lados = absEach(malha->bounds().size() * r.transform()->worldScale());
    // The three sides together must exceed 2 cm.
    return lados.x + lados.y + lados.z > 0.02f;
}

void SujeiraDoVeiculo::Candidatas(std::vector<Ref<MeshRenderer>>& saida) const {
    saida.clear();
    // Only the finest level of each group: the others are the same parts from afar.
    std::unordered_set<const Renderer*> deLonge;
    for (const Ref<LodGroup>& grupo : getAllInChildren<LodGroup>(Inactive::Include))
        for (size_t nivel = 1; nivel < grupo->levels().size(); ++nivel)
            for (const Ref<Renderer>& r : grupo->levels()[nivel].renderers)
                if (r) deLonge.insert(r.get());
    std::vector<Ref<MeshRenderer>>& todos = s_Candidatas;
    // Inactive objects are left out here. Disabled renderers on active objects do come in and are
    // sorted out below.
    getAllInChildren<MeshRenderer>(todos, Inactive::Skip);
    for (const Ref<MeshRenderer>& r : todos) {
        if (deLonge.contains(r.get())) continue;
        // Our own overlays hang under the parts, so without this they would be taken for parts and
        // dirtied in turn.
        if (r->name() == k_NomeDaCamada) continue;
        if (!r->enabled() && !PecaQueVolta(*r)) continue;
        if (KelsaVadarez::AdesivosDaMoto::EhAdesivo(static_cast<const Renderer&>(*r))) continue;
        // Such a renderer casts a shadow without being seen, and an overlay would show dirt in
        // empty air.
        if (r->shadowMode() == ShadowMode::ShadowsOnly) continue;
        if (!r->mesh()) continue;
        if (!PecaDeVerdade(*r)) continue;
        // The rider and what he wears ride along under the bike, but are no part of it.
        if (DeAlguem(*r)) continue;
        saida.push_back(r);
    }
    todos.clear();
}

// Climbs from the part and stops before this component's own object, so an Animator on the vehicle
// itself does not rule out its parts.
bool SujeiraDoVeiculo::DeAlguem(const MeshRenderer& r) const {
    for (Ref<Transform> t = r.transform(); t && t != transform(); t = t->parent())
        if (t->get<Animator>()) return true;
    return false;
}

// Starts at the parent of the first part and climbs until every other part lies below. For A/B/P1
// and A/C/P2 it goes from B to A. If the climb leaves the vehicle or runs out of parents, the
// given root is used.
Ref<Transform> SujeiraDoVeiculo::AncestralComum(const std::vector<Ref<MeshRenderer>>& pecas, Ref<Transform> raiz) {
    if (pecas.empty()) return raiz;
    Ref<Transform> candidato = pecas.front()->transform()->parent();
    if (!candidato) candidato = raiz;
    for (size_t i = 1; i < pecas.size(); ++i)
        while (candidato && !pecas[i]->transform()->isChildOf(candidato.get())) candidato = candidato->parent();
    return candidato && candidato->isChildOf(raiz.get()) ? candidato : raiz;
}

// Returns the common ancestor itself if its scale is within 1% of 1 and it is turned like the
// vehicle. Otherwise it makes a child that is, which still moves with the ancestor and is
// destroyed by Desmontar.
Ref<Transform> SujeiraDoVeiculo::SemEscala(Ref<Transform> comum) {
    const Vec3 escala = comum->worldScale();
    const bool semEscala =
        std::abs(escala.x - 1) <= 0.01f && std::abs(escala.y - 1) <= 0.01f && std::abs(escala.z - 1) <= 0.01f;
    if (semEscala && MesmaRotacao(comum->rotation(), transform()->rotation())) return comum;
    m_Referencia = SceneObject::create("Referencia da sujeira", comum.get());
    const Ref<Transform> ref = m_Referencia->transform();
    ref->setRotation(transform()->rotation());
    // With a local scale of 1, the world scale read next is what the parents contribute. Parents
    // at 0.01 then give a local scale of 100.
    ref->setLocalScale(Vec3::one());
    const Vec3 mundo = ref->worldScale();
    Vec3 local;
    // An axis squashed to almost nothing keeps 1, as its inverse would be huge or infinite.
    for (int e = 0; e < 3; ++e) local[e] = std::abs(mundo[e]) < 1e-6f ? 1 : 1 / mundo[e];
    ref->setLocalScale(local);
    return ref;
}

void SujeiraDoVeiculo::PorAsCamadas() {
    if (!m_Mat) return;
    // Overlays are collected by group first, so that each group's original levels are saved once
    // and set once.
    std::vector<std::pair<Ref<LodGroup>, std::vector<Ref<Renderer>>>> notados;
    for (const Ref<MeshRenderer>& r : m_Pecas) {
        // As a child of the part it follows each movement. The name is what Candidatas recognises
        // it by.
        const Ref<SceneObject> camada = SceneObject::create(std::string(k_NomeDaCamada), r.get());
        camada->setLayer(r->object()->layer());
        const Asset<Mesh> malha = r->mesh();
        const int quantos = std::max(1, malha->subMeshCount());
        std::vector<Asset<Material>> mats = Materiais(*r, quantos);
        const Ref<MeshRenderer> render = MeshRenderer::addTo(*camada, malha, mats);
        render->setShadowMode(ShadowMode::Off);
        render->setReceivesShadows(false);
        m_Camadas.push_back(camada);
        m_ComCamada.insert(r);
        Camada c;
        c.Render = render;
        c.Peca = r->object();
        c.Mats = std::move(mats);
        c.Fonte = r;
        c.FiltroDaFonte = r;
        c.Filtro = render;
        c.SemPeca.assign(size_t(quantos), false);
        c.ComDano.assign(size_t(quantos), false);
        c.OrigemDoDano.assign(size_t(quantos), nullptr);
        m_Fixas.push_back(std::move(c));
        if (const Ref<LodGroup> grupo = r->getInParent<LodGroup>(Inactive::Include)) {
            auto achado = std::ranges::find_if(notados, [&](const auto& par) { return par.first == grupo; });
            // Inserting can move the vector's storage, so the iterator is taken anew from insert.
            if (achado == notados.end()) achado = notados.insert(notados.end(), {grupo, {}});
            achado->second.push_back(render);
        }
    }
    for (auto& [grupo, renders] : notados) {
        if (grupo->levels().empty()) continue;
        // Saved before the overlays are added, so that Desmontar can restore it.
        m_Lods.emplace_back(grupo, grupo->levels());
        std::vector<LodLevel> niveis = grupo->levels();
        // Parts come from the finest level, so their overlays join that level and disappear with
        // them when the group switches to a farther one.
        for (const Ref<Renderer>& r : renders) niveis.front().renderers.push_back(r);
        grupo->setLevels(std::move(niveis));
    }
    AcharQuemMuda();
}

// Makes one copy of the dirt material per submesh, so that each can carry its own mask and lens
// setting. On a vehicle with PecasDaMoto the sources are the materials it reports as original, not
// those now on the renderer.
std::vector<Asset<Material>> SujeiraDoVeiculo::Materiais(const MeshRenderer& r, int quantos) const {
    std::vector<Asset<Material>> fontes =
        m_Vadarez ? m_Vadarez->MateriaisOriginais(Ref<Renderer>(const_cast<MeshRenderer*>(&r))) : r.materials();
    std::vector<Asset<Material>> saida;
    for (int i = 0; i < quantos; ++i) {
        const Asset<Material> m = m_Mat->copy();
        m->setName("LavaRapido Sujeira (" + r.name() + ")");
        // With fewer materials than submeshes the last one is repeated: 2 materials for 3
        // submeshes are read as 0, 1, 1.
        const Material* fonte = fontes.empty() ? nullptr : fontes[size_t(std::min(i, int(fontes.size()) - 1))].get();
        // A lamp's lens stays clear, so that the lights still shine through.
        if (fonte && EhLente(*fonte)) m->setFloat(ID_SemSujeira, 1);
        if (fonte) {
            const bool recortado =
                fonte->hasKeyword(ID_AlphaTest) || (fonte->has(ID_AlphaClip) && fonte->floatValue(ID_AlphaClip) > 0.5f);
            const bool transparente =
                fonte->queue() >= 2900 || (fonte->has(ID_Surface) && fonte->floatValue(ID_Surface) > 0.5f);
            const bool temBase = fonte->has(ID_BaseMap);
            const PropertyId idDaTextura = temBase ? ID_BaseMap : ID_MainTex;
            const Asset<Texture> textura = fonte->has(idDaTextura) ? fonte->texture(idDaTextura) : nullptr;
            // The part's texture becomes a mask, so that dirt does not fill cut-out holes or cover
            // see-through areas evenly. Opaque parts need none.
            if ((recortado || transparente) && textura) {
                const PropertyId idDoSt = temBase ? ID_BaseMap_ST : ID_MainTex_ST;
                m->setTexture(ID_Mascara, textura);
                m->setVector(ID_Mascara_ST, fonte->has(idDoSt) ? fonte->vector(idDoSt) : Vec4(1, 1, 0, 0));
                m->setFloat(ID_CorteDoAlfa, fonte->has(ID_Cutoff) ? fonte->floatValue(ID_Cutoff) : 0.5f);
                // Cut-out wins when a material is both cut-out and transparent.
                m->setFloat(ID_ModoDaMascara, recortado ? 1.0f : 2.0f);
                m->setFloat(ID_AlfaDaCor, fonte->has(ID_BaseColor) ? fonte->color(ID_BaseColor).a
                                          : fonte->has(ID_Color)   ? fonte->color(ID_Color).a
                                                                   : 1.0f);
            }
        }
        saida.push_back(m);
    }
    return saida;
}

// Maps the root's space to 0 to 1 along each side of the grid. The shift applies first, so m_Min
// goes to 0, the middle to 0.5 and the far corner to 1. Montar gives each axis at least 2 cells,
// so no side is zero.
Mat4 SujeiraDoVeiculo::DaGrade() const {
    Vec3 inverso;
    for (int e = 0; e < 3; ++e) inverso[e] = 1 / m_Tam[e];
    return Mat4::scale(inverso) * Mat4::translate(-m_Min);
}

// Stores for each part the matrix from its mesh to the grid. Because it is stored and not worked
// out anew each frame, dirt stays on a part that moves later. With true, a part far from its
// stored pose keeps the old matrix, so a call with false must have come before.
void SujeiraDoVeiculo::Prender(bool soQuemFicouNoLugar) {
    if (!m_Raiz) return;
    const Mat4 g = DaGrade() * m_Raiz->worldToLocal();
    int mantidas = 0;
    std::string lista;
    for (Camada& c : m_Fixas) {
        if (!c.Peca) continue;
        const Mat4 nova = g * c.Peca->transform()->localToWorld();
        if (soQuemFicouNoLugar) {
            const Asset<Mesh> malha = c.Filtro ? c.Filtro->mesh() : nullptr;
            const Vec3 centro = malha ? malha->bounds().center : Vec3();
            // Grid coordinates run from 0 to 1, so multiplying by the grid's size turns the
            // difference into metres.
            const Vec3 diferenca = (nova.transformPoint(centro) - c.CaixaDaPeca.transformPoint(centro)) * m_Tam;
            // The limit is the square of 0.3 m. A part 20 cm away is fastened anew, while one 40
            // cm away keeps its dirt from before.
            if (diferenca.lengthSquared() > 0.09f) {
                ++mantidas;
                if (lista.size() <= 119) lista += c.Peca->name() + ", ";
                continue;
            }
        }
        c.CaixaDaPeca = nova;
    }
    PecasMantidas = mantidas;
    for (const Camada& c : m_Fixas) MandarACaixa(c);
    if (mantidas > 0)
        Log::info("[LavaRapido] {}: {} peca(s) fora do lugar ficaram com a sujeira da pose de antes ({}).",
                  object()->name(), mantidas, lista.substr(0, lista.size() - 2));
}

// Gives the pose at which the part was fastened by undoing DaGrade on its stored matrix. If k does
// not belong to this part, its present pose is used.
Mat4 SujeiraDoVeiculo::PoseNaRaiz(int k, const SceneObject* peca) const {
    if (k >= 0 && size_t(k) < m_Fixas.size() && m_Fixas[size_t(k)].Peca.get() == peca)
        return Mat4::translate(m_Min) * Mat4::scale(m_Tam) * m_Fixas[size_t(k)].CaixaDaPeca;
    return m_Raiz->worldToLocal() * peca->transform()->localToWorld();
}

void SujeiraDoVeiculo::Enviar() {
    if (!m_Tex) return;
    const float agora = Time::now();
    // Cuts off the fraction and wraps instead of clamping, so values must stay within 0 to 1: 0.5
    // gives 127, but 1.1 would give 280 and wrap to 24.
    const auto byte = [](float v) {
        return static_cast<uint8_t>(static_cast<unsigned>(static_cast<int>(v * 255)) & 0xFF);
    };
    uint8_t maior = 0;
    for (int i = 0; i < m_N; ++i) {
        const auto c = size_t(i);
        float agiu = 0;
        // Share of TempoDeAgir that has passed since the cell was foamed, for cells with a foam
        // time and at least 0.1 of foam. Below, m_Agiu acts as its lower limit.
        if (m_EspumouEm[c] >= 0 && m_E[c] >= 0.1f) agiu = math::clamp01((agora - m_EspumouEm[c]) / TempoDeAgir);
        const Color32 px(byte(m_S[c]), byte(m_E[c]), byte(m_M[c]), byte(std::max(m_Agiu[c], agiu)));
        m_Px[c] = px;
        maior = std::max({maior, px.r, px.g, px.b});
    }
    m_Tex->setTexels(m_Px);
    // When red, green and blue are below 13 in every cell, about 5%, there is nothing worth
    // drawing. The fourth channel does not count, as it tells how far the foam has acted.
    const bool apagada = maior < 13;
    // Overlays are visited only when this answer flips, not on each upload.
    if (apagada != m_Apagada) {
        m_Apagada = apagada;
        for (size_t k = 0; k < m_Fixas.size(); ++k) AtualizarACamada(int(k));
    }
}

void SujeiraDoVeiculo::AtualizarACamada(int k) {
    const Camada& c = m_Fixas[size_t(k)];
    if (!c.Render) return;
    // Any one of the four reasons hides the overlay, so clearing one does not show it while
    // another still holds.
    const bool desenha = c.Ligada && !c.DeDentro && !c.Escondida && !m_Apagada;
    if (c.Render->enabled() != desenha) c.Render->setEnabled(desenha);
}

// Wipes the wash state of one cell and leaves its dirt alone. The foam time becomes -1 because 0
// is a valid time. Callers must mark the change themselves.
void SujeiraDoVeiculo::LimparEstado(int i) {
    const auto c = size_t(i);
    m_E[c] = m_M[c] = m_Agiu[c] = 0;
    m_EspumouEm[c] = -1;
    m_Espumada[c] = m_Enxaguada[c] = false;
}

// Sets every cell to the level times its base and drops any wash in progress there: level 0.5 on a
// base of 0.8 gives 0.4.
void SujeiraDoVeiculo::DefinirNivel(float nivel) {
    if (!TemEstado()) return;
    const float n = math::clamp01(nivel);
    for (int i = 0; i < m_N; ++i) {
        m_S[size_t(i)] = m_S0[size_t(i)] = n * m_Base[size_t(i)];
        LimparEstado(i);
    }
    MarcarMudou();
}

// Only adds dirt. With a target of 0.4, a cell at 0.2 rises to it and loses its foam and rinse
// marks, while one at 0.6 keeps everything.
void SujeiraDoVeiculo::SubirAte(float nivel) {
    if (!TemEstado()) return;
    const float n = math::clamp01(nivel);
    for (int i = 0; i < m_N; ++i) {
        const auto c = size_t(i);
        const float alvo = n * m_Base[c];
        // The margin is about one step of the 8-bit texture, so differences that would not show do
        // not reset a cell.
        if (m_S[c] < alvo - 0.004f) {
            m_S[c] = alvo;
            m_S0[c] = std::max(m_S0[c], alvo);
            LimparEstado(i);
        }
    }
    MarcarMudou();
}

// Divides the dirt left by the full pattern, both summed over the grid, so a level set by
// DefinirNivel reads back as the same number.
float SujeiraDoVeiculo::NivelRestante() const {
    if (!TemEstado() || m_N == 0) return 0;
    double s = 0, base = 0;
    for (int i = 0; i < m_N; ++i) {
        s += m_S[size_t(i)];
        base += m_Base[size_t(i)];
    }
    return base <= 0 ? 0 : math::clamp01(float(s / base));
}

bool SujeiraDoVeiculo::PecasVivas() const {
    // all_of is true for an empty list, so having no overlays must be answered here.
    if (m_Fixas.empty()) return false;
    return std::ranges::all_of(m_Fixas, [](const Camada& c) { return c.Peca && c.Render; });
}

void SujeiraDoVeiculo::ComecarLavagem() {
    if (!TemEstado()) return;
    Lavando = true;
    for (int i = 0; i < m_N; ++i) {
        // The dirt present now becomes the starting amount for this wash.
        m_S0[size_t(i)] = m_S[size_t(i)];
        LimparEstado(i);
    }
    m_EspumaCompleta = m_AguaCompleta = m_SecoCompleto = false;
    m_LimpezaNaEntrega = -1;
    UltimaEspuma = -1;
    MarcarMudou();
    Fixar();
}

// Fastens the parts where they now stand and measures the surface again, as cells found for the
// earlier poses may no longer match. Pronta drops until then.
void SujeiraDoVeiculo::Fixar() {
    if (!TemEstado()) return;
    Prender(true);
    DesenharDeFora();
    m_Medindo.stop();
    m_Alcance.stop();
    Pronta = false;
    m_Medindo = startRoutine(MedirASuperficie());
}

// During a wash nothing is rebuilt, so the cells being worked on stay put, and it still returns
// true. Otherwise the state is copied first, because Montar overwrites all of it.
bool SujeiraDoVeiculo::Remontar() {
    if (!TemEstado()) return false;
    if (Lavando) {
        SeguirAsPecas(false);
        return true;
    }
    const std::array<int, 3> grade{m_NX, m_NY, m_NZ};
    const Vec3 minimo = m_Min;
    const float cel = m_Cel;
    const float nivel = NivelRestante();
    const auto s = m_S, s0 = m_S0, e = m_E, m = m_M, espumouEm = m_EspumouEm, agiu = m_Agiu;
    const auto espumada = m_Espumada, enxaguada = m_Enxaguada;
    Desmontar();
    if (!Montar(1)) {
        // Montar can fail before it resets anything, so the old cells are dropped here.
        for (std::vector<float>* v : {&m_S, &m_S0, &m_E, &m_M, &m_EspumouEm, &m_Agiu, &m_Base}) v->clear();
        for (std::vector<bool>* v : {&m_Espumada, &m_Enxaguada, &m_Ocupada, &m_Perto}) v->clear();
        m_Normal.clear();
        return false;
    }
    // Cells can be copied back one to one only if the counts, the cell size and the corner agree,
    // the corner to within 1 mm.
    const bool mesma = grade == std::array<int, 3>{m_NX, m_NY, m_NZ} && std::abs(m_Cel - cel) < 1e-6f * cel &&
                       (m_Min - minimo).lengthSquared() < 1e-6f;
    if (mesma) {
        m_S = s;
        m_S0 = s0;
        m_E = e;
        m_M = m;
        m_EspumouEm = espumouEm;
        m_Agiu = agiu;
        m_Espumada = espumada;
        m_Enxaguada = enxaguada;
    } else {
        // On a different grid an index means another place, so only the overall level survives,
        // spread over the new pattern. Foam and rinse marks are lost.
        for (int i = 0; i < m_N; ++i) {
            m_S[size_t(i)] = m_S0[size_t(i)] = nivel * m_Base[size_t(i)];
            LimparEstado(i);
        }
    }
    MarcarMudou();
    // Montar has already uploaded full dirt, so the restored state is sent now and does not wait
    // for the next slot.
    Enviar();
    return true;
}

void SujeiraDoVeiculo::SeguirAsPecas(bool procurarNovas) {
    // After a successful rebuild there is nothing left to do, as Montar has already called this
    // method with false.
    if (procurarNovas && !Lavando && TemEstado() && (!PecasVivas() || TemPecaNova()))
        if (Remontar()) return;
    AcharQuemMuda();
    for (size_t k = 0; k < m_Fixas.size(); ++k) SeguirAPeca(int(k));
}

// True if the renderer is switched on in an active object. Whether a camera sees it is not asked,
// and null gives false.
bool SujeiraDoVeiculo::AVista(const Renderer* r) {
    return r && r->enabled() && !r->isForcedOff() && r->object()->activeInHierarchy();
}

Vec3 SujeiraDoVeiculo::Centro() const {
    if (!m_Raiz) return transform()->position();
    return m_Raiz->transformPoint(m_Min + m_Tam / 2);
}

std::string SujeiraDoVeiculo::Grade() const {
    return fmt::format("{}x{}x{} de {} cm", m_NX, m_NY, m_NZ, math::roundToInt(m_Cel * 100));
}

// Share of the shown parts' box that lies inside the grid, by volume. If a 2 m long box sticks out
// by 0.5 m at one end, the result is 0.75. With no part shown or no volume it is 0.
float SujeiraDoVeiculo::CoberturaDaGrade() const {
    if (!m_Raiz) return 0;
    const Mat4 paraARaiz = m_Raiz->worldToLocal();
    bool alguma = false;
    Bounds caixa;
    for (const Ref<MeshRenderer>& r : m_Pecas) {
        if (!AVista(r.get())) continue;
        const Bounds b = r->bounds();
        for (int c = 0; c < 8; ++c) {
            const Vec3 p = paraARaiz.transformPoint(b.corner(c));
            if (!alguma)
                caixa = Bounds(p, Vec3());
            else
                caixa.encapsulate(p);
            alguma = true;
        }
    }
    if (!alguma) return 0;
    const Vec3 lados = caixa.size();
    const float volume = lados.x * lados.y * lados.z;
    if (volume <= 1e-9f) return 0;
    const Vec3 baixo = maxEach(caixa.min(), m_Min), alto = minEach(caixa.max(), m_Min + m_Tam);
    // Sides are held at zero, since two negative ones would multiply into a false overlap.
    const Vec3 dentro = maxEach(alto - baixo, Vec3());
    return math::clamp01(dentro.x * dentro.y * dentro.z / volume);
}

// With no part shown, this is a box of zero size at the vehicle's position.
Bounds SujeiraDoVeiculo::CaixaNoMundo() const {
    bool alguma = false;
    Bounds caixa(transform()->position(), Vec3());
    for (const Ref<MeshRenderer>& r : m_Pecas) {
        if (!AVista(r.get())) continue;
        if (alguma)
            caixa.encapsulate(r->bounds());
        else
            caixa = r->bounds();
        alguma = true;
    }
    return caixa;
}

// Counts submeshes, not renderers: an overlay with 3 materials, one of them marked in SemPeca,
// adds 2.
int SujeiraDoVeiculo::CamadasDesenhadas() const {
    int n = 0;
    for (const Camada& c : m_Fixas) {
        if (!c.Render || !c.Render->enabled() || c.Render->isForcedOff() || !c.Render->isVisible()) continue;
        for (size_t s = 0; s < c.Render->materials().size(); ++s)
            if (s >= c.SemPeca.size() || !c.SemPeca[s]) ++n;
    }
    return n;
}

std::string SujeiraDoVeiculo::FormatoDasVistas() const {
    if (!m_Vistas) return "-";
    switch (m_Vistas->format()) {
    case TextureFormat::HalfSingle: return "R16F";
    case TextureFormat::Single: return "R8";
    default: return "RGBA8";
    }
}

} // namespace KelsaLavaRapido
