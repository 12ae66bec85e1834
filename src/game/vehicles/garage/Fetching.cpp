// Fetching, bringing back and storing vehicles, and finding them a spot.

#include "engine/core/Text.h"
#include "engine/physics/Physics.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/world/gates/GenteEVeiculos.h"

namespace KelsaVeiculos {
namespace {

using KelsaPortoes::GenteEVeiculos;
using KelsaXJ6::RegistroDaXJ6;

// Metres. The half sizes are of the box that must be empty for a vehicle to appear.
constexpr Vec3 k_MeiaMoto{0.45f, 0.7f, 1.2f};
// Half sizes, so a car needs a box of 2.1 x 1.6 x 4.8 m.
constexpr Vec3 k_MeioCarro{1.05f, 0.8f, 2.4f};
constexpr float k_FolgaDaParede = 0.35f;
constexpr float k_FolgaDoChao = 0.15f;
constexpr float k_AlturaDoRaioDaSaida = 0.8f;
constexpr float k_AlemDaPorta = 2;
constexpr float k_AbaixoDoPiso = 3;
constexpr float k_AcimaDaVaga = 2;
constexpr float k_ComprimentoDoRaioDaVaga = 12;
constexpr float k_MaiorAltura = 3;
constexpr float k_AlturaSemChao = 0.5f;

constexpr const char* k_Desconhecido = "VEÍCULO DESCONHECIDO.";
constexpr const char* k_DescaPrimeiro = "DESÇA DO VEÍCULO PRIMEIRO.";
constexpr const char* k_SemGaragem = "SEM GARAGEM NA CENA.";

std::string SemEspaco(const CatalogoDeVeiculos::Veiculo& v) {
    return fmt::format("SAIA DA FRENTE: NÃO HÁ ESPAÇO PARA O {} NA GARAGEM.", text::upper(v.Nome));
}

/// Against walls and ground: people and vehicles do not count.
std::optional<RayHit> RaioNoCenario(Vec3 de, Vec3 direcao, float distancia) {
    return Physics::raycast(de, direcao, distancia, Physics::kDefaultMask & ~GenteEVeiculos::ComTrafego(),
                            Triggers::Ignore);
}

std::optional<float> Chao(Vec3 de, float distancia) {
    const auto acerto = RaioNoCenario(de, Vec3::down(), distancia);
    return acerto ? std::optional(acerto->point.y) : std::nullopt;
}

Vec3 NoChaoDaZona(const ZonaDaGaragem& zona, Vec3 ponto) {
    // Cast from the top of the zone to 3 m below its bottom, so a floor lower than the zone is
    // still found. Without a hit, the zone's own floor height is used.
    const auto chao = Chao(ponto.withY(zona.Centro.y + zona.Meia.y), 2 * zona.Meia.y + k_AbaixoDoPiso);
    return ponto.withY(chao.value_or(zona.Piso()));
}

/// Whether the way out is free, `lado` metres to the right of the centre line.
bool CaminhoLivre(const ZonaDaGaragem& zona, float lado) {
    const Vec3 de = (zona.Centro + zona.Lado * lado).withY(zona.Piso() + k_AlturaDoRaioDaSaida);
    // Starts level with the zone's centre and reaches 2 m past the door, so a closed gate or a
    // wall just outside counts as blocked.
    return !RaioNoCenario(de, zona.Saida, zona.MeiaProfundidade + k_AlemDaPorta);
}

// 1 for the right of the centre line, -1 for the left. `onde` stands in for the player's position
// when given; with neither, it is the right.
float LadoDoJogador(const ZonaDaGaragem& zona, std::optional<Vec3> onde) {
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!onde && jogador) onde = jogador->position();
    return onde ? math::sign(dot(*onde - zona.Centro, zona.Lado)) : 1;
}

void PousarCarro(const VeiculoDaGaragem& carro, const Pose& lugar) {
    carro.transform()->setPose(lugar.position, lugar.rotation);
    // Without this a car that was still rolling would keep its speed in the garage. Bodies on
    // inactive children are included.
    for (const Ref<RigidBody>& corpo : carro.getAllInChildren<RigidBody>(Inactive::Include)) {
        corpo->setVelocity({});
        corpo->setAngularVelocity({});
    }
    // Moves the physics shapes to the new pose now, so overlap tests made in the same frame find
    // the car there.
    Physics::sync();
}

/// Deactivated first, so that it is out of the lists before anything is saved.
void TirarDoMundo(const VeiculoDaGaragem& veiculo) {
    veiculo.object()->setActive(false);
    destroy(veiculo.object());
}

} // namespace

// Gives the first reason that applies, or nullopt when the vehicle may be taken. Nothing is
// spawned here, but m_Meus is handed to the zone's count. `onde` wins over m_Zona, the garage in
// use.
Recusa GaragemDoJogador::PorQueNaoPega(const Veiculo* v, bool paraAlugar, const ZonaDaGaragem* onde) {
    if (!v) return k_Desconhecido;
    if (RegistroDaXJ6::Furtada(v->Id)) return "MOTO ROUBADA NÃO É SUA: ELA NÃO FICA NA GARAGEM.";
    // Renting and taking have opposite conditions: a financed vehicle is refused for rent, and one
    // that may not be used is refused for taking.
    if (paraAlugar && PosseDeVeiculos::Financiado(v))
        return fmt::format("O {} É FINANCIADO: TOQUE EM PEGAR.", text::upper(v->Nome));
    if (!paraAlugar && !PosseDeVeiculos::PodeUsar(v))
        return fmt::format("COMPRE OU ALUGUE O {} PRIMEIRO.", text::upper(v->Nome));
    if (VeiculoDaGaragem::Achar(v->Id)) return fmt::format("O {} JÁ ESTÁ NA RUA.", text::upper(v->Nome));
    if (!JogadorAPe()) return k_DescaPrimeiro;
    const ZonaDaGaragem* zona = onde ? onde : m_Zona;
    if (!zona) return k_SemGaragem;
    // The call receives m_Meus before m_Meus is tested, so the two conditions must stay in this
    // order.
    if (zona->Veiculos(&m_Meus) > 0 || !m_Meus.empty())
        return "GARAGEM OCUPADA: TIRE O VEÍCULO DE DENTRO DA GARAGEM PARA PEGAR OUTRO.";
    return std::nullopt;
}

// Asks PorQueNaoPega again, so callers need not have done so. Each refusal comes before the
// vehicle is created, so a failed attempt leaves nothing behind.
Recusa GaragemDoJogador::Pegar(const Veiculo* v, bool alugado, const ZonaDaGaragem* onde) {
    if (Recusa recusa = PorQueNaoPega(v, alugado, onde)) return recusa;
    const Ref<SceneObject> modelo = CatalogoDeVeiculos::CarregarModelo(v->Id);
    if (!modelo) return fmt::format("NÃO ACHEI O PREFAB DO {}.", text::upper(v->Nome));
    // m_Zona cannot be null here: PorQueNaoPega refuses when there is neither `onde` nor m_Zona.
    const std::optional<Pose> lugar = LugarParaNascer(onde ? *onde : *m_Zona, *v);
    if (!lugar) return SemEspaco(*v);

    const Ref<SceneObject> veiculo = Nascer(*v, modelo, *lugar);
    TornarAtualSeNaoHa(veiculo);
    startRoutine(ReaplicarControles(veiculo));
    Salvar();
    return std::nullopt;
}

// The free spot is part of the check, and Trazer relies on that.
Recusa GaragemDoJogador::PorQueNaoTraz(const Veiculo* v, const ZonaDaGaragem* onde) {
    if (!v) return k_Desconhecido;
    const Ref<VeiculoDaGaragem> veiculo = VeiculoDaGaragem::Achar(v->Id);
    if (!veiculo) return fmt::format("O {} NÃO ESTÁ NA RUA.", text::upper(v->Nome));
    if (veiculo->Pilotado()) return fmt::format("O {} ESTÁ SENDO PILOTADO.", text::upper(v->Nome));
    if (!JogadorAPe()) return k_DescaPrimeiro;
    const ZonaDaGaragem* zona = onde ? onde : m_Zona;
    if (!zona) return k_SemGaragem;
    if (zona->Contem(veiculo->Centro())) return fmt::format("O {} JÁ ESTÁ NA GARAGEM.", text::upper(v->Nome));
    if (!LugarParaNascer(*zona, *v)) return SemEspaco(*v);
    return std::nullopt;
}

Recusa GaragemDoJogador::Trazer(const Veiculo* v, const ZonaDaGaragem* onde) {
    if (Recusa recusa = PorQueNaoTraz(v, onde)) return recusa;
    const ZonaDaGaragem& zona = onde ? *onde : *m_Zona;
    const Ref<VeiculoDaGaragem> veiculo = VeiculoDaGaragem::Achar(v->Id);
    // PorQueNaoTraz has just found a spot with the same arguments and nothing has moved since, so
    // there is a value.
    const Pose lugar = LugarParaNascer(zona, *v).value();
    // Cars are simply placed. Bikes go through RecolocarEmPe, which takes the ground point and a
    // heading instead of the raised pose, and may refuse; then nothing is saved.
    if (!veiculo->Moto())
        PousarCarro(*veiculo, lugar);
    else if (!veiculo->Moto()->RecolocarEmPe(NoChaoDaZona(zona, lugar.position), lugar.rotation.eulerAngles().y))
        return fmt::format("NÃO DEU PARA TRAZER O {} AGORA.", text::upper(v->Nome));
    Salvar();
    return std::nullopt;
}

Recusa GaragemDoJogador::Guardar(Ref<VeiculoDaGaragem> alvo) {
    if (!alvo) return "NADA PARA GUARDAR.";
    // Comes before the stolen check below, so a bike still to be won gets its own message.
    if (RegistroDaXJ6::Eh(alvo->Id()) && !RegistroDaXJ6::Tem(alvo->Id()))
        return "DESPISTE A POLÍCIA PARA CONQUISTAR A MOTO PRIMEIRO.";
    if (RegistroDaXJ6::Furtada(alvo->Id())) return "MOTO ROUBADA NÃO É SUA: LEVE PARA O DESMANCHE.";
    if (!ZonaQueContem(alvo->Centro())) return "SÓ DÁ PARA GUARDAR O QUE ESTÁ DENTRO DA GARAGEM.";
    if (alvo->Pilotado() || !JogadorAPe()) return "DESÇA DO VEÍCULO PARA GUARDAR.";
    TirarDoMundo(*alvo);
    Salvar();
    PedirDescarga();
    return std::nullopt;
}

void GaragemDoJogador::RecolherAlugadosExceto(std::string_view id) {
    if (!m_Catalogo) return;
    // Loops over its own copy, because TirarDoMundo takes vehicles out of the lists along the way.
    const std::vector<Ref<VeiculoDaGaragem>> veiculos = VeiculoDaGaragem::Todos();
    for (const Ref<VeiculoDaGaragem>& veiculo : veiculos) {
        if (veiculo->Id() == id || veiculo->Pilotado()) continue;
        const Veiculo* v = m_Catalogo->Achar(veiculo->Id());
        // What is neither bought nor financed counts as rented. A vehicle the catalogue does not
        // know is left alone.
        if (!v || PosseDeVeiculos::Comprado(v) || PosseDeVeiculos::Financiado(v)) continue;
        TirarDoMundo(*veiculo);
        PedirDescarga();
    }
    Salvar();
}

void GaragemDoJogador::PedirDescarga() {
    // One unload serves all requests made before it runs: three rentals collected in one call give
    // a single unload. An inactive garage asks for none.
    if (m_DescargaPedida || !isActiveAndEnabled()) return;
    m_DescargaPedida = true;
    startRoutine(Descarregar());
}

Routine GaragemDoJogador::Descarregar() {
    // Stored vehicles are destroyed with a delay; a frame later their resources are no longer held
    // by them.
    co_await nextFrame();
    m_DescargaPedida = false;
    Resources::unloadUnused();
}

// Tries one spot on each side of the centre line and gives the first that is free of people and
// vehicles, facing the exit, or nullopt when both are taken.
std::optional<Pose> GaragemDoJogador::LugarParaNascer(const ZonaDaGaragem& zona, const Veiculo& v,
                                                      std::optional<Vec3> ondeOJogadorVaiEstar) {
    const Quat paraFora = Quat::look(zona.Saida);
    const Vec3 meia = v.EhMoto() ? k_MeiaMoto : k_MeioCarro;
    // Keeps the vehicle 0.35 m off the side wall, but no further out than half the half width.
    // With a half width of 2 m a car goes 2 - 1.05 - 0.35 = 0.6 m to the side, and a bike 1 m
    // instead of 1.2. In a garage too narrow for that it is 0, the centre line.
    const float afastamento =
        math::min(math::max(zona.MeiaLargura - meia.x - k_FolgaDaParede, 0), zona.MeiaLargura / 2);
    const float doJogador = LadoDoJogador(zona, ondeOJogadorVaiEstar) * afastamento;
    // The side away from the player comes first, unless only his side has a clear way out. The
    // other side is still tried after it.
    const bool soPeloLadoDele = CaminhoLivre(zona, doJogador) && !CaminhoLivre(zona, -doJogador);
    const float primeiro = soPeloLadoDele ? doJogador : -doJogador;

    for (const float lado : {primeiro, -primeiro}) {
        const Vec3 chao = NoChaoDaZona(zona, zona.Centro + zona.Lado * lado);
        // Raised 0.15 m off the floor: for a car the box is centred 0.95 m up. The mask holds only
        // people and vehicles, so walls do not count here.
        const Probe vaga = Probe::box(chao + Vec3::up() * (meia.y + k_FolgaDoChao), meia, paraFora);
        if (!Physics::overlapsAny(vaga, GenteEVeiculos::ComTrafego(), Triggers::Ignore))
            return Pose{chao + Vec3::up() * AlturaSobreOChao(v), paraFora};
    }
    return std::nullopt;
}

// How far the vehicle's origin sits above the ground, measured once per id at its place in the
// catalogue. An origin at 10.4 over ground at 10 gives 0.4.
float GaragemDoJogador::AlturaSobreOChao(const Veiculo& v) {
    // The entry starts at 0.5 m and keeps that value if the ray finds no ground, so the ray is not
    // cast again.
    const auto [altura, nova] = m_Alturas.try_emplace(v.Id, k_AlturaSemChao);
    if (!nova) return altura->second;
    if (const auto chao = Chao(v.Posicao + Vec3::up() * k_AcimaDaVaga, k_ComprimentoDoRaioDaVaga))
        altura->second = math::clamp(v.Posicao.y - *chao, 0, k_MaiorAltura);
    return altura->second;
}

} // namespace KelsaVeiculos
