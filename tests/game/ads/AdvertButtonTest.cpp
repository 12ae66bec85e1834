/*
 * Checks the gold button that offers an advert: the tree it builds, its generated circle, its
 * gradient, and its pulse and shine. Each button is built through the component's own factory on a
 * fresh canvas, then examined through the parts it exposes or by searching its tree by name. Sizes
 * and animation are read after a frame or a timed run, while the effect of switching the gradient
 * off and on is read from the mesh straight away.
 */
#include "support/GameTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/crime/BotaoDeAnuncioXJ6.h"

namespace {

using KelsaXJ6::BotaoDeAnuncioXJ6;

class AdvertButtonTest : public GameTest {
protected:
    static Ref<BotaoDeAnuncioXJ6> make(float height, std::string_view badge = "2X") {
        const Ref<Canvas> canvas = ui::overlay("Tela");
        return BotaoDeAnuncioXJ6::Criar(canvas.get(), 0, -108, 500, height, badge, Sprite::rounded(), 1, nullptr);
    }
    // Searches from Pulso, whose object is not the one that carries the button component. Gives
    // null when no part has that name.
    static Ref<SceneObject> part(const Ref<BotaoDeAnuncioXJ6>& b, std::string_view name) {
        const Ref<Transform> found = b->Pulso->transform()->findDeep(name);
        return found ? found->object() : nullptr;
    }
};

TEST_F(AdvertButtonTest, BuildsItsTreeToSize) {
    // The disc is 62 wide at both 96 and 84 high, and shrinks to 48 at 70. The triangle shrinks
    // with it: 26 * 48 / 62 = 20.129 and 28 * 48 / 62 = 21.677.
    for (const auto& [height, disc, triangle] : std::vector<std::tuple<float, float, Vec2>>{
             {96, 62, {26, 28}}, {84, 62, {26, 28}}, {70, 48, {20.129f, 21.677f}}}) {
        const Ref<BotaoDeAnuncioXJ6> b = make(height);
        frame();
        EXPECT_EQ(b->Pulso->object()->name(), "Premiado");
        EXPECT_EQ(b->object()->name(), "Botao");
        EXPECT_EQ(b->Chamada->text(), "ASSISTIR ANÚNCIO");
        EXPECT_EQ(b->Valor->text(), "");
        EXPECT_NEAR(part(b, "Play")->get<UiRect>()->rect().width, disc, 1e-3f) << height;
        const Rect t = part(b, "Triangulo")->get<UiRect>()->rect();
        EXPECT_NEAR(t.width, triangle.x, 1e-2f) << height;
        EXPECT_NEAR(t.height, triangle.y, 1e-2f) << height;
        // Pulso's object goes, not only the button's, so that no earlier tree is left for the next
        // round.
        destroyNow(b->Pulso->object().get());
    }
    // A badge of two characters is set at 25 and one of three at 21.
    for (const auto& [badge, size] :
         std::vector<std::pair<std::string_view, float>>{{"0%", 25}, {"2X", 25}, {"10%", 21}}) {
        const Ref<BotaoDeAnuncioXJ6> b = make(96, badge);
        const Ref<SceneObject> selo = part(b, "Selo " + std::string(badge));
        ASSERT_TRUE(selo) << badge;
        EXPECT_FLOAT_EQ(selo->transform()->findDeep(badge)->get<Label>()->fontSize(), size);
        destroyNow(b->Pulso->object().get());
    }
}

TEST_F(AdvertButtonTest, TheCircleHasAOnePixelSoftEdge) {
    // The disc touches the middle of each side, and along the diagonal it fades from whole to nothing within two
    // texels.
    EXPECT_GE(BotaoDeAnuncioXJ6::AlfaDoCirculo(0, 64), 250);
    EXPECT_EQ(BotaoDeAnuncioXJ6::AlfaDoCirculo(0, 0), 0);
    // Walks the diagonal in from a corner, noting the last texel that is fully clear and the first
    // that is fully opaque. If the last clear one were 9 and the first opaque one 11, the edge
    // would be 2 wide, which just passes.
    int whole = -1, none = -1;
    for (int i = 0; i < 64; ++i) {
        const int a = BotaoDeAnuncioXJ6::AlfaDoCirculo(i, i);
        if (a == 0) none = i;
        if (a == 255 && whole < 0) whole = i;
    }
    EXPECT_LE(whole - none, 2);
    EXPECT_EQ(BotaoDeAnuncioXJ6::Circulo(), BotaoDeAnuncioXJ6::Circulo());
}

TEST_F(AdvertButtonTest, PaintsGoldFromTheBottomUp) {
    const Ref<BotaoDeAnuncioXJ6> b = make(96);
    frame();
    const UiMesh& mesh = b->get<Picture>()->mesh();
    ASSERT_FALSE(mesh.vertices.empty());
    // Picks vertices by height alone: y grows upwards, so the lowest must carry Base and the
    // highest Topo.
    const auto lowest = std::ranges::min_element(mesh.vertices, {}, [](const UiVertex& v) { return v.position.y; });
    const auto highest = std::ranges::max_element(mesh.vertices, {}, [](const UiVertex& v) { return v.position.y; });
    EXPECT_EQ(lowest->color, Color32(b->Base));
    EXPECT_EQ(highest->color, Color32(b->Topo));
}

TEST_F(AdvertButtonTest, TheGradientGoesAndComesBackWithTheComponent) {
    const Ref<BotaoDeAnuncioXJ6> b = make(96);
    frame();
    const Ref<Picture> image = b->get<Picture>();
    // Fetches the mesh anew on each call, because switching the component changes its colours.
    const auto lowest = [&] {
        const UiMesh& mesh = image->mesh();
        return std::ranges::min_element(mesh.vertices, {}, [](const UiVertex& v) { return v.position.y; })->color;
    };
    EXPECT_EQ(lowest(), Color32(b->Base));
    // No frame runs between the switch and the check, so the plain white mesh must be there at
    // once, and likewise the gradient when it is switched back on.
    b->setEnabled(false);
    for (const UiVertex& v : image->mesh().vertices) EXPECT_EQ(v.color, Color32(255, 255, 255, 255));
    b->setEnabled(true);
    EXPECT_EQ(lowest(), Color32(b->Base));
}

TEST_F(AdvertButtonTest, PulsesAndShinesOnlyWhileItCanBeTapped) {
    const Ref<BotaoDeAnuncioXJ6> b = make(96);
    run(0.45);
    // Half the button's width of 500 plus 60 is 310, which parks the shine past the right edge.
    const float resting = 500.0f / 2 + 60;
    EXPECT_GT(b->Pulso->transform()->localScale().x, 1.001f);
    EXPECT_LT(b->Reflexo->placement().position.x, resting - 1);
    // Once the button cannot be tapped, a single frame must bring the scale back to exactly 1 and
    // the shine to its parking place.
    b->Botao->setInteractable(false);
    frame();
    EXPECT_FLOAT_EQ(b->Pulso->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(b->Reflexo->placement().position.x, resting);
    b->Botao->setInteractable(true);
    // Switching off and on restarts the shine: one frame later it must be left of -280, within 30
    // of its starting side.
    b->setEnabled(false);
    b->setEnabled(true);
    frame();
    EXPECT_LT(b->Reflexo->placement().position.x, -resting + 30) << "the shine starts again from the left";
}

} // namespace
