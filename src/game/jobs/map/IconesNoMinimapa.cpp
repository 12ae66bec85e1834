/*
 * Keeps icons for the shared points on the minimap, in two layers. Fixed places hang from the city
 * picture and travel with it; moving points, and places that must stay at the edge, sit in the
 * window's own layer and are placed each frame. `onLateUpdate` first secures the minimap's objects
 * and both layers through `Referencias`, lays the icons out again when the points or the catalogue
 * have a new version, and then draws. If the references fail the icons are hidden, and a changed
 * picture has both layers rebuilt.
 */
#include "game/jobs/map/IconesNoMinimapa.h"

#include "engine/ui/Ui.h"
#include "framework/minimap/HalvikMarksCanvas.h"
#include "framework/minimap/HalvikMarksSystem.h"
#include "game/jobs/gps/ImagemDoMinimapa.h"
#include "game/jobs/map/IconesDoMapa.h"
#include "game/jobs/map/ObjetivoDoMapa.h"

namespace KelsaMapa {
namespace {

using minimap::HalvikMarksCanvas;
using Origem = PontoDoMapa::Origem;

// Canvas units.
constexpr float k_MargemDaBorda = 3;
constexpr float k_FolgaDaAgulha = 4; // It is this much wider than its category's icon.

// Metres beyond the window's corner, so that places show a little before they come into view and
// the radius can be up to 0.25 s old.
constexpr float k_FolgaDoRaio = 30;
constexpr float k_IntervaloDoRaio = 0.25f;
constexpr float k_SobAAgulha = 1;
constexpr float k_PassoDoRumo = 10;
// Unscaled seconds between searches for a missing minimap, doubling.
constexpr float k_PrimeiraEspera = 0.5f;
constexpr float k_EsperaMaxima = 8;

bool NoMinimapa(const IconeDoMapa& icone, const CatalogoDeIconesDoMapa& catalogo) {
    return catalogo.NoMinimapa() && icone.Ligado && icone.NoMinimapa;
}

/// Keeps an offset from the window's centre at least `margem` inside it.
Vec2 Prender(Vec2 deslocamento, Rect janela, float margem) {
    // A window of 200 by 200 with a margin of 15 allows 85 each way, so (120, -30) becomes (85,
    // -30). A window smaller than twice the margin gives a limit of 0, which puts everything at
    // its centre.
    const Vec2 limite = maxEach(janela.size() / 2 - Vec2(margem, margem), Vec2());
    return minEach(maxEach(deslocamento, -limite), limite);
}

} // namespace

void IconesNoMinimapa::onLateUpdate() {
    if (!Referencias()) return EsconderTudo();
    m_Escondido = false;
    const CatalogoDeIconesDoMapa& catalogo = CatalogoDeIconesDoMapa::Atual();
    if (IconesDoMapa::Versao() != m_VersaoDosPontos || CatalogoDeIconesDoMapa::Versao() != m_VersaoDoCatalogo)
        Distribuir();
    VestirAgulha(catalogo);
    ManterOrdem();
    DesenharLugares(catalogo);
    DesenharMoveis(catalogo);
}

bool IconesNoMinimapa::Referencias() {
    if (!m_Sistema || !m_Canvas) {
        if (Time::unscaledNow() < m_ProcurarEm) return false;
        m_Sistema = minimap::HalvikMarksSystem::Instance();
        m_Canvas = HalvikMarksCanvas::Instance();
        if (!m_Sistema || !m_Canvas) {
            // 0.5, 1, 2, 4, then every 8 s: a city without a minimap is not searched every frame.
            m_ProcurarEm =
                Time::unscaledNow() + math::min(k_EsperaMaxima, k_PrimeiraEspera * float(1 << math::min(m_Falhas, 4)));
            ++m_Falhas;
            return false;
        }
        m_Falhas = 0;
    }
    const minimap::HmkMapProfile* perfil = ImagemDoMinimapa::Perfil();
    if (!perfil) return false;
    m_Limites = perfil->MapBounds;
    if (m_Cidade && m_Cidade->sprite() == perfil->MapTexture && m_Lugares && m_Moveis) return true;
    return Montar(ImagemDoMinimapa::Achar(*perfil));
}

bool IconesNoMinimapa::Montar(Ref<Picture> cidade) {
    if (!cidade) return false;
    Desmontar();
    m_Cidade = cidade;
    m_Lugares = ui::node(cidade, "Icones do Mapa (lugares)");
    m_Moveis = ui::node(HalvikMarksCanvas::Instance()->Minimap.MaskImage, "Icones do Mapa (moveis)");
    // The new layers have no icons yet: resetting the version forces `Distribuir` in this same
    // frame, and the radius is measured afresh.
    m_VersaoDosPontos = k_NenhumaVersao;
    m_ProximoRaio = 0;
    Log::info("[Icones] minimapa ligado ('{}', ({:.2f}, {:.2f})).", cidade->name(), cidade->rect().width,
              cidade->rect().height);
    return true;
}

void IconesNoMinimapa::Desmontar() {
    for (Ref<UiRect>* camada : {&m_Lugares, &m_Moveis})
        if (const Ref<UiRect> antiga = std::exchange(*camada, nullptr)) destroy(antiga->object());
    m_Cidade = nullptr;
    // The icons hang from the layers just destroyed, so the pools must drop them before the next
    // layout.
    m_IconesDosLugares.Esquecer();
    m_IconesMoveis.Esquecer();
}

void IconesNoMinimapa::EsconderTudo() {
    // Works once per hidden spell; `onLateUpdate` clears the flag when the minimap is back, and
    // drawing then decides again which icons show.
    if (std::exchange(m_Escondido, true)) return;
    if (!m_Lugares || !m_Moveis) return Desmontar();
    for (IconeDeUi& icone : m_IconesDosLugares.EmUso()) icone.Mostrar(false);
    for (IconeDeUi& icone : m_IconesMoveis.EmUso()) icone.Mostrar(false);
}

void IconesNoMinimapa::Distribuir() {
    m_VersaoDosPontos = IconesDoMapa::Versao();
    m_VersaoDoCatalogo = CatalogoDeIconesDoMapa::Versao();
    m_IconesDosLugares.Comecar();
    m_IconesMoveis.Comecar();
    for (const auto& ponto : IconesDoMapa::Pontos()) {
        // A fixed place that sticks to the edge cannot ride on the picture, which would carry it
        // out of the window.
        if (ponto->Fonte != Origem::Fixo || CatalogoDeIconesDoMapa::Atual().Pegar(ponto->Categoria).PresoNaBorda) {
            m_IconesMoveis.Por(m_Moveis, ponto, 1);
        } else {
            UiRect& icone = *m_IconesDosLugares.Por(m_Lugares, ponto, 1).Raiz;
            // In a unit rectangle the position comes out as a fraction of the bounds: with x from
            // -500 to 500, a place at x = 250 anchors at 0.75. The picture then carries it, with
            // no placing per frame.
            icone.setAnchor(GpsDoMapa::NoRetangulo({0, 0, 1, 1}, m_Limites, ponto->Posicao));
            icone.setPosition({});
        }
    }
    m_IconesDosLugares.Terminar();
    m_IconesMoveis.Terminar();
    // The needle may look different in the new catalogue, and icons just laid out still need their
    // turn and scale.
    m_CategoriaDaAgulha.reset();
    m_GirarTudo = true;
}

void IconesNoMinimapa::VestirAgulha(const CatalogoDeIconesDoMapa& catalogo) {
    const Ref<GpsDoMapa> gps = GpsDoMapa::Existente();
    // Returns without noting the category, so the needle is dressed once there is a destination.
    if (!gps || !gps->TemDestino()) return;
    const CategoriaDoMapa categoria = ObjetivoDoMapa::CategoriaDaAgulha();
    if (gps == m_GpsVestido && categoria == m_CategoriaDaAgulha) return;
    m_GpsVestido = gps;
    m_CategoriaDaAgulha = categoria;

    const IconeDoMapa& icone = catalogo.Pegar(categoria);
    if (!NoMinimapa(icone, catalogo)) return gps->DespirAgulha();
    gps->VestirAgulha(icone.Desenho, icone.CorDoFundo, icone.CorDoDesenho, icone.Tamanho + k_FolgaDaAgulha,
                      catalogo.ProporcaoDoDesenho());
}

Ref<Transform> IconesNoMinimapa::AgulhaNaCidade() const {
    const Ref<GpsDoMapa> gps = GpsDoMapa::Existente();
    const Ref<UiRect> agulha = gps ? gps->AgulhaDoMinimapa() : nullptr;
    return agulha && agulha->transform()->parent() == m_Cidade->transform() ? agulha->transform() : nullptr;
}

/// Places go over the route and under the needle, and moving icons over everything.
void IconesNoMinimapa::ManterOrdem() const {
    const Ref<Transform> agulha = AgulhaNaCidade();
    const int ultimo = m_Cidade->transform()->childCount() - 1;
    // Moves nothing while the order holds. With 5 children the needle belongs at 4 and the places
    // at 3, or at 4 with no needle; moving the places last and then the needle gives just that.
    if (m_Lugares->transform()->siblingIndex() != (agulha ? ultimo - 1 : ultimo) ||
        (agulha && agulha->siblingIndex() != ultimo)) {
        m_Lugares->transform()->setLastSibling();
        if (agulha) agulha->setLastSibling();
    }
    Transform& moveis = *m_Moveis->transform();
    if (moveis.siblingIndex() != moveis.parent()->childCount() - 1) moveis.setLastSibling();
}

void IconesNoMinimapa::DesenharLugares(const CatalogoDeIconesDoMapa& catalogo) {
    if (m_IconesDosLugares.EmUso().empty()) return;
    EndireitarLugares();

    const Rect imagem = m_Cidade->rect(), janela = m_Moveis->rect();
    const Vec2 metrosPorUnidade = m_Limites.size().xz() / maxEach(imagem.size(), Vec2::one());
    if (Time::unscaledNow() >= m_ProximoRaio) {
        m_ProximoRaio = Time::unscaledNow() + k_IntervaloDoRaio;
        // Half the window's diagonal, turned into picture units and then metres: a 200 by 200
        // window at relative scale 1 and 2 m per unit gives 141.4 * 2 + 30, about 313 m.
        const float unidades = janela.size().length() / 2 * ImagemDoMinimapa::EscalaRelativa(*m_Moveis, *m_Cidade);
        m_Raio = unidades * metrosPorUnidade.x + k_FolgaDoRaio;
    }
    // Takes the window's centre to the picture and then to metres. If it falls 600 units from the
    // picture's lower edge, with 2 m per unit and bounds from -1000, that is -1000 + 1200 = 200 m.
    const Vec3 naTela = m_Moveis->transform()->transformPoint(Vec3(janela.center()));
    const Vec2 naImagem = m_Cidade->transform()->inverseTransformPoint(naTela).xy();
    const Vec2 centro = m_Limites.min().xz() + (naImagem - imagem.min()) * metrosPorUnidade;

    for (IconeDeUi& icone : m_IconesDosLugares.EmUso()) {
        icone.Mostrar(icone.Ponto->Visivel && NoMinimapa(icone.Icone, catalogo) &&
                      distance(icone.Ponto->Posicao.xz(), centro) <= m_Raio);
        if (icone.Ativo()) icone.Acompanhar();
    }
}

/// Undoes the picture's turn and zoom, so that its icons stay upright and keep their size.
void IconesNoMinimapa::EndireitarLugares() {
    const Ref<HalvikMarksCanvas> canvas = HalvikMarksCanvas::Instance();
    const Transform& painel = *(canvas->Minimap.Panel ? canvas->Minimap.Panel->transform() : canvas->transform());
    const float escala = ImagemDoMinimapa::EscalaRelativa(painel, *m_Cidade);
    const Quat giro = canvas->Minimap.MapContainer->transform()->rotation();
    // Compared with the values last applied, not last seen, so a slow turn adds up until it passes
    // the threshold. `m_GirarTudo` forces a pass for icons just laid out.
    if (!m_GirarTudo && dot(giro, m_UltimoGiro) > 0.999999f && math::abs(escala - m_UltimaEscala) <= 0.0001f) return;
    m_GirarTudo = false;
    m_UltimoGiro = giro;
    m_UltimaEscala = escala;
    for (const IconeDeUi& icone : m_IconesDosLugares.EmUso()) {
        icone.Raiz->transform()->setRotation(painel.rotation());
        icone.Raiz->transform()->setLocalScale({escala, escala, 1});
    }
}

void IconesNoMinimapa::DesenharMoveis(const CatalogoDeIconesDoMapa& catalogo) {
    MedirJanela();
    for (IconeDeUi& icone : m_IconesMoveis.EmUso()) {
        const PontoDoMapa& ponto = *icone.Ponto;
        if (ponto.Visivel && NoMinimapa(icone.Icone, catalogo) && ponto.Vivo() && !ponto.Pilotado())
            DesenharMovel(icone);
        else
            icone.Mostrar(false);
    }
}

void IconesNoMinimapa::DesenharMovel(IconeDeUi& icone) const {
    const Rect janela = m_Janela;
    const Vec2 real = NaJanela(icone.Ponto->PosicaoAgora());
    // `Prender` returns a point already inside unchanged, so equality means inside.
    const bool dentro = Prender(real, janela, icone.Tamanho() / 2 + k_MargemDaBorda) == real;
    icone.Mostrar(dentro ? !SobAAgulha(*icone.Ponto) : icone.Icone.PresoNaBorda);
    if (!icone.Ativo()) return;

    // A pinned icon takes the arrow's reach as its margin, so that the arrow fits in the window
    // too. In a window 200 wide with a reach of 20, x = 120 is placed at 77 and the arrow points
    // along +x.
    const Vec2 lugar = dentro ? real : Prender(real, janela, icone.AlcanceDaSeta() + k_MargemDaBorda);
    icone.Colocar(lugar);
    icone.Borda(!dentro, (real - lugar).normalized());
    icone.Acompanhar();
    Orientar(icone, real);
}

/// The needle already marks where the GPS is going.
bool IconesNoMinimapa::SobAAgulha(const PontoDoMapa& ponto) const {
    const bool ehODestino = (ponto.Fonte == Origem::DestinoMarcado && ObjetivoDoMapa::TemMarcado()) ||
                            (ponto.Fonte == Origem::AlvoDoTrabalho && ObjetivoDoMapa::AgulhaNoTrabalho());
    if (!ehODestino) return false;
    const Ref<Transform> agulha = AgulhaNaCidade();
    // A needle that was found proves that the GPS exists, so `Existente` is used here without a
    // test.
    return agulha && agulha->object()->activeInHierarchy() &&
           distance(ponto.PosicaoAgora(), GpsDoMapa::Existente()->Destino()) <= k_SobAAgulha;
}

void IconesNoMinimapa::Orientar(IconeDeUi& icone, Vec2 naJanela) const {
    if (!icone.Icone.Girar || !icone.Ponto->TemFrente()) return icone.Rumo(0);
    const Vec3 frente = icone.Ponto->FrenteAgora().flat();
    if (frente.lengthSquared() <= 0.0001f) return;
    // The picture can turn, so the heading is taken between two points as drawn, 10 m apart in the
    // world: a step straight up gives 90 - 90 = 0, one to the right gives -90.
    const Vec2 adiante = NaJanela(icone.Ponto->PosicaoAgora() + frente.normalized() * k_PassoDoRumo) - naJanela;
    icone.Rumo(math::atan2Deg(adiante.y, adiante.x) - 90);
}

/// The picture and the window stand still while the icons are placed: what takes a point from one to the other is
/// found once, not through every ancestor of the window for each icon.
void IconesNoMinimapa::MedirJanela() {
    m_Janela = m_Moveis->rect();
    m_Imagem = m_Cidade->rect();
    const Mat4 paraAJanela = m_Moveis->transform()->worldToLocal();
    // Applied right to left: picture to world, then world to window.
    m_DaImagemAJanela = paraAJanela * m_Cidade->transform()->localToWorld();
    // A window scaled to nothing has no inverse; its ancestors answer as they always did.
    m_JanelaMedida = paraAJanela.determinant() != 0;
}

Vec2 IconesNoMinimapa::NaJanela(Vec3 ponto) const {
    const Vec2 naImagem = GpsDoMapa::NoRetangulo(m_Imagem, m_Limites, ponto);
    if (m_JanelaMedida) return m_DaImagemAJanela.transformPoint(Vec3(naImagem)).xy() - m_Janela.center();
    const Vec3 naTela = m_Cidade->transform()->transformPoint(Vec3(naImagem));
    return m_Moveis->transform()->inverseTransformPoint(naTela).xy() - m_Janela.center();
}

} // namespace KelsaMapa
