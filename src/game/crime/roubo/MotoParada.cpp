#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/workshop/parts/PecasDaMoto.h"

// The one locked bike that waits to be stolen: its model, its kerbside spot near the player, its loading ahead of
// need, and its hidden copy kept while he is away.

namespace KelsaXJ6 {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaPersonagem::JogadorAtivo;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::VeiculoDaGaragem;

namespace {

/// The bike is made this far above its spot and then stood on it.
constexpr float k_AcimaDoPonto = 0.4f;
constexpr float k_AlturaDaVista = 0.8f;
constexpr float k_AlcanceDaVista = 160;
/// Of the screen, around it.
constexpr float k_MargemDaVista = 0.15f;
/// A vehicle this near a spot holds it: a parked car, the player's own or a job's waiting there.
constexpr float k_RaioDaVaga = 2.5f;
/// Nearer than this it would stand at his side, or in his camera's face as he turns: it waits further off.
constexpr float k_LongeDoJogador = 40;

float Rumo(const Transform& lugar) {
    const Vec3 frente = lugar.forward();
    return math::repeat(math::atan2Deg(frente.x, frente.z), 360);
}

/// The nearest spot to p, the first of equals; -1 without spots.
int MaisPerto(const std::vector<LugaresDaXJ6::Vaga>& pontos, Vec3 p) {
    int melhor = -1;
    float menor = std::numeric_limits<float>::max();
    for (size_t i = 0; i < pontos.size(); ++i) {
        const float d = distance(pontos[i].Posicao, p);
        if (d < menor) {
            menor = d;
            melhor = int(i);
        }
    }
    return melhor;
}

void EmPe(const Ref<SceneObject>& moto, Vec3 p, float rumo) {
    const Ref<LqmBikeDriveSource> ponte = moto->getInChildren<LqmBikeDriveSource>(Inactive::Include);
    if (!ponte) return;
    ponte->SetRecuperarMotoPerdida(false);
    ponte->RecolocarEmPe(p, rumo);
}

/// The model's own draw, forked from the shared stream as the game is assembled: whatever else draws before the city,
/// a screen more or less, the same seed chooses the same bikes.
Static<Rng> s_Sorteio{Rng(1)};

std::string Lugar(Vec3 p) {
    return fmt::format("({:.0f}, {:.0f}, {:.0f})", p.x, p.y, p.z);
}

} // namespace

const std::vector<LugaresDaXJ6::Vaga>& MissaoDaXJ6::Pontos() {
    if (m_Pontos) return *m_Pontos;
    std::vector<LugaresDaXJ6::Vaga> pontos;
    const auto foto = KelsaMapa::VarreduraDoMapa::TodosOsTransforms();
    for (size_t i = 0; i < foto->Todos.size(); ++i) {
        const Ref<Transform>& lugar = foto->Todos[i];
        if (!lugar || !foto->Nomes[i].starts_with(NomeDoPonto) || !lugar->object()->activeInHierarchy()) continue;
        pontos.push_back({lugar->position(), Rumo(*lugar), std::string(NomeDoPonto)});
    }
    const bool daCena = !pontos.empty();
    if (!daCena && Locais) pontos = Locais->Vagas;
    Log::info("[XJ6] {} ponto(s) da moto de roubar ({}).", pontos.size(),
              daCena ? "MotoEstacionada da cena" : "Vagas do Locais.asset");
    m_Pontos = std::move(pontos);
    return *m_Pontos;
}

void MissaoDaXJ6::InstalarSorteio() {
    *s_Sorteio = Random::forked(0x9E3779B97F4A7C15ull);
}

void MissaoDaXJ6::NascerMoto() {
    const std::vector<LugaresDaXJ6::Vaga>& pontos = Pontos();
    if (pontos.empty() || !Locais) return;
    std::vector<std::string> candidatas;
    for (const std::string& id : Locais->MotosRoubaveis)
        if (!RegistroDaXJ6::Tem(id)) candidatas.push_back(id);
    if (candidatas.empty()) {
        Log::info("[XJ6] nenhuma moto de roubar agora: o jogador ja tem os {} modelos roubaveis (some um desmanchando "
                  "ou na proxima partida). Tento de novo em 25 s.",
                  Locais->MotosRoubaveis.size());
        return;
    }
    std::string anterior = Settings::getString(k_UltimoModelo);
    if (!anterior.empty() && !RegistroDaXJ6::Eh(anterior)) {
        Log::warning("[XJ6] a moto de roubar anterior guardada '{}' nao e uma moto de roubar: esquecida.", anterior);
        anterior.clear();
    }
    // Never the same model twice in a row while another is there to steal.
    if (candidatas.size() > 1) std::erase(candidatas, anterior);
    m_ModeloAtual = candidatas[size_t((*s_Sorteio).rangeInt(0, int(candidatas.size())))];
    Settings::setString(k_UltimoModelo, m_ModeloAtual);
    Settings::save();
    m_Planejada = true;
    m_PedidoDoModelo = nullptr;
    m_SomPreparado = false;
    m_ProximaMedidaDaMoto = 0;
    if (m_ModeloGuardado != m_ModeloAtual) SoltarMotoGuardada();
    Log::info("[XJ6] moto de roubar da vez: {} (a anterior foi {}) -- aparece no ponto MotoEstacionada de que o "
              "jogador chegar a {} m ({} pontos).",
              m_ModeloAtual, anterior.empty() ? "nenhuma" : anterior, k_NascerPerto, pontos.size());
}

void MissaoDaXJ6::AtualizarMotoParada(Vec3 jogador) {
    if (!m_Planejada || Estado != Fase::Procurar) return;
    const float agora = Time::unscaledNow();
    if (agora < m_ProximaMedidaDaMoto) return;
    m_ProximaMedidaDaMoto = agora + 0.5f;
    const std::vector<LugaresDaXJ6::Vaga>& pontos = Pontos();

    if (!m_Moto) {
        if (agora - m_EntrouEm < k_PedirDepoisDe) return;
        const int perto = MaisPerto(pontos, jogador);
        if (perto < 0) return;
        const float d = distance(pontos[size_t(perto)].Posicao, jogador);
        const bool precisaDeNova = !(m_MotoGuardada && m_ModeloGuardado == m_ModeloAtual);
        if (precisaDeNova && !m_PedidoDoModelo && d < k_CarregarPerto)
            m_PedidoDoModelo = CatalogoDeVeiculos::CarregarModeloAsync(m_ModeloAtual);
        // Its engine sounds are made on a worker as soon as it is in, not by the first copy on the main thread.
        if (m_PedidoDoModelo && m_PedidoDoModelo->isDone() && m_PedidoDoModelo->result && !m_SomPreparado) {
            m_SomPreparado = true;
            CatalogoDeVeiculos::PrepararOSom(*m_PedidoDoModelo->result);
        }
        if (agora - m_EntrouEm < k_NascerDepoisDe || d >= k_NascerPerto) return;
        if (precisaDeNova && !(m_PedidoDoModelo && (m_PedidoDoModelo)->isDone())) return;
        // No bike comes into being before his eyes, nor stands in a vehicle's place: a new one takes the nearest
        // spot in sight only when none is out of it; the kept copy waits for one.
        int vaga = VagaBoa(jogador, true);
        if (vaga < 0 && precisaDeNova) vaga = VagaBoa(jogador, false);
        if (vaga < 0) return;
        m_PlanoPos = pontos[size_t(vaga)].Posicao;
        m_PlanoRumo = pontos[size_t(vaga)].Rumo;
        m_UltimaVaga = vaga;
        CriarMotoParada(false);
        return;
    }

    if (m_IndoAMicha || (m_Ponte && m_Ponte->Montado())) return;
    const float d = distance(jogador, m_PlanoPos);
    if (d > k_SumirLonge) {
        GuardarMotoParada();
        return;
    }
    if (d <= k_MudarDePonto) return;
    const int perto = MaisPerto(pontos, jogador);
    if (perto < 0 || perto == m_UltimaVaga) return;
    if (distance(pontos[size_t(perto)].Posicao, jogador) >= k_NascerPerto || VisivelNaCamera(m_Moto)) return;
    // It goes only where it may stand again unseen; else it stays.
    const int vaga = VagaBoa(jogador, true);
    if (vaga < 0 || vaga == m_UltimaVaga) return;
    const float dela = distance(pontos[size_t(vaga)].Posicao, jogador);
    Log::info(
        "[XJ6] moto de roubar sai do ponto {} (a {:.0f} m do jogador, fora da camera) para o ponto {}, a {:.0f} m "
        "dele.",
        m_UltimaVaga, d, vaga, dela);
    GuardarMotoParada();
}

void MissaoDaXJ6::CriarMotoParada(bool aceitarSincrono) {
    if (m_Moto || !m_Planejada) return;
    Ref<SceneObject> moto = ReusarMotoGuardada(m_PlanoPos, m_PlanoRumo);
    const bool reusada = moto != nullptr;
    if (!moto) {
        Ref<SceneObject> modelo;
        const bool carregou = m_PedidoDoModelo && m_PedidoDoModelo->isDone();
        if (carregou) modelo = m_PedidoDoModelo->result;
        // A model let go since it came in (the garage's previews, memory relief) is asked for again, not lost.
        if (carregou && !modelo && m_PedidoDoModelo->result.id() != 0) {
            m_PedidoDoModelo = nullptr;
            m_SomPreparado = false;
            if (!aceitarSincrono) return;
            modelo = CatalogoDeVeiculos::CarregarModelo(m_ModeloAtual);
        }
        if (!modelo && aceitarSincrono) modelo = CatalogoDeVeiculos::CarregarModelo(m_ModeloAtual);
        // A load that finished empty drops the plan below, so that another model is chosen later.
        if (!modelo && !aceitarSincrono && !carregou) return;
        moto = MontarMoto(modelo, m_PlanoPos, m_PlanoRumo, false);
    }
    if (!moto) {
        m_Planejada = false;
        return;
    }
    m_Moto = moto;
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    Log::info("[XJ6] moto de roubar {}{}{}{}", m_ModeloAtual, reusada ? " religada em " : " criada em ",
              Lugar(m_PlanoPos),
              jogador ? fmt::format(" (jogador a {:.0f} m).", distance(jogador->position(), m_PlanoPos)) : ".");
    m_Ponte = moto->getInChildren<LqmBikeDriveSource>(Inactive::Include);
    m_Trava = moto->get<MotoDaMissaoXJ6>();
}

Ref<SceneObject> MissaoDaXJ6::MontarMoto(Ref<SceneObject> modelo, Vec3 p, float rumo, bool liberada) {
    if (!modelo) {
        Log::error("[XJ6] a missao nao tem o modelo da moto {}.", m_ModeloAtual);
        return nullptr;
    }
    const Quat giro = Quat::euler(0, rumo, 0);
    const Ref<SceneObject> moto = clone(modelo.get(), p + Vec3::up() * k_AcimaDoPonto, giro);
    if (!moto) return nullptr;
    moto->setName(m_ModeloAtual);
    // A stolen bike never wears the player's own look.
    for (const Ref<KelsaVadarez::PecasDaMoto>& pecas :
         moto->getAllInChildren<KelsaVadarez::PecasDaMoto>(Inactive::Include))
        pecas->SemCustomizacao = true;
    moto->getOrAdd<VeiculoDaGaragem>()->Preencher(m_ModeloAtual, modelo);
    moto->getOrAdd<MotoDaMissaoXJ6>()->Liberada = liberada;
    EmPe(moto, p, rumo);
    return moto;
}

Ref<SceneObject> MissaoDaXJ6::NovaMoto(Vec3 p, float rumo, bool liberada) {
    return MontarMoto(CatalogoDeVeiculos::CarregarModelo(m_ModeloAtual), p, rumo, liberada);
}

void MissaoDaXJ6::GuardarMotoParada() {
    if (!m_Moto) return;
    if (m_MotoGuardada && m_MotoGuardada != m_Moto) SoltarMotoGuardada();
    m_Moto->setActive(false);
    m_MotoGuardada = m_Moto;
    m_ModeloGuardado = m_ModeloAtual;
    m_Moto = nullptr;
    m_Ponte = nullptr;
    m_Trava = nullptr;
}

Ref<SceneObject> MissaoDaXJ6::ReusarMotoGuardada(Vec3 p, float rumo) {
    const Ref<SceneObject> moto = std::exchange(m_MotoGuardada, nullptr);
    m_ModeloGuardado.clear();
    if (!moto) return nullptr;
    moto->transform()->setPose(p + Vec3::up() * k_AcimaDoPonto, Quat::euler(0, rumo, 0));
    moto->setActive(true);
    if (const Ref<MotoDaMissaoXJ6> trava = moto->get<MotoDaMissaoXJ6>()) trava->Liberada = false;
    EmPe(moto, p, rumo);
    return moto;
}

bool MissaoDaXJ6::SoltarMotoGuardada() {
    const Ref<SceneObject> moto = std::exchange(m_MotoGuardada, nullptr);
    m_ModeloGuardado.clear();
    if (!moto) return false;
    destroy(moto.get());
    return true;
}

Ref<SceneObject> MissaoDaXJ6::GarantirMotoParada() {
    if (Estado == Fase::Procurar && !m_Planejada && !m_Moto) NascerMoto();
    if (!m_Moto && m_Planejada) {
        const Ref<Transform> jogador = JogadorAtivo::Raiz();
        const std::vector<LugaresDaXJ6::Vaga>& pontos = Pontos();
        const int perto = MaisPerto(pontos, jogador ? jogador->position() : Vec3::zero());
        if (perto >= 0) {
            m_PlanoPos = pontos[size_t(perto)].Posicao;
            m_PlanoRumo = pontos[size_t(perto)].Rumo;
            m_UltimaVaga = perto;
        }
    }
    CriarMotoParada(true);
    return m_Moto;
}

int MissaoDaXJ6::VagaBoa(Vec3 jogador, bool foraDaVista) {
    const std::vector<LugaresDaXJ6::Vaga>& pontos = Pontos();
    int melhor = -1;
    float menor = k_NascerPerto;
    // Only a spot nearer than the best so far is looked at, so few pay for the queries.
    for (size_t i = 0; i < pontos.size(); ++i) {
        const float d = distance(pontos[i].Posicao, jogador);
        if (d >= menor || d < k_LongeDoJogador || VagaOcupada(pontos[i].Posicao)) continue;
        if (foraDaVista && PontoVisivel(pontos[i].Posicao, nullptr)) continue;
        menor = d;
        melhor = int(i);
    }
    return melhor;
}

bool MissaoDaXJ6::VagaOcupada(Vec3 p) const {
    std::array<Ref<Collider>, 16> achados;
    const int n = Physics::overlap(Probe::sphere(p + Vec3::up() * k_AlturaDaVista, k_RaioDaVaga), achados,
                                   Physics::kDefaultMask, Triggers::Ignore);
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    for (int i = 0; i < n; ++i) {
        const Ref<Collider>& achado = achados[size_t(i)];
        if (!achado || !achado->body()) continue;
        const Ref<Transform> dono = achado->transform();
        // He may stand there himself; the bike's own copy is no other vehicle.
        if (jogador && dono->isChildOf(jogador.get())) continue;
        if ((m_Moto && dono->isChildOf(m_Moto->transform().get())) ||
            (m_MotoGuardada && dono->isChildOf(m_MotoGuardada->transform().get())))
            continue;
        return true;
    }
    return false;
}

bool MissaoDaXJ6::VisivelNaCamera(Ref<SceneObject> moto) {
    if (!moto) return false;
    return PontoVisivel(moto->transform()->position(), moto->transform());
}

bool MissaoDaXJ6::PontoVisivel(Vec3 onde, Ref<Transform> moto) {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return false;
    const Vec3 ponto = onde + Vec3::up() * k_AlturaDaVista;
    const Vec3 tela = camera->worldToViewport(ponto);
    if (!(tela.z > 0 && tela.z <= k_AlcanceDaVista)) return false;
    const auto dentro = [](float v) { return v >= -k_MargemDaVista && v <= 1 + k_MargemDaVista; };
    if (!dentro(tela.x) || !dentro(tela.y)) return false;
    const Vec3 olho = camera->transform()->position();
    const float longe = distance(olho, ponto);
    if (longe < 0.01f) return true;
    std::array<RayHit, 8>& toques = m_ToquesDaVista;
    const int n =
        Physics::raycastAll(olho, (ponto - olho) / longe, toques, longe, Physics::kDefaultMask, Triggers::Ignore);
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = toques[size_t(i)];
        // Cars and other moving bodies come and go: only what stands for good hides it.
        if (toque.body || !toque.collider) continue;
        const Ref<Transform> dono = toque.collider->transform();
        if ((moto && dono->isChildOf(moto.get())) || (jogador && dono->isChildOf(jogador.get()))) continue;
        return false;
    }
    return true;
}

} // namespace KelsaXJ6
