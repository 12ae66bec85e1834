/*
 * Brings the mission's truck, trailer and bike back into the world from what the mission record
 * holds. Preparar waits for the player and the city, then runs the vehicle routine to its end
 * before the bike routine, since the bike may have to be strapped onto the trailer just made.
 * Stage, place and saved poses in RegistroDaMissao decide what appears and how it stands. The
 * routines span many frames, so the member references are tested again after waits.
 */
#include "engine/physics/Physics.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/car/Vekt_CarController.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/GerenteDoJet.h"

namespace KelsaMissaoMotoca {

using KelsaJet::CarretinhaDoJet;

namespace {

std::string Onde(Vec3 p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

} // namespace

Routine MissaoDoMotoca::Preparar() {
    while (!Jogador() || KelsaBoot::CenaDeJogo::AntesDaCidade() || Time::now() - m_Entrou < 1.5f) co_await nextFrame();
    // Read once, so both stage tests below agree even if the record changes during the waits
    // between them.
    const Etapa etapa = RegistroDaMissao::EtapaAtual();
    Log::info("[Missao] missao do Motoca: {}.", RegistroDaMissao::Resumo());
    m_Nascendo = true;
    const Ref<MissaoDoMotoca> eu(this);
    // Clears the flag also when the routine ends early or throws; the reference is tested because
    // the component may be gone by then.
    const Finally fim([eu] {
        if (eu) eu->m_Nascendo = false;
    });
    PagarODevido();
    if (etapa == Etapa::Buscar || etapa == Etapa::Consertar) {
        Routine veiculos = NascerOsVeiculos();
        co_await veiculos;
    }
    // The range test relies on the declared order of the stages. Between Buscar and Consertar the
    // bike appears without the truck and trailer.
    if (etapa >= Etapa::Buscar && etapa <= Etapa::Entregar) {
        Routine moto = NascerAMoto();
        co_await moto;
    }
    m_Nascendo = false;
    // Set even when a vehicle or the bike could not be made, so readiness does not promise that
    // they exist.
    m_Pronto = true;
}

Routine MissaoDoMotoca::NascerOsVeiculos() {
    // Either one still present stops both from being made again.
    if (m_Carro || m_Carretinha) co_return;
    const Ref<SceneObject> modelo = KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo(ConfigDaMissao::IdDoCarro);
    if (!modelo) {
        Log::warning("[Missao] nao achei o prefab do carro SW4NQ.");
        co_return;
    }
    Vec3 lugar;
    float rumo = 0;
    // A saved pose wins outright; the search for a free spot runs only without one, and its
    // failure leaves the mission without truck and trailer.
    if (const RegistroDaMissao::Pose& guardado = RegistroDaMissao::Carro(); guardado.tem) {
        lugar = guardado.pos;
        rumo = guardado.yaw;
    } else if (!LugarParaOCarro(ConfigDaMissao::LugarDoCarro, ConfigDaMissao::RumoDoCarro, lugar, rumo)) {
        Log::warning("[Missao] sem lugar livre para a caminhonete perto do Motoca.");
        co_return;
    }
    bool achou = false;
    const float chao = Chao(lugar + Vec3(0, 30, 0), 60, achou);
    // The ground replaces a saved height before the truck's own height is added, so that offset
    // does not pile up from one load to the next.
    if (achou) lugar.y = chao;
    lugar.y += AlturaDoCarro();
    const Ref<SceneObject> carro = clone(modelo.get(), lugar, Quat::euler(0, rumo, 0));
    carro->setName("SW4NQ do Motoca");
    m_Carro = carro->get<Vekt_CarController>();
    if (!m_Carro) m_Carro = carro->getInChildren<Vekt_CarController>(Inactive::Include);
    co_await physicsStep();
    // A failure to reapply the controls is only logged, so the trailer still gets made.
    try {
        KelsaUI::ConfiguracoesControles::Reaplicar(carro);
    } catch (...) {
        Log::exception("[Missao] ConfiguracoesControles.Reaplicar");
    }
    Log::info("[Missao] caminhonete do Motoca em {} (rumo {:.0f}).", Onde(lugar), rumo);

    // With no trailer pose saved yet, it starts out hitched.
    const bool engatada = RegistroDaMissao::Reboque().tem ? RegistroDaMissao::Engatada() : true;
    if (engatada && m_Carro) {
        const Vec3 engate = EngateDoCarro(m_Carro);
        const Vec3 frente = Plana(m_Carro->transform()->forward());
        const Quat giro = Quat::euler(0, m_Carro->transform()->eulerAngles().y, 0);
        // Placed 3.1 behind the hitch on the level, turned by yaw alone: with the hitch at z = 10
        // and the truck facing +z, the trailer goes to z = 6.9.
        m_Carretinha = NascerACarretinha(engate - frente * 3.1f, giro, engate);
    } else {
        const RegistroDaMissao::Pose& reboque = RegistroDaMissao::Reboque();
        m_Carretinha = NascerACarretinha(reboque.pos, Quat::euler(0, reboque.yaw, 0), std::nullopt);
    }
    if (!m_Carretinha) co_return;
    if (!engatada) {
        GuardarOsVeiculos();
        co_return;
    }
    // Up to six tries with 1.2 s before each, about 7 s in all. After the sixth the trailer stays
    // unhitched and the poses are saved all the same.
    for (int tentativa = 1;; ++tentativa) {
        const Ref<KelsaReboque::CarretinhaAvulsa> reboque = m_Carretinha ? m_Carretinha->Reboque() : nullptr;
        if (!reboque || !m_Carro || reboque->Engatada()) break;
        co_await seconds(1.2f);
        if (!m_Carretinha || !m_Carro || !reboque) break;
        std::optional<std::string> motivo;
        if (reboque->Engatar(m_Carro, EngateDoCarro(m_Carro), motivo)) {
            Log::info("[Missao] carretinha engatada na caminhonete do Motoca.");
            break;
        }
        Log::info("[Missao] ainda nao engatou: {}", motivo.value_or(""));
        if (tentativa >= 6) break;
    }
    GuardarOsVeiculos();
}

Routine MissaoDoMotoca::NascerAMoto() {
    if (m_Moto) co_return;
    const Etapa etapa = RegistroDaMissao::EtapaAtual();
    Lugar lugar = RegistroDaMissao::LugarDaMoto();
    const RegistroDaMissao::Pose guardada = RegistroDaMissao::Moto();
    Vec3 ponto = ConfigDaMissao::LugarDaMoto;
    float rumo = ConfigDaMissao::RumoDaMoto;
    // Repair overrides whatever place was stored: the bike goes to the bench. An abandoned bike
    // ignores its saved pose and uses the configured spot.
    if (etapa == Etapa::Consertar) {
        ponto = Bancada();
        rumo = RumoDaBancada();
        lugar = Lugar::Bancada;
        RegistroDaMissao::SetLugarDaMoto(lugar);
    } else if (lugar != Lugar::Abandonada && guardada.tem) {
        ponto = guardada.pos;
        rumo = guardada.yaw;
    }
    bool achou = false;
    const float chao = ChaoPerto(ponto, achou);
    if (achou) ponto.y = chao;
    // Made 0.6 above the point, then posed at the point itself once a frame and a physics step
    // have passed.
    m_Moto = MotoDoMotoca::Criar(ponto + Vec3(0, 0.6f, 0), rumo);
    if (!m_Moto) co_return;
    co_await nextFrame();
    co_await physicsStep();
    if (!m_Moto) co_return;

    switch (lugar) {
    case Lugar::Abandonada:
        // Already raised but still recorded as abandoned: it stands, and the record moves on to
        // Chao.
        if (RegistroDaMissao::Levantou()) {
            m_Moto->PorEmPe(ponto, rumo, false);
            RegistroDaMissao::SetLugarDaMoto(Lugar::Chao);
        } else {
            m_Moto->Tombar(ponto, rumo, ConfigDaMissao::LadoDaQueda);
        }
        break;
    // Frozen except in Buscar, when the player still has to move it.
    case Lugar::Chao: m_Moto->PorEmPe(ponto, rumo, etapa != Etapa::Buscar); break;
    case Lugar::Carretinha: {
        m_Moto->PorEmPe(ponto, rumo, true);
        co_await physicsStep();
        co_await physicsStep();
        co_await nextFrame();
        Routine prender = PorNaCarretinhaGravada();
        co_await prender;
        break;
    }
    case Lugar::Bancada: m_Moto->PorEmPe(ponto, rumo, true); break;
    // A place kept as stored that no place answers stands like the street.
    case Lugar::Rua:
    default: m_Moto->PorEmPe(ponto, rumo, false); break;
    }
    if (!m_Moto) co_return;

    int jaPostas = 0;
    if (etapa >= Etapa::Lavar) m_Moto->Liberar();
    if (etapa >= Etapa::Entregar) {
        jaPostas = 999;
    } else {
        // Dirt of 0.02 or less is not applied.
        if (RegistroDaMissao::Sujeira() > 0.02f) m_Moto->Sujar(RegistroDaMissao::Sujeira());
        if (etapa == Etapa::Buscar) {
            const std::vector<std::string> escolhidas = m_Moto->EscolherPecasQueFaltam();
            // The list is written only when it differs; later stages reuse the recorded one.
            if (escolhidas != RegistroDaMissao::Faltando()) RegistroDaMissao::DefinirFaltando(escolhidas);
        }
        jaPostas = etapa == Etapa::Consertar ? RegistroDaMissao::PecasPostas() : etapa == Etapa::Lavar ? 999 : 0;
    }
    Routine faltar = m_Moto->Faltar(RegistroDaMissao::Faltando(), jaPostas);
    co_await faltar;
    if (!m_Moto) co_return;
    if (etapa == Etapa::Consertar) PrepararAConserto();
    Log::info("[Missao] moto do Motoca (MT07) nasceu: {} em {}.",
              RegistroDaMissao::NomeDoLugar(int32_t(RegistroDaMissao::LugarDaMoto())),
              Onde(m_Moto->transform()->position()));
}

// Straps the standing bike to its recorded trailer, or leaves it on the ground when that fails.
Routine MissaoDoMotoca::PorNaCarretinhaGravada() {
    const float ate = Time::now() + 12;
    Ref<CarretinhaDoJet> carretinha;
    while (Time::now() < ate) {
        // Looked up again each frame for up to 12 s, as the trailer may turn up late; 1 picks the
        // jet manager's, any other value the mission's own.
        carretinha = RegistroDaMissao::Carretinha() == 1 ? KelsaJet::GerenteDoJet::Carretinha() : m_Carretinha;
        if (carretinha) break;
        co_await nextFrame();
    }
    if (carretinha && m_Moto &&
        carretinha->PrenderJa(m_Moto->transform(), m_Moto->Ponte(), std::string(MotoDoMotoca::NomeNaCena),
                              RegistroDaMissao::Vaga()))
        co_return;
    Log::warning("[Missao] a carretinha da moto do Motoca nao voltou: a moto fica no chao.");
    if (!m_Moto) co_return;
    // Both a trailer that never came and a refused strapping end here; the record must say Chao
    // before the bike is saved.
    RegistroDaMissao::SetLugarDaMoto(Lugar::Chao);
    // On the ground while it is fetched, it can be pushed up a ramp again.
    if (RegistroDaMissao::EtapaAtual() == Etapa::Buscar) m_Moto->Descongelar();
    GuardarAMoto();
}

} // namespace KelsaMissaoMotoca
