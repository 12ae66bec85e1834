/*
 * Checks how a workshop configuration is applied to a driveable car, saved and undone.
 * TuningDoCarro first has to find the wheel pivots; once Pronto is true, a test edits Config and
 * calls the matching Aplicar method, and nothing on the car changes until that call. The tests
 * then read the result from the wheel parts, colliders, calipers and renderer overrides. Salvar,
 * Descartar and Restaurar tie Config to the stored settings, which are kept under the car's id.
 */
#include "game/workshop/TuningDoCarro.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/CarTest.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/PincaDeFreio.h"
#include "game/workshop/car/rodas/RodaModular.h"

namespace {

using KelsaVadarez::ConfiguracaoDoCarro;
using KelsaVadarez::TuningDoCarro;

class TuningDoCarroTest : public CarTest {
protected:
    /// The car as the workshop leaves it, once its wheels are ready.
    Ref<TuningDoCarro> tuned(std::string_view id = "sabre") {
        spawn(id);
        // The workshop service dresses a car with a saved look by itself.
        const Ref<TuningDoCarro> tuning = car->object()->getOrAdd<TuningDoCarro>();
        // Readiness comes some frames after the component is added, so the helper waits up to 2 s.
        // Applying anything sooner would do nothing.
        EXPECT_TRUE(runUntil([&] { return tuning->Pronto(); }, 2));
        return tuning;
    }
    /// How far each wheel part stands below where it was made, along the car's up.
    std::vector<float> drops(const TuningDoCarro& tuning) const {
        // AncoraLocal is the place the part was made in, so a positive result means the wheel
        // hangs lower and the body rides higher. A height of 0.1 gives 0.1 here.
        std::vector<float> found;
        for (const TuningDoCarro::Roda& roda : tuning.Rodas())
            found.push_back(roda.AncoraLocal.y - roda.W->transform()->localPosition().y);
        return found;
    }
};

TEST_F(TuningDoCarroTest, ItWaitsForTheWheelPivotsAndWarnsOnceWhenTheyNeverCome) {
    spawn("sabre");
    const Ref<Vekt_WheelCollider> wheel = car->getInChildren<Vekt_WheelCollider>(Inactive::Include);
    const Ref<Transform> pivot = wheel->wheelModel;
    // One pivot without a recognised name is enough to keep the whole car from being ready.
    pivot->object()->setName("roda sem pivo");
    const Vec3 where = wheel->transform()->localPosition();
    const Ref<TuningDoCarro> tuning = car->object()->add<TuningDoCarro>();
    tuning->Config.Altura = 0.1f;
    // Both calls come too early and must leave the wheels alone. The height of 0.1 is ten times
    // the tolerance checked below, so a wheel that moved would show.
    tuning->AplicarTudo();
    tuning->AplicarAltura();
    // 6 s goes past the 5 s after which the warning is due. The second run of 6 s would bring
    // another if it repeated.
    run(6);
    EXPECT_FALSE(tuning->Pronto());
    EXPECT_TRUE(isNear(wheel->transform()->localPosition(), where, 0.01f)) << "nothing changes before it is ready";
    EXPECT_EQ(takeLog(LogLevel::Warning, "ainda nao ficaram prontas depois de 5 s"), 1);
    run(6);
    EXPECT_EQ(takeLog(LogLevel::Warning, "ainda nao ficaram prontas"), 0) << "only once";
    // The search goes on after the warning, so a pivot that turns up late still makes the car
    // ready on the next frame.
    pivot->object()->setName("Pivot_wheel_lf_dummy");
    frame();
    EXPECT_TRUE(tuning->Pronto());
    EXPECT_EQ(tuning->Rodas().size(), 4u);
    EXPECT_GT(tuning->PartesPintadas(), 0);
}

TEST_F(TuningDoCarroTest, RideHeightIsHeldAndSurvivesARepairAndARestart) {
    const Ref<TuningDoCarro> tuning = tuned();
    car->Damage()->CheckWheelData(); // as after a first knock, which records where the wheels belong
    // Each pair is the height asked for and the height given: 0.5 is held to 0.2, -1 is held to
    // -0.12, and -0.08 lies within the range. The last one stays in force for the rest of the
    // test.
    for (const auto& [altura, descida] : {std::pair{0.5f, 0.2f}, {-1.f, -0.12f}, {-0.08f, -0.08f}}) {
        tuning->Config.Altura = altura;
        tuning->AplicarAltura();
        for (const float drop : drops(*tuning)) EXPECT_NEAR(drop, descida, 1e-4f) << altura;
    }
    run(1);
    const float body = car->transform()->position().y;
    // The repair puts wheels back where the damage code recorded them, so those records have to
    // follow the new height or the car would jump back to its factory stance.
    car->Damage()->repaired = false; // as after a knock
    car->Damage()->repairNow = true;
    run(1);
    for (const float drop : drops(*tuning)) EXPECT_NEAR(drop, -0.08f, 1e-3f) << "a repair keeps the new height";
    EXPECT_NEAR(car->transform()->position().y, body, 0.01f);

    tuning->Salvar();
    EXPECT_TRUE(ConfiguracaoDoCarro::Existe("sabre"));
    // The car is destroyed and spawned again, so the height can only come from what was saved.
    destroyNow(car->object().get());
    const Ref<TuningDoCarro> again = tuned();
    for (const float drop : drops(*again)) EXPECT_NEAR(drop, -0.08f, 1e-3f) << "the saved height is put back";
    EXPECT_EQ(takeLog(LogLevel::Info, "configuracao da oficina reaplicada"), 1);
}

TEST_F(TuningDoCarroTest, TheCarsOwnWheelsTakeTheSizePageToo) {
    const Ref<TuningDoCarro> tuning = tuned();
    const float raio = tuning->Rodas().front().Raio;
    tuning->Config.Rodas.Diametro = 1.2f;
    tuning->Config.Rodas.Largura = 0.1f;
    tuning->AplicarRodas();
    for (const TuningDoCarro::Roda& roda : tuning->Rodas()) {
        // The width of 0.1 is raised to 0.5 and then multiplied by the diameter of 1.2, which
        // gives 0.6. The factory wheel has no further minimum of 0.55, which would have given
        // 0.66.
        EXPECT_TRUE(isNear(roda.Envelope->localScale(), {0.6f, 1.2f, 1.2f}, 1e-5f));
        EXPECT_NEAR(roda.W->WheelCollider()->radius(), 1.2f * raio, 1e-4f);
        // Trocar was left off, so the car keeps its own wheels, merely scaled, and no modular
        // wheel is built.
        EXPECT_FALSE(roda.Nova);
    }
}

TEST_F(TuningDoCarroTest, ModularWheelsRestOnTheirTyresAndTheirCalipersSteerWithoutSpinning) {
    const Ref<TuningDoCarro> tuning = tuned();
    // Height of the car's origin above the lowest point of a front wheel, taken as the wheel
    // part's height less the collider's radius.
    const float ground = car->transform()->position().y - tuning->Rodas().front().W->transform()->position().y +
                         tuning->Rodas().front().W->WheelCollider()->radius();
    tuning->Config.Rodas.Trocar = true;
    tuning->Config.Rodas.Diametro = 1.36f;
    // Lowering the car works against the bigger wheels. On a level car the sum changes by 0.36 x
    // Raio - 0.08, so the radius has to win for the body to end up higher.
    tuning->Config.Altura = -0.08f;
    tuning->AplicarTudo();
    run(2);
    for (const TuningDoCarro::Roda& roda : tuning->Rodas()) {
        ASSERT_TRUE(roda.Nova && roda.Nova->Pinca());
        // The car's own wheel look sits under Envelope, which is switched off while a modular
        // wheel stands in its place.
        EXPECT_FALSE(roda.Envelope->object()->activeSelf());
        EXPECT_NEAR(roda.W->WheelCollider()->radius(), 1.36f * roda.Raio, 1e-3f);
        EXPECT_TRUE(roda.W->WheelCollider()->isGrounded());
    }
    const float standing = car->transform()->position().y - tuning->Rodas().front().W->transform()->position().y +
                           tuning->Rodas().front().W->WheelCollider()->radius();
    EXPECT_GT(standing, ground) << "bigger wheels lift the body";
    EXPECT_TRUE(tuning->TemAroPintavel);

    const TuningDoCarro::Roda& front = *std::find_if(tuning->Rodas().begin(), tuning->Rodas().end(),
                                                     [](const TuningDoCarro::Roda& r) { return r.Dianteira; });
    // Taken relative to the car, so the car's own turning and pitching on the road do not count as
    // caliper movement.
    const auto caliperInCar = [&] {
        return car->transform()->rotation().inverse() * front.Nova->Pinca()->transform()->rotation();
    };
    const Quat still = caliperInCar();
    const auto wheelInCar = [&] {
        return car->transform()->rotation().inverse() * front.Nova->transform()->rotation();
    };
    const Quat rolled = wheelInCar();
    drive({.throttleInput = 0.6f});
    run(1.5);
    // Makes sure the wheels really rolled, without which a still caliper would prove nothing.
    EXPECT_GT(math::abs(front.W->WheelRPM()), 30);
    EXPECT_GT(angle(wheelInCar(), rolled), 5) << "the modular wheel turns with its pivot";
    EXPECT_LT(angle(caliperInCar(), still), 1) << "the wheel spins, its caliper does not";
    drive({.steerInput = 1});
    run(1);
    const float steer = front.W->WheelCollider()->steerAngle();
    EXPECT_GT(math::abs(steer), 5);
    EXPECT_NEAR(angle(caliperInCar(), still), math::abs(steer), 1.5f) << "it turns with the steering";
    // The steering is released and given a second to settle, since the camber check compares world
    // rotations and a wheel still turning back would spoil it.
    drive({});
    run(1);

    // Camber leans each caliper with its wheel, the left ones the other way.
    const TuningDoCarro::Roda& left =
        *std::find_if(tuning->Rodas().begin(), tuning->Rodas().end(),
                      [](const TuningDoCarro::Roda& r) { return r.Dianteira && r.Lado < 0; });
    const auto caliperOf = [&] { return left.Nova->Pinca()->transform()->rotation(); };
    const Quat upright = caliperOf();
    tuning->Config.CambagemFrente = 2;
    tuning->AplicarCambagem();
    // The caliper is read a frame after the camber is applied, so its own update has had time to
    // follow the wheel.
    frame();
    const Quat leaning = caliperOf();
    EXPECT_NEAR(angle(upright, leaning), 2, 0.05f);
    const Vec3 forward = left.W->transform()->forward();
    // Multiplying from the left turns the caliper about a world axis, here the wheel's forward
    // direction. Camber of 2 on the left side is a turn of -2.
    const Quat expected = Quat::angleAxis(-2, forward) * upright;
    EXPECT_LT(angle(leaning, expected), 0.05f) << "by -2 degrees about the wheel's forward axis";
    EXPECT_TRUE(tuning->EhDeRodaOuSom(*front.Nova->Pinca()->object()));
    EXPECT_FALSE(tuning->EhDeRodaOuSom(*car->object()));
}

TEST_F(TuningDoCarroTest, PaintFinishAndRimColourGoThroughOverrides) {
    const Ref<TuningDoCarro> tuning = tuned();
    // Counts material slots, not renderers, so a renderer with the paint in two slots counts
    // twice, as it does in PartesPintadas.
    std::size_t found = 0;
    for (const Ref<MeshRenderer>& renderer : car->getAllInChildren<MeshRenderer>(Inactive::Include))
        for (const Asset<Material>& material : renderer->materials())
            if (material && material->name() == "cor_paint1") ++found;
    EXPECT_EQ(static_cast<std::size_t>(tuning->PartesPintadas()), found) << "a car of suffixed paint paints those";

    tuning->Config.Pintar = true;
    tuning->Config.Cor = KelsaVadarez::Paletas::Pintura[11].Valor;
    tuning->Config.Acabamento = 3;
    tuning->AplicarPintura();
    // Finds the first renderer that carries the paint, or null, which the assertion below catches
    // before the slot search.
    const Ref<MeshRenderer> body = [&] {
        for (const Ref<MeshRenderer>& renderer : car->getAllInChildren<MeshRenderer>(Inactive::Include))
            for (std::size_t i = 0; i < renderer->materials().size(); ++i)
                if (renderer->material(int(i))->name() == "cor_paint1") return renderer;
        return Ref<MeshRenderer>();
    }();
    ASSERT_TRUE(body);
    int slotIndex = 0;
    while (body->material(slotIndex)->name() != "cor_paint1") ++slotIndex;
    const Asset<Material> paint = body->material(slotIndex);
    // Overrides belong to one renderer and one slot, so the colour can change here while the
    // material asset keeps its own.
    const PropertySet& values = body->overrides(slotIndex);
    EXPECT_LT(values.vector(property::kBaseColor).x, values.vector(property::kBaseColor).z) << "blue";
    EXPECT_FLOAT_EQ(values.floatValue(property::kSmoothness), 0.72f);
    EXPECT_FLOAT_EQ(values.floatValue(property::kMetallic), 0.65f);
    EXPECT_FALSE(paint->color(property::kBaseColor) == values.color(property::kBaseColor)) << "the shared one stays";

    // With painting off and finish 0 the overrides must read the same as the material again, so no
    // trace of the earlier paint is left.
    tuning->Config.Pintar = false;
    tuning->Config.Acabamento = 0;
    tuning->AplicarPintura();
    EXPECT_EQ(body->overrides(slotIndex).color(property::kBaseColor), paint->color(property::kBaseColor));
    EXPECT_FLOAT_EQ(body->overrides(slotIndex).floatValue(property::kSmoothness),
                    paint->floatValue(property::kSmoothness));

    tuning->Config.Rodas.Trocar = true;
    // A colour number past the end is held to the last palette entry, while 0 stands for the rim
    // material's own colour.
    tuning->Config.Rodas.CorDoAro = 99;
    tuning->AplicarRodas();
    const Ref<Renderer> rim = tuning->Rodas().front().Nova->transform()->find("Aro")->get<Renderer>();
    constexpr auto& aros = KelsaVadarez::Paletas::Aro;
    EXPECT_EQ(rim->overrides(0).color(property::kBaseColor), aros[std::size(aros) - 1].Valor) << "past the palette";
    tuning->Config.Rodas.CorDoAro = 0;
    tuning->AplicarRodas();
    // The rim is looked up again from Rodas, because applying the wheels may have replaced the
    // object found before.
    const Ref<Renderer> again = tuning->Rodas().front().Nova->transform()->find("Aro")->get<Renderer>();
    EXPECT_EQ(again->overrides(0).color(property::kBaseColor), again->material(0)->baseColor());
}

TEST_F(TuningDoCarroTest, RestoringKeepsTheStereoSwitchAndDiscardingGoesBackToWhatIsSaved) {
    const Ref<TuningDoCarro> tuning = tuned();
    tuning->Config.Altura = 0.1f;
    tuning->Salvar();
    tuning->Config.Altura = 0.15f;
    // Switched on after saving, so the stored settings do not contain it. If it is still on after
    // Descartar, it was carried over and not loaded.
    tuning->Config.Som.Ligado = true;
    tuning->Descartar();
    EXPECT_FLOAT_EQ(tuning->Config.Altura, 0.1f);
    EXPECT_TRUE(tuning->Config.Som.Ligado);
    for (const float drop : drops(*tuning)) EXPECT_NEAR(drop, 0.1f, 1e-3f);
    tuning->Restaurar();
    // Original must ignore the stereo switch, since the switch is still on while the rest is back
    // at factory values.
    EXPECT_TRUE(tuning->Config.Original());
    EXPECT_TRUE(tuning->Config.Som.Ligado);
    for (const float drop : drops(*tuning)) EXPECT_NEAR(drop, 0, 1e-3f);
    tuning->Salvar();
    EXPECT_FALSE(ConfiguracaoDoCarro::Existe("sabre")) << "back to the factory deletes the stored key";
}

} // namespace
