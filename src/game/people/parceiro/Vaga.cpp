/*
 * Probes the scene outward from the point that Desmanche gives and returns an empty Vaga when
 * nothing fits. AcharVaga first asks AcharVagaDentro, which casts for the longest way out, takes
 * its narrowest slice as the gate, checks a clear approach from the street and then scores a grid
 * of spots inside. Success there also fills m_Entrada with the route in. Otherwise the reason is
 * logged and AcharVaga searches rings of open ground around the same point.
 */
#include "game/crime/MissaoDaXJ6.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/vehicles/GaragemDoJogador.h"

// Where the partner parks the player's bike at the chop shop: inside its walled yard, through the gate, when the
// casts find one; else on open ground near it, facing the nearest street. The yard's layout is known only by casting.

namespace KelsaParceiro {

using KelsaMapa::RedeDeRuas;
using KelsaVeiculos::GaragemDoJogador;

namespace {

Vec3 Direcao(float graus) {
    return Quat::angleAxis(graus, Vec3::up()) * Vec3::forward();
}

Vec3 DireitaDe(Vec3 d) {
    return cross(Vec3::up(), d).normalized();
}

// Heading in degrees from 0 up to 360, measured from +z towards +x: a target along +x gives 90,
// one along -x gives -90 and so 270. Points that coincide in the plane give 0.
float RumoDe(Vec3 de, Vec3 para) {
    const Vec3 d = (para - de).flat();
    if (d.lengthSquared() < 1e-8f) return 0;
    const float r = std::atan2(d.x, d.z) * math::kRadToDeg;
    return r < 0 ? r + 360 : r;
}

/// Flat distance from a point to a segment.
float DoSegmento(Vec3 p, Vec3 a, Vec3 b) {
    return ParceiroDoJogador::Plano(p - RedeDeRuas::ProjetarNoSegmento(p, a, b));
}

std::string Texto(Vec3 v, int casas) {
    return casas == 0 ? fmt::format("({:.0f}, {:.0f}, {:.0f})", v.x, v.y, v.z)
                      : fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

} // namespace

bool ParceiroDoJogador::NaoAchouDentro(const std::string& motivo) {
    Log::info("[Parceiro] vaga dentro do desmanche nao achada: {}. Fica a vaga de fora.", motivo);
    return false;
}

ParceiroDoJogador::Vaga ParceiroDoJogador::AcharVaga() {
    // Clearing first means that m_Entrada stays empty unless the search inside the yard succeeds.
    m_Entrada.clear();
    Vec3 c;
    if (!Desmanche(c)) return {};
    if (Vaga dentro = AcharVagaDentro(c); dentro.achou) return dentro;
    Vec3 s = c;
    RedeDeRuas* rede = RedeDeRuas::Atual();
    if (!rede || !rede->PontoMaisProximo(c, 120, s)) s = c;
    const Ref<GaragemDoJogador> garagem = GaragemDoJogador::Instancia();
    const float raios[] = {10, 8, 12, 14, 17, 21, 25};
    for (int i = 0; i < 7; ++i) {
        // melhor and nota start afresh on each ring, so the first ring in the order of raios with
        // a fitting spot ends the search. Within it the spot nearest to s wins.
        Vaga melhor;
        float nota = std::numeric_limits<float>::infinity();
        for (int k = 0; k < 16; ++k) {
            Vec3 chao;
            if (!ChaoAndavel(c + Direcao(22.5f * float(k)) * raios[i], c.y, chao) || std::abs(chao.y - c.y) > 1.5f)
                continue;
            if (garagem && garagem->ZonaQueContem(chao)) continue;
            const float rumo = RumoDe(chao, s);
            if (!CabeAMoto(chao, Quat::angleAxis(rumo, Vec3::up()))) continue;
            const float n = 3 * float(i) + Plano(chao - s);
            if (n < nota) {
                nota = n;
                melhor = {true, chao, rumo};
            }
        }
        if (melhor.achou) return melhor;
    }
    // Last resort: the first heading with walkable ground at 8 m is taken, without the tests for
    // height, garage zone and room for the bike.
    for (int k = 0; k < 16; ++k) {
        Vec3 chao;
        if (!ChaoAndavel(c + Direcao(22.5f * float(k)) * 8, c.y, chao)) continue;
        Log::info("[Parceiro] vaga do desmanche sem folga para a moto: usei o chao a 8 m ({:.0f}, {:.0f}, {:.0f}).",
                  chao.x, chao.y, chao.z);
        return {true, chao, RumoDe(chao, s)};
    }
    Log::warning("[Parceiro] nenhuma vaga perto do desmanche {}.", Texto(c, 0));
    return {};
}

ParceiroDoJogador::Vaga ParceiroDoJogador::AcharVagaDentro(Vec3 c) {
    const Vec3 o = c + Vec3::up() * 0.7f;
    float livre = -1, yaw = 0;
    Vec3 saida = Vec3::forward();
    for (int k = 0; k < 72; ++k) {
        const float graus = 5.0f * float(k);
        const Vec3 d = Direcao(graus);
        const Vec3 lado = DireitaDe(d) * 0.8f;
        // The shortest of three parallel casts counts, so a gap that only the middle one slips
        // through does not pass for a way out.
        const float f = std::min({Livre(o, d, 40, 0.3f), Livre(o + lado, d, 40, 0.3f), Livre(o - lado, d, 40, 0.3f)});
        if (f > livre) {
            livre = f;
            yaw = graus;
            saida = d;
        }
    }
    if (livre < k_DistanciaDaVaga) {
        NaoAchouDentro(fmt::format("nenhuma saida larga por 10 m (a mais livre: {:.1f} m a {:.0f} graus)", livre, yaw));
        return {};
    }
    const Vec3 direita = DireitaDe(saida);
    float portao = -1, largura = std::numeric_limits<float>::infinity();
    for (float e = 3; e <= livre - 0.5f; e += 0.5f) {
        const Vec3 p = o + saida * e;
        const float w = Livre(p, direita, 8, 0.2f) + Livre(p, -direita, 8, 0.2f);
        // A later slice must be at least 5 cm narrower to replace the kept one, so along an even
        // passage the near end stays: of widths 9.0, 6.0 and 5.97 m, the 6.0 m slice is the gate.
        if (portao < 0 || w <= largura - 0.05f) {
            portao = e;
            largura = w;
        }
    }
    if (portao < 0 || largura > 7.5f) {
        NaoAchouDentro(
            fmt::format("saida a {:.0f} graus sem portao (nada estreita: {:.1f} m)", yaw, portao < 0 ? 0.0f : largura));
        return {};
    }
    Vec3 g;
    if (!ChaoAndavel(c + saida * portao, c.y, g)) {
        NaoAchouDentro(fmt::format("portao a {:.0f} graus, {:.1f} m do ponto: sem chao nele", yaw, portao));
        return {};
    }
    RedeDeRuas* rede = RedeDeRuas::Atual();
    bool chegada = false;
    Vec3 q, s;
    // The turns fan out from straight ahead, so the least bent approach wins. q and s keep their
    // values after the break and become the outer part of the route.
    for (const float giro : {0.0f, 20.0f, -20.0f, 35.0f, -35.0f, 50.0f, -50.0f, 65.0f, -65.0f}) {
        const Vec3 v = Quat::angleAxis(giro, Vec3::up()) * saida;
        if (!ChaoAndavel(g + v * 3, c.y, q)) continue;
        if (!LivreEntre(g, q, 0.5f) || !rede || !rede->PontoMaisProximo(q + v * 3, 8, s)) continue;
        if (!LivreEntre(q, s, 0.5f)) continue;
        chegada = true;
        break;
    }
    if (!chegada) {
        NaoAchouDentro(fmt::format("portao a {:.0f} graus: nenhuma chegada livre da rua ate ele", yaw));
        return {};
    }
    // These counts feed the failure log. Spots dropped for being near the gate or tight at the
    // side are not counted, so the four reasons can add up to less than tentados.
    int tentados = 0, semChao = 0, noCorredor = 0, naoCabe = 0, tapado = 0;
    Vaga melhor;
    float nota = std::numeric_limits<float>::infinity();
    for (float x = -9; x <= 9; x += 0.5f)
        for (float z = -9; z <= 9; z += 0.5f) {
            const Vec3 deslocamento{x, 0, z};
            const float r = deslocamento.length();
            // The dot product keeps spots on the yard side of the gate: with portao at 7 m,
            // anything more than 5.5 m along the exit is dropped.
            if (r < 6 || r > 9 || dot(deslocamento, saida) > portao - 1.5f) continue;
            ++tentados;
            Vec3 vaga;
            if (!ChaoAndavel(c + deslocamento, c.y, vaga) || std::abs(vaga.y - c.y) > 0.6f) {
                ++semChao;
                continue;
            }
            // A bike closer than 2.2 m to the line from the centre to the gate would stand in the
            // way in.
            if (DoSegmento(vaga, c, g) <= 2.2f) {
                ++noCorredor;
                continue;
            }
            if (Plano(vaga - g) <= 2) continue;
            const float rumo = RumoDe(g, vaga);
            const Quat giro = Quat::angleAxis(rumo, Vec3::up());
            if (!CabeAMoto(vaga, giro)) {
                ++naoCabe;
                continue;
            }
            const Vec3 frente = giro * Vec3::forward();
            const Vec3 alto = vaga + Vec3::up() * 0.7f;
            if (!LivreEntre(g, vaga, 0.45f) || Livre(alto, frente, 2.5f, 0.35f) < 2) {
                ++tapado;
                continue;
            }
            const Vec3 lado = DireitaDe(frente);
            const float folga = std::min(Livre(alto, lado, 4, 0.2f), Livre(alto, -lado, 4, 0.2f));
            if (folga < 0.6f) continue;
            // The lowest score wins, which favours spots beside a wall: 8 m out with 0.8 m at the
            // tighter side scores 1.1 and beats 7 m out with 1.5 m, which scores 1.5.
            const float n = 0.3f * std::abs(r - 7) + folga;
            if (n < nota) {
                nota = n;
                melhor = {true, vaga, rumo};
            }
        }
    if (melhor.achou) {
        // The order runs from the street inward: street, outside the gate, gate, spot.
        m_Entrada = {s, q, g, melhor.lugar};
        Log::info("[Parceiro] vaga DENTRO do desmanche: portao a {:.0f} graus ({:.1f} m do ponto, {:.1f} m de "
                  "largura), rua em frente {}, vaga {} a {:.1f} m do ponto.",
                  yaw, portao, largura, Texto(s, 0), Texto(melhor.lugar, 1), Plano(melhor.lugar - c));
        return melhor;
    }
    NaoAchouDentro(fmt::format("portao a {:.0f} graus ({:.1f} m do ponto, {:.1f} m de largura), rua {}: nenhum lugar "
                               "entre {} (sem chao {}, no corredor {}, nao cabe {}, caminho tapado {})",
                               yaw, portao, largura, Texto(s, 0), tentados, semChao, noCorredor, naoCabe, tapado));
    return {};
}

} // namespace KelsaParceiro
