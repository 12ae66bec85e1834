// Editing stickers on the vehicle itself: the overlay behind the panel, the frame with its ghost and handles that
// follows the selected sticker, and the gestures of fingers, mouse buttons and the wheel.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/input/Keyboard.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/camera/CameraDaVadarez.h"
#include "game/workshop/screen/ToqueDosAdesivos.h"

#include <cmath>

namespace KelsaVadarez {
namespace {

using Pagina = PainelDaVadarez::Pagina;
using Gesto = PainelDaVadarez::GestoDoAdesivo;
using Fase = ToqueDosAdesivos::Fase;
using Papel = ToqueDosAdesivos::Papel;

// Degrees per radian: multiplying turns an atan2 result into degrees, dividing turns Giro back
// into radians.
constexpr float kGrau = 57.29578f;
constexpr float k_MargemDoToque = 14;

// Pointers with these two ids pan the view. ToqueNaArea keeps them out of m_Dedos, so they can
// never become half of a pinch.
bool EhPanoramica(int ponteiro) {
    return ponteiro == -2 || ponteiro == -3;
}

// The hit margin is fixed in screen pixels and shrinks in metres as the camera zooms in: at 700
// pixels per metre it is 14 / 700 = 0.02 m. The floor of 1 prevents a division by zero.
float MargemEmMetros(const CameraDaVadarez& cam) {
    return k_MargemDoToque / std::max(cam.PixelsPorMetro(), 1.0f);
}

} // namespace

// ---- The overlay ---------------------------------------------------------------------------------------------------

void PainelDaVadarez::ConstruirEditorDeAdesivos() {
    // Builds the overlay once. Later calls return here, as does a call made before the root
    // exists.
    if (m_EditorDeAdesivos || !m_Raiz) return;
    m_EditorDeAdesivos = ui::node(m_Raiz.get(), "Editor de adesivos", Placement::fill());
    // First among its siblings, so the panel's own controls lie above the full-screen area and get
    // their touches first.
    m_EditorDeAdesivos->transform()->setFirstSibling();

    const Ref<Picture> area = ui::panel(m_EditorDeAdesivos.get(), "Area", Placement::fill(), Color(0, 0, 0, 0));
    area->setTouchable(true);
    const Ref<ToqueDosAdesivos> toque = area->object()->add<ToqueDosAdesivos>();
    toque->Qual = Papel::Area;
    toque->Aviso = {this, [this](int papel, int fase, const PointerEvent& e) { AoTocar(papel, fase, e); }};

    // Anchored at the bottom left so that PorAMoldura can set its position straight from screen
    // coordinates. Ghost, borders and handles are children and therefore move, stretch and turn
    // with it. The 100 by 100 size only lasts until the first placement.
    m_MolduraDoAdesivo = ui::node(m_EditorDeAdesivos.get(), "Moldura",
                                  Placement::at(anchor::kBottomLeft, anchor::kCenter, {}, {100, 100}));
    const Ref<UiRect> fantasma = ui::node(m_MolduraDoAdesivo.get(), "Fantasma", Placement::fill());
    m_Fantasma = fantasma->object()->add<RawPicture>();
    m_Fantasma->setColor(Color(1, 1, 1, 0.4f));
    m_Fantasma->setTouchable(false);
    Borda({0, 1}, {1, 1}, {0, -1.5f}, {0, 1.5f});
    Borda({0, 0}, {1, 0}, {0, -1.5f}, {0, 1.5f});
    Borda({0, 0}, {0, 1}, {-1.5f, 0}, {1.5f, 0});
    Borda({1, 0}, {1, 1}, {-1.5f, 0}, {1.5f, 0});
    const Ref<Picture> haste = ui::panel(m_MolduraDoAdesivo.get(), "Haste",
                                         Placement::at({0.5f, 1}, {0.5f, 0}, {}, {3, 46}), Color(1, 1, 1, 0.85f));
    haste->setTouchable(false);
    // The handle's centre is 76 units above the frame and its radius is 32, so its lower edge is
    // at 44. The 46 unit stem therefore reaches just under it.
    Alca("Alca do giro", {0.5f, 1}, {0, 76}, k_Destaque, int(Papel::Giro));
    Alca("Alca do tamanho", {1, 0}, {0, 0}, k_Laranja, int(Papel::Tamanho));

    m_EditorDeAdesivos->object()->setActive(false);
    if (const Ref<CameraDaVadarez> cam = CameraDosAdesivos()) {
        // Removing before adding leaves a single subscription even if this camera already had the
        // handler.
        cam->Moveu2D.remove(this, &PainelDaVadarez::AoMoverACamera2D);
        cam->Moveu2D.add(this, &PainelDaVadarez::AoMoverACamera2D);
    }
}

// The anchors span one whole side, so the line follows the frame's size, and the corner offsets
// give only its thickness. With offsets of -1.5 and 1.5 the line is 3 units thick and its shadow
// 6.6. The shadow is created first so that it lies underneath.
Ref<UiRect> PainelDaVadarez::Borda(Vec2 ancoraMin, Vec2 ancoraMax, Vec2 cantoMin, Vec2 cantoMax) {
    const Ref<Picture> sombra =
        ui::panel(m_MolduraDoAdesivo.get(), "Sombra",
                  Placement::between(ancoraMin, ancoraMax, cantoMin * 2.2f, cantoMax * 2.2f), Color(0, 0, 0, 0.55f));
    sombra->setTouchable(false);
    const Ref<Picture> borda = ui::panel(m_MolduraDoAdesivo.get(), "Borda",
                                         Placement::between(ancoraMin, ancoraMax, cantoMin, cantoMax), Color::white());
    borda->setTouchable(false);
    return borda->uiRect();
}

// A 64 unit white disc with a coloured one inset by 6, which leaves a white ring. Only the outer
// disc takes touches, because it carries the component that reports to AoTocar.
Ref<UiRect> PainelDaVadarez::Alca(std::string_view nome, Vec2 ancora, Vec2 posicao, Color cor, int papel) {
    const Ref<Picture> alca =
        ui::picture(m_MolduraDoAdesivo.get(), std::string(nome),
                    Placement::at(ancora, anchor::kCenter, posicao, {64, 64}), m_Circulo, Color::white());
    alca->setTouchable(true);
    const Ref<Picture> miolo = ui::picture(alca.get(), "Miolo", Placement::fill(Insets::all(6)), m_Circulo, cor);
    miolo->setTouchable(false);
    const Ref<ToqueDosAdesivos> toque = alca->object()->add<ToqueDosAdesivos>();
    toque->Qual = Papel(papel);
    toque->Aviso = {this, [this](int p, int fase, const PointerEvent& e) { AoTocar(p, fase, e); }};
    return alca->uiRect();
}

void PainelDaVadarez::LigarEditorDeAdesivos(bool ligar) {
    if (!m_EditorDeAdesivos) return;
    if (m_EditorDeAdesivos->object()->activeSelf() != ligar) {
        m_EditorDeAdesivos->object()->setActive(ligar);
        // Once the overlay is hidden the release of a held finger may not arrive, so the gesture
        // is dropped here. This is TerminarGesto and not Soltou: nothing is deselected or rebuilt.
        if (!ligar) TerminarGesto();
    }
    m_MolduraSuja = true;
}

// Runs a postponed rebuild when its time has come, then places the frame again only if the
// camera's 2D version changed or something marked the frame dirty. Code that alters what the frame
// shows must set m_MolduraSuja, or the change stays unseen until the camera moves.
void PainelDaVadarez::AtualizarEditorDeAdesivos() {
    if (m_Pagina != Pagina::MotoAdesivos || !m_EditorDeAdesivos || !m_EditorDeAdesivos->object()->activeSelf()) return;
    if (m_RefazerPendente && Time::unscaledNow() >= m_RefazerEm) Refazer(true);
    const Ref<CameraDaVadarez> cam = CameraDosAdesivos();
    const int versao = cam ? cam->Versao2D() : -1;
    if (versao != m_VersaoDaMoldura || m_MolduraSuja) {
        m_MolduraSuja = false;
        m_VersaoDaMoldura = versao;
        if (cam)
            PorAMoldura(*cam);
        else if (m_MolduraDoAdesivo)
            m_MolduraDoAdesivo->object()->setActive(false);
    }
}

// Places the frame as soon as the camera reports a move, so that it does not trail behind the
// view. Storing the version and clearing the dirty flag keeps AtualizarEditorDeAdesivos from
// repeating the work.
void PainelDaVadarez::AoMoverACamera2D() {
    if (m_Pagina != Pagina::MotoAdesivos || !m_EditorDeAdesivos || !m_EditorDeAdesivos->object()->activeSelf()) return;
    const Ref<CameraDaVadarez> cam = CameraDosAdesivos();
    if (!cam) return;
    m_MolduraSuja = false;
    m_VersaoDaMoldura = cam->Versao2D();
    PorAMoldura(*cam);
}

void PainelDaVadarez::PorAMoldura(CameraDaVadarez& cam) {
    if (!m_MolduraDoAdesivo) return;
    const AdesivoDaMoto* a = m_AdesivoAtual.get();
    // The frame needs a selected sticker, a camera in 2D and a sticker that belongs to the view on
    // display.
    const bool mostra = a && cam.Em2D() && a->QualVista() == int(m_VistaDosAdesivos);
    if (m_MolduraDoAdesivo->object()->activeSelf() != mostra) m_MolduraDoAdesivo->object()->setActive(mostra);
    if (!mostra) return;
    // Camera results are in screen pixels, while the frame is laid out in canvas units, hence the
    // division by s. A half width of 0.1 m at 500 pixels per metre and scale 2 gives 2 * 0.1 * 500
    // / 2 = 50 units.
    const float s = m_Canvas && m_Canvas->scaleFactor() > 0.01f ? m_Canvas->scaleFactor() : 1;
    const Vec2 meia = a->MeiaMedida();
    const float ppm = cam.PixelsPorMetro();
    m_MolduraDoAdesivo->setPosition(cam.VistaParaTela(a->Centro) / s);
    m_MolduraDoAdesivo->setSize({2 * meia.x * ppm / s, 2 * meia.y * ppm / s});
    m_MolduraDoAdesivo->transform()->setLocalRotation(Quat::euler(0, 0, a->Giro));

    if (!m_Fantasma) return;
    const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo();
    const Asset<Texture> textura = adesivos ? adesivos->TexturaDe(a) : nullptr;
    // The ghost shows during a gesture, or for as long as m_ForaDaLataria is set. Otherwise its
    // texture is let go as well.
    const bool fantasma = textura && (m_Gesto != Gesto::Nenhum || m_ForaDaLataria);
    m_Fantasma->setTexture(fantasma ? textura : nullptr);
    m_Fantasma->setEnabled(fantasma);
    // A rectangle that starts at 1 with width -1 reads the texture from right to left, which
    // mirrors the ghost like the sticker.
    m_Fantasma->setUv(a->Espelhar ? Rect(1, 0, -1, 1) : Rect(0, 0, 1, 1));
}

void PainelDaVadarez::VigiarBarra(const Ref<Slider>& barra) {
    if (!barra) return;
    // getOrAdd lets the same slider be passed again without stacking a second listener.
    const Ref<ToqueDosAdesivos> toque = barra->object()->getOrAdd<ToqueDosAdesivos>();
    toque->Qual = Papel::Barra;
    toque->Aviso = {this, [this](int papel, int fase, const PointerEvent& e) { AoTocar(papel, fase, e); }};
}

// ---- Dispatch ------------------------------------------------------------------------------------------------------

void PainelDaVadarez::AoTocar(int papel, int fase, const PointerEvent& e) {
    // Sliders come before the camera and page checks, so a release clears m_BarraApertada even if
    // the page changed while the slider was held.
    if (Papel(papel) == Papel::Barra) {
        if (Fase(fase) == Fase::Desceu) m_BarraApertada = true;
        if (Fase(fase) == Fase::Subiu) m_BarraApertada = false;
        return;
    }
    const Ref<CameraDaVadarez> cam = CameraDosAdesivos();
    if (!cam || !cam->Em2D() || m_Pagina != Pagina::MotoAdesivos || !TemVeiculo()) return;
    // The wheel is handled before the roles are told apart, so it acts the same over a handle as
    // over the area.
    if (Fase(fase) == Fase::Rodinha) return Rodinha(*cam, e);
    if (Papel(papel) == Papel::Tamanho || Papel(papel) == Papel::Giro) return ToqueNaAlca(*cam, papel, fase, e);
    ToqueNaArea(*cam, fase, e);
}

// Over the selected sticker the wheel resizes it, or turns it while Shift is held; anywhere else
// it zooms the view around the pointer. Turning goes in steps of 5 degrees whatever the wheel's
// strength, while size grows by powers: s = 2 gives 1.08 * 1.08 = 1.1664 times.
void PainelDaVadarez::Rodinha(CameraDaVadarez& cam, const PointerEvent& e) {
    const float s = e.wheel.y;
    if (std::abs(s) < 0.01f) return;
    Vec2 p;
    AdesivoDaMoto* a = m_AdesivoAtual.get();
    if (a && a->QualVista() == int(m_VistaDosAdesivos) && cam.TelaParaVista(e.position, p) &&
        Dentro(*a, p, MargemEmMetros(cam))) {
        if (Keyboard::held(Key::LeftShift) || Keyboard::held(Key::RightShift))
            a->Giro = Normalizar(a->Giro + (s >= 0 ? 5.0f : -5.0f));
        else
            a->Tamanho = std::clamp(a->Tamanho * std::pow(1.08f, s), AdesivoDaMoto::k_Menor, TamanhoMaximo());
        SincronizarBarras(*a);
        Refazer(false);
        m_SalvarMotoAte = Time::unscaledNow() + 0.5f;
        return;
    }
    cam.Aproximar2D(std::pow(1.15f, s), e.position);
}

// ---- Fingers on the area ------------------------------------------------------------------------------------------

void PainelDaVadarez::ToqueNaArea(CameraDaVadarez& cam, int fase, const PointerEvent& e) {
    const bool panoramica = EhPanoramica(e.id);
    const auto dedo = std::ranges::find_if(m_Dedos, [&](const auto& par) { return par.first == e.id; });
    switch (Fase(fase)) {
    case Fase::Desceu:
        if (panoramica) {
            if (!m_Dedos.empty()) return;
            m_Gesto = Gesto::Vista;
            m_DedoPrincipal = e.id;
            // Panning has no dead zone, so it counts as moved from the start.
            m_Moveu = true;
            return;
        }
        // A handle gesture in progress keeps control; fingers landing on the area meanwhile are
        // not recorded.
        if (m_Gesto == Gesto::Tamanho || m_Gesto == Gesto::Giro) return;
        if (dedo != m_Dedos.end()) return;
        m_Dedos.emplace_back(e.id, e.position);
        if (m_Dedos.size() == 1)
            UmDedo(cam, e.id, e.position);
        else if (m_Dedos.size() == 2)
            DoisDedos(cam);
        return;
    case Fase::Arrastou:
        if (panoramica) {
            if (m_Gesto == Gesto::Vista && e.id == m_DedoPrincipal) cam.Arrastar2D(e.movement);
            return;
        }
        if (dedo == m_Dedos.end()) return;
        // Stored before the dead zone test, so that a pinch reads current positions for both
        // fingers.
        dedo->second = e.position;
        if (m_Moveu) return Arrastou(cam, e);
        if (e.id == m_DedoPrincipal && (e.position - m_ToqueInicial).lengthSquared() > k_ZonaMorta * k_ZonaMorta) {
            m_Moveu = true;
            Vec2 p;
            // The grip is taken again where the finger leaves the dead zone. With the grip from
            // the first touch, the sticker would jump by the distance already travelled.
            if (m_Gesto == Gesto::Mover && m_AdesivoAtual && cam.TelaParaVista(e.position, p))
                m_Pega = p - m_AdesivoAtual->Centro;
        }
        return;
    case Fase::Terminou:
    // Both phases end a finger. If both arrive for one finger, the second no longer finds it in
    // m_Dedos and does nothing.
    case Fase::Subiu: {
        if (panoramica) {
            if (e.id == m_DedoPrincipal && m_Dedos.empty()) TerminarGesto();
            return;
        }
        if (dedo == m_Dedos.end()) return;
        m_Dedos.erase(dedo);
        if (m_Dedos.empty()) return Soltou();
        // Lifting a finger out of a two-finger gesture hands over to the oldest one still held,
        // even if two remain.
        if (m_Gesto == Gesto::Pinca || m_Gesto == Gesto::ZoomDaVista) {
            const auto [resta, onde] = m_Dedos.front();
            UmDedoContinuando(cam, resta, onde);
        }
        return;
    }
    default: return;
    }
}

// The selected sticker is tested first, so it can be dragged even where another one covers it.
// Only then is the sticker under the finger looked up and selected. A touch on neither starts a
// view gesture, which Soltou treats as a deselecting tap if the finger never leaves the dead zone.
void PainelDaVadarez::UmDedo(CameraDaVadarez& cam, int dedo, Vec2 tela) {
    m_DedoPrincipal = dedo;
    m_ToqueInicial = tela;
    m_Moveu = false;
    Vec2 p;
    if (!cam.TelaParaVista(tela, p)) {
        m_Gesto = Gesto::Nenhum;
        return;
    }
    const float margem = MargemEmMetros(cam);
    if (m_AdesivoAtual && m_AdesivoAtual->QualVista() == int(m_VistaDosAdesivos) &&
        Dentro(*m_AdesivoAtual, p, margem)) {
        m_Gesto = Gesto::Mover;
        m_Pega = p - m_AdesivoAtual->Centro;
    } else if (const std::shared_ptr<AdesivoDaMoto> tocado = AdesivoEm(p, margem)) {
        if (tocado != m_AdesivoAtual) {
            // Any postponed rebuild is flushed while the previous sticker is still the current
            // one.
            DescarregarRefazer();
            Selecionar(tocado, true, true);
        }
        m_Gesto = Gesto::Mover;
        m_Pega = p - tocado->Centro;
    } else {
        m_Gesto = Gesto::Vista;
    }
    m_MolduraSuja = true;
}

// Records the starting distance, angle, size and rotation that Arrastou measures against. A
// selected sticker in this view is pinched wherever the fingers are; they need not touch it. The
// distance is at least 1 pixel because it later serves as a divisor.
void PainelDaVadarez::DoisDedos(CameraDaVadarez& cam) {
    Vec2 p0, p1;
    PegarDoisDedos(p0, p1);
    m_Moveu = true;
    const Vec2 d = p1 - p0;
    m_DistanciaNoInicio = m_DistanciaAnterior = std::max(d.length(), 1.0f);
    m_AnguloNoInicio = std::atan2(d.y, d.x) * kGrau;
    if (m_AdesivoAtual && m_AdesivoAtual->QualVista() == int(m_VistaDosAdesivos)) {
        m_Gesto = Gesto::Pinca;
        m_TamanhoNoInicio = m_AdesivoAtual->Tamanho;
        m_GiroNoInicio = m_AdesivoAtual->Giro;
    } else {
        m_Gesto = Gesto::ZoomDaVista;
    }
    m_MolduraSuja = true;
}

void PainelDaVadarez::Arrastou(CameraDaVadarez& cam, const PointerEvent& e) {
    switch (m_Gesto) {
    case Gesto::Pinca:
    case Gesto::ZoomDaVista: {
        if (m_Dedos.size() < 2) return;
        Vec2 p0, p1;
        PegarDoisDedos(p0, p1);
        const float f = std::max((p1 - p0).length(), 1.0f);
        if (m_Gesto == Gesto::ZoomDaVista) {
            // View zoom is incremental: each event applies the ratio to the previous distance,
            // around the midpoint of the fingers.
            cam.Aproximar2D(f / std::max(m_DistanciaAnterior, 1.0f), (p0 + p1) * 0.5f);
            m_DistanciaAnterior = f;
            return;
        }
        if (!m_AdesivoAtual) return;
        AdesivoDaMoto& a = *m_AdesivoAtual;
        // The pinch compares with its start instead, so clamping and rounding do not add up.
        // Fingers going from 200 to 300 pixels apart take a size of 0.2 to 0.3.
        a.Tamanho = std::clamp(f * m_TamanhoNoInicio / m_DistanciaNoInicio, AdesivoDaMoto::k_Menor, TamanhoMaximo());
        const Vec2 d = p1 - p0;
        float h = std::atan2(d.y, d.x) * kGrau - m_AnguloNoInicio;
        // Folds the difference into the range from -180 to 180, since atan2 jumps at the half
        // turn. From 170 to -170 degrees the raw difference is -340; adding 360 gives the 20
        // degrees really turned.
        h = std::clamp(h - std::floor(h / 360) * 360, 0.0f, 360.0f);
        if (h > 180) h -= 360;
        a.Giro = Imantar(m_GiroNoInicio + h, 3);
        SincronizarBarras(a);
        Refazer(false);
        m_SalvarMotoAte = Time::unscaledNow() + 0.5f;
        return;
    }
    case Gesto::Vista:
        if (e.id == m_DedoPrincipal) cam.Arrastar2D(e.movement);
        return;
    case Gesto::Mover: {
        Vec2 p;
        if (e.id != m_DedoPrincipal || !m_AdesivoAtual || !cam.TelaParaVista(e.position, p)) return;
        m_AdesivoAtual->Centro = p - m_Pega;
        Prender(*m_AdesivoAtual);
        MudouOAdesivo();
        return;
    }
    default: return;
    }
}

// Must run while m_Gesto still holds the two-finger gesture, because that decides the outcome: a
// pinch goes on as a move with a fresh grip, so the sticker does not leap to the finger, and a
// zoom goes on as a pan. m_Moveu stays true so that the final release is not taken for a tap.
void PainelDaVadarez::UmDedoContinuando(CameraDaVadarez& cam, int dedo, Vec2 tela) {
    m_DedoPrincipal = dedo;
    m_ToqueInicial = tela;
    m_Moveu = true;
    Vec2 p;
    if (m_AdesivoAtual && m_Gesto == Gesto::Pinca && cam.TelaParaVista(tela, p)) {
        m_Gesto = Gesto::Mover;
        m_Pega = p - m_AdesivoAtual->Centro;
    } else {
        m_Gesto = Gesto::Vista;
    }
}

void PainelDaVadarez::Soltou() {
    // Copied first, because TerminarGesto resets both.
    const Gesto gesto = m_Gesto;
    const bool moveu = m_Moveu;
    TerminarGesto();
    if (gesto == Gesto::Vista && !moveu) {
        if (m_AdesivoAtual) Selecionar(nullptr, true, false);
        return;
    }
    const bool mexeu =
        gesto == Gesto::Mover || gesto == Gesto::Pinca || gesto == Gesto::Tamanho || gesto == Gesto::Giro;
    // A mere tap on a sticker or handle changes nothing, so it forces a rebuild only if one was
    // already pending.
    if (mexeu && (moveu || m_RefazerPendente)) {
        Refazer(true);
        m_SalvarMotoAte = Time::unscaledNow() + 0.05f;
        if (gesto != Gesto::Giro) Redesenhar(false);
    }
    m_MolduraSuja = true;
}

// A missing finger yields a default Vec2, and the result tells whether both are real. DoisDedos
// and Arrastou make sure of two fingers beforehand.
bool PainelDaVadarez::PegarDoisDedos(Vec2& p0, Vec2& p1) const {
    p0 = m_Dedos.size() > 0 ? m_Dedos[0].second : Vec2();
    p1 = m_Dedos.size() > 1 ? m_Dedos[1].second : Vec2();
    return m_Dedos.size() >= 2;
}

// ---- Handles -------------------------------------------------------------------------------------------------------

void PainelDaVadarez::ToqueNaAlca(CameraDaVadarez& cam, int papel, int fase, const PointerEvent& e) {
    // A finger that lands on a handle while others are on the area joins them, for example as the
    // second finger of a pinch. Its later events arrive through the handle too and are sent on by
    // id.
    const bool naArea = std::ranges::any_of(m_Dedos, [&](const auto& par) { return par.first == e.id; });
    if ((Fase(fase) == Fase::Desceu && !m_Dedos.empty()) || (Fase(fase) != Fase::Desceu && naArea))
        return ToqueNaArea(cam, fase, e);
    Vec2 p;
    if (!m_AdesivoAtual || !cam.TelaParaVista(e.position, p)) return;
    AdesivoDaMoto& a = *m_AdesivoAtual;
    switch (Fase(fase)) {
    case Fase::Desceu:
        if (m_Gesto != Gesto::Nenhum) return;
        m_Gesto = Papel(papel) == Papel::Tamanho ? Gesto::Tamanho : Gesto::Giro;
        m_DedoPrincipal = e.id;
        m_Moveu = false;
        m_ToqueInicial = e.position;
        m_TamanhoNoInicio = a.Tamanho;
        m_DistanciaNoInicio = std::max((p - a.Centro).length(), 0.001f);
        m_MolduraSuja = true;
        return;
    case Fase::Arrastou: {
        if (e.id != m_DedoPrincipal || (m_Gesto != Gesto::Tamanho && m_Gesto != Gesto::Giro)) return;
        if (!m_Moveu) {
            // A dead zone of 6 pixels, compared as a square. Past it, size and distance are taken
            // afresh so that the sticker does not change size abruptly.
            if ((e.position - m_ToqueInicial).lengthSquared() <= 36) return;
            m_Moveu = true;
            m_TamanhoNoInicio = a.Tamanho;
            m_DistanciaNoInicio = std::max((p - a.Centro).length(), 0.001f);
        }
        const Vec2 d = p - a.Centro;
        if (m_Gesto == Gesto::Giro) {
            // The rotation handle sits straight above the centre, at 90 degrees when Giro is 0,
            // hence the subtraction. A pointer directly to the right gives 0 - 90 = -90. Closer
            // than 0.0001 m to the centre the direction means nothing and is ignored.
            if (d.lengthSquared() > 1e-8f) a.Giro = Imantar(std::atan2(d.y, d.x) * kGrau - 90, 4);
        } else {
            // Size follows the distance from the centre: starting at size 0.2 and 0.1 m away, a
            // pointer at 0.15 m gives 0.3.
            a.Tamanho = std::clamp(m_TamanhoNoInicio * d.length() / m_DistanciaNoInicio, AdesivoDaMoto::k_Menor,
                                   TamanhoMaximo());
        }
        SincronizarBarras(a);
        MudouOAdesivo();
        return;
    }
    case Fase::Terminou:
    case Fase::Subiu:
        if (e.id == m_DedoPrincipal && (m_Gesto == Gesto::Tamanho || m_Gesto == Gesto::Giro)) Soltou();
        return;
    default: return;
    }
}

// ---- Hit tests -----------------------------------------------------------------------------------------------------

bool PainelDaVadarez::Dentro(const AdesivoDaMoto& a, Vec2 p, float margem) {
    const Vec2 d = p - a.Centro;
    const float g = -a.Giro / kGrau;
    const float x = d.x * std::cos(g) - d.y * std::sin(g);
    const float y = d.x * std::sin(g) + d.y * std::cos(g);
    const Vec2 meia = a.MeiaMedida();
    return std::abs(x) <= meia.x + margem && std::abs(y) <= meia.y + margem;
}

std::shared_ptr<AdesivoDaMoto> PainelDaVadarez::AdesivoEm(Vec2 p, float margem) const {
    const ListaDeAdesivos* lista = ListaDoVeiculo();
    if (!lista) return nullptr;
    // Walks the list backwards, so where stickers overlap the later one wins. Null entries are
    // skipped.
    for (auto a = lista->rbegin(); a != lista->rend(); ++a)
        if (*a && (*a)->QualVista() == int(m_VistaDosAdesivos) && Dentro(**a, p, margem)) return *a;
    return nullptr;
}

// The centre may leave the bodywork rectangle by up to 0.5 m on each side: a rectangle from -1 to
// 1 allows -1.5 to 1.5.
void PainelDaVadarez::Prender(AdesivoDaMoto& a) {
    const Rect& r = m_LatariaDaVista;
    a.Centro.x = std::clamp(a.Centro.x, r.x - 0.5f, r.xMax() + 0.5f);
    a.Centro.y = std::clamp(a.Centro.y, r.y - 0.5f, r.yMax() + 0.5f);
}

// Forgets the fingers without rebuilding anything. Fingers still down are ignored until they press
// again, since their ids are gone from m_Dedos. The frame is marked dirty because its ghost
// depends on m_Gesto.
void PainelDaVadarez::TerminarGesto() {
    m_Gesto = Gesto::Nenhum;
    m_Dedos.clear();
    m_Moveu = false;
    m_MolduraSuja = true;
}

} // namespace KelsaVadarez
