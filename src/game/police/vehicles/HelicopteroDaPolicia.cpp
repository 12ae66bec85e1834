/*
 * Flies a police copy of the scene's helicopter over a chase and keeps a searchlight on it. Criar
 * finds and clones the model, and Preparar strips the copy and adds lamp, sound, beam and glow.
 * Each onUpdate looks for the target with Ver, which sets m_Estado and m_Foco; AlvoDoVoo turns
 * these into a point to fly to, Voar moves there, and Holofote aims the light from the new
 * position. Sightings pass both ways through RadioDaPolicia. IrEmbora starts the departure, and
 * onUpdate destroys the object near the end of it.
 */
#include "game/police/HelicopteroDaPolicia.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/boot/ambience/AeronavesNoCeu.h"
#include "game/boot/sound/Som.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/world/weather/SistemaClimatico.h"

#include <numbers>

namespace ZavivuvAzuv {
namespace {

using KelsaSom::AeronavesNoCeu;

constexpr float k_DoisPi = 2 * std::numbers::pi_v<float>;
constexpr int k_LadoDoCookie = 256;
/// Over its own beam and the light bars' lenses.
constexpr int k_FilaDoBrilho = 3031;

const PropertyId ID_Cor{"_Cor"}, ID_Forca{"_Forca"};

Static<Asset<Texture>> s_Cookie;
// The beam's triangles, UVs and ring angles depend on constants alone, so they are built once and
// NoBoot leaves them.
Static<std::vector<uint32_t>> s_TriangulosDoFeixe;
Static<std::vector<Vec2>> s_UVDoFeixe;
Static<std::array<float, HelicopteroDaPolicia::k_Segmentos + 1>> s_CosDoAnel;
Static<std::array<float, HelicopteroDaPolicia::k_Segmentos + 1>> s_SinDoAnel;
// The model last found, good only while s_CenaDoHelicoptero is still the active scene.
Static<Ref<Transform>> s_HelicopteroDaCena;
Static<Quat> s_RotacaoDaCena;
Static<Scene> s_CenaDoHelicoptero;
// Remembers a failed search, so that Criar neither searches nor warns again in that scene.
Static<bool> s_TemCenaSemHelicoptero{false};
Static<Scene> s_CenaSemHelicoptero;
/// Where it comes in from and flies off to, forked as the game is assembled: how many draws the town's own objects
/// make before a pursuit does not turn its approach.
Static<Rng> s_Rumos{Rng(2)};

void FazerTabelas() {
    // The triangle list doubles as the sign that the tables are built, so it must be the last one
    // filled.
    if (!s_TriangulosDoFeixe.empty()) return;
    constexpr int S = HelicopteroDaPolicia::k_Segmentos, A = HelicopteroDaPolicia::k_Aneis;
    constexpr int porCone = HelicopteroDaPolicia::k_VerticesPorCone;
    // Runs to S inclusive: the last vertex of a ring repeats the first one's angle, so that the
    // ring closes.
    for (int s = 0; s <= S; ++s) {
        const float angulo = float(s) / float(S) * k_DoisPi;
        (*s_CosDoAnel)[size_t(s)] = std::cos(angulo);
        (*s_SinDoAnel)[size_t(s)] = std::sin(angulo);
    }
    s_UVDoFeixe.reserve(2 * porCone);
    // U runs from 0 at the lamp to 1 at the far end, and V tells the outer cone (0) from the inner
    // one (1).
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j <= A; ++j)
            for (int s = 0; s <= S; ++s) s_UVDoFeixe.emplace_back(float(j) / float(A), float(c));
    s_TriangulosDoFeixe.reserve(size_t(2 * A * S * 6));
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < A; ++j)
            for (int s = 0; s < S; ++s) {
                // With v = b - 50 as this vertex, v + 1 is the next on its ring, and v + 49 and v
                // + 50 are the same two one ring further on. These fixed offsets fit rings of 49
                // vertices, that is a k_Segmentos of 48; they must change along with it.
                const auto b = uint32_t(50 + c * porCone + j * (S + 1) + s);
                s_TriangulosDoFeixe.insert(s_TriangulosDoFeixe.end(), {b - 50, b - 1, b - 49, b - 49, b - 1, b});
            }
}

Vec3 Horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

float DistanciaHorizontal(Vec3 a, Vec3 b) {
    return Horizontal(a - b).length();
}

/// World forward turned by `graus` about world up.
Vec3 Rumo(float graus) {
    return Quat::angleAxis(graus, Vec3::up()) * Vec3::forward();
}

/// The axis along which a rotor's mesh is thinnest; up without a mesh.
Vec3 EixoDoGiro(const Transform& helice) {
    const Ref<MeshRenderer> r = helice.object()->get<MeshRenderer>();
    const Asset<Mesh> malha = r ? r->mesh() : nullptr;
    if (!malha) return Vec3::up();
    // A rotor is a flat disc, so its thinnest side is its axle: a size of 8 by 0.2 by 8 gives up.
    // The box is in the mesh's own space, as is the axis that GirarHelices turns about.
    const Vec3 m = malha->bounds().size();
    if (m.x <= m.y && m.x <= m.z) return Vec3::right();
    return m.y <= m.z ? Vec3::up() : Vec3::forward();
}

// Preparar keeps the children with these exact names and spins them; a renamed rotor would stand
// still.
bool EhHelice(const std::string& nome) {
    return nome == "Helice Principal" || nome == "HeliceTraseira";
}

// The object has no parent because Holofote places the beam and the glow in world space. It
// therefore does not go away with the helicopter: onDestroy has to destroy it.
Ref<MeshRenderer> RendererSolto(std::string nome, Asset<Mesh> malha, Asset<Material> material) {
    const Ref<SceneObject> objeto = SceneObject::create(std::move(nome));
    const Ref<MeshRenderer> r = MeshRenderer::addTo(*objeto, std::move(malha), {std::move(material)});
    r->setShadowMode(ShadowMode::Off);
    r->setReceivesShadows(false);
    r->setEnabled(false);
    return r;
}

Asset<Shader> ShaderDe(std::string_view recurso, std::string_view nome) {
    const Asset<Shader> shader = Shader::find(recurso);
    return shader ? shader : Shader::find(nome);
}

// A failure to read the night counts as full day.
float FatorDeNoite() {
    try {
        return KelsaClima::SistemaClimatico::FatorDeNoite();
    } catch (const std::exception&) {
        return 0;
    }
}

void Desligar(const Ref<MeshRenderer>& r) {
    if (r && r->enabled()) r->setEnabled(false);
}

} // namespace

void HelicopteroDaPolicia::NoBoot() {
    s_Cookie = nullptr;
    s_HelicopteroDaCena = nullptr;
    s_CenaDoHelicoptero = Scene();
    s_TemCenaSemHelicoptero = false;
    s_CenaSemHelicoptero = Scene();
}

// Draws the lamp's mask: a white disc fading to black between 0.27 and 0.30, with the image
// reaching from -1 to 1. At a distance of 0.285, k is 0.5 and the smooth step gives half
// brightness. All four channels hold the value, so it does not matter which one is read.
Asset<Texture> HelicopteroDaPolicia::FazerCookie() {
    Image imagem(k_LadoDoCookie, k_LadoDoCookie);
    for (int i = 0; i < k_LadoDoCookie; ++i)
        for (int j = 0; j < k_LadoDoCookie; ++j) {
            const float u = (float(i) + 0.5f) / k_LadoDoCookie * 2 - 1;
            const float v = (float(j) + 0.5f) / k_LadoDoCookie * 2 - 1;
            const float k = math::clamp01((std::sqrt(u * u + v * v) - 0.27f) / 0.03f);
            const auto valor = uint8_t(std::nearbyint(255 * (1 - (3 * k * k - 2 * k * k * k))));
            imagem.at(j, i) = Color32(valor, valor, valor, valor);
        }
    // Clamping stretches the black border outward; repeating the image would show more discs.
    const Asset<Texture> cookie = Texture::create(
        std::move(imagem), {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false});
    cookie->setName("Cookie do holofote");
    return cookie;
}

Asset<Texture> HelicopteroDaPolicia::Cookie() {
    if (!s_Cookie) s_Cookie = FazerCookie();
    return s_Cookie;
}

const std::vector<uint32_t>& HelicopteroDaPolicia::TriangulosDoFeixe() {
    FazerTabelas();
    return s_TriangulosDoFeixe;
}

const std::vector<Vec2>& HelicopteroDaPolicia::UVDoFeixe() {
    FazerTabelas();
    return s_UVDoFeixe;
}

// Searches only the scene's roots and then their direct children, whether they are active or not.
// Criar turns to it when the search by name finds nothing.
Ref<SceneObject> HelicopteroDaPolicia::AcharDesligado(std::string_view nome) {
    const std::vector<Ref<SceneObject>> raizes = Scenes::active().roots();
    for (const Ref<SceneObject>& raiz : raizes)
        if (raiz->name() == nome) return raiz;
    for (const Ref<SceneObject>& raiz : raizes)
        for (Transform* filho : raiz->transform()->children())
            if (filho->object()->name() == nome) return filho->object();
    return nullptr;
}

// The ray starts 200 above the point and reaches 400 below it, so it meets the highest surface
// there, a roof as well as a street. With no hit, the ground is taken to be 60 below the point.
float HelicopteroDaPolicia::AlturaDoChao(Vec3 ponto) {
    const auto acerto = Physics::raycast(ponto + Vec3::up() * 200, Vec3::down(), 600, Layers::kAll, Triggers::Ignore);
    return acerto ? acerto->point.y : ponto.y - 60;
}

void HelicopteroDaPolicia::InstalarSorteio() {
    *s_Rumos = Random::forked(0xC2B2AE3D27D4EB4Full);
}

// Returns null when the scene has no helicopter to copy. The model is taken from the ambient
// aircraft first, then from the one remembered for this scene, then by a search.
Ref<HelicopteroDaPolicia> HelicopteroDaPolicia::Criar(Ref<Transform> alvo) {
    const Scene cena = Scenes::active();
    if (s_TemCenaSemHelicoptero && s_CenaSemHelicoptero == cena) return nullptr;

    Quat autorada;
    Ref<Transform> modelo;
    try {
        modelo = AeronavesNoCeu::AeronaveDaCena(k_NomeNaCena, autorada);
    } catch (const std::exception&) {
        modelo = nullptr;
    }
    if (!modelo) {
        if (s_HelicopteroDaCena && s_CenaDoHelicoptero == cena) {
            modelo = s_HelicopteroDaCena;
        } else {
            Ref<SceneObject> achado = Find::byName(k_NomeNaCena);
            if (!achado) achado = AcharDesligado(k_NomeNaCena);
            if (achado) modelo = achado->transform();
        }
        if (modelo) {
            // On this path the model's present rotation stands for the authored one, from which
            // Preparar works out where the nose points.
            autorada = modelo->rotation();
            s_HelicopteroDaCena = modelo;
            s_CenaDoHelicoptero = cena;
        }
    }
    if (!modelo) {
        s_TemCenaSemHelicoptero = true;
        s_CenaSemHelicoptero = cena;
        Log::warning("[ZavivuvAzuv] sem o objeto 'Helicoptero' na cena: perseguicao sem helicoptero (aviso unico nesta "
                     "cena).");
        return nullptr;
    }
    try {
        // Holds back the scene's own helicopter while the police one flies; onDestroy makes the
        // matching call with false.
        AeronavesNoCeu::Suspender(k_NomeNaCena, true);
    } catch (const std::exception&) {
    }

    const Vec3 conhecida = *RadioDaPolicia::PosicaoConhecida;
    // Starts 550 away in a random direction and 90 up, so that it is seen to arrive.
    const Vec3 nascer = conhecida + Rumo((*s_Rumos).range(0, 360)) * 550 + Vec3::up() * 90;
    const Ref<SceneObject> copia = clone(modelo->object().get(), nascer, autorada);
    copia->setName("Helicoptero da Policia");
    // The copy may come from a model that was switched off.
    copia->setActive(true);
    const Ref<HelicopteroDaPolicia> heli = copia->add<HelicopteroDaPolicia>();
    // Has to be set before Preparar, which reads it.
    heli->m_RotacaoAutorada = autorada;
    heli->Alvo = std::move(alvo);
    heli->m_Foco = conhecida;
    heli->Preparar();
    return heli;
}

void HelicopteroDaPolicia::Preparar() {
    const Ref<Transform> raiz = transform();
    // Walks a copy of the list, since destroyNow changes the real one. Direct children that are
    // neither rotors nor meshes are dropped.
    for (const Ref<Transform>& filho : raiz->childrenCopy())
        if (!EhHelice(filho->object()->name()) && !filho->object()->get<MeshRenderer>())
            destroyNow(filho->object().get());
    for (const Ref<Renderer>& r : object()->getAllInChildren<Renderer>(Inactive::Include)) r->setEnabled(true);
    // The scene's helicopter is a civil one: the police fly it in their own colours when the game has them.
    if (const Asset<Mesh> policial = Resources::load<Mesh>(k_Fuselagem))
        if (const Ref<MeshRenderer> corpo = object()->get<MeshRenderer>()) corpo->setMesh(policial);
    // With its own colliders on, the rays from AlturaDoChao, Ver and Holofote could strike the
    // helicopter itself.
    for (const Ref<Collider>& c : object()->getAllInChildren<Collider>(Inactive::Include)) c->setEnabled(false);
    // Takes the scene's behaviours off the copy's root so that they do not compete with this one.
    // The list is copied first because destroying a component changes it.
    for (Component* componente : std::vector<Component*>(object()->components().begin(), object()->components().end()))
        if (componente != this && dynamic_cast<Behaviour*>(componente)) destroyNow(componente);

    // The nose is the model's own up axis when that lies level, as in a model built lying on its
    // back. For an upright model that axis has no level part, so its forward is used, and failing
    // that the world's.
    Vec3 nariz = Horizontal(m_RotacaoAutorada * Vec3::up());
    if (nariz.lengthSquared() < 0.001f) nariz = Horizontal(m_RotacaoAutorada * Vec3::forward());
    if (nariz.lengthSquared() < 0.001f) nariz = Vec3::forward();
    m_NarizAutorado = nariz.normalized();
    // Starts the heading where the nose already points, so Voar turns from there.
    m_Yaw = math::atan2Deg(m_NarizAutorado.x, m_NarizAutorado.z);

    // The four lists are filled together and share an index, so they must stay the same length.
    for (const Ref<Transform>& t : object()->getAllInChildren<Transform>(Inactive::Include)) {
        if (!EhHelice(t->object()->name())) continue;
        m_Helices.push_back(t);
        m_EixosDasHelices.push_back(EixoDoGiro(*t));
        // Degrees a second: the tail rotor turns faster than the main one.
        m_GirosDasHelices.push_back(t->object()->name() == "HeliceTraseira" ? 2000.0f : 1100.0f);
        m_PosesDasHelices.push_back(t->localRotation());
    }

    std::optional<Bounds> caixa;
    const auto juntar = [&](const Transform& t) {
        for (const Ref<Renderer>& r : t.object()->getAll<Renderer>()) {
            if (caixa)
                caixa->encapsulate(r->bounds());
            else
                caixa = r->bounds();
        }
    };
    // Only the body and the rotors are measured; without a renderer on them, a unit box at the
    // root stands in.
    juntar(*raiz);
    for (const Ref<Transform>& helice : m_Helices) juntar(*helice);
    if (!caixa) caixa = Bounds(raiz->position(), Vec3::one());
    const Ref<SceneObject> lampada = SceneObject::create("Holofote", object().get());
    // Under the belly, at the middle of the box and 0.3 above its lowest point.
    lampada->transform()->setPosition({caixa->center.x, caixa->min().y + 0.3f, caixa->center.z});
    m_Lampada = lampada->transform();

    const Ref<SceneObject> spot = SceneObject::create("Spot do Holofote", lampada.get());
    m_Spot = spot->add<Light>();
    m_Spot->type = LightType::Spot;
    m_Spot->color = CorDaLuz;
    m_Spot->shadows = LightShadows::None;
    m_Spot->priority = LightPriority::High;
    m_Spot->range = 120;
    m_Spot->spotAngle = 22;
    m_Spot->innerSpotAngle = 12;
    // Dark until Holofote sets the intensity, the range and the angles from the distance to the
    // ground.
    m_Spot->intensity = 0;
    m_Spot->cookie = Cookie();

    // The sound is optional: on an exception the helicopter flies on in silence.
    try {
        const Asset<SoundClip> clipe = KelsaSom::Som::Clipe("amb.helicoptero", m_VolumeDoSom);
        if (clipe) {
            m_Som = object()->add<SoundSource>();
            m_Som->setClip(clipe);
            m_Som->setLooping(true);
            m_Som->setSpatialBlend(1);
            m_Som->setDopplerLevel(0.3f);
            m_Som->setRolloff(Rolloff::Linear);
            m_Som->setMinDistance(30);
            m_Som->setMaxDistance(420);
            m_Som->setVolume(m_VolumeDoSom);
            m_Som->setPitch(0.98f);
            m_Som->play();
        }
    } catch (const std::exception&) {
        m_Som = nullptr;
    }

    if (const Asset<Shader> feixe = ShaderDe("ZavivuvAzuv/FeixeDoHolofote", "Kelsa/Policia/Feixe do Holofote")) {
        MeshData dados;
        // Placeholder positions: Holofote rewrites every one in world space. Only the UVs and
        // triangles are final here, and asking for them also fills the sine and cosine tables that
        // Holofote reads.
        dados.positions.assign(k_VerticesDoFeixe, raiz->position());
        dados.uvs = UVDoFeixe();
        dados.triangles(0) = TriangulosDoFeixe();
        dados.computeNormals();
        m_Feixe = Mesh::create("Feixe do holofote", std::move(dados));
        m_MaterialDoFeixe = Material::create(feixe, "Feixe do holofote");
        m_MaterialDoFeixe->setColor(ID_Cor, Color(CorDaLuz.r * 1.2f, CorDaLuz.g * 1.2f, CorDaLuz.b * 1.2f, 1));
        m_RendererDoFeixe = RendererSolto("Feixe do holofote", m_Feixe, m_MaterialDoFeixe);
    }
    if (const Asset<Shader> brilho = Shader::find("Brilhos")) {
        MeshData dados;
        // A unit quad that Holofote turns towards the camera and scales.
        dados.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
        dados.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        dados.triangles(0) = {0, 2, 1, 1, 2, 3};
        dados.computeNormals();
        m_MalhaDoBrilho = Mesh::create("Brilho do holofote", std::move(dados));
        m_MaterialDoBrilho = Material::create(brilho, "Brilho do holofote");
        m_MaterialDoBrilho->setFloat("_DoHolofote", 1);
        m_MaterialDoBrilho->setQueue(k_FilaDoBrilho);
        m_MaterialDoBrilho->setColor(ID_Cor, Color(CorDaLuz.r, CorDaLuz.g, CorDaLuz.b, 1));
        m_RendererDoBrilho = RendererSolto("Brilho do holofote", m_MalhaDoBrilho, m_MaterialDoBrilho);
    }
}

void HelicopteroDaPolicia::onUpdate() {
    const float dt = Time::delta();
    // Stops here while time stands still, as there is nothing to move.
    if (!(dt > 0)) return;
    // Sight comes before flight so that a change of state counts at once, and the searchlight
    // comes last so that it starts from where the lamp now is.
    if (Time::now() >= m_ProximaVisao) Ver();
    Voar(AlvoDoVoo(dt), dt);
    GirarHelices(dt);
    Holofote(dt);
    if (m_Estado == Estado::IndoEmbora && distance(transform()->position(), m_PontoDeFuga) < 60)
        destroy(object().get());
}

// Casts its ray at most five times a second. A sighting leads to Rastreando from any state but
// IndoEmbora, which it leaves alone.
void HelicopteroDaPolicia::Ver() {
    if (m_Estado == Estado::IndoEmbora || !Alvo) return;
    const float agora = Time::now();
    m_ProximaVisao = agora + 0.2f;
    const Vec3 alvo = Alvo->position();
    const Vec3 aqui = transform()->position();
    bool visto = false;
    if (DistanciaHorizontal(alvo, aqui) < AlcanceDeVisao) {
        const Vec3 de = m_Lampada ? m_Lampada->position() : aqui;
        // Aims 1.2 above the target's origin, so that the ground at its feet does not block the
        // view.
        const Vec3 para = alvo + Vec3::up() * 1.2f;
        const auto acerto = Physics::raycastBetween(de, para, Layers::kAll, Triggers::Ignore);
        // Clear when the ray meets nothing, or when AcertouOAlvo accepts what it met as the target
        // or its vehicle.
        visto = !acerto ||
                RadioDaPolicia::AcertouOAlvo(*acerto, para, Alvo.get(), RadioDaPolicia::VeiculoDe(Alvo.get()).get());
    }
    m_VendoOAlvo = visto;
    if (visto) {
        m_VistoPelaUltimaVez = agora;
        RadioDaPolicia::Relatar(alvo, "helicoptero");
        m_Estado = Estado::Rastreando;
        RadioDaPolicia::HelicopteroRastreando = true;
        m_Foco = alvo;
        return;
    }
    switch (m_Estado) {
    case Estado::Rastreando:
        // A short loss of sight behind a building changes nothing: the orbit stays around the last
        // place seen until SegundosParaPerder has passed.
        if (agora - m_VistoPelaUltimaVez > SegundosParaPerder) {
            m_Estado = Estado::Procurando;
            RadioDaPolicia::HelicopteroRastreando = false;
            m_Foco = RadioDaPolicia::PosicaoConhecida;
        }
        break;
    case Estado::Procurando:
        // While Vista() is false the focus stays put, and the widening circles in AlvoDoVoo and
        // Holofote do the searching.
        if (RadioDaPolicia::Vista()) m_Foco = RadioDaPolicia::PosicaoConhecida;
        break;
    case Estado::Chegando:
        m_Foco = RadioDaPolicia::PosicaoConhecida;
        // Close enough to join the orbit, with a margin of 25 so that it need not reach the circle
        // itself.
        if (DistanciaHorizontal(aqui, m_Foco) < RaioDaOrbita + 25) m_Estado = Estado::Procurando;
        break;
    case Estado::IndoEmbora: break;
    }
}

Vec3 HelicopteroDaPolicia::AlvoDoVoo(float dt) {
    switch (m_Estado) {
    case Estado::Chegando: return m_Foco + Vec3::up() * AlturaDeVoo;
    case Estado::IndoEmbora: return m_PontoDeFuga;
    case Estado::Rastreando:
    case Estado::Procurando: break;
    }
    // Tracking holds a fixed circle. Searching starts at 1.5 times that radius and widens by 4 for
    // each unit of SemVerHa() past 4, up to 170: a value of 14 adds 40.
    const float raio =
        m_Estado == Estado::Rastreando
            ? RaioDaOrbita
            : math::min(RaioDaOrbita * 1.5f + 4 * math::max(RadioDaPolicia::SemVerHa() - 4, 0.0f), 170.0f);
    // Dividing the speed by the radius keeps the same pace along the circle whatever its size; the
    // floor of 5 avoids a division by zero.
    m_Angulo += VelocidadeNaOrbita / math::max(raio, 5.0f) * dt;
    return m_Foco + Vec3(std::cos(m_Angulo) * raio, 0, std::sin(m_Angulo) * raio) + Vec3::up() * AlturaDeVoo;
}

void HelicopteroDaPolicia::Voar(Vec3 alvo, float dt) {
    const Ref<Transform> t = transform();
    const Vec3 aqui = t->position();
    const float chao = AlturaDoChao(aqui);
    // The height asked for is only a minimum: it is raised to stay 0.8 of AlturaDeVoo above
    // whatever is underneath and 25 above the focus.
    float altura = math::max(alvo.y, math::max(chao + 0.8f * AlturaDeVoo, m_Foco.y + 25));
    // On the way out the goal is at least 5 above the present height, so it does not sink.
    if (m_Estado == Estado::IndoEmbora) altura = math::max(altura, aqui.y + 5);
    const Vec3 delta = alvo.withY(altura) - aqui;
    const float dist = delta.length();
    const bool circulando = m_Estado == Estado::Procurando || m_Estado == Estado::Rastreando;
    // On the orbit it keeps at least the orbit's speed and hurries when it falls behind: 0.6 of
    // the gap, up to VelocidadeMaxima.
    const float velocidade =
        circulando ? math::max(VelocidadeNaOrbita, math::min(VelocidadeMaxima, 0.6f * dist)) : VelocidadeMaxima;
    // The cap of 0.9 of the distance slows it on approach: with 10 left to go, it wants at most 9
    // a second.
    Vec3 desejada = dist > 0.01f ? delta / dist * math::min(velocidade, 0.9f * dist) : Vec3();
    desejada.y = math::clamp(desejada.y, -14.0f, 14.0f);
    const Vec3 antes = m_Vel;
    // Limits the change of velocity, not the velocity, which gives the craft its weight.
    m_Vel = moveTowards(m_Vel, desejada, Aceleracao * dt);
    const Vec3 dv = m_Vel - antes;
    const Vec3 posicao = aqui + m_Vel * dt;

    // Above a level speed of 6 the nose follows the motion; when slower, it faces the focus. If
    // neither gives a direction the vector stays zero and the heading is kept.
    Vec3 rumo;
    if (Horizontal(m_Vel).length() > 6)
        rumo = Horizontal(m_Vel);
    else if (Horizontal(m_Foco - posicao).length() > 0.1f)
        rumo = Horizontal(m_Foco - posicao);
    if (rumo.lengthSquared() > 0) m_Yaw = math::moveTowardsAngle(m_Yaw, math::atan2Deg(rumo.x, rumo.z), dt * 55);

    const Vec3 frente = Rumo(m_Yaw);
    const Vec3 direita = cross(Vec3::up(), frente);
    const Vec3 a = dv / math::max(dt, 0.0001f);
    // Leans with sideways acceleration and drift, up to 22 degrees either way: an acceleration of
    // 5 to the right with no drift gives 8 degrees.
    const float inclinacao = -math::clamp(1.6f * dot(a, direita) + 0.3f * dot(m_Vel, direita), -22.0f, 22.0f);
    // Pitch answers to acceleration and speed along the nose: steady flight ahead at 30 gives -7.5
    // degrees.
    const float arfagem =
        math::clamp(-1.4f * dot(a, frente) - 0.25f * math::clamp(dot(m_Vel, frente), -30.0f, 30.0f), -14.0f, 10.0f);
    // Read from the right: the authored pose, the turn of the nose to the heading, the pitch, then
    // the bank. The last two use level axes of the new heading, so they must come after the turn.
    t->setPose(posicao, Quat::angleAxis(inclinacao, frente) * Quat::angleAxis(arfagem, direita) *
                            Quat::fromTo(m_NarizAutorado, frente) * m_RotacaoAutorada);
}

// Each rotor's angle comes from the total time and its rest pose, not from its last rotation, so
// errors do not build up. After 0.5 s at 1100 degrees a second the angle is 550, wrapped to 190.
void HelicopteroDaPolicia::GirarHelices(float dt) {
    m_AnguloDasHelices += dt;
    for (size_t i = 0; i < m_Helices.size(); ++i)
        if (m_Helices[i])
            m_Helices[i]->setLocalRotation(
                m_PosesDasHelices[i] *
                Quat::angleAxis(std::fmod(m_AnguloDasHelices * m_GirosDasHelices[i], 360.0f), m_EixosDasHelices[i]));
}

float HelicopteroDaPolicia::FatorDaLuz(float n) const {
    const float de = AcendeEntre.x, ate = math::max(AcendeEntre.y, AcendeEntre.x + 0.01f);
    if (de == AcendeEntre.y) return 0;
    return math::clamp01(math::smooth01((n - de) / (ate - de)));
}

void HelicopteroDaPolicia::ApagarOHolofote() {
    if (m_Spot) {
        m_Spot->intensity = 0;
        if (m_Spot->enabled()) m_Spot->setEnabled(false);
    }
    Desligar(m_RendererDoFeixe);
    Desligar(m_RendererDoBrilho);
}

void HelicopteroDaPolicia::Holofote(float dt) {
    // IrEmbora has already put the lights out.
    if (!m_Lampada || m_Estado == Estado::IndoEmbora) return;
    const Vec3 aqui = transform()->position();
    Vec3 mira;
    if (m_Estado == Estado::Rastreando && Alvo) {
        mira = Alvo->position();
    } else if (m_Estado == Estado::Procurando) {
        // Sweeps in circles whose radius swings between 4 and 24. The swing runs at 0.37 of the
        // angle, so one turn does not retrace the last, and up to 80 more is added the longer the
        // target goes unseen.
        m_AnguloDaVarredura += 0.55f * dt;
        const float raio = 14 + 10 * std::sin(0.37f * m_AnguloDaVarredura) +
                           math::min(2 * math::max(RadioDaPolicia::SemVerHa() - 4, 0.0f), 80.0f);
        mira = m_Foco + Vec3(std::cos(m_AnguloDaVarredura) * raio, 0, std::sin(m_AnguloDaVarredura) * raio);
        mira.y = AlturaDoChao(mira);
    } else {
        // On arrival the light rests on the ground 45 ahead of the nose.
        mira = aqui + Rumo(m_Yaw) * 45;
        mira.y = AlturaDoChao(mira);
    }
    // The first aim is taken as it is; otherwise the light would sweep in from wherever the field
    // started.
    if (!m_Suavizacao) {
        m_PontoMirado = mira;
        m_Suavizacao = true;
    } else {
        // The exponential makes the lag independent of the frame rate: 0.1 s closes about 45% of
        // the gap, in however many frames.
        m_PontoMirado = lerp(m_PontoMirado, mira, 1 - std::exp(-6 * dt));
    }

    const float n = FatorDeNoite();
    const float L = FatorDaLuz(n);
    // Checked after the aim is updated, so that the light is already on its mark when dusk brings
    // it up.
    if (L <= 0.001f) return ApagarOHolofote();
    if (m_Spot && !m_Spot->enabled()) m_Spot->setEnabled(true);
    const Vec3 lampada = m_Lampada->position();
    const Vec3 dir = m_PontoMirado - lampada;
    const float len = dir.length();
    // Too near to give a steady direction; the lights keep what they had last frame.
    if (len < 1) return;
    const Vec3 unidade = dir / len;
    m_Lampada->lookAt(m_PontoMirado, Vec3::up());
    // Goes 20 past the aimed point, so that the beam still lands when the smoothed point hangs
    // above the ground; anything in between cuts it short.
    const auto acerto = Physics::raycast(lampada, unidade, len + 20, Layers::kAll, Triggers::Ignore);
    const float h = acerto ? acerto->distance : len;
    m_PontoDoHolofote = lampada + unidade * h;

    const float g = 0.015f * h + RaioNoChao;
    const float noite = math::clamp01(n);
    if (m_Spot) {
        m_Spot->range = 2 * h + 10;
        // The bright disc fills only part of the cookie, so the cone is opened wider by
        // k_DiscoNoCookie for the disc itself to have radius g at distance h.
        const float angulo = math::clamp(
            2 * math::atan2Deg(std::tan(std::atan(g / math::max(h, 1.0f))) / k_DiscoNoCookie, 1), 5.0f, 90.0f);
        m_Spot->spotAngle = angulo;
        m_Spot->innerSpotAngle = 0.85f * angulo;
        // Grows with the square of the distance to make up for the light's falloff, so the spot on
        // the ground looks alike from any height. At h = 60 in full night it is 3600 * 2.2 = 7920.
        m_Spot->intensity = L * math::clamp(h * h * (1.5f + 0.7f * noite), 20.0f, 20000.0f);
    }
    if (m_RendererDoFeixe) {
        // Near the vertical, within about 18 degrees, a cross product with up would shrink towards
        // zero, so forward takes its place.
        const Vec3 referencia = std::abs(unidade.y) > 0.95f ? Vec3::forward() : Vec3::up();
        const Vec3 lado = cross(unidade, referencia).normalized();
        const Vec3 cima = cross(lado, unidade);
        MeshData& dados = m_Feixe->edit();
        dados.normals.resize(dados.positions.size());
        for (int c = 0; c < 2; ++c) {
            const float fator = c == 0 ? 1.0f : 0.45f;
            // A cone's normal leans back along its axis by how fast it widens, the same all round a ring and
            // down its length: its own, where averaging the faces would walk all the triangles every frame.
            const float abertura = (g - 0.7f) * fator / math::max(h, 1.0f);
            // Out round the ring and back along the axis, at right angles: one length for the whole cone.
            const float porComprimento = 1 / std::sqrt(1 + abertura * abertura);
            for (int j = 0; j <= k_Aneis; ++j) {
                const float tt = float(j) / float(k_Aneis);
                // Widens evenly from 0.7 at the lamp to g at the far end; the inner cone is 0.45
                // of that.
                const float raio = (0.7f + (g - 0.7f) * tt) * fator;
                const Vec3 centro = lampada + unidade * (h * tt);
                // Must follow the vertex order that FazerTabelas used for the UVs and triangles.
                const size_t primeiro = size_t(c * k_VerticesPorCone + j * (k_Segmentos + 1));
                Vec3* anel = &dados.positions[primeiro];
                Vec3* normais = &dados.normals[primeiro];
                for (int s = 0; s <= k_Segmentos; ++s) {
                    const Vec3 fora = lado * (*s_CosDoAnel)[size_t(s)] + cima * (*s_SinDoAnel)[size_t(s)];
                    anel[s] = centro + fora * raio;
                    normais[s] = (fora - unidade * abertura) * porComprimento;
                }
            }
        }
        // The vertices have moved in world space; with old bounds the beam could be culled while
        // in view.
        m_Feixe->resetBounds();
        m_MaterialDoFeixe->setFloat(ID_Forca, L * (0.8f + 0.55f * noite));
        if (!m_RendererDoFeixe->enabled()) m_RendererDoFeixe->setEnabled(true);
    }
    if (m_RendererDoBrilho) {
        const Ref<Transform> brilho = m_RendererDoBrilho->transform();
        // Just in front of the lamp, so that the body does not cover it.
        brilho->setPosition(lampada + unidade * 0.6f);
        // Looks at the point opposite the camera, which sets the quad square to the view. Without
        // a camera it keeps its last rotation.
        if (const Ref<Camera> camera = Camera::main())
            brilho->lookAt(brilho->position() + (brilho->position() - camera->transform()->position()), Vec3::up());
        brilho->setLocalScale(Vec3::one() * (1 + 0.4f * noite));
        m_MaterialDoBrilho->setFloat(ID_Forca, L * (0.4f + 0.3f * noite));
        if (!m_RendererDoBrilho->enabled()) m_RendererDoBrilho->setEnabled(true);
    }
}

// Sends the helicopter to a point 900 away in a random direction and 120 up. A second call does
// nothing, so the point does not change on the way.
void HelicopteroDaPolicia::IrEmbora() {
    if (m_Estado == Estado::IndoEmbora) return;
    m_Estado = Estado::IndoEmbora;
    RadioDaPolicia::HelicopteroRastreando = false;
    m_PontoDeFuga = transform()->position() + Rumo((*s_Rumos).range(0, 360)) * 900 + Vec3::up() * 120;
    // Holofote returns early in this state, so the lights have to be put out here.
    Desligar(m_RendererDoFeixe);
    Desligar(m_RendererDoBrilho);
    if (m_Spot) m_Spot->intensity = 0;
}

void HelicopteroDaPolicia::onDestroy() {
    try {
        AeronavesNoCeu::Suspender(k_NomeNaCena, false);
    } catch (const std::exception&) {
    }
    // These two objects have no parent and would otherwise stay in the scene.
    for (const Ref<MeshRenderer>& r : {m_RendererDoFeixe, m_RendererDoBrilho})
        if (r) destroy(r->object().get());
    m_Feixe = m_MalhaDoBrilho = nullptr;
    m_MaterialDoFeixe = m_MaterialDoBrilho = nullptr;
    // A helicopter that is no longer the coordinator's must not clear the flag that its successor
    // may have set.
    if (CoordenadorDaPolicia::Helicoptero().get() == this) RadioDaPolicia::HelicopteroRastreando = false;
}

} // namespace ZavivuvAzuv
