/*
 * Builds and drives the display seen while the drone flies: readings, compass, buttons, key
 * markers and the static of a lost signal. Criar lays everything out once through Montar and
 * leaves it inactive. Mostrar then turns it on and clears what the last flight left, and Atualizar
 * feeds it the readings of the moment. SinalPerdido swaps the readings and markers for the static,
 * which onLateUpdate animates; that method also hides the canvas in a pause and closes the display
 * once no flight is current. Escrever and Ligar skip writes that would change nothing, so they can
 * be called every frame.
 */
#include "game/crime/TelaDoDrone.h"

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Masks.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Sprite.h"
#include "game/boot/Pausa.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"

#include <cmath>
#include <fmt/format.h>

namespace KelsaDrone {
namespace {

using namespace anchor;

constexpr int k_LarguraDoRuido = 160, k_AlturaDoRuido = 90;
// The signal gauge's label ends here, from the display's left edge; the compass keeps this much clear of it.
constexpr float k_FimDoSinal = 290 + 70, k_FolgaDaBussola = 12;

// Top-left items of the display: anchored at the corner, centred on the offset.
Placement NoCanto(Vec2 posicao, Vec2 tamanho) {
    return Placement::at(kTopLeft, kCenter, posicao, tamanho);
}

Ref<Picture> Img(std::string nome, const SceneEntity* pai, const Placement& lugar, Color cor) {
    return ui::panel(pai, std::move(nome), lugar, cor);
}

// A picture with a dark copy of itself a little below and to the right.
Ref<Picture> ComSombra(std::string nome, const SceneEntity* pai, Placement lugar, Color cor, Vec2 desvio,
                       float giro = 0) {
    Placement sombra = lugar;
    sombra.position += desvio;
    // The shadow is created first so that the picture is drawn over it. Each is turned about its
    // own centre, so the shadow's offset stays the same whatever the angle.
    const Ref<Picture> atras = Img(nome + " sombra", pai, sombra, TelaDoDrone::Sombra);
    const Ref<Picture> frente = Img(std::move(nome), pai, lugar, cor);
    for (const Ref<Picture>& p : {atras, frente}) p->transform()->setLocalRotation(Quat::euler(0, 0, giro));
    return frente;
}

Ref<Picture> Linha(const SceneEntity* pai, Vec2 posicao, Vec2 tamanho) {
    return ComSombra("Linha", pai, Placement::centered(posicao, tamanho), TelaDoDrone::Branco, {1, -1});
}

void Escrever(const Ref<Label>& t, std::string_view texto) {
    if (t && t->text() != texto) t->setText(texto);
}

void Ligar(const SceneEntity* alvo, bool sim) {
    if (alvo && alvo->object()->activeSelf() != sim) alvo->object()->setActive(sim);
}

} // namespace

void TelaDoDrone::Registrar() {
    // Drops the cached sprite at start-up, so that Circulo builds a new one on its next call.
    Startup::add(StartupStage::Earliest, [] { s_Circulo = nullptr; });
}

Asset<Sprite> TelaDoDrone::Circulo() {
    if (*s_Circulo) return *s_Circulo;
    Image imagem(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // r is the distance from the centre to the middle of the texel, in widths of the
            // image. Multiplied by 64 it counts texels, so alpha falls from 1 to 0 across one
            // texel at the rim and is 0.5 right on it, which smooths the edge.
            const float r = (Vec2((x + 0.5f) / 64, (y + 0.5f) / 64) - Vec2(0.5f, 0.5f)).length();
            imagem.at(x, y) = Color32(Color(1, 1, 1, math::clamp01((0.5f - r) * 64 + 0.5f)));
        }
    TextureOptions opcoes;
    opcoes.wrap = TextureWrap::Clamp;
    s_Circulo = Sprite::create(Texture::create(std::move(imagem), opcoes));
    return *s_Circulo;
}

Ref<TelaDoDrone> TelaDoDrone::Criar() {
    const Ref<Canvas> canvas = ui::overlay("Tela do drone", 236, CanvasScaling::blend({1440, 810}, 0.5f));
    canvas->object()->keepAcrossScenes();
    const Ref<TelaDoDrone> tela = canvas->object()->add<TelaDoDrone>();
    tela->Montar();
    canvas->object()->setActive(false);
    return tela;
}

Ref<Label> TelaDoDrone::Txt(std::string nome, const SceneEntity* pai, std::string_view texto, bool centrado,
                            Asset<Font> fonte, const Placement& lugar, float tamanho, Color cor) {
    // Noted before the font is moved into the label, since fonte can no longer be relied on after
    // that. Only text in the default font gets the outline.
    const bool padrao = !fonte;
    const Ref<Label> t = ui::label(pai, std::move(nome), lugar, texto, tamanho, cor,
                                   centrado ? TextAlign::Center : TextAlign::Left, std::move(fonte));
    t->setWrap(false);
    if (padrao) t->setOutline(0.18f, {0, 0, 0, 170.0f / 255});
    return t;
}

// Returns the label first and its shadow second. Both carry the text, so whoever changes one must
// change the other, as Pousando does.
std::pair<Ref<Label>, Ref<Label>> TelaDoDrone::Rotulo(const SceneEntity* pai, Vec2 posicao, Vec2 tamanho,
                                                      std::string_view texto, float corpo, Asset<Font> fonte) {
    const Ref<Label> sombra = Txt("Sombra", pai, texto, true, fonte,
                                  Placement::centered(posicao + Vec2(1.5f, -1.5f), tamanho), corpo, {0, 0, 0, 0.65f});
    const Ref<Label> rotulo =
        Txt("Rotulo", pai, texto, true, fonte, Placement::centered(posicao, tamanho), corpo, Color::white());
    return {rotulo, sombra};
}

Ref<Button> TelaDoDrone::BotaoNq2(std::string nome, const SceneEntity* pai, Asset<Sprite> figura, std::string_view cima,
                                  std::string_view baixo, Asset<Font> fonte, Vec2 posicao) {
    // The box has zero alpha and serves as the button's area, while the press tint goes to the
    // glyph, since tinting the invisible box would show nothing.
    const Ref<Picture> caixa =
        Img(std::move(nome), pai, Placement::at(kTopRight, kCenter, posicao, {96, 104}), {1, 1, 1, 0});
    const Placement lugarDoGlifo = Placement::centered({0, 20}, {65, 51});
    Placement lugarDaSombra = lugarDoGlifo;
    lugarDaSombra.position += Vec2(1.5f, -1.5f);
    ui::picture(caixa, "Glifo sombra", lugarDaSombra, figura, {0, 0, 0, 0.55f});
    const Ref<Picture> glifo = ui::picture(caixa, "Glifo", lugarDoGlifo, figura);
    const auto linhaDeCima = Rotulo(caixa, {0, -16}, {110, 20}, cima, 20, fonte);
    const auto linhaDeBaixo = Rotulo(caixa, {0, -36}, {110, 26}, baixo, 27, fonte);
    const Ref<Button> botao = ui::makeButton(caixa);
    botao->setTarget(glifo);
    botao->tints.pressed = {0.7f, 0.7f, 0.7f, 1};
    // Only a call that finds m_GlifoPousar empty records its parts. Montar empties it just before
    // making the landing button, so that Pousando changes that button and not the camera one.
    if (!m_GlifoPousar) {
        m_GlifoPousar = glifo;
        m_PousarCima = linhaDeCima;
        m_PousarBaixo = linhaDeBaixo;
    }
    return botao;
}

void TelaDoDrone::Montar() {
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    // Without a phone the font is null, and Txt falls back to the default font with its outline.
    const Asset<Font> fonteDoCelular = celular ? KelsaCelular::PecasDoMolejo::FonteDoCelular(celular) : nullptr;

    // Drawn first, so that the display lies over the markers.
    m_AlvosRaiz = ui::node(this, "Alvos");
    m_Raiz = ui::node(this, "Area", Placement::fill({28, 22, 28, 18}));
    m_Osd = ui::node(m_Raiz, "OSD")->object();
    const SceneEntity* osd = m_Osd.get();

    // The signs in canto pick the corner and also point its two lines back towards the centre. At
    // (-1, -1) the horizontal line is 28 long and shifted by +14, so it runs from the corner 28
    // units inwards.
    for (const Vec2 canto : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
        const Ref<UiRect> c = ui::node(osd, "Canto", Placement::centered({250 * canto.x, 150 * canto.y}, {0, 0}));
        Linha(c, {-14 * canto.x, 0}, {28, 2});
        Linha(c, {0, -14 * canto.y}, {2, 28});
    }
    Linha(osd, {0, 0}, {18, 2});
    Linha(osd, {0, 0}, {2, 18});

    // Offsets give centres, not left edges: the 200 wide time label at x 124 starts at 24, clear
    // of the 14 wide dot, which ends at 17.
    m_Ponto = ui::picture(osd, "Rec", NoCanto({10, -14}, {14, 14}), Circulo(), Vermelho);
    m_Rec = Txt("Tempo", osd, "REC 00:00", false, nullptr, NoCanto({124, -14}, {200, 26}), 20, Branco);
    m_Telemetria = Txt("Telemetria", osd, "", false, nullptr, NoCanto({210, -44}, {420, 26}), 17, Branco);
    m_Chaves = Txt("Chaves", osd, "", false, nullptr, NoCanto({130, -76}, {260, 30}), 21, Ouro);

    m_Bussola = ui::node(osd, "Bussola", Placement::at(kTop, kCenter, {0, -26}, {LarguraDaBussola, 46}));
    const Ref<Picture> fundo =
        Img("Fundo", m_Bussola, Placement::centered({}, {LarguraDaBussola, 40}), {0, 0, 0, 0.28f});
    // Ticks and letters are children of this strip and are cut at its edges. The key marks hang
    // from m_Bussola instead, because they sit at y -30, below the strip's lower edge at -20, and
    // would be clipped away.
    fundo->object()->add<RectClip>();
    // 24 ticks at 15 degrees make the full circle. Every third one is taller and falls on a
    // multiple of 45, where Atualizar puts the letters.
    for (int i = 0; i < 24; ++i)
        m_Riscos.push_back(
            Img("Risco", fundo, Placement::at(kCenter, kTop, {}, {2, i % 3 == 0 ? 14.0f : 7.0f}), Branco));
    m_PontosCardeais.Contexto = "bussola";
    for (int i = 0; i < 8; ++i) {
        m_Letras.push_back(Txt("Letra", fundo, Pontos[static_cast<std::size_t>(i)], true, nullptr,
                               Placement::centered({}, {44, 24}), i % 2 == 0 ? 19.0f : 14.0f,
                               i == 0 ? Vermelho : Branco));
        // The labels receive the address of this member, so it must stay alive for as long as they
        // use it.
        m_Letras.back()->setFilter(&m_PontosCardeais);
    }
    for (int i = 0; i < 5; ++i) {
        const Ref<Picture> marca = Img("Chave", m_Bussola, Placement::centered({}, {13, 13}), Ouro);
        marca->transform()->setLocalRotation(Quat::euler(0, 0, 45));
        m_Marcas.push_back(marca);
    }
    Img("Centro", m_Bussola, Placement::centered({0, 24}, {10, 10}), Branco)
        ->transform()
        ->setLocalRotation(Quat::euler(0, 0, 45));

    // The bars are anchored by their bottom edge, so they share a base line at y -25 while their
    // heights grow from 6 to 22.
    for (int i = 0; i < 5; ++i)
        m_Barras[static_cast<std::size_t>(i)] =
            Img("Barra", osd, Placement::at(kTopLeft, kBottom, {240 + 9.0f * i, -25}, {6, 6 + 4.0f * i}), Branco);
    // Starts at x 290 and is 70 wide; k_FimDoSinal repeats that sum and must follow any change
    // here, or the compass is fitted to the wrong edge.
    Txt("Rotulo sinal", osd, "SINAL", false, nullptr, Placement::at(kTopLeft, kLeft, {290, -16}, {70, 20}), 13, Branco);

    m_SpritePousar = Resources::load<Sprite>("HudNq2/drone_pousar");
    m_SpriteCancelar = Resources::load<Sprite>("HudNq2/drone_cancelar");
    m_Camera = BotaoNq2("Trocar camera", osd, Resources::load<Sprite>("HudNq2/camera"), "trocar", "CÂMERA",
                        fonteDoCelular, {-36, -128});
    // Its picture and lines are the ones the landing state swaps.
    m_GlifoPousar = nullptr;
    m_Pousar = BotaoNq2("Pousar", osd, m_SpritePousar, "pousar", "DRONE", fonteDoCelular, {-36, -228});
    // The callback is tested at the click and not here, so it may be set or replaced after the
    // display is built.
    m_Pousar->clicked.add(this, [this] {
        if (AoPousar) AoPousar();
    });
    m_Camera->clicked.add(this, [this] {
        if (AoTrocarCamera) AoTrocarCamera();
    });

    m_Aviso = Txt("Aviso", osd, "", true, nullptr, Placement::centered({0, 120}, {900, 44}), 30, Ouro);

    // Marker i, its distance label and compass mark i all stand for key i, so these lists must
    // keep the same order. Markers start hidden until Atualizar finds their key in view.
    for (int i = 0; i < 5; ++i) {
        const Ref<UiRect> alvo =
            ui::node(m_AlvosRaiz, "Chave " + std::to_string(i + 1), Placement::centered({}, {90, 60}));
        ComSombra("Losango", alvo, Placement::centered({0, 10}, {18, 18}), Ouro, {1.5f, -1.5f}, 45);
        m_DistanciaDosAlvos.push_back(
            Txt("Distancia", alvo, "", true, nullptr, Placement::centered({0, -14}, {140, 22}), 17, Ouro));
        alvo->object()->setActive(false);
        m_Alvos.push_back(alvo);
    }

    m_Perdido = ui::node(this, "Sinal perdido")->object();
    TextureOptions opcoes;
    // Nearest filtering keeps the enlarged grains of static hard-edged instead of blurring them
    // together.
    opcoes.filter = TextureFilter::Nearest;
    opcoes.mipmaps = false;
    opcoes.wrap = TextureWrap::Clamp;
    m_Ruido = Texture::create(Image(k_LarguraDoRuido, k_AlturaDoRuido, Color32(0, 0, 0, 255)), opcoes);
    const Ref<UiRect> estatica = ui::node(m_Perdido, "Estatica");
    m_Estatica = estatica->object()->add<RawPicture>();
    m_Estatica->setTexture(m_Ruido);
    m_Estatica->setTouchable(true);
    Img("Faixa", m_Perdido, Placement::centered({}, {4000, 150}), {0, 0, 0, 0.72f});
    m_SemSinal =
        Txt("Sem sinal", m_Perdido, "SEM SINAL", true, nullptr, Placement::centered({0, 26}, {1000, 70}), 56, Branco);
    m_SemSinal->setBold(true);
    m_Bateu = Txt("Bateu", m_Perdido, "VOCÊ BATEU E PERDEU O SINAL", true, nullptr,
                  Placement::centered({0, -34}, {1000, 40}), 26, Vermelho);
    m_Perdido->setActive(false);
}

void TelaDoDrone::Mostrar(bool sim) {
    if (object()->activeSelf() != sim) object()->setActive(sim);
    if (!sim) return;
    if (const Ref<Canvas> canvas = get<Canvas>()) canvas->setEnabled(true); // a flight that ended in a pause
    Ligar(m_Osd.get(), true);
    Ligar(m_AlvosRaiz.get(), true);
    Ligar(m_Perdido.get(), false);
    Escrever(m_Aviso, "");
    m_AvisoAte = 0;
    Pousando(false);
    EncaixarBussola();
    // No reading can be -1, so the next Atualizar is sure to write both the time and the key
    // count.
    m_SegundosEscritos = -1;
    m_ChavesEscritas = -1;
}

void TelaDoDrone::EncaixarBussola() {
    if (!m_Raiz || !m_Bussola) return;
    // Half the area, less the gauge and its clearance, is what half the compass may take up. In an
    // area 1384 wide that is 692 - 372 = 320 units. The strip is never enlarged past its own size
    // nor shrunk below half.
    const float cabe = (m_Raiz->width() / 2 - k_FimDoSinal - k_FolgaDaBussola) / (LarguraDaBussola / 2);
    const float escala = std::clamp(cabe, 0.5f, 1.0f);
    if (m_Bussola->transform()->localScale().x != escala) m_Bussola->transform()->setLocalScale({escala, escala, 1});
}

void TelaDoDrone::Pousando(bool sim) {
    // Returning when nothing changes lets callers repeat the state freely; the sprite and both
    // lines are swapped only on a real change.
    if (sim == m_Pousando || !m_Pousar) return;
    m_Pousando = sim;
    if (m_GlifoPousar) m_GlifoPousar->setSprite(sim ? m_SpriteCancelar : m_SpritePousar);
    for (const Ref<Label>& t : {m_PousarCima.first, m_PousarCima.second}) Escrever(t, sim ? "cancelar" : "pousar");
    for (const Ref<Label>& t : {m_PousarBaixo.first, m_PousarBaixo.second}) Escrever(t, sim ? "POUSO" : "DRONE");
}

void TelaDoDrone::Avisar(std::string_view texto, float segundos) {
    Escrever(m_Aviso, texto);
    // Timed on the unscaled clock, the same one Atualizar compares against. A new message replaces
    // both the old text and its deadline.
    m_AvisoAte = Time::unscaledNow() + segundos;
}

void TelaDoDrone::SinalPerdido(bool sim) {
    Ligar(m_Perdido.get(), sim);
    Ligar(m_Osd.get(), !sim);
    Ligar(m_AlvosRaiz.get(), !sim);
}

std::string TelaDoDrone::TextoDoTempo(float tempoDeVoo) {
    // Negative times count as zero and fractions are dropped. Minutes do not roll over into hours:
    // 3725 s reads "REC 62:05".
    const int s = static_cast<int>(std::max(0.0f, tempoDeVoo));
    return fmt::format("REC {:02}:{:02}", s / 60, s % 60);
}

std::string TelaDoDrone::TextoDaDistancia(float d) {
    // The unit is chosen before rounding, so 999.6 still reads "1000 m", while 1540 reads "1.5
    // km".
    if (d < 1000) return fmt::format("{} m", math::roundToInt(d));
    return fmt::format("{:.1f} km", d / 1000);
}

int TelaDoDrone::BarrasAcesas(float sinal) {
    // Rounding up keeps a bar lit for any signal above zero: 0.5 gives 2.5 and so 3 bars. The
    // clamp covers values outside 0 to 1.
    return std::clamp(static_cast<int>(std::ceil(sinal * 5)), 0, 5);
}

void TelaDoDrone::Colocar(const SceneEntity* item, float direcao, float rumo, float y, bool limitar) {
    // Folds the difference into -180 to 180, the short way round. A direction of 10 with a heading
    // of 350 gives -340, then 20, so the item stands to the right of the centre.
    float rel = std::fmod(direcao - rumo, 360.0f);
    if (rel < 0) rel += 360;
    if (rel > 180) rel -= 360;
    // 57 lies inside the 60 degree limit for showing, so a limited item waits at the edge of the
    // strip, on the side to turn to, rather than vanishing.
    if (limitar) rel = std::clamp(rel, -57.0f, 57.0f);
    item->get<UiRect>()->setPosition({rel / GrausVisiveis * LarguraDaBussola, y});
    Ligar(item, std::abs(rel) <= 60);
}

void TelaDoDrone::Atualizar(const std::vector<Vec3>* chaves, const std::vector<bool>* pegas, const Ref<Camera>& cam,
                            float tempoDeVoo, float altura, float distancia, float kmh, float sinal, float rumo,
                            Vec3 posicao) {
    const float agora = Time::unscaledNow();
    EncaixarBussola();
    if (const int s = static_cast<int>(std::max(0.0f, tempoDeVoo)); s != m_SegundosEscritos) {
        m_SegundosEscritos = s;
        Escrever(m_Rec, TextoDoTempo(tempoDeVoo));
    }
    // Lit for the first 0.6 of each second, which makes the recording dot blink.
    Ligar(m_Ponto.get(), agora - std::floor(agora) < 0.6f);

    // Built on the stack and written only when it reads differently.
    std::array<char, 96> linha{};
    // At most 95 characters are written and anything longer is cut; fim.out marks where the text
    // really ends.
    const auto fim = fmt::format_to_n(linha.data(), linha.size() - 1, "ALT {:.1f} m   DIST {} m   VEL {} km/h", altura,
                                      math::roundToInt(distancia), math::roundToInt(kmh));
    const std::string_view telemetria(linha.data(), fim.out - linha.data());
    if (telemetria != m_TelemetriaEscrita) {
        m_TelemetriaEscrita.assign(telemetria);
        Escrever(m_Telemetria, telemetria);
    }
    int bits = 0;
    // Despite its name, bits is a plain count of the keys taken, not a mask.
    for (int i = 0; i < RegistroDoDrone::TotalDeChaves; ++i) bits += RegistroDoDrone::Pegou(i) ? 1 : 0;
    if (bits != m_ChavesEscritas) {
        m_ChavesEscritas = bits;
        Escrever(m_Chaves, fmt::format("CHAVES {} / {}", bits, RegistroDoDrone::TotalDeChaves));
    }

    const int acesas = BarrasAcesas(sinal);
    for (int i = 0; i < 5; ++i) {
        const Ref<Picture>& barra = m_Barras[static_cast<std::size_t>(i)];
        // Unlit bars stay as faint outlines of the gauge, and a single remaining bar turns red as
        // a warning.
        const Color cor = i < acesas ? (acesas > 1 ? Branco : Vermelho) : Color{1, 1, 1, 0.22f};
        if (barra->color() != cor) barra->setColor(cor);
    }

    for (int i = 0; i < static_cast<int>(m_Riscos.size()); ++i)
        Colocar(m_Riscos[static_cast<std::size_t>(i)].get(), 15.0f * i, rumo, 20, false);
    for (int i = 0; i < static_cast<int>(m_Letras.size()); ++i)
        Colocar(m_Letras[static_cast<std::size_t>(i)].get(), 45.0f * i, rumo, -8, false);

    const auto pega = [&](int i) {
        // A missing or short list means the key is not taken yet.
        return pegas && i < static_cast<int>(pegas->size()) && (*pegas)[static_cast<std::size_t>(i)];
    };
    for (int i = 0; i < static_cast<int>(m_Marcas.size()); ++i) {
        const Ref<Picture>& marca = m_Marcas[static_cast<std::size_t>(i)];
        if (!chaves || i >= static_cast<int>(chaves->size()) || pega(i)) {
            Ligar(marca.get(), false);
            continue;
        }
        const Vec3 chave = (*chaves)[static_cast<std::size_t>(i)];
        // With x first and z second, the angle is 0 along +z and 90 along +x. A key 10 units away
        // on both axes is at 45 degrees.
        Colocar(marca.get(), std::atan2(chave.x - posicao.x, chave.z - posicao.z) * math::kRadToDeg, rumo, -30, true);
    }

    // Zero means that no message is waiting to be cleared.
    if (m_AvisoAte > 0 && agora > m_AvisoAte) {
        Escrever(m_Aviso, "");
        m_AvisoAte = 0;
    }

    const Vec2 area(m_AlvosRaiz->width(), m_AlvosRaiz->rect().height);
    for (int i = 0; i < static_cast<int>(m_Alvos.size()); ++i) {
        const Ref<UiRect>& alvo = m_Alvos[static_cast<std::size_t>(i)];
        bool mostrar = cam && chaves && i < static_cast<int>(chaves->size()) && !pega(i);
        Vec3 v;
        Vec3 chave;
        if (mostrar) {
            chave = (*chaves)[static_cast<std::size_t>(i)];
            // A key whose x is NaN has no usable position and gets no marker.
            mostrar = !std::isnan(chave.x);
        }
        if (mostrar) {
            v = cam->worldToViewport(chave + Vec3(0, 1.2f, 0));
            // A point behind the camera can still land within the x and y limits, so z is tested
            // too. The margins of 2 % and 4 % keep markers off the edges of the picture.
            mostrar = v.z > 0 && v.x > 0.02f && v.x < 0.98f && v.y > 0.04f && v.y < 0.96f;
        }
        Ligar(alvo.get(), mostrar);
        if (!mostrar) continue;
        // Viewport coordinates run from 0 to 1, whereas the marker is placed from the centre: x
        // 0.75 in an area 1440 wide becomes +360.
        alvo->setPosition({area.x * (v.x - 0.5f), area.y * (v.y - 0.5f)});
        Escrever(m_DistanciaDosAlvos[static_cast<std::size_t>(i)], TextoDaDistancia(distance(posicao, chave)));
    }
}

void TelaDoDrone::onLateUpdate() {
    if (!ControleDoDrone::Atual()) {
        object()->setActive(false);
        return;
    }
    // The pause screen lies beneath this one: while the game is paused it must be seen and reached, and the static
    // would otherwise catch every touch and key meant for it.
    const bool pausado = KelsaControles::Pausa::Pausado();
    // The two flags are equal exactly when the canvas is in the wrong state, on in a pause or off
    // outside one, so it is switched only then.
    if (const Ref<Canvas> canvas = get<Canvas>(); canvas && canvas->enabled() == pausado) canvas->setEnabled(!pausado);
    if (!pausado && m_Perdido && m_Perdido->activeSelf()) Estatica();
}

void TelaDoDrone::Estatica() {
    const float t = Time::unscaledNow();
    Image& px = m_Ruido->editImage();
    // The bright band moves 60 rows a second and so crosses the 90 rows in 1.5 s. It is five rows
    // thick and is cut off at the edges, not wrapped around.
    const int faixa = static_cast<int>(std::floor(60 * t)) % k_AlturaDoRuido;
    for (int i = 0; i < k_AlturaDoRuido; ++i) {
        const bool clara = std::abs(i - faixa) <= 2;
        for (int j = 0; j < k_LarguraDoRuido; ++j) {
            const int g = clara ? m_Rand.rangeInt(120, 255) : m_Rand.rangeInt(20, 235);
            px.at(j, i) = Color32(g, g, g, 255);
        }
    }
    // The text pulses between half and full opacity, a little over twice a second.
    m_SemSinal->setAlpha(0.75f + 0.25f * std::sin(14 * t));
}

} // namespace KelsaDrone
