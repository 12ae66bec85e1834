/*
 * Carries what the bike displays have in common. Atualizar reads the bike once into a Leitura,
 * hands it to the Desenhar of the concrete display and then sets the strength of the glass on top;
 * without a root or a bike it does nothing. The free functions turn revs, minutes and kilometres
 * into needle positions and text, and keep no state, so the caller holds the last value.
 */
#include "game/hud/panels/Mostrador.h"

#include "engine/ui/Ui.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/hud/Grafico.h"
#include "game/hud/panels/PainelDaMoto.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaPainel {
namespace {

// How much light the cover throws back: the sky along its top and the band across it, by day.
constexpr float k_Ceu = 0.1f, k_Faixa = 0.05f;
/// The share of it that goes at night.
constexpr float k_VidroANoite = 0.7f;

} // namespace

using KelsaBikeIntegration::CambioDaMoto;
using KelsaBikeIntegration::MotorEstragado;
using KelsaLuzes::Pisca;

// kmh is declared first in Leitura and so is set before neutro and marcha, which use it.
Leitura::Leitura(Ref<Moto> moto, Ref<LuzesDaMoto> luzes)
    : kmh(PainelDaMoto::Kmh(moto)), neutro(CambioDaMoto::EmNeutro(moto->Controlador(), kmh)),
      marcha(CambioDaMoto::TextoDaMarcha(moto->Controlador(), kmh)), estragado(MotorEstragado::Estragado(moto)),
      injecao(MotorEstragado::LuzDaInjecao(moto)) {
    if (!luzes) return;
    // In the dark half of a flash this is Nenhum, so both arrows are out; Alerta lights both.
    const Pisca pisca = luzes->PiscaAceso() ? luzes->EstadoDoPisca() : Pisca::Nenhum;
    setaEsquerda = pisca == Pisca::Esquerda || pisca == Pisca::Alerta;
    setaDireita = pisca == Pisca::Direita || pisca == Pisca::Alerta;
    farol = luzes->FarolLigado();
    alto = luzes->FarolAlto();
}

// A face of 0.15 m becomes 150 units here.
Mostrador::Mostrador(std::string nome, const Lugar& lugar) : m_Face(lugar.face / k_Mm) {
    const Ref<Canvas> canvas = ui::worldCanvas(lugar.pai, std::move(nome), m_Face, lugar.escala);
    canvas->setBacklit(true);
    m_Raiz = canvas->object();
    m_Raiz->transform()->setLocalPose(lugar.local.position, lugar.local.rotation);
}

void Mostrador::Mostrar(bool mostrar) {
    if (m_Raiz) m_Raiz->setActive(mostrar);
}

void Mostrador::Apagar() {
    if (m_Raiz) destroy(m_Raiz);
}

void Mostrador::Atualizar(Ref<Moto> moto, Ref<LuzesDaMoto> luzes) {
    if (!m_Raiz || !moto) return;
    Desenhar(moto, Leitura(moto, luzes));
    // Made after the display's own parts, so that it lies over them all.
    if (!m_Vidro) m_Vidro = KelsaHud::Grafico<VidroDoPainel>("Vidro", m_Raiz, {}, m_Face, Color::white());
    // Full night leaves 0.3 of the reflection.
    m_Vidro->SetForca(1 - k_VidroANoite * KelsaClima::SistemaClimatico::FatorDeNoite());
}

void VidroDoPainel::buildMesh(UiMesh& vh) {
    const Rect r = rect();
    const auto branco = [this](float alfa) { return Color32(Color::white().withAlpha(alfa * m_Forca)); };
    // The sky along the top, gone by the middle.
    const float meio = r.y + 0.45f * r.height;
    const int a = vh.addVertex({r.x, meio}, branco(0)), b = vh.addVertex({r.x, r.yMax()}, branco(k_Ceu));
    const int c = vh.addVertex({r.xMax(), r.yMax()}, branco(k_Ceu)), d = vh.addVertex({r.xMax(), meio}, branco(0));
    vh.addTriangle(a, b, c);
    vh.addTriangle(a, c, d);
    // A soft band rising to the right, brightest along its middle line.
    const float largura = 0.16f * r.width, inclinacao = 0.35f * r.width;
    // Puts the middle of the slanted line at 52% of the width: on a width of 150 it runs from
    // 51.75 to 104.25.
    const float x = r.x + 0.52f * r.width - inclinacao / 2;
    for (const float lado : {-1.0f, 1.0f}) {
        const int p = vh.addVertex({x, r.y}, branco(k_Faixa));
        const int q = vh.addVertex({x + inclinacao, r.yMax()}, branco(k_Faixa));
        const int s = vh.addVertex({x + inclinacao + lado * largura / 2, r.yMax()}, branco(0));
        const int t = vh.addVertex({x + lado * largura / 2, r.y}, branco(0));
        vh.addTriangle(p, q, s);
        vh.addTriangle(p, s, t);
    }
}

float Varredura(float decorrido, float duracao) {
    // Peaks at half the duration, 0.35 s by default; the clamp holds the result near 0 once the
    // time is over.
    return std::sin(math::clamp01(decorrido / duracao) * math::kPi);
}

float SeguirGiro(float atual, float alvo) {
    // Shares of the scale per second: a full rise takes about 0.22 s, a full fall 0.36 s.
    return math::moveTowards(atual, alvo, Time::delta() * (alvo > atual ? 4.5f : 2.8f));
}

float AmortecerGiro(float atual, float alvo) {
    // The exponential makes the lag independent of the frame rate: 1/16 s closes 63% of the gap,
    // in one frame or in many.
    return math::lerp(atual, alvo, 1 - std::exp(-16 * Time::delta()));
}

float FracaoDoGiro(Ref<SomDoMotor> som, float fimDaEscala) {
    return som ? math::clamp01(som->Rpm() / fimDaEscala) : 0;
}

int ModuloDia(int minuto) {
    constexpr int k_MinutosDoDia = 1440;
    // The remainder keeps its sign in C++: -10 gives -10, then 1430, which is 23:50.
    return (minuto % k_MinutosDoDia + k_MinutosDoDia) % k_MinutosDoDia;
}

int MinutosDoMundo() {
    return ModuloDia(math::floorToInt(KelsaClima::SistemaClimatico::HoraAtual() * 60));
}

int HoraDeDoze(int hora) {
    // Hours 0 and 12 both give 12, and 13 gives 1.
    return (hora + 11) % 12 + 1;
}

std::string Relogio24(int minuto) {
    return fmt::format("{:02}:{:02}", minuto / 60, minuto % 60);
}

std::string Relogio12(int minuto) {
    return fmt::format("{}:{:02}", HoraDeDoze(minuto / 60), minuto % 60);
}

int64_t Contagem(double km, int porKm) {
    // The small addition keeps a sum such as 0.29999999999 km from showing as 2 tenths instead of
    // 3.
    return math::toInt64(math::max(0, km) * porKm + 1e-7);
}

} // namespace KelsaPainel
