/*
 * Builds and caches the look and sound of the car wash: models fitted to named points, materials,
 * interface sprites drawn from formulas and synthesised noise loops. Models are cloned from
 * templates, turned so that a chosen anchor sits at the origin of a holder object, and given
 * materials that are shared through a cache. Sprites come from coverage functions sampled per
 * pixel, and sounds from filtered random numbers. The caches are static and filled on first
 * request, so whoever receives a cached asset shares it with later callers until Zerar drops the
 * handles.
 */
#include "game/jobs/car_wash/ModelosDoLavaRapido.h"

#include "engine/audio/SoundClip.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_map>

namespace KelsaLavaRapido {
namespace {

const PropertyId k_Color{"_Color"};
const PropertyId k_BaseMap{"_BaseMap"};

Static<Asset<Material>> s_Base;
Static<Asset<Material>> s_BaseTransparente;
// Keyed by ChaveDaCor, so colours that round to the same key share one material.
Static<std::unordered_map<int32_t, Asset<Material>>> s_Cores;
Static<std::unordered_map<std::string, Asset<Material>>> s_DoModelo;
Static<Asset<Material>> s_Gota;
Static<Asset<Shader>> s_ShaderDaSujeira;
Static<std::unordered_map<std::string, Asset<Sprite>>> s_Sprites;
Static<std::unordered_map<std::string, Asset<SoundClip>>> s_Sons;

constexpr float k_Pi = std::numbers::pi_v<float>;

// Each base is loaded on first need and tried again on later calls while it is still missing, so
// callers must cope with a null base.
void CarregarBases(bool transparente) {
    if (!*s_Base) *s_Base = Resources::load<Material>("LavaRapido/Materiais/LavaRapido Base");
    if (transparente && !*s_BaseTransparente)
        *s_BaseTransparente = Resources::load<Material>("LavaRapido/Materiais/LavaRapido Transparente");
}

// The colour is written both as base colour and as _Color, so a shader reading either one gets the
// same tint.
void PintarNoMaterial(Material& m, Color cor, float liso, float metal) {
    m.setBaseColor(cor);
    m.setColor(k_Color, cor);
    m.setFloat(property::kSmoothness, liso);
    m.setFloat(property::kMetallic, metal);
}

// Visits a parent before its children, in child order, which decides which of several equal names
// Achar finds first.
void TodosOsFilhos(Transform* t, const std::function<void(Transform*)>& visitar) {
    visitar(t);
    for (Transform* filho : t->children()) TodosOsFilhos(filho, visitar);
}

bool ComecaSemCaixa(std::string_view nome, std::string_view prefixo) {
    if (nome.size() < prefixo.size()) return false;
    // The casts matter: std::tolower is undefined for negative values, which accented bytes become
    // where char is signed.
    for (size_t i = 0; i < prefixo.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(nome[i])) != std::tolower(static_cast<unsigned char>(prefixo[i])))
            return false;
    return true;
}

// FNV-1a: the same name gives the same clip on every device.
uint64_t Hash(std::string_view nome) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : nome) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

float Clamp01(float x) {
    return std::clamp(x, 0.f, 1.f);
}

// Distance from p to the segment ab. Clamping t makes the ends round, and the 1e-12 floor avoids
// dividing by zero when a equals b, which then gives the distance to that point.
float Segmento(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = Clamp01(dot(p - a, ab) / std::max(dot(ab, ab), 1e-12f));
    return (p - (a + ab * t)).length();
}

using Cobertura = std::function<float(float px, float py, float n)>;

// On a cache hit only the name counts: size, coverage and border are ignored, so two different
// drawings must not share a name.
Asset<Sprite> Desenhado(const std::string& nome, int n, const Cobertura& cobertura, float borda) {
    auto& cache = *s_Sprites;
    if (const auto achado = cache.find(nome); achado != cache.end()) return achado->second;
    Image imagem(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Sampled at the pixel's centre and stored as alpha over white, which lets the
            // interface tint the sprite to any colour.
            const float a = Clamp01(cobertura(x + 0.5f, y + 0.5f, static_cast<float>(n)));
            imagem.at(x, y) = Color32(255, 255, 255, static_cast<int>(std::nearbyint(a * 255)));
        }
    TextureOptions opcoes;
    opcoes.filter = TextureFilter::Bilinear;
    opcoes.wrap = TextureWrap::Clamp;
    opcoes.mipmaps = false;
    opcoes.keepPixels = false;
    Asset<Texture> textura = Texture::create(std::move(imagem), opcoes);
    textura->setName("LavaRapido " + nome);
    Asset<Sprite> sprite = Sprite::create(textura, Insets::all(borda), 100);
    sprite->setName("LavaRapido " + nome);
    return cache[nome] = sprite;
}

// The half pixel gives a soft edge: with radius 10, coverage is 1 at distance 9.5, 0.5 at 10 and 0
// at 10.5.
float Disco(float px, float py, float cx, float cy, float raio) {
    return Clamp01(raio - std::hypot(px - cx, py - cy) + 0.5f);
}

float FormaDeGota(float u, float v, float n) {
    const float e = std::hypot(u - 0.5f, v - 0.38f) - 0.24f;
    float distancia = e;
    if (v > 0.38f) {
        // The drop's tip: its half-width shrinks from 0.24 at v 0.38, the circle's centre, to
        // nothing at v 0.9, and min joins it to the circle.
        const float k = std::max(std::abs(u - 0.5f) - 0.24f * (1 - Clamp01((v - 0.38f) / 0.52f)), v - 0.9f);
        distancia = std::min(e, k);
    }
    const float forma = Clamp01(0.5f - distancia * n);
    // A glint about 6 pixels in radius, where alpha falls to 0.4 instead of being cut out.
    const float h = 6 - std::hypot(u - 0.42f, v - 0.36f) * n + 0.5f;
    return forma * (h < 0 ? 1 : 1 - 0.6f * std::min(h, 1.f));
}

float Bolhas(float u, float v, float n) {
    constexpr std::array<std::array<float, 3>, 4> k_Bolhas{
        {{0.36f, 0.38f, 0.2f}, {0.66f, 0.42f, 0.15f}, {0.55f, 0.7f, 0.12f}, {0.27f, 0.72f, 0.07f}}};
    float melhor = 0;
    for (const auto& [cx, cy, r] : k_Bolhas) {
        const float d = std::hypot(u - cx, v - cy) * n;
        // Outer disc minus one 7 pixels smaller. For r 0.2 at 128 pixels the outer radius is 25.6
        // and the hole's is 18.6.
        const float anel = std::min(Clamp01(r * n - d + 0.5f), 1 - Clamp01(r * n - 7 - d + 0.5f));
        const float brilho = Clamp01(0.22f * r * n - std::hypot(u - (cx - 0.35f * r), v - (cy + 0.35f * r)) * n + 0.5f);
        melhor = std::max(melhor, std::max(anel, brilho));
    }
    return melhor;
}

float Rajadas(float u, float v, float n) {
    float melhor = 0;
    for (int i = 0; i < 3; ++i) {
        const float y = 0.32f + 0.18f * i;
        // The lines lie at 0.32, 0.5 and 0.68, and the middle one reaches further.
        const float fim = i == 1 ? 0.78f : 0.64f;
        melhor = std::max(melhor, Clamp01(6.5f - Segmento({u, v}, {0.16f, y}, {fim, y}) * n + 0.5f));
        // The curl is a circle of radius 0.06 centred just above the line's end, so it touches the
        // end point; the test on u keeps only its far half, plus a small overlap that hides the
        // joint.
        if (u > fim - 0.02f)
            melhor =
                std::max(melhor, Clamp01(6.5f - std::abs(std::hypot(u - fim, v - (y + 0.06f)) - 0.06f) * n + 0.5f));
    }
    return melhor;
}

} // namespace

// Returns a holder whose origin is the anchor point and whose forward axis heads towards the front
// point, so callers place the holder and need not know how the model was authored. Null when the
// template is missing; without both points the model keeps its own pose and a warning is logged.
Ref<SceneObject> ModelosDoLavaRapido::Modelo(std::string_view nome, const SceneEntity* pai, std::string_view ancora,
                                             std::string_view frente, std::string_view cima) {
    const std::string caminho = std::string(Pasta) + "Modelos/" + std::string(nome);
    const Ref<SceneObject> molde = Resources::loadTemplate(caminho);
    if (!molde) return nullptr;
    const Ref<SceneObject> caixa = SceneObject::create(std::string(nome), pai);
    caixa->transform()->setLocalPose(Vec3(), Quat::identity());
    const Ref<SceneObject> copia = clone(molde.get(), caixa.get());
    copia->setName(std::string(nome) + " (modelo)");
    const Ref<Transform> t = copia->transform();

    const Ref<Transform> a = Achar(t.get(), ancora);
    const Ref<Transform> f = Achar(t.get(), frente);
    const Ref<Transform> c = cima.empty() ? nullptr : Achar(t.get(), cima);
    if (a && f) {
        const Transform& dono = *caixa->transform();
        // Measured in the holder's space, so the parent's own position and rotation do not affect
        // the fit.
        const Vec3 pa = dono.inverseTransformPoint(a->position());
        const Vec3 pf = dono.inverseTransformPoint(f->position());
        Vec3 u = c ? dono.inverseTransformPoint(c->position()) - pa : t->localRotation() * Vec3::up();
        Vec3 d = pf - pa;
        // When front and up are parallel or either is zero, the roll is undefined. World up then
        // takes over, or right when the front is itself nearly vertical.
        if (cross(d, u).lengthSquared() < 1e-8f) {
            const float comprimento = d.length();
            u = comprimento <= 0.00001f || std::abs(d.y) / comprimento < 0.9f ? Vec3::up() : Vec3::right();
        }
        // Removes the part of the front that runs along up, so up is kept exactly and the front
        // gives way: front (0, 1, 1) with up (0, 1, 0) becomes (0, 0, 1).
        if (u.lengthSquared() >= std::numeric_limits<float>::min()) d = d - u * (dot(d, u) / dot(u, u));
        const Quat i = Quat::look(d, u).inverse();
        // Turns the model back by the measured rotation, then shifts it by the turned anchor
        // offset, negated. An unrotated model at the origin with its anchor at (0, 0, 2) moves to
        // (0, 0, -2), which puts the anchor at zero.
        t->setLocalPose(-(i * (pa - t->localPosition())), i * t->localRotation());
    } else {
        Log::warning("[LavaRapido] modelo {} sem os pontos '{}'/'{}': fica como veio.", nome, ancora, frente);
    }

    const Asset<Texture> textura = Resources::load<Texture>(caminho + "_cor");
    for (const Ref<Renderer>& r : copia->getAllInChildren<Renderer>(Inactive::Include)) {
        std::vector<Asset<Material>> materiais = r->materials();
        // The slot's old material serves only for its name, which picks the finish; an empty slot
        // becomes plastic.
        for (Asset<Material>& m : materiais)
            m = MaterialDoModelo(nome, textura, m ? std::string_view(m->name()) : std::string_view());
        r->setMaterials(std::move(materiais));
        r->setShadowMode(ShadowMode::On);
    }
    for (const Ref<Collider>& colisor : copia->getAllInChildren<Collider>(Inactive::Include)) {
        // Switched off first, so the collider takes no part in physics even if its destruction
        // comes later.
        colisor->setEnabled(false);
        destroy(colisor);
    }
    return caixa;
}

// An exact name wins wherever it stands in the tree; otherwise the first name starting with the
// wanted one and a dot is taken, ignoring case, as "ponta.001" for "Ponta". The root itself is
// searched too, and a null root or empty name gives null.
Ref<Transform> ModelosDoLavaRapido::Achar(const Transform* raiz, std::string_view nome) {
    if (!raiz || nome.empty()) return nullptr;
    Transform* exato = nullptr;
    Transform* comPonto = nullptr;
    const std::string prefixo = std::string(nome) + ".";
    TodosOsFilhos(const_cast<Transform*>(raiz), [&](Transform* t) {
        const std::string& n = t->object()->name();
        if (!exato && n == nome) exato = t;
        if (!comPonto && ComecaSemCaixa(n, prefixo)) comPonto = t;
    });
    return exato ? exato : comPonto;
}

// Puts the hose fitting at onde, pointing along dir, and returns where its tip ends up, in the
// parent's space like onde, or in world space without a parent. A zero dir falls back to forward.
Vec3 ModelosDoLavaRapido::Terminal(const SceneEntity* pai, Vec3 onde, Vec3 dir) {
    const Vec3 direcao = dir.lengthSquared() > 0.000001f ? dir.normalized() : Vec3::forward();
    const Ref<SceneObject> terminal = SceneObject::create("Terminal da mangueira", pai);
    terminal->transform()->setLocalPose(onde,
                                        Quat::look(direcao, std::abs(direcao.y) > 0.9f ? Vec3::forward() : Vec3::up()));
    const Ref<SceneObject> modelo = Modelo("Terminal", terminal.get(), "Encaixe", "Ponta");
    const Ref<Transform> ponta = modelo ? Achar(modelo->transform().get(), "Ponta") : nullptr;
    if (!ponta) {
        // Without a tip the whole fitting is removed and the hose simply ends at the point given.
        destroyNow(terminal.get());
        return onde;
    }
    const Ref<Transform> dono = pai ? pai->transform() : nullptr;
    return dono ? dono->inverseTransformPoint(ponta->position()) : ponta->position();
}

int32_t ModelosDoLavaRapido::ChaveDaCor(Color cor, float liso, float metal) {
    const auto canal = [](float c) { return static_cast<uint32_t>(std::nearbyint(Clamp01(c) * 255)); };
    const uint32_t rgba = canal(cor.r) | canal(cor.g) << 8 | canal(cor.b) << 16 | canal(cor.a) << 24;
    const uint32_t l = static_cast<uint32_t>(static_cast<int32_t>(std::nearbyint(liso * 100))) * 7919u;
    const uint32_t m = static_cast<uint32_t>(static_cast<int32_t>(std::nearbyint(metal * 100))) * 104729u;
    return static_cast<int32_t>(rgba ^ l ^ m);
}

Asset<Material> ModelosDoLavaRapido::Cor(Color cor, float liso, float metal) {
    const int32_t chave = ChaveDaCor(cor, liso, metal);
    auto& cache = *s_Cores;
    if (const auto achado = cache.find(chave); achado != cache.end()) return achado->second;
    CarregarBases(false);
    Asset<Material> m;
    if (*s_Base) {
        // A copy, because painting the loaded base itself would recolour the source of later
        // materials.
        m = (*s_Base)->copy();
    } else {
        m = Material::lit({}, cor);
        Log::warning("[LavaRapido] sem o material base em Resources: usando o Lit criado em codigo.");
    }
    // Alpha is fixed at 1 for the name only; the painted material keeps the real one.
    m->setName("LavaRapido " + Color(cor.r, cor.g, cor.b, 1).toHex());
    PintarNoMaterial(*m, cor, liso, metal);
    return cache[chave] = m;
}

Asset<Material> ModelosDoLavaRapido::MaterialDoModelo(std::string_view modelo, Asset<Texture> tex,
                                                      std::string_view nomeDoMaterial) {
    std::string minusculo(nomeDoMaterial);
    for (char& c : minusculo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The order decides mixed names: one holding both "transpar" and "metal" is treated as
    // transparent.
    const std::string_view tipo = minusculo.find("transpar") != std::string::npos   ? "Transparente"
                                  : minusculo.find("metal") != std::string::npos    ? "Metal"
                                  : minusculo.find("borracha") != std::string::npos ? "Borracha"
                                                                                    : "Plastico";
    // The texture is not part of the key, so the first one used for a model and finish stays until
    // Zerar.
    const std::string chave = std::string(modelo) + "|" + std::string(tipo);
    auto& cache = *s_DoModelo;
    if (const auto achado = cache.find(chave); achado != cache.end()) return achado->second;
    const bool transparente = tipo == "Transparente";
    CarregarBases(transparente);
    // Without the transparent base the opaque one stands in, and without either a plain lit
    // material is created.
    const Asset<Material>& base = transparente && *s_BaseTransparente ? *s_BaseTransparente : *s_Base;
    Asset<Material> m = base ? base->copy() : Material::lit({}, Color::white());
    m->setName("LavaRapido " + std::string(modelo) + " " + std::string(tipo));
    if (tex) {
        m->setTexture(k_BaseMap, tex);
        m->setTexture(property::kMainTexture, tex);
    }
    const float metal = tipo == "Metal" ? 0.85f : 0;
    const float liso = tipo == "Metal" ? 0.55f : tipo == "Borracha" ? 0.12f : transparente ? 0.75f : 0.38f;
    // White leaves the texture's colours untouched; only the alpha varies.
    PintarNoMaterial(*m, Color(1, 1, 1, transparente ? 0.62f : 1), liso, metal);
    return cache[chave] = m;
}

Ref<SceneObject> ModelosDoLavaRapido::Peca(Primitiva tipo, const SceneEntity* pai, Vec3 pos, Vec3 escala, Vec3 giro,
                                           Asset<Material> material, std::string_view nome) {
    const bool cubo = tipo == Primitiva::Cubo;
    const Ref<SceneObject> peca =
        SceneObject::create(nome.empty() ? std::string(cubo ? "Cube" : "Cylinder") : std::string(nome), pai);
    peca->transform()->setLocalPose(pos, Quat::euler(giro));
    peca->transform()->setLocalScale(escala);
    const Ref<MeshRenderer> desenho = peca->add<MeshRenderer>();
    desenho->setMesh(cubo ? primitives::cube() : primitives::cylinder());
    desenho->setMaterial(std::move(material));
    desenho->setShadowMode(ShadowMode::On);
    return peca;
}

Asset<Material> ModelosDoLavaRapido::Mangueira() {
    if (const Asset<Texture> textura = Resources::load<Texture>("LavaRapido/Modelos/Mangueira_cor")) {
        // Changes the loaded texture itself, so the pattern can repeat along the hose instead of
        // stretching its edge.
        textura->setWrap(TextureWrap::Repeat);
        return MaterialDoModelo("Mangueira", textura, "Borracha");
    }
    return Cor(Color(0.05f, 0.05f, 0.055f, 1), 0.45f, 0);
}

Asset<Material> ModelosDoLavaRapido::Gota() {
    // Only success is remembered: while the shader is missing, each call searches and warns again,
    // and callers get null.
    if (*s_Gota) return *s_Gota;
    Asset<Shader> shader = Shader::find("LavaRapido/GotaDoLavaRapido");
    if (!shader) shader = Shader::find("Kelsa/LavaRapido/Gota");
    if (!shader) {
        Log::warning("[LavaRapido] sem o shader das gotas.");
        return nullptr;
    }
    return *s_Gota = Material::create(shader, "LavaRapido Gota");
}

Asset<Material> ModelosDoLavaRapido::NovaSujeira() {
    Asset<Shader>& shader = s_ShaderDaSujeira;
    if (!shader) shader = Shader::find("LavaRapido/SujeiraDoLavaRapido");
    if (!shader) shader = Shader::find("Kelsa/LavaRapido/Sujeira do Veiculo");
    if (!shader) {
        Log::warning("[LavaRapido] sem o shader da sujeira: o veiculo chega sem sujeira na tela.");
        return nullptr;
    }
    // A new material at each call, with only the shader shared, so marking one vehicle's dirt
    // leaves the others alone.
    return Material::create(shader, "LavaRapido Sujeira");
}

// Makes a repeatable loop, since the generator is seeded from the name. Names other than the three
// tested give the low hum of the last branch. More samples are made than kept, and k_Total must be
// at least k_AmostrasDoSom plus k_Costura for the blend to stay in range.
std::vector<float> ModelosDoLavaRapido::AmostrasDoSom(std::string_view nome) {
    constexpr int k_Total = 35280;
    constexpr int k_Costura = 1102;
    Rng aleatorio(Hash(nome));
    std::vector<float> a(k_Total);
    float s = 0, S = 0, p = 0;
    for (int i = 0; i < k_Total; ++i) {
        const float t = static_cast<float>(i) / k_TaxaDoSom;
        const float r = 2 * aleatorio.value() - 1;
        // s follows the noise slowly and keeps its low part, S smooths s once more for a deeper
        // rumble, and r - s is the hiss left over.
        s += (r - s) * 0.08f;
        S += (s - S) * 0.05f;
        float valor;
        if (nome == "agua") {
            valor = (r - s) * 0.55f * (0.85f + 0.15f * std::sin(2 * k_Pi * 37 * t));
        } else if (nome == "espuma") {
            valor = (0.75f + 0.25f * std::abs(std::sin(2 * k_Pi * 11 * t))) * (1.4f * s + 0.18f * (r - s));
        } else if (nome == "soprador") {
            // p is a phase in radians advanced by a fixed step per sample, so the tone has no
            // jumps.
            p += 0.1168302f;
            valor = 0.5f * s + 2.4f * S + 0.05f * std::sin(p) + 0.025f * std::sin(2.01f * p);
        } else {
            p += 0.02792527f;
            valor = 0.22f * std::sin(p) + 0.12f * std::sin(2 * p) + 0.05f * std::sin(3 * p) + 0.25f * s;
        }
        a[i] = std::clamp(valor, -1.f, 1.f);
    }
    // The clip's end fades into its start, so the loop has no seam.
    for (int i = 0; i < k_Costura; ++i) {
        const float k = static_cast<float>(i) / k_Costura;
        // At i = 0 the result is purely the sample just after the kept end, so the jump back
        // continues the wave; halfway, at 551, both parts weigh 0.5, and past the seam the clip is
        // unchanged.
        a[i] = k * a[i] + (1 - k) * a[i + k_AmostrasDoSom];
    }
    a.resize(k_AmostrasDoSom);
    return a;
}

Asset<SoundClip> ModelosDoLavaRapido::Som(std::string_view nome) {
    auto& cache = *s_Sons;
    const std::string chave(nome);
    if (const auto achado = cache.find(chave); achado != cache.end()) return achado->second;
    // Synthesis runs on the first request for a name, so that call costs far more than later ones.
    return cache[chave] = SoundClip::fromSamples("LavaRapido " + chave, AmostrasDoSom(nome), 1, k_TaxaDoSom);
}

Asset<Sprite> ModelosDoLavaRapido::Redondo() {
    return Desenhado(
        "redondo", 64,
        [](float px, float py, float n) {
            // Distance to the inner square from 26 to 38 gives corners of radius 26. The border of
            // 28 lies outside them, so stretching the sprite does not distort the corners.
            const Vec2 q(px - std::clamp(px, 26.f, n - 26), py - std::clamp(py, 26.f, n - 26));
            return 26 - q.length() + 0.5f;
        },
        28);
}

Asset<Sprite> ModelosDoLavaRapido::Circulo() {
    // The radius stops one pixel short of the edge, leaving room for the soft rim.
    return Desenhado(
        "circulo", 128, [](float px, float py, float n) { return Disco(px, py, n / 2, n / 2, n / 2 - 1); }, 0);
}

Asset<Sprite> ModelosDoLavaRapido::Anel() {
    return Desenhado(
        "anel", 128,
        [](float px, float py, float n) {
            const float c = n / 2;
            // Radii 63 and 55 at 128 pixels leave a band 8 pixels wide.
            return std::min(Disco(px, py, c, c, c - 1), 1 - Disco(px, py, c, c, c - 9));
        },
        0);
}

Asset<Sprite> ModelosDoLavaRapido::Mira() {
    return Desenhado(
        "mira", 64,
        [](float px, float py, float n) {
            const float c = n / 2;
            // A ring 3.5 pixels wide with a dot of radius 3.2 in the middle.
            return std::max(std::min(Disco(px, py, c, c, 28), 1 - Disco(px, py, c, c, 24.5f)),
                            Disco(px, py, c, c, 3.2f));
        },
        0);
}

Asset<Sprite> ModelosDoLavaRapido::Visto() {
    return Desenhado(
        "visto", 128,
        [](float px, float py, float n) {
            const Vec2 uv(px / n, py / n);
            // Both strokes share the point (0.42, 0.3), so taking the nearer one joins them with a
            // round elbow; 9 is half the stroke's width in pixels.
            const float m =
                std::min(Segmento(uv, {0.2f, 0.52f}, {0.42f, 0.3f}), Segmento(uv, {0.42f, 0.3f}, {0.8f, 0.72f}));
            return 9 - m * n + 0.5f;
        },
        0);
}

Asset<Sprite> ModelosDoLavaRapido::Nota() {
    return Desenhado(
        "nota", 128,
        [](float px, float py, float n) {
            const float u = px / n - 0.5f, v = py / n - 0.5f;
            const float fora = Clamp01(0.5f - std::max(std::abs(u) - 0.4f, std::abs(v) - 0.24f) * n);
            const float dentro = Clamp01(0.5f - std::max(std::abs(u) - 0.33f, std::abs(v) - 0.17f) * n);
            const float disco = Clamp01(15 - std::hypot(u, v) * n + 0.5f);
            // A frame about 9 pixels thick whose inside keeps a quarter of the alpha, with a solid
            // disc of radius 15 on top.
            return std::max(fora * (1 - 0.75f * dentro), disco);
        },
        0);
}

// The three drawings need distinct names, as the sprite cache tells them apart by name alone.
Asset<Sprite> ModelosDoLavaRapido::Icone(Ferramenta ferramenta) {
    switch (ferramenta) {
    case Ferramenta::Agua:
        return Desenhado(
            "agua", 128, [](float px, float py, float n) { return FormaDeGota(px / n, py / n, n); }, 0);
    case Ferramenta::Espuma:
        return Desenhado(
            "espuma", 128, [](float px, float py, float n) { return Bolhas(px / n, py / n, n); }, 0);
    default:
        return Desenhado(
            "soprador", 128, [](float px, float py, float n) { return Rajadas(px / n, py / n, n); }, 0);
    }
}

// Empties the caches without touching scene objects; the next request loads, draws or synthesises
// again.
void ModelosDoLavaRapido::Zerar() {
    *s_Base = nullptr;
    *s_BaseTransparente = nullptr;
    *s_Gota = nullptr;
    *s_ShaderDaSujeira = nullptr;
    (*s_Cores).clear();
    (*s_DoModelo).clear();
    (*s_Sprites).clear();
    (*s_Sons).clear();
}

} // namespace KelsaLavaRapido
