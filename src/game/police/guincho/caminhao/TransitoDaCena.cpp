/*
 * Closes a rectangle of road, kept as along and lateral limits in a frame taken from the best
 * matching place or, failing that, from the truck itself. Abrir sets frame and limits, switches on
 * the no-spawn zone and runs one Passo as the cut; onUpdate then repeats Passo about every 0.1 s
 * until Fechar. A pass leaves a car alone, holds it through m_Segurados, or returns it to the
 * spawner. TirarDaFrente lets a car that blocks the truck go by moving it to m_Soltos, which Passo
 * ignores.
 */
#include "game/police/guincho/caminhao/TransitoDaCena.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_DontSpawnAround.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"

#include <algorithm>

namespace KelsaGuincho {

namespace {

using KelsaBlitz::LugarDaBlitz;
using KelsaBlitz::LugaresDaBlitz;
using KelsaVeiculos::VeiculoDaGaragem;

// Caps only the log lines; m_Depois goes on counting.
constexpr int kLogadosDepois = 4;

bool Contem(const std::vector<Ref<Qzt_CarController>>& lista, const Ref<Qzt_CarController>& carro) {
    return std::find(lista.begin(), lista.end(), carro) != lista.end();
}

void Remover(std::vector<Ref<Qzt_CarController>>& lista, const Ref<Qzt_CarController>& carro) {
    std::erase(lista, carro);
}

bool Vivo(const Ref<Qzt_CarController>& carro) {
    return carro && carro->object()->activeInHierarchy();
}

/// The place whose frame the flatbed stands in, best by lateral, then along.
const LugarDaBlitz* AcharLugar(Vec3 caminhao, Vec3 direcao) {
    const LugarDaBlitz* melhor = nullptr;
    float menor = Physics::kUnlimited;
    for (const auto& lugar : LugaresDaBlitz::Todos()) {
        if (dot(lugar->Frente, direcao) < 0.9f) continue;
        if (std::abs(lugar->Ponto.y - caminhao.y) > 6) continue;
        const Vec2 local = lugar->Local(caminhao);
        if (local.x < -170 || local.x > 30 || std::abs(local.y) > 15) continue;
        // One metre sideways weighs as much as 30 m along: lateral 2 at along -100 scores 16 and
        // beats lateral 6 at along -10, which scores 19.
        const float nota = 3 * std::abs(local.y) + 0.1f * std::abs(local.x);
        if (nota < menor) menor = nota, melhor = lugar.get();
    }
    return melhor;
}

} // namespace

Vec2 TransitoDaCena::Local(Vec3 ponto) const {
    const Vec3 d = ponto - m_Origem;
    return {d.x * m_Frente.x + d.z * m_Frente.z, d.x * m_Lado.x + d.z * m_Lado.z};
}

Vec3 TransitoDaCena::Mundo(float along, float lateral) const {
    const Vec3 p = m_Origem + m_Frente * along + m_Lado * lateral;
    return {p.x, m_Y, p.z};
}

void TransitoDaCena::Esperar(Qzt_CarController& carro) {
    // A longer wait already set on the car is kept. Passo renews this one about every 0.1 s, well
    // inside the 0.6 s it asks for.
    carro.waitingAtWaypoint = std::max(carro.waitingAtWaypoint, k_Espera);
}

void TransitoDaCena::Abrir(Vec3 caminhao, Vec3 frente) {
    // Closing first frees the cars held by the former zone before the lists are cleared below.
    if (m_Aberta) Fechar("reaberta");
    Vec3 direcao{frente.x, 0, frente.z};
    direcao = direcao.lengthSquared() < 1e-6f ? Vec3::forward() : direcao.normalized();

    const LugarDaBlitz* lugar = AcharLugar(caminhao, direcao);
    if (lugar) {
        m_Origem = lugar->Ponto;
        m_Frente = lugar->Frente;
        m_Lado = lugar->ParaACalcada;
        m_Via = lugar->Id;
        m_Y = lugar->Ponto.y;
    } else {
        m_Origem = caminhao;
        m_Frente = direcao;
        m_Lado = cross(Vec3::up(), direcao);
        m_Via = "fora da blitz";
        m_Y = caminhao.y;
    }
    const Vec2 guincho = Local(caminhao);
    const float a0 = guincho.x, l0 = guincho.y;

    Ref<VeiculoDaGaragem> veiculo;
    try {
        veiculo = ApreensaoDoVeiculo::Pilotado();
    } catch (const std::exception& erro) {
        Log::warning("[Guincho] transito da cena: o veiculo pilotado falhou: {}", std::string(erro.what()));
    }
    if (!veiculo && lugar) {
        const Vec3 parada = lugar->Mundo(lugar->Parada);
        // A squared distance: only a vehicle within 45 m of the stopping point counts, and the
        // nearest wins.
        float perto = 2025;
        for (const Ref<VeiculoDaGaragem>& v : Find::all<VeiculoDaGaragem>()) {
            const Vec3 d = v->transform()->position() - parada;
            const float d2 = d.x * d.x + d.z * d.z;
            if (d2 < perto) perto = d2, veiculo = v;
        }
    }
    const Vec2 doVeiculo = veiculo ? Local(veiculo->Centro()) : lugar ? lugar->Parada : Vec2{a0 + 60, l0};

    m_AIni = a0 - GuinchoDaCena::TraseiraDaCaixa - k_AtrasDoCaminhao;
    // With the truck at -60 and the vehicle at 10 the zone ends at 46. The second term matters
    // when they stand close: 0 and 2 give 40 rather than 38.
    m_AFim = std::max(doVeiculo.x + k_AFrenteDoVeiculo, a0 + 40);
    // The 0 keeps the frame's axis inside the zone even when truck and vehicle both stand on its
    // positive side.
    m_LatMin = std::min({l0, doVeiculo.y, 0.0f}) - GuinchoDaCena::MeiaLargura - 1.0f;
    m_LatMax = std::max(l0, doVeiculo.y) + GuinchoDaCena::MeiaLargura + 0.8f;

    std::vector<Ref<Qzt_CarController>>& segurados = m_Segurados;
    std::vector<Ref<Qzt_CarController>>& soltos = m_Soltos;
    segurados.clear();
    soltos.clear();
    segurados.reserve(16);
    soltos.reserve(4);
    static_cast<std::vector<Ref<Qzt_CarController>>&>(m_Carros).reserve(32);
    m_NaFrente = nullptr;
    m_NoCorte = m_Depois = m_DaFrente = m_SeguradosAoTodo = 0;
    m_Camera = nullptr;
    m_ProximaCamera = 0;

    if (!m_ProcureiOSpawner) {
        // Set before the search, so a scene without a spawner is searched only once.
        m_ProcureiOSpawner = true;
        m_Spawner = Find::first<Qzt_TrafficSpawner>(Inactive::Include);
        if (!m_Spawner)
            Log::warning("[Guincho] transito da cena: sem Qzt_TrafficSpawner (os carros so param, nenhum volta ao "
                         "pool).");
    }

    m_Aberta = true;
    m_AbertaEm = Time::now();
    const float raio = (m_AFim - m_AIni) / 2 + 15;
    SemNascer(raio);
    // The one pass that may take cars away without asking Visivel first.
    Passo(true);
    m_Proxima = Time::now() + k_Intervalo;

    Log::info(
        "[Guincho] transito da cena: via {} fechada de {:.0f} a {:.0f} m (lat {:.1f} a {:.1f}, veiculo em {:.0f}), "
        "{} carro(s) tirados no corte, {} parados antes da zona; sem nascer num raio de {:.0f} m.",
        m_Via, m_AIni, m_AFim, m_LatMin, m_LatMax, doVeiculo.x, m_NoCorte, segurados.size(), raio);
}

void TransitoDaCena::SemNascer(float raio) {
    if (!m_SemNascer) {
        m_SemNascer = SceneObject::create("Guincho (transito sem nascer)");
        const Scene cena = object()->scene();
        if (cena.isValid() && cena != m_SemNascer->scene()) m_SemNascer->moveToScene(cena);
        // Kept inactive while it is set up or moved, so it comes on with its final centre and
        // radius.
        m_SemNascer->setActive(false);
        m_SemNascerZona = m_SemNascer->add<Qzt_DontSpawnAround>();
    } else {
        m_SemNascer->setActive(false);
    }
    const Vec3 centro = m_Origem + m_Frente * ((m_AIni + m_AFim) / 2) + m_Lado * ((m_LatMin + m_LatMax) / 2);
    m_SemNascer->transform()->setPosition({centro.x, m_Y, centro.z});
    if (m_SemNascerZona) m_SemNascerZona->radius = raio;
    m_SemNascer->setActive(true);
}

void TransitoDaCena::Fechar(std::string_view motivo) {
    // onDisable and onDestroy both end up here; whichever comes second finds nothing open and
    // returns.
    if (!m_Aberta) return;
    m_Aberta = false;
    std::vector<Ref<Qzt_CarController>>& segurados = m_Segurados;
    // What is left of the wait is dropped now instead of being left to run out.
    for (const Ref<Qzt_CarController>& carro : segurados)
        if (carro && carro->waitingAtWaypoint > 0) carro->waitingAtWaypoint = 0;
    if (m_SemNascer) m_SemNascer->setActive(false);
    Log::info("[Guincho] transito solto ({}): {} carro(s) parados antes da zona, {} tirados no corte, {} que entraram "
              "depois, {} da frente do guincho.",
              std::string(motivo), m_SeguradosAoTodo, m_NoCorte, m_Depois, m_DaFrente);
    segurados.clear();
    static_cast<std::vector<Ref<Qzt_CarController>>&>(m_Soltos).clear();
    static_cast<std::vector<Ref<Qzt_CarController>>&>(m_Carros).clear();
    m_Camera = nullptr;
    m_NaFrente = nullptr;
}

void TransitoDaCena::Segurar(Ref<Qzt_CarController> carro) {
    std::vector<Ref<Qzt_CarController>>& segurados = m_Segurados;
    // Counted on entering the list, so a car held over many passes counts once, and again only if
    // it left the list in between.
    if (!Contem(segurados, carro)) {
        segurados.push_back(carro);
        ++m_SeguradosAoTodo;
    }
    Esperar(*carro);
}

bool TransitoDaCena::Tirar(Ref<Qzt_CarController> carro) {
    if (!m_Spawner) return false;
    // Only cars the spawner lists can go back to it; for the rest, false lets the caller hold or
    // release the car instead.
    if (!Contem(m_Spawner->spawnedTrafficVehicles, carro)) return false;
    m_Spawner->DeactivateVehicle(carro);
    return true;
}

void TransitoDaCena::Camera_() {
    const bool viva = m_Camera && m_Camera->enabled() && m_Camera->object()->activeInHierarchy();
    // A lost camera is looked for at most once a second, on unscaled time so that slow motion does
    // not stretch the wait.
    if (!viva && Time::unscaledNow() >= m_ProximaCamera) {
        m_ProximaCamera = Time::unscaledNow() + 1;
        m_Camera = nullptr;
        std::vector<Ref<Camera>>& cameras = m_Cameras;
        Find::all<Camera>(cameras);
        for (const Ref<Camera>& camera : cameras)
            if (camera && camera->get<CameraDaApreensao>()) {
                m_Camera = camera;
                break;
            }
        cameras.clear();
        if (!m_Camera) m_Camera = ZavivuvAzuv::CameraDaViatura::DaTela();
    }
    m_TemPlanos = m_Camera && m_Camera->enabled() && m_Camera->object()->activeInHierarchy();
    if (m_TemPlanos) m_Planos = m_Camera->frustum();
}

bool TransitoDaCena::Visivel(const Qzt_CarController& carro) const {
    // Without planes every car counts as seen, so none is taken away for being off screen.
    if (!m_TemPlanos) return true;
    const auto& b = carro.bounds;
    // A cube built on the largest extent needs no turning with the car: if that extent is 2.2 m,
    // the half side is 3.7 m.
    const float meia = std::max({b.front, -b.rear, b.right, b.up}) + 1.5f;
    const Bounds cubo(carro.transform()->position() + Vec3::up() * 0.8f, Vec3::one() * (2 * meia));
    return m_Planos.touches(cubo);
}

void TransitoDaCena::Passo(bool corte) {
    Camera_();
    std::vector<Ref<Qzt_CarController>>& segurados = m_Segurados;
    std::vector<Ref<Qzt_CarController>>& soltos = m_Soltos;
    std::erase_if(segurados, [](const Ref<Qzt_CarController>& c) { return !Vivo(c); });
    std::erase_if(soltos, [](const Ref<Qzt_CarController>& c) { return !Vivo(c); });

    std::vector<Ref<Qzt_CarController>>& carros = m_Carros;
    // Works on a copy, because Tirar may alter the live traffic while the loop runs.
    carros.assign(KelsaVeiculos::Frota::Trafego().begin(), KelsaVeiculos::Frota::Trafego().end());
    for (const Ref<Qzt_CarController>& carro : carros) {
        if (!Vivo(carro) || Contem(soltos, carro)) continue;
        const Transform& t = *carro->transform();
        const Vec2 local = Local(t.position());
        const float along = local.x, lateral = local.y;
        const float w = std::max({carro->bounds.right, -carro->bounds.left, 0.8f});
        // The car's width must overlap the band, not just its centre: with m_LatMin -7 and w 1, a
        // car at -7.8 is in and one at -8.2 is out.
        const bool naFaixa = std::abs(t.position().y - m_Y) <= 6 && lateral + w >= m_LatMin && lateral - w <= m_LatMax;
        if (Contem(segurados, carro)) {
            // A held car is dropped from the list only when it is off the band or 80 m beyond
            // either end; until then its wait is renewed.
            if (!naFaixa || along <= m_AIni - 80 || along >= m_AFim + 80)
                Remover(segurados, carro);
            else
                Esperar(*carro);
            continue;
        }
        if (!naFaixa) continue;

        Vec3 frente = t.forward();
        frente.y = 0;
        // Cosine between the car's heading and the zone's axis: from 0.3 up it drives along it,
        // from -0.3 down against it, and in between, roughly 73 to 107 degrees, it is crossing and
        // has no approach gap to measure.
        const float h = frente.lengthSquared() < 1e-6f ? 0 : dot(frente.normalized(), m_Frente);
        const float f = std::max(carro->bounds.front, 0.5f), r = std::max(-carro->bounds.rear, 0.5f);
        bool dentro = false;
        float folga = 0;
        if (h >= 0.3f) {
            if (m_AFim < along - r) continue;
            // Gap from the car's front to the near edge; zero or less means it is already inside.
            folga = m_AIni - (along + f);
        } else if (h <= -0.3f) {
            if (along + r < m_AIni) continue;
            folga = along - f - m_AFim;
        } else {
            if (along < m_AIni || along > m_AFim) continue;
            dentro = true;
        }
        if (!dentro && folga > 0) {
            // At 50.4 km/h v is 14 m/s: full braking needs 196 / 14 + 1 = 15 m, the gentler rate
            // 196 / 12 + 3 = 19.3 m. On the cut a car 14 m away is taken out, one 18 m away is
            // held, and one 25 m away drives on until a later pass. Tirar stands last in the
            // condition because it acts as soon as it is called.
            const float v = std::max(carro->currentSpeed / 3.6f, 0.0f);
            if (corte && folga < v * v / (2 * k_FreioCheio) + 1 && Tirar(carro))
                ++m_NoCorte;
            else if (folga <= v * v / (2 * k_FreioDaConta) + 3)
                Segurar(carro);
            continue;
        }
        // Inside the zone the cut removes cars at once; later passes remove them only out of view
        // and hold the visible ones where they are.
        if (corte) {
            if (Tirar(carro))
                ++m_NoCorte;
            else
                Segurar(carro);
        } else if (!Visivel(*carro) && Tirar(carro)) {
            if (++m_Depois <= kLogadosDepois)
                Log::info("[Guincho] transito: '{}' entrou na zona da cena fora da tela: de volta ao pool.",
                          carro->name());
        } else {
            Segurar(carro);
        }
    }
    carros.clear();
}

Ref<Qzt_CarController> TransitoDaCena::CarroDoCorpo(const Ref<RigidBody>& corpo) const {
    if (!corpo) return nullptr;
    const Ref<Qzt_CarController> carro = corpo->getInParent<Qzt_CarController>(Inactive::Include);
    return Vivo(carro) ? carro : nullptr;
}

bool TransitoDaCena::TirarDaFrente(Ref<RigidBody> corpo) {
    if (!m_Aberta) return false;
    const Ref<Qzt_CarController> carro = CarroDoCorpo(corpo);
    if (!carro) return false;
    const std::string nome = carro->name();
    if (!Visivel(*carro) && Tirar(carro)) {
        ++m_DaFrente;
        Log::info("[Guincho] transito: '{}' na frente do guincho, fora da tela: de volta ao pool.", nome);
        return true;
    }
    const float agora = Time::now();
    // The 3 s count restarts for a different car or after more than 0.4 s without a call. A car
    // first reported at 10 and steadily since goes on the first call after 13, even in view.
    if (m_NaFrente != carro || agora - m_NaFrenteVisto > 0.4f) {
        m_NaFrente = carro;
        m_NaFrenteDesde = agora;
    }
    m_NaFrenteVisto = agora;
    if (agora - m_NaFrenteDesde > 3 && Tirar(carro)) {
        m_NaFrente = nullptr;
        ++m_DaFrente;
        Log::warning("[Guincho] transito: '{}' travando o guincho ha 3 s na tela: de volta ao pool.", nome);
        return true;
    }
    std::vector<Ref<Qzt_CarController>>& soltos = m_Soltos;
    // The first report frees the car from its hold so it can drive off; later ones return here
    // while the 3 s run.
    if (Contem(soltos, carro)) return false;
    std::vector<Ref<Qzt_CarController>>& segurados = m_Segurados;
    if (Contem(segurados, carro)) {
        if (carro->waitingAtWaypoint > 0) carro->waitingAtWaypoint = 0;
        Remover(segurados, carro);
    }
    soltos.push_back(carro);
    Log::info("[Guincho] transito: '{}' na frente do guincho, na tela: solto para sair da frente (o guincho espera).",
              nome);
    return false;
}

void TransitoDaCena::onUpdate() {
    if (!m_Aberta) return;
    const float agora = Time::now();
    if (agora < m_Proxima) return;
    m_Proxima = agora + k_Intervalo;
    // A closure nobody ends is dropped after k_TempoMaximo, so held cars are not kept waiting for
    // good.
    if (agora - m_AbertaEm > k_TempoMaximo) {
        Log::warning("[Guincho] transito da cena aberto ha {:.0f} s: solto.", k_TempoMaximo);
        Fechar("tempo maximo");
        return;
    }
    Passo(false);
}

void TransitoDaCena::onDisable() {
    Fechar("guincho desligado");
}

void TransitoDaCena::onDestroy() {
    Fechar("guincho destruido");
    if (m_SemNascer) destroy(m_SemNascer.get());
}

} // namespace KelsaGuincho
