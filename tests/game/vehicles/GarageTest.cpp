/*
 * Exercises the player's garage in the full city: fetching and keeping vehicles, what survives a
 * restart, what holds the gate open, which distant things sleep, the crate with a bike in it, and
 * the garage's own screen. The fixture enters the city in its constructor, and a restart enters it
 * again, so only saved state carries over. Garage calls answer with an optional text, where
 * nothing means success and a text is the refusal shown to the player. Screen tests stand him in
 * the main garage, open the panel and let a frame pass before they read labels or card positions.
 */
#include "support/GameTest.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/items/Inventory.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/Carteira.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/crate/PedacosDaCaixa.h"
#include "game/vehicles/garage/PainelDaGaragem.h"
#include "game/vehicles/jet/ProdutoDoJet.h"
#include "game/world/gates/PortaoBasculante.h"

namespace KelsaVeiculos {
namespace {

class GarageTest : public GameTest {
protected:
    GarageTest() { enterCity(); }

    static void enterCity() {
        startInCity();
        run(1);
    }
    // Objects found before this belong to the game that ended. Look them up again afterwards, and
    // carry over only copied values such as a position or a pose.
    static void comeBackLater() {
        restartGame();
        enterCity();
    }
    static GaragemDoJogador& garage() { return *GaragemDoJogador::Instancia(); }
    static const CatalogoDeVeiculos::Veiculo* row(std::string_view id) { return garage().Catalogo()->Achar(id); }
    // The vehicle must be standing in the world, as the result of the search is used unchecked.
    static Ref<Transform> live(std::string_view id) { return VeiculoDaGaragem::Achar(id)->transform(); }
    static Ref<SceneObject> player() { return KelsaPersonagem::JogadorAtivo::Objeto(); }
    // The frame afterwards lets the rest of the game see him in his new place.
    static void stand(Vec3 position, Vec3 facing = Vec3::forward()) {
        player()->get<onfoot::CharacterMotor>()->place(position, Quat::look(facing));
        frame();
    }
};

TEST_F(GarageTest, TheBikeComesBackWhereItWasParkedOnlyIfThatWasInAGarage) {
    const Vec3 kerb = row("Vevir")->Posicao;
    EXPECT_TRUE(isNear(live("Vevir")->position(), kerb, 0.3f));
    // At its kerb the bike is outside every garage, so it is refused with a reason; null has a
    // message of its own.
    EXPECT_EQ(garage().Guardar(VeiculoDaGaragem::Achar("Vevir")), "SÓ DÁ PARA GUARDAR O QUE ESTÁ DENTRO DA GARAGEM.");
    EXPECT_EQ(garage().Guardar(nullptr), "NADA PARA GUARDAR.");

    ASSERT_EQ(garage().Trazer(row("Vevir"), &garage().Zonas().back()), std::nullopt);
    // Nothing here asks for a save, so the run must be long enough for the parked place to be kept
    // before the restart.
    run(3.1);
    const Pose parked = live("Vevir")->pose();
    comeBackLater();
    EXPECT_TRUE(isNear(live("Vevir")->position(), parked.position, 0.1f));
    EXPECT_LT(angle(live("Vevir")->rotation(), parked.rotation), 2);

    // Out in the street, 20 m from its kerb. That place is not kept, so the bike returns to the
    // kerb.
    live("Vevir")->setPosition(kerb + Vec3(20, 1, 0));
    frame();
    comeBackLater();
    EXPECT_TRUE(isNear(live("Vevir")->position(), kerb, 0.3f));

    // A garage it cannot read is said so, and each vehicle stands at its kerb.
    restartGame();
    // Cut-off JSON, written between the restart and entering the city, so that it is what the
    // garage finds when it loads.
    Settings::setString("KelsaVeiculos.garagem", "{\"itens\": [{");
    enterCity();
    EXPECT_EQ(takeLog(LogLevel::Warning, "garagem salva ilegivel"), 1);
    EXPECT_TRUE(isNear(live("Vevir")->position(), kerb, 0.3f));
}

TEST_F(GarageTest, EveryVehicleOnOfferStandsInAGarageFacingOutAndAwayFromThePlayer) {
    // Removed first, as the loop brings out this bike in its turn like the others.
    destroyNow(live("Vevir")->object());
    ASSERT_EQ(garage().Zonas().size(), 6u);
    ASSERT_NE(garage().ZonaDaMansao(), nullptr);
    size_t turn = 0;
    for (const CatalogoDeVeiculos::Veiculo& vehicle : garage().Catalogo()->Veiculos()) {
        // The box truck fits under no gate, so it is kept off the list.
        if (!vehicle.EhMoto() && vehicle.Secreto) continue;
        // Stolen bikes are never kept in a garage.
        if (KelsaXJ6::RegistroDaXJ6::Eh(vehicle.Id)) continue;
        // The counter grows only for vehicles that are really tried, so the skipped ones leave no
        // gap in the round of garages.
        const ZonaDaGaragem& zone = garage().Zonas()[turn++ % garage().Zonas().size()];
        SCOPED_TRACE(vehicle.Id + " in " + zone.Nome);
        // The counter has already moved on, so the sides run 1, -1, -1, 1 and repeat. The first
        // garage gets 1 at count 1 and -1 at count 7, so a second round of the six garages tries
        // the other side of each.
        const float side = turn % 4 < 2 ? 1 : -1;
        stand((zone.Centro + zone.Lado * side * 1.5f).withY(zone.Piso() + 0.1f));
        ASSERT_EQ(garage().Pegar(&vehicle, true, &zone), std::nullopt);
        const Vec3 spawned = live(vehicle.Id)->position();
        // A vehicle made overlapping a wall or the player would be pushed away in this time.
        run(1.5);

        EXPECT_TRUE(isNear(live(vehicle.Id)->position(), spawned, 0.3f));
        EXPECT_LT(angle(live(vehicle.Id)->forward(), -zone.Objeto->forward()), 5);
        // The player stands 1.5 m to one side of the centre, and the vehicle must lie on the
        // other: with side at 1 its own offset has to be negative.
        EXPECT_LT(dot(spawned - zone.Centro, zone.Lado) * side, 0);
        // Put away again, so the garage is empty when its turn comes round.
        EXPECT_EQ(garage().Guardar(VeiculoDaGaragem::Achar(vehicle.Id)), std::nullopt);
    }
}

TEST_F(GarageTest, OnlySomeoneElsesVehicleKeepsTheGateOpen) {
    const ZonaDaGaragem& zone = *garage().ZonaPrincipal();
    ASSERT_EQ(garage().Trazer(row("Vevir")), std::nullopt);
    EXPECT_EQ(KelsaPortoes::PortaoBasculante::ImpedirFechar(zone.Portao), std::nullopt);
    // Destroys only the component that marks the bike as the player's. The bike itself still
    // stands there, now as someone else's.
    destroyNow(VeiculoDaGaragem::Achar("Vevir"));
    EXPECT_NE(KelsaPortoes::PortaoBasculante::ImpedirFechar(zone.Portao), std::nullopt);
}

TEST_F(GarageTest, AParkedBikeSleepsWhileThePlayerIsFarAway) {
    const auto rig = live("Vevir")->getInChildren<Brivo_Pro::BikerAnimationController>(Inactive::Include);
    const auto horse = Find::byName("Cavalo")->get<onfoot::CharacterMotor>();
    const Vec3 home = player()->transform()->position();
    // He starts near the bike and far from the horse, so by now the one is awake and the other
    // asleep. Going to the horse swaps them.
    run(9);
    EXPECT_TRUE(rig->enabled());
    EXPECT_FALSE(horse->enabled());

    stand(horse->position() + Vec3(3, 1, 0));
    run(1);
    EXPECT_FALSE(rig->enabled());
    EXPECT_TRUE(horse->enabled());
    stand(home);
    run(0.3);
    EXPECT_TRUE(rig->enabled());
}

TEST_F(GarageTest, TenBlowsOfTheAxeBurstTheCrateForGood) {
    const Ref<SceneObject> crate = Find::byName("CaixaMoto");
    const Vec3 side = crate->transform()->right();
    // The event is raised directly with an item made on the spot, of which only the name is set,
    // so he needs no real axe. He stands the given metres from the crate's right side.
    const auto hit = [&](const char* tool, float metres, Vec3 facing, double pause = 0.35) {
        const auto item = makeAsset<onfoot::ItemType>();
        item->setName(tool);
        stand(crate->transform()->position() + side * metres + Vec3::up() * 0.2f, facing);
        player()->get<onfoot::Inventory>()->itemUsed.raise(item);
        run(pause);
    };
    // None of these three counts: the wrong tool, an axe from too far off, and an axe swung facing
    // away.
    hit("Martelo", 1.5f, -side);
    hit("Machado", 3, -side);
    hit("Machado", 1.5f, side);
    // This is the first blow that counts. The one after it comes 0.1 s later and does not, so the
    // eight in the loop bring the total to nine and the crate still stands.
    hit("Machado", 1.5f, -side, 0.1);
    hit("Machado", 1.5f, -side); // Too soon after the last.
    for (int blow = 2; blow <= 9; ++blow) hit("Machado de lenha", 1.5f, -side);
    run(1);
    ASSERT_TRUE(crate->activeSelf());

    // The tenth. The shorter wait than before the restart is enough for the crate to go and its
    // pieces to appear.
    hit("Machado", 1.5f, -side, 0.5);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_TRUE(PosseDeVeiculos::Desbloqueado(row("s1000rr")));
    EXPECT_EQ(Find::first<PedacosDaCaixa>()->transform()->childCount(), 15);
    // With the 0.5 s above, the pieces are gone 7.2 s after the blow.
    run(6.7);
    EXPECT_FALSE(Find::first<PedacosDaCaixa>());

    comeBackLater();
    EXPECT_FALSE(Find::byName("CaixaMoto"));
}

/// Stands in for the trailer's own service, which places it beside the garage.
struct TrailerBesideTheGarage {
    static inline bool out = false;
    static inline bool room = true;

    static void install() {
        out = false;
        room = true;
        // In order: whether it is out, whether there is room, fetching it, renting it. Fetching
        // assigns and returns at once, so it succeeds exactly when there is room. The callbacks
        // capture nothing and read the statics, which a test can change afterwards.
        PainelDaGaragem::Carretinha = {[] { return out; }, [] { return room; }, [] { return out = room; },
                                       [] { PosseDeVeiculos::Alugar(KelsaJet::ProdutoDoJet::Veiculo()); }};
    }
};

TEST_F(GarageTest, TheTrailerIsSoldAndRentedHereButStandsBesideTheGarage) {
    TrailerBesideTheGarage::install();
    stand(garage().ZonaPrincipal()->Centro.withY(garage().ZonaPrincipal()->Piso() + 0.1f));
    run(0.3);
    const Ref<PainelDaGaragem> panel = Find::first<PainelDaGaragem>();
    panel->Abrir();
    frame();
    const Ref<Transform> screen = panel->transform()->findDeep("Vitrine");
    // Searches below the named object, as a button's caption is on a child of it.
    const auto text = [&](std::string_view name) { return screen->findDeep(name)->getInChildren<Label>()->text(); };
    const auto press = [&](std::string_view name) {
        screen->findDeep(name)->get<Button>()->click();
        frame();
    };
    const auto pressed = [&](std::string_view name) {
        press(name);
        return screen->find("Aviso")->get<Label>()->text();
    };
    panel->transform()->findDeep("Veiculo JetSki")->get<Button>()->click();
    frame();
    EXPECT_EQ(text("Tipo"), "SÓ CARRO PUXA A CARRETINHA");
    EXPECT_EQ(text("Principal"), "COMPRAR  <size=70%>R$ 15.000,00</size>");

    // Renting is refused while something stands in the garage, and while there is no room beside it.
    ASSERT_EQ(garage().Trazer(row("Vevir")), std::nullopt);
    // The screen follows the garage as time passes, so a change made behind it needs a short run
    // before a button is pressed.
    run(0.3);
    EXPECT_EQ(pressed("Segundo"), "GARAGEM OCUPADA: TIRE O VEÍCULO DE DENTRO DA GARAGEM PARA PEGAR A CARRETINHA.");
    ASSERT_EQ(garage().Guardar(VeiculoDaGaragem::Achar("Vevir")), std::nullopt);
    TrailerBesideTheGarage::room = false;
    run(0.3);
    EXPECT_EQ(pressed("Segundo"), "SEM LUGAR AO LADO DA GARAGEM: TIRE OS VEÍCULOS DE PERTO DA PORTA.");

    // Rented and beside the garage: buying it does not tell him to fetch it, and it cannot be fetched again.
    TrailerBesideTheGarage::room = true;
    PainelDaGaragem::Carretinha.Alugar();
    TrailerBesideTheGarage::out = true;
    KelsaEconomia::Carteira::Creditar(2'000'000, "Teste", KelsaEconomia::TipoDeLancamento::Missao);
    run(0.3);
    EXPECT_EQ(text("Tipo"), "ALUGADA ATÉ VOLTAR AO MENU");
    EXPECT_EQ(text("Principal"), "ALUGADA");
    // The first press only asks for confirmation; the second one buys.
    press("Segundo");
    EXPECT_EQ(text("Segundo"), "CONFIRMAR COMPRA?");
    EXPECT_EQ(pressed("Segundo"), "CARRETINHA AGORA É SUA!");
    EXPECT_TRUE(KelsaJet::ProdutoDoJet::Comprado());
    EXPECT_EQ(text("Principal"), "NA RUA");
    EXPECT_FALSE(screen->findDeep("Principal")->get<Button>()->interactable());
    EXPECT_EQ(text("Tipo"), "LEVA 2 MOTOS  -  AO LADO DA SUA GARAGEM");
    EXPECT_EQ(panel->transform()->findDeep("Veiculo JetSki")->findDeep("Etiqueta")->get<Label>()->text(), "NA RUA");

    // Once it has gone, it is fetched beside the garage and the screen closes.
    TrailerBesideTheGarage::out = false;
    run(0.3);
    EXPECT_EQ(text("Principal"), "PEGAR");
    // Fetching sets the flag that was just cleared, as there is room, and only then does the
    // screen close.
    press("Principal");
    run(0.5);
    EXPECT_TRUE(TrailerBesideTheGarage::out);
    EXPECT_FALSE(panel->Aberta());
}

/// The lowest and highest ink of a label's letters, in screen pixels, y up: the glyphs' fields less their spread.
std::pair<float, float> InkHeights(Label& label) {
    // Works in the label's own units and turns them into screen pixels at the end. With no inked
    // letter the result stays infinite, so the label must have text.
    const Rect rect = label.rect();
    const std::array<Vec3, 4> corners = label.uiRect()->worldCorners();
    const float scale = (corners[1].y - corners[0].y) / rect.height;
    // Each glyph's field reaches past its ink by the spread and one texel more. As a fraction of
    // an em, it scales with the letter's size.
    const float spread = float(GlyphAtlas::kSpread + 1) / GlyphAtlas::kTexelsPerEm;
    float low = math::kInfinity, high = -math::kInfinity;
    for (const PlacedGlyph& glyph : label.glyphs()) {
        const Rect area = GlyphAtlas::shared().find(glyph.character.glyph).area;
        // Blanks have no field, and counting them would let an empty place set the bounds.
        if (area.width == 0) continue;
        low = std::min(low, glyph.pen.y + (area.y + spread) * glyph.size);
        high = std::max(high, glyph.pen.y + (area.yMax() - spread) * glyph.size);
    }
    // From label units to the screen: with corners at 100 and 140 and a height of 20 the scale is
    // 2, so ink 3 units above the bottom lies at 106.
    return {corners[0].y + (low - rect.y) * scale, corners[0].y + (high - rect.y) * scale};
}

TEST_F(GarageTest, ACardsNameKeepsItsMarksInsideItsBoxAndClearOfTheLineBelow) {
    stand(garage().ZonaPrincipal()->Centro.withY(garage().ZonaPrincipal()->Piso() + 0.1f));
    run(0.3);
    const Ref<PainelDaGaragem> panel = Find::first<PainelDaGaragem>();
    panel->Abrir();
    frame();
    // The tilde above and the cedilla below are the name's tallest and deepest marks.
    for (const char* id : {"XRE", "Tiger"}) {
        const Ref<Transform> card = panel->transform()->findDeep(std::string("Veiculo ") + id);
        Label& name = *card->findDeep("Nome")->get<Label>();
        Label& type = *card->findDeep("Tipo")->get<Label>();
        const std::array<Vec3, 4> box = name.uiRect()->worldCorners();
        const auto [nameLow, nameHigh] = InkHeights(name);
        const auto [typeLow, typeHigh] = InkHeights(type);
        // Screen pixels for each unit of the card, so the gap demanded below does not depend on
        // the resolution.
        const float pixel = (box[1].y - box[0].y) / name.rect().height;
        EXPECT_LE(nameHigh, box[1].y) << id;
        EXPECT_GE(nameLow, box[0].y) << id;
        // A clear line's gap, in the card's own units: the cedilla once all but touched the line below.
        EXPECT_GE((nameLow - typeHigh) / pixel, 10) << id << ": " << name.text() << " over " << type.text();
    }
}

// The list opens on the viewed vehicle's card and keeps each card that is viewed whole in sight, however far down it
// lies: a rented 4x4 standing in the garage once showed in the preview with its card scrolled out of the list.
TEST_F(GarageTest, TheListScrollsToTheViewedCard) {
    stand(garage().ZonaPrincipal()->Centro.withY(garage().ZonaPrincipal()->Piso() + 0.1f));
    // Rented before it is fetched, so that it is his when the list is drawn up.
    PosseDeVeiculos::Alugar(row("SW4NQ"));
    ASSERT_EQ(garage().Pegar(row("SW4NQ"), true, garage().ZonaPrincipal()), std::nullopt);
    run(1);
    const Ref<PainelDaGaragem> panel = Find::first<PainelDaGaragem>();
    panel->Abrir();
    frame();
    const Ref<Transform> list = panel->transform()->findDeep("Lista");
    // Only the vertical edges matter in this list. Half a pixel of slack absorbs rounding.
    const auto inView = [&](std::string_view id) {
        const std::array<Vec3, 4> view = list->get<UiRect>()->worldCorners();
        const std::array<Vec3, 4> card =
            list->findDeep(std::string("Veiculo ") + std::string(id))->get<UiRect>()->worldCorners();
        return card[0].y >= view[0].y - 0.5f && card[1].y <= view[1].y + 0.5f;
    };
    ASSERT_TRUE(list->findDeep("Veiculo SW4NQ"));
    EXPECT_TRUE(inView("SW4NQ"));
    // Cards are named with the prefix "Veiculo " and the id. The prefix is 8 characters long, so
    // the rest is the id.
    const std::string first = list->findDeep("Conteudo da lista")->child(0)->name().substr(8);
    EXPECT_FALSE(inView(first)) << "the 4x4 lies a list's height below the first card";

    // Back at the top, the card half under the list's foot is brought up whole as it is picked.
    list->get<ScrollView>()->setVerticalFraction(1);
    frame();
    ASSERT_TRUE(inView(first));
    const Transform& content = *list->findDeep("Conteudo da lista");
    std::string cut;
    // Going down from the top, the first card that is not wholly visible is the one cut by the
    // list's foot, and the loop stops there.
    for (int i = 0; i < content.childCount() && cut.empty(); ++i)
        if (!inView(content.child(i)->name().substr(8))) cut = content.child(i)->name().substr(8);
    ASSERT_FALSE(cut.empty());
    list->findDeep("Veiculo " + cut)->get<Button>()->click();
    frame();
    EXPECT_TRUE(inView(cut));
    // Bringing the cut card up whole must have pushed the first card at least partly out at the
    // top.
    EXPECT_FALSE(inView(first));
}

} // namespace
} // namespace KelsaVeiculos
