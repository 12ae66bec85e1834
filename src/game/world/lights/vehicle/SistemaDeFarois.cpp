#include "game/world/lights/vehicle/SistemaDeFarois.h"

#include "engine/audio/SoundSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/sound/Som.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/traffic/look/LuzesDoTrafego.h"
#include "game/world/Servico.h"
#include "game/world/lights/LuzesNoturnas.h"
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"
#include "game/world/lights/vehicle/LuzesDoCarro.h"
#include "game/world/lights/vehicle/MaisPerto.h"

namespace KelsaLuzes {
namespace {

using KelsaVeiculos::Frota;

constexpr Color k_Tom{1, 0.98f, 0.93f};
constexpr Color k_Vermelho{1, 0.05f, 0.03f};
constexpr float k_Varredura = 5;
/// Added over the finished picture the patch reads colder than the lamp in the light buffer does.
constexpr Color k_TomDaMancha{1, 0.88f, 0.7f};
/// From so near it would burn out cars and the player himself.
constexpr LayerMask kMascaraDoFacho = ~(Layers::bit(2) | Layers::bit(10) | Layers::bit(15) | Layers::bit(24));

Static<Ref<SistemaDeFarois>> s_Instancia;

/// The headlight for the vehicles' program where it is only a patch on the road (include/streetlamp.glsl).
const PropertyId ID_FarolNaRua{"_FarolNaRua"};
/// The player's headlight and rear lamps for smoke and dust, at every level: the real beam is a lamp of the
/// renderer's, which the particles' program does not take.
const PropertyId ID_FarolNaFumaca{"_FarolNaFumaca"}, ID_LanternaNaFumaca{"_LanternaNaFumaca"};
/// The headlights of the two lit traffic cars nearest the camera, for the smoke and dust before them.
const PropertyId ID_FaroisNaFumaca{"_FaroisNaFumaca"};
constexpr size_t k_FaroisAlheios = 2;
/// Beyond this a car's beam lights no cloud that the camera sees well.
constexpr float k_AlcanceDosAlheios = 45;
/// The rear lamps reach a cloud this far behind them.
constexpr float k_AlcanceDaLanterna = 4;
/// As the renderer scales a lamp's light.
constexpr float k_EscalaDaLuz = 0.82f;
/// The real beam leaves the cars out, which from so near it would burn white: the patch's stand-in lights them this
/// much of it, at night only, when it shows.
constexpr float k_FarolNosVeiculos = 0.15f;

/// A spot light's place, colour and cone as the lit programs take a lamp.
std::array<Vec4, 3> ValoresDoFacho(Vec3 onde, Quat rumo, Color tom, float intensidade, float alcance, float abertura,
                                   float miolo) {
    const float peso = math::max(tom.maxChannel(), 1.0f);
    const Vec3 luz = tom.scaledRgb(1 / peso).toLinear().rgb() * (peso * intensidade * k_EscalaDaLuz);
    return SistemaDeFarois::ConeNaFumaca(onde, rumo * Vec3::forward(), luz, alcance, abertura, miolo);
}

/// The night's colour filter would leave the beam dim and blue, so it is undone here as it is for the lamps.
Color TomDoFacho() {
    const Color tom = LuzesNoturnas::GanhoContraOPos() * k_Tom.toLinear();
    const float maior = tom.maxChannel();
    return tom.scaledRgb(1 / maior).toSrgb().scaledRgb(math::max(1, maior / LuzesNoturnas::CompensacaoDaExposicao()));
}

} // namespace

std::array<Vec4, 3> SistemaDeFarois::ConeNaFumaca(Vec3 onde, Vec3 eixo, Vec3 luz, float alcance, float abertura,
                                                  float miolo) {
    const float fora = math::cosDeg(abertura / 2);
    const float escala = 1 / math::max(math::cosDeg(math::min(miolo, abertura) / 2) - fora, 0.001f);
    return {Vec4(onde, 1 / math::square(alcance)), Vec4(luz, -fora * escala), Vec4(-eixo * escala, 0)};
}

void SistemaDeFarois::Criar() {
    KelsaMundo::CriarServico(*s_Instancia, "Sistema de Farois", Criar);
}

void SistemaDeFarois::Zerar() {
    *s_Instancia = nullptr;
}

void SistemaDeFarois::onCreate() {
    m_Facho = SceneObject::create("Farol do jogador (luz suave)", this)->add<Light>();
    m_Facho->type = LightType::Spot;
    m_Facho->color = k_Tom;
    m_Facho->priority = LightPriority::High;
    m_Facho->layerMask = kMascaraDoFacho;
    m_Facho->setEnabled(false);
    m_Mancha = ManchaDeLuz::Criar(*object(), "Farol do jogador (mancha)", ManchaDeLuz::Modo::Feixe,
                                  Shader::find("ManchaDoFarol"));
    m_Freio = ManchaDeLuz::Criar(*object(), "Lanterna (brilho no chao)", ManchaDeLuz::Modo::Chao,
                                 Shader::find("ManchaDoFarol"));
    m_Tique = add<SoundSource>();
    m_Tique->setPriority(96);
}

void SistemaDeFarois::onUpdate() {
    const auto& motos = KelsaBikeIntegration::LqmBikeDriveSource::Ativas();
    const EntityId ultima = motos.empty() ? 0 : motos.back().id();
    const bool iguais = m_VersaoDaFrota == Frota::Versao() && m_MotosVistas == motos.size() && m_UltimaMoto == ultima;
    if (iguais && Time::unscaledNow() < m_ProximaVarredura) return;
    m_VersaoDaFrota = Frota::Versao();
    m_MotosVistas = motos.size();
    m_UltimaMoto = ultima;
    m_ProximaVarredura = Time::unscaledNow() + k_Varredura;
    for (const auto& carro : Frota::Vekt()) {
        if (carro) carro->getOrAdd<LuzesDoCarro>();
    }
    for (const auto& moto : motos) {
        if (moto) moto->getOrAdd<LuzesDaMoto>();
    }
}

void SistemaDeFarois::onLateUpdate() {
    const Ref<LuzesDoVeiculo> doJogador = LuzesDoVeiculo::DoJogadorAgora();
    AtualizarFacho(doJogador);
    AtualizarFaroisAlheios();
    AtualizarFreio(doJogador);
    AtualizarTique(doJogador);
}

void SistemaDeFarois::onDisable() {
    // The garage's and the menu's vehicles are in no street.
    Shader::globals().setVectors(ID_FarolNaRua, std::array<Vec4, 3>{});
    m_FarolNosVeiculos = false;
    Shader::globals().setVectors(ID_FarolNaFumaca, std::array<Vec4, 3>{});
    Shader::globals().setVectors(ID_LanternaNaFumaca, std::array<Vec4, 2>{});
    m_LuzesNaFumaca = false;
    Shader::globals().setVectors(ID_FaroisNaFumaca, std::array<Vec4, 3 * k_FaroisAlheios>{});
    m_AlheiosNaFumaca = false;
}

void SistemaDeFarois::AtualizarFacho(Ref<LuzesDoVeiculo> doJogador) {
    const bool aceso = doJogador && doJogador->FeixeAceso();
    if (aceso && doJogador != m_Atual) {
        if (m_Atual) m_Aceso = 0;
        m_Atual = doJogador;
    }
    m_Aceso = math::moveTowards(m_Aceso, aceso ? 1 : 0, 10 * Time::delta());
    m_Alto = math::moveTowards(m_Alto, aceso && doJogador->FarolAlto() ? 1 : 0, 5 * Time::delta());
    const float intensidade = LuzesNoturnas::CompensacaoDaExposicao() *
                              math::lerp(0.45f, 1, LuzesNoturnas::FatorDeNoite()) * m_Aceso * forcaDoFarol * 45 *
                              (1 + 0.45f * m_Alto);
    const Ref<Transform> feixe = m_Atual ? m_Atual->Feixe() : nullptr;
    AtualizarFumaca(doJogador, feixe ? intensidade : 0);
    // In one pass into the screen a lamp's work runs at every pixel of each piece of the town that the beam reaches,
    // most of the frame: a patch over what its rays meet lights the same road for the pixels it covers.
    const bool mancha = m_Mancha && !Quality::current().lightBuffer;
    AtualizarMancha(mancha && feixe ? intensidade : 0, feixe.get());
    const bool acesoNaRua = intensidade > 0.01f && feixe;
    m_Facho->setEnabled(acesoNaRua && !mancha);
    m_Facho->intensity = m_Facho->enabled() ? intensidade : 0;
    const bool paraOsVeiculos = acesoNaRua && mancha;
    if (paraOsVeiculos || m_FarolNosVeiculos) {
        m_FarolNosVeiculos = paraOsVeiculos;
        Shader::globals().setVectors(
            ID_FarolNaRua,
            paraOsVeiculos
                ? ValoresDoFacho(feixe->position() + feixe->forward() * 0.06f, RumoDoFacho(*feixe), TomDoFacho(),
                                 intensidade * k_FarolNosVeiculos * LuzesNoturnas::FatorDeNoite(),
                                 math::lerp(30, 42, m_Alto), math::lerp(48, 38, m_Alto), math::lerp(22, 18, m_Alto))
                : std::array<Vec4, 3>{});
    }
    if (!m_Facho->enabled()) {
        if (m_Aceso <= 0) m_Atual = nullptr;
        return;
    }
    m_Facho->transform()->setPose(feixe->position() + feixe->forward() * 0.06f, RumoDoFacho(*feixe));
    m_Facho->color = TomDoFacho();
    m_Facho->range = math::lerp(30, 42, m_Alto);
    m_Facho->spotAngle = math::lerp(48, 38, m_Alto);
    m_Facho->innerSpotAngle = math::lerp(22, 18, m_Alto);
}

void SistemaDeFarois::AtualizarFumaca(Ref<LuzesDoVeiculo> doJogador, float intensidade) {
    const auto [onde, luz] = doJogador ? doJogador->LuzTraseira() : std::pair(Vec3(), Color::black());
    const bool farol = intensidade > 0.01f && m_Atual && m_Atual->Feixe();
    const bool lanterna = luz.maxChannel() > 0.001f;
    if (!farol && !lanterna && !m_LuzesNaFumaca) return;
    m_LuzesNaFumaca = farol || lanterna;
    PropertySet& globais = Shader::globals();
    if (farol) {
        const Transform& feixe = *m_Atual->Feixe();
        globais.setVectors(ID_FarolNaFumaca,
                           ValoresDoFacho(feixe.position() + feixe.forward() * 0.06f, RumoDoFacho(feixe), TomDoFacho(),
                                          intensidade * farolNaFumaca, math::lerp(30, 42, m_Alto),
                                          math::lerp(48, 38, m_Alto), math::lerp(22, 18, m_Alto)));
    } else {
        globais.setVectors(ID_FarolNaFumaca, std::array<Vec4, 3>{});
    }
    const Vec3 cor = luz.rgb() * (lanternaNaFumaca * LuzesNoturnas::CompensacaoDaExposicao());
    globais.setVectors(ID_LanternaNaFumaca,
                       std::array{Vec4(onde, 1 / math::square(k_AlcanceDaLanterna)), Vec4(cor, 1)});
}

void SistemaDeFarois::AtualizarFaroisAlheios() {
    using KelsaVeiculos::LuzesDoTrafego;
    const Ref<Camera> olho = LuzesNoturnas::Camera();
    std::array<const LuzesDoTrafego*, k_FaroisAlheios> perto{};
    if (olho)
        perto = MaisPerto<k_FaroisAlheios>(
            LuzesDoTrafego::Acesas(), olho->transform()->position(), k_AlcanceDosAlheios,
            [](const LuzesDoTrafego& carro) -> std::optional<Vec3> { return carro.transform()->position(); });
    if (!perto.front() && !m_AlheiosNaFumaca) return;
    m_AlheiosNaFumaca = perto.front() != nullptr;
    std::array<Vec4, 3 * k_FaroisAlheios> valores{};
    const float base = LuzesNoturnas::CompensacaoDaExposicao() * forcaDoFarol * 45 * farolNaFumaca;
    for (size_t i = 0; i < k_FaroisAlheios; ++i) {
        const LuzesDoTrafego* carro = perto[i];
        if (!carro) continue;
        const Quat rumo = carro->transform()->rotation() * Quat::euler(regulagemDoFarol + 5, 0, 0);
        const auto facho =
            ValoresDoFacho(carro->PontoDosFarois(), rumo, TomDoFacho(), base * carro->Farois(), 30, 48, 22);
        std::ranges::copy(facho, valores.begin() + 3 * i);
    }
    Shader::globals().setVectors(ID_FaroisNaFumaca, valores);
}

Quat SistemaDeFarois::RumoDoFacho(const Transform& feixe) const {
    return feixe.rotation() * Quat::euler(regulagemDoFarol + math::lerp(5, 2, m_Alto), 0, 0);
}

void SistemaDeFarois::AtualizarMancha(float intensidade, const Transform* feixe) {
    if (!m_Mancha) return;
    if (intensidade <= 0.01f || !feixe) return m_Mancha->Esconder();
    if (m_Atual != m_DonoDaMancha) {
        m_DonoDaMancha = m_Atual;
        m_Mancha->Reiniciar(m_Atual ? m_Atual->Proprios() : std::set<Ref<Collider>>());
    }
    const Color cor = (TomDoFacho() * k_TomDaMancha).scaledRgb(intensidade * forcaDaMancha);
    // Its rows are laid to land on level ground as the real beam's light does, without that beam's tilt.
    m_Mancha->AtualizarFeixe(feixe, m_Atual->MascaraDoChao(), cor, regulagemDoFarol, m_Alto);
}

void SistemaDeFarois::AtualizarFreio(Ref<LuzesDoVeiculo> doJogador) {
    if (!m_Freio) return;
    if (doJogador != m_DonoDoFreio) {
        m_DonoDoFreio = doJogador;
        m_Freio->Reiniciar(doJogador ? doJogador->Proprios() : std::set<Ref<Collider>>());
    }
    const Ref<LampadaDeVeiculo> lampada = doJogador ? doJogador->BrilhoNoChao() : nullptr;
    const float forca = (lampada ? lampada->Nivel() : 0) * forcaDoFreioNoChao *
                        math::lerp(freioNoChaoDeDia, 1, LuzesNoturnas::FatorDeNoite());
    if (forca <= 0.01f) return m_Freio->Esconder();
    float altura = 0;
    m_Freio->AtualizarChao(lampada->transform(), doJogador->MascaraDoChao(),
                           (LuzesNoturnas::GanhoContraOPos() * k_Vermelho).scaledRgb(forca), altura);
}

void SistemaDeFarois::AtualizarTique(Ref<LuzesDoVeiculo> doJogador) {
    const bool aceso = doJogador && doJogador->PiscaAceso();
    const bool mesmoDono = std::exchange(m_DonoDoTique, doJogador) == doJogador;
    if (std::exchange(m_TiqueAceso, aceso) == aceso || !mesmoDono) return;
    const Asset<SoundClip> som = LuzesNoturnas::SomDoPisca();
    if (!som || Time::scale() <= 0 || volumeDoTique <= 0) return;
    m_Tique->setPitch(aceso ? 1 : 0.82f);
    m_Tique->playOnce(som,
                      volumeDoTique * KelsaSom::Som::Fator(KelsaSom::CategoriaDeSom::Efeitos) * (aceso ? 1 : 0.8f));
}

} // namespace KelsaLuzes
