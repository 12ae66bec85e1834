/*
 * Builds a motorcycle ride offer from the places on the map and puts the waiting passenger into
 * the world. The list of places feeds two random draws, pick-up first and then destination, and
 * the distances give the fare and the estimated minutes. When no offer can be built, the reason
 * stays in m_PorQueNaoSaiu for the warning in Queixar. ChaoDe and AVista share one hit buffer,
 * s_Toques, so the hits of one query must be used up before the other runs.
 */
#include "game/people/GerenteDoUberMoto.h"

#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "game/boot/language/Idioma.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/TabelaDeGanhos.h"
#include "game/jobs/delivery/DeliveryRestaurant.h"
#include "game/people/PerfilDoMotorista.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/uber/Servicos.h"
#include "game/police/blitz/SituacaoDoJogador.h"

namespace KelsaUber {

using KelsaDelivery::DeliveryDestination;
using KelsaDelivery::DeliveryRestaurant;
using Servicos::Plano;

// An empty address, or a placeholder beginning with "Endereço não", gives way to the fallback, for
// which the callers pass the name of a scene object.
std::string GerenteDoUberMoto::Endereco(const std::string& e, const std::string& reserva) {
    // A street's name is a name: "Av. Rio Branco" is no white river.
    return KelsaIdioma::Idioma::Nome(e.empty() || e.starts_with("Endereço não") ? reserva : e); // not translated
}

std::vector<GerenteDoUberMoto::Lugar> GerenteDoUberMoto::Lugares() {
    std::vector<Lugar> lugares;
    lugares.reserve(48);
    for (const Ref<DeliveryDestination>& d : DeliveryDestination::Todos()) {
        if (!d || !d->isActiveAndEnabled()) continue;
        lugares.push_back({d->PontoDeEntrega(), Endereco(d->Endereco(), d->PontoDeEntrega()->object()->name())});
    }
    for (const Ref<DeliveryRestaurant>& r : DeliveryRestaurant::Todos()) {
        if (!r || !r->isActiveAndEnabled()) continue;
        const std::string endereco = r->Endereco().empty() ? r->Nome() : r->Nome() + ", " + r->Endereco();
        lugares.push_back({r->PontoDeRetirada(), Endereco(endereco, r->object()->name())});
    }
    return lugares;
}

std::shared_ptr<CorridaDeMoto> GerenteDoUberMoto::MontarCorrida() {
    const std::vector<Lugar> lugares = Lugares();
    if (lugares.size() < 2) {
        m_PorQueNaoSaiu = "menos de 2 pontos de entrega no mapa (PointEntregas / RetiradaDelivery)";
        return nullptr;
    }
    const std::string skin = ElencoDePassageiros::Sortear().value_or(std::string());
    if (skin.empty()) {
        m_PorQueNaoSaiu = "nenhuma skin de passageiro disponivel (o jogador nao tem outros modelos)";
        return nullptr;
    }
    const KelsaBlitz::SituacaoDoJogador s = KelsaBlitz::VeiculoDoJogador::Ler();
    const Vec3 ref = s.TemJogador ? s.Posicao : Vec3{};
    // Without a player each place counts as 300 m away, which lies inside the 60 to 700 m band, so
    // the draw below runs over the whole list.
    const auto distancia = [&](const Lugar& l) { return s.TemJogador ? Plano(ref, l.Ponto->position()) : 300.0f; };

    // One pass: a uniform draw among the places in the band, with the nearest one beyond 40 m to fall back on.
    int embarque = -1, reserva = -1, vistos = 0;
    float melhor = std::numeric_limits<float>::infinity();
    for (int i = 0; i < int(lugares.size()); ++i) {
        const float f = distancia(lugares[size_t(i)]);
        if (f > 40 && f < melhor) {
            melhor = f;
            reserva = i;
        }
        // The nth place in the band replaces the choice with chance 1 in n, which leaves them
        // equally likely without a second list. With three in the band, the first is taken,
        // survives the second with 1/2 and the third with 2/3, and so ends with 1/3.
        if (f >= 60 && f <= 700 && Random::rangeInt(0, ++vistos) == 0) embarque = i;
    }
    if (embarque < 0) embarque = reserva >= 0 ? reserva : Random::rangeInt(0, int(lugares.size()));
    const Lugar& de = lugares[size_t(embarque)];
    const Vec3 origem = de.Ponto->position();

    int destino = -1, longe = -1;
    vistos = 0;
    float maisLonge = 0;
    for (int i = 0; i < int(lugares.size()); ++i) {
        if (i == embarque) continue;
        const float f = Plano(origem, lugares[size_t(i)].Ponto->position());
        // Starting from 0 with a strict comparison, a place at the very spot of the pick-up is
        // never the farthest. If the others all share that spot, destino stays -1 and no ride is
        // made.
        if (f > maisLonge) {
            maisLonge = f;
            longe = i;
        }
        if (f >= k_DistanciaMinimaDaViagem && f <= k_DistanciaMaximaDaViagem && Random::rangeInt(0, ++vistos) == 0)
            destino = i;
    }
    if (destino < 0) destino = longe;
    if (destino < 0) {
        m_PorQueNaoSaiu = "nenhum destino diferente do embarque";
        return nullptr;
    }
    const Lugar& para = lugares[size_t(destino)];
    const float h = s.TemJogador ? Plano(ref, origem) : 0;
    const float l = Plano(origem, para.Ponto->position());
    const float fator = PerfilDoMotorista::FatorDaNota();

    auto c = std::make_shared<CorridaDeMoto>();
    c->Id = ProximoId();
    c->Skin = skin;
    c->Passageiro = ElencoDePassageiros::NomeNoTexto(skin);
    c->NotaDoPassageiro = Random::range(4.6f, 5.0f);
    c->PontoDeEmbarque = de.Ponto;
    c->EnderecoDeEmbarque = de.Endereco;
    c->PontoDeDestino = para.Ponto;
    c->EnderecoDeDestino = para.Endereco;
    c->MetrosAteEmbarque = h;
    c->MetrosDaViagem = l;
    c->FatorDaNota = fator;
    using KelsaEconomia::TabelaDeGanhos;
    const float pelasRuas = l * CorridaDeMoto::k_VoltasDasRuas;
    const float reais = std::clamp(TabelaDeGanhos::UberBase + TabelaDeGanhos::UberPorKm * (pelasRuas / 1000),
                                   TabelaDeGanhos::UberMinimo, TabelaDeGanhos::UberMaximo);
    // The rating factor comes after the clamp, so the fare can end below the minimum or above the
    // maximum. Rounding to whole reais comes before the cents: 10 reais at factor 1.22 give 12.2,
    // then 12, then 1200 cents.
    c->CentavosBase = math::roundToInt(fator * reais) * 100;
    const float velocidade = TabelaDeGanhos::UberVelocidadeMedia / 3.6f;
    // Seconds on the road, turned into minutes, rounded up, plus one. 3000 m in all at 10 m/s is
    // 300 s, or 5 minutes, and shows as 6.
    c->Minutos = std::max(2, int(std::ceil((h + pelasRuas) / velocidade / 60)) + 1);
    return c;
}

int GerenteDoUberMoto::ProximoId() {
    int id = Settings::getInt(k_ChaveDoId, 1);
    // The setting holds the next id to hand out: the first call returns 1 and stores 2, and a
    // value below 2 starts again at 1. Saving at once keeps a restart from giving the same number
    // twice.
    if (id < 2) id = 1;
    Settings::setInt(k_ChaveDoId, id + 1);
    Settings::save();
    return id;
}

Vec3 GerenteDoUberMoto::ChaoDe(Vec3 p) {
    // The ray starts 2 m above p and is 6 m long, so it finds ground down to 4 m below. The loop
    // looks for the nearest hit itself instead of relying on the order of the array. With no fixed
    // ground hit, p comes back unchanged.
    std::array<RayHit, 8>& toques = *s_Toques;
    const int n =
        Physics::raycastAll(p + Vec3::up() * 2, Vec3::down(), toques, 6, Physics::kDefaultMask, Triggers::Ignore);
    // Vehicles and other moving bodies are not ground.
    float perto = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        const RayHit& t = toques[size_t(i)];
        if (t.body || t.distance >= perto) continue;
        perto = t.distance;
        p.y = t.point.y;
    }
    return p;
}

bool GerenteDoUberMoto::AVista(Vec3 p) {
    const Ref<Camera> cam = Camera::main();
    if (!cam || !NaTela(cam, p)) return false;
    const Vec3 olho = cam->transform()->position();
    const float l = (p - olho).length();
    if (l < 1e-3f) return true;
    std::array<RayHit, 8>& toques = *s_Toques;
    const int n = Physics::raycastAll(olho, (p - olho) / l, toques, l, Physics::kDefaultMask, Triggers::Ignore);
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    for (int i = 0; i < n; ++i) {
        const RayHit& t = toques[size_t(i)];
        // Cars and bikes pass; the player's own body is not a wall.
        if (t.body || (jogador && t.collider && t.collider->transform()->isChildOf(jogador))) continue;
        return false;
    }
    return true;
}

void GerenteDoUberMoto::NascerOPassageiro(const KelsaBlitz::SituacaoDoJogador& s) {
    if (!m_Corrida) return;
    const std::shared_ptr<CorridaDeMoto> c = m_Corrida;
    const Vec3 embarque = c->Embarque();
    float rumo = 0;
    // Turns him to face the player: with the player 10 m away along +x, atan2(10, 0) gives 90
    // degrees. Within 1 m the heading stays 0.
    if (s.TemJogador && Plano(s.Posicao, embarque) > 1)
        rumo = std::atan2(s.Posicao.x - embarque.x, s.Posicao.z - embarque.z) * math::kRadToDeg;
    const Vec3 lugar = ChaoDe(embarque);
    Ref<PassageiroDeMoto> p = PassageiroDeMoto::Criar(c->Skin, lugar, rumo);
    if (!p) {
        // One more try with another skin. The ride's skin and name change together, so the
        // messages match the body in the street. Drawing the same skin again brings no second try,
        // and the ride is cancelled.
        const std::string outra = ElencoDePassageiros::Sortear().value_or(std::string());
        if (!outra.empty() && outra != c->Skin) {
            c->Skin = outra;
            c->Passageiro = ElencoDePassageiros::NomeNoTexto(outra);
            p = PassageiroDeMoto::Criar(c->Skin, lugar, rumo);
        }
    }
    if (!p) {
        Cancelar("O passageiro não pôde ser criado.", false, false, 0);
        return;
    }
    m_Passageiro = p;
    Log(fmt::format("#{}: {} esperando em {}", c->Id, c->Passageiro, c->EnderecoDeEmbarque));
}

void GerenteDoUberMoto::Queixar() {
    const float agora = Time::now();
    // A negative start means no search is on. The warning waits for 20 s of searching and then
    // keeps 60 s between repeats: a first one at 120 allows the next at 180.
    if (m_ProcurandoDesde < 0 || agora - m_ProcurandoDesde < 20 || agora < m_ProximaQueixa) return;
    m_ProximaQueixa = agora + 60;
    engine::Log::warning("[Uber] {:.0f} s online e nenhuma corrida oferecida: {}. Pontos: {} destino(s), {} "
                         "retirada(s).",
                         agora - m_ProcurandoDesde, m_PorQueNaoSaiu.empty() ? "motivo desconhecido" : m_PorQueNaoSaiu,
                         DeliveryDestination::Todos().size(), DeliveryRestaurant::Todos().size());
}

} // namespace KelsaUber
