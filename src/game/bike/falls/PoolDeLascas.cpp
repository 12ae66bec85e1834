/*
 * Makes small chip meshes by extruding flat outlines, assembles them into an inactive model with
 * bodies and colliders, and recycles copies of a chip model as flying debris. The pool clones its
 * sets up front, so a throw only repositions and wakes one of them. Soltar starts a set and stamps
 * its end time, and Atualizar must then be called with the same clock to shrink the set and put it
 * to sleep. A set's active flag says whether it is in use, and m_Ativos counts the sets in flight,
 * so both have to change together.
 */
#include "game/bike/falls/PoolDeLascas.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace KelsaBikeIntegration {
namespace {

// Turn of each chip about the vertical axis, in degrees, paired by index with k_Posicoes.
constexpr std::array<float, 3> k_Giros{0, 57, 114};

// Given to the renderers when a throw brings no block, so that a reused set does not keep the look
// of its previous throw.
Static<PropertySet> s_Vazio;

// Chooses the winding from the wanted normal, so callers may pass the corners in either order.
// With corners (0,0,0), (1,0,0), (0,0,1) the cross product is (0,-1,0); against an up normal the
// dot is -1, and a, c, b is stored. The positions must already be in the mesh data.
void Triangulo(MeshData& dados, uint32_t a, uint32_t b, uint32_t c, Vec3 normal) {
    const std::vector<Vec3>& v = dados.positions;
    std::vector<uint32_t>& t = dados.triangles(0);
    if (dot(cross(v[b] - v[a], v[c] - v[a]), normal) >= 0)
        t.insert(t.end(), {a, b, c});
    else
        t.insert(t.end(), {a, c, b});
}

void Face(MeshData& dados, const std::vector<Vec2>& contorno, float y, Vec3 normal) {
    const auto inicio = uint32_t(dados.positions.size());
    for (const Vec2 p : contorno) {
        dados.positions.push_back({p.x, y, p.y});
        dados.normals.push_back(normal);
    }
    // A fan from the first corner, which needs a convex outline: four corners give 0,1,2 and
    // 0,2,3. Writing j + 2 < size avoids the unsigned wrap that size - 2 would have on a very
    // short outline.
    for (uint32_t j = 0; j + 2 < contorno.size(); ++j) Triangulo(dados, inicio, inicio + j + 1, inicio + j + 2, normal);
}

} // namespace

// Outlines seen from above: the second number of each pair becomes z. Keep them convex, because
// Face fills them as a fan; their winding is free.
const std::array<std::vector<Vec2>, 3> LascasDoParaBarro::k_Contornos{{
    {{-0.026f, -0.015f}, {0.022f, -0.019f}, {0.028f, 0.012f}, {-0.008f, 0.021f}},
    {{-0.018f, -0.012f}, {0.02f, -0.006f}, {-0.004f, 0.017f}},
    {{-0.012f, -0.01f}, {0.013f, -0.011f}, {0.01f, 0.009f}, {-0.011f, 0.008f}},
}};
const std::array<Vec3, 3> LascasDoParaBarro::k_Posicoes{
    {{-0.02f, 0, 0}, {0.022f, 0.004f, 0.01f}, {0.002f, -0.004f, -0.018f}}};

Asset<Mesh> LascasDoParaBarro::CriarMalha(int indice, Vec2 uv) {
    // The double remainder also folds negative indices into 0 to 2: -1 gives -1, then 2, then 2.
    const std::vector<Vec2>& contorno = k_Contornos[size_t(((indice % 3) + 3) % 3)];
    const size_t n = contorno.size();
    Vec2 c;
    for (const Vec2 p : contorno) c += p;
    // The mean of the corners serves as an inside point for turning the side normals outward.
    c = c / float(n);
    const float meia = k_Espessura / 2;
    MeshData dados;
    Face(dados, contorno, meia, Vec3::up());
    Face(dados, contorno, -meia, Vec3::down());
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = contorno[i], q = contorno[(i + 1) % n];
        const Vec2 e = q - p;
        const float L = e.length();
        // The edge turned by a right angle within the xz plane. An edge of almost no length gets a
        // zero normal rather than a division by zero.
        Vec3 normal = L <= 1e-5f ? Vec3{} : Vec3{e.y / L, 0, -e.x / L};
        const Vec2 meio = (p + q) * 0.5f - c;
        // The perpendicular may point either way, so it is flipped when it faces the centre.
        if (meio.x * normal.x + meio.y * normal.z < 0) normal = -normal;
        const auto base = uint32_t(dados.positions.size());
        // Each side gets four vertices of its own, since sharing them with the faces would blend
        // the normals and round off the edges. A four-cornered outline ends with 4 + 4 + 16 = 24
        // vertices.
        for (const Vec3 v :
             {Vec3{p.x, -meia, p.y}, Vec3{q.x, -meia, q.y}, Vec3{q.x, meia, q.y}, Vec3{p.x, meia, p.y}}) {
            dados.positions.push_back(v);
            dados.normals.push_back(normal);
        }
        Triangulo(dados, base, base + 1, base + 2, normal);
        Triangulo(dados, base, base + 2, base + 3, normal);
    }
    // Must follow the last position added, as the count is taken from there.
    dados.uvs.assign(dados.positions.size(), uv);
    return Mesh::create("Lasca " + std::to_string(indice + 1), std::move(dados));
}

Ref<SceneObject> LascasDoParaBarro::CriarModelo(Asset<Material> material, Vec2 uv, int camada,
                                                std::vector<Asset<Mesh>>& malhas) {
    const Ref<SceneObject> raiz = SceneObject::create("LascasDoParaBarro");
    // Switched off before the bodies are attached, so the model does not fall or collide while it
    // is being assembled.
    raiz->setActive(false);
    raiz->setLayer(camada);
    malhas.clear();
    for (int i = 0; i < 3; ++i) {
        const Asset<Mesh> malha = CriarMalha(i, uv);
        malhas.push_back(malha);
        const Ref<SceneObject> lasca = SceneObject::create("Lasca " + std::to_string(i + 1), raiz.get());
        lasca->setLayer(camada);
        lasca->transform()->setLocalPose(k_Posicoes[size_t(i)], Quat::euler({0, k_Giros[size_t(i)], 0}));
        const Ref<MeshRenderer> desenho = MeshRenderer::addTo(*lasca, malha, {material});
        desenho->setShadowMode(ShadowMode::Off);
        desenho->setReceivesShadows(false);
        const Bounds caixa = malha->bounds();
        const Ref<BoxCollider> colisor = lasca->add<BoxCollider>();
        colisor->setCenter(caixa.center);
        const Vec3 meia = caixa.extents;
        // Extents are half sizes. The mesh is only 0.004 thick, so the box is raised to 0.012 to
        // give the physics something less easy to tunnel through.
        colisor->setSize({2 * meia.x, math::max(2 * meia.y, 0.012f), 2 * meia.z});
        const Ref<RigidBody> corpo = lasca->add<RigidBody>();
        corpo->setMass(0.04f);
        corpo->setLinearDamping(0.2f);
        corpo->setAngularDamping(0.4f);
        corpo->setInterpolated(false);
        corpo->setContinuous(false);
    }
    return raiz;
}

PoolDeLascas::PoolDeLascas(const SceneObject& modelo, int quantos, float vida, int camada, float escala,
                           std::string_view nome)
    : m_Vida(math::max(vida, 0.5f)) {
    m_Pai = SceneObject::create("Lascas (" + std::string(nome) + ")");
    m_Jogos.reserve(size_t(math::max(quantos, 1)));
    for (int i = 0; i < math::max(quantos, 1); ++i) CriarJogo(modelo, camada, escala);
}

void PoolDeLascas::CriarJogo(const SceneObject& modelo, int camada, float escala) {
    Jogo& jogo = m_Jogos.emplace_back();
    jogo.Raiz = clone(&modelo, m_Pai.get());
    jogo.Raiz->setActive(false);
    jogo.Raiz->setName(modelo.name());
    const float e = math::max(escala, 0.1f);
    jogo.Raiz->transform()->setLocalScale({e, e, e});
    jogo.Raiz->setLayerRecursively(camada);
    // The set is inactive by now, so a search without Inactive::Include could miss its components.
    jogo.Corpos = jogo.Raiz->getAllInChildren<RigidBody>(Inactive::Include);
    jogo.Colisores = jogo.Raiz->getAllInChildren<Collider>(Inactive::Include);
    jogo.Desenhos = jogo.Raiz->getAllInChildren<Renderer>(Inactive::Include);
    // Rest poses are stored in the order of Corpos; Soltar and Atualizar rely on the shared index.
    for (const Ref<RigidBody>& corpo : jogo.Corpos) {
        const Transform& t = *corpo->transform();
        jogo.Posicao.push_back(t.localPosition());
        jogo.Rotacao.push_back(t.localRotation());
        jogo.Escala.push_back(t.localScale());
        // Leaves room for the spin given in Soltar, whose length reaches at most 18.
        corpo->setMaxSpin(30);
    }
}

// Takes the first sleeping set; if all are flying, it cuts short the one whose end time comes
// first. With no usable set it does nothing.
void PoolDeLascas::Soltar(Vec3 posicao, Quat rotacao, Vec3 velocidadeBase, Vec3 lado, Vec3 cima, Vec3 tras,
                          std::span<const Ref<Collider>> ignorar, float agora, const PropertySet* bloco) {
    Jogo* escolhido = nullptr;
    for (Jogo& jogo : m_Jogos)
        if (jogo.Raiz && !jogo.Raiz->activeSelf()) {
            escolhido = &jogo;
            break;
        }
    if (!escolhido)
        for (Jogo& jogo : m_Jogos)
            if (jogo.Raiz && (!escolhido || jogo.Fim < escolhido->Fim)) escolhido = &jogo;
    if (!escolhido) return;
    Jogo& jogo = *escolhido;
    // A set taken in mid-flight is first counted out, because the end of this method counts it in
    // again.
    if (jogo.Raiz->activeSelf()) {
        jogo.Raiz->setActive(false);
        --m_Ativos;
    }
    // The last flight moved the chips and may have shrunk them, so each returns to its rest pose
    // and scale before the root is placed and woken.
    for (size_t i = 0; i < jogo.Corpos.size(); ++i) {
        if (!jogo.Corpos[i]) continue;
        Transform& t = *jogo.Corpos[i]->transform();
        t.setLocalPose(jogo.Posicao[i], jogo.Rotacao[i]);
        t.setLocalScale(jogo.Escala[i]);
    }
    jogo.Raiz->transform()->setPose(posicao, rotacao);
    for (const Ref<Renderer>& desenho : jogo.Desenhos)
        if (desenho) desenho->setOverrides(bloco ? *bloco : *s_Vazio);
    jogo.Raiz->setActive(true);
    for (const Ref<RigidBody>& corpo : jogo.Corpos) {
        if (!corpo) continue;
        // Every chip draws its own numbers, so the set spreads out: always upward and along tras,
        // to either side along lado.
        corpo->setVelocity(velocidadeBase + cima * Random::range(1, 2.4f) + lado * Random::range(-1.2f, 1.2f) +
                           tras * Random::range(0.3f, 1.4f));
        corpo->setAngularVelocity(Random::insideSphere() * 18);
    }
    for (const Ref<Collider>& meu : jogo.Colisores)
        for (const Ref<Collider>& outro : ignorar)
            if (meu && outro && outro->enabled() && outro->object()->activeInHierarchy())
                Physics::setIgnored(meu.get(), outro.get());
    jogo.Fim = agora + m_Vida;
    ++m_Ativos;
}

void PoolDeLascas::Atualizar(float agora) {
    if (m_Ativos < 1) return;
    for (Jogo& jogo : m_Jogos) {
        if (!jogo.Raiz || !jogo.Raiz->activeSelf()) continue;
        const float resta = jogo.Fim - agora;
        if (resta <= 0) {
            jogo.Raiz->setActive(false);
            --m_Ativos;
        } else if (resta < k_Encolher) {
            // Scales from the stored size, not the current one, so the shrinking does not
            // compound: with 0.15 s left of 0.3 a chip is at half size.
            for (size_t i = 0; i < jogo.Corpos.size(); ++i)
                if (jogo.Corpos[i]) jogo.Corpos[i]->transform()->setLocalScale(jogo.Escala[i] * (resta / k_Encolher));
        }
    }
}

// Puts every set to sleep but keeps it for the next Soltar.
void PoolDeLascas::RecolherTudo() {
    for (Jogo& jogo : m_Jogos)
        if (jogo.Raiz && jogo.Raiz->activeSelf()) jogo.Raiz->setActive(false);
    m_Ativos = 0;
}

// The sets are children of m_Pai and go with it. With the list emptied, a later Soltar finds no
// set and returns.
void PoolDeLascas::Destruir() {
    if (m_Pai) destroy(m_Pai.get());
    m_Jogos.clear();
    m_Ativos = 0;
}

} // namespace KelsaBikeIntegration
