/*
 * Runs a roadside police stop from the moment the player is halted until he is released, fined,
 * arrested, parted from the vehicle or treated as fleeing. Abordar resets the facts of the stop
 * and starts the Conversa routine, which questions him up to the first decision; from there the
 * panel's button callbacks carry the stop on. Acompanhar watches beside it for an arrest, a chase
 * or the player moving off. They share m_Estado, which the paying, surrendering, removing and
 * releasing steps require to be Abordando, so a late call does nothing, and m_Veredito, which
 * stays empty while the stop is undecided.
 */
#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Settings.h"
#include "game/boot/sound/Som.h"
#include "game/economy/Carteira.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/services/Avisos.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/Habilitacao.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/blitz/PainelDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/police/licence/Prontuario.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaBlitz {
namespace {

using KelsaEconomia::Carteira;
using KelsaGuincho::ApreensaoDoVeiculo;
using Botao = PainelDaBlitz::Botao;

/// Every call out of the questioning is guarded: a failure is logged and the questioning goes on.
template <class F> bool Guardado(std::string_view passo, F&& acao) {
    // The result is false when the action threw, and whatever it had assigned before that stays.
    // Callers therefore give their variables a usable value before the call.
    try {
        acao();
        return true;
    } catch (...) {
        Log::exception(fmt::format("[Blitz] {}", passo));
        return false;
    }
}

// A failed sound is dropped without a log entry, since no step of the stop depends on it.
void Tocar(std::string_view som) {
    try {
        KelsaSom::Som::Tocar(som, KelsaSom::CategoriaDeSom::Interface, 1);
    } catch (...) {
    }
}

// Formats the same constant that is debited, so the price on the buttons and messages cannot drift
// from the amount taken.
std::string Multa() {
    return Carteira::Formatar(Blitz::k_Multa);
}

} // namespace

// Each range includes its start and excludes its end: 11.9 gives "Bom dia", 12 gives "Boa tarde"
// and 18 gives "Boa noite". The hours from midnight up to 5 also fall through to "Boa noite".
std::string Blitz::Saudacao(float hora) {
    if (5 <= hora && hora < 12) return "Bom dia";
    if (12 <= hora && hora < 18) return "Boa tarde";
    return "Boa noite";
}

std::string Blitz::Saudacao() {
    return Saudacao(KelsaClima::SistemaClimatico::HoraAtual());
}

// Prefers the name of the garage vehicle being driven. With no such vehicle, or one with an empty
// name, the record gets the plain kind seen when the stop began.
std::string Blitz::NomeDoVeiculoNoProntuario() const {
    const Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo = ApreensaoDoVeiculo::Pilotado();
    if (veiculo) {
        std::string nome = ApreensaoDoVeiculo::Nome(veiculo);
        if (!nome.empty()) return nome;
    }
    return m_Abordado.Moto ? "Moto" : "Carro";
}

// Every fact of the previous stop is cleared before the conversation starts; a leftover verdict or
// vehicle would otherwise decide this one.
void Blitz::Abordar(const SituacaoDoJogador& situacao) {
    m_Estado = Estado::Abordando;
    *s_Abordando = Ref(this);
    m_Abordado = situacao;
    m_Apresentou = m_Seguir = false;
    // Stays "?" until the licence is consulted, so the log of a stop that ends earlier shows that
    // it was never checked.
    m_Habilitacao = "?";
    // The origin from which Acompanhar measures how far the player has moved; Conversa refreshes
    // it when the panel opens.
    m_OndeParou = situacao.Posicao;
    m_Veredito.clear();
    m_Apreender = nullptr;
    m_Roubada = false;
    m_NomeDoApreendido.clear();
    ZerarAproximacao();

    const std::string metros =
        m_Abordagem
            ? fmt::format("{}", math::roundToInt(distance(m_Abordagem->transform()->position(), situacao.Posicao)))
            : std::string("?");
    Log::info("[Blitz] {}: parou o jogador ({}) a {} m do policial.", Lugar->Id, situacao.NomeDoVeiculo(), metros);

    if (m_Abordagem) {
        m_Abordagem->Olhar = situacao.Personagem;
        const Vec3 alvo = Janela(situacao);
        // The officer walks to the window only when it is less than 14 m away; from farther off he
        // stays where he is and turns towards the player.
        if (distance(alvo, m_Abordagem->transform()->position()) < 14) {
            // Facing the player is switched off for the walk and restored by the arrival callback.
            // The callback holds its own reference to this officer, so it does not depend on
            // m_Abordagem still naming him.
            m_Abordagem->VirarParaOAlvo = false;
            const Ref<PolicialDaBlitz> policial = m_Abordagem;
            m_Abordagem->AndarAte(alvo, std::numeric_limits<float>::quiet_NaN(), Callback<>(this, [policial] {
                                      if (policial) policial->VirarParaOAlvo = true;
                                  }));
        } else {
            m_Abordagem->VirarParaOAlvo = true;
        }
    }
    // The handle is kept so that FecharPainel can stop the conversation when the stop ends early.
    m_Conversa = startRoutine(Conversa());
}

// Finds the spot on the pavement side where the officer stands to talk. For a car whose half width
// measures 0.9 m, the spot is 0.4 m ahead and 0.9 + 0.8 = 1.7 m to the side; a motorcycle uses a
// fixed 1.2 m, and a car without a body 2.1 m.
Vec3 Blitz::Janela(const SituacaoDoJogador& s) {
    const bool semCorpo = !s.Corpo;
    const Vec3 base = s.Moto || semCorpo ? s.Posicao : s.Corpo->transform()->position();
    const Vec3 frente = Lugar->Frente * (s.Moto ? 0.3f : 0.4f);
    const float lado = s.Moto     ? 1.2f
                       : semCorpo ? 2.1f
                                  : MeiaLargura(s.Corpo, base + frente, Lugar->ParaACalcada) + 0.8f;
    const Vec3 ponto = base + frente + Lugar->ParaACalcada * lado;
    return NoChao(ponto, Lugar->Local(ponto).y);
}

// Measures how far the vehicle reaches from centro towards lado, as the largest projection of its
// colliders' surface points on that direction. The result is in metres only if lado has unit
// length.
float Blitz::MeiaLargura(const Ref<RigidBody>& corpo, Vec3 centro, Vec3 lado) {
    corpo->object()->getAllInChildren(m_Colisores);
    float maior = 0;
    for (const Ref<Collider>& colisor : m_Colisores) {
        // Disabled colliders and triggers are no part of the solid bodywork, and a trigger zone
        // could be far wider than the vehicle.
        if (!colisor || !colisor->isActiveAndEnabled() || colisor->isTrigger()) continue;
        // A collider attached to a different rigid body lower in the hierarchy is not counted as
        // this vehicle's width; one that reports no body is.
        if (colisor->body() && colisor->body() != corpo) continue;
        const auto malha = colisor.as<MeshCollider>();
        // Only boxes, spheres, capsules and convex meshes are probed for a closest point; any
        // other shape is passed over.
        if (!colisor.as<BoxCollider>() && !colisor.as<SphereCollider>() && !colisor.as<CapsuleCollider>() &&
            !(malha && malha->isConvex()))
            continue;
        // The probe starts 6 m out to the side, beyond any width accepted below, and at the
        // collider's own centre height, so the nearest point found is on the flank facing the
        // pavement.
        const Vec3 sonda{centro.x + lado.x * 6, colisor->bounds().center.y, centro.z + lado.z * 6};
        maior = math::max(maior, dot(colisor->closestPoint(sonda) - centro, lado));
    }
    // The list is a member reused by each measurement, so it is emptied rather than left holding
    // this vehicle's colliders.
    m_Colisores.clear();
    // Only a width strictly between 0.5 and 2.2 m is believed. If no collider qualified, maior is
    // still 0 and the answer is 1.05; a reading of 2.6 gives 1.05 as well.
    return maior > 0.5f && maior < 2.2f ? maior : 1.05f;
}

// Leads the questioning as far as the first decision, then either ends and leaves the buttons to
// continue, or waits and releases the driver. FecharPainel can stop it at any of its waits.
Routine Blitz::Conversa() {
    co_await seconds(0.6f);
    // Without a panel the player would have no button to answer with and the stop could not
    // progress, so he is let go.
    if (!m_Gerente || !m_Gerente->Painel) {
        Liberar("sem painel");
        co_return;
    }
    // From here on Acompanhar starts to judge the player's movement.
    m_PainelMeu = true;
    m_Gerente->Painel->Abrir(Lugar->Nome);
    {
        const SituacaoDoJogador agora = VeiculoDoJogador::Ler();
        // The vehicle may have rolled on during the first 0.6 s, so the distance is counted from
        // where it stands now. If no player is read, the earlier position is kept.
        if (agora.TemJogador) m_OndeParou = agora.Posicao;
    }
    {
        // The callback keeps a reference and tests it when pressed, because the button may outlive
        // this checkpoint. It only sets a flag, which the routine picks up on a later frame.
        const Ref<Blitz> eu(this);
        m_Gerente->Painel->Mostrar(Saudacao() + ", cidadão. Documento do veículo e habilitação, por favor.", {},
                                   PainelDaBlitz::Verde, {Botao("APRESENTAR HABILITAÇÃO", PainelDaBlitz::Verde, [eu] {
                                       if (eu) eu->m_Apresentou = true;
                                   })});
    }
    Tocar("ui.notificacao");
    while (!m_Apresentou) co_await nextFrame();

    // The manager and panel are tested again because the wait for the button has no time limit and
    // either may have gone meanwhile.
    if (m_Gerente && m_Gerente->Painel)
        m_Gerente->Painel->Consultar("Um momento. Consultando sua habilitação no sistema");
    if (m_Abordagem) m_Abordagem->QuerRadio = 1;
    co_await seconds(1.5f);
    // The officer is tested again after the wait, as he may have disappeared during the 1.5 s.
    if (m_Abordagem) m_Abordagem->QuerRadio = 0;

    using KelsaAutoEscola::TipoDeAula;
    // The licence must match the kind of vehicle: one for cars does not cover a motorcycle, nor
    // the other way round.
    const bool habilitado = KelsaAutoEscola::Habilitacao::Tem(m_Abordado.Moto ? TipoDeAula::Moto : TipoDeAula::Carro);
    m_Habilitacao = habilitado ? "sim" : "nao";

    // If this check fails before the vehicle is assigned, m_Apreender stays null and the stop
    // continues as if there were nothing to remove.
    Guardado("conferir o veiculo", [&] {
        const Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo = ApreensaoDoVeiculo::Pilotado();
        if (ApreensaoDoVeiculo::PrecisaRemover(veiculo)) {
            m_Apreender = veiculo;
            m_NomeDoApreendido = ApreensaoDoVeiculo::Nome(veiculo);
            // Asked once, here: the impound's seizure clears the stolen flag.
            m_Roubada = ApreensaoDoVeiculo::Roubada(veiculo);
        }
    });
    if (m_Apreender)
        Log::info("[Blitz] {}: {} {} (habilitacao {}).", Lugar->Id, m_NomeDoApreendido,
                  m_Roubada ? "roubada e sem documento" : "com parcela atrasada no financiamento", m_Habilitacao);

    // The missing licence comes first even when the vehicle must also be removed; m_Apreender
    // remains set, and PagarMulta or SeEntregar deals with the removal afterwards.
    if (!habilitado) {
        MostrarInfracao();
        co_return;
    }
    if (m_Apreender) {
        MostrarRemocao();
        co_return;
    }
    // With a verdict in place, driving off counts as leaving with permission instead of fleeing.
    m_Veredito = "liberado";
    if (m_Gerente) m_Gerente->MarcarLiberado(*Lugar);
    MostrarLiberado();
    // The button is optional: after 6 s without a press the driver is released anyway.
    const float desde = Time::now();
    while (!m_Seguir && Time::now() - desde < 6) co_await nextFrame();
    Liberar("liberado");
}

void Blitz::MostrarLiberado() {
    if (!PainelAberto()) return;
    const Ref<Blitz> eu(this);
    m_Gerente->Painel->Mostrar("Documentos em ordem. Boa viagem e dirija com cuidado!",
                               "HABILITAÇÃO DE " + text::upper(NomeDoVeiculo()) + "  •  REGULAR", PainelDaBlitz::Verde,
                               {Botao("SEGUIR VIAGEM", PainelDaBlitz::Verde, [eu] {
                                   if (eu) eu->m_Seguir = true;
                               })});
    Tocar("ui.notificacao");
}

// Offers payment only when the balance covers the fine, and surrender otherwise; fleeing is
// offered in both cases. PagarMulta comes back here after a failed debit, so the choice is made
// again from the current balance.
void Blitz::MostrarInfracao() {
    if (!PainelAberto()) return;
    std::string fala = "Você não tem habilitação de " + std::string(NomeDoVeiculo()) +
                       ". Infração gravíssima: multa de " + Multa() + ".";
    if (m_Apreender)
        fala += m_Roubada ? " E a moto é roubada e está sem documento: será apreendida e a CNH suspensa."
                          : " E o veículo tem parcela atrasada: será removido ao pátio.";
    Tocar("ui.erro");
    const Ref<Blitz> eu(this);
    const auto fugir = Botao("FUGIR", PainelDaBlitz::Vermelho, [eu] {
        if (eu) eu->Fuga("fugiu da abordagem");
    });
    std::vector<Botao> botoes;
    if (Carteira::Tem(k_Multa)) {
        botoes = {Botao("PAGAR MULTA  " + Multa(), PainelDaBlitz::Verde,
                        [eu] {
                            if (eu) eu->PagarMulta();
                        }),
                  fugir};
    } else {
        fala += " Seu saldo não cobre a multa.";
        // Shown disabled and without an action, so the player sees why paying is not on offer.
        botoes = {Botao("SALDO INSUFICIENTE", PainelDaBlitz::Desligado, nullptr, false),
                  Botao("SE ENTREGAR", PainelDaBlitz::Escuro,
                        [eu] {
                            if (eu) eu->SeEntregar();
                        }),
                  fugir};
    }
    m_Gerente->Painel->Mostrar(fala, "SEM HABILITAÇÃO  •  INFRAÇÃO GRAVÍSSIMA", PainelDaBlitz::Vermelho, botoes);
}

void Blitz::PagarMulta() {
    if (m_Estado != Estado::Abordando) return;
    // Kept so that, if the debit throws, the balance can still show whether the money was taken.
    const int antes = Carteira::Centavos();
    const std::string rotulo = "Multa da blitz: sem habilitação de " + std::string(NomeDoVeiculo());
    const std::string veiculo = m_Apreender ? m_NomeDoApreendido : NomeDoVeiculoNoProntuario();
    bool registrou = false;
    const auto registrar = [&] {
        // Set before the guarded write, so an entry that was attempted and failed is not attempted
        // a second time by the recovery below.
        registrou = true;
        Guardado("prontuario", [&] {
            KelsaCnh::Prontuario::Registrar("Dirigir sem habilitacao", Lugar->Nome, veiculo, k_Multa, k_Pontos, true,
                                            false, "Gravissima");
        });
    };
    bool pago = false;
    try {
        // The fine and its entry in the licence record reach the disk together: a kill between them keeps both or
        // neither.
        const Settings::OneSave juntos;
        pago = Carteira::Debitar(k_Multa, rotulo, KelsaEconomia::TipoDeLancamento::Multa, registrar);
    } catch (...) {
        Log::exception("[Blitz] debitar a multa");
        // An exception does not prove that nothing was charged, so the balance decides. With a
        // fine of 300, say, a fall from 500 to 200 gives 300 and counts as paid; an unchanged 500
        // gives 0 and does not.
        pago = antes - Carteira::Centavos() >= k_Multa;
        // A charge that went through without its entry gets the entry here, so a paid fine is not
        // left out of the record.
        if (pago && !registrou) {
            const Settings::OneSave juntos;
            registrar();
        }
    }
    if (!pago) {
        MostrarInfracao();
        return;
    }
    // Paying settles only the missing licence. The verdict is left empty, so driving away before
    // the removal is still treated as an escape.
    if (m_Apreender) {
        Log::info("[Blitz] {}: multa de {} paga (saldo {}); veiculo com parcela atrasada.", Lugar->Id, Multa(),
                  Carteira::Texto());
        Tocar("ui.dinheiro");
        MostrarRemocao();
        return;
    }
    m_Veredito = "multa paga";
    if (m_Gerente) m_Gerente->MarcarLiberado(*Lugar);
    Log::info("[Blitz] {}: multa de {} paga (saldo {}).", Lugar->Id, Multa(), Carteira::Texto());
    Tocar("ui.dinheiro");
    Guardado("aviso da multa", [&] {
        KelsaTrabalhos::Avisos::Publicar("Multa paga na blitz: " + Multa() + ". Tire sua habilitação na autoescola.");
    });
    // With no panel open, no button could end the stop, so it ends here.
    if (!PainelAberto()) {
        Liberar("multa paga");
        return;
    }
    MostrarMultaPaga();
}

// Relies on the caller having found the panel open. Both buttons end in Liberar with the same
// outcome; the GPS one, offered only if a map GPS exists, marks the driving school first.
void Blitz::MostrarMultaPaga() {
    const Ref<Blitz> eu(this);
    std::vector<Botao> botoes;
    if (KelsaMapa::GpsDoMapa::Existente())
        botoes.push_back(Botao("MARCAR AUTOESCOLA NO GPS", PainelDaBlitz::Azul, [eu] {
            if (!eu) return;
            if (eu->m_Gerente) eu->m_Gerente->MarcarAutoescola();
            eu->Liberar("multa paga");
        }));
    botoes.push_back(Botao("SEGUIR VIAGEM", PainelDaBlitz::Verde, [eu] {
        if (eu) eu->Liberar("multa paga");
    }));
    m_Gerente->Painel->Mostrar("Multa paga. Tire sua habilitação na autoescola antes de voltar a dirigir.",
                               "MULTA PAGA  •  " + Multa(), PainelDaBlitz::Laranja, botoes);
}

// Without an open panel there is no one to ask, so the removal starts at once, as a removal
// without surrender.
void Blitz::MostrarRemocao() {
    if (!PainelAberto()) {
        RemoverAoPatio(false);
        return;
    }
    const bool habilitado = m_Habilitacao == "sim";
    std::string fala = habilitado ? "Habilitação em ordem, mas consta débito no financiamento deste veículo: parcela "
                                    "atrasada no Vidiz Uvo. O veículo será removido ao pátio da delegacia."
                                  : "Consta débito no financiamento deste veículo: parcela atrasada no Vidiz Uvo. O "
                                    "veículo será removido ao pátio da delegacia.";
    static_assert(k_Pontos == 7, "the seal names the points");
    std::string selo = habilitado ? "PARCELA ATRASADA  •  +7 PONTOS NA CNH" : "PARCELA ATRASADA  •  VEÍCULO REMOVIDO";
    // A stolen motorcycle replaces both texts, whatever the licence check found, since overdue
    // instalments no longer matter.
    if (m_Roubada) {
        fala = "Esta moto consta como roubada e está sem documento. Ela será apreendida sua CNH será suspensa e haverá "
               "multa de R$ 3.000,00. Para ter outra, será preciso fazer uma nova missão.";
        selo = "MOTO ROUBADA  •  APREENSÃO / SUSPENSÃO DA CNH";
    }
    Tocar("ui.erro");
    const Ref<Blitz> eu(this);
    m_Gerente->Painel->Mostrar(fala, selo, PainelDaBlitz::Laranja,
                               {Botao("ACOMPANHAR O POLICIAL", PainelDaBlitz::AzulDaPolicia,
                                      [eu] {
                                          if (eu) eu->Remover();
                                      }),
                                Botao("FUGIR", PainelDaBlitz::Vermelho, [eu] {
                                    if (eu) eu->Fuga("fugiu da remocao do veiculo");
                                })});
}

// Returns true only when the removal has begun. On false, a player who surrendered is left to
// SeEntregar, which arrests him; otherwise a settled debt or a failed start releases him here.
bool Blitz::RemoverAoPatio(bool seEntregou) {
    if (m_Estado != Estado::Abordando || !m_Apreender) return false;
    // Only an instalment can be settled meanwhile: a stolen bike stays stolen, and the registry is asked no more.
    bool ainda = true;
    // The answer starts as true, so if the check fails the vehicle is still due for removal.
    if (!m_Roubada) Guardado("conferir de novo", [&] { ainda = ApreensaoDoVeiculo::PrecisaRemover(m_Apreender); });
    if (!ainda) {
        Log::info("[Blitz] {}: {} ficou em dia durante a abordagem: nada de patio.", Lugar->Id, m_NomeDoApreendido);
        m_Apreender = nullptr;
        if (!seEntregou) Liberar("parcela paga durante a abordagem");
        return false;
    }
    const bool habilitado = m_Habilitacao == "sim";
    const Ref<SceneObject> escolta = ViaturaDaEscolta();
    // Shared because it is still written after the removal has started: the points are filled in
    // further down.
    auto dados = std::make_shared<KelsaGuincho::DadosDaRemocao>();
    dados->Lugar = Lugar.get();
    dados->Blitz = object();
    dados->Policial = m_Abordagem;
    // The first test keeps a missing escort from matching an empty first slot. The two officers
    // swap the roles of guard and driver depending on which car is the escort.
    const bool daFrente = escolta && escolta == m_Viaturas[0];
    dados->Guarda = daFrente ? m_Guarda : m_Radio;
    dados->Piloto = daFrente ? m_Radio : m_Guarda;
    dados->Viatura = escolta;
    dados->Veiculo = m_Apreender;
    dados->NomeDoVeiculo = m_NomeDoApreendido;
    dados->ComCnh = habilitado;
    dados->Roubada = m_Roubada;

    bool comecou = false;
    // A start that throws and one that is refused look the same afterwards: comecou is false.
    Guardado("comecar a remocao", [&] { comecou = ApreensaoDoVeiculo::Comecar(dados); });
    if (!comecou) {
        if (seEntregou) {
            Log::warning("[Blitz] {}: a remocao ao patio nao pode comecar; prisao de sempre.", Lugar->Id);
            return false;
        }
        Log::warning("[Blitz] {}: a remocao ao patio nao pode comecar; liberado.", Lugar->Id);
        Liberar("remocao falhou");
        return false;
    }
    // Charged only once the removal is under way, so a surrender that falls back to the ordinary
    // arrest is not charged here. A driver who did not surrender but lacked a licence has already
    // paid in PagarMulta.
    if (seEntregou) CobrarAoSeEntregar();
    int pontos = 0;
    // The overdue vehicle adds points only for a licensed driver; an unlicensed one gets 0 here
    // because the entry for driving without a licence already carries k_Pontos. A stolen
    // motorcycle gets no entry here and its points stay 0.
    if (!m_Roubada)
        Guardado("prontuario da remocao", [&] {
            pontos = KelsaCnh::Prontuario::Registrar(ApreensaoDoVeiculo::DescricaoDaInfracao, Lugar->Nome,
                                                     m_NomeDoApreendido, 0, habilitado ? k_Pontos : 0, true, true,
                                                     "Gravissima")
                         .Pontos;
        });
    dados->Pontos = pontos;
    FecharPainel();
    m_Veredito = "removido";
    // Leaving Abordando makes any later Liberar or button handler that checks the state return at
    // once.
    Entrar(Estado::Encerrada, seEntregou ? "se entregou; veiculo removido ao patio" : "veiculo removido ao patio");
    Log::info("[Apreensao] {}: removido ao patio (blitz {}, cnh {}, pontos {}).", m_NomeDoApreendido, Lugar->Id,
              habilitado ? "sim" : "nao", pontos);
    return true;
}

// Picks the police car whose rear is nearest to where the player stopped, with a handicap on the
// second one. Empty slots are skipped, and the result is null when there is no car.
Ref<SceneObject> Blitz::ViaturaDaEscolta() const {
    Ref<SceneObject> melhor;
    float menor = std::numeric_limits<float>::infinity();
    for (size_t k = 0; k < m_Viaturas.size(); ++k) {
        const Ref<SceneObject>& viatura = m_Viaturas[k];
        if (!viatura) continue;
        // Measured from a point 3.2 m behind the car's origin, not from its centre.
        const Vec3 atras = viatura->transform()->transformPoint({0, 0, -3.2f});
        // The front car is preferred.
        const float d2 = (atras - m_OndeParou).lengthSquared() * (k == 1 ? 1.6f : 1.0f);
        // The factor applies to squared distances. With the front car 10 m away (100), the second
        // loses at 8 m (64 × 1.6 = 102.4) and wins at 7 m (49 × 1.6 = 78.4).
        if (d2 < menor) {
            menor = d2;
            melhor = viatura;
        }
    }
    return melhor;
}

// Takes what the player has, up to the fine: with a balance of 120 and a fine of 300, it takes
// 120. The infraction is recorded even when nothing could be taken.
void Blitz::CobrarAoSeEntregar() {
    const int antes = Carteira::Centavos();
    const std::string rotulo = "Multa da blitz: sem habilitação de " + std::string(NomeDoVeiculo());
    const auto registrar = [&](int cobrado) {
        Guardado("prontuario", [&] {
            KelsaCnh::Prontuario::Registrar("Dirigir sem habilitacao", Lugar->Nome, m_NomeDoApreendido, cobrado,
                                            k_Pontos, cobrado > 0, false, "Gravissima");
        });
    };
    {
        // The inner block ends the joint save as soon as the debit and its entry are done, before
        // the log and the notice.
        const Settings::OneSave juntos;
        if (antes > 0)
            Guardado("debitar ao se entregar", [&] {
                Carteira::Debitar(math::min(antes, k_Multa), rotulo, KelsaEconomia::TipoDeLancamento::Multa);
            });
        // The amount recorded is the real fall in the balance, not the amount requested, so a
        // debit that failed without taking money is entered as 0.
        registrar(math::clamp(antes - Carteira::Centavos(), 0, k_Multa));
    }
    const int cobrado = math::clamp(antes - Carteira::Centavos(), 0, k_Multa);
    Log::info("[Blitz] {}: se entregou sem habilitacao; multa de {} cobrada (saldo {}).", Lugar->Id,
              Carteira::Formatar(cobrado), Carteira::Texto());
    if (cobrado > 0)
        Guardado("aviso da multa", [&] {
            KelsaTrabalhos::Avisos::Publicar("Multa por dirigir " + std::string(NomeDoVeiculo()) +
                                             " sem habilitação: " + Carteira::Formatar(cobrado) + ".");
        });
}

void Blitz::SeEntregar() {
    if (m_Estado != Estado::Abordando) return;
    // A vehicle due for removal takes precedence, and RemoverAoPatio then closes the panel and the
    // stop itself. Only when it returns false does the ordinary arrest follow.
    if (m_Apreender && RemoverAoPatio(true)) return;
    FecharPainel();
    Entrar(Estado::Encerrada, "se entregou");
    Log::info("[Blitz] {}: abordou ({}, habilitacao {}) -> se entregou.", Lugar->Id, NomeDoVeiculo(), m_Habilitacao);
    const Ref<ZavivuvAzuv::CoordenadorDaPolicia> coordenador = ZavivuvAzuv::CoordenadorDaPolicia::Instancia();
    const Ref<ZavivuvAzuv::Captura> captura = coordenador ? coordenador->get<ZavivuvAzuv::Captura>() : nullptr;
    // The stop is already closed at this point, so without the capture component it simply ends
    // with no arrest.
    if (!captura) {
        Log::warning("[Blitz] {}: sem a Captura da policia para prender.", Lugar->Id);
        return;
    }
    Guardado("prender", [&] { captura->PrenderAgora(Lugar->Nome); });
}

// Ends the stop in the player's favour and returns the checkpoint to watching. The state test
// makes a second call harmless, such as a button pressed after he has already driven off.
void Blitz::Liberar(std::string_view resultado) {
    if (m_Estado != Estado::Abordando) return;
    // The outcome outlives the verdict that it may be.
    const std::string saida(resultado);
    FecharPainel();
    m_Veredito.clear();
    m_Estado = Estado::Vigiando;
    m_LiberadoEm = Time::now();
    if (m_Gerente) m_Gerente->MarcarLiberado(*Lugar);
    Log::info("[Blitz] {}: abordou ({}, habilitacao {}) -> {}.", Lugar->Id, NomeDoVeiculo(), m_Habilitacao, saida);
    // The farewell runs as a routine of its own, because FecharPainel has just stopped the
    // conversation.
    if (m_Abordagem) startRoutine(PodeSeguir());
}

// Waves the driver on for 2.6 s and sends the officer back to his post. The caller must have
// checked that m_Abordagem is set, since it is used before the first wait.
Routine Blitz::PodeSeguir() {
    m_Acenando = true;
    const Ref<PolicialDaBlitz> policial = m_Abordagem;
    policial->QuerPare = 0;
    policial->QuerAceno = 1;
    policial->VirarParaOAlvo = true;
    co_await seconds(2.6f);
    // Cleared before the officer is tested, so the flag does not stay set if he vanished during
    // the wave.
    m_Acenando = false;
    if (!policial) co_return;
    policial->QuerAceno = 0;
    policial->VirarParaOAlvo = false;
    policial->VoltarAoPosto();
}

// The conversation is stopped first, so it cannot wake later and write to a panel that has been
// closed. Clearing m_PainelMeu also ends the movement check in Acompanhar.
void Blitz::FecharPainel() {
    if (m_Conversa.isRunning()) m_Conversa.stop();
    if (PainelAberto()) m_Gerente->Painel->Fechar();
    m_PainelMeu = false;
}

// An arrest is handled before a chase, and both before movement, so a player already being
// arrested or pursued is not also judged for leaving.
void Blitz::Acompanhar(const SituacaoDoJogador& s) {
    if (ZavivuvAzuv::Captura::Prendendo()) {
        FecharPainel();
        Entrar(Estado::Encerrada, "preso durante a abordagem");
        return;
    }
    // The state is set directly instead of through Liberar, so a pursued player is neither marked
    // as released nor waved on; Procurado takes over from there.
    if (ZavivuvAzuv::CoordenadorDaPolicia::Perseguindo()) {
        FecharPainel();
        m_Estado = Estado::Vigiando;
        Procurado(s, 0);
        return;
    }
    // Movement does not count until the panel has opened, which leaves the vehicle time to come to
    // rest.
    if (!m_PainelMeu) return;
    const float movido = GerenteDaBlitz::Horizontal(m_OndeParou, s.Posicao);
    // Once decided, going more than 6 m or getting out of the vehicle releases the player, with
    // the verdict as the outcome. While undecided he has 20 m.
    if (!m_Veredito.empty()) {
        if (movido > 6 || s.APe) Liberar(m_Veredito);
    } else if (movido > 20) {
        // Beyond 20 m, a player on foot is fleeing at once, but one in a vehicle only above 8
        // km/h: 25 m away at 5 km/h changes nothing until he speeds up.
        if (s.APe)
            Fuga("saiu a pé no meio da abordagem"); // not translated
        else if (s.Kmh > 8)
            Fuga("saiu andando no meio da abordagem");
    }
}

} // namespace KelsaBlitz
