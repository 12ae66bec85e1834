/*
 * Draws the phone camera's side of the screen: the render texture, the viewfinder image that shows
 * it and takes drags, the painted flip button, and the blurred still behind the phone.
 * CriarTextura has to run before MostrarOVisor, which hands the texture to the image. The nodes
 * are built once and afterwards only switched on and off.
 */
#include "game/phone/photo/SelfieDoCelular.h"

#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Snapshot.h"
#include "engine/ui/RawPicture.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/phone/shell/Pintura.h"

namespace KelsaCelular {
namespace {

using PecasDoMolejo::Ligar;

constexpr Vec2 k_VisorPadrao{720, 1280};
constexpr Vec2 k_CentroDoIcone{63.5f, 63.5f};
constexpr float k_RaioDasSetas = 50;

/// Passes drags on the viewfinder to the arm.
class ArrastoDoVisor : public Behaviour, public DragListener {
public:
    Ref<SelfieDoCelular> Selfie;

    void onDrag(PointerEvent& evento) override { Selfie->Arrastar(evento.movement); }
};

Color32 Branco(float cobertura) {
    return Pintura::Pixel(Color::white().withAlpha(cobertura));
}

Asset<Sprite> Bolinha() {
    // Coverage falls by one per pixel, from 1 at radius 47 to 0 at radius 48, which softens the
    // rim.
    return Pintura::PorPixel("Bolinha do virar", 96, [](Vec2 p) { return Branco(48 - distance(p, {47.5f, 47.5f})); });
}

/// How much of a pixel the arrowhead at that angle of the ring covers.
float Ponta(Vec2 p, float graus) {
    constexpr float tamanho = 20;
    const Vec2 rumo(math::cosDeg(graus), math::sinDeg(graus));
    const Vec2 daPonta = p - (k_CentroDoIcone + rumo * k_RaioDasSetas);
    const float aoLongo = dot(rumo, daPonta);
    if (aoLongo < -tamanho || aoLongo > 2) return 0;
    return math::clamp01((aoLongo + tamanho) / 2 - std::abs(cross(rumo, daPonta)) + 0.5f);
}

/// A camera between two curved arrows.
Asset<Sprite> IconeDeVirar() {
    return Pintura::PorPixel("Virar camera", 128, [](Vec2 p) {
        const Vec2 raio = p - k_CentroDoIcone;
        // Folding the angle into 0 to 180 lets one test draw both arcs: 25 to 150 also stands for
        // 205 to 330.
        const float meiaVolta = math::repeat(math::atan2Deg(raio.y, raio.x), 180);
        const float arco = meiaVolta > 25 && meiaVolta < 150 ? 4.5f - std::abs(raio.length() - k_RaioDasSetas) : 0;
        const bool corpo = p.x > 37 && p.x <= 89 && p.y > 45 && p.y < 78;
        const bool visor = p.x > 54 && p.x <= 72 && p.y > 75 && p.y < 84;
        const float cobertura = corpo || visor ? 1 : std::max({arco, Ponta(p, 150), Ponta(p, 330)});
        const float foraDaLente = distance(p, {63.5f, 61.5f}) - 8;
        // Coverage is zero or less within 8 pixels of the lens centre, so the minimum cuts a hole
        // in the body.
        return Branco(std::min(cobertura, foraDaLente));
    });
}

} // namespace

void SelfieDoCelular::CriarTextura(const SceneObject* visor) {
    const Ref<UiRect> area = visor ? visor->get<UiRect>() : nullptr;
    // A missing or still flat area has no usable shape, and its height is a divisor below.
    const Vec2 forma = area && area->width() > 1 && area->height() > 1 ? area->rect().size() : k_VisorPadrao;
    const int altura = std::clamp(Device::current().isMobile() ? alturaDoVisorNoCelular : alturaDoVisor, 320, 2160);
    // The area gives only the proportions: 720 by 1280 at a height of 960 makes a width of 540.
    m_Textura =
        RenderTexture::create(std::clamp(math::roundToInt(forma.x * float(altura) / forma.y), 240, 3840), altura);
    m_Textura->setName("Camera do celular");
}

void SelfieDoCelular::MostrarOVisor(const SceneObject& visor) {
    if (!m_Visor) {
        m_Visor = ui::node(&visor, "Imagem da camera")->add<RawPicture>();
        m_Visor->transform()->setFirstSibling();
        m_Visor->add<ArrastoDoVisor>()->Selfie = this;
    }
    m_Visor->setTexture(m_Textura);
    Ligar(m_Visor, true);
}

void SelfieDoCelular::AtualizarVisor() {
    // Starting at u = 1 with a width of -1 flips the picture left to right, so the front camera
    // behaves like a mirror while the texture stays unflipped.
    if (m_Visor) m_Visor->setUv(m_Frontal ? Rect(1, 0, -1, 1) : Rect(0, 0, 1, 1));
}

void SelfieDoCelular::CriarBotaoVirar() {
    if (m_BotaoVirar || !get<UiRect>()) return Ligar(m_BotaoVirar, true);
    const Ref<Picture> disco =
        ui::picture(this, "Botao Virar", Placement::at(anchor::kBottomRight, {-30, 118}, {92, 92}), Bolinha(),
                    Color::black().withAlpha(0.35f));
    ui::picture(disco, "Icone", Placement::centered({}, {64, 64}), IconeDeVirar());
    m_BotaoVirar = ui::makeButton(disco, {this, &SelfieDoCelular::Virar});
}

void SelfieDoCelular::MostrarOFundo(Camera& principal) {
    // The old still goes first, so without a graphics context the backdrop stays hidden instead of
    // showing an outdated picture.
    EsconderOFundo();
    if (!Graphics::available())
        return Log::warning("[Celular] nao deu para capturar o fundo: {}", "sem contexto grafico");
    const Asset<RenderTexture> metade = blurredSnapshot(principal, reducaoDoFundo, passesDeDesfoque);
    if (!m_ImagemDoFundo) {
        // Being the first child of the root canvas puts the still behind the whole phone; without
        // a canvas it hangs on this object.
        const Ref<Canvas> canvas = getInParent<Canvas>(Inactive::Include);
        m_ImagemDoFundo = ui::node(canvas ? canvas->root()->object() : object(), "Fundo do celular")->add<RawPicture>();
        m_ImagemDoFundo->setTouchable(false);
    }
    m_ImagemDoFundo->transform()->setFirstSibling();
    m_ImagemDoFundo->setTexture(metade);
    m_ImagemDoFundo->setColor(Color::grey(brilhoDoFundo));
    Ligar(m_ImagemDoFundo, true);
}

void SelfieDoCelular::EsconderOFundo() {
    if (m_ImagemDoFundo) m_ImagemDoFundo->setTexture(nullptr);
    Ligar(m_ImagemDoFundo, false);
}

} // namespace KelsaCelular
