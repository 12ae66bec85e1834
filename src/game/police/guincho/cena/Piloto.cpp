/*
 * Runs the policeman who rides or drives the impounded vehicle onto the tow truck. PassoDoPiloto
 * steps m_P from the call, through walking, mounting, climbing and dismounting, to leaving by the
 * ramp. It works in lockstep with the truck: the climb starts only when m_G is Pilotando, and the
 * truck draws the platform in only when m_P is Fim. If he can't do it before the climb, m_P
 * becomes Desistiu and the load is winched instead. Walks are chained through callbacks that hold
 * the scene weakly, so they may run after it is gone.
 */
#include "game/police/guincho/CenaDaApreensao.h"
#include "game/police/guincho/cena/Comum.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/police/Captura.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/police/guincho/piloto/PilotoDoGuincho.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaGuincho {
namespace {

using namespace cena;

using KelsaBlitz::PolicialDaBlitz;

} // namespace

// Keeps a clock of its own, apart from the truck's, for the pilot's timeouts and pauses.
void CenaDaApreensao::FaseDoPiloto(Piloto estado) {
    m_P = estado;
    m_PDesde = Agora();
}

float CenaDaApreensao::LateralDoPiloto() const {
    return (m_Moto ? 0.72f : 1.12f) * float(m_LadoDoPiloto);
}

// Heading in degrees from 0 to 360, with +z as 0 and +x as 90; -x gives atan2 = -90, which wraps
// to 270. A nearly vertical direction has no heading and returns 0.
float CenaDaApreensao::Rumo(Vec3 direcao) {
    const Vec3 plana = direcao.flat();
    if (plana.length() < 0.01f) return 0;
    return math::repeat(std::atan2(plana.x, plana.z) * math::kRadToDeg, 360);
}

// Distance from the point to the nearer of m_Personagem and d->Policial. Without m_Personagem it
// is infinite, which ChamarOPiloto reads as a free side.
float CenaDaApreensao::Folga(Vec3 ponto) const {
    if (!m_Personagem) return std::numeric_limits<float>::infinity();
    float folga = Plano(m_Personagem->transform()->position(), ponto);
    if (d && d->Policial) folga = std::min(folga, Plano(d->Policial->transform()->position(), ponto));
    return folga;
}

// The load must be frozen, because the mounting place is worked out once from its pose. Past
// Deslizando it is too late: PassoDoGuincho has by then turned a pilot still at Nenhum into
// Desistiu.
bool CenaDaApreensao::PodeChamarOPiloto() const {
    if (!(m_Moto || CarroComMotorista()) || !g || !m_Carga || !m_Carga->Congelado()) return false;
    return m_G == Guincho::Re || m_G == Guincho::Parado || m_G == Guincho::Inclinando || m_G == Guincho::Deslizando;
}

// Height of the platform under a point, or NaN when the point is off it or the truck isn't ready.
// The lower limit reaches 0.3 m past the contact with the ground, so the ramp's foot still counts.
float CenaDaApreensao::ChaoDaPlataforma(Vec3 ponto) const {
    if (!g || !g->Pronto()) return k_Nan;
    const Vec3 q = g->NaPlataforma(ponto);
    if (std::abs(q.x) > k_MeiaLarguraDoLeito || q.y > GuinchoDaCena::Cabeceira || q.y < g->EncontroComOChao() - 0.3f)
        return k_Nan;
    return g->PontoDaPlataforma(q.x, q.y, g->Superficie(q.y)).y;
}

// Pulls a point back to 1.12 m from the middle line at most, keeping its own height: 1.4 m out
// becomes 1.12 m. Points already inside come back unchanged.
Vec3 CenaDaApreensao::DentroDoLeito(Vec3 ponto) const {
    if (!g || !g->Pronto()) return ponto;
    const Vec3 q = g->NaPlataforma(ponto);
    if (std::abs(q.x) <= 1.12f) return ponto;
    const Vec3 dentro = g->PontoDaPlataforma(math::clamp(q.x, -1.12f, 1.12f), q.y, q.z);
    return {dentro.x, ponto.y, dentro.z};
}

void CenaDaApreensao::ChamarOPiloto() {
    const Ref<PolicialDaBlitz> policial = d ? d->Piloto : nullptr;
    // He must be a third man: the policemen held in d->Policial and d->Guarda can't be taken for
    // this.
    if (!policial || policial == d->Policial || policial == d->Guarda) {
        FaseDoPiloto(Piloto::Desistiu);
        Log::info("[Apreensao] sem o terceiro policial da blitz: a moto sobe puxada.");
        return;
    }
    std::string motivo;
    Ref<PilotoDoGuincho> piloto;
    try {
        piloto = m_Moto ? PilotoDoGuincho::Criar(policial, m_Moto, m_Personagem, motivo)
                        : PilotoDoGuincho::CriarNoCarro(policial, m_Carro, m_Personagem, motivo);
    } catch (...) {
        Log::warning("[Apreensao] o piloto falhou ao ser criado ({}).", Log::exceptionMessage());
        piloto = nullptr;
        motivo = "excecao ao preparar";
    }
    // Both a null result and an exception end here, before anything on the policeman has been
    // changed, so giving up needs no clean-up.
    if (!piloto) {
        FaseDoPiloto(Piloto::Desistiu);
        Log::warning("[Apreensao] o policial nao pode {} ({}): sobe puxado.",
                     m_Moto ? "montar na moto" : "dirigir o carro", motivo);
        return;
    }
    m_Piloto = piloto;
    m_PolicialPiloto = policial;
    policial->IgnorarNoCaminho = d->Veiculo ? d->Veiculo->object() : nullptr;
    policial->DesviarDeVeiculos = true;
    if (!m_ChaoDaPlataforma) {
        // Held weakly because the functions are stored in the scene itself and also given to the
        // policeman; a strong pointer would keep the scene alive through its own member. Once it
        // is gone they answer NaN, or the point unchanged.
        const std::weak_ptr<CenaDaApreensao> fraca = weak_from_this();
        m_ChaoDaPlataforma = [fraca](Vec3 p) {
            const auto cena = fraca.lock();
            return cena ? cena->ChaoDaPlataforma(p) : k_Nan;
        };
        m_DentroDoLeito = [fraca](Vec3 p) {
            const auto cena = fraca.lock();
            return cena ? cena->DentroDoLeito(p) : p;
        };
    }
    policial->ChaoExterno = m_ChaoDaPlataforma;
    policial->VirarParaOAlvo = false;
    policial->QuerPare = policial->QuerRadio = policial->QuerApontar = policial->QuerAceno = 0;

    const Vec3 base = m_Carga->BaseAgora;
    const Vec3 frente = m_Carga->FrenteAgora;
    const Vec3 direita = cross(Vec3::up(), frente);
    std::string lado = "esquerdo";
    // A car is entered from the left only, so no other side is weighed, and he faces the way the
    // pilot object gives for mounting.
    if (piloto->NoCarro()) {
        Vec3 lugar = base;
        piloto->LugarDeMontar(-1, lugar);
        m_LugarDoPiloto = NoChao(lugar);
        m_LadoDoPiloto = -1;
        m_RumoDoPiloto = Rumo(piloto->FrenteDeMontar());
    } else {
        // How far the seat lies ahead of the base, plus 0.12 m. Both candidate places stand level
        // with it, 0.66 m to either side.
        const float h = dot(piloto->Banco() - base, frente) + 0.12f;
        const Vec3 esquerdoCandidato = NoChao(base + frente * h - direita * 0.66f);
        const Vec3 direitoCandidato = NoChao(base + frente * h + direita * 0.66f);
        Vec3 lugar;
        const bool deuEsquerdo = piloto->LugarDeMontar(-1, lugar);
        const Vec3 esquerdo = deuEsquerdo ? NoChao(lugar) : esquerdoCandidato;
        const float folga = Folga(esquerdo);
        // The right side is taken only if LugarDeMontar found no place on the left, someone is
        // within 1.2 m of it, and the right is freer. Left 0.8 m and right 2 m picks right; left
        // 0.8 m and right 0.5 m stays left.
        if (!deuEsquerdo && folga < 1.2f && Folga(direitoCandidato) > folga) {
            m_LugarDoPiloto = direitoCandidato;
            m_LadoDoPiloto = 1;
            lado = "direito (o esquerdo esta ocupado)";
        } else {
            m_LugarDoPiloto = esquerdo;
            m_LadoDoPiloto = -1;
        }
        m_RumoDoPiloto = Rumo(frente);
    }
    // Must be cleared before MandarOPiloto, which may start the last leg at once and set
    // m_PilotoNoFim to true; clearing it later would leave Indo waiting until its timeout.
    m_PilotoNoFim = false;
    m_PChegou = -1;
    MandarOPiloto();
    FaseDoPiloto(Piloto::Indo);
    const float distancia = Plano(policial->transform()->position(), m_LugarDoPiloto);
    if (piloto->NoCarro())
        Log::info("[Apreensao] policial ({}) indo para a porta do motorista do carro ({:.1f} m em linha reta, "
                  "{:.1f} s).",
                  Papel(policial), distancia, DesdeOInicio());
    else
        Log::info("[Apreensao] policial ({}) indo montar na moto pelo lado {} ({:.1f} m em linha reta, {:.1f} s).",
                  Papel(policial), lado, distancia, DesdeOInicio());
}

// Sends him to m_LugarDoPiloto in one to three legs, each started by the end of the one before.
// Only the last leg sets m_PilotoNoFim, so a stop at a corner isn't taken for arrival.
void CenaDaApreensao::MandarOPiloto() {
    const Ref<PolicialDaBlitz> policial = m_PolicialPiloto;
    if (!policial || !m_Carga) return;
    const std::weak_ptr<CenaDaApreensao> fraca = weak_from_this();
    const auto ultimaPerna = [fraca] {
        const auto cena = fraca.lock();
        if (!cena || !cena->m_PolicialPiloto) return;
        cena->m_PilotoNoFim = true;
        cena->m_PolicialPiloto->AndarAte(cena->m_LugarDoPiloto, cena->m_RumoDoPiloto);
    };
    const bool carro = !m_Moto;
    const float lado = float(m_LadoDoPiloto);
    const Vec3 base = m_Carga->BaseAgora;
    const Vec3 frente = m_Carga->FrenteAgora;
    const Vec3 direita = cross(Vec3::up(), frente);
    const Vec3 relativo = (policial->transform()->position() - base).flat();
    const float lat = dot(relativo, direita);
    // Positive when he already stands on the mounting side, clear of the vehicle's width; then he
    // walks straight there.
    if (lat * lado > (carro ? 1.3f : 0.55f)) return ultimaPerna();
    // Round the rear, never across the vehicle.
    const float atras = m_Carga->PontaDeTras + 0.9f;
    const Vec3 atrasDoLado = NoChao(base - frente * atras + direita * ((carro ? 1.6f : 0.9f) * lado));
    const auto aoLado = [fraca, atrasDoLado, ultimaPerna] {
        const auto cena = fraca.lock();
        if (cena && cena->m_PolicialPiloto) cena->m_PolicialPiloto->AndarAte(atrasDoLado, k_Nan, ultimaPerna);
    };
    // Already behind the rear, he skips the corner on his own side. For a bike with its rear at 1
    // m, atras is 1.9, so this means more than 1.5 m behind the base. Level with the bike on its
    // right, he goes to 1.9 m back and 1.2 m right, then 0.9 m left, then to the seat.
    if (dot(relativo, frente) < 0.4f - atras) return aoLado();
    const float ladoAtual = lat >= 0 ? 1.0f : -1.0f;
    const Vec3 canto = NoChao(base - frente * atras + direita * ((carro ? 1.8f : 1.2f) * ladoAtual));
    policial->AndarAte(canto, k_Nan, aoLado);
}

void CenaDaApreensao::Desistir(std::string_view motivo) {
    Log::warning("[Apreensao] o policial nao vai pilotar a moto ({}): ela sobe puxada.", motivo);
    // Relies on the order of the Piloto values: up to Indo he is still on foot and is sent back to
    // his post, later he is put there directly. LargarOPiloto keeps m_PolicialPiloto, so it can
    // still be used after the call.
    const bool antes = m_P <= Piloto::Indo;
    LargarOPiloto(!antes);
    if (antes && m_PolicialPiloto) m_PolicialPiloto->VoltarAoPosto();
    FaseDoPiloto(Piloto::Desistiu);
}

void CenaDaApreensao::LargarOPiloto(bool aoPosto) {
    // The member is emptied before Encerrar runs, so a second call finds no pilot left to end.
    if (const Ref<PilotoDoGuincho> piloto = std::exchange(m_Piloto, nullptr)) piloto->Encerrar();
    const Ref<PolicialDaBlitz> policial = m_PolicialPiloto;
    if (!policial) return;
    policial->ChaoExterno = nullptr;
    policial->IgnorarNoCaminho = nullptr;
    policial->DesviarDeVeiculos = false;
    if (aoPosto) policial->PorNoPosto();
}

// Two legs: first down the ramp in his own lane to 0.6 m past its foot, then out to the side, so
// he doesn't step off over the edge. The exit point is kept in m_SaidaDoPiloto for the timeout in
// PassoDoPiloto.
void CenaDaApreensao::SairDaPlataforma() {
    const Ref<PolicialDaBlitz> policial = m_PolicialPiloto;
    if (!policial || !g) return;
    const float pe = g->EncontroComOChao();
    const Vec3 rampa = g->PontoDaPlataforma(LateralDoPiloto(), pe - 0.6f, g->Superficie(pe - 0.6f));
    m_SaidaDoPiloto = NoChao(g->PontoDaPlataforma(float(m_LadoDoPiloto) * 1.9f, pe - 1.6f, g->Superficie(pe - 1.6f)));
    const std::weak_ptr<CenaDaApreensao> fraca = weak_from_this();
    const Vec3 saida = m_SaidaDoPiloto;
    policial->AndarAte(rampa, k_Nan, [fraca, saida] {
        const auto cena = fraca.lock();
        if (!cena || !cena->m_PolicialPiloto) return;
        const Ref<PolicialDaBlitz> quem = cena->m_PolicialPiloto;
        quem->AndarAte(saida, k_Nan, [fraca, quem] {
            const auto agora = fraca.lock();
            // With the scene gone, nobody is left to judge the camera, so he simply returns to his
            // post.
            if (quem) agora ? agora->EsperarForaDaLente(quem) : quem->VoltarAoPosto();
        });
    });
}

void CenaDaApreensao::EsperarForaDaLente(const Ref<PolicialDaBlitz>& policial) {
    // His post stands beside the lens: walking back he would cross the shot close up. While the camera is on he
    // watches the truck from here; the clean-up puts him at his post behind the black.
    if (m_Cam && g) {
        policial->AndarAte(policial->transform()->position(), Rumo(g->Frente()));
    } else {
        policial->VoltarAoPosto();
    }
}

void CenaDaApreensao::PassoDoPiloto() {
    if (m_P == Piloto::Nenhum) {
        if (PodeChamarOPiloto()) ChamarOPiloto();
        return;
    }
    if (m_P == Piloto::Fim || m_P == Piloto::Desistiu || !g) return;
    const float t = Agora() - m_PDesde;
    const Ref<PolicialDaBlitz> policial = m_PolicialPiloto;
    const bool ativo = policial && m_Piloto && m_Piloto->Ativo();
    switch (m_P) {
    case Piloto::Indo: {
        if (!ativo) return Desistir("o policial sumiu a caminho da moto");
        if (t > 25) return Desistir("nao chegou a moto em 25 s");
        if (!m_PilotoNoFim || policial->Andando()) return;
        // Notes when he first stood still at the end. From then he gets up to 1 s to turn within
        // 12 degrees of the wanted heading, and mounts anyway after that.
        if (m_PChegou < 0) m_PChegou = Agora();
        const float distancia = Plano(policial->transform()->position(), m_LugarDoPiloto);
        if (distancia > 1) return Desistir(fmt::format("parou a {:.1f} m do lado da moto", distancia));
        const float rumo = Rumo(policial->transform()->forward());
        if (std::abs(math::deltaAngle(rumo, m_RumoDoPiloto)) > 12 && Agora() - m_PChegou < 1) return;
        m_Piloto->Montar(m_LadoDoPiloto);
        Log::info("[Apreensao] policial montando na moto (a {:.2f} m do lugar, {:.1f} s).", distancia, DesdeOInicio());
        FaseDoPiloto(Piloto::Montando);
        return;
    }
    case Piloto::Montando:
        if (!ativo) return Desistir("o policial sumiu montando");
        if (m_Piloto->Atual() == PilotoDoGuincho::Estado::Montado) FaseDoPiloto(Piloto::Sentado);
        return;
    case Piloto::Sentado:
        if (!ativo) return Desistir("o policial sumiu em cima da moto");
        // He may be seated long before the platform is down; he waits here until the truck reaches
        // Pilotando.
        if (m_G != Guincho::Pilotando || t < 0.3f) return;
        ComecarPuxada();
        m_FAntes = m_F0;
        m_Carregou = true;
        // Replaces the time ComecarPuxada has just set, so it must come after it. The ride is
        // slower than the winch: 6 m takes 5 s instead of about 4.6, and never less than 3.4 s.
        m_TPuxada = std::max(3.4f, std::abs(m_FFim - m_F0) / 1.2f);
        m_PeAntes = m_Piloto->PeDoBoneco();
        m_ProvouAPose = false;
        m_Piloto->Pernas(0);
        Log::info("[Guincho] policial subindo a rampa {} (F {:.2f} -> {:.2f} m em {:.1f} s, {:.1f} s).",
                  m_Moto ? "pilotando" : "dirigindo", m_F0, m_FFim, m_TPuxada, DesdeOInicio());
        FaseDoPiloto(Piloto::Subindo);
        return;
    case Piloto::Subindo: {
        // The load stays still for the first 0.5 s. The climb doesn't depend on the policeman: if
        // he vanishes on the way, the load still reaches the top.
        const float h = math::clamp((t - 0.5f) / m_TPuxada, 0.0f, 1.0f);
        const float f = PosarNaSubida(h);
        // Rolar gets only the distance covered since the last step, which is why m_FAntes starts
        // at m_F0.
        if (m_Carga) m_Carga->Rolar(f - m_FAntes);
        m_FAntes = f;
        if (!m_ProvouAPose && ativo && t > 0.5f && m_Moto) {
            m_ProvouAPose = true;
            const float andou = (m_Piloto->PeDoBoneco() - m_PeAntes).length();
            Log::info("[Apreensao] pose do boneco da moto {}: o pe esquerdo dele andou {:.1f} cm de parado para "
                      "andando.",
                      andou > 0.01f ? "viva" : "PARADA", andou * 100);
        }
        if (h < 1) return;
        g->MoverCarga(m_FFim, 0, 0, 0);
        Log::info("[Guincho] {} em cima {} (F {:.2f} m na plataforma, {:.1f} s).", m_Moto ? "moto" : "carro",
                  ativo ? "com o policial" : "sem o policial (sumiu na subida)", m_FFim, DesdeOInicio());
        if (ativo) {
            m_Piloto->Pernas(1);
            FaseDoPiloto(Piloto::Parando);
        } else {
            LargarOPiloto(true);
            FaseDoPiloto(Piloto::Fim);
        }
        return;
    }
    case Piloto::Parando: {
        if (!ativo) {
            LargarOPiloto(true);
            return FaseDoPiloto(Piloto::Fim);
        }
        if (t < 0.7f) return;
        // The spot to step down to is beside the seat, 0.1 m further forward, at the height of the
        // platform there.
        const float f = g->NaPlataforma(m_Piloto->Banco()).y + 0.1f;
        const Vec3 alvo = g->PontoDaPlataforma(LateralDoPiloto(), f, g->Superficie(f));
        // The ground and limit functions are handed over before Desmontar, so his feet are
        // measured against the platform from the start of the dismount.
        policial->ChaoExterno = m_ChaoDaPlataforma;
        m_Piloto->ChaoDoPe = m_ChaoDaPlataforma;
        m_Piloto->DentroDoLeito = m_DentroDoLeito;
        m_Piloto->Desmontar(alvo, Rumo(g->Frente()));
        FaseDoPiloto(Piloto::Desmontando);
        return;
    }
    case Piloto::Desmontando:
        if (!policial) {
            LargarOPiloto(false);
            return FaseDoPiloto(Piloto::Fim);
        }
        // A missing pilot object counts as finished, so the scene can't hang here.
        if (m_Piloto && m_Piloto->Atual() != PilotoDoGuincho::Estado::Livre) return;
        SairDaPlataforma();
        Log::info("[Apreensao] policial desceu da moto no guincho e sai pela rampa ({:.1f} s).", DesdeOInicio());
        FaseDoPiloto(Piloto::Saindo);
        return;
    case Piloto::Saindo: {
        if (!policial) return FaseDoPiloto(Piloto::Fim);
        const Vec3 q = g->NaPlataforma(policial->transform()->position());
        // Off means 0.25 m past the ramp's foot or more than 1.5 m from the middle line. After 12
        // s he is placed at the exit point instead.
        const bool fora = q.y < g->EncontroComOChao() - 0.25f || std::abs(q.x) > 1.5f;
        if (!fora && t < 12) return;
        if (!fora) {
            Log::warning("[Apreensao] o policial nao saiu da plataforma em 12 s: posto no chao atras dela.");
            policial->PorEm(m_SaidaDoPiloto, Rumo(-g->Frente()));
            EsperarForaDaLente(policial);
        }
        // The platform stops being his ground only now that he is off it; Fim then lets the truck
        // draw it in.
        policial->ChaoExterno = nullptr;
        Log::info("[Apreensao] policial fora da plataforma: ela recolhe ({:.1f} s).", DesdeOInicio());
        FaseDoPiloto(Piloto::Fim);
        return;
    }
    default: return;
    }
}

} // namespace KelsaGuincho
