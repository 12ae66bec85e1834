/*
 * Checks that a shadow label takes its words, opacity and showing from the label set as its Dono,
 * one frame after each change.
 */
#include "game/missions/motoca/SombraDoTexto.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "support/GameTest.h"

namespace {

using KelsaMissaoMotoca::SombraDoTexto;

class SombraDoTextoTest : public GameTest {};

TEST_F(SombraDoTextoTest, FollowsItsTextsWordsOpacityAndShowingAndComesBackWithIt) {
    const Ref<Canvas> tela = ui::overlay("Legenda");
    const Ref<Label> texto = ui::label(tela, "Fala", Placement::fill(), "Aí sim, chegou!", 30);
    const Ref<Label> sombra = ui::label(tela, "Fala (sombra)", Placement::fill(), "", 30, Color::black());
    // The shadow label is created without words, so those found after the frame must have come
    // from Dono.
    sombra->object()->add<SombraDoTexto>()->Dono = texto;
    frame();
    EXPECT_EQ(sombra->text(), "Aí sim, chegou!");
    EXPECT_FLOAT_EQ(sombra->color().a, 0.75f);

    texto->setText("Aí sim<color=#0000>, chegou!</color>");
    texto->setAlpha(0.4f);
    frame();
    EXPECT_EQ(sombra->text(), texto->text()) << "the typewriter's hidden rest is hidden in the shadow too";
    // The shadow has 0.75 of its text's opacity: 0.75 times 0.4 is 0.3.
    EXPECT_FLOAT_EQ(sombra->color().a, 0.3f);
    EXPECT_EQ(sombra->color().r, 0) << "it stays black";

    texto->object()->setActive(false);
    frame();
    EXPECT_FALSE(sombra->enabled());
    texto->object()->setActive(true);
    frame();
    EXPECT_TRUE(sombra->enabled()) << "hidden with its text, it shows again with it";
}

} // namespace
