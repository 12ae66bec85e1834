/*
 * Builds a phone app that edits the engine module settings of the paired bike and shows live
 * readings. Montar creates the widgets once and stores callbacks beside them; Preencher later runs
 * those callbacks to repaint the values. Edits reach ModuloZevova mainly through Mudar, and the
 * module's signals lead back through Reavaliar to Preencher. Conectar caches the bridge, its
 * components and its limits, so it has to run before the callbacks read them. Readings are
 * refreshed apart from the settings, by Atualizar and onLateUpdate.
 */
#include "game/bike/tuning/AppZevova.h"

#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/sound/Som.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/music/AppSpotfile.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/phone/shell/Pintura.h"

#include <cmath>

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;
using namespace KelsaZevova;
using enum TextAlign;

const Color k_Fundo = Hexa("121212");       // not translated
const Color k_Cartao = Hexa("1A1A1A");      // not translated
const Color k_Ladrilho = Hexa("171717");    // not translated
const Color k_Apagado = Hexa("2A2D34");     // not translated
// Preencher paints an unchosen option with k_Botao and the chosen one with k_Azul.
const Color k_Botao = Hexa("1F2024");       // not translated
const Color k_Azul = Hexa("0A4FD8");        // not translated
const Color k_AzulClaro = Hexa("007FE4");   // not translated
const Color k_Verde = Hexa("63F143");       // not translated
const Color k_VerdeEscuro = Hexa("16301A"); // not translated
const Color k_Vermelho = Hexa("E63028");    // not translated
const Color k_Texto = Hexa("ECECEC");       // not translated
const Color k_TextoFraco = Hexa("8A8F99");  // not translated

constexpr std::string_view k_Titulo = "Zevova";

// nearbyint follows the current rounding mode, by default halves to the even number: 2.5 gives 2
// and 3.5 gives 4. The result must fit an int.
int Arredondar(double v) {
    return int(std::nearbyint(v));
}

constexpr Vec2 k_Cubo{60, 64};
// A unit vector at about -12.6 degrees. On the scale used in Figura that is (225 + 12.6) / 270 =
// 0.88, so the needle rests in the red part, which starts past 0.8.
constexpr Vec2 k_Ponteiro{0.97591674f, -0.21814334f};

/// A gauge whose needle points to the right, over a flame.
std::optional<Color> Figura(Vec2 p) {
    // The flame runs from y = 10 (e = 0) to y = 36 (e = 1), and its half width shrinks from 13 to
    // 0. Testing e first also keeps the base of pow from going negative. At e = 0.5 the half width
    // is about 7.5, with the yellow core inside about 4.1.
    const float e = (p.y - 10) / 26;
    const float dx = std::abs(p.x - 60);
    if (e >= 0 && e <= 1) {
        const float meia = 13 * std::pow(1 - e, 0.8f);
        if (dx < meia) return e < 0.6f && dx < 0.55f * meia ? Hexa("FFD04A") : Hexa("FF7A1A"); // not translated
    }
    const float r = Vec2(p - k_Cubo).length();
    float a = std::atan2(p.y - k_Cubo.y, p.x - k_Cubo.x) * math::kRadToDeg;
    // atan2 returns -180 to 180, which would split the dial on its left side. Lifting angles below
    // -45 gives one unbroken run: -135 becomes 225, the start of the scale (j = 0), and -45 is its
    // end (j = 1). Straight down becomes 270, so j is negative and the dial stays open there.
    if (a < -45) a += 360;
    const float j = (225 - a) / 270;
    // The ring covers radii from 32 to 40, and its last fifth is red.
    if (j >= 0 && j <= 1 && std::abs(r - 36) < 4) return j > 0.8f ? Hexa("E63028") : Color::white(); // not translated
    if (r < 7 || Pintura::Segmento(p, k_Cubo, k_Cubo + k_Ponteiro * 24, 2.5f)) return Color::white();
    return std::nullopt;
}

std::string Numero(int n) {
    return std::to_string(n);
}

} // namespace

// ---- Installing -------------------------------------------------------------------------------------------------

Asset<Sprite> AppZevova::Icone() {
    // Tries three sources in order: a ready sprite, a plain texture wrapped in a new sprite, and
    // last an icon drawn point by point with Figura, so an icon does not depend on the art being
    // present.
    if (Asset<Sprite> arte = Resources::load<Sprite>("CelularNq2/app_zevova")) return arte;
    if (const Asset<Texture> textura = Resources::load<Texture>("CelularNq2/app_zevova")) {
        Asset<Sprite> arte = Sprite::create(textura);
        arte->setName("app_zevova");
        return arte;
    }
    return Pintura::IconeDeApp("app_zevova (desenhado)", "Zevova icone", Hexa("0B3AA8"), Hexa("06205E"), Figura);
}

void AppZevova::Instalar() {
    // Instalar runs at start and again after each scene load, so it must cope with CelularSem
    // giving no phone, and then does nothing.
    const Ref<Celular> celular = CelularSem<AppZevova>();
    if (!celular) return;
    AppSpotfile::Instalar(); // Its icon comes first.
    const Ref<AppZevova> app = NovoApp<AppZevova>(*celular, "App Zevova", std::string(k_Titulo), k_Fundo);
    // The pages are built before the app is registered, so the phone gets an app whose widgets
    // already exist.
    app->Montar(celular);
    // A negative result means that the app got no place, so there is no icon to dress.
    if (celular->RegistrarApp(app, Color::white(), nullptr) >= 0)
        VestirOIcone(celular->AreaDosApps(), std::string(k_Titulo), Icone());
}

void AppZevova::AoCarregar() {
    // Removing before adding leaves one subscription however often this runs. The direct call to
    // Instalar covers the scene that is already loaded, for which the event will not fire again.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    Instalar();
}

void AppZevova::AoCarregarCena(Scene, LoadMode) {
    Instalar();
}

void AppZevova::Reiniciar() {
    // Only the scene hook goes away; an app that is already installed stays. AoCarregar puts the
    // hook back.
    Scenes::loaded.remove(AoCarregarCena);
}

// ---- Formats ----------------------------------------------------------------------------------------------------

std::string AppZevova::Milhar(int n) {
    // Widening to 64 bits before negating matters for the lowest int, whose positive value does
    // not fit an int.
    std::string digitos = std::to_string(n < 0 ? -int64_t(n) : int64_t(n));
    // Works from the right so that earlier inserts do not move later positions: "1234567" gets a
    // dot at 4, then at 1, and becomes "1.234.567". Three digits or fewer skip the loop. The minus
    // sign is added afterwards so that it is not counted as a digit.
    for (int i = int(digitos.size()) - 3; i > 0; i -= 3) digitos.insert(size_t(i), ".");
    return n < 0 ? "-" + digitos : digitos;
}

std::string AppZevova::UmaCasa(float v) {
    // Works in tenths: 12.34 becomes 123 and prints "12.3". For -0.5, d is -5 and d / 10 is 0,
    // which loses the sign, so the minus is written by hand in that case alone.
    const int d = Arredondar(double(v) * 10);
    return KelsaIdioma::Idioma::Decimal(
        fmt::format("{}{}.{}", d < 0 && d / 10 == 0 ? "-" : "", d / 10, std::abs(d % 10)));
}

std::string AppZevova::Forca(float fator) {
    // Turns a factor into a signed percentage: 1.12 gives "+12%", 0.9 gives "-10%" and 1 gives
    // "0%".
    const int n = Arredondar((double(fator) - 1) * 100);
    return (n > 0 ? "+" : "") + std::to_string(n) + "%";
}

// ---- The kit ----------------------------------------------------------------------------------------------------

void AppZevova::TituloDaSecao(const SceneEntity* pai, float y, std::string_view texto) {
    Texto(m_Fonte, "Titulo " + std::string(texto), pai, k_Margem, y, k_Dentro, k_AlturaDoTitulo, texto, k_TamTitulo,
          k_TextoFraco, Left);
}

Ref<Label> AppZevova::Nota(const SceneEntity* pai, float y, float altura, std::string_view texto) {
    return Quebrar(Texto(m_Fonte, "Nota", pai, k_Margem, y, k_Dentro, altura, texto, k_TamNota, k_TextoFraco, TopLeft));
}

void AppZevova::NotaQueMuda(const SceneEntity* pai, float y, float altura, std::function<std::string()> conteudo) {
    // The dash stays until Preencher runs the callback. Preencher stops early when C() is null,
    // which is why these callbacks can use C() without testing it.
    m_NotasVivas.push_back({Nota(pai, y, altura, "-"), std::move(conteudo)});
}

void AppZevova::CriarSeletor(const SceneEntity* pai, float y, std::vector<std::string> opcoes,
                             std::function<int()> atual, std::function<void(int)> escolher, float tamanho,
                             float altura) {
    Seletor seletor;
    const float n = float(opcoes.size());
    // The options share the inner width equally after the gaps of 8 are taken out: three options
    // have two gaps, so each gets (k_Dentro - 16) / 3.
    const float e = (k_Dentro - 8 * (n - 1)) / n;
    for (size_t i = 0; i < opcoes.size(); ++i) {
        const Ref<Picture> fundo =
            Imagem("Opcao " + opcoes[i], pai, k_Margem + float(i) * (e + 8), y, e, altura, k_Botao, 12);
        // Each button keeps its own copies of i and escolher, because the tap comes long after
        // this loop has ended. Moving escolher here would leave the later buttons with an empty
        // function.
        Botao(fundo, {this, [this, i, escolher] {
                          if (Pode()) escolher(int(i));
                      }});
        seletor.Fundos.push_back(fundo);
        seletor.Textos.push_back(
            Encolher(Texto(m_Fonte, "Texto", fundo, 0, 0, e, altura, opcoes[i], tamanho, k_TextoFraco, Center), 14));
    }
    // Atual returns the index to highlight; a value that matches no option, such as -1, leaves
    // them all unlit.
    seletor.Atual = std::move(atual);
    m_Seletores.push_back(std::move(seletor));
}

void AppZevova::CriarPasso(const SceneEntity* pai, float y, std::string_view rotulo, std::function<std::string()> valor,
                           std::function<void()> menos, std::function<void()> mais, std::function<bool()> apagado) {
    const Ref<Picture> cartao =
        Imagem("Passo " + std::string(rotulo), pai, k_Margem, y, k_Dentro, k_AlturaDoPasso, k_Cartao, 12);
    Encolher(Texto(m_Fonte, "Rotulo", cartao, 16, 0, 192, 64, rotulo, k_TamPasso, k_Texto, Left), 15);
    // The helper captures by reference because it is used only during this call, but the tap
    // handler copies acao, since it lives on with the button.
    const auto botao = [&](std::string nome, float x, std::string_view sinal, std::function<void()> acao) {
        const Ref<Picture> fundo = Imagem(std::move(nome), cartao, x, 4, 72, 56, k_Apagado, 10);
        PecasDoMolejo::BotaoDePasso(fundo, {this, [this, acao] {
                                                if (Pode()) acao();
                                            }});
        Texto(m_Fonte, "Texto", fundo, 0, 0, 72, 56, sinal, 36, k_Texto, Center);
    };
    botao("Menos", 210, "-", std::move(menos));
    const Ref<Label> texto = Encolher(Texto(m_Fonte, "Valor", cartao, 284, 0, 104, 64, "-", 26, k_Texto, Center), 16);
    botao("Mais", 390, "+", std::move(mais));
    // apagado may be empty, and Preencher tests for that. It only dims the value text; it does not
    // stop the two buttons from acting.
    m_Passos.push_back({texto, std::move(valor), std::move(apagado)});
}

void AppZevova::CriarDeslizante(const SceneEntity* pai, float y, std::function<float()> minimo,
                                std::function<float()> maximo, std::function<float()> valor,
                                std::function<void(float)> aoMudar) {
    const Ref<Slider> slider = PecasDoMolejo::Deslizante("Deslizante", pai, k_Margem, y, k_Dentro, 48, 36, 8);
    slider->setWholeNumbers(true);
    // The bar's parts are found by name, and a part that is not found simply keeps its colour.
    if (const Ref<Transform> cheio = slider->transform()->findDeep("Cheio")) Cor(cheio->get<Picture>(), k_AzulClaro);
    if (const Ref<Transform> trilho = slider->transform()->findDeep("Trilho")) Cor(trilho->get<Picture>(), k_Apagado);
    // A temporary range, replaced by Preencher once the bike's limits are known. It is set before
    // the listener is added, so building the bar cannot reach aoMudar.
    slider->setRange(0, 100);
    slider->changed.add(this, [this, aoMudar](float v) {
        if (Pode()) aoMudar(v);
    });
    m_Deslizantes.push_back({slider, std::move(minimo), std::move(maximo), std::move(valor)});
}

// ---- Building ---------------------------------------------------------------------------------------------------

void AppZevova::Montar(Ref<Celular> celular) {
    // The font comes first because the text helpers below pass m_Fonte along.
    m_Fonte = FonteDoCelular(celular);
    Texto(m_Fonte, "Titulo", this, k_Margem, 12, 260, 48, "ZEVOVA", 44, k_Texto, Left);
    m_Subtitulo = Encolher(
        Texto(m_Fonte, "Subtitulo", this, k_Margem, 58, 320, 30, ModuloZevova::Modelo, 22, k_TextoFraco, Left), 16);
    m_Selo = Imagem("Selo", this, 366, 24, 128, 40, k_Apagado, 20);
    m_TextoDoSelo =
        Encolher(Texto(m_Fonte, "Texto", m_Selo, 0, 0, 128, 40, "MOTO PARADA", k_TamSelo, k_TextoFraco, Center), 14);
    for (size_t i = 0; i < k_Abas.size(); ++i) {
        // Tabs start 95.1 apart and are 87.6 wide, which leaves a gap of 7.5; the tab with i = 2
        // starts at k_Margem + 190.2.
        const Ref<Picture> aba =
            Imagem(std::string("Aba ") + k_Abas[i], this, k_Margem + 95.1f * float(i), 100, 87.6f, 60, k_Cartao, 10);
        // Tabs do not ask Pode(), as they change only what is visible and no setting.
        Botao(aba, {this, [this, i] { MostrarAba(int(i)); }});
        m_FundosDasAbas[i] = aba;
        m_TextosDasAbas[i] =
            Encolher(Texto(m_Fonte, "Texto", aba, 0, 0, 87.6f, 56, k_Abas[i], k_TamAba, k_TextoFraco, Center), 15);
        m_Sublinhados[i] = Imagem("Sublinhado", aba, 8, 54, 71.6f, 4, k_AzulClaro);
    }
    for (size_t i = 0; i < k_Abas.size(); ++i) {
        m_Paginas[i] = Novo(std::string("Pagina ") + k_Abas[i], this);
        Por(m_Paginas[i], 0, k_TopoDasPaginas, k_Largura, k_AlturaDasPaginas);
    }
    // The indexes must follow the order of k_Abas, because MostrarAba picks page and tab by the
    // same number. The dashboard must stay at 0: the refresh methods test m_Aba against 0 to know
    // whether it is showing.
    MontarPainel(m_Paginas[0].get());
    MontarCorte(m_Paginas[1].get());
    MontarTwoStep(m_Paginas[2].get());
    MontarPops(m_Paginas[3].get());
    MontarMais(m_Paginas[4].get());
    // No bridge is connected yet, so C() is null and AtualizarOPainel stops after painting the
    // badge. The tiles keep their dashes until the app opens.
    MostrarAba(0);
}

void AppZevova::MontarPainel(const SceneEntity* pagina) {
    const Ref<Picture> giro = Imagem("Giro", pagina, k_Margem, 0, k_Dentro, 132, k_Cartao, 14);
    Texto(m_Fonte, "Rotulo", giro, 18, 8, 300, 28, "GIROS POR MINUTO", 21, k_TextoFraco, Left);
    m_Giro = Texto(m_Fonte, "Numero", giro, 18, 34, 420, 64, "0", 60, k_Verde, Left);
    // EscreverOGiro adds the unit inside a size tag, which needs markup switched on for this
    // label.
    m_Giro->setMarkup(true);
    const Ref<Picture> barra = Imagem("Barra", giro, 18, 106, 432, 12, k_Apagado);
    m_ImagemDaCheia = Imagem("Cheia", barra, 0, 0, 0, 12, k_Verde);
    m_Cheia = m_ImagemDaCheia->uiRect();
    // The fill starts with no width. EscreverOGiro moves its right anchor to a fraction of the
    // bar, so no pixel width has to be computed.
    m_Cheia->place(Placement::between({0, 0}, {0, 1}));
    const Ref<Picture> marca = Imagem("Marca do corte", barra, 0, -4, 2, 20, Color::white());
    m_Marca = marca->uiRect();
    // 0.9 is only a starting place; EscreverOGiro moves the mark to the real cut.
    m_Marca->place(Placement::at({0.9f, 0.5f}, {0.5f, 0.5f}, {}, {2, 20}));

    constexpr std::array<const char*, 6> rotulos{"CORTE RPM", "TWO STEP", "VELOCIDADE", "MARCHA", "ACELERADOR", "MAPA"};
    // Two columns filled row by row: i = 3 lands at x = k_Margem + 239 and y = 144 + 82 = 226.
    // AtualizarOPainel writes the tiles by index, so both orders must match.
    for (size_t i = 0; i < rotulos.size(); ++i) {
        const Ref<Picture> ladrilho =
            Imagem(std::string("Ladrilho ") + rotulos[i], pagina, k_Margem + 239.0f * float(i % 2),
                   144 + 82.0f * float(i / 2), 229, 72, k_Ladrilho, 12);
        Texto(m_Fonte, "Rotulo", ladrilho, 14, 4, 200, 26, rotulos[i], 20, k_TextoFraco, Left);
        m_Ladrilhos[i] = Encolher(Texto(m_Fonte, "Valor", ladrilho, 14, 30, 205, 38, "-", 30, k_Texto, Left), 18);
    }
    TituloDaSecao(pagina, 390, "MAPAS PRONTOS");
    // With no configuration the getter returns -1, so no preset lights up.
    CriarSeletor(
        pagina, 424, {k_NomesDosPresets.begin(), k_NomesDosPresets.end()}, [this] { return C() ? C()->Preset : -1; },
        [this](int i) { EscolherPreset(i); }, 22, 64);
    m_Restaurar = Imagem("Restaurar", pagina, k_Margem, 500, k_Dentro, 64, k_Cartao, 12);
    // The first tap only arms the button; PedirRestaurar does its own checks and restores on a
    // second tap in time.
    Botao(m_Restaurar, {this, [this] { PedirRestaurar(); }});
    m_TextoDoRestaurar =
        Texto(m_Fonte, "Texto", m_Restaurar, 0, 0, k_Dentro, 64, "RESTAURAR PADRÃO", 24, k_Texto, Center);
    Nota(pagina, 576, 62,
         "Parado, segure o botão CORTE: a moto bate no Two Step. Solte com o acelerador apertado para largar.");
}

void AppZevova::MontarCorte(const SceneEntity* p) {
    TituloDaSecao(p, 0, "CORTE DE GIRO");
    // The index is cast to TipoDeCorte and back, so the labels must stay in the order of the
    // enum's values.
    CriarSeletor(
        p, 34, {"INJEÇÃO", "IGNIÇÃO", "AMBOS"}, [this] { return int(C()->TipoDoCorte); },
        [this](int i) { Mudar([i](ConfigDoZevova& c) { c.TipoDoCorte = TipoDeCorte(i); }); }, k_TamOpcao, 60);
    NotaQueMuda(p, 100, 34, [this]() -> std::string {
        switch (C()->TipoDoCorte) {
        case TipoDeCorte::Injecao: return "Corta o combustível: corte limpo, sem pipoco.";
        case TipoDeCorte::Ignicao: return "Corta a faísca: pipoca e solta fogo no corte.";
        default: return "Corta os dois: corte seco, pipoca de vez em quando.";
        }
    });
    CriarPasso(
        p, 138, "CORTE RPM", [this] { return Milhar(C()->RpmDoCorte); },
        [this] { Mudar([](ConfigDoZevova& c) { c.RpmDoCorte -= 100; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.RpmDoCorte += 100; }); });
    // The bar counts in hundreds of RPM, so a whole step is 100 RPM: position 95 stores 9500. The
    // limits are callbacks because they change with the paired bike.
    CriarDeslizante(
        p, 206, [this] { return float(m_Numeros.MinimoDoCorte) / 100; },
        [this] { return float(m_Numeros.Maximo) / 100; }, [this] { return float(C()->RpmDoCorte) / 100; },
        [this](float v) { Mudar([v](ConfigDoZevova& c) { c.RpmDoCorte = Arredondar(v) * 100; }); });
    CriarPasso(
        p, 258, "HISTERESE", [this] { return Numero(C()->Histerese) + " RPM"; },
        [this] { Mudar([](ConfigDoZevova& c) { c.Histerese -= 50; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.Histerese += 50; }); });
    NotaQueMuda(p, 328, 34, [this] {
        return "Ritmo do corte: " + UmaCasa(ModuloZevova::BatidasPorSegundo(m_Corte, C()->Histerese)) +
               " batidas por segundo";
    });
    TituloDaSecao(p, 370, "TIRO NA TROCA (QUICK-SHIFTER)");
    // The index is the stored value itself, with 0 as off, so the options cannot be reordered
    // without changing what gets saved.
    CriarSeletor(
        p, 404, {"DESLIGADO", "1", "2", "3"}, [this] { return C()->TiroNaTroca; },
        [this](int i) { Mudar([i](ConfigDoZevova& c) { c.TiroNaTroca = i; }); }, k_TamOpcao4, 60);
    Nota(p, 470, 34, "Pipoco a cada marcha que sobe com o acelerador aberto.");
    TituloDaSecao(p, 512, "TIRO NO CORTE (FOGO AZUL)");
    CriarSeletor(
        p, 546, {"DESLIGADO", "CADA BATIDA"}, [this] { return C()->TiroNoCorte ? 1 : 0; },
        [this](int i) { Mudar([i](ConfigDoZevova& c) { c.TiroNoCorte = i == 1; }); }, k_TamOpcao, 60);
    NotaQueMuda(p, 612, 34, [this] {
        return "Fábrica " + Milhar(m_Numeros.Fabrica) + " RPM | máximo " + Milhar(m_Numeros.Maximo) + " RPM";
    });
}

void AppZevova::MontarTwoStep(const SceneEntity* p) {
    // Shared by the steps below so that their values dim together while the mode is off.
    const auto desligado = [this] { return C()->TwoStep == ModoDoTwoStep::Desabilitado; };
    TituloDaSecao(p, 0, "TWO STEP");
    // As with the cut type, these labels must keep the order of the ModoDoTwoStep values.
    CriarSeletor(
        p, 34, {"DESLIGADO", "INJEÇÃO", "IGNIÇÃO", "AMBOS"}, [this] { return int(C()->TwoStep); },
        [this](int i) { Mudar([i](ConfigDoZevova& c) { c.TwoStep = ModoDoTwoStep(i); }); }, k_TamOpcao4, 60);
    CriarPasso(
        p, 100, "CORTE RPM", [this] { return Milhar(C()->RpmDoTwoStep); },
        [this] { Mudar([](ConfigDoZevova& c) { c.RpmDoTwoStep -= 100; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.RpmDoTwoStep += 100; }); }, desligado);
    // The range follows other settings: it starts 1600 above idle and ends 300 below the main cut.
    // With idle at 1400 and the cut at 10000, the bar runs from 30 to 97, which is 3000 to 9700
    // RPM. Preencher rereads both ends, so moving the main cut moves this bar's end too.
    CriarDeslizante(
        p, 168, [this] { return float(m_Numeros.Idle + 1600) / 100; },
        [this] { return float(C()->RpmDoCorte - 300) / 100; }, [this] { return float(C()->RpmDoTwoStep) / 100; },
        [this](float v) { Mudar([v](ConfigDoZevova& c) { c.RpmDoTwoStep = Arredondar(v) * 100; }); });
    CriarPasso(
        p, 222, "HISTERESE", [this] { return Numero(C()->HistereseDoTwoStep) + " RPM"; },
        [this] { Mudar([](ConfigDoZevova& c) { c.HistereseDoTwoStep -= 50; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.HistereseDoTwoStep += 50; }); }, desligado);
    CriarPasso(
        p, 292, "INJEÇÃO NO CORTE", [this] { return Numero(C()->InjecaoNoCorte) + " ms"; },
        [this] { Mudar([](ConfigDoZevova& c) { c.InjecaoNoCorte -= 1; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.InjecaoNoCorte += 1; }); }, desligado);
    CriarPasso(
        p, 362, "ÂNGULO NO CORTE", [this] { return Numero(C()->AnguloNoCorte) + "°"; },
        [this] { Mudar([](ConfigDoZevova& c) { c.AnguloNoCorte -= 1; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.AnguloNoCorte += 1; }); }, desligado);
    NotaQueMuda(p, 432, 34, [this] {
        return "Ritmo do Two Step: " + UmaCasa(ModuloZevova::BatidasPorSegundo(m_Corte, C()->HistereseDoTwoStep)) +
               " batidas por segundo";
    });
    Nota(p, 472, 124,
         "Parado, segure o botão CORTE: o motor bate no Two Step e pipoca. Solte com o acelerador apertado para "
         "largar. Mais injeção = mais fogo. Ângulo menor = estouro mais forte.");
}

void AppZevova::MontarPops(const SceneEntity* p) {
    TituloDaSecao(p, 0, "POPS AND BANGS (PIPOCO NA DESACELERAÇÃO)");
    // The mode is set through DefinirModoDosPops with the bridge, not through Mudar like the
    // settings around it.
    CriarSeletor(
        p, 34, {"DESLIGADO", "NA REDUZIDA", "RAJADÃO"}, [this] { return C()->ModoDosPops; },
        [this](int i) { ModuloZevova::DefinirModoDosPops(m_Ponte, i); }, k_TamOpcao, 60);
    CriarPasso(
        p, 100, "INTENSIDADE", [this] { return Numero(C()->IntensidadeDosPops) + " de 5"; },
        [this] { Mudar([](ConfigDoZevova& c) { c.IntensidadeDosPops -= 1; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.IntensidadeDosPops += 1; }); },
        [this] { return C()->ModoDosPops == 0; });
    // The duration matters only to the third option, so it dims for modes 0 and 1, while intensity
    // and minimum RPM dim only for mode 0.
    CriarPasso(
        p, 170, "DURAÇÃO DO RAJADÃO", [this] { return Numero(C()->DuracaoDoRajadao) + " s"; },
        [this] { Mudar([](ConfigDoZevova& c) { c.DuracaoDoRajadao -= 1; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.DuracaoDoRajadao += 1; }); },
        [this] { return C()->ModoDosPops != 2; });
    CriarPasso(
        p, 240, "RPM MÍNIMO", [this] { return Milhar(C()->RpmMinimoDosPops); },
        [this] { Mudar([](ConfigDoZevova& c) { c.RpmMinimoDosPops -= 250; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.RpmMinimoDosPops += 250; }); },
        [this] { return C()->ModoDosPops == 0; });
    CriarPasso(
        p, 310, "FOGO", [this] { return Numero(C()->Fogo) + "%"; },
        [this] { Mudar([](ConfigDoZevova& c) { c.Fogo -= 10; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.Fogo += 10; }); });
    Nota(p, 382, 124,
         "Solte o acelerador com o motor alto: meio segundo depois o escape pipoca e solta fogo. Para sozinho abaixo "
         "do RPM mínimo. O fogo vale para todo pipoco (0% = só o som).");
}

void AppZevova::MontarMais(const SceneEntity* p) {
    const auto semLenta = [this] { return !C()->Lenta; };
    TituloDaSecao(p, 0, "LENTA TWO STEP (PIPOCO NA LENTA)");
    CriarSeletor(
        p, 34, {"DESLIGADA", "LIGADA"}, [this] { return C()->Lenta ? 1 : 0; },
        [this](int i) { Mudar([i](ConfigDoZevova& c) { c.Lenta = i == 1; }); }, k_TamOpcao, 60);
    CriarPasso(
        p, 100, "RPM DA LENTA", [this] { return Milhar(C()->RpmDaLenta); },
        [this] { Mudar([](ConfigDoZevova& c) { c.RpmDaLenta -= 100; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.RpmDaLenta += 100; }); }, semLenta);
    CriarPasso(
        p, 170, "HISTERESE", [this] { return Numero(C()->HistereseDaLenta) + " RPM"; },
        [this] { Mudar([](ConfigDoZevova& c) { c.HistereseDaLenta -= 100; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.HistereseDaLenta += 100; }); }, semLenta);
    TituloDaSecao(p, 242, "MAPA");
    CriarSeletor(
        p, 276, {k_NomesDosMapas.begin(), k_NomesDosMapas.end()}, [this] { return C()->Mapa; },
        [this](int i) { Mudar([i](ConfigDoZevova& c) { c.Mapa = i; }); }, k_TamOpcao4, 60);
    // Negative numbers bring their own sign, so only positive ones get one added: 3 shows "+3°", 0
    // shows "0°" and -2 shows "-2°".
    CriarPasso(
        p, 342, "AVANÇO DE IGNIÇÃO",
        [this] { return std::string(C()->Avanco >= 1 ? "+" : "") + Numero(C()->Avanco) + "°"; },
        [this] { Mudar([](ConfigDoZevova& c) { c.Avanco -= 1; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.Avanco += 1; }); });
    TituloDaSecao(p, 414, "LIMITADOR DE VELOCIDADE (EXTRA DO JOGO)");
    // 0 means off and the lowest working limit is 20, so the buttons jump over the values between.
    // Plus goes 0, 20, 25; minus goes 25, 20, 0.
    CriarPasso(
        p, 448, "LIMITE",
        [this] { return C()->LimitadorKmh < 1 ? std::string("DESLIGADO") : Numero(C()->LimitadorKmh) + " km/h"; },
        [this] { Mudar([](ConfigDoZevova& c) { c.LimitadorKmh = c.LimitadorKmh <= 20 ? 0 : c.LimitadorKmh - 5; }); },
        [this] { Mudar([](ConfigDoZevova& c) { c.LimitadorKmh = c.LimitadorKmh < 1 ? 20 : c.LimitadorKmh + 5; }); });
    NotaQueMuda(p, 518, 62, [this] {
        return "Força do motor: " + Forca(C()->FatorDePotencia()) + ". O remap do dinamômetro soma por cima.";
    });
    Nota(p, 584, 62, "Não existe no módulo de verdade. Empinada, a moto fica só perto do limite.");
}

// ---- The phone's calls ------------------------------------------------------------------------------------------

bool AppZevova::Disponivel() {
    return ModuloZevova::AppDisponivel();
}

bool AppZevova::TemAviso() {
    return ModuloZevova::Novidade() && Disponivel();
}

void AppZevova::AoHospedar() {
    // Removing first keeps one handler of each kind if the app is hosted more than once.
    // m_Assinado tells Desassinar that there is something to undo.
    ModuloZevova::AoMudar.remove(this, &AppZevova::AoMudarOModulo);
    ModuloZevova::AoMudar.add(this, &AppZevova::AoMudarOModulo);
    ModuloZevova::AoTrocarAMoto.remove(this, &AppZevova::AoTrocarAMoto);
    ModuloZevova::AoTrocarAMoto.add(this, &AppZevova::AoTrocarAMoto);
    m_Assinado = true;
    // Stores the starting point, so that Reavaliar rearranges the grid only on a real change.
    m_UltimoDisponivel = Disponivel();
}

void AppZevova::AoAbrir() {
    ModuloZevova::Novidade(false);
    // Connecting comes before filling, because the callbacks read the bridge and the limits that
    // Conectar caches.
    Conectar();
    m_RestaurarAte = 0;
    MostrarAba(m_Aba);
    Preencher();
    AtualizarOPainel(true);
}

void AppZevova::AoFechar() {
    // A half-made restore request ends with the app closed, so the next tap after reopening counts
    // as the first.
    m_RestaurarAte = 0;
    PintarRestaurar();
    ModuloZevova::Gravar();
}

void AppZevova::Atualizar() {
    // Ends the confirmation once its time is over, and only then repaints the button. Unscaled
    // time keeps the wait independent of the game's time scale.
    if (m_RestaurarAte > 0 && Time::unscaledNow() >= m_RestaurarAte) {
        m_RestaurarAte = 0;
        PintarRestaurar();
    }
    AtualizarOPainel(false);
}

void AppZevova::onLateUpdate() {
    // The rev counter needs a faster pace than the tiles but not a write on each frame, so it
    // waits k_IntervaloDoGiro between updates and rests on the other tabs.
    if (m_Aba != 0 || Time::unscaledNow() < m_ProximoGiro) return;
    m_ProximoGiro = Time::unscaledNow() + k_IntervaloDoGiro;
    EscreverOGiro();
}

void AppZevova::onDestroy() {
    Desassinar();
}

void AppZevova::Desassinar() {
    // exchange clears the flag while reading it, so a second call does nothing.
    if (!std::exchange(m_Assinado, false)) return;
    ModuloZevova::AoMudar.remove(this, &AppZevova::AoMudarOModulo);
    ModuloZevova::AoTrocarAMoto.remove(this, &AppZevova::AoTrocarAMoto);
}

// ---- The module -------------------------------------------------------------------------------------------------

std::shared_ptr<ConfigDoZevova> AppZevova::C() const {
    // Looks the configuration up on each call instead of caching it, so callers get the current
    // one for m_Id. It is null with no bridge, and code outside the Preencher callbacks has to
    // test for that.
    return m_Ponte ? ModuloZevova::Config(m_Id) : nullptr;
}

void AppZevova::Mudar(const Mudanca& mudanca) {
    // m_Escrevendo drops edits that come from Preencher writing to the widgets, which would
    // otherwise feed the shown values back as new settings.
    if (!m_Escrevendo && m_Ponte && C()) ModuloZevova::Alterar(m_Ponte, mudanca);
}

void AppZevova::AoMudarOModulo(const std::string&) {
    Reavaliar();
}

void AppZevova::AoTrocarAMoto() {
    Reavaliar();
}

void AppZevova::Reavaliar() {
    const bool disponivel = Disponivel();
    // Leaves the app first if it is open while becoming unavailable, then rearranges the grid.
    // Both happen only when availability flips, not on each change of a setting.
    if (disponivel != m_UltimoDisponivel) {
        m_UltimoDisponivel = disponivel;
        if (m_Celular) {
            if (!disponivel && isActiveAndEnabled()) m_Celular->VoltarParaInicio();
            m_Celular->ArrumarAGrade();
        }
    }
    // A closed app needs no repaint, since AoAbrir connects and fills it again.
    if (!disponivel || !isActiveAndEnabled()) return;
    // Another bike may have been paired, so the cached bridge is renewed before its values are
    // shown.
    if (ModuloZevova::Pareada() != m_Ponte) Conectar();
    Preencher();
}

void AppZevova::Conectar() {
    // The fields below all derive from this one bridge and must be renewed together; mixing two
    // bikes would show one's revs against the other's limits. With no bridge the components become
    // null too.
    m_Ponte = ModuloZevova::Pareada();
    m_Corte = m_Ponte ? m_Ponte->get<KelsaBikeIntegration::CorteDeGiro>() : nullptr;
    m_Som = m_Ponte ? m_Ponte->get<KelsaBikeIntegration::LqmBikeEngineSound>() : nullptr;
    m_Moto = m_Ponte ? m_Ponte->get<Brivo_Pro::BrivoBikeController>() : nullptr;
    m_Id = ModuloZevova::Id(m_Ponte);
    m_Numeros = ModuloZevova::Numeros(m_Ponte);
    // No shown value can equal the lowest int, so the next EscreverOGiro is sure to write the
    // number; the 0 below makes it due at once.
    m_GiroMostrado = std::numeric_limits<int>::min();
    m_ProximoGiro = 0;
    Escrever(m_Subtitulo, std::string(ModuloZevova::Modelo) + " - " + text::upper(ModuloZevova::NomeDaMoto(m_Id)));
}

// ---- Filling ----------------------------------------------------------------------------------------------------

void AppZevova::Preencher() {
    // This test protects the stored callbacks, most of which use C() without checking it.
    if (!C()) return;
    m_Escrevendo = true;
    {
        // Lowers the flag when the block ends, even if a callback throws; left raised, it would
        // make Mudar ignore later edits.
        const Finally liberar([this] { m_Escrevendo = false; });
        for (const Seletor& s : m_Seletores) {
            const int atual = s.Atual();
            for (size_t i = 0; i < s.Fundos.size(); ++i) {
                Cor(s.Fundos[i], int(i) == atual ? k_Azul : k_Botao);
                Cor(s.Textos[i], int(i) == atual ? Color::white() : k_TextoFraco);
            }
        }
        for (const Passo& p : m_Passos) {
            Escrever(p.Valor, p.Texto());
            Cor(p.Valor, p.Apagado && p.Apagado() ? k_TextoFraco : k_Texto);
        }
        for (const Deslizante& d : m_Deslizantes) {
            const float minimo = d.Minimo();
            // Keeps the range at least 1 wide, since the ends come from separate settings and may
            // meet or cross. A minimum of 97 with a maximum of 95 gives 97 to 98, and a value of
            // 120 is then shown as 98.
            const float maximo = std::max(d.Maximo(), minimo + 1);
            // The range goes first, so that the value is placed against the new ends and not the
            // old ones.
            d.Barra->setRange(minimo, maximo);
            d.Barra->setValueSilently(math::clamp(d.Valor(), minimo, maximo));
        }
        for (const NotaViva& n : m_NotasVivas) Escrever(n.Texto, n.Conteudo());
    }
    PintarRestaurar();
    AtualizarOPainel(true);
}

void AppZevova::MostrarAba(int aba) {
    m_Aba = std::clamp(aba, 0, int(k_Abas.size()) - 1);
    for (size_t i = 0; i < k_Abas.size(); ++i) {
        const bool escolhida = int(i) == m_Aba;
        Ligar(m_Paginas[i].get(), escolhida);
        Cor(m_FundosDasAbas[i], k_Cartao);
        Cor(m_TextosDasAbas[i], escolhida ? Color::white() : k_TextoFraco);
        Ligar(m_Sublinhados[i].get(), escolhida);
    }
    // The revs were not updated while another tab was showing, so coming back forces a full
    // refresh.
    if (m_Aba == 0) {
        m_GiroMostrado = std::numeric_limits<int>::min();
        m_ProximoGiro = 0;
        AtualizarOPainel(true);
    }
}

void AppZevova::AtualizarOPainel(bool forcar) {
    // Either sitting on the bike or a running engine is enough to count as connected.
    const bool conectado = m_Ponte && (m_Ponte->Montado() || (m_Som && m_Som->Ligada()));
    Escrever(m_TextoDoSelo, conectado ? "CONECTADO" : "MOTO PARADA");
    Cor(m_TextoDoSelo, conectado ? k_Verde : k_TextoFraco);
    Cor(m_Selo, conectado ? k_VerdeEscuro : k_Apagado);
    // The badge above is visible from all tabs, so it is updated before this exit. The tiles are
    // built in order, so a last tile that exists means the others do too.
    if (!m_Ladrilhos.back() || (m_Aba != 0 && !forcar)) return;
    const std::shared_ptr<ConfigDoZevova> c = C();
    if (!c) return;
    // Forward speed, multiplied by 3.6 below to give km/h: 20 shows 72. Rolling backwards at 2
    // shows 0 km/h, while the gear text still receives the size of the speed, 7.2.
    const float frente = m_Moto ? m_Moto->localBikeVelocity.z : 0;
    Escrever(m_Ladrilhos[0], Milhar(c->RpmDoCorte));
    Escrever(m_Ladrilhos[1], c->TwoStepLigado() ? Milhar(c->RpmDoTwoStep) : std::string("DESLIGADO"));
    Escrever(m_Ladrilhos[2], Numero(Arredondar(double(std::max(0.0f, frente)) * 3.6)) + " km/h");
    Escrever(m_Ladrilhos[3],
             m_Moto ? KelsaBikeIntegration::CambioDaMoto::TextoDaMarcha(m_Moto, std::abs(frente) * 3.6f) : "-");
    const float gas = m_Moto ? math::clamp01(m_Moto->bikeInput.Accelerate) : 0;
    Escrever(m_Ladrilhos[4], Numero(Arredondar(double(gas) * 100)) + "%");
    // The clamp only protects the name lookup, so an index out of range shows the nearest name.
    Escrever(m_Ladrilhos[5],
             std::string(k_NomesDosMapas[size_t(std::clamp(c->Mapa, 0, 3))]) + " " + Forca(c->FatorDePotencia()));
}

void AppZevova::EscreverOGiro() {
    if (!m_Giro) return;
    const float a = m_Som ? std::max(0.0f, m_Som->Rpm()) : 0;
    // Rounds to the nearest ten, so 8347 shows as 8350. Small wobbles in the revs then leave the
    // label untouched.
    const int mostrado = Arredondar(double(a) / 10) * 10;
    if (mostrado != m_GiroMostrado) {
        m_GiroMostrado = mostrado;
        Escrever(m_Giro, Milhar(mostrado) + "<size=22> RPM</size>");
    }
    // At least 1, because both fractions below divide by it.
    const float topo = float(std::max(1, m_Numeros.Maximo));
    const std::shared_ptr<ConfigDoZevova> c = C();
    const float corte = c ? float(c->RpmDoCorte) : topo;
    const float cheia = math::clamp01(a / topo);
    // Moves the fill only for a visible change: with a top of 12000, anything up to about 12 RPM
    // is skipped.
    if (std::abs(cheia - m_CheiaMostrada) > 0.001f) {
        m_CheiaMostrada = cheia;
        m_Cheia->setAnchors({0, 0}, {cheia, 1});
    }
    // The bar turns red 200 RPM before the cut: with a cut at 10000, from 9800 on.
    Cor(m_ImagemDaCheia, a >= corte - 200 ? k_Vermelho : k_Verde);
    const float marca = math::clamp01(corte / topo);
    if (std::abs(marca - m_MarcaMostrada) > 0.001f) {
        m_MarcaMostrada = marca;
        // Both anchors get the same point, so the mark moves without changing its width. A cut of
        // 9000 with a top of 12000 puts it at 0.75.
        m_Marca->setAnchors({marca, 0.5f}, {marca, 0.5f});
    }
}

// ---- The dashboard's buttons ------------------------------------------------------------------------------------

void AppZevova::EscolherPreset(int indice) {
    // The module gets the index as it came; only the name in the message below is clamped.
    if (!m_Ponte || !C()) return;
    ModuloZevova::AplicarPreset(m_Ponte, indice);
    KelsaSom::Som::Tocar("ui.notificacao", KelsaSom::CategoriaDeSom::Interface, 1);
    if (m_Celular)
        m_Celular->Avisar(std::string("Mapa ") + k_NomesDosPresets[size_t(std::clamp(indice, 0, 3))] + " aplicado");
}

void AppZevova::PedirRestaurar() {
    if (!m_Ponte || !C()) return;
    const float agora = Time::unscaledNow();
    // A second tap counts only before the limit. One that comes later arms the button again
    // instead of restoring, even if Atualizar has not yet cleared the old limit.
    if (m_RestaurarAte > 0 && agora < m_RestaurarAte) {
        m_RestaurarAte = 0;
        ModuloZevova::RestaurarPadrao(m_Ponte);
        KelsaSom::Som::Tocar("ui.notificacao", KelsaSom::CategoriaDeSom::Interface, 1);
        if (m_Celular) m_Celular->Avisar("Padrão do módulo restaurado");
    } else {
        m_RestaurarAte = agora + k_TempoDeConfirmar;
    }
    PintarRestaurar();
}

void AppZevova::PintarRestaurar() {
    // The look depends on m_RestaurarAte alone, so code that changes the field has to repaint
    // afterwards; AoAbrir does so through Preencher.
    const bool confirmando = m_RestaurarAte > 0;
    Cor(m_Restaurar, confirmando ? k_Vermelho : k_Cartao);
    Escrever(m_TextoDoRestaurar, confirmando ? "TOQUE DE NOVO PARA CONFIRMAR" : "RESTAURAR PADRÃO");
}

} // namespace KelsaCelular
