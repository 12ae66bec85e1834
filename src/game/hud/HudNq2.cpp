/*
 * Puts the Nq2 art on the HUD's controls and holds it there, while the scripts that own them may
 * go on changing colours and sprites. A periodic search walks the canvases and prepares each piece
 * for which `VisualDe` gives a look; `VestirAgora` does so at once for a single piece. Prepared
 * pieces live in `m_Feitos`, which the search, the resizing and the upkeep share. The late update
 * drops dead pieces, searches if it is time, resizes and maintains the active ones, then pulses
 * the police effect. The owner's colour is read before it is overwritten, so that hiding a control
 * or colouring its state still shows.
 */
#include "game/hud/HudNq2.h"

#include "engine/core/Text.h"
#include "engine/platform/Window.h"
#include "engine/ui/Ui.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/controls/BotaoDeToque.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/hud/EditorDoHud.h"
#include "game/hud/RaizesDaUi.h"
#include "game/hud/SpriteDesenhado.h"
#include "game/hud/ToqueNq2.h"
#include "game/police/NivelDeProcura.h"

namespace KelsaHud {
namespace {

// Seconds between searches for new pieces. A scene load brings the next one forward, and
// `VestirAgora` does not wait for it.
constexpr float k_EntreProcuras = 2;
constexpr float k_RedeDeSeguranca = 20; // Seconds between sweeps of everything.
// The knob's size as a share of the ring's: a ring 300 wide gets a knob about 60 wide.
constexpr float k_BolaPorAnel = 0.20118344f;

/// An owner's colour shows a state when its channels differ by more than this. It is brightened up to `k_BrilhoMinimo`.
constexpr float k_CromaMinimo = 0.25f;
constexpr float k_BrilhoMinimo = 0.55f;
constexpr float k_TomApertado = 0.7f;

// A key's cap: dark as the pad's badge, at the control's lower right, where the pad's sits.
constexpr Color k_CorDaTecla{0.08f, 0.09f, 0.11f, 0.9f};
constexpr float k_TeclaPorLado = 0.3f;
constexpr float k_TeclaMinima = 26;

Static<Ref<HudNq2>> s_Instancia;

template <class T> Ref<T> NoFilho(const UiRect& rt, std::string_view caminho) {
    const Ref<Transform> filho = rt.transform()->find(caminho);
    return filho ? filho->get<T>() : nullptr;
}

// Picks the picture that will carry the art: the `Anel` or `Fundo` child first, then, for a
// button, its own picture or the `Glifo` child. Failing these, it adds a picture that fills the
// control.
Ref<Picture> ImagemPrincipal(const UiRect& rt, HudNq2::Tipo tipo) {
    Ref<Picture> imagem = NoFilho<Picture>(rt, tipo == HudNq2::Tipo::Analogico ? "Anel" : "Fundo");
    if (!imagem && tipo == HudNq2::Tipo::Botao)
        imagem = rt.get<Picture>() ? rt.get<Picture>() : NoFilho<Picture>(rt, "Glifo");
    return imagem ? imagem : ui::picture(&rt, "Arte (Nq2)", Placement::fill(), nullptr);
}

void Vestir(Picture& imagem, const Asset<Sprite>& sprite) {
    imagem.setSprite(sprite);
    imagem.setMode(Picture::Mode::Simple);
    imagem.setKeepsAspect(true);
}

std::string_view NomeDoCanvas(const UiRect& rt) {
    const Ref<Canvas> canvas = rt.rootCanvas();
    return canvas ? std::string_view(canvas->name()) : "";
}

// Keeps the most colourful candidate so far; `melhor` is both the threshold and the record, so a
// tie keeps the earlier one. Grey has a chroma of 0 and never wins. (0.4, 0.1, 0.1) has 0.3, beats
// 0.25, and is scaled by 0.55 / 0.4 to about (0.55, 0.14, 0.14).
void Considerar(Color cor, float& melhor, Color& resultado) {
    const float brilho = cor.maxChannel();
    const float croma = brilho - std::min({cor.r, cor.g, cor.b});
    if (brilho <= 0.01f || croma <= melhor) return;
    melhor = croma;
    resultado = cor.scaledRgb(math::clamp(brilho, k_BrilhoMinimo, 1) / brilho);
}

} // namespace

void HudNq2::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Hud (visual Nq2)", CriarSozinho);
}

// Falls back to `APe` while there is no `AplicadorDoHud`, so callers need no check of their own.
ContextoDoHud HudNq2::Contexto() {
    const Ref<AplicadorDoHud> aplicador = AplicadorDoHud::Instancia();
    return aplicador ? aplicador->ContextoAtual() : ContextoDoHud::APe;
}

// Dresses one piece without waiting for the search. The version goes up even when nothing can be
// dressed yet, for instance before the instance exists, so that the next search walks every
// eligible canvas again. `Avisar` comes last, when the piece already has its art and size.
void HudNq2::VestirAgora(Ref<Transform> t) {
    const Ref<UiRect> rt = t ? t->get<UiRect>() : nullptr;
    if (!rt) return;
    AplicadorDoHud::VersaoDaUi += 1;
    RaizesDaUi::Registrar(*t);

    const Visual* visual = VisualDe(t->name(), NomeDoCanvas(*rt));
    if (!s_Instancia || !visual || s_Instancia->m_Feitos.contains(rt)) return;
    s_Instancia->Preparar(rt, *visual);
    AplicadorDoHud::Avisar(rt);
}

void HudNq2::onCreate() {
    // The city's controls are dressed before its first picture.
    Scenes::loaded.add(this, [this](Scene, LoadMode) { m_ProximaProcura = 0; });
}

void HudNq2::onLateUpdate() {
    VerQuemJoga();
    // Twice, because a canvas may take its new scale a frame late.
    const bool telaMudou = std::exchange(m_Tela, Window::size()) != Window::size();
    // A change seen in frame 10 resizes in frames 10 and 11, then stops.
    const bool redimensionar = std::exchange(m_RedimensionarDeNovo, telaMudou) || telaMudou;

    // A dead piece may have been replaced by a new one that leaves its canvas's count as it was,
    // so the counts are forgotten and the next search walks everything.
    if (std::erase_if(m_Feitos, [](const auto& par) { return !par.first; })) m_Contagens.clear();
    if (Time::unscaledNow() >= m_ProximaProcura) {
        m_ProximaProcura = Time::unscaledNow() + k_EntreProcuras;
        Procurar();
    }
    for (auto& [rt, feito] : m_Feitos) {
        if (!rt->object()->activeInHierarchy()) continue;
        if (redimensionar) Dimensionar(rt);
        Manter(feito);
    }
    Policia();
}

void HudNq2::Procurar() {
    const bool recoletar = Time::unscaledNow() >= m_VarrerTudoEm;
    // Clearing the counts forces a full walk. Without it, a change that leaves a canvas's count
    // the same would go unnoticed.
    if (recoletar || m_VersaoVista != AplicadorDoHud::VersaoDaUi || m_ContextoVisto != Contexto()) {
        m_VersaoVista = AplicadorDoHud::VersaoDaUi;
        m_ContextoVisto = Contexto();
        m_VarrerTudoEm = Time::unscaledNow() + k_RedeDeSeguranca;
        m_Contagens.clear();
    }

    std::span<const std::string> nomes;
    const std::span<const Ref<Canvas>> raizes = RaizesDaUi::Lista(nomes);
    for (size_t i = 0; i < raizes.size(); ++i) {
        const Ref<Canvas>& canvas = raizes[i];
        const std::string& nome = nomes[i];
        if (nome.starts_with(EditorDoHud::k_Nome) || text::containsIgnoreCase(nome, "Configuracoes")) continue;
        const int contagem = RaizesDaUi::Contar(*canvas->transform());
        // Stores the new count and skips the canvas if it equals the old one, which spares the
        // walk while nothing has changed.
        if (std::exchange(m_Contagens[canvas], contagem) == contagem) continue;
        Varrer(*canvas->transform(), nome);
        if (!m_EfeitoPolicia && text::containsIgnoreCase(nome, CatalogoDoHud::k_Marcas))
            CriarEfeitoPolicia(*canvas->transform());
    }
    // Runs after the walk, so pieces just prepared are already up to date. Graphics added below an
    // older piece change its count and get collected here, to be hidden by `Manter`.
    for (auto& [rt, feito] : m_Feitos)
        if (recoletar || feito.Contagem != RaizesDaUi::Contar(*rt->transform())) Coletar(feito);
}

// Prepares the piece before going through its children, because `Preparar` may add a child to it.
void HudNq2::Varrer(const Transform& t, std::string_view canvas) {
    if (const Visual* visual = VisualDe(t.name(), canvas))
        if (const Ref<UiRect> rt = t.get<UiRect>(); rt && !m_Feitos.contains(rt)) Preparar(rt, *visual);
    for (const Transform* filho : t.children()) Varrer(*filho, canvas);
}

// `visual` must outlive the entry, which keeps a pointer to it.
void HudNq2::Preparar(Ref<UiRect> rt, const Visual& visual) {
    Feito& feito = m_Feitos[rt];
    feito.Def = &visual;
    feito.Rt = rt;
    feito.BotaoDeToque = rt->get<KelsaControles::BotaoDeToque>();
    feito.TeclaDoNome = TeclaDe(rt->name());
    feito.Principal = ImagemPrincipal(*rt, visual.Especie);
    if (visual.Especie != Tipo::Botao)
        feito.Bola = NoFilho<Picture>(*rt, visual.Especie == Tipo::Analogico ? "Alavanca/Puxador" : "Puxador");
    else if (!feito.BotaoDeToque && rt->get<PressListener>())
        feito.Toque = rt->getOrAdd<ToqueNq2>();

    // Needs `Principal` and `Bola` already set: otherwise they would be collected with the rest,
    // and `Manter` would hide the new art.
    Coletar(feito);
    Dimensionar(rt);
    Manter(feito);
}

// Gathers the graphics that `Manter` hides and `Cor` searches for a state colour. Left out are the
// art, the knob, touch areas already invisible, other controls with a look of their own, and the
// key's cap with its letter.
void HudNq2::Coletar(Feito& feito) {
    feito.Contagem = RaizesDaUi::Contar(*feito.Rt->transform());
    // Inactive ones are included, so that a graphic the owner activates later is already being
    // hidden.
    feito.Rt->getAllInChildren(feito.Outros, Inactive::Include);
    std::erase_if(feito.Outros, [&](const Ref<Graphic>& grafico) {
        const bool soPegaToque = grafico->touchable() && grafico->color().a < 0.02f;
        const bool outroControle = grafico->object() != feito.Rt->object() && VisualDe(grafico->name(), {});
        const Ref<Transform> pai = grafico->transform()->parent();
        const auto minha = [](std::string_view nome) { return nome == k_PecaPropria || nome == k_TeclaDoControle; };
        const bool propria = minha(grafico->name()) || (pai && minha(pai->name()));
        return grafico == feito.Principal || grafico == feito.Bola || soPegaToque || outroControle || propria;
    });
}

void HudNq2::Manter(Feito& feito) {
    Picture* principal = feito.Principal;
    if (!principal) return;

    const std::string_view arte = feito.Def->Arte(Contexto());
    // Dresses again when the context asks for other art or when someone else has changed the
    // sprite. While the sprite is null, it is asked for again on each pass.
    if (arte != feito.Arte || !principal->sprite() || principal->sprite() != feito.SpriteConferido) {
        feito.Arte = arte;
        feito.SpriteConferido = Sprite(arte);
        Vestir(*principal, feito.SpriteConferido);
    }
    principal->setEnabled(true);
    // A colour other than the one last written here came from the owner. On the first pass
    // `Escrita` is empty, so the original colour is taken; this must come before `setColor` below.
    if (principal->color() != feito.Escrita) feito.DoDono = principal->color();

    for (const Ref<Graphic>& outro : feito.Outros) {
        if (!outro) continue;
        // A touchable graphic stays enabled, so that it can still receive touches, and only turns
        // transparent.
        if (outro->touchable())
            outro->setTint(outro->tint().withAlpha(0));
        else
            outro->setEnabled(false);
    }
    feito.Escrita = Cor(feito);
    principal->setColor(*feito.Escrita);

    MostrarTecla(feito);

    if (feito.Bola && (!feito.Bola->sprite() || feito.Bola->sprite() != feito.BolaConferida)) {
        feito.BolaConferida = Sprite("analogico_bola");
        Vestir(*feito.Bola, feito.BolaConferida);
        feito.Bola->setColor(Color::white());
    }
}

// Relies on `Escrita` from the same pass, so a control its owner has hidden shows no cap. The cap
// is created the first time it is needed, then only switched on and off.
void HudNq2::MostrarTecla(Feito& feito) {
    const std::string_view tecla = feito.TeclaDoNome;
    const bool mostrar = !tecla.empty() && TecladoEmUso() && feito.Escrita && feito.Escrita->a > 0;
    if (!mostrar) {
        if (feito.Tecla && feito.Tecla->object()->activeSelf()) feito.Tecla->object()->setActive(false);
        return;
    }
    if (!feito.Tecla) {
        feito.Tecla = ui::picture(feito.Rt, std::string(k_TeclaDoControle),
                                  Placement::at({1, 0}, anchor::kCenter, {}, {}), nullptr, k_CorDaTecla);
        feito.Tecla->setSliced(SpriteDeCantos("Tecla do controle", 12, 8, 13));
        const Ref<Label> letra = ui::label(feito.Tecla, "Texto", Placement::fill(), std::string(tecla), 20);
        letra->setWrap(false);
        letra->setBold(true);
    }
    if (!feito.Tecla->object()->activeSelf()) feito.Tecla->object()->setActive(true);

    // Sized by the control, which the layout may have resized; a longer name takes a wider cap.
    const Vec2 controle = feito.Rt->rect().size();
    const float lado = math::max(k_TeclaMinima, k_TeclaPorLado * math::min(controle.x, controle.y));
    // Up to two characters give a square cap. On a 200 by 150 control the side is 45, and a name
    // of five characters gives 45 * 1.6 = 72 of width.
    const Vec2 tamanho(lado * math::max(1.0f, 0.35f + 0.25f * float(tecla.size())), lado);
    const Ref<UiRect> caixa = feito.Tecla->uiRect();
    // The cap is created with no size, so the first pass always gets here; later, only a change of
    // more than half a unit does.
    if ((caixa->size() - tamanho).lengthSquared() > 0.25f) {
        caixa->setSize(tamanho);
        caixa->setPosition({-0.2f * lado, 0.2f * lado});
        if (const Ref<Label> letra = feito.Tecla->transform()->find("Texto")->get<Label>())
            letra->setAutoSize(0.3f * lado, 0.58f * lado);
    }
}

// White unless the look shows a state; then the owner's colour competes with those of the hidden
// graphics, which still carry it.
Color HudNq2::Cor(const Feito& feito) {
    Color cor = Color::white();
    if (feito.Def->Estado) {
        float melhor = k_CromaMinimo;
        Considerar(feito.DoDono, melhor, cor);
        for (const Ref<Graphic>& outro : feito.Outros)
            if (outro) Considerar(outro->color(), melhor, cor);
    }
    const bool apertado =
        (feito.BotaoDeToque && feito.BotaoDeToque->Apertado()) || (feito.Toque && feito.Toque->Apertado);
    // The owner's alpha counts only as hidden or shown: 0.03 gives 0, while 0.3 gives full
    // opacity.
    const bool escondidoPeloDono = feito.DoDono.a < 0.05f;
    return cor.scaledRgb(apertado ? k_TomApertado : 1).withAlpha(escondidoPeloDono ? 0 : 1);
}

// Gives a piece the size its art has on the design, scaled to the window. A piece without a look
// is left alone, except the minimap's panel.
void HudNq2::Dimensionar(Ref<UiRect> rt) {
    const Ref<Canvas> canvas = rt ? rt->rootCanvas() : nullptr;
    if (!canvas || !rt->transform()->parent()) return;
    const Visual* visual = VisualDe(rt->name(), canvas->name());
    const Vec2 arte = visual                                            ? visual->Tamanho
                      : rt->name() == CatalogoDoHud::k_PainelDoMinimapa ? k_TamanhoDoMinimapa
                                                                        : Vec2();
    const float escalaDaRaiz = canvas->transform()->worldScale().x;
    if (arte.x <= 0 || escalaDaRaiz <= 0) return;
    // Screen pixels per unit of the parent's space. The piece's own scale is left out, so it still
    // enlarges or shrinks the result. With art 200 wide, a `Unidade` of 0.5 and 2 pixels per unit,
    // the width is 200 * 0.5 / 2 = 50.
    const float pixelsPorUnidade = canvas->scaleFactor() * rt->transform()->parent()->worldScale().x / escalaDaRaiz;
    if (pixelsPorUnidade <= 0.0001f) return;

    const Vec2 tamanho = arte * AplicadorDoHud::Unidade() / pixelsPorUnidade;
    if (math::abs(rt->width() - tamanho.x) > 0.5f) rt->setWidth(tamanho.x);
    if (math::abs(rt->height() - tamanho.y) > 0.5f) rt->setHeight(tamanho.y);

    if (!visual || visual->Especie != Tipo::Analogico) return;
    if (const Ref<UiRect> alavanca = NoFilho<UiRect>(*rt, "Alavanca")) alavanca->setSize(tamanho);
    if (const Ref<UiRect> bola = NoFilho<UiRect>(*rt, "Alavanca/Puxador")) bola->setSize(tamanho * k_BolaPorAnel);
}

// Without the panel nothing is created, and the next walk of a matching canvas tries again. An
// effect already under the panel is reused, not doubled.
void HudNq2::CriarEfeitoPolicia(const Transform& canvas) {
    constexpr const char* k_Nome = "Efeito Policia (Nq2)";
    const Ref<Transform> painel = canvas.findDeep(CatalogoDoHud::k_PainelDoMinimapa);
    if (!painel) return;
    const Ref<Transform> pronto = painel->find(k_Nome);
    m_EfeitoPolicia = pronto ? pronto->getOrAdd<Picture>() : ui::node(painel, k_Nome)->add<Picture>();
    m_EfeitoPolicia->setSprite(Sprite("policia"));
    m_EfeitoPolicia->setTouchable(false);
    m_EfeitoPolicia->setColor(Color::white().withAlpha(0));
}

void HudNq2::Policia() {
    if (!m_EfeitoPolicia) return;
    const bool procurado = ZavivuvAzuv::NivelDeProcura::Estrelas() >= 1;
    // Swings between 0.2 and 0.9 about every 1.26 seconds, on unscaled time, so it keeps pulsing
    // while the game's clock is stopped.
    m_EfeitoPolicia->setAlpha(procurado ? 0.55f + 0.35f * std::sin(5 * Time::unscaledNow()) : 0);
}

} // namespace KelsaHud
