#include "game/boot/ui/SemMensagemDeAbility.h"
#include "framework/onfoot/AbilityMessage.h"
#include "game/boot/settings/graphics/MarcaDaTelaGraficos.h"
#include "support/GameTest.h"

namespace {

class SemMensagemDeAbilityTest : public GameTest {
protected:
    SemMensagemDeAbilityTest() { startInEmptyCity(); }
};

TEST_F(SemMensagemDeAbilityTest, AnAbilityMessageThatAScreenBringsIsHiddenAndKeptHidden) {
    run(1);
    const Ref<onfoot::AbilityMessage> message = SceneObject::create("Mensagem")->add<onfoot::AbilityMessage>();
    ASSERT_TRUE(message->visible());
    run(3);
    EXPECT_FALSE(message->visible()) << "the city's service finds it within its next search";
    // Shown again, it is hidden again at the next pass, without waiting for a search.
    message->setVisible(true);
    run(1.5);
    EXPECT_FALSE(message->visible());
    // The graphics page's mark is left alone: it carries nothing to hide.
    const Ref<KelsaUI::MarcaDaTelaGraficos> mark = SceneObject::create("Pagina")->add<KelsaUI::MarcaDaTelaGraficos>();
    run(3);
    EXPECT_TRUE(mark->object()->activeSelf());
}

} // namespace
