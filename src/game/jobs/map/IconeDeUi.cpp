/*
 * Draws map icons as a disc with a glyph and an arrow as its children, and pools them so that each
 * layout reuses the last one's. `Por` takes the next icon, or makes one, dresses it from the
 * current catalogue and gives it its point; `Terminar` then releases the ones left over. Between
 * layouts an icon remembers its place, arrow direction, turn, opacity and blink phase, and the
 * setters skip the UI when little or nothing changed. `Vestir` resets most of that memory, so it
 * must come before placing or turning.
 */
#include "game/jobs/map/IconeDeUi.h"

#include "engine/ui/Ui.h"

namespace KelsaMapa {
namespace {

constexpr float k_MenorLado = 4;
constexpr float k_TrocasPorSegundo = 4;
constexpr float k_MenorGiro = 0.5f;

Ref<Picture> Filho(const SceneEntity* pai, std::string nome) {
    return ui::picture(pai, std::move(nome), {}, nullptr);
}

void Girar(const Picture& imagem, float graus) {
    imagem.transform()->setLocalRotation(Quat::euler(0, 0, graus));
}

} // namespace

IconeDeUi IconeDeUi::Criar(const SceneEntity* pai, std::string nome) {
    IconeDeUi icone;
    icone.Fundo = Filho(pai, std::move(nome));
    icone.Raiz = icone.Fundo->uiRect();
    icone.Desenho = Filho(icone.Raiz, "Desenho");
    icone.Seta = Filho(icone.Raiz, "Seta");
    icone.Seta->object()->setActive(false);
    icone.Mostrar(false);
    return icone;
}

void IconeDeUi::Vestir(const IconeDoMapa& icone, const CatalogoDeIconesDoMapa& catalogo, float escala) {
    Icone = icone;
    m_Tamanho = math::max(k_MenorLado, icone.Tamanho * escala);
    const Vec2 tamanho(m_Tamanho, m_Tamanho);
    Raiz->setSize(tamanho);

    const bool comFundo = icone.Fundo && catalogo.Fundo();
    Fundo->setEnabled(comFundo);
    Fundo->setSprite(catalogo.Fundo());
    Desenho->uiRect()->setSize(tamanho * (comFundo ? catalogo.ProporcaoDoDesenho() : 1));
    Desenho->setSprite(icone.Desenho);
    Desenho->setEnabled(bool(icone.Desenho));
    Girar(*Desenho, m_Rumo = 0);
    Seta->setSprite(catalogo.SetaDaBorda());
    Seta->uiRect()->setSize(tamanho * k_LadoDaSeta);
    // The new size moves the arrow, so the next `Borda` must place it even if the direction is the
    // same.
    m_DirecaoDaSeta.reset();
    m_Lugar.reset();

    m_FaseDoPiscar = true;
    Pintar();
}

void IconeDeUi::Soltar() {
    Ponto.reset();
    Mostrar(false);
}

void IconeDeUi::Mostrar(bool mostrar) {
    m_Ativo = mostrar;
    Raiz->object()->setActive(mostrar);
}

void IconeDeUi::Alfa(float alfa) {
    if (math::abs(alfa - m_Alfa) < 0.001f) return;
    m_Alfa = alfa;
    Pintar();
}

void IconeDeUi::Piscar(bool fase) {
    if (std::exchange(m_FaseDoPiscar, fase) != fase) Pintar();
}

void IconeDeUi::Acompanhar() {
    Alfa(Ponto->Alfa);
    // At 10.3 s, 10.3 * 4 gives 41, odd, so the blink colour shows. The shared clock keeps icons
    // in step, and being unscaled it ignores the game's time scale.
    Piscar(!Icone.Piscar || math::toInt(Time::unscaledNow() * k_TrocasPorSegundo) % 2 == 0);
}

void IconeDeUi::Colocar(Vec2 lugar) {
    if (m_Lugar == lugar) return;
    m_Lugar = lugar;
    Raiz->setPosition(lugar);
}

void IconeDeUi::Borda(bool presa, Vec2 direcao) {
    Seta->object()->setActive(presa && Seta->sprite());
    if (!presa || m_DirecaoDaSeta == direcao) return;
    m_DirecaoDaSeta = direcao;
    Seta->uiRect()->setPosition(direcao * (m_Tamanho / 2 + k_VaoDaSeta));
    // The arrow points up unturned: its turn is a quarter short of the direction's angle, taken from the direction
    // itself by half angles, since an icon in a corner turns its arrow every frame.
    const float c = direcao.y, s = -direcao.x;
    float w, z;
    // Each branch divides by the larger half, at least 1.41 once doubled, so straight down never
    // divides by zero. For a direction of (1, 0), c = 0 and s = -1 give w = 0.71 and z = -0.71, a
    // quarter turn clockwise.
    if (c >= 0) {
        w = std::sqrt((1 + c) / 2);
        z = s / (2 * w);
    } else {
        z = std::copysign(std::sqrt((1 - c) / 2), s);
        w = s / (2 * z);
    }
    Seta->transform()->setLocalRotation(Quat(0, 0, z, w));
}

void IconeDeUi::Rumo(float graus) {
    // Compared with the last turn applied, not the last one asked for, so slow turning still adds
    // up to a change.
    if (math::abs(math::deltaAngle(m_Rumo, graus)) >= k_MenorGiro) Girar(*Desenho, m_Rumo = graus);
}

void IconeDeUi::Pintar() const {
    const Color opacidade(1, 1, 1, m_Alfa);
    Fundo->setColor((m_FaseDoPiscar ? Icone.CorDoFundo : Icone.CorDoPiscar) * opacidade);
    Desenho->setColor(Icone.CorDoDesenho * opacidade);
    Seta->setColor(Icone.CorDoFundo * opacidade);
}

IconeDeUi& IconesDeUi::Por(const SceneEntity* camada, std::shared_ptr<const PontoDoMapa> ponto, float escala) {
    // Growing the vector can move its icons, so a reference from an earlier `Por` may not outlive
    // this call.
    if (m_Quantos == m_Icones.size())
        m_Icones.push_back(IconeDeUi::Criar(camada, m_Prefixo + std::to_string(m_Quantos)));
    const CatalogoDeIconesDoMapa& catalogo = CatalogoDeIconesDoMapa::Atual();
    IconeDeUi& icone = m_Icones[m_Quantos++];
    icone.Vestir(catalogo.Pegar(ponto->Categoria), catalogo, escala);
    icone.Ponto = std::move(ponto);
    return icone;
}

void IconesDeUi::Terminar() {
    for (IconeDeUi& icone : std::span(m_Icones).subspan(m_Quantos)) icone.Soltar();
}

void IconesDeUi::Esquecer() {
    m_Icones.clear();
    m_Quantos = 0;
}

} // namespace KelsaMapa
