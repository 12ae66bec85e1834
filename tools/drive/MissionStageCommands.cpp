/*
 * Starts the story mission as the phone does, puts it at a chosen stage, or stands the player
 * beside its bike. For a stage, Gravar rewrites the mission's record, the missing parts are chosen
 * where the stage needs them, and only then is Refazer called and the mission awaited. The record
 * is static state shared with the game, so these commands change the player's actual progress and
 * the fields read it straight back.
 */
#include "Commands.h"
#include "Driver.h"

#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/missions/MissaoDoCelular.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/RegistroDaMissao.h"

#include <array>

namespace drive {

using KelsaMissaoMotoca::ConfigDaMissao;
using KelsaMissaoMotoca::MissaoDoMotoca;
using KelsaMissaoMotoca::MotoDoMotoca;
using KelsaMissaoMotoca::RegistroDaMissao;
using Etapa = RegistroDaMissao::Etapa;
using Lugar = RegistroDaMissao::Lugar;

namespace {

// Positions here are cast to Etapa and back, so the order must match that enum's.
constexpr std::array<std::string_view, 6> k_Etapas{"NaoComecou", "Buscar",   "Consertar",
                                                   "Lavar",      "Entregar", "Concluida"};
// Cast to Lugar by position, so this order must match that enum too.
constexpr std::array<std::string_view, 5> k_Lugares{"Abandonada", "Chao", "Carretinha", "Bancada", "Rua"};

// The match is exact, capitals included. A name that is not in the list fails as bad usage, with
// the valid names spelled out.
template <size_t N>
int Indice(const std::array<std::string_view, N>& nomes, const std::string& nome, std::string_view o) {
    for (size_t i = 0; i < N; ++i)
        if (nomes[i] == nome) return int(i);
    std::string todos;
    for (const std::string_view n : nomes) todos += (todos.empty() ? "" : ", ") + std::string(n);
    throw BadUsage(fmt::format("there is no mission {} {} (one of {})", o, nome, todos));
}

// Throws rather than returning null, so Iniciar can use the result directly.
std::shared_ptr<KelsaMissoes::MissaoDoCelular> DoMotoca() {
    for (const auto& missao : KelsaMissoes::MissoesDoJogo::Todas())
        if (missao->Id() == "VozozuRovo") return missao;
    throw StepFailed("the phone lists no story mission");
}

/// The app's "INICIAR", refused as the app refuses it.
void Iniciar(const Step&) {
    const auto missao = DoMotoca();
    if (missao->Estado() != KelsaMissoes::EstadoDaMissao::Disponivel)
        throw StepFailed("the story mission cannot start now: it is not offered");
    // An offered mission can still refuse to start, and its own reason then becomes the step's
    // failure message.
    if (const std::optional<std::string> motivo = missao->PorQueNaoInicia()) throw StepFailed(*motivo);
    missao->Iniciar();
}

/// Where the stage before it leaves the bike standing.
Vec3 OndeFica(Etapa etapa) {
    // The delivery starts from the middle of the car wash. Without a car wash, and for the other
    // stages, it is a spot 4 along -Z from the workbench.
    if (etapa == Etapa::Entregar)
        if (const auto lava = KelsaLavaRapido::GerenteDoLavaRapido::Instancia()) return lava->Centro();
    return MissaoDoMotoca::Bancada() + Vec3(0, 0, -4);
}

/// The record as the stage before this one leaves it, so that the stage can be played from its start.
void Gravar(Etapa etapa, std::optional<Lugar> lugar) {
    // Read before the record is cleared and written back after, so the number of completions
    // outlasts the reset.
    const int32_t vezes = RegistroDaMissao::VezesConcluida();
    RegistroDaMissao::Esquecer();
    RegistroDaMissao::SetVezesConcluida(vezes);
    if (etapa == Etapa::NaoComecou) return;
    RegistroDaMissao::SetIniciada(true);
    RegistroDaMissao::SetAvisouNoApp(true);
    if (etapa == Etapa::Concluida) {
        RegistroDaMissao::SetEtapaAtual(etapa);
        RegistroDaMissao::SetPago(true);
        // Counts as one more completion each time: from 2, asking for this stage twice leaves 4.
        RegistroDaMissao::SetVezesConcluida(vezes + 1);
        return;
    }
    // Used when the step names no place: the search finds the bike abandoned, the repair has it on
    // the bench, and later stages have it on the street.
    const Lugar padrao = etapa == Etapa::Buscar      ? Lugar::Abandonada
                         : etapa == Etapa::Consertar ? Lugar::Bancada
                                                     : Lugar::Rua;
    const Lugar onde = lugar.value_or(padrao);
    // A bike that is past the search, or no longer where it was abandoned, must have been seen and
    // lifted. So "Buscar Carretinha" sets both flags, and "Buscar" alone sets neither.
    if (etapa > Etapa::Buscar || onde != Lugar::Abandonada) {
        RegistroDaMissao::SetViuAMoto(true);
        RegistroDaMissao::SetLevantou(true);
    }
    // These tests add up along the enum's order: Lavar gets the repairs done, and Entregar gets
    // both those and a clean bike.
    if (etapa >= Etapa::Lavar) {
        RegistroDaMissao::SetPecasPostas(999);
        RegistroDaMissao::SetConsertosAMao(ConfigDaMissao::ConsertosAMao);
    }
    if (etapa >= Etapa::Entregar) RegistroDaMissao::SetSujeira(0);
    // Only these two places need a stored position. "Lavar" with no place means the street, so the
    // bike is kept by the workbench with heading 0, while "Buscar Chao" keeps it at the configured
    // spot and heading.
    if (onde == Lugar::Chao || onde == Lugar::Rua) {
        const Vec3 p = etapa == Etapa::Buscar ? ConfigDaMissao::LugarDaMoto : OndeFica(etapa);
        RegistroDaMissao::GuardarMoto(p, etapa == Etapa::Buscar ? ConfigDaMissao::RumoDaMoto : 0, false);
    }
    RegistroDaMissao::SetLugarDaMoto(onde);
    RegistroDaMissao::SetEtapaAtual(etapa);
    RegistroDaMissao::Gravar();
}

void Estagio(Driver& driver, const Step& step) {
    // Both names are resolved before anything is written, so a misspelt one leaves the record as
    // it was.
    const Etapa etapa = Etapa(Indice(k_Etapas, step.text(1), "stage"));
    std::optional<Lugar> lugar;
    if (step.count() > 2) lugar = Lugar(Indice(k_Lugares, step.text(2), "place"));
    Gravar(etapa, lugar);
    // A stage after the search needs the parts the search would have chosen.
    if (etapa == Etapa::Consertar || etapa == Etapa::Lavar) {
        // Choosing the parts takes an actual bike. When none is out, one is made far below the
        // ground just for this and destroyed right after; the flag keeps a bike that was already
        // there from being destroyed.
        Ref<MotoDoMotoca> moto = MotoDoMotoca::Atual();
        const bool provisoria = !moto;
        if (provisoria) moto = MotoDoMotoca::Criar({0, -500, 0}, 0);
        if (moto) RegistroDaMissao::DefinirFaltando(moto->EscolherPecasQueFaltam());
        if (provisoria && moto) destroyNow(moto->object());
    }
    // Comes after every write to the record, so that the mission is set up again from the finished
    // one.
    if (!MissaoDoMotoca::Refazer()) throw StepFailed("the story mission is off or there is no city");
    if (!driver.runUntil([] { return MissaoDoMotoca::Instancia() && MissaoDoMotoca::Instancia()->Pronto(); }, 30))
        throw StepFailed("the story mission did not get ready in 30 s");
}

/// Stands him on foot at the mission bike's left, facing it, close enough for F to get him on.
void AoLadoDaMoto(Driver& driver) {
    constexpr float k_AoLado = 0.7f;
    const Ref<MissaoDoMotoca> missao = MissaoDoMotoca::Instancia();
    const Ref<MotoDoMotoca> moto = missao ? missao->Moto() : nullptr;
    if (!moto) throw StepFailed("the story mission has no bike out");
    const Ref<KelsaBikeIntegration::BikeDrive> drive = Find::first<KelsaBikeIntegration::BikeDrive>();
    if (!drive) throw StepFailed("there is no player in this scene");
    if (drive->isActive()) throw StepFailed("he is not on foot");
    // Across the line of its wheels: the bike's root turns with its model in one way and not in another.
    const Ref<Brivo_Pro::BrivoBikeController> controle = moto->object()->get<Brivo_Pro::BrivoBikeController>();
    if (!controle || !controle->bikeReferences.FrontWheel || !controle->bikeReferences.RearWheel)
        throw StepFailed("the story mission's bike has no wheels");
    // Flattened, so that a leaning or sloping bike still gives a horizontal line to stand beside.
    const Vec3 eixo =
        (controle->bikeReferences.FrontWheel->position() - controle->bikeReferences.RearWheel->position()).flat();
    // A quarter turn to the left of the wheel line: for a bike pointing along +Z this is (-1, 0,
    // 0), and he looks back along +X at it.
    const Vec3 lado = Vec3(-eixo.z, 0, eixo.x).normalized();
    // Sideways he is placed from the bike's centre, but his height comes from its root.
    drive->Locomocao().place(moto->Centro().withY(moto->transform()->position().y) + lado * k_AoLado,
                             Quat::look(-lado, Vec3::up()));
    driver.run(0.2);
}

} // namespace

void addMissionStageCommands(Driver& driver) {
    driver.addSubcommand("mission start", Iniciar);
    driver.addSubcommand("mission stage NAME [PLACE]", [&driver](const Step& step) { Estagio(driver, step); });
    driver.addSubcommand("mission bike", [&driver](const Step&) { AoLadoDaMoto(driver); });
    driver.addField("mission", [] { return std::string(k_Etapas[size_t(RegistroDaMissao::EtapaAtual())]); });
    // A stored place that no place answers reads as its number, as the log's summary has it.
    driver.addField("missionplace",
                    [] { return RegistroDaMissao::NomeDoLugar(int32_t(RegistroDaMissao::LugarDaMoto())); });
}

} // namespace drive
