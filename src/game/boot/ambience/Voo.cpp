/*
 * Flies one aircraft past the player with turning propellers, lights and a looped engine, then
 * hides it until the next pass. The constructor fits the object out and leaves it hidden. Comecar
 * draws a route and shows the aircraft; Voar, called each frame, moves it to the end of the route
 * and from there hands over to Sair, which climbs until the aircraft can vanish unseen or time
 * runs out. ProximaPassagem is only written here, so the caller decides when a pass begins. Voando
 * stays true through the climb as well.
 */
#include "game/boot/ambience/Voo.h"

#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/boot/ambience/Lacos.h"
#include "game/boot/ambience/Sorteios.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"

namespace KelsaSom {
namespace {

using Eixo = Aeronave::Eixo;
using KelsaPersonagem::JogadorAtivo;
using KelsaUI::ConfiguracoesGraficas;

constexpr int k_RumosTestados = 8;
/// Metres over which the sound fades at each end of the route.
constexpr float k_TrechoDoFade = 250;
// In seconds. Ends the climb even if the aircraft stays in sight the whole time.
constexpr float k_SubidaMaxima = 30;
constexpr float k_EsperaMinimaAoRetomar = 10;
// A share of the screen: a point up to 5% past an edge still counts as seen.
constexpr float k_MargemDaVista = 0.05f;

// Any axis other than X and Z gives up, Automatico included.
Vec3 Direcao(Eixo eixo) {
    return eixo == Eixo::X ? Vec3::right() : eixo == Eixo::Z ? Vec3::forward() : Vec3::up();
}

Asset<Mesh> MalhaDe(const Transform& objeto) {
    const Ref<MeshRenderer> desenho = objeto.get<MeshRenderer>();
    return desenho ? desenho->mesh() : nullptr;
}

// A propeller's disc is thinnest along its shaft, so a mesh of 2 by 0.1 by 2 turns about Y. Ties
// go to X, then to Y.
Vec3 EixoMaisFino(const Transform& helice) {
    const Asset<Mesh> malha = MalhaDe(helice);
    if (!malha) return Vec3::up();
    const Vec3 tamanho = malha->bounds().size();
    if (tamanho.x <= tamanho.y && tamanho.x <= tamanho.z) return Vec3::right();
    return tamanho.y <= tamanho.z ? Vec3::up() : Vec3::forward();
}

bool ForaDaVista(Vec3 ponto) {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return true;
    const Vec3 naTela = camera->worldToViewport(ponto);
    // Zero or negative depth lies behind the camera, where the other two coordinates mean nothing.
    return naTela.z <= 0 || math::min(naTela.x, naTela.y) < -k_MargemDaVista ||
           math::max(naTela.x, naTela.y) > 1 + k_MargemDaVista;
}

/// Beyond that share of the view distance.
bool Longe(Vec3 ponto, float fracao) {
    const float alcance = ConfiguracoesGraficas::AlcanceDeVisao();
    // With no usable view distance everything counts as far, so the climb can end at once.
    if (alcance <= 1) return true;
    Ref<Transform> referencia = JogadorAtivo::Raiz();
    if (!referencia && Camera::main()) referencia = Camera::main()->transform();
    return distance(ponto, referencia ? referencia->position() : Vec3()) > fracao * alcance;
}

bool NoFog(Vec3 ponto) {
    return Longe(ponto, 0.95f);
}

/// Four vertices at each light; the shader spreads them into a square that faces the camera.
MeshData MalhaDasLuzes(std::span<const Aeronave::Luz> luzes) {
    MeshData malha;
    for (const Aeronave::Luz& luz : luzes) {
        const bool pisca = luz.Frequencia > 0;
        // The indices are taken before this light's corners are added, so the count is its first
        // vertex: 0 for the first light, 4 for the second.
        for (uint32_t canto : {0, 1, 2, 0, 2, 3}) malha.triangles().push_back(uint32_t(malha.positions.size()) + canto);
        for (Vec2 canto : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
            malha.positions.push_back(luz.Posicao);
            malha.uvs.push_back(canto);
            malha.colors.push_back(luz.Cor);
            // A steady light is written with frequency 0 and a lit share of 1, whatever its data
            // says.
            malha.extraUvs[0].push_back(
                {luz.Fase, pisca ? luz.Frequencia : 0, pisca ? luz.Acesa : 1, math::max(luz.Tamanho, 0.05f)});
        }
    }
    return malha;
}

} // namespace

// The argument is moved into Dados first, so everything after it has to read Dados.
Voo::Voo(Aeronave dados, Ref<Transform> objeto, const Asset<Material>& materialDasLuzes)
    : Dados(std::move(dados)), Objeto(objeto), RotacaoAutorada(objeto->rotation()),
      ProximaPassagem(Time::now() + math::max(Dados.PrimeiraEspera, 0)) {
    // Has to come before the renderers are gathered, or the lights would not be hidden and shown
    // with the aircraft.
    MontarLuzes(materialDasLuzes);
    Malhas = Objeto->getAllInChildren<Renderer>(Inactive::Include);
    FrenteAutorada = FrenteDoModelo();
    ResolverHelices();
    for (const Ref<Renderer>& malha : Malhas) {
        malha->setShadowMode(ShadowMode::Off);
        malha->setReceivesShadows(false);
    }
    Mostrar(false);
    MontarSom();
    Log::info("[Aeronave] '{}' pronta na cena '{}': {} luzes, {} helices.", Dados.Nome,
              Objeto->object()->scene().name(), Dados.Luzes.size(), Helices.size());
}

void Voo::MontarLuzes(const Asset<Material>& material) {
    if (Dados.Luzes.empty() || !material) return;
    const Asset<Mesh> malha = Mesh::create("Luzes de " + Objeto->name(), MalhaDasLuzes(Dados.Luzes));
    // The vertices sit on the light points, so the mesh's own bounds leave no room for the squares
    // the shader spreads, and a single light would have no size at all. Adding the hull and a
    // margin keeps lights from being culled while still in sight.
    Bounds limites = malha->bounds();
    if (const Asset<Mesh> corpo = MalhaDe(*Objeto)) limites.encapsulate(corpo->bounds());
    limites.expand(0.3f);
    malha->setBounds(limites);
    MeshRenderer::addTo(*SceneObject::create("Luzes de Navegacao", Objeto), malha, {material});
}

// The last usable candidate wins, so the nose axis overrides the object's own forward. One that
// points almost straight up or down has no heading once flattened and is skipped.
Vec3 Voo::FrenteDoModelo() const {
    Vec3 frente = Vec3::forward();
    for (Vec3 candidata : {Objeto->forward(), RotacaoAutorada * Direcao(Dados.EixoDoBico)})
        if (candidata.flat().lengthSquared() >= 1e-4f) frente = candidata.flat().normalized();
    return Dados.InverterAFrente ? -frente : frente;
}

void Voo::ResolverHelices() {
    const std::vector<Ref<Transform>> pecas = Objeto->getAllInChildren<Transform>(Inactive::Include);
    for (const Aeronave::Helice& helice : Dados.Helices) {
        if (helice.Nome.empty()) continue;
        const auto achada = std::find_if(pecas.begin() + 1, pecas.end(), [&](const Ref<Transform>& peca) {
            return text::equalsIgnoreCase(peca->name(), helice.Nome);
        });
        if (achada == pecas.end()) {
            Log::info("[Aeronave] '{}' nao tem a helice '{}'.", Dados.Nome, helice.Nome);
            continue;
        }
        const Vec3 eixo = helice.EixoDoGiro == Eixo::Automatico ? EixoMaisFino(**achada) : Direcao(helice.EixoDoGiro);
        // The authored local rotation is kept as the base that the spin is added to.
        Helices.push_back({*achada, eixo, (*achada)->localRotation(), helice.Giro});
    }
}

void Voo::MontarSom() {
    Fonte = SceneObject::create("Som da Aeronave", Objeto)->add<SoundSource>();
    Fonte->setClip(Som::Clipe(Dados.ChaveDoSom, VolumeBase));
    Fonte->setLooping(true);
    Fonte->setSpatialBlend(1);
    Fonte->setRolloff(Rolloff::Linear);
    Fonte->setMinDistance(math::max(Dados.AlcanceCheio, 10));
    // Keeps at least 50 m of falloff: full volume up to 200 m with a maximum of 220 becomes 250.
    Fonte->setMaxDistance(math::max(Fonte->minDistance() + 50, Dados.AlcanceMaximo));
    Fonte->setDopplerLevel(0);
    Fonte->setVolume(0);
    TemSom = bool(Fonte->clip());
    if (TemSom)
        Fonte->clip()->load();
    else
        Log::info("[Aeronave] sem o som '{}' na biblioteca: '{}' passa calado.", Dados.ChaveDoSom, Dados.Nome);
}

void Voo::TracarRota() {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    const Vec3 centro = jogador ? jogador->position() : Vec3();
    Rumo = SortearRumo();
    float lateral = SortearLado(Dados.DistanciaLateral);
    float altura = Sortear(Dados.Altura);
    float meiaRota = Dados.MeiaRota;
    if (const float alcance = ConfiguracoesGraficas::AlcanceDeVisao(); alcance > 1) {
        // Stretches the route so both ends lie beyond the view distance while its middle passes
        // well inside. With a view of 400 m and a half route of 1000, the half becomes 600, the
        // sideways offset stays within 112 and the height within 180.
        meiaRota = math::max(meiaRota * 0.35f, alcance * 1.5f);
        lateral = math::clamp(lateral, -0.28f * alcance, 0.28f * alcance);
        altura = math::min(altura, 0.45f * alcance);
    }

    // It should not pop into sight.
    for (int testados = 0;; ++testados) {
        const Vec3 meio = centro + Vec3::up() * altura + cross(Vec3::up(), Rumo) * lateral;
        Inicio = meio - Rumo * meiaRota;
        Fim = meio + Rumo * meiaRota;
        // Only the heading is redrawn; offset and height stay. After eight redraws the route is
        // taken even if its start is in view.
        if (testados == k_RumosTestados || ForaDaVista(Inicio)) break;
        Rumo = SortearRumo();
    }
    Total = distance(Inicio, Fim);
}

void Voo::Comecar() {
    TracarRota();
    Velocidade = Sortear(Dados.Velocidade);
    Percorrido = 0;
    Voando = true;
    Saindo = false;
    // About the vertical, so that a heading straight back does not turn it upside down.
    const Quat giro = Quat::angleAxis(signedAngle(FrenteAutorada, Rumo, Vec3::up()), Vec3::up());
    // The turn multiplies from the left, so it acts in world space and keeps the model's authored
    // tilt.
    Objeto->setPose(Inicio, giro * RotacaoAutorada);
    Mostrar(true);

    if (!TemSom) return;
    Fonte->setPitch(Sortear(Dados.Tom));
    // Both values are reset together, so the fade starts from silence and the next write is
    // compared with what the source really has.
    Fonte->setVolume(VolumeAtual = VolumeEscrito = 0);
    TocarDeUmPontoQualquer(*Fonte);
}

void Voo::Voar() {
    Percorrido += Time::delta() * Velocidade;
    // Placed from the start point by distance covered, so errors do not add up. Once leaving, Sair
    // moves the object instead.
    if (!Saindo) Objeto->setPosition(moveTowards(Inicio, Fim, Percorrido));
    for (HeliceAchada& helice : Helices) {
        // Wrapping the angle keeps it small, so long flights lose no precision.
        helice.angulo = std::fmod(helice.angulo + Time::delta() * helice.giro, 360.0f);
        if (helice.objeto) helice.objeto->setLocalRotation(helice.pose * Quat::angleAxis(helice.angulo, helice.eixo));
    }
    if (TemSom) AtualizarVolume();
    // The distance keeps growing during the climb, so this holds on each later frame and Sair goes
    // on running.
    if (Percorrido >= Total) Sair();
}

void Voo::AtualizarVolume() {
    // 50 m into the route gives 0.2. Past the end the remainder is negative and clamps to 0, so
    // the engine fades out during the climb.
    const float fade = math::clamp01(math::min(Percorrido, Total - Percorrido) / k_TrechoDoFade);
    const float alvo = fade * VolumeBase * KelsaUI::ConfiguracoesAudio::FatorAmbiente();
    VolumeAtual = math::moveTowards(VolumeAtual, alvo, 0.8f * Time::delta());
    // Changes too small to hear are not sent to the source.
    if (math::abs(VolumeAtual - VolumeEscrito) > 0.002f) Fonte->setVolume(VolumeEscrito = VolumeAtual);
}

void Voo::Sair() {
    // The exchange sets the deadline on the first call only; later calls leave it alone.
    if (!std::exchange(Saindo, true)) SaiAte = Time::now() + k_SubidaMaxima;
    const Vec3 onde = Objeto->position() + (Rumo + Vec3::up() * 0.3f).normalized() * (Time::delta() * Velocidade);
    Objeto->setPosition(onde);
    // Goes on climbing until the time is up, the fog hides it, or it is off screen and beyond 60%
    // of the view distance.
    if (Time::now() < SaiAte && !NoFog(onde) && !(ForaDaVista(onde) && Longe(onde, 0.6f))) return;
    ProximaPassagem = Time::now() + Sortear(Dados.Espera);
    Esconder();
}

// Does not schedule the next pass; that is left to whoever calls it.
void Voo::Esconder() {
    Voando = Saindo = false;
    Mostrar(false);
    Fonte->stop();
    Fonte->setVolume(VolumeAtual = VolumeEscrito = 0);
}

void Voo::Mostrar(bool visivel) {
    for (const Ref<Renderer>& malha : Malhas)
        if (malha) malha->setEnabled(visivel);
}

// Suspending drops a pass under way instead of pausing it. Resuming waits for the shorter end of
// Espera but at least 10 s, so aircraft do not appear the moment flights return.
void Voo::Suspender(bool suspenso) {
    if (std::exchange(Suspenso, suspenso) == suspenso) return;
    if (!suspenso)
        ProximaPassagem = Time::now() + math::max(k_EsperaMinimaAoRetomar, math::min(Dados.Espera.x, Dados.Espera.y));
    else if (Voando)
        Esconder();
}

bool Voo::RetomarSom() {
    // Between passes the source is stopped on purpose and must stay so.
    if (!Voando || !FoiInterrompida(Fonte)) return false;
    TocarDeUmPontoQualquer(*Fonte);
    return true;
}

} // namespace KelsaSom
