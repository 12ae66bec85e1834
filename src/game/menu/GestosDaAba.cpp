// The sticker editor's gestures on the flat helmet: one finger selects and drags, two pinch, the frame's handles
// size and turn, and the wheel sizes, or turns with Shift.
#include "game/menu/AbaDeCapacetes.h"

#include "engine/input/Keyboard.h"
#include "engine/ui/PointerEvent.h"
#include "game/menu/showcase/PreviaDeCapacete.h"
#include "game/workshop/screen/ToqueDosAdesivos.h"

#include <cmath>

namespace KelsaMenu {
namespace {

using Fase = KelsaVadarez::ToqueDosAdesivos::Fase;
using Papel = KelsaVadarez::ToqueDosAdesivos::Papel;

// Measured on the screen; Margem turns it into the preview's own units before Dentro uses it.
constexpr float k_MargemDoToque = 14;
// Screen distance a handle's finger must pass before it counts as a drag; squared where it is
// compared, to spare the root.
constexpr float k_ZonaDaAlca = 6;
// Lowest and highest Tamanho that the pinch, the size handle and the wheel may leave behind.
constexpr float k_Menor = 0.03f;
constexpr float k_Maior = 0.35f;
// Factor for one wheel step: two steps up take a size of 0.1 to 0.1 * 1.08 * 1.08, about 0.117.
constexpr float k_PassoDaRodinha = 1.08f;
constexpr float k_GiroDaRodinha = 5;

float AnguloDe(Vec2 d) {
    return math::atan2Deg(d.y, d.x);
}

} // namespace

// Leaves m_DedoPrincipal as it was; with the gesture at Nenhum, ToqueNaAlca no longer takes that
// finger for a handle's.
void AbaDeCapacetes::TerminarGesto() {
    m_Gesto = Gesto::Nenhum;
    m_Dedos.clear();
    m_Moveu = false;
}

// At 200 pixels per metre the margin is 14 / 200 = 0.07. The floor of 1 prevents a division by
// zero when there is no preview or its scale is 0.
float AbaDeCapacetes::Margem() const {
    return k_MargemDoToque / std::max(1.0f, m_Previa ? m_Previa->PixelsPorMetro() : 0.0f);
}

// Turns the point back by the sticker's own angle, so the test is against an upright box. With
// Giro 90 and a point at (0, 1) from the centre, the turned point is (1, 0) and is measured
// against the half width.
bool AbaDeCapacetes::Dentro(const Adesivo& adesivo, Vec2 p, float margem) const {
    const Vec2 d = p - adesivo.Centro;
    const Vec2 meia = adesivo.MeiaMedida();
    const float a = -adesivo.Giro * math::kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    return std::abs(d.x * c - d.y * s) <= meia.x + margem && std::abs(d.x * s + d.y * c) <= meia.y + margem;
}

std::shared_ptr<AbaDeCapacetes::Adesivo> AbaDeCapacetes::AdesivoEm(Vec2 p, float margem) const {
    // The last added is drawn on top.
    for (auto it = m_Adesivos.rbegin(); it != m_Adesivos.rend(); ++it)
        if (*it && NaVista(**it) && Dentro(**it, p, margem)) return *it;
    return nullptr;
}

// Needs two entries in m_Dedos: DoisDedos runs when there are two, and Arrastou checks the count
// first.
void AbaDeCapacetes::PegarDoisDedos(Vec2& p0, Vec2& p1) const {
    auto it = m_Dedos.begin();
    p0 = it->second;
    p1 = std::next(it)->second;
}

// Nothing gets past here unless a sticker is being edited on a flat preview, and the handlers
// below rely on that when they use m_Previa unchecked. The wheel is sorted out before the part, so
// it works over a handle too.
void AbaDeCapacetes::AoTocar(int papel, int fase, const PointerEvent& e) {
    if (!m_Editando || !m_Previa || !m_Previa->Em2D()) return;
    if (Fase(fase) == Fase::Rodinha) return Rodinha(e);
    if (Papel(papel) == Papel::Area) return ToqueNaArea(fase, e);
    if (Papel(papel) == Papel::Tamanho || Papel(papel) == Papel::Giro) ToqueNaAlca(papel, fase, e);
}

void AbaDeCapacetes::ToqueNaArea(int fase, const PointerEvent& e) {
    switch (Fase(fase)) {
    case Fase::Desceu:
        // While a handle is held, a finger landing on the area is not even recorded, so its later
        // drags and release are ignored as well.
        if (m_Gesto == Gesto::Tamanho || m_Gesto == Gesto::Giro) return;
        m_Dedos[e.id] = e.position;
        if (m_Dedos.size() == 1)
            UmDedo(e.id, e.position);
        else if (m_Dedos.size() == 2)
            DoisDedos();
        return;
    case Fase::Arrastou: {
        const auto dedo = m_Dedos.find(e.id);
        if (dedo == m_Dedos.end()) return;
        dedo->second = e.position;
        // Past the dead zone any recorded finger moves the gesture on; before it, only the main
        // finger can start the movement.
        if (m_Moveu) return Arrastou(e.id);
        if (e.id != m_DedoPrincipal) return;
        if ((e.position - m_ToqueInicial).lengthSquared() <= k_ZonaMorta * k_ZonaMorta) return;
        m_Moveu = true;
        // Taken again here, so the sticker does not jump by the dead zone.
        Vec2 p;
        if (m_Gesto == Gesto::Mover && m_AdesivoAtual && m_Previa->TelaParaVista(e.position, p))
            m_Pega = p - m_AdesivoAtual->Centro;
        return;
    }
    case Fase::Terminou:
    case Fase::Subiu:
        // A finger that was never recorded erases nothing and ends nothing.
        if (!m_Dedos.erase(e.id)) return;
        if (m_Dedos.empty())
            Soltou();
        else if (m_Gesto == Gesto::Pinca)
            UmDedoContinuando();
        return;
    default: return;
    }
}

// The selected sticker is tried first, so it can be dragged even where another one covers it. Only
// when the finger misses it is the topmost sticker there selected.
void AbaDeCapacetes::UmDedo(int id, Vec2 tela) {
    m_DedoPrincipal = id;
    m_ToqueInicial = tela;
    m_Moveu = false;
    Vec2 p;
    if (!m_Previa->TelaParaVista(tela, p)) {
        m_Gesto = Gesto::Nenhum;
        return;
    }
    const float margem = Margem();
    if (!(m_AdesivoAtual && NaVista(*m_AdesivoAtual) && Dentro(*m_AdesivoAtual, p, margem))) {
        const std::shared_ptr<Adesivo> topo = AdesivoEm(p, margem);
        if (!topo) {
            // Nothing is deselected yet: Soltou does that, and only if the finger lifts without
            // having moved.
            m_Gesto = Gesto::Fora;
            return;
        }
        Selecionar(topo);
    }
    m_Gesto = Gesto::Mover;
    // Keeps the finger's offset from the centre: grabbed at 0.30 with the centre at 0.25, it is
    // 0.05, so a finger at 0.40 puts the centre at 0.35.
    m_Pega = p - m_AdesivoAtual->Centro;
}

void AbaDeCapacetes::DoisDedos() {
    Vec2 p0, p1;
    PegarDoisDedos(p0, p1);
    // A pinch has no dead zone, and two fingers off the sticker do not count as the tap that
    // deselects.
    m_Moveu = true;
    // Kept in screen units, like the later distances it divides; the floor of 1 covers two fingers
    // on the same spot.
    m_DistanciaNoInicio = std::max(1.0f, (p1 - p0).length());
    m_AnguloNoInicio = AnguloDe(p1 - p0);
    if (m_AdesivoAtual && NaVista(*m_AdesivoAtual)) {
        m_Gesto = Gesto::Pinca;
        m_TamanhoNoInicio = m_AdesivoAtual->Tamanho;
        m_GiroNoInicio = m_AdesivoAtual->Giro;
    } else {
        m_Gesto = Gesto::Fora;
    }
}

void AbaDeCapacetes::Arrastou(int id) {
    if (!m_AdesivoAtual) return;
    Adesivo& adesivo = *m_AdesivoAtual;
    if (m_Gesto == Gesto::Pinca) {
        if (m_Dedos.size() < 2) return;
        Vec2 p0, p1;
        PegarDoisDedos(p0, p1);
        const Vec2 d = p1 - p0;
        // Scales from the size at the start, not the last one, so errors do not add up: 0.10 with
        // the fingers going from 200 to 300 apart gives 0.15.
        adesivo.Tamanho =
            std::clamp(m_TamanhoNoInicio * std::max(1.0f, d.length()) / m_DistanciaNoInicio, k_Menor, k_Maior);
        // Angles from atan2 jump at 180 degrees: going from 170 to -170 subtracts to -340 for a
        // turn of 20, so the difference passes through Normalizar before it is added.
        adesivo.Giro = Imantar(m_GiroNoInicio + Normalizar(AnguloDe(d) - m_AnguloNoInicio), 3);
        Prender(adesivo);
        SincronizarBarras(adesivo);
        MudouOAdesivo();
    } else if (m_Gesto == Gesto::Mover && id == m_DedoPrincipal) {
        Vec2 p;
        // ToqueNaArea has already stored this finger's position, so the lookup adds no entry.
        if (!m_Previa->TelaParaVista(m_Dedos[id], p)) return;
        adesivo.Centro = p - m_Pega;
        Prender(adesivo);
        MudouOAdesivo();
    }
}

// After a pinch loses a finger, a remaining one carries on as a drag. The grab offset is taken
// anew so the sticker does not jump, and m_Moveu stays true so the release still recomposes.
void AbaDeCapacetes::UmDedoContinuando() {
    const auto& [id, tela] = *m_Dedos.begin();
    m_DedoPrincipal = id;
    m_ToqueInicial = tela;
    m_Moveu = true;
    Vec2 p;
    if (m_AdesivoAtual && m_Previa->TelaParaVista(tela, p)) {
        m_Gesto = Gesto::Mover;
        m_Pega = p - m_AdesivoAtual->Centro;
    } else {
        m_Gesto = Gesto::Fora;
    }
}

void AbaDeCapacetes::Soltou() {
    // Copied first, because TerminarGesto resets both.
    const Gesto gesto = m_Gesto;
    const bool moveu = m_Moveu;
    TerminarGesto();
    // A tap outside clears the selection; a drag that began outside keeps it.
    if (gesto == Gesto::Fora && !moveu && m_AdesivoAtual) return Selecionar(nullptr);
    const bool editou =
        gesto == Gesto::Mover || gesto == Gesto::Pinca || gesto == Gesto::Tamanho || gesto == Gesto::Giro;
    if (editou && (moveu || m_RecomporPendente)) Recompor();
}

void AbaDeCapacetes::ToqueNaAlca(int papel, int fase, const PointerEvent& e) {
    // A finger already on the area keeps the gesture there.
    const bool naArea = m_Dedos.contains(e.id);
    // A finger landing on a handle while another is on the area joins it as a second finger, so a
    // pinch may start on top of a handle.
    if ((Fase(fase) == Fase::Desceu && !m_Dedos.empty()) || (Fase(fase) != Fase::Desceu && naArea))
        return ToqueNaArea(fase, e);
    const bool daAlca = e.id == m_DedoPrincipal && (m_Gesto == Gesto::Tamanho || m_Gesto == Gesto::Giro);
    // Handled before the position is converted, so the gesture ends even when the finger lifts
    // where TelaParaVista fails.
    if (Fase(fase) == Fase::Terminou || Fase(fase) == Fase::Subiu) {
        if (daAlca) Soltou();
        return;
    }
    Vec2 p;
    if (!m_AdesivoAtual || !m_Previa->TelaParaVista(e.position, p)) return;
    Adesivo& adesivo = *m_AdesivoAtual;
    if (Fase(fase) == Fase::Desceu) {
        if (m_Gesto != Gesto::Nenhum) return;
        m_Gesto = Papel(papel) == Papel::Tamanho ? Gesto::Tamanho : Gesto::Giro;
        m_DedoPrincipal = e.id;
        m_ToqueInicial = e.position;
        m_Moveu = false;
        m_TamanhoNoInicio = adesivo.Tamanho;
        m_DistanciaNoInicio = std::max(0.001f, (p - adesivo.Centro).length());
        return;
    }
    if (Fase(fase) != Fase::Arrastou || !daAlca) return;
    if (!m_Moveu) {
        if ((e.position - m_ToqueInicial).lengthSquared() <= k_ZonaDaAlca * k_ZonaDaAlca) return;
        m_Moveu = true;
        // Measured again once the dead zone is passed, so the first ratio is 1 and the size does
        // not jump.
        m_TamanhoNoInicio = adesivo.Tamanho;
        m_DistanciaNoInicio = std::max(0.001f, (p - adesivo.Centro).length());
    }
    const Vec2 d = p - adesivo.Centro;
    if (m_Gesto == Gesto::Giro) {
        // A finger along +y from the centre reads 90, which is a turn of 0. Almost on the centre
        // the direction means nothing, so the angle stays.
        if (d.lengthSquared() > 1e-8f) adesivo.Giro = Imantar(AnguloDe(d) - 90, 4);
    } else {
        adesivo.Tamanho = std::clamp(m_TamanhoNoInicio * d.length() / m_DistanciaNoInicio, k_Menor, k_Maior);
    }
    Prender(adesivo);
    SincronizarBarras(adesivo);
    MudouOAdesivo();
}

// Acts only with the pointer over the selected sticker. Sizing follows the amount scrolled, while
// turning is a fixed 5 degrees by its sign alone.
void AbaDeCapacetes::Rodinha(const PointerEvent& e) {
    const float passos = e.wheel.y;
    if (std::abs(passos) < 0.01f || !m_AdesivoAtual || !NaVista(*m_AdesivoAtual)) return;
    Vec2 p;
    if (!m_Previa->TelaParaVista(e.position, p) || !Dentro(*m_AdesivoAtual, p, Margem())) return;
    Adesivo& adesivo = *m_AdesivoAtual;
    if (Keyboard::shiftHeld())
        adesivo.Giro = Normalizar(adesivo.Giro + (passos >= 0 ? k_GiroDaRodinha : -k_GiroDaRodinha));
    else
        adesivo.Tamanho = std::clamp(adesivo.Tamanho * std::pow(k_PassoDaRodinha, passos), k_Menor, k_Maior);
    Prender(adesivo);
    SincronizarBarras(adesivo);
    MudouOAdesivo();
}

} // namespace KelsaMenu
