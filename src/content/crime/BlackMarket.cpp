// Object names are not translated; the screen's texts are the game's own.

#include "content/crime/BlackMarket.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/vehicles/Assembly.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/boot/language/TradutorDeTextos.h"
#include "game/crime/MercadoDoMotoca.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace content {
namespace {

using KelsaXJ6::MercadoDoMotoca;

constexpr Color kInk{0.91f, 0.95f, 0.94f, 1};
constexpr Color kMuted{0.64f, 0.73f, 0.71f, 1};
constexpr Color kRow{0.075f, 0.115f, 0.13f, 1};
constexpr Color kGold{1, 0.74f, 0.16f, 1};
constexpr Color kGoldInk{0.22f, 0.10f, 0, 1};
constexpr Color kDirty{0.89f, 0.72f, 0.45f, 1};

// Positions on the card are measured from its centre, with y upwards. At a height of 556 its edges
// lie at 278 and -278, and the message line, 30 high at -262, ends at -277, just inside.
constexpr float kCardWidth = 660;
constexpr float kCardHeight = 556; // three rows; the drone and jammer rows grow it at set-up
// The centre of both pages. At 336 high they reach from 98 down to -238: the top meets the lower
// edge of the tabs (118 - 20), and the foot stays above the message line, which begins at -247.
constexpr float kPageY = -70;
constexpr float kRowWidth = 620;

// Makes the card's widgets in one style. The font has to be set before the first text or button is
// made, since each label takes it at that moment; shape needs no font and is static.
struct Builder {
    Asset<Font> font;

    Ref<Label> text(const SceneEntity* parent, std::string name, Vec2 at, Vec2 size, std::string_view words, float body,
                    Color color, TextAlign align = TextAlign::Left) const {
        const Ref<Label> l =
            ui::label(parent, std::move(name), Placement::centered(at, size), words, body, color, align, font);
        l->setMarkup(true);
        // Texts and shapes let touches through, so a label lying on a button does not take the tap
        // meant for it. A shape that should stop touches has to be switched back on by its caller.
        l->setTouchable(false);
        return l;
    }
    static Ref<Picture> shape(const SceneEntity* parent, std::string name, Vec2 at, Vec2 size, Color color,
                              float radius) {
        const Ref<Picture> p = ui::panel(parent, std::move(name), Placement::centered(at, size), color, radius);
        p->setTouchable(false);
        return p;
    }
    /// A rounded button whose first text is its label.
    Ref<Button> button(const SceneEntity* parent, std::string name, Vec2 at, Vec2 size, Color color,
                       std::string_view words, float body, Color ink) const {
        const Ref<Picture> face = shape(parent, std::move(name), at, size, color, 12);
        const Ref<Button> b = ui::makeButton(face);
        // The label is a child of the face and leaves a margin of 6 at the sides and 4 above and
        // below: on an 88 × 42 button it gets 76 × 34.
        const Ref<Label> l = text(face.get(), "Rotulo", {}, size - Vec2{12, 8}, words, body, ink, TextAlign::Center);
        l->setWrap(false);
        return b;
    }
};

/// One authored row: its background, preview, text, buy button and (unless the ZJ6's) advert button, each a child of
/// the items page so that the code-built rows copy them one by one. The widgets go into the market's fields named here.
struct Row {
    // References to the market's own fields, so addRow's assignments land in the component
    // directly and the Row itself can be a temporary.
    Ref<RawPicture>& preview;
    Ref<Label>& text;
    Ref<Label>& price;
    Ref<Button>& buy;
    // A pointer, unlike the others, because null is a valid choice: the row then has no advert
    // button and its buy button is wider.
    Ref<Button>* advert;
};

void addRow(const Builder& b, const SceneEntity* page, int index, std::string_view id, std::string_view textName,
            const Row& row) {
    // Rows 0, 1 and 2 sit at 112, 0 and -112. They are 100 high, which leaves 12 between
    // neighbours and fills the 336 of the page.
    const float y = 112 - 112.0f * float(index);
    Builder::shape(page, fmt::format("Produto {}", index), {0, y}, {kRowWidth, 100}, kRow, 14);
    const Ref<UiRect> surface =
        ui::node(page, fmt::format("Vitrine {}", id), Placement::centered({-243, y}, {124, 88}));
    row.preview = surface->object()->add<RawPicture>();
    row.preview->setTouchable(false);
    // The preview has no picture yet, so it starts switched off.
    row.preview->setEnabled(false);
    row.text = b.text(page, std::string(textName), {-50, y}, {240, 96}, "", 21, kInk);
    row.text->setBold(true);
    const bool advert = row.advert != nullptr;
    // With an advert the buy button spans 82 to 210 and the advert button 218 to 310, the row's
    // right edge. Without one, the buy button takes 92 to 304. Both begin to the right of the
    // text, which ends at 70.
    row.buy = b.button(page, fmt::format("Comprar {}", id), {advert ? 146.0f : 198.0f, y},
                       {advert ? 128.0f : 212.0f, 76}, MercadoDoMotoca::Destaque, "", 20, MercadoDoMotoca::Fundo);
    // The price is the buy button's own label, made empty above. Inactive objects are searched
    // too, so the result does not depend on whether the screen is showing.
    row.price = row.buy->object()->getInChildren<Label>(Inactive::Include);
    if (!advert) return;
    *row.advert = b.button(page, fmt::format("Anuncio {}", id), {264, y}, {92, 76}, kGold,
                           "<size=12>ANÚNCIO</size>\nGRÁTIS", 17, kGoldInk);
}

/// The C4 shown in the market: four putty blocks taped together, a timer with its wires, on its side.
Ref<SceneObject> buildC4() {
    constexpr Finish kPutty{0xd9cfb0, 0.f, 0.25f};
    constexpr Finish kTape{0x2b2d30, 0.f, 0.45f};
    constexpr Finish kTimer{0x17191b, 0.2f, 0.55f};
    constexpr Finish kDigits{0xff3b2f, 0.f, 0.9f};
    constexpr Finish kRed{0xc8231e, 0.f, 0.5f};
    constexpr Finish kBlue{0x2456c8, 0.f, 0.5f};
    MeshBuilder mesh;
    // The blocks' centres are 0.056 apart and each is 0.055 wide, so a gap of 1 mm shows between
    // them. Together they are 0.223 wide, which the 0.236 tape bands enclose.
    for (int i = 0; i < 4; ++i) {
        MeshBuilder block = box({0.055f, 0.028f, 0.16f}, 0.006f);
        block.move({-0.084f + 0.056f * float(i), 0, 0});
        mesh.add(finished(std::move(block), kPutty));
    }
    for (float z : {-0.05f, 0.05f}) {
        MeshBuilder band = box({0.236f, 0.034f, 0.022f}, 0.002f);
        band.move({0, 0, z});
        mesh.add(finished(std::move(band), kTape));
    }
    // The timer's underside is at 0.023 - 0.009 = 0.014, exactly the top of the blocks. The screen
    // sinks 0.5 mm into the timer's top and stands 1.5 mm proud, so the two faces do not coincide.
    MeshBuilder timer = box({0.09f, 0.018f, 0.055f}, 0.004f);
    timer.move({0, 0.023f, 0});
    mesh.add(finished(std::move(timer), kTimer));
    MeshBuilder screen = box({0.06f, 0.002f, 0.022f}, 0.0005f);
    screen.move({0, 0.0325f, 0.006f});
    mesh.add(finished(std::move(screen), kDigits));
    // Each wire leaves the timer at its side, x = ±0.045, and crosses the rear tape band to end
    // over an outer block.
    mesh.add(finished(cylinder({-0.045f, 0.024f, -0.02f}, {-0.1f, 0.02f, -0.07f}, 0.003f, 8), kRed));
    mesh.add(finished(cylinder({0.045f, 0.024f, -0.02f}, {0.1f, 0.02f, -0.075f}, 0.003f, 8), kBlue));
    dropEmptySlots(mesh);

    const Ref<SceneObject> root = SceneObject::create("Carga C4");
    // The tilt is on a child, so whoever places the root can set its pose without losing it. The
    // cash machines do so when they hang the charge on their front.
    const Ref<SceneObject> body = SceneObject::create("Carga C4 (malha)", root.get());
    body->transform()->setLocalRotation(Quat::euler(-60, 25, 0));
    MeshRenderer::addTo(*body, toMesh(mesh, "Carga C4"), {trimMaterial("Carga C4")});
    return root;
}

} // namespace

// The template is registered under the name that addMachine in CashMachines.cpp loads for its
// charge, so this has to run before the machines are added.
void installBlackMarket() {
    Resources::defineTemplate(std::string(MercadoDoMotoca::VitrineDoC4), buildC4);
}

// Builds the screen from back to front, storing the widgets that the market works with in its
// fields as they are made, and hides it at the end. The mission's object is the parent of
// everything made here.
Ref<MercadoDoMotoca> addBlackMarket(SceneObject& mission) {
    const Ref<SceneObject> holder = SceneObject::create("Mercado do Motoca", &mission);
    // Over the HUD and the strip of what he holds beside the minimap, which the card's width reaches on wide screens;
    // under the mission's own panel.
    const Ref<Canvas> canvas =
        ui::overlay("Tela do Mercado", 945, CanvasScaling::blend({1440, 810}, 0.5f), holder.get());
    // The whole screen, a phone's notch band too: the centred card stays well inside its safe area.
    const Ref<Picture> modal =
        ui::panel(canvas.get(), "Painel do mercado", Placement::fill(), Color::black().withAlpha(0.6f));
    // The dimmed backdrop takes touches, so a tap beside the card does not reach what lies under
    // the screen.
    modal->setTouchable(true);

    Builder b;
    b.font = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    // The fallback for when the jobs' resources give no font.
    if (!b.font) b.font = Font::display();

    const SceneEntity* m = modal.get();
    // Shadow and outline are made before the card so that they lie behind it. The outline shows 2
    // units on every side; the shadow, 5 larger on each side but 8 lower, shows 13 below the card
    // and nothing above it.
    Builder::shape(m, "Sombra", {0, -8}, {kCardWidth + 10, kCardHeight + 10}, {0, 0, 0, 0.35f}, 20);
    Builder::shape(m, "Contorno", {}, {kCardWidth + 4, kCardHeight + 4}, {0.21f, 0.31f, 0.32f, 1}, 19);
    const Ref<Picture> face = Builder::shape(m, "Cartao", {}, {kCardWidth, kCardHeight}, MercadoDoMotoca::Fundo, 18);
    // shape() switched touches off; the card needs them, so that a tap between its buttons stops
    // here and does not fall to the backdrop.
    face->setTouchable(true);
    const SceneEntity* card = face.get();

    // The component sits on the holder and not on the panel, so hiding the panel leaves the
    // market's own object active.
    const Ref<MercadoDoMotoca> market = holder->add<MercadoDoMotoca>();
    market->m_Painel = modal->object();
    market->m_Cartao = face->uiRect();

    // The header: who sells, both balances, the close button and the tabs.
    b.text(card, "Vendedor", {-90, 250}, {440, 18}, "VOZOZU ROVO", 13, MercadoDoMotoca::Destaque);
    const Ref<Label> title = b.text(card, "Titulo", {-90, 226}, {440, 36}, "MERCADO NEGRO", 28, Color::white());
    title->setBold(true);
    market->m_Fechar = b.button(card, "Fechar", {272, 238}, {88, 42}, MercadoDoMotoca::Campo, "FECHAR", 15, kInk);
    market->m_Saldos = b.text(card, "Saldo limpo", {-160, 176}, {300, 48}, "", 22, kInk);
    market->m_Sujo = b.text(card, "Saldo sujo", {150, 176}, {300, 48}, "", 22, kDirty);
    // The items tab starts in the highlight colour and the laundering tab in the field colour, to
    // match the page that is left showing below.
    market->m_AbaItens =
        b.button(card, "Aba itens", {-156, 118}, {300, 40}, MercadoDoMotoca::Destaque, "ITENS", 16, kInk);
    market->m_AbaTroca =
        b.button(card, "Aba lavagem", {156, 118}, {300, 40}, MercadoDoMotoca::Campo, "LAVAGEM · 25%", 16, kInk);

    // The items page, three authored rows 112 apart.
    const Ref<UiRect> items = ui::node(card, "Itens", Placement::centered({0, kPageY}, {kRowWidth, 336}));
    // The page's object is kept as a whole, since the rows are its children and switching it shows
    // or hides them together.
    market->m_Itens = items->object();
    addRow(
        b, items.get(), 0, "T", "T",
        {market->m_VitrineMicha, market->m_MichaTexto, market->m_PrecoMicha, market->m_Micha, &market->m_AnuncioMicha});
    addRow(b, items.get(), 1, "C4", "C4",
           {market->m_VitrineC4, market->m_BombaTexto, market->m_PrecoBomba, market->m_Bomba, &market->m_AnuncioBomba});
    addRow(b, items.get(), 2, "ZJ6", "ZJ6",
           {market->m_VitrineXJ6, market->m_MotoTexto, market->m_PrecoMoto, market->m_Moto, nullptr});

    // The laundering page.
    const Ref<UiRect> trade = ui::node(card, "Lavagem", Placement::centered({0, kPageY}, {kRowWidth, 336}));
    market->m_Troca = trade->object();
    const SceneEntity* p = trade.get();
    b.text(p, "Explicacao", {0, 140}, {kRowWidth, 44},
           "Troque dinheiro sujo por limpo.\n<size=14><color=#A3BBB6>O Vozozu fica com a taxa; com um anúncio, "
           "não cobra nada.</color></size>",
           17, kInk);
    // The frame spans -310 to 162 and holds both the currency sign and the field, which is itself
    // clear so that the frame shows as its background. The "TUDO" button starts at 182.
    Builder::shape(p, "Moldura do valor", {-74, 78}, {472, 60}, MercadoDoMotoca::Campo, 12);
    b.text(p, "Moeda", {-280, 78}, {40, 40}, "R$", 22, kMuted);
    const Ref<TextField> field =
        ui::textField(p, "Valor", Placement::centered({-52, 78}, {396, 52}), "0,00", Color::clear());
    // The field does not filter characters, so an amount can be typed with its separators, as in
    // 1.234,56; only the length is limited.
    field->accepts = TextField::Accepts::Anything;
    field->characterLimit = 16;
    // Without a label there is no caret either, and m_CursorDoValor stays as it was. The caret is
    // a child of the typed text and starts switched off.
    if (const Ref<Label> typed = field->label()) {
        typed->setFont(b.font);
        typed->setFontSize(26);
        typed->setColor(Color::white());
        const Ref<Picture> caret = ui::panel(typed.get(), "Cursor", Placement::centered({}, {2, 30}), kInk);
        caret->setTouchable(false);
        caret->setEnabled(false);
        market->m_CursorDoValor = caret;
    }
    if (const Ref<Graphic> hint = field->placeholder())
        if (const Ref<Label> l = hint->object()->get<Label>()) l->setFont(b.font);
    market->m_Valor = field;
    market->m_Tudo = b.button(p, "Tudo", {244, 78}, {124, 60}, MercadoDoMotoca::Campo, "TUDO", 18, kInk);
    market->m_Resumo = b.text(p, "Resumo", {0, 16}, {kRowWidth, 50}, "", 20, kInk, TextAlign::Center);
    market->m_Lavar =
        b.button(p, "Lavar", {0, -48}, {kRowWidth, 64}, MercadoDoMotoca::Destaque, "LAVAR", 22, MercadoDoMotoca::Fundo);
    // "LAVAR" is the car wash's WASH elsewhere: here it is money.
    static const KelsaIdioma::TradutorDeTextos::NoContexto kLaunder = [] {
        // The label is given the filter's address, so the filter must outlive it: being static, it
        // is built once, on the first call, and shared by later screens.
        KelsaIdioma::TradutorDeTextos::NoContexto filter;
        filter.Contexto = "mercado";
        return filter;
    }();
    if (const Ref<Label> l = market->m_Lavar->object()->getInChildren<Label>()) l->setFilter(&kLaunder);
    // Both pages occupy the same place on the card, so only one may be active; the items page is
    // the one left on.
    market->m_Troca->setActive(false);

    // The one message line, at the foot of the card.
    market->m_Recado = b.text(card, "Recado", {0, -262}, {kRowWidth, 30}, "", 16, kInk, TextAlign::Center);
    market->m_Recado->setWrap(true);
    // Hidden last, once everything is built and stored. Only the panel goes inactive, so opening
    // the screen means activating m_Painel.
    modal->object()->setActive(false);
    return market;
}

} // namespace content
