// The flat sticker views: orthographic along the vehicle's own axes, on a clean grey background.
#include "engine/physics/Collider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/character/JogadorAtivo.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/camera/CameraDaVadarez.h"
#include "game/workshop/screen/PainelDaVadarez.h"

#include <cmath>

namespace KelsaVadarez {

namespace {

Static<Asset<Material>> s_MaterialDaVinheta;
Static<Asset<Texture>> s_TexturaDaVinheta;

// One decimal is enough here, as the text only goes into the message VeiculoNaImagem writes.
std::string Ponto(Vec3 p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

} // namespace

// Applies m_EixosNoQuadro inside the frame's own rotation, so the result maps the vehicle's view
// axes to the world. Identity while there is no frame.
Mat4 CameraDaVadarez::MundoDaMoto() const {
    if (!m_Quadro) return Mat4::identity();
    return Mat4::trs(m_Quadro->position(), m_Quadro->rotation() * m_EixosNoQuadro);
}

// Window height over the full height in view: 1080 pixels with a half height of 1.5 m give 360
// pixels per metre. Returns 0 outside 2D or when the half height is close to zero, so test before
// dividing by it.
float CameraDaVadarez::PixelsPorMetro() const {
    if (!Em2D() || m_Meia2D <= 1e-5f) return 0;
    return static_cast<float>(Window::height()) / (2 * m_Meia2D);
}

void CameraDaVadarez::Mostrar2D(Ref<Transform> quadro, Quat eixosNoQuadro, VistaDoAdesivo vista,
                                const Bounds& caixaNosEixos) {
    if (!m_Ativa || !m_Camera || !m_Movido || !quadro) return;
    // Must be worked out before the members below are overwritten, since it compares the request
    // with the view shown until now.
    const bool mudou = !m_Orto || m_Quadro != quadro || m_Vista2D != vista;
    m_Quadro = quadro;
    m_EixosNoQuadro = eixosNoQuadro;
    m_Vista2D = vista;
    Vec3 x, y, z;
    AdesivoDaMoto::Eixos(static_cast<int>(vista), x, y, z);
    Vec2 menor{INFINITY, INFINITY}, maior{-INFINITY, -INFINITY};
    m_Frente2D = INFINITY;
    // Projects the eight corners onto the view axes: x and y grow the rectangle the vehicle fills,
    // and the smallest z is its nearest face, from which the camera distance is set.
    for (int i = 0; i < 8; ++i) {
        const Vec3 c = caixaNosEixos.corner(i);
        const Vec2 p{dot(x, c), dot(y, c)};
        menor = minEach(menor, p);
        maior = maxEach(maior, p);
        m_Frente2D = math::min(m_Frente2D, dot(z, c));
    }
    m_Moto2D = Rect::fromMinMax(menor, maior);

    // The camera's own settings are saved on entry only. Saving again when going from one 2D view
    // to another would store the orthographic values, and Sair2D would then restore those.
    if (!m_Orto) {
        m_EstavaOrto = m_Camera->orthographic;
        m_TamanhoOrtoAntes = m_Camera->orthographicSize;
        m_PertoAntes = m_Camera->nearPlane;
        m_Orto = true;
        m_Escondidos.clear();
        if (const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto())
            for (const Ref<Renderer>& renderer : jogador->getAllInChildren<Renderer>())
                if (renderer->enabled() && !renderer->isForcedOff()) {
                    // Only renderers switched off here are listed, so Sair2D does not switch on
                    // one that was already disabled.
                    renderer->setEnabled(false);
                    m_Escondidos.push_back(renderer);
                }
        LigarFundoLimpo(true);
    }
    m_Arrastando = false;
    // A new view jumps straight to its fitted frame because the current values are set to the
    // targets. Asking again for the same view keeps the player's zoom and pan.
    if (mudou) {
        Encaixar2D();
        m_Centro2D = m_CentroAlvo2D;
        m_Meia2D = m_MeiaAlvo2D;
        Posicionar2D();
    }
    ++m_Versao2D;
}

// Sets targets only; Posicionar2D eases toward them. The half height must hold both the vehicle's
// height and its width within the share of the screen left by Fracao(). For 2 m by 1.2 m, aspect
// 1.78 and a fraction of 0.25, the width needs 1 / (0.75 * 1.78) = 0.75 against 0.6 for the
// height, and the 12 percent margin makes it 0.84.
void CameraDaVadarez::Encaixar2D() {
    if (!m_Camera) return;
    const float livre = math::clamp(1 - Fracao(), 0.3f, 1.0f);
    const float a = math::max(m_Camera->aspect(), 0.3f);
    m_CentroAlvo2D = m_Moto2D.center();
    m_MeiaAlvo2D = math::max(0.2f, 1.12f * math::max(m_Moto2D.height / 2, (m_Moto2D.width / 2) / (livre * a)));
}

void CameraDaVadarez::Posicionar2D() {
    // With the frame or camera gone there is nothing to aim at, so the saved state is restored
    // instead.
    if (!m_Quadro || !m_Camera || !m_Movido) return Sair2D();
    // Exponential easing that behaves alike at any frame rate: a frame of 1/60 s covers about 18
    // percent of the remaining way. Unscaled time keeps it moving while the game clock is stopped.
    const float t = math::clamp(1 - std::exp(-12 * Time::unscaledDelta()), 0.0f, 1.0f);
    m_Centro2D = lerp(m_Centro2D, m_CentroAlvo2D, t);
    // Easing alone only creeps closer, so the last 0.1 mm is jumped.
    if ((m_Centro2D - m_CentroAlvo2D).lengthSquared() < 1e-8f) m_Centro2D = m_CentroAlvo2D;
    m_Meia2D += (m_MeiaAlvo2D - m_Meia2D) * t;
    if (std::abs(m_Meia2D - m_MeiaAlvo2D) < 1e-4f) m_Meia2D = m_MeiaAlvo2D;

    const Mat4 m = MundoDaMoto();
    // Kept for VistaParaTela and TelaParaVista, which must convert with the pose the camera was
    // placed against even if the vehicle moves afterwards.
    m_MundoNaImagem = m;
    const float f = Fracao();
    const float a = math::max(m_Camera->aspect(), 0.3f);
    Vec3 x, y, z;
    AdesivoDaMoto::Eixos(static_cast<int>(m_Vista2D), x, y, z);
    // Moving the camera along x centres the vehicle in the free strip. With a fraction of 0.25 the
    // strip runs from -1 to 0.5 of the half width, so its middle is at -0.25. In depth the camera
    // stands k_Recuo2D before the nearest face.
    const Vec3 local = x * (m_Centro2D.x + f * a * m_Meia2D) + y * m_Centro2D.y + z * (m_Frente2D - k_Recuo2D);
    m_Movido->setPose(m.transformPoint(local), m.rotation() * Quat::look(z, y));
    m_Camera->orthographic = true;
    m_Camera->orthographicSize = m_Meia2D;
    // Places the cut k_FolgaDoCorte2D ahead of the vehicle's nearest face, which drops what stands
    // between it and the camera.
    m_Camera->nearPlane = k_Recuo2D - k_FolgaDoCorte2D;

    if (m_Vinheta) {
        const Ref<Transform> vinheta = m_Vinheta->transform();
        // The vignette is centred on the free strip like the vehicle, then widened by the same
        // shift so that it still reaches the far screen edge, with 2 percent to spare.
        vinheta->setLocalPose({-f * a * m_Meia2D, 0, 20}, Quat::identity());
        vinheta->setLocalScale({(f * a * m_Meia2D + a * m_Meia2D) * 2.04f, m_Meia2D * 2.04f, 1});
    }

    const Vec3 onde = m_Camera->transform()->position();
    // Listeners are told only of a real change. The last values are stored before the event, so a
    // listener that throws does not cause the same pose to be announced again next time.
    if ((onde - m_UltimaPosicao2D).lengthSquared() > 1e-10f || std::abs(m_Meia2D - m_UltimaMeia2D) > 1e-6f) {
        m_UltimaPosicao2D = onde;
        m_UltimaMeia2D = m_Meia2D;
        ++m_Versao2D;
        try {
            Moveu2D.raise();
        } catch (const std::exception& e) {
            Log::error("[Vadarez] quem ouvia a camera 2D lancou: {}", e.what());
        }
    }
}

// Lets the centre leave the vehicle's rectangle by at most 0.8 of the target half height: with a
// half height of 1 and a rectangle from 0 to 2, x stays within -0.8 and 2.8. Both centres are
// held, or the easing would start from outside the limits.
void CameraDaVadarez::Prender2D() {
    const float folga = 0.8f * m_MeiaAlvo2D;
    const auto prender = [&](Vec2& c) {
        c.x = math::clamp(c.x, m_Moto2D.x - folga, m_Moto2D.xMax() + folga);
        c.y = math::clamp(c.y, m_Moto2D.y - folga, m_Moto2D.yMax() + folga);
    };
    prender(m_Centro2D);
    prender(m_CentroAlvo2D);
}

// A factor above 1 zooms in: 2 turns a half height of 0.8 into 0.4. The centre moves toward the
// pivot by the same ratio, so with the pivot at 1 and the centre at 0 it goes to 0.5 and the pivot
// keeps its place on screen. The ratio is taken after the clamp, so at the zoom limit the centre
// is not pulled along.
void CameraDaVadarez::Aproximar2D(float fator, Vec2 pivo) {
    if (!m_Ativa || fator <= 0 || !m_Orto) return;
    const float maior = math::max(1.2f * math::max(m_Moto2D.width, m_Moto2D.height), 0.2f);
    const float antes = m_MeiaAlvo2D;
    m_MeiaAlvo2D = math::clamp(m_MeiaAlvo2D / fator, 0.06f, maior);
    Vec2 p;
    if (TelaParaVista(pivo, p)) m_CentroAlvo2D = p + (m_CentroAlvo2D - p) * (m_MeiaAlvo2D / math::max(antes, 1e-4f));
    Prender2D();
}

// Uses the current half height, not the target, because that is the scale on screen: 0.54 m in
// 1080 pixels is 1 mm per pixel. Shifting the centre and its target together makes the picture
// follow the pointer without easing.
void CameraDaVadarez::Arrastar2D(Vec2 delta) {
    if (!Em2D()) return;
    const float metrosPorPixel = 2 * m_Meia2D / math::max(static_cast<float>(Window::height()), 1.0f);
    m_Centro2D -= delta * metrosPorPixel;
    m_CentroAlvo2D -= delta * metrosPorPixel;
    Prender2D();
}

Vec2 CameraDaVadarez::VistaParaTela(Vec2 vista) const {
    if (!m_Ativa || !m_Orto || !m_Quadro || !m_Camera) return {};
    Vec3 x, y, z;
    AdesivoDaMoto::Eixos(static_cast<int>(m_Vista2D), x, y, z);
    // In an orthographic view depth does not affect the pixel; the front face is simply a depth
    // inside the picture.
    const Vec3 tela =
        m_Camera->worldToScreen(m_MundoNaImagem.transformPoint(x * vista.x + y * vista.y + z * m_Frente2D));
    return {tela.x, tela.y};
}

// Inverse of VistaParaTela. Any depth past the near plane will do, since the dot products drop it.
// The output is reset first, so on false it holds a default value.
bool CameraDaVadarez::TelaParaVista(Vec2 tela, Vec2& vista) const {
    vista = {};
    if (!m_Ativa || !m_Orto || !m_Quadro || !m_Camera) return false;
    const Vec3 w = m_Camera->screenToWorld(Vec3(tela, m_Camera->nearPlane + 0.1f));
    const Vec3 q = m_MundoNaImagem.inverse().transformPoint(w);
    Vec3 x, y, z;
    AdesivoDaMoto::Eixos(static_cast<int>(m_Vista2D), x, y, z);
    vista = {dot(x, q), dot(y, q)};
    return true;
}

// True at the first drawable piece, stickers aside, whose bounds touch the camera's volume. The
// layer count does not affect the result; it only tells a mask problem from a framing problem in
// the message.
bool CameraDaVadarez::VeiculoNaImagem(std::string& porque) const {
    if (!m_Ativa || !m_Orto || !m_Camera || !m_Raiz) {
        porque = "a camera nao ficou na vista 2D";
        return false;
    }
    // A camera with a target renders into that instead of the screen.
    if (!m_Camera->isActiveAndEnabled() || m_Camera->target()) {
        porque = "a camera '" + m_Camera->name() + "' nao desenha a tela";
        return false;
    }
    const Frustum volume = m_Camera->frustum();
    int pecas = 0, naMascara = 0;
    for (const Ref<Renderer>& renderer : m_Raiz->getAllInChildren<Renderer>()) {
        if (!renderer->enabled() || !Desenhavel(*renderer) || AdesivosDaMoto::EhAdesivo(*renderer)) continue;
        ++pecas;
        if (!renderer->isForcedOff() && m_Camera->seesLayer(renderer->object()->layer())) ++naMascara;
        if (volume.touches(renderer->bounds())) return true;
    }
    porque = fmt::format("nenhuma peca na imagem ({} pecas, {} na mascara {}, camera em {}, meia altura {:.2f} m, "
                         "veiculo em {})",
                         pecas, naMascara, m_Camera->layerMask, Ponto(m_Camera->transform()->position()), m_Meia2D,
                         Ponto(m_Raiz->position()));
    return false;
}

// Undoes Mostrar2D and may be called repeatedly, as m_Orto lets only the first call through.
void CameraDaVadarez::Sair2D() {
    if (!m_Orto) return;
    m_Orto = false;
    if (m_Camera) {
        m_Camera->orthographic = m_EstavaOrto;
        m_Camera->orthographicSize = m_TamanhoOrtoAntes;
        m_Camera->nearPlane = m_PertoAntes;
        LigarFundoLimpo(false);
    }
    for (const Ref<Renderer>& renderer : m_Escondidos)
        if (renderer) renderer->setEnabled(true);
    m_Escondidos.clear();
    m_Quadro = nullptr;
    ++m_Versao2D;
}

// Isolates the vehicle by moving its drawable objects to an unused layer and showing the camera
// only that one. m_CamadaDaMoto is -1 while this is off, which keeps a second call from saving
// already changed settings.
void CameraDaVadarez::LigarFundoLimpo(bool ligar) {
    if (!m_Camera) return;
    if (ligar) {
        if (m_CamadaDaMoto >= 0 || !m_Raiz) return;
        const int livre = CamadaLivre();
        // With no spare layer nothing is touched, and the 2D view keeps the normal scene behind
        // the vehicle.
        if (livre < 0) return;
        m_CamadaDaMoto = livre;
        m_MascaraAntes = m_Camera->layerMask;
        m_LimparAntes = static_cast<int>(m_Camera->background);
        m_FundoAntes = m_Camera->backgroundColor;
        m_CamadasAntes.clear();
        for (const Ref<Renderer>& renderer : m_Raiz->getAllInChildren<Renderer>(Inactive::Include)) {
            const Ref<SceneObject> objeto = renderer->object();
            if (!Desenhavel(*renderer) || objeto->layer() == livre || objeto->get<Collider>()) continue;
            if (std::ranges::any_of(m_CamadasAntes, [&](const auto& par) { return par.first == objeto; })) continue;
            m_CamadasAntes.emplace_back(objeto, objeto->layer());
            objeto->setLayer(livre);
        }
        m_Camera->layerMask = Layers::bit(livre);
        m_Camera->background = Background::Color;
        m_Camera->backgroundColor = k_Cinza;
        MontarVinheta();
        return;
    }
    if (m_CamadaDaMoto < 0) return;
    for (const auto& [objeto, camada] : m_CamadasAntes)
        if (objeto) objeto->setLayer(camada);
    m_CamadasAntes.clear();
    // Objects still on the borrowed layer were not in the saved list, for example pieces added
    // meanwhile, and take their parent's layer. The list is restored first so that a saved parent
    // already has its own layer back.
    if (m_Raiz)
        for (const Ref<Renderer>& renderer : m_Raiz->getAllInChildren<Renderer>(Inactive::Include)) {
            const Ref<SceneObject> objeto = renderer->object();
            const Ref<Transform> pai = objeto->transform()->parent();
            if (objeto->layer() == m_CamadaDaMoto && pai) objeto->setLayer(pai->object()->layer());
        }
    m_Camera->layerMask = m_MascaraAntes;
    m_Camera->background = static_cast<Background>(m_LimparAntes);
    m_Camera->backgroundColor = m_FundoAntes;
    if (m_Vinheta) m_Vinheta->setActive(false);
    // Reset last, because the loop above still compares against it.
    m_CamadaDaMoto = -1;
}

// Counts a layer without a name as free, searching from the top of the 32 and leaving 0 to 7
// alone; -1 when all are named.
int CameraDaVadarez::CamadaLivre() {
    for (int camada = 31; camada >= 8; --camada)
        if (Layers::name(camada).empty()) return camada;
    return -1;
}

Asset<Texture> CameraDaVadarez::TexturaDaVinheta() {
    constexpr int kLado = 256;
    Image imagem(kLado, kLado);
    const auto byte = [](float valor) {
        return static_cast<uint8_t>(math::roundToInt(math::clamp(valor, 0.0f, 1.0f) * 255));
    };
    for (int j = 0; j < kLado; ++j)
        for (int i = 0; i < kLado; ++i) {
            // Samples pixel centres, so the picture is symmetric, and divides by the square root
            // of 2 so that the corners are close to 1. Up to 0.25 the grey is flat, then it
            // darkens smoothly: the middle of an edge, at 0.71, has red near 0.36, and a corner
            // about 0.2.
            const float u = ((i + 0.5f) / kLado) * 2 - 1, v = ((j + 0.5f) / kLado) * 2 - 1;
            const float r = std::sqrt(u * u + v * v) / std::sqrt(2.0f);
            const float t = math::clamp((r - 0.25f) / 0.75f, 0.0f, 1.0f);
            const float s = 3 * t * t - 2 * t * t * t;
            imagem.at(i, j) = Color32(byte(0.66f - 0.46f * s), byte(0.67f - 0.46f * s), byte(0.69f - 0.46f * s), 255);
        }
    const Asset<Texture> textura = Texture::create(
        std::move(imagem), {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false});
    textura->setName("Vinheta dos adesivos");
    return textura;
}

void CameraDaVadarez::MontarVinheta() {
    if (!m_Vinheta) {
        if (!*s_MaterialDaVinheta) {
            const Asset<Shader> shader = Shader::find("Unlit");
            // Without the shader m_Vinheta stays null and the plain background colour remains; the
            // next call tries again.
            if (!shader) return;
            if (!*s_TexturaDaVinheta) s_TexturaDaVinheta = TexturaDaVinheta();
            s_MaterialDaVinheta = Material::create(shader, "Vadarez: vinheta dos adesivos");
            (*s_MaterialDaVinheta)->setBaseMap(s_TexturaDaVinheta);
            (*s_MaterialDaVinheta)->setBaseColor(Color(1, 1, 1, 1));
            (*s_MaterialDaVinheta)->setQueue(1000);
        }
        m_Vinheta = SceneObject::create("Vinheta dos adesivos", m_Camera.get());
        const Ref<MeshRenderer> quadro = MeshRenderer::addTo(*m_Vinheta, primitives::quad(), {s_MaterialDaVinheta});
        quadro->setShadowMode(ShadowMode::Off);
        quadro->setReceivesShadows(false);
    }
    m_Vinheta->transform()->setParent(m_Camera->transform(), Keep::Local);
    // Set on each call because CamadaLivre may pick another layer next time.
    m_Vinheta->setLayer(m_CamadaDaMoto);
    m_Vinheta->setActive(true);
}

} // namespace KelsaVadarez
