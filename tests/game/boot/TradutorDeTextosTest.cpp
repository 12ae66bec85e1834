/*
 * Checks that labels show the chosen language and that the flags which choose it work on each copy
 * of a screen. A label keeps the text it was given and shows a translation of it, so a change of
 * language can be undone. The flag tests build the selector with Garantir and then choose through
 * its buttons.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextField.h"
#include "game/boot/language/SeletorDeIdioma.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaIdioma;

class TradutorDeTextosTest : public GameTest {
protected:
    TradutorDeTextosTest() { startInEmptyCity(); }

    static Ref<Label> label(std::string_view text, const SceneEntity* parent = nullptr) {
        const Ref<Label> made = SceneObject::create("label", parent)->add<Label>();
        made->setText(text);
        return made;
    }
};

TEST_F(TradutorDeTextosTest, LabelsFollowTheLanguageAndTypedTextDoesNot) {
    const Ref<Label> hidden = label("VOLTAR");
    EXPECT_EQ(hidden->shownText(), "VOLTAR");
    // Inactive while the language changes, yet it must read right afterwards.
    hidden->object()->setActive(false);
    // A label below a TextField holds what the player typed and must not be translated.
    const Ref<Label> typed = label("VOLTAR", SceneObject::create("field")->add<TextField>());

    Idioma::Mudar(Lingua::Ingles);
    EXPECT_EQ(hidden->shownText(), "BACK");
    EXPECT_EQ(hidden->text(), "VOLTAR");
    EXPECT_EQ(typed->shownText(), "VOLTAR");
    EXPECT_EQ(label("SAIR")->shownText(), "EXIT") << "a new label is translated from its first frame";

    Idioma::Mudar(Lingua::Portugues);
    EXPECT_EQ(hidden->shownText(), "VOLTAR");
}

TEST_F(TradutorDeTextosTest, FlagsAreBuiltOnceAndAdoptedInACopyOfTheScreen) {
    const Ref<SceneObject> screen = SceneObject::create("screen");
    const Ref<SceneObject> sheet = SceneObject::create("Folha", screen);
    sheet->add<UiRect>();
    SeletorDeIdioma::Garantir(screen);
    // The second call must find the flags of the first and add nothing, so the sheet keeps one
    // child.
    SeletorDeIdioma::Garantir(screen);
    EXPECT_EQ(sheet->transform()->childCount(), 1);
    EXPECT_TRUE(sheet->transform()->find("Idioma/Moldura es/Bandeira")->get<Picture>()->sprite());

    // The copy already holds flags. Garantir has to make their buttons work, which the click on
    // the copy proves.
    const Ref<SceneObject> copy = clone(screen.get());
    SeletorDeIdioma::Garantir(copy);
    copy->transform()->findDeep("Moldura en")->get<Button>()->click();
    EXPECT_EQ(Idioma::Atual(), Lingua::Ingles);

    const auto isChosen = [&](const char* frame) {
        return screen->transform()->findDeep(frame)->get<Picture>()->color() == Color::bytes(255, 135, 11);
    };
    // The choice was made on the copy, and the first screen must mark it too.
    EXPECT_TRUE(isChosen("Moldura en"));
    EXPECT_FALSE(isChosen("Moldura pt"));
}

} // namespace
