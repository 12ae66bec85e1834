/*
 * Checks the jammer's device model and its close-up camera directly, without playing a whole use.
 * Criar() builds the device from the template under k_Modelo, so tests replace that template to
 * try a model in other axes or none at all, and drive screen, digits, LEDs and sounds by direct
 * calls. CloseDoBloqueador::Ligar() adds a second camera and empties the main camera's layer mask;
 * Desligar(), or the destruction of its object, has to give the mask back. Close-ups can overlap,
 * with each other and with the lock-pick's, so the tests end them in different orders and check
 * that the mask returns with the last.
 */
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Sprite.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/ModeloDoBloqueador.h"
#include "game/crime/lockpick/CloseDoT.h"
#include "support/GameTest.h"

namespace {

using KelsaBloqueador::CloseDoBloqueador;
using KelsaBloqueador::ModeloDoBloqueador;

// Since this function takes the name Material here, the tests below write the type as
// engine::Material.
std::string Material(std::string_view nome) {
    return std::string(ModeloDoBloqueador::k_Materiais) + std::string(nome);
}

/// The device's box in its own axes, from every part or from those named `nome`.
Bounds Caixa(const ModeloDoBloqueador& m, std::string_view nome = {}) {
    // Starts inside out, so the first corner replaces both ends. If no part has the name, the size
    // stays hugely negative and fails a comparison instead of passing by chance.
    Vec3 baixo = Vec3::one() * 1e9f, alto = Vec3::one() * -1e9f;
    for (const Ref<Renderer>& r : m.object()->getAllInChildren<Renderer>()) {
        if (!nome.empty() && r->object()->name() != nome) continue;
        // These bounds are in world axes, so their corners are brought into the device's own. The
        // result is tight while the device stands square to the world, as the newly created ones
        // here do.
        const Bounds b = r->bounds();
        for (int i = 0; i < 8; ++i) {
            const Vec3 p = m.transform()->inverseTransformPoint(b.corner(i));
            baixo = minEach(baixo, p);
            alto = maxEach(alto, p);
        }
    }
    return Bounds::fromMinMax(baixo, alto);
}

using BloqueadorTest = GameTest;

TEST_F(BloqueadorTest, TheAuthoredDeviceHasItsScreenLedsDigitsAndSounds) {
    const Ref<ModeloDoBloqueador> m = ModeloDoBloqueador::Criar();
    ASSERT_TRUE(m->Tela());
    for (int i = 0; i < ModeloDoBloqueador::Leds; ++i) EXPECT_TRUE(m->LedDe(i)) << i;
    // 1 stands for LEDs toward the device's +x; the upright model with its LEDs on -x gives -1
    // further down.
    EXPECT_EQ(m->LadoDosLeds(), 1);
    // Its size is the one the hands are placed by (the button a little proud), longest side up, thinnest toward the
    // screen.
    EXPECT_TRUE(isNear(Caixa(*m).size(), ModeloDoBloqueador::MeiaCaixa * 2, 0.003f));
    EXPECT_GT(m->transform()->inverseTransformPoint(m->Tela()->bounds().center).z, 0.02f);
    // Both sounds last as long as the jamming, so they have to loop.
    for (const Ref<SoundSource>& fonte : {m->Ventoinha(), m->Chiado()}) {
        ASSERT_TRUE(fonte);
        ASSERT_TRUE(fonte->clip());
        EXPECT_TRUE(fonte->looping());
        EXPECT_GT(fonte->clip()->length(), 1.0f);
    }
    // Loaded by path, so a renamed or missing resource shows up here and not as silence during
    // play.
    for (const char* nome : {"bloqueador_tecla", "bloqueador_liga", "bloqueador_desliga"})
        EXPECT_TRUE(Resources::load<SoundClip>(std::string(ModeloDoBloqueador::k_Sons) + nome)) << nome;
    EXPECT_TRUE(Resources::load<Sprite>("Inventario/bloqueador"));
}

TEST_F(BloqueadorTest, SwitchingOnAndOffDrivesScreenDigitsLedsAndLoops) {
    const Ref<ModeloDoBloqueador> m = ModeloDoBloqueador::Criar();
    const Asset<engine::Material> aceso = Resources::load<engine::Material>(Material("Bloqueador led aceso"));
    const Asset<engine::Material> apagado = Resources::load<engine::Material>(Material("Bloqueador led apagado"));
    const Asset<engine::Material> telaAcesa = Resources::load<engine::Material>(Material("Bloqueador tela acesa"));

    // Off from the start, a switch-off is silent yet still leaves it dark.
    m->Desligar();
    EXPECT_FALSE(m->Um()->isPlaying());
    EXPECT_EQ(m->TextoDosNumeros(), "");

    m->Ligar();
    EXPECT_TRUE(m->Ligado());
    EXPECT_EQ(m->Tela()->material(), telaAcesa);
    // Switching on puts up 888% by itself. Numeros() then replaces the whole text, percent sign
    // included.
    EXPECT_EQ(m->TextoDosNumeros(), "888%");
    EXPECT_TRUE(m->Um()->isPlaying());
    m->Numeros("100%");
    EXPECT_EQ(m->TextoDosNumeros(), "100%");

    // Indices outside the row are ignored. If they were clamped, -1 would light the first LED and
    // 20 the last, and the loop after this would find them lit.
    for (const int i : {-1, 20}) m->Led(i, true);
    for (int i = 0; i < ModeloDoBloqueador::Leds; ++i) EXPECT_EQ(m->LedDe(i)->material(), apagado) << i;
    m->Led(3, true);
    EXPECT_EQ(m->LedDe(3)->material(), aceso);
    // The neighbour stays dark: Led() sets a single LED, not the row up to it.
    EXPECT_EQ(m->LedDe(4)->material(), apagado);

    m->Bloqueando(true);
    EXPECT_TRUE(m->Ventoinha()->isPlaying());
    EXPECT_TRUE(m->Chiado()->isPlaying());
    // Stopped by hand because the switch-on sound may still be playing. Whatever plays after
    // Desligar() is then the switch-off sound.
    m->Um()->stop();
    // One call has to undo everything: it stops both loops, darkens LED 3 and clears the digits
    // without a Bloqueando(false) or Led(3, false) before it.
    m->Desligar();
    EXPECT_FALSE(m->Ligado());
    EXPECT_TRUE(m->Um()->isPlaying());
    EXPECT_FALSE(m->Ventoinha()->isPlaying());
    EXPECT_FALSE(m->Chiado()->isPlaying());
    EXPECT_EQ(m->LedDe(3)->material(), apagado);
    EXPECT_NE(m->Tela()->material(), telaAcesa);
    EXPECT_EQ(m->TextoDosNumeros(), "");
}

/// A device drawn lying: the case `tamanho` big, the screen on `rosto`, LED 0 on `lado`.
Ref<SceneObject> Deitado(Vec3 tamanho, Vec3 rosto, Vec3 lado) {
    const Ref<SceneObject> raiz = SceneObject::create("Deitado");
    const auto peca = [&](const char* nome, Vec3 onde, Vec3 medida) {
        const Ref<SceneObject> p = SceneObject::create(nome, raiz.get());
        p->transform()->setLocalPosition(onde);
        p->transform()->setLocalScale(medida);
        // No material is given here; the device assigns them by part name.
        MeshRenderer::addTo(*p, primitives::cube(), {});
    };
    // Half of rosto reaches from the centre to the case's surface: (0, -0.055, 0) puts the screen
    // at y = -0.0275, the underside of a case 0.055 thick. Half of lado does the same for LED 0.
    peca("Tela", rosto * 0.5f, Vec3::one() * 0.01f);
    peca("Led_0", lado * 0.5f, Vec3::one() * 0.005f);
    peca("Led_x", lado * 0.4f, Vec3::one() * 0.005f);
    peca("Caixa", {}, tamanho);
    return raiz;
}

// The same case drawn along different axes must always end up 0.13 wide, 0.17 high and 0.055 deep.
// The first starts with its 0.17 along x and its screen at y = -0.0275; once turned, the 0.17 runs
// along y and the screen is at z = 0.0275, beyond the 0.02 asked for.
TEST_F(BloqueadorTest, AModelInAxesOfItsOwnStandsUprightWithItsScreenForward) {
    struct Caso {
        Vec3 tamanho, rosto, lado;
        float ladoDosLeds;
    };
    // Lying along x with the screen down; along z with the screen toward +x; upright with the LEDs on -x. Which
    // side the LEDs of a turned model fall on follows from the turn: only the upright one is checked (0: not).
    for (const Caso& c : {Caso{{0.17f, 0.055f, 0.13f}, {0, -0.055f, 0}, {0, 0, 0.13f}, 0},
                          Caso{{0.055f, 0.13f, 0.17f}, {0.055f, 0, 0}, {0, -0.13f, 0}, 0},
                          Caso{{0.13f, 0.17f, 0.055f}, {0, 0, 0.055f}, {-0.13f, 0, 0}, -1}}) {
        // Replaced before Criar() reads it. The Caso is captured by value, so the stored function
        // does not depend on a reference from the loop.
        Resources::defineTemplate(std::string(ModeloDoBloqueador::k_Modelo),
                                  [c] { return Deitado(c.tamanho, c.rosto, c.lado); });
        const Ref<ModeloDoBloqueador> m = ModeloDoBloqueador::Criar();
        // Only the case is measured: the screen cube, centred on the face, stands 5 mm out of it
        // and would break the 1 mm tolerance.
        const Bounds caixa = Caixa(*m, "Caixa");
        EXPECT_TRUE(isNear(caixa.size(), {0.13f, 0.17f, 0.055f}, 1e-3f));
        EXPECT_GT(m->transform()->inverseTransformPoint(m->Tela()->bounds().center).z, 0.02f);
        if (c.ladoDosLeds != 0) {
            EXPECT_EQ(m->LadoDosLeds(), c.ladoDosLeds);
        }
        // "Led_x" is no LED: it takes the case's material.
        EXPECT_FALSE(m->LedDe(1));
        destroyNow(m->object().get());
    }
}

TEST_F(BloqueadorTest, WithoutItsModelTheDeviceIsEmptySilentAndHarmless) {
    std::vector<std::string> linhas;
    // Declared after linhas, so it is destroyed first, even when an assertion leaves the test
    // early. The sink that writes into the vector is thus replaced before the vector is gone.
    const Finally semSink([] { Log::setSink([](LogLevel, std::string_view) {}); });
    Log::setSink([&linhas](LogLevel, std::string_view texto) { linhas.emplace_back(texto); });
    // A template that yields a null object plays the part of a missing model.
    Resources::defineTemplate(std::string(ModeloDoBloqueador::k_Modelo), [] { return Ref<SceneObject>(); });
    const Ref<ModeloDoBloqueador> m = ModeloDoBloqueador::Criar();
    // Criar() still returns a device and reports the lack in a log line, which has to match to the
    // last full stop.
    EXPECT_NE(std::ranges::find(linhas, "[Bloqueador] sem o modelo em Resources/Bloqueador/Bloqueador."), linhas.end());
    EXPECT_FALSE(m->Tela());
    EXPECT_FALSE(m->Um());
    // Callers need not ask whether the model loaded: with no screen, LEDs or sources there, these
    // calls must pass without effect.
    m->Ligar();
    m->Led(0, true);
    m->Bloqueando(true);
    m->Desligar();
    EXPECT_EQ(m->TextoDosNumeros(), "");
}

class CloseDoBloqueadorTest : public GameTest {
protected:
    void SetUp() override {
        const Ref<SceneObject> olho = SceneObject::create("Camera principal");
        // Camera::main() goes by this tag, and the close-up needs a main camera to copy.
        olho->setTag(Camera::kMainTag);
        m_Principal = olho->add<Camera>();
        m_Jogador = SceneObject::create("Jogador")->transform();
        m_Aparelho = SceneObject::create("Aparelho")->transform();
        // Held 1.15 high and 0.3 in front of a player at the origin, turned by 180 degrees to face
        // him and tilted by 40.
        m_Aparelho->setPose({0.03f, 1.15f, 0.3f}, Quat::euler(-40, 180, 0));
    }

    // The aim lies 15 mm below the device's centre along its own up, so it follows the tilt.
    Vec3 Alvo() const { return m_Aparelho->position() - m_Aparelho->up() * 0.015f; }
    // The expected camera position. The player is not turned, so the offset to his right, up and
    // back can be written in world axes. Factor 1 lies about 0.335 m from the aim, and 1.6 about
    // 0.536 m along the same line.
    Vec3 Ponto(float fator) const { return Alvo() + Vec3(0.18f, 0.26f, -0.11f) * fator; }

    Ref<Camera> m_Principal;
    Ref<Transform> m_Jogador, m_Aparelho;
};

TEST_F(CloseDoBloqueadorTest, ItDolliesInOverTheShoulderAndGivesTheMainCameraBack) {
    const LayerMask camadas = m_Principal->layerMask;
    const Ref<CloseDoBloqueador> close = CloseDoBloqueador::Ligar(m_Aparelho, m_Jogador);
    ASSERT_TRUE(close);
    EXPECT_TRUE(CloseDoBloqueador::Ativo());
    EXPECT_TRUE(KelsaPersonagem::PrimeiraPessoa::VendoOCorpoDeFora());
    EXPECT_EQ(Camera::main(), m_Principal);
    const Ref<Camera> camera = close->CameraDoClose();
    // The greater depth draws it over the main camera. That one remains Camera::main() and merely
    // shows nothing, as its layer mask is 0.
    EXPECT_FLOAT_EQ(camera->depth, m_Principal->depth + 5);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 42);
    EXPECT_FLOAT_EQ(camera->nearPlane, 0.03f);
    EXPECT_EQ(m_Principal->layerMask, 0u);

    // 1.6 times as far at first, at its place from 0.6 s on, looking at the device.
    EXPECT_TRUE(isNear(camera->transform()->position(), Ponto(1.6f), 1e-3f));
    // In the middle of the move the distance must lie strictly between 0.536 and 0.335 m, which
    // rules out a jump. At 0.3 + 0.35 = 0.65 s it has arrived.
    run(0.3);
    const float meio = distance(camera->transform()->position(), Alvo());
    EXPECT_LT(meio, (Ponto(1.6f) - Alvo()).length());
    EXPECT_GT(meio, (Ponto(1) - Alvo()).length() + 1e-3f);
    run(0.35);
    EXPECT_TRUE(isNear(camera->transform()->position(), Ponto(1), 1e-3f));
    EXPECT_TRUE(isNear(camera->transform()->forward(), (Alvo() - Ponto(1)).normalized(), 1e-3f));

    // The mask is back as soon as the call returns, so the main view loses no frame. Ativo() is
    // checked a frame later, once the close-up's object has had time to go.
    close->Desligar();
    EXPECT_EQ(m_Principal->layerMask, camadas);
    frame();
    EXPECT_FALSE(CloseDoBloqueador::Ativo());
    EXPECT_FALSE(KelsaPersonagem::PrimeiraPessoa::VendoOCorpoDeFora());
}

TEST_F(CloseDoBloqueadorTest, TwoAliveStayActiveUntilBothGoAndTheCountNeverGoesNegative) {
    const LayerMask camadas = m_Principal->layerMask;
    // With no device or no player there is nothing to frame, and the caller gets null instead of a
    // close-up.
    EXPECT_FALSE(CloseDoBloqueador::Ligar(nullptr, m_Jogador));
    EXPECT_FALSE(CloseDoBloqueador::Ligar(m_Aparelho, nullptr));
    const Ref<CloseDoBloqueador> a = CloseDoBloqueador::Ligar(m_Aparelho, m_Jogador);
    const Ref<CloseDoBloqueador> b = CloseDoBloqueador::Ligar(m_Aparelho, m_Jogador);
    // The first to end must not give the mask back: b still shows, and the main camera would draw
    // along with it.
    destroyNow(a->object().get());
    EXPECT_TRUE(CloseDoBloqueador::Ativo());
    EXPECT_EQ(m_Principal->layerMask, 0u);
    // Sets the count to 0 while b is alive. If b's end then took it to -1, starting c would only
    // bring it back to 0 and Ativo() would be false, which the check after c rules out.
    CloseDoBloqueador::Zerar();
    // Gone by another path than its switch-off: the camera comes back all the same, and the count stays at 0.
    destroyNow(b->object().get());
    EXPECT_FALSE(CloseDoBloqueador::Ativo());
    EXPECT_EQ(m_Principal->layerMask, camadas);
    const Ref<CloseDoBloqueador> c = CloseDoBloqueador::Ligar(m_Aparelho, m_Jogador);
    EXPECT_TRUE(CloseDoBloqueador::Ativo());
    destroyNow(c->object().get());

    // Without a main camera there is nothing to copy or to empty, so even a valid device and
    // player give null.
    destroyNow(m_Principal->object().get());
    EXPECT_FALSE(CloseDoBloqueador::Ligar(m_Aparelho, m_Jogador));
}

TEST_F(CloseDoBloqueadorTest, OverTheLockPicksCloseUpItSeesTheWorldAndEitherOrderOfEndingRestores) {
    // A mask that is neither 0 nor all ones tells a true copy from an emptied or a full one.
    m_Principal->layerMask = 0x0F0F0F0F;
    m_Principal->background = Background::Color;
    for (const bool jammerSaiAntes : {true, false}) {
        SCOPED_TRACE(jammerSaiAntes ? "jammer ends first" : "lock-pick ends first");
        // The lock-pick's close-up starts first and has already emptied the main camera when the
        // jammer's begins. Copying the mask as it stands at that moment would give 0 and an empty
        // picture.
        const Ref<KelsaXJ6::CloseDoT> t = KelsaXJ6::CloseDoT::Ligar(m_Jogador);
        const Ref<CloseDoBloqueador> close = CloseDoBloqueador::Ligar(m_Aparelho, m_Jogador);
        ASSERT_TRUE(t && close);
        // It copies the main camera as it drew before the other close-up emptied it.
        EXPECT_EQ(close->CameraDoClose()->layerMask, 0x0F0F0F0Fu);
        EXPECT_TRUE(close->CameraDoClose()->postProcessing);
        EXPECT_EQ(close->CameraDoClose()->background, Background::Color);
        EXPECT_EQ(m_Principal->layerMask, 0u);
        if (jammerSaiAntes) {
            close->Desligar();
            EXPECT_EQ(m_Principal->layerMask, 0u) << "the lock-pick's close-up still shows";
            t->Desligar();
        } else {
            // This order catches a restore that puts back whatever each close-up found at its own
            // start. The lock-pick's would uncover the main camera too early, and the jammer's,
            // having found 0, would then leave it empty for good.
            t->Desligar();
            EXPECT_EQ(m_Principal->layerMask, 0u) << "the jammer's close-up still shows";
            close->Desligar();
        }
        EXPECT_EQ(m_Principal->layerMask, 0x0F0F0F0Fu);
        EXPECT_TRUE(m_Principal->postProcessing);
        // Gives both close-ups a frame to go, so the next pass starts with neither active.
        frame();
        EXPECT_FALSE(CloseDoBloqueador::Ativo() || KelsaXJ6::CloseDoT::Ativo());
    }
}

} // namespace
