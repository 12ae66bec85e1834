#include "game/character/outfit/PecasDoCapacete.h"

#include "engine/physics/Collider.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "game/character/outfit/AjusteNaCabeca.h"
#include "game/character/outfit/ForroDoCapacete.h"

#include <map>

namespace KelsaPersonagem {
namespace {

using Parte = Capacete::Parte;
constexpr Parte k_Partes[] = {Parte::Viseira, Parte::Queixeira, Parte::Oculos};

const PropertyId k_Color{"_Color"};
const PropertyId k_Blend{"_Blend"};
const PropertyId k_SrcBlendAlpha{"_SrcBlendAlpha"};
const PropertyId k_DstBlendAlpha{"_DstBlendAlpha"};
const PropertyId k_Transparente{"_SURFACE_TYPE_TRANSPARENT"};
const PropertyId k_PreMultiplicado{"_ALPHAPREMULTIPLY_ON"};
const PropertyId k_Modulado{"_ALPHAMODULATE_ON"};
const PropertyId k_SoProfundidade{"DepthOnly"};

/// Share of the screen's height, as the level of detail measures it, under which the light helmet is drawn: at the
/// lowest level from the riding camera's distance on, at the others from about 9 m on at "Médio".
constexpr float k_LeveNoBaixo = 0.25f;
constexpr float k_LeveNosOutros = 0.03f;
/// The liner lies inside the shell, seen only through the face's opening and from close by: smaller than this on the
/// screen it is left out, some 3,700 triangles that a software renderer would set up on its main thread.
constexpr float k_ForroAte = 0.15f;

// A base map property without a texture does not end the search: the main texture is tried next,
// and null means neither gave one.
Asset<Texture> TexturaDe(const Material& material) {
    if (material.has(property::kBaseMap))
        if (Asset<Texture> textura = material.texture(property::kBaseMap)) return textura;
    if (material.has(property::kMainTexture)) return material.texture(property::kMainTexture);
    return nullptr;
}

// A material with neither colour property counts as opaque.
float AlfaDe(const Material& material) {
    if (material.has(property::kBaseColor)) return material.color(property::kBaseColor).a;
    if (material.has(k_Color)) return material.color(k_Color).a;
    return 1;
}

/// No render-type tag: our renderer sorts transparent surfaces by queue alone.
Asset<Material> Fume(const Material& origem) {
    Asset<Material> copia = origem.copy();
    copia->setName(origem.name() + " (fume)");
    copia->setFloat(property::kSurface, 1);
    copia->setFloat(k_Blend, 0);
    copia->setFloat(property::kSourceBlend, 5);
    copia->setFloat(property::kDestinationBlend, 10);
    copia->setFloat(k_SrcBlendAlpha, 1);
    copia->setFloat(k_DstBlendAlpha, 10);
    // A smoked visor must not hide what is drawn behind it, so it writes no depth here, and its
    // depth-only pass is switched off below.
    copia->setFloat(property::kDepthWrite, 0);
    // Raises a dull surface to 0.85 and leaves a glossier one alone: 0.5 becomes 0.85, 0.9 stays.
    if (copia->has(property::kSmoothness))
        copia->setFloat(property::kSmoothness, std::max(copia->floatValue(property::kSmoothness), 0.85f));
    copia->setKeyword(k_Transparente, true);
    copia->setKeyword(k_PreMultiplicado, false);
    copia->setKeyword(k_Modulado, false);
    copia->setPassEnabled(k_SoProfundidade, false);
    copia->setQueue(3000);
    return copia;
}

/// Grows a box by the eight corners of the mesh's own bounds, carried into the target's space.
void Crescer(Bounds& caixa, bool& tem, const Bounds& malha, const Mat4& matriz) {
    // All eight corners are needed: under a rotation, the two extreme ones no longer bound the
    // box.
    for (int canto = 0; canto < 8; ++canto) {
        const Vec3 p = matriz.transformPoint(malha.corner(canto));
        // The first point replaces the box, so neither the origin nor an earlier content of
        // `caixa` gets into the result.
        if (!tem) {
            caixa = Bounds(p, Vec3());
            tem = true;
        } else {
            caixa.encapsulate(p);
        }
    }
}

bool TemGeometria(const Renderer& renderer) {
    const Asset<Mesh> malha = renderer.mesh();
    return malha && malha->vertexCount() > 0;
}

/// The object, or one of its ancestors below the copy, carries one of the names.
bool DentroDeParte(const Transform& objeto, const Transform& copia, const std::vector<std::string>& partes) {
    // Stops at the copy, so the copy's own name is not compared and a template named like one of
    // its parts does not lose its whole shell.
    for (const Transform* t = &objeto; t && t != &copia; t = t->parent().get())
        if (std::find(partes.begin(), partes.end(), t->name()) != partes.end()) return true;
    return false;
}

// Depth first, the start included; of several objects with the same name the first one met wins.
Ref<Transform> ProcurarFundo(const Ref<Transform>& raiz, std::string_view nome) {
    if (!raiz) return nullptr;
    if (raiz->name() == nome) return raiz;
    for (Transform* filho : raiz->children())
        if (Ref<Transform> achado = ProcurarFundo(filho, nome)) return achado;
    return nullptr;
}

} // namespace

// Asking for the template builds it when needed, and a failed build gives null here before any
// object is made.
Ref<PecasDoCapacete> PecasDoCapacete::Criar(const ModeloDeCapacete& modelo, Ref<Transform> pai) {
    if (!modelo.Molde.get()) return nullptr;
    const Ref<SceneObject> objeto = SceneObject::create("Capacete " + modelo.Id, pai.get());
    if (pai) objeto->transform()->setLocalPose({}, Quat::identity());
    const Ref<PecasDoCapacete> pecas = objeto->add<PecasDoCapacete>();
    pecas->Montar(modelo);
    return pecas;
}

void PecasDoCapacete::Montar(const ModeloDeCapacete& modelo) {
    m_Modelo = modelo;
    const Ref<SceneObject> raiz = SceneObject::create("Espaco do FBX", object().get());
    m_Raiz = raiz->transform();
    // Shifts the template's frame so that its anchor point falls on the helmet object's origin.
    // DobradicaNoCapacete subtracts the same anchor.
    m_Raiz->setLocalPosition(-AjusteNaCabeca::Ancora);

    const Ref<SceneObject> copia = clone(modelo.Molde.get(), m_Raiz.get());
    copia->setName(modelo.Molde->name());
    // The clone is there to be seen: its colliders are removed and its behaviours disabled, so it
    // neither collides nor runs the template's scripts.
    destroyComponentsNow<Collider>(*copia);
    for (const Ref<Behaviour>& script : copia->getAllInChildren<Behaviour>(Inactive::Include))
        script->setEnabled(false);

    // The names left out when the shell is measured; a visor or chin bar would shift its centre
    // and width.
    std::vector<std::string> partes;
    for (const Parte parte : k_Partes)
        if (const PecaDoCapacete& peca = modelo.PecaDe(parte); peca.Existe()) partes.push_back(peca.Objeto);
    // The stand-in is not measured as the shell: the full helmet is what the catalogue places.
    const Ref<Transform> leve = modelo.Leve.empty() ? nullptr : ProcurarFundo(copia->transform(), modelo.Leve);
    if (leve) partes.push_back(modelo.Leve);

    // Alignment comes before the parts are looked up, so that they move with the shell.
    Bounds casca;
    bool temCasca = CaixaDaCasca(copia->transform(), partes, casca);
    // Squared lengths: a catalogue centre shorter than 0.00001 counts as zero and asks for no
    // correction, and a shift under 5 mm is not worth making. A shell 0.02 off is moved and logged
    // as 2.0 cm.
    if (temCasca && modelo.CentroDaCasca.lengthSquared() >= 1e-10f) {
        const Vec3 d = modelo.CentroDaCasca - casca.center;
        if (d.lengthSquared() >= 2.5e-5f) {
            copia->transform()->setLocalPosition(copia->transform()->localPosition() + d);
            Log::info("[Capacete] {}: o casco veio {:.1f} cm fora do lugar do arquivo; alinhado.", modelo.Id,
                      d.length() * 100);
            // Measured again because the move made the first box stale, and the half width below
            // depends on where the shell now lies.
            temCasca = CaixaDaCasca(copia->transform(), partes, casca);
        }
    }
    // The farther side from x = 0 counts. A shell from -0.12 to 0.13 gives 0.13; one reaching 0.2
    // is held at 0.16.
    if (temCasca) m_MeiaLargura = math::clamp(std::max(casca.max().x, -casca.min().x), 0.09f, 0.16f);

    for (const Parte parte : k_Partes) {
        const PecaDoCapacete& peca = modelo.PecaDe(parte);
        if (!peca.Existe()) continue;
        // Searched from the root and not from the copy, so that a part nested inside one already
        // hung on a hinge is still found.
        const Ref<Transform> alvo = ProcurarFundo(m_Raiz, peca.Objeto);
        if (!alvo) {
            Log::warning("[Capacete] {}: nao achei a peca '{}' no FBX (catalogo de capacetes).", modelo.Id,
                         peca.Objeto);
            continue;
        }
        const Ref<SceneObject> dobradica =
            SceneObject::create("Dobradica " + std::string(TextoDaParte(parte)), m_Raiz->object().get());
        dobradica->transform()->setLocalPosition({0, peca.Dobradica.y, peca.Dobradica.z});
        // Keeps the part where it stands while its parent changes; without that it would jump by
        // the hinge's offset.
        alvo->setParent(dobradica->transform(), Keep::World);

        Dobradica d;
        d.T = dobradica->transform();
        d.Peca = peca;
        // Taken before the hinge is turned, so the box describes the part as modelled, in the
        // hinge's own frame.
        const Mat4 paraADobradica = d.T->worldToLocal();
        for (const Ref<Renderer>& renderer : alvo->object()->getAllInChildren<Renderer>(Inactive::Include))
            if (TemGeometria(*renderer))
                Crescer(d.Caixa, d.TemCaixa, renderer->mesh()->bounds(),
                        paraADobradica * renderer->transform()->localToWorld());
        m_Dobradicas[static_cast<size_t>(parte)] = d;
    }

    // Needs the hinges in place, since the liner looks them up by name through DobradicaPeloNome.
    if (const std::shared_ptr<ForroDoCapacete::Dados> forro = ForroDoCapacete::De(modelo.Id)) {
        m_EscalaDaCorrecao = forro->Escala;
        m_DeslocamentoDaCorrecao = forro->Deslocamento;
        m_Forro = ForroDoCapacete::Aplicar(forro, transform(), m_Raiz,
                                           [this](std::string_view nome) { return DobradicaPeloNome(nome); });
    }

    // Gathered after the liner, so that renderers it put under this object are included. The
    // materials come next, because MontarLeve takes its first texture from the paint chosen there.
    m_Renderers = object()->getAllInChildren<Renderer>(Inactive::Include);
    PrepararMateriais();
    if (leve) MontarLeve(leve);
    Posar();
}

float PecasDoCapacete::AlturaDoLeve(int nivelDeQualidade) {
    return nivelDeQualidade <= 0 ? k_LeveNoBaixo : k_LeveNosOutros;
}

namespace {

/// The full helmet with its liner, without it where it has one, and the stand-in.
std::vector<LodLevel> Alturas(std::vector<LodLevel> niveis, int nivelDeQualidade) {
    const float leve = PecasDoCapacete::AlturaDoLeve(nivelDeQualidade);
    niveis.front().screenHeight = niveis.size() > 2 ? std::max(leve, k_ForroAte) : leve;
    if (niveis.size() > 2) niveis[1].screenHeight = leve;
    return niveis;
}

} // namespace

void PecasDoCapacete::MontarLeve(const Ref<Transform>& leve) {
    m_Leves = leve->object()->getAllInChildren<Renderer>(Inactive::Include);
    std::vector<Ref<Renderer>> completos;
    for (const Ref<Renderer>& renderer : m_Renderers)
        if (std::ranges::find(m_Leves, renderer) == m_Leves.end()) completos.push_back(renderer);
    // Its own copy of its paint, which takes whatever the shell is painted with.
    for (const Ref<Renderer>& renderer : m_Leves) {
        std::vector<Asset<Material>> materiais = renderer->materials();
        for (Asset<Material>& material : materiais) {
            if (!material) continue;
            if (!m_PinturaLeve) {
                m_PinturaLeve = material->copy();
                m_PinturaLeve->setName(material->name() + " (pintura)");
                m_Criados.push_back(m_PinturaLeve);
            }
            material = m_PinturaLeve;
        }
        renderer->setMaterials(std::move(materiais));
    }
    if (m_PinturaLeve && m_Pintura) m_PinturaLeve->setBaseMap(TexturaDe(*m_Pintura));
    m_NivelDeQualidade = Quality::index();
    m_Niveis = object()->add<LodGroup>();
    std::vector<LodLevel> niveis{{.renderers = completos}};
    if (!m_Forro.empty()) {
        // The first level already has its own copy of the list, so removing the liner here affects
        // the second level alone.
        std::erase_if(completos,
                      [&](const Ref<Renderer>& r) { return std::ranges::find(m_Forro, r) != m_Forro.end(); });
        niveis.push_back({.renderers = std::move(completos)});
    }
    niveis.push_back({.renderers = m_Leves});
    m_Niveis->setLevels(Alturas(std::move(niveis), m_NivelDeQualidade));
    // Closed, the stand-in's shadow is the full helmet's.
    m_Niveis->setShadowLevel(static_cast<int>(m_Niveis->levels().size()) - 1);
    // Matches the new group, on which no level has been forced yet, so the call below acts only if
    // the helmet is open.
    m_SoCompleto = false;
    EscolherNivel();
}

void PecasDoCapacete::EscolherNivel() {
    if (!m_Niveis) return;
    if (const int nivel = Quality::index(); nivel != m_NivelDeQualidade) {
        m_NivelDeQualidade = nivel;
        m_Niveis->setLevels(Alturas(m_Niveis->levels(), nivel));
    }
    bool aberto = SempreCompleto;
    for (const auto& d : m_Dobradicas) aberto = aberto || (d && (d->Alvo || d->Atual > 0));
    if (aberto == m_SoCompleto) return;
    m_SoCompleto = aberto;
    // Level 0 is the full helmet; -1 hands the choice back to the size on screen.
    m_Niveis->forceLevel(aberto ? 0 : -1);
}

// The box is in the root's frame, the one CentroDaCasca is given in. False means that nothing but
// the named parts has geometry, and `caixa` is then left untouched.
bool PecasDoCapacete::CaixaDaCasca(const Ref<Transform>& copia, const std::vector<std::string>& partes,
                                   Bounds& caixa) const {
    bool tem = false;
    const Mat4 paraORaiz = m_Raiz->worldToLocal();
    for (const Ref<Renderer>& renderer : copia->object()->getAllInChildren<Renderer>(Inactive::Include)) {
        if (!TemGeometria(*renderer) || DentroDeParte(*renderer->transform(), *copia, partes)) continue;
        Crescer(caixa, tem, renderer->mesh()->bounds(), paraORaiz * renderer->transform()->localToWorld());
    }
    return tem;
}

void PecasDoCapacete::PrepararMateriais() {
    // One replacement for each source material, so surfaces that shared a material still do. A
    // material that needs none is remembered as null and not examined twice.
    std::map<const Material*, Asset<Material>> trocas;
    for (const Ref<Renderer>& renderer : m_Renderers) {
        std::vector<Asset<Material>> materiais = renderer->materials();
        bool mudou = false;
        for (Asset<Material>& origem : materiais) {
            if (!origem) continue;
            Asset<Material> troca;
            if (const auto achado = trocas.find(origem.get()); achado != trocas.end()) {
                troca = achado->second;
            } else {
                const Asset<Texture> textura = TexturaDe(*origem);
                // With a paint named by the model, only that material matches. Without one, each
                // textured material is copied, but the first becomes m_Pintura and is the only one
                // that Pintar repaints on the shell.
                if (origem == m_Modelo.Pintura || (!m_Modelo.Pintura && textura)) {
                    troca = origem->copy();
                    troca->setName(origem->name() + " (pintura)");
                    if (!m_Pintura) {
                        m_Pintura = troca;
                        m_TexturaOriginal = textura;
                    }
                } else if (AlfaDe(*origem) < 0.99f) {
                    // Reached only by materials not taken as paint: an alpha of 0.5 makes a smoked
                    // copy, while 0.99 or more leaves the material as it is.
                    troca = Fume(*origem);
                }
                if (troca) m_Criados.push_back(troca);
                trocas.emplace(origem.get(), troca);
            }
            if (troca) {
                origem = troca;
                mudou = true;
            }
        }
        if (mudou) renderer->setMaterials(std::move(materiais));
    }
}

Mat4 PecasDoCapacete::Correcao() const {
    // A point is scaled about the origin first and displaced afterwards, so the displacement
    // itself is not scaled.
    return Mat4::trs(m_DeslocamentoDaCorrecao, Quat::identity(), m_EscalaDaCorrecao);
}

void PecasDoCapacete::Pintar(const Asset<Texture>& textura) {
    if (!m_Pintura) return;
    const Asset<Texture> usada = textura ? textura : m_TexturaOriginal;
    if (m_Pintura->has(property::kBaseMap)) m_Pintura->setBaseMap(usada);
    if (m_Pintura->has(property::kMainTexture)) m_Pintura->setTexture(property::kMainTexture, usada);
    if (m_PinturaLeve) m_PinturaLeve->setBaseMap(usada);
}

void PecasDoCapacete::PorNaCamada(int camada) {
    object()->setLayerRecursively(camada);
}

// Null both for an unknown name and for a part whose hinge was not made.
Ref<Transform> PecasDoCapacete::DobradicaPeloNome(std::string_view nome) const {
    for (const Parte parte : k_Partes)
        if (TextoDaParte(parte) == nome)
            if (const Dobradica* d = DaParte(parte)) return d->T;
    return nullptr;
}

const PecasDoCapacete::Dobradica* PecasDoCapacete::DaParte(Parte parte) const {
    const size_t i = static_cast<size_t>(parte);
    return i < m_Dobradicas.size() && m_Dobradicas[i] ? &*m_Dobradicas[i] : nullptr;
}

bool PecasDoCapacete::Tem(Parte parte) const {
    return DaParte(parte) != nullptr;
}

// Holds only when both hinges were really built, so AnguloEEscala may use the chin bar's hinge
// without a check of its own.
bool PecasDoCapacete::ViseiraVaiComQueixeira() const {
    return m_Modelo.ViseiraSegueQueixeira && Tem(Parte::Viseira) && Tem(Parte::Queixeira);
}

// Tells where the part is heading, not where it is. A visor that follows the chin bar counts as
// open when either target is.
bool PecasDoCapacete::Aberta(Parte parte) const {
    if (parte == Parte::Viseira && ViseiraVaiComQueixeira()) return AlvoDe(Parte::Viseira) || AlvoDe(Parte::Queixeira);
    return AlvoDe(parte);
}

bool PecasDoCapacete::AlvoDe(Parte parte) const {
    const Dobradica* d = DaParte(parte);
    return d && d->Alvo;
}

float PecasDoCapacete::AtualDe(Parte parte) const {
    const Dobradica* d = DaParte(parte);
    return d ? d->Atual : 0;
}

float PecasDoCapacete::DuracaoDe(Parte parte) const {
    const Dobradica* d = DaParte(parte);
    // The same floor of 0.05 s that onLateUpdate applies; a missing part gives 0.
    return d ? std::max(d->Peca.Duracao, 0.05f) : 0;
}

Vec3 PecasDoCapacete::DobradicaNoCapacete(Parte parte) const {
    const Dobradica* d = DaParte(parte);
    if (!d) return {};
    return {0, d->Peca.Dobradica.y - AjusteNaCabeca::Ancora.y, d->Peca.Dobradica.z - AjusteNaCabeca::Ancora.z};
}

// `caixa` is always written: without a hinge or geometry it becomes an empty box, and the result
// is false.
bool PecasDoCapacete::CaixaFechada(Parte parte, Bounds& caixa) const {
    const Dobradica* d = DaParte(parte);
    caixa = d && d->TemCaixa ? d->Caixa : Bounds();
    return d && d->TemCaixa;
}

float PecasDoCapacete::AnguloEm(Parte parte, float posicao) const {
    float angulo, escala;
    AnguloEEscala(parte, posicao, angulo, escala);
    return angulo;
}

// Eases the linear position with 3x² - 2x³: 0.25 gives 0.15625, so a hinge of 80 degrees stands at
// 12.5. The scale runs from 1 to the part's own along the same curve. A missing part gives angle 0
// and scale 1.
void PecasDoCapacete::AnguloEEscala(Parte parte, float posicao, float& angulo, float& escala) const {
    angulo = 0;
    escala = 1;
    const Dobradica* d = DaParte(parte);
    if (!d) return;
    const float x = math::clamp01(posicao);
    const float s = 3 * x * x - 2 * x * x * x;
    // Goggles modelled lowered are at rest when open, so position 0 gives them the full angle and
    // position 1 none.
    const float u = parte == Parte::Oculos && m_Modelo.OculosModeladoAbaixado ? 1 - s : s;
    angulo = u * d->Peca.Angulo;
    escala = 1 + u * (d->Peca.Escala - 1);
    // The chin bar carries the visor: the larger of the two angles wins, whatever its sign. With
    // the visor at 0 and the chin bar fully open at -90, the visor stands at -90. The chin bar's
    // current position is used, not `posicao`, and the visor keeps its own scale.
    if (parte == Parte::Viseira && ViseiraVaiComQueixeira()) {
        const Dobradica& queixeira = *DaParte(Parte::Queixeira);
        const float q = math::clamp01(queixeira.Atual);
        const float daQueixeira = (3 * q * q - 2 * q * q * q) * queixeira.Peca.Angulo;
        if (std::abs(daQueixeira) > std::abs(angulo)) angulo = daQueixeira;
    }
}

Mat4 PecasDoCapacete::MatrizDaDobradicaEm(Parte parte, float posicao) const {
    const Dobradica* d = DaParte(parte);
    if (!d || !d->T || !m_Raiz) return Mat4::identity();
    float angulo, escala;
    AnguloEEscala(parte, posicao, angulo, escala);
    // Root pose times hinge pose, which leads from the hinge's frame to the helmet object's.
    // Nothing in the scene is moved, so a position can be tried without posing the helmet.
    return Mat4::trs(m_Raiz->localPosition(), m_Raiz->localRotation(), m_Raiz->localScale()) *
           Mat4::trs(d->T->localPosition(), Quat::angleAxis(angulo, Vec3::right()), Vec3::one() * escala);
}

bool PecasDoCapacete::Mexendo() const {
    for (const auto& d : m_Dobradicas)
        if (d && !math::approximately(d->Atual, d->Alvo ? 1.0f : 0.0f)) return true;
    return false;
}

// Without `naHora` only the target changes, and onLateUpdate does the movement; with it the part
// is placed and posed at once. A part the model lacks is ignored.
void PecasDoCapacete::Definir(Parte parte, bool aberta, bool naHora) {
    const size_t i = static_cast<size_t>(parte);
    if (i >= m_Dobradicas.size() || !m_Dobradicas[i]) return;
    m_Dobradicas[i]->Alvo = aberta;
    if (!naHora) return;
    m_Dobradicas[i]->Atual = aberta ? 1 : 0;
    Posar();
}

void PecasDoCapacete::Alternar(Parte parte) {
    const size_t i = static_cast<size_t>(parte);
    if (i >= m_Dobradicas.size() || !m_Dobradicas[i]) return;
    // A visor held up by the chin bar would not come down by closing it alone, so both are closed
    // together.
    if (parte == Parte::Viseira && ViseiraVaiComQueixeira() && AlvoDe(Parte::Queixeira)) {
        Definir(Parte::Queixeira, false, false);
        Definir(Parte::Viseira, false, false);
        return;
    }
    m_Dobradicas[i]->Alvo = !m_Dobradicas[i]->Alvo;
}

void PecasDoCapacete::FecharTudo(bool naHora) {
    for (const Parte parte : k_Partes) Definir(parte, false, naHora);
}

void PecasDoCapacete::Posar() {
    // Comes first, so that a helmet starting to open has its full level chosen before the hinges
    // turn. All parts are posed each time, since the visor's angle may depend on the chin bar's
    // position.
    EscolherNivel();
    for (const Parte parte : k_Partes) {
        const Dobradica* d = DaParte(parte);
        if (!d || !d->T) continue;
        float angulo, escala;
        AnguloEEscala(parte, d->Atual, angulo, escala);
        d->T->setLocalRotation(Quat::angleAxis(angulo, Vec3::right()));
        d->T->setLocalScale(Vec3::one() * escala);
    }
}

void PecasDoCapacete::onLateUpdate() {
    const float passo = TempoReal ? Time::unscaledDelta() : Time::delta();
    bool mexeu = false;
    for (auto& d : m_Dobradicas) {
        if (!d) continue;
        const float alvo = d->Alvo ? 1.0f : 0.0f;
        if (math::approximately(d->Atual, alvo)) continue;
        // The position moves at a constant rate and the easing is added in AnguloEEscala. With
        // 0.35 s a frame of 0.035 s moves it by a tenth; the floor keeps a zero duration from
        // dividing by zero.
        const float movimento = passo / std::max(d->Peca.Duracao, 0.05f);
        // Lands exactly on the target when less than one step is left, so it neither overshoots
        // nor swings around it.
        d->Atual =
            std::abs(alvo - d->Atual) <= movimento ? alvo : d->Atual + (alvo > d->Atual ? movimento : -movimento);
        mexeu = true;
    }
    if (mexeu)
        Posar();
    else
        EscolherNivel();
}

void PecasDoCapacete::onDestroy() {
    m_Criados.clear();
}

} // namespace KelsaPersonagem
