/*
 * Builds a drone from scaled cubes and cylinders, then keeps its propellers turning and its red
 * light blinking. Criar makes the object and runs Montar, which loads the shared materials on
 * first use, places the parts under one node, adds four propellers and has Juntar merge the fixed
 * parts by material. The propellers hang outside that node, so they keep transforms of their own
 * for onUpdate to spin. Materials are static and serve every drone built. Rotor order ties Montar
 * to onUpdate, since an index decides the light's colour, the blade pitch and the way of turning.
 */
#include "game/crime/ModeloDoDrone.h"

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"

#include <cmath>

namespace KelsaDrone {
namespace {

enum class Forma { Cubo, Cilindro };

// A missing shader is logged and returned empty, so callers have to test it before making a
// material.
Asset<Shader> AcharShader(std::string_view nome) {
    Asset<Shader> shader = Shader::find(nome);
    if (!shader) Log::warning("[Drone] shader '{}' fora da build.", nome);
    return shader;
}

Asset<Material> Aceso(Color cor, float metal, float liso) {
    const Asset<Shader> shader = AcharShader("Lit");
    if (!shader) return nullptr;
    Asset<Material> m = Material::create(shader);
    m->setBaseColor(cor);
    m->setFloat(property::kMetallic, metal);
    m->setFloat(property::kSmoothness, liso);
    return m;
}

// Takes the lit material and adds emission; a null from Aceso passes straight through.
Asset<Material> Brilhante(Color cor, float metal, float liso, Color brilho) {
    Asset<Material> m = Aceso(cor, metal, liso);
    if (m) m->setEmission(brilho);
    return m;
}

// The source is weighted by its alpha and destino decides what stays of the background:
// OneMinusSourceAlpha covers it in part, One keeps it whole and adds light on top. Depth writing
// is off so that the surface doesn't hide what is drawn behind it later.
void Transparente(Material& m, BlendFactor destino) {
    m.setFloat(property::kSurface, 1);
    m.setBlend(BlendFactor::SourceAlpha, destino);
    m.setDepthWrite(false);
    m.setQueue(3000);
}

// At alpha 0.22 the disc contributes 22% of its colour and lets 78% of the background through.
Asset<Material> Disco() {
    Asset<Material> m = Aceso(Color(0.05f, 0.05f, 0.06f, 0.22f), 0, 0.2f);
    if (m) Transparente(*m, BlendFactor::OneMinusSourceAlpha);
    return m;
}

// Uses the unlit shader and additive blending, so scene lights don't shade it and it can brighten
// the background but not darken it. Two-sided, so its back faces are drawn too.
Asset<Material> Feixe() {
    const Asset<Shader> shader = AcharShader("Unlit");
    if (!shader) return nullptr;
    Asset<Material> m = Material::create(shader);
    m->setBaseColor(Color(1, 0.82f, 0.35f, 1));
    Transparente(*m, BlendFactor::One);
    m->makeTwoSided();
    return m;
}

// Position, size and rotation are local to pai. The cube's mesh is stretched by the scale, which
// is how one primitive serves as a leg, an arm or a blade.
Ref<MeshRenderer> Peca(Forma forma, const SceneEntity* pai, Vec3 posicao, Vec3 tamanho, Quat giro,
                       const Asset<Material>& material) {
    const bool cubo = forma == Forma::Cubo;
    const Ref<SceneObject> peca = SceneObject::create(cubo ? "Cube" : "Cylinder", pai);
    peca->transform()->setLocalPose(posicao, giro);
    peca->transform()->setLocalScale(tamanho);
    const Ref<MeshRenderer> desenho = peca->add<MeshRenderer>();
    desenho->setMesh(cubo ? primitives::cube() : primitives::cylinder());
    // The material is null when its shader wasn't found; the renderer then keeps what it started
    // with, and the part still exists.
    if (material) desenho->setMaterial(material);
    return desenho;
}

Ref<MeshRenderer> Peca(Forma forma, const SceneEntity* pai, Vec3 posicao, Vec3 tamanho, Vec3 giro,
                       const Asset<Material>& material) {
    return Peca(forma, pai, posicao, tamanho, Quat::euler(giro), material);
}

// Zero counts as positive, so the result is 1 or -1 and can be used as a side.
float Sinal(float x) {
    return x < 0 ? -1.0f : 1.0f;
}

} // namespace

// Each entry pairs a name with a function, so a material is made when Pegar asks for it and not
// when the table is built. CarregarMateriais uses seven of the twelve.
const std::array<ModeloDoDrone::Receita, 12>& ModeloDoDrone::Receitas() {
    static const std::array<Receita, 12> receitas{{
        {"Drone corpo", [] { return Aceso(Color(0.16f, 0.17f, 0.18f, 1), 0.15f, 0.6f); }},
        {"Drone detalhe", [] { return Aceso(Color(1, 0.45f, 0.06f, 1), 0, 0.5f); }},
        {"Drone preto", [] { return Aceso(Color(0.035f, 0.035f, 0.04f, 1), 0.3f, 0.8f); }},
        {"Drone helice", [] { return Aceso(Color(0.07f, 0.07f, 0.08f, 1), 0, 0.4f); }},
        {"Drone led branco", [] { return Brilhante(Color(1, 1, 1, 1), 0, 0.5f, Color(3, 3, 2.85f, 3)); }},
        {"Drone led vermelho",
         [] { return Brilhante(Color(0.6f, 0, 0, 1), 0, 0.5f, Color(0.4f, 0.02f, 0.012f, 0.4f)); }},
        {"Drone disco", [] { return Disco(); }},
        {"Chave ouro",
         [] { return Brilhante(Color(1, 0.76f, 0.22f, 1), 0.85f, 0.78f, Color(0.6f, 0.36f, 0.06f, 0.6f)); }},
        {"Feixe da chave", [] { return Feixe(); }},
        {"Controle", [] { return Aceso(Color(0.1f, 0.1f, 0.11f, 1), 0.1f, 0.55f); }},
        {"Controle preto", [] { return Aceso(Color(0.03f, 0.03f, 0.035f, 1), 0.2f, 0.75f); }},
        {"Controle tela",
         [] { return Brilhante(Color(0.05f, 0.1f, 0.14f, 1), 0, 0.9f, Color(0.28f, 0.77f, 1.19f, 1.4f)); }},
    }};
    return receitas;
}

// A material found in the resources folder wins over the recipe of the same name. A name found in
// neither place gives null, and so does an exception, which is logged here so that one bad
// material doesn't stop the drone from being built.
Asset<Material> ModeloDoDrone::Pegar(std::string_view nome) {
    try {
        Asset<Material> m;
        // The loaded asset is copied because the name is set below and onUpdate later changes the
        // emission of one of these materials.
        if (const Asset<Material> pronto = Resources::load<Material>(fmt::format("{}{}", PastaDosMateriais, nome)))
            m = pronto->copy();
        else
            for (const Receita& r : Receitas())
                if (r.nome == nome) m = r.fazer();
        // Juntar names the merged objects and meshes after this.
        if (m) m->setName(std::string(nome));
        return m;
    } catch (const std::exception& e) {
        Log::warning("[Drone] material '{}' nao saiu: {}", nome, e.what());
        return nullptr;
    }
}

void ModeloDoDrone::CarregarMateriais() {
    if (*s_Carregados) return;
    // Raised before loading, so a material that comes back null stays null and isn't tried again
    // for the next drone.
    s_Carregados = true;
    s_Corpo = Pegar("Drone corpo");
    s_Laranja = Pegar("Drone detalhe");
    s_Preto = Pegar("Drone preto");
    s_Helice = Pegar("Drone helice");
    s_Disco = Pegar("Drone disco");
    s_LedBranco = Pegar("Drone led branco");
    s_LedVermelho = Pegar("Drone led vermelho");
}

Ref<ModeloDoDrone> ModeloDoDrone::Criar(const SceneEntity* pai, bool comLeds) {
    const Ref<SceneObject> objeto = SceneObject::create("Drone", pai);
    objeto->transform()->setLocalPose({}, Quat::identity());
    const Ref<ModeloDoDrone> modelo = objeto->add<ModeloDoDrone>();
    modelo->Montar(comLeds);
    return modelo;
}

// Pecas sits under Corpo, as the propellers do, so moving Corpo carries them together. The Gimbal
// is a child of the drone's own object and doesn't follow a tilt given to Corpo.
void ModeloDoDrone::Montar(bool comLeds) {
    CarregarMateriais();
    Corpo = SceneObject::create("Corpo", transform().get())->transform();
    const Ref<Transform> pecas = SceneObject::create("Pecas", Corpo.get())->transform();
    const SceneEntity* p = pecas.get();

    Peca(Forma::Cubo, p, {0, 0, 0}, {0.16f, 0.07f, 0.27f}, Vec3{}, *s_Corpo);
    Peca(Forma::Cubo, p, {0, 0.045f, -0.015f}, {0.13f, 0.03f, 0.21f}, Vec3{}, *s_Corpo);
    Peca(Forma::Cubo, p, {0, 0.012f, 0.148f}, {0.12f, 0.05f, 0.06f}, Vec3{-22, 0, 0}, *s_Corpo);
    Peca(Forma::Cubo, p, {0, 0.062f, -0.06f}, {0.132f, 0.006f, 0.09f}, Vec3{}, *s_Laranja);
    Peca(Forma::Cubo, p, {0, -0.012f, -0.02f}, {0.164f, 0.012f, 0.2f}, Vec3{}, *s_Laranja);
    // Mirrors the landing gear on both sides. The legs span y from -0.085 to -0.025, so they run
    // into the body, whose underside is at -0.035, and into the skid, whose top is at -0.082; the
    // overlaps leave no gap.
    for (const float lado : {-1.0f, 1.0f}) {
        Peca(Forma::Cubo, p, {lado * 0.055f, -0.055f, 0.07f}, {0.012f, 0.06f, 0.012f}, Vec3{}, *s_Preto);
        Peca(Forma::Cubo, p, {lado * 0.055f, -0.055f, -0.07f}, {0.012f, 0.06f, 0.012f}, Vec3{}, *s_Preto);
        Peca(Forma::Cubo, p, {lado * 0.055f, -0.087f, 0}, {0.014f, 0.01f, 0.2f}, Vec3{}, *s_Preto);
    }
    Peca(Forma::Cubo, p, {0, -0.052f, 0.115f}, {0.05f, 0.035f, 0.04f}, Vec3{}, *s_Preto);
    Peca(Forma::Cilindro, p, {0, -0.052f, 0.138f}, {0.026f, 0.008f, 0.026f}, Vec3{90, 0, 0}, *s_Laranja);

    // Indices 0 and 1 are at the front, 2 and 3 at the back, with even ones on positive x.
    // Changing this order changes the lights and the spin, here and in onUpdate.
    constexpr std::array<Vec3, 4> k_Rotores{Vec3{0.21f, 0.012f, 0.18f}, Vec3{-0.21f, 0.012f, 0.18f},
                                            Vec3{0.21f, 0.012f, -0.18f}, Vec3{-0.21f, 0.012f, -0.18f}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 ponto = k_Rotores[i];
        // The arm starts inside the body, in the quadrant of its rotor. For rotor 0 the root is
        // (0.06, 0, 0.09) and the arm (0.15, 0.012, 0.09), about 0.175 long.
        const Vec3 raiz{0.06f * Sinal(ponto.x), 0, 0.09f * Sinal(ponto.z)};
        const Vec3 braco = ponto - raiz;
        // Centred halfway between root and rotor, with its z axis turned along the arm and its z
        // size equal to the length, the cube reaches exactly from one point to the other.
        Peca(Forma::Cubo, p, (raiz + ponto) * 0.5f, {0.026f, 0.02f, braco.length()}, Quat::look(braco, Vec3::up()),
             *s_Corpo);
        Peca(Forma::Cilindro, p, ponto, {0.046f, 0.02f, 0.046f}, Vec3{}, *s_Preto);
        Peca(Forma::Cilindro, p, ponto + Vec3{0, 0.022f, 0}, {0.012f, 0.008f, 0.012f}, Vec3{}, *s_Laranja);
        if (comLeds)
            Peca(Forma::Cubo, p, ponto - Vec3{0, 0.024f, 0}, {0.014f, 0.014f, 0.014f}, Vec3{},
                 i < 2 ? *s_LedBranco : *s_LedVermelho);
        // Diagonal rotors 0 and 3 turn one way, 1 and 2 the other. onUpdate repeats this test, and
        // the two must agree for the blades' pitch to suit their spin.
        Helice(ponto + Vec3{0, 0.034f, 0}, i == 0 || i == 3 ? 1 : -1);
    }

    Gimbal = SceneObject::create("Gimbal", transform().get())->transform();
    Gimbal->setLocalPosition({0, -0.06f, 0.12f});
    // Has to come after the last Peca under pecas, since parts added later would stay unmerged.
    Juntar(pecas);
    // Kept with or without LEDs, so onUpdate blinks the material even on a drone that shows none.
    m_LedVermelho = *s_LedVermelho;
}

void ModeloDoDrone::Helice(Vec3 posicao, int direcao) {
    const Ref<SceneObject> cubo = SceneObject::create("Helice", Corpo.get());
    const Ref<Transform> hub = cubo->transform();
    hub->setLocalPose(posicao, Quat::euler(0, Random::range(0, 180), 0));
    // The pitch changes sign with the side, which makes the two blades match when the hub makes
    // half a turn, and with direcao, which mirrors the propeller for the opposite spin.
    const float passo = 8.0f * static_cast<float>(direcao);
    for (const float lado : {1.0f, -1.0f})
        m_Pas.push_back(Peca(Forma::Cubo, hub.get(), {lado * 0.058f, 0, 0}, {0.115f, 0.003f, 0.02f},
                             Vec3{lado * passo, 0, 0}, *s_Helice));
    // Stands in for the blades at speed. They span 0.231 from tip to tip, just under the disc's
    // 0.24. It starts disabled, matching the visible blades, until onUpdate swaps them.
    const Ref<MeshRenderer> disco = Peca(Forma::Cilindro, hub.get(), {}, {0.24f, 0.0006f, 0.24f}, Vec3{}, *s_Disco);
    disco->setShadowMode(ShadowMode::Off);
    disco->setEnabled(false);
    m_Discos.push_back(disco);
    // Pushed in rotor order, because onUpdate derives direction and offset from the index.
    m_Helices.push_back(hub);
    cubo->setName(direcao > 0 ? "Helice horaria" : "Helice anti-horaria");
}

// Bakes each child's transform into its vertices and gathers them into one mesh for each material,
// so a couple of dozen parts end up as a few renderers.
void ModeloDoDrone::Juntar(const Ref<Transform>& pecas) {
    struct Grupo {
        Asset<Material> material;
        MeshData dados;
    };
    std::vector<Grupo> grupos;
    // Together with each child's localToWorld this gives coordinates relative to pecas, so the
    // result doesn't depend on where the drone stands.
    const Mat4 paraPecas = pecas->worldToLocal();
    for (Transform* filho : pecas->children()) {
        const Ref<MeshRenderer> desenho = filho->get<MeshRenderer>();
        if (!desenho || !desenho->mesh()) continue;
        const Asset<Material> material = desenho->material();
        // Parts without a material compare equal as well and share a group of their own.
        auto grupo = std::ranges::find_if(grupos, [&](const Grupo& g) { return g.material == material; });
        if (grupo == grupos.end()) grupo = grupos.insert(grupos.end(), Grupo{material, {}});
        // One sub-mesh a material: every part's triangles land in the first.
        const MeshData& dados = desenho->mesh()->data();
        const Mat4 matriz = paraPecas * filho->localToWorld();
        // A copy, because the sub-meshes are about to be flattened and the source mesh is used by
        // other parts.
        MeshData so = dados;
        for (size_t i = 1; i < so.subMeshes.size(); ++i)
            so.subMeshes[0].insert(so.subMeshes[0].end(), so.subMeshes[i].begin(), so.subMeshes[i].end());
        so.subMeshes.resize(1);
        grupo->dados.append(so, matriz);
    }
    // The parts go before the merged objects are created under the same parent, or those would be
    // destroyed too. The loop walks a copy of the list because destroying a child alters the
    // original.
    for (const Ref<Transform>& filho : pecas->childrenCopy()) destroyNow(filho->object().get());
    for (Grupo& g : grupos) {
        const std::string nome = g.material ? g.material->name() : std::string("sem material");
        const Ref<SceneObject> objeto = SceneObject::create(nome, pecas.get());
        const Ref<MeshRenderer> desenho = objeto->add<MeshRenderer>();
        desenho->setMesh(Mesh::create("Drone " + nome, std::move(g.dados)));
        if (g.material) desenho->setMaterial(g.material);
    }
}

void ModeloDoDrone::onUpdate() {
    // Rotacao 1 means 3600 degrees a second, or ten turns; at 60 frames a second that is 60
    // degrees a frame.
    m_Giro += Rotacao * 3600 * Time::delta();
    // Kept within a turn, so that a long flight loses no precision.
    m_Giro = std::fmod(m_Giro, 360.0f);
    for (int i = 0; i < static_cast<int>(m_Helices.size()); ++i) {
        if (!m_Helices[i]) continue;
        const bool horaria = i == 0 || i == 3;
        // Replaces the starting angle given in Helice. The 45 degrees for each index keep the four
        // propellers from lining up.
        m_Helices[i]->setLocalRotation(Quat::euler(0, (horaria ? m_Giro : -m_Giro) + 45.0f * i, 0));
    }
    // Above 0.35, which is 3.5 turns a second, the blades give way to the discs. The renderers are
    // touched just when the state changes.
    const bool pas = Rotacao <= 0.35f;
    if (pas != m_PasVisiveis) {
        m_PasVisiveis = pas;
        for (const Ref<MeshRenderer>& r : m_Pas)
            if (r) r->setEnabled(pas);
        for (const Ref<MeshRenderer>& r : m_Discos)
            if (r) r->setEnabled(!pas);
    }
    if (m_LedVermelho) {
        // Each 1.2 s cycle starts with a flash of 0.15 s at strength 6 and then rests at 0.4,
        // which gives (0.4, 0.02, 0.012, 0.4), the emission in the recipe. The shared clock makes
        // drones blink together.
        const float periodo = std::fmod(Time::now(), 1.2f);
        const float v = periodo < 0.15f ? 6.0f : 0.4f;
        m_LedVermelho->setEmission(Color(v, 0.05f * v, 0.03f * v, v));
    }
}

} // namespace KelsaDrone
