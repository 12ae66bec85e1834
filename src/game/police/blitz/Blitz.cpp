/*
 * Builds a roadblock one piece a frame, then judges the player's approach to it up to ten times a
 * second. Montar starts Construir, which holds the state at Montando until everything is placed,
 * so onUpdate does nothing before then. After that Passo turns the player's position into the
 * place's frame, x along the road and y across it, and hands it to Vigiar or Acompanhar by state.
 * Vigiar keeps the approach in a few flags and ends it in Abordar when he stops, Fuga when he
 * runs, or ZerarAproximacao when it no longer counts. Lights also enter a list shared with
 * SistemaDeGiroflex, so onDestroy must take them out again.
 */
#include "game/police/blitz/Blitz.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/blitz/PainelDaBlitz.h"
#include "game/police/blitz/policial/MoldesDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/blitz/policial/PolicialEmRepouso.h"
#include "game/police/vehicles/GiroflexDaViatura.h"
#include "game/police/vehicles/SistemaDeGiroflex.h"
#include "game/vehicles/services/SonoPorDistancia.h"

namespace KelsaBlitz {

using ZavivuvAzuv::GiroflexDaViatura;
using ZavivuvAzuv::SistemaDeGiroflex;

std::string_view Blitz::NomeDoEstado(Estado estado) {
    switch (estado) {
    case Estado::Montando: return "Montando";
    case Estado::Vigiando: return "Vigiando";
    case Estado::Abordando: return "Abordando";
    case Estado::Fuga: return "Fuga";
    case Estado::Encerrada: return "Encerrada";
    }
    return "?";
}

void Blitz::ZerarTrava() {
    *s_Abordando = nullptr;
}

Ref<Blitz> Blitz::Abordando() {
    return *s_Abordando;
}

// Differs from JogadorNaAbordagem only in the verdict: once m_Veredito has text the vehicle is
// free to move, though the questioning still counts as running.
bool Blitz::TravaOVeiculo() {
    const Ref<Blitz>& b = *s_Abordando;
    return b && b->m_Estado == Estado::Abordando && b->m_Veredito.empty();
}

bool Blitz::JogadorNaAbordagem() {
    const Ref<Blitz>& b = *s_Abordando;
    return b && b->m_Estado == Estado::Abordando;
}

void Blitz::Montar(Ref<GerenteDaBlitz> gerente, MoldesDaBlitz* moldes, std::shared_ptr<const LugarDaBlitz> lugar,
                   float distancia) {
    // All three are stored before the routine starts, because Construir reads m_Moldes and
    // dereferences Lugar without a check.
    m_Gerente = std::move(gerente);
    m_Moldes = moldes;
    Lugar = std::move(lugar);
    startRoutine(Construir(distancia));
}

void Blitz::Entrar(Estado estado, std::string_view motivo) {
    // The state changes before the manager is told, so whatever Fechar asks this block already
    // sees it as over. The other states never reach the manager from here.
    m_Estado = estado;
    if ((estado == Estado::Fuga || estado == Estado::Encerrada) && m_Gerente && Lugar)
        m_Gerente->Fechar(*Lugar, motivo);
}

// Building, a step a frame

Routine Blitz::Construir(float distancia) {
    co_await nextFrame();
    m_Viaturas[0] = PorViatura(Lugar->Viatura1, true);
    co_await nextFrame();
    m_Viaturas[1] = PorViatura(Lugar->Viatura2, false);
    co_await nextFrame();
    if (m_Moldes) {
        for (const Vec2 posto : Lugar->Cones) {
            // The cone's lateral offset goes to NoChao as well, so a cone beyond the kerb line is
            // looked for at kerb height.
            const Vec3 base = NoChao(Lugar->Mundo(posto), posto.y) + Vec3::up() * 0.01f;
            if (m_Moldes->NovoCone(base, Lugar->Rumo + Random::range(-35.0f, 35.0f), transform())) ++m_Cones;
        }
    }
    co_await nextFrame();
    // Clips come before the first PorPolicial, which makes no officer while Parado() is empty. A
    // failure here only logs: the cars, cones and bikes still stand.
    if (m_Moldes && !m_Moldes->GarantirClipes())
        Log::warning("[Blitz] {}: sem o clipe de idle do jogador (Demo.controller): blitz sem policiais.", Lugar->Id);
    if (m_Moldes) m_Moldes->GarantirApitos();
    m_Abordagem = PorPolicial(Lugar->Policial, Lugar->Rumo + 180, int(PolicialDaBlitz::Papel::Abordagem));
    co_await nextFrame();
    m_Guarda =
        PorPolicial(Lugar->Policial2, Lugar->Rumo - 90.0f * float(Lugar->Lado), int(PolicialDaBlitz::Papel::Vigia));
    co_await nextFrame();
    m_Radio = PorPolicial(Lugar->Policial3, Lugar->Rumo + 180, int(PolicialDaBlitz::Papel::Radio));
    co_await nextFrame();
    PorMotos();
    // From here on onUpdate runs. Set any earlier, the approach would be judged with officers
    // still missing.
    m_Estado = Estado::Vigiando;
    m_ProximoRadio = Time::now() + Random::range(2.0f, 6.0f);
    const int viaturas = int(bool(m_Viaturas[0])) + int(bool(m_Viaturas[1]));
    const int motos = int(bool(m_Motos[0])) + int(bool(m_Motos[1]));
    const int policiais = int(bool(m_Abordagem)) + int(bool(m_Guarda)) + int(bool(m_Radio));
    Log::info("[Blitz] {}: montada ({} viaturas, {} motos, {} cones, {} policiais) a {} m do jogador.", Lugar->Id,
              viaturas, motos, m_Cones, policiais, math::roundToInt(distancia));
}

Vec3 Blitz::NoChao(Vec3 ponto, float lateral) {
    // The expected height includes the kerb only beyond the kerb line. With Ponto.y 10 and a kerb
    // of 0.15, a point past it expects 10.15, and the ray runs from 12.15 down to 7.65.
    const float esperada = Lugar->Ponto.y + (lateral > Lugar->Guia ? Lugar->AlturaDaGuia : 0);
    const Vec3 de{ponto.x, esperada + 2, ponto.z};
    const int n = Physics::raycastAll(de, Vec3::down(), m_Toques, 4.5f, Physics::kDefaultMask, Triggers::Ignore);
    float melhor = std::numeric_limits<float>::infinity();
    float altura = esperada;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = m_Toques[size_t(i)];
        // Colliders that belong to a body are skipped, so a vehicle standing on the spot is not
        // taken for the ground.
        if (!toque.collider || toque.collider->body()) continue;
        // Keeps the nearest hit whatever order they come in. With no usable hit the expected
        // height stands, so the caller still gets a sensible point.
        if (toque.distance < melhor) {
            melhor = toque.distance;
            altura = toque.point.y;
        }
    }
    // The buffer is a member reused by each call; emptying it keeps old colliders from being held
    // between calls.
    for (RayHit& toque : m_Toques) toque = {};
    return {ponto.x, altura, ponto.z};
}

// Probes the ground under the four wheels and lays the car on the plane they give, so it follows
// slopes and kerbs. The frente flag only changes the object's name.
Ref<SceneObject> Blitz::PorViatura(Vec2 posto, bool frente) {
    if (!m_Moldes) return nullptr;
    const float yaw = Lugar->Rumo - Lugar->AnguloDasViaturas * float(Lugar->Lado);
    const Quat plano = Quat::euler(0, yaw, 0);
    const Vec3 f = plano.forward(), r = plano.right();
    const Vec3 base = Lugar->Mundo(posto);
    const Vec3 fd = NoChao(base + f * k_EixoDaFrente + r * k_Bitola, posto.y);
    const Vec3 fe = NoChao(base + f * k_EixoDaFrente - r * k_Bitola, posto.y);
    const Vec3 td = NoChao(base - f * k_EixoDeTras + r * k_Bitola, posto.y);
    const Vec3 te = NoChao(base - f * k_EixoDeTras - r * k_Bitola, posto.y);
    const Vec3 dianteira = (fd + fe) * 0.5f, traseira = (td + te) * 0.5f;
    // a runs from the rear axle to the front one, c from the left wheels to the right; their cross
    // product is the ground's normal.
    const Vec3 a = dianteira - traseira, c = (fd + td) * 0.5f - (fe + te) * 0.5f;
    // Left-handed axes: forward by right gives up.
    const Vec3 n = cross(a, c);
    Quat rotacao = plano;
    // The tilt is used only when the normal is not near zero and leans less than 60 degrees from
    // upright (n.y above half its length). Otherwise one bad probe could tip the car over, so it
    // keeps the flat heading.
    if (n.lengthSquared() > 0.0001f && n.y > 0.5f * n.length()) rotacao = Quat::look(a.normalized(), n.normalized());
    // The factor is k_EixoDeTras / (k_EixoDeTras + k_EixoDaFrente) = 2.029 / 3.403, which puts the
    // origin back between the axles where base lies. With the front axle 0.30 higher than the
    // rear, the origin rises about 0.18. Change it together with the axle constants.
    const Vec3 posicao = traseira + a * 0.5962387f;
    const Ref<SceneObject> viatura = m_Moldes->NovaViatura(posicao, rotacao, transform());
    if (!viatura) return nullptr;
    viatura->setName("Viatura da blitz " + Lugar->Id + (frente ? " (frente)" : " (tras)"));
    Ligar(viatura);
    return viatura;
}

// Reuses the vehicle's light component or adds one. m_Giroflex remembers what this block lit, so
// onDestroy can remove it from the shared list.
void Blitz::Ligar(const Ref<SceneObject>& veiculo) {
    Ref<GiroflexDaViatura> giroflex = veiculo->get<GiroflexDaViatura>();
    if (!giroflex) giroflex = veiculo->add<GiroflexDaViatura>();
    giroflex->Ligado = true;
    m_Giroflex.push_back(giroflex);
    auto& extras = *SistemaDeGiroflex::Extras;
    // The list is shared beyond this block, so a light already in it is not added twice.
    if (std::ranges::find(extras, giroflex) == extras.end()) extras.push_back(giroflex);
}

// Takes the light out of both lists but leaves the component and its Ligado flag alone. After this
// onDestroy no longer touches that vehicle's light; a null vehicle or one without a light is
// ignored.
void Blitz::Desligar(const Ref<SceneObject>& veiculo) {
    const Ref<GiroflexDaViatura> giroflex = veiculo ? veiculo->get<GiroflexDaViatura>() : nullptr;
    if (!giroflex) return;
    std::erase(*SistemaDeGiroflex::Extras, giroflex);
    std::erase(m_Giroflex, giroflex);
}

// The role travels as an int because the header only forward-declares PolicialDaBlitz, and a
// nested enum cannot be named through that.
Ref<PolicialDaBlitz> Blitz::PorPolicial(Vec2 posto, float rumo, int papel) {
    if (!m_Moldes || !m_Moldes->Parado()) return nullptr;
    const Vec3 posicao = NoChao(Lugar->Mundo(posto), posto.y);
    const Ref<SceneObject> corpo = m_Moldes->NovoPolicial(posicao, Quat::euler(0, rumo, 0), transform());
    if (!corpo) return nullptr;
    const auto funcao = PolicialDaBlitz::Papel(papel);
    std::string_view nome = funcao == PolicialDaBlitz::Papel::Abordagem ? "Abordagem"
                            : funcao == PolicialDaBlitz::Papel::Radio   ? "Radio"
                                                                        : "Vigia";
    corpo->setName(fmt::format("Policial da blitz {} ({})", Lugar->Id, nome));
    const Ref<PolicialDaBlitz> policial = corpo->add<PolicialDaBlitz>();
    policial->Iniciar(m_Moldes, funcao, posicao, rumo);
    policial->AoSerAtingido = PolicialDaBlitz::AoAtingir(this, &Blitz::AoAtingirPolicial);
    KelsaVeiculos::SonoPorDistancia::Registrar(std::make_unique<PolicialEmRepouso>(policial));
    return policial;
}

void Blitz::PorMotos() {
    if (!ZavivuvAzuv::MontagemDaMotoPolicial::Disponivel()) return;
    const Quat yaw = Quat::euler(0, Lugar->Rumo - 8.0f * float(Lugar->Lado), 0);
    // The bikes stand half a metre inside Borda but never closer than 2.1 to the centre line:
    // Borda 3.2 gives 2.7, Borda 2 gives 2.1. The second bike sits 0.35 further out.
    const float l = math::max(Lugar->Borda - 0.5f, 2.1f);
    const Pose a{NoChao(Lugar->Mundo(17, l), l), yaw};
    const Pose b{NoChao(Lugar->Mundo(20.5f, l + 0.35f), l + 0.35f), yaw};
    Ref<ZavivuvAzuv::MotoDaPolicia> motoA, motoB;
    // On failure m_Motos stays empty. Even on success each bike is checked before its light goes
    // on.
    if (!ZavivuvAzuv::MontagemDaMotoPolicial::NovaDupla("blitz " + Lugar->Id, motoA, motoB, this, a, b)) return;
    m_Motos = {motoA, motoB};
    for (const auto& moto : m_Motos)
        if (moto) Ligar(moto->object());
}

// Every frame

void Blitz::onUpdate() {
    if (m_Estado == Estado::Montando) return;
    const float agora = Time::now();
    if (m_Radio && agora >= m_ProximoRadio) {
        // A closed block keeps the radio lowered and checks again each second. In other states it
        // alternates between 3.5 to 6 s raised and 6 to 12 s lowered.
        if (m_Estado == Estado::Encerrada) {
            m_Radio->QuerRadio = 0;
            m_ProximoRadio = agora + 1;
        } else {
            const bool liga = m_Radio->QuerRadio < 0.5f;
            m_Radio->QuerRadio = liga ? 1.0f : 0.0f;
            m_ProximoRadio = agora + (liga ? Random::range(3.5f, 6.0f) : Random::range(6.0f, 12.0f));
        }
    }
    if (agora >= m_Proximo) {
        // Set before Passo, because Passo may push it further out when the player is far away.
        m_Proximo = agora + 0.1f;
        Passo();
    }
}

void Blitz::Passo() {
    const SituacaoDoJogador s = VeiculoDoJogador::Ler();
    if (!s.TemJogador) return;
    const Vec2 local = Lugar->Local(s.Posicao);
    const float d = GerenteDaBlitz::Horizontal(s.Posicao, Lugar->Ponto);
    // Beyond 140 m nothing in the approach can change quickly, so the next step waits 0.33 s
    // instead of 0.1 s.
    if (m_Estado == Estado::Vigiando && d > 140) m_Proximo = Time::now() + 0.33f;

    // Past 50 m the target is null, which also clears an earlier one, so the officers stop
    // following him.
    const Ref<SceneObject> alvo = d < 50 ? s.Personagem : nullptr;
    if (m_Guarda) m_Guarda->Olhar = alvo;
    if (m_Radio) m_Radio->Olhar = alvo;
    if (m_Estado == Estado::Fuga) return;
    if (m_Abordagem) m_Abordagem->Olhar = alvo;

    if (m_Estado == Estado::Abordando)
        Acompanhar(s);
    else if (m_Estado == Estado::Vigiando)
        Vigiar(s, local.x, local.y, d);
}

void Blitz::Vigiar(const SituacaoDoJogador& s, float x, float y, float d) {
    // During a chase the approach is not judged and its flags stay as they are. A player within 90
    // m who is not being arrested goes to Procurado instead.
    if (ZavivuvAzuv::CoordenadorDaPolicia::Perseguindo()) {
        if (d < 90 && !ZavivuvAzuv::Captura::Prendendo()) Procurado(s, d);
        return;
    }
    const bool naZona = Lugar->LatMinima <= y && y <= Lugar->LatMaxima && k_InicioDaAproximacao <= x && x <= 45;
    const float agora = Time::now();
    if (!naZona) {
        m_LogouTrava = false;
        // Leaving the zone is only held against a rider who had entered the stopping area. Once
        // told to pull over he still gets 5 s or 70 m before it counts as escape.
        if (!m_EntrouNaZona || s.APe) {
            ZerarAproximacao();
        } else if (!m_Chamado) {
            Passou("saiu pela lateral");
        } else if (d > 70 || agora - m_ChamadoEm > 5) {
            Fuga("saiu da blitz sem parar");
        }
        return;
    }
    if (s.APe) {
        // Getting off after entering keeps m_EntrouNaZona, so dismounting does not wipe the
        // approach. The standstill timer does start again.
        if (!m_EntrouNaZona) ZerarAproximacao();
        m_ParadoDesde = -1;
        return;
    }
    // With unit vectors, above 0.5 means heading within 60 degrees of the place's direction.
    const bool aoLongo = dot(s.Frente, Lugar->Frente) > 0.5f;
    if (m_Gerente && m_Gerente->Liberado(*Lugar)) {
        ZerarAproximacao();
        return;
    }
    std::string motivo;
    if (!GerenteDaBlitz::PodeAbordar(motivo)) {
        // Logged once per visit: only leaving the zone clears m_LogouTrava, otherwise the line
        // would repeat at each step.
        if (!m_LogouTrava) {
            m_LogouTrava = true;
            Log::info("[Blitz] {}: jogador de {} na blitz, mas nao aborda ({}).", Lugar->Id, s.NomeDoVeiculo(), motivo);
        }
        std::string semPolicia;
        if (GerenteDaBlitz::EmAulaDaAutoescola() && GerenteDaBlitz::PoliciaNoAr(semPolicia))
            AcenarParaAAula(s, x, aoLongo);
        else
            ZerarAproximacao();
        return;
    }

    if (x >= k_InicioDaZona) {
        // Being called over moves the end from 20 to 40. A slow rider at x = 25 gets the call from
        // Passou and may still stop before 40; past that, Passou runs again and becomes Fuga.
        const float fim = m_Chamado ? k_FimDaZonaChamado : k_FimDaZona;
        if (x > fim) {
            if (m_EntrouNaZona) Passou("passou direto");
            return;
        }
        if (!m_EntrouNaZona) {
            m_MaxKmh = 0;
            // A vehicle crossing or coming the wrong way is ignored unless it crawls.
            if (aoLongo || s.Kmh < 8)
                m_EntrouNaZona = true;
            else
                return;
        }
        // The peak speed since entering, not the current one, decides in Passou whether he ran
        // through.
        m_MaxKmh = math::max(m_MaxKmh, s.Kmh);
        if (m_Abordagem) {
            m_Abordagem->VirarParaOAlvo = true;
            m_Abordagem->QuerPare = s.Kmh > 5 ? 1.0f : 0.0f;
        }
        if (s.Kmh < 5) {
            // A negative m_ParadoDesde means he is moving. The first step under 5 km/h stamps the
            // time, and Abordar follows once he has stayed under it for a full second.
            if (m_ParadoDesde < 0) {
                m_ParadoDesde = agora;
                m_ProximoAviso = agora + 2.2f;
                KelsaTrabalhos::AvisoDeAcao::Segurar("PARADO. AGUARDE O POLICIAL", 2);
            }
            if (agora - m_ParadoDesde >= 1) Abordar(s);
            return;
        }
        // Any step at 5 km/h or more restarts that second, so rolling slowly through does not add
        // up to a stop.
        m_ParadoDesde = -1;
        if (agora >= m_ProximoAviso && s.Kmh > 8) {
            m_ProximoAviso = agora + 2.2f;
            KelsaTrabalhos::AvisoDeAcao::Segurar(m_Chamado                           ? "ENCOSTE O VEÍCULO! PARE AGORA!"
                                                 : Lugar->Tipo == TipoDeVia::Rodovia ? "ENCOSTE NO ACOSTAMENTO E PARE"
                                                                                     : "PARE AO LADO DO POLICIAL",
                                                 2.4f);
        }
        return;
    }

    if (m_EntrouNaZona) {
        // He entered and is now back before the area. Only being past -30 at more than 20 km/h
        // counts as turning round to flee; a slower retreat keeps the approach open.
        if (x < -30 && s.Kmh > 20) Fuga(fmt::format("deu meia-volta na blitz a {} km/h", math::roundToInt(s.Kmh)));
        return;
    }
    if (!aoLongo) {
        ZerarAproximacao();
        return;
    }
    // Faster riders are warned earlier: at 100 km/h from 90 m, at 40 km/h from the 48 m minimum,
    // since 0.9 * 40 is only 36.
    const float aviso = math::max(48.0f, 0.9f * s.Kmh);
    if (x > -aviso && agora >= m_ProximoAviso) {
        m_ProximoAviso = agora + 2.2f;
        KelsaTrabalhos::AvisoDeAcao::Segurar("BLITZ POLICIAL À FRENTE: REDUZA E PARE", 2.4f);
    }
    if (x > k_DistanciaDoPare && m_Abordagem && !m_Acenando) {
        m_Abordagem->QuerPare = 1;
        m_Abordagem->VirarParaOAlvo = true;
    }
    if (x > -40 && !m_Apitou) {
        if (m_Abordagem && m_Moldes) m_Abordagem->Apitar(m_Moldes->ApitoCurto());
        // Set even when no officer could whistle; ZerarAproximacao arms it again for the next
        // approach.
        m_Apitou = true;
    }
}

// Decides between one more chance and a chase. A peak of 18 km/h earns a call to pull over, a peak
// of 30 is escape at once, and so is any second pass, because m_Chamado is already set.
void Blitz::Passou(std::string_view motivo) {
    if (m_MaxKmh >= 25 || m_Chamado) {
        Fuga(fmt::format("furou a blitz ({}, {} km/h)", motivo, math::roundToInt(m_MaxKmh)));
        return;
    }
    m_Chamado = true;
    m_ChamadoEm = Time::now();
    // Holds back the next warning from Vigiar so the 3 s message is not replaced as soon as it
    // appears.
    m_ProximoAviso = Time::now() + 2.8f;
    KelsaTrabalhos::AvisoDeAcao::Segurar("ENCOSTE O VEÍCULO! PARE AGORA!", 3);
    if (m_Abordagem) {
        if (m_Moldes) m_Abordagem->Apitar(m_Moldes->ApitoDuplo());
        m_Abordagem->QuerPare = 1;
    }
    Log::info("[Blitz] {}: jogador {} devagar ({} km/h): mandou encostar.", Lugar->Id, motivo,
              math::roundToInt(m_MaxKmh));
}

void Blitz::ZerarAproximacao() {
    m_EntrouNaZona = m_Chamado = m_Apitou = m_AvisouAula = false;
    m_MaxKmh = 0;
    m_ParadoDesde = -1;
    // While m_Acenando is set the officer's pose belongs to the wave, so the reset leaves him
    // alone and clears only the flags.
    if (m_Abordagem && !m_Acenando) {
        m_Abordagem->QuerPare = 0;
        m_Abordagem->QuerAceno = 0;
        m_Abordagem->VirarParaOAlvo = false;
    }
}

void Blitz::AcenarParaAAula(const SituacaoDoJogador& s, float x, bool aoLongo) {
    // Outside x from -45 to 20, against the road's direction or on foot, there is nobody to wave
    // through, so the approach is reset.
    if (!(-45 < x && x < 20 && aoLongo && !s.APe)) {
        ZerarAproximacao();
        return;
    }
    // With both flags down, Vigiar will not read the learner driving on as running the block.
    m_EntrouNaZona = m_Chamado = false;
    m_ParadoDesde = -1;
    if (m_Abordagem && !m_Acenando) {
        m_Abordagem->QuerPare = 0;
        m_Abordagem->QuerAceno = 1;
        m_Abordagem->VirarParaOAlvo = true;
    }
    if (!m_AvisouAula) {
        m_AvisouAula = true;
        KelsaTrabalhos::AvisoDeAcao::Segurar("BLITZ: AULA DA AUTOESCOLA, PODE SEGUIR", 2.6f);
        Log::info("[Blitz] {}: aluno da autoescola ({}) passando: policial acena, pode seguir.", Lugar->Id,
                  s.NomeDoVeiculo());
    }
}

// The panel belongs to the manager, so its being there is not enough: m_PainelMeu says whether
// this block is the one using it.
bool Blitz::PainelAberto() const {
    return m_PainelMeu && m_Gerente && m_Gerente->Painel;
}

void Blitz::onDestroy() {
    // Another block may have taken the slot since, so it is cleared only when it still points
    // here.
    if (*s_Abordando == Ref(this)) *s_Abordando = nullptr;
    for (const auto& giroflex : m_Giroflex) std::erase(*SistemaDeGiroflex::Extras, giroflex);
    m_Giroflex.clear();
    // Must come before m_PainelMeu is cleared, because PainelAberto depends on it.
    if (PainelAberto()) m_Gerente->Painel->Fechar();
    m_PainelMeu = false;
}

} // namespace KelsaBlitz
