#include "Commands.h"
#include "Driver.h"
#include "Seen.h"

#include "engine/input/Key.h"
#include "engine/input/SimulatedInput.h"
#include "engine/render/Camera.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"
#include "game/jobs/car_wash/ferramentas/MangueiraDaLavadora.h"
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"
#include "game/jobs/car_wash/ferramentas/PainelDoLavaRapido.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/MissaoDoMotoca.h"

#include <cmath>
#include <optional>

namespace drive {
namespace {

using KelsaLavaRapido::Ferramenta;
using KelsaLavaRapido::FerramentasDoLavador;
using KelsaLavaRapido::GerenteDoLavaRapido;
using KelsaLavaRapido::PainelDoLavaRapido;
using KelsaLavaRapido::SujeiraDoVeiculo;
using KelsaMissaoMotoca::CenaDaMissao;
using KelsaMissaoMotoca::MissaoDoMotoca;
using Etapa = GerenteDoLavaRapido::Etapa;

constexpr double kMostSeconds = 300;
constexpr float kDone = GerenteDoLavaRapido::Completo;

/// A level of the vehicle being washed; null without a wash.
Json washed(float SujeiraDoVeiculo::*level) {
    const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
    const Ref<SujeiraDoVeiculo> dirt = job ? job->Sujeira() : nullptr;
    if (!dirt) return Json();
    return (*dirt).*level;
}

void sticks(Vec2 move, Vec2 look) {
    SimulatedInput::pad("leftStick/x", move.x);
    SimulatedInput::pad("leftStick/y", move.y);
    SimulatedInput::pad("rightStick/x", look.x);
    SimulatedInput::pad("rightStick/y", look.y);
}

float level(const SujeiraDoVeiculo& dirt, Ferramenta tool) {
    switch (tool) {
    case Ferramenta::Espuma: return dirt.Espumado;
    case Ferramenta::Agua: return dirt.Limpo;
    default: return dirt.Seco;
    }
}

/// Degrees from a to b about the vertical, positive to the right.
float yawBetween(Vec3 a, Vec3 b) {
    return math::kRadToDeg * std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z) * -1;
}

float pitchOf(Vec3 d) {
    return math::kRadToDeg * std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
}

/// Where to walk next on the way from `from` to `to` without walking into the vehicle: straight there while the way
/// clears the vehicle's box, else to the next corner round it on the shorter side.
Vec3 roundTheVehicle(const SujeiraDoVeiculo& dirt, Vec3 from, Vec3 to) {
    const Ref<Transform> root = dirt.Raiz();
    if (!root) return to;
    const Vec3 half = dirt.TamanhoLocal() / 2, middle = dirt.MinimoLocal() + half;
    const Vec3 a = root->inverseTransformPoint(from) - middle, b = root->inverseTransformPoint(to) - middle;
    // Whether the flat way crosses the box grown by a body's width, by clipping it against the box's two slabs.
    const auto blocked = [&](Vec3 p, Vec3 q) {
        float enter = 0, leave = 1;
        const auto slab = [&](float p0, float d, float h) {
            if (std::abs(d) < 1e-5f) return std::abs(p0) <= h;
            const float t0 = (-h - p0) / d, t1 = (h - p0) / d;
            enter = std::max(enter, std::min(t0, t1));
            leave = std::min(leave, std::max(t0, t1));
            return true;
        };
        return slab(p.x, q.x - p.x, half.x + 0.25f) && slab(p.z, q.z - p.z, half.z + 0.25f) && enter < leave;
    };
    if (!blocked(a, b)) return to;
    const float ax = half.x + 0.9f, az = half.z + 0.9f;
    const Vec3 corners[] = {{ax, 0, az}, {-ax, 0, az}, {-ax, 0, -az}, {ax, 0, -az}};
    const auto angle = [](Vec3 v) { return std::atan2(v.z, v.x); };
    const float tau = math::kTau;
    const float ahead = math::repeat(angle(b) - angle(a), tau);
    // Round by the shorter side.
    const bool anticlockwise = ahead < tau / 2;
    const float span = anticlockwise ? ahead : tau - ahead;
    const Vec3* best = nullptr;
    float bestTurn = tau;
    for (const Vec3& corner : corners) {
        if (distance(Vec3(a.x, 0, a.z), corner) < 0.8f) continue;
        const float turn = math::repeat(anticlockwise ? angle(corner) - angle(a) : angle(a) - angle(corner), tau);
        if (turn <= span && turn < bestTurn) {
            bestTurn = turn;
            best = &corner;
        }
    }
    if (!best) return to;
    return root->transformPoint(middle + Vec3(best->x, a.y, best->z));
}

/// What a washer looks at to wash the vehicle of the running wash: the tool its dirt asks for, a spot still to do,
/// where he would walk to stand before it within the jet's and the hose's reach, and how far his view is off it.
struct Aim {
    enum class What { Over, Wait, Tool, Wash } what = What::Over;
    Ferramenta tool = Ferramenta::Espuma;
    /// The point to walk for next, round the vehicle's corners; none while he stands near enough.
    std::optional<Vec3> walk;
    /// Degrees the view must turn right and up to look at the spot.
    float yaw = 0, pitch = 0;
};

/// Keeps to the spot nearest the one it aimed at, so that a car's far side waits until this side is done; a spot that
/// the jet cannot quite land on is left for another after a while of aiming at it.
class WashAim {
public:
    Aim next() {
        const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
        const Ref<SujeiraDoVeiculo> dirt = job ? job->Sujeira() : nullptr;
        if (!job || job->Atual() != Etapa::Lavando || !dirt) return {};
        // The story mission's wash ends in its own cut-scene, which finishes the wash; a pause or the phone covers
        // the panel too. Hands off until the panel is back or the wash is over.
        const Ref<MissaoDoMotoca> mission = MissaoDoMotoca::Instancia();
        const Ref<PainelDoLavaRapido> panel = job->Painel();
        const Ref<FerramentasDoLavador> tools = job->Ferramentas();
        Aim aim{Aim::What::Wait};
        if ((mission && mission->NaCena()) || CenaDaMissao::Rodando() || (panel && panel->Coberto()) || !dirt->Pronta ||
            !tools)
            return aim;
        aim.tool = GerenteDoLavaRapido::Sugerida(*dirt);
        if (tools->Atual() != aim.tool) {
            aim.what = Aim::What::Tool;
            return aim;
        }
        // Water before the foam has acted leaves dirt behind.
        if (aim.tool == Ferramenta::Agua && GerenteDoLavaRapido::EspumaAgindoResta(*dirt) > 0) return aim;
        dirt->Faltando(aim.tool, m_spots, m_normals, 12);
        const Ref<Camera> camera = Camera::main();
        const Ref<Transform> player = KelsaPersonagem::JogadorAtivo::Raiz();
        if (m_spots.empty() || !camera || !player) return aim;
        if (tools->Ligada()) m_aimingFor += Time::unscaledDelta();
        // One he can neither walk to nor aim at is left too.
        const bool giveUp = m_aimingFor > 1.2 || Time::unscaledNowPrecise() - m_pickedAt > 6;
        if (giveUp || !m_aimed) {
            m_target = m_spots[size_t(giveUp ? ++m_pick : m_pick) % m_spots.size()];
            m_aimingFor = 0;
            m_pickedAt = Time::unscaledNowPrecise();
            m_aimed = true;
        }
        size_t nearest = 0;
        for (size_t i = 1; i < m_spots.size(); ++i)
            if (distance(m_spots[i], m_target) < distance(m_spots[nearest], m_target)) nearest = i;
        const Vec3 spot = m_target = m_spots[nearest];
        const Vec3 toSpot = spot - camera->transform()->position(), ahead = camera->transform()->forward();
        aim.what = Aim::What::Wash;
        aim.yaw = yawBetween(ahead, toSpot);
        aim.pitch = pitchOf(toSpot) - pitchOf(ahead);

        // Stand in front of the spot's face, within the jet's reach, and within the hose's of the machine.
        const float reach = FerramentasDoLavador::Alcance[FerramentasDoLavador::Indice(aim.tool)];
        Vec3 face = m_normals[nearest];
        face.y = 0;
        face = face.lengthSquared() > 0.01f ? face.normalized() : Vec3();
        const Vec3 stand = spot + face * std::min(1.6f, reach * 0.45f);
        Vec3 way = roundTheVehicle(*dirt, player->position(), stand);
        const Ref<KelsaLavaRapido::MaquinaDaLavadora> machine = job->Maquina();
        const Ref<KelsaLavaRapido::MangueiraDaLavadora> hose = job->Mangueira();
        if (machine && hose && distance(player->position(), machine->transform()->position()) > hose->Maximo - 2.5f)
            aim.walk = machine->transform()->position();
        else if ((way - player->position()).flat().length() > 0.7f)
            aim.walk = way;
        return aim;
    }

private:
    std::vector<Vec3> m_spots, m_normals;
    int m_pick = 0;
    bool m_aimed = false;
    Vec3 m_target;
    double m_aimingFor = 0, m_pickedAt = 0;
};

/// Washes as a player does: the suggested tool by its key, the camera turned by the right stick onto a spot still
/// to do, a walk by the left stick when it lies out of the jet's reach, and LAVAR held while the aim is on it.
void washBy(Driver& driver, bool everything, double most) {
    const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
    if (!job) throw StepFailed("there is no car wash in this city");
    if (job->Atual() != Etapa::Lavando) throw StepFailed("nothing is being washed");
    const Ref<FerramentasDoLavador> tools = job->Ferramentas();
    if (!tools || !tools->NaMao()) throw StepFailed("the tools are not in his hands (wash tools)");
    const Ref<SujeiraDoVeiculo> first = job->Sujeira();
    if (!first) throw StepFailed("the vehicle has no dirt model");
    const Ferramenta step = GerenteDoLavaRapido::Sugerida(*first);
    WashAim washer;
    bool holding = false, keyDown = false;
    float pitchSign = 1, lastPitchError = 0;
    const auto hold = [&](bool down) {
        if (down == holding) return;
        holding = down;
        driver.execute((down ? "hold " : "release ") + seen("LAVAR"));
    };
    const bool done = driver.runUntil(
        [&] {
            if (keyDown) {
                SimulatedInput::key(Key::Digit1, false);
                SimulatedInput::key(Key::Digit2, false);
                SimulatedInput::key(Key::Digit3, false);
                keyDown = false;
            }
            const Aim aim = washer.next();
            if (aim.what == Aim::What::Over) return true;
            const Ref<SujeiraDoVeiculo> dirt = job->Sujeira();
            if (aim.what != Aim::What::Wait && !everything && (aim.tool != step || level(*dirt, step) >= kDone))
                return true;
            if (aim.what == Aim::What::Tool) {
                hold(false);
                constexpr Key keys[] = {Key::Digit1, Key::Digit2, Key::Digit3};
                SimulatedInput::key(keys[FerramentasDoLavador::Indice(aim.tool)], true);
                keyDown = true;
                return false;
            }
            if (aim.what == Aim::What::Wait) {
                hold(false);
                sticks({}, {});
                return false;
            }
            // Which way the stick tilts the view is learnt from the first pushes.
            if (std::abs(lastPitchError) > 3 && std::abs(aim.pitch) > std::abs(lastPitchError) + 0.5f)
                pitchSign = -pitchSign;
            lastPitchError = aim.pitch;
            // A stick pushed too little is read as at rest.
            const auto push = [](float error) {
                if (std::abs(error) < 0.3f) return 0.f;
                return std::copysign(std::clamp(std::abs(error) / 25, 0.25f, 1.f), error);
            };
            const Vec2 look(push(aim.yaw), push(pitchSign * aim.pitch));
            Vec2 move;
            const Ref<Camera> camera = Camera::main();
            const Ref<Transform> player = KelsaPersonagem::JogadorAtivo::Raiz();
            if (aim.walk && camera && player) {
                const Vec3 way = (*aim.walk - player->position()).flat();
                Vec3 right = camera->transform()->right(), front = camera->transform()->forward();
                right.y = front.y = 0;
                move = Vec2(dot(way, right.normalized()), dot(way, front.normalized())).normalized() *
                       std::clamp(way.length(), 0.35f, 0.8f);
            }
            sticks(move, look);
            hold(std::abs(aim.yaw) < 12 && std::abs(aim.pitch) < 12);
            return false;
        },
        most);
    hold(false);
    sticks({}, {});
    if (!done) {
        const Ref<SujeiraDoVeiculo> dirt = job->Sujeira();
        if (!dirt) throw StepFailed("the wash did not finish in time");
        // Where the spots still to do lie, in the vehicle's own axes, says why they were not reached.
        std::vector<Vec3> spots, normals;
        std::string left;
        dirt->Faltando(GerenteDoLavaRapido::Sugerida(*dirt), spots, normals, 6);
        for (size_t i = 0; i < spots.size() && dirt->Raiz(); ++i) {
            const Vec3 p = dirt->Raiz()->inverseTransformPoint(spots[i]);
            const Vec3 n = dirt->Raiz()->inverseTransformDirection(normals[i]);
            left +=
                fmt::format(" ({:.1f}, {:.1f}, {:.1f} facing {:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z, n.x, n.y, n.z);
        }
        throw StepFailed(
            fmt::format("the wash did not finish in time: foam {:.2f}, clean {:.2f}, dry {:.2f}; left at{}",
                        dirt->Espumado, dirt->Limpo, dirt->Seco, left));
    }
}

/// The aim of a washer who reads the vehicle as the driver's wash does, for a play that washes by its own keys.
std::optional<WashAim> s_reader;

} // namespace

void addCarWashJobCommands(Driver& driver) {
    driver.addSubcommand("wash step [S]",
                         [&driver](const Step& step) { washBy(driver, false, step.number(1, kMostSeconds)); });
    driver.addSubcommand("wash all [S]",
                         [&driver](const Step& step) { washBy(driver, true, step.number(1, kMostSeconds)); });
    // The car-wash job's step; null in a city without one.
    driver.addField("wash", []() -> Json {
        const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
        if (!job) return Json();
        return GerenteDoLavaRapido::NomeDaEtapa(job->Atual());
    });
    // What a washer sees: `what` ("wait" while the foam acts or the panel is covered, "tool" for another tool,
    // "wash"), the `tool` the dirt asks for (1, 2, 3), `walk` (the point to walk for next, or null), and `yaw` and
    // `pitch`, the degrees his view must turn right and up onto a spot still to do; null without a wash.
    driver.addField("washaim", []() -> Json {
        if (!s_reader) s_reader.emplace();
        const Aim aim = s_reader->next();
        if (aim.what == Aim::What::Over) {
            s_reader.reset();
            return Json();
        }
        static constexpr const char* kWhat[] = {"over", "wait", "tool", "wash"};
        Json json = Json::object();
        json.add("what", kWhat[int(aim.what)]);
        json.add("tool", FerramentasDoLavador::Indice(aim.tool) + 1);
        Json walk;
        if (aim.walk)
            walk.push(Json(std::round(aim.walk->x * 100) / 100)).push(Json(std::round(aim.walk->z * 100) / 100));
        json.add("walk", walk);
        json.add("yaw", std::round(aim.yaw * 10) / 10);
        json.add("pitch", std::round(aim.pitch * 10) / 10);
        return json;
    });
    driver.addField("foam", [] { return washed(&SujeiraDoVeiculo::Espumado); });
    driver.addField("clean", [] { return washed(&SujeiraDoVeiculo::Limpo); });
    driver.addField("dry", [] { return washed(&SujeiraDoVeiculo::Seco); });
    driver.addField("quality", [] { return washed(&SujeiraDoVeiculo::Qualidade); });
    // The centavos of the last paid service.
    driver.addField("washpay", []() -> Json {
        const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
        if (!job) return Json();
        return job->UltimoPago;
    });
}

} // namespace drive
