// The index and middle fingers hooked on the lever blades of a hand held by contact: for each, the knuckle angle at
// which the middle joint, closing until the finger first touches the blade, touches it at the aimed pad height. The
// search is spread over frames within the budget, its hook checked every frame, re-fitted nearby when the lever or the
// hand moved a little, and searched afresh when that fails. Also the hand's own finger work, with the lever's stop on
// the ring and little fingers round the grip.

#include "game/bike/hands/DedosDoPiloto.h"

namespace KelsaBikeIntegration {

using DedosDoPiloto = ManetesDaMoto::DedosDoPiloto;

Static<int> ManetesDaMoto::PontosDaBase{k_PontosDaBase};
Static<float> ManetesDaMoto::AlturaDaPolpaNaLamina{k_AlturaDaPolpaNaLamina};
Static<float> ManetesDaMoto::PontaSobreOMeioNaLamina{k_PontaSobreOMeioNaLamina};
Static<float> ManetesDaMoto::PolpaNaFalange{k_PolpaNaFalange};
Static<float> ManetesDaMoto::DescidaNoAperto{k_DescidaNoAperto};
Static<bool> ManetesDaMoto::AlturaNaPolpa{false};
Static<bool> ManetesDaMoto::Depurar{false};

// Poses a finger against the blade, with the last joint following the middle one by a fixed ratio,
// and returns the clearance beyond FolgaDaPele. It also leaves m_FolgaDoOsso, m_MenorNaLamina and
// m_PontoDoToque for this pose, which callers read before the next trial replaces them.
float ManetesDaMoto::GapDoGancho(int mao, int o, float a0, float a1) {
    Cadeia(o, a0, a1, *PontaSobreOMeioNaLamina * a1);
    m_MenorNaLamina = std::numeric_limits<float>::max();
    for (int j = 0; j < 3; ++j) m_FolgaDoOsso[j] = PeleNaLamina(mao, o + j);
    return m_MenorNaLamina - *FolgaDaPele;
}

// m_P and m_R are indexed by joint and not by finger, so this must follow the GapDoGancho call for
// the same finger.
Vec3 ManetesDaMoto::PolpaDoGancho(int o) const {
    return m_P[2] + m_R[2] * (m_Dedos->Seg[o + 2] * *PolpaNaFalange);
}

// Signed height along cima from q, taken at the pad or at the point of contact according to
// AlturaNaPolpa.
float ManetesDaMoto::AlturaDoGancho(int o, Vec3 q, Vec3 cima) const {
    return dot((*AlturaNaPolpa ? PolpaDoGancho(o) : m_PontoDoToque) - q, cima);
}

// Closes the middle joint from straight, with the knuckle held at a0, until the finger first
// touches the blade. livre must be the positive gap at zero bend. Without contact it returns the
// full bend, which TentarBase takes as no hook.
float ManetesDaMoto::PrimeiroToqueDoMeio(int mao, int o, float a0, float livre, float dica) {
    const float maximo = (*FlexaoDoDedo).y;
    float passo = maximo / float(math::max(*VarreduraDoContato, 1));
    float baixo = 0;
    // A hint shortens the sweep: 50 starts at 38 and goes on in steps of 6. If the finger already
    // touches there, the first contact lies earlier and the full sweep from zero is kept.
    if (dica > 12) {
        const float t = math::min(dica - 12, maximo);
        const float g = GapDoGancho(mao, o, a0, t);
        if (g > 0) {
            baixo = t;
            livre = g;
            passo = 6;
        }
    }
    float alto = math::min(maximo, baixo + passo);
    float tocando = GapDoGancho(mao, o, a0, alto);
    while (tocando > 0) {
        if (alto >= maximo - 1e-4f) return maximo;
        baixo = alto;
        livre = tocando;
        alto = math::min(maximo, alto + passo);
        tocando = GapDoGancho(mao, o, a0, alto);
    }
    for (int i = 0; i < *PassosDoContato; ++i) {
        const float meio = (baixo + alto) * 0.5f;
        const float g = GapDoGancho(mao, o, a0, meio);
        if (g > 0) {
            baixo = meio;
            livre = g;
        } else {
            alto = meio;
            tocando = g;
        }
    }
    // Interpolates between the last clear and the first touching angle by their gaps, which gains
    // precision without more trials.
    return baixo + (alto - baixo) * math::clamp01(livre / math::max(livre - tocando, 1e-6f));
}

// Tests one knuckle angle. On true, a1 is the middle joint's bend at first contact and altura the
// height of that contact. On false, neither output should be used, as a1 may already have been
// written.
bool ManetesDaMoto::TentarBase(int mao, int o, float a0, float dica, Vec3 q, Vec3 cima, Vec3 frente, float& altura,
                               float& a1) {
    altura = 0;
    a1 = 0;
    const float livre = GapDoGancho(mao, o, a0, 0);
    // Straight, it already touches.
    if (livre <= 0) return false;
    a1 = PrimeiroToqueDoMeio(mao, o, a0, livre, dica);
    if (a1 >= (*FlexaoDoDedo).y - 0.01f) return false;
    // The search ended on some other trial angle, so the finger is posed again at a1 before the
    // touch point and bone clearances are read.
    GapDoGancho(mao, o, a0, a1);
    // A touch on the grip's side of the blade, or not with the last phalanx, is no hook.
    if (dot(m_PontoDoToque - q, frente) < 0) return false;
    if (m_FolgaDoOsso[2] > m_MenorNaLamina + k_PontaNoToque) return false;
    // The hook is also refused when any of its bones goes deeper into the grip than FolgaDaPele.
    if (m_TemManopla[mao])
        for (int j = 0; j < 3; ++j)
            if (PeleNaManopla(mao, o + j) < -*FolgaDaPele) return false;
    altura = AlturaDoGancho(o, q, cima);
    return true;
}

// Starts a search from nothing for the lever angle given. With soltaODedo false the finger keeps
// its present hook, still valid, while the search looks for a better one.
void ManetesDaMoto::ComecarABusca(int mao, int dedo, float graus, bool soltaODedo) {
    if (soltaODedo) m_Valido[5 * mao + dedo] = false;
    // Only the index and middle fingers have slots, two a hand: hand 1 with finger 2 is slot 3.
    BuscaDoGancho& b = m_Busca[2 * mao + dedo - 1];
    b = BuscaDoGancho{};
    b.Ativa = true;
    b.Graus = graus;
    b.A1 = (*FlexaoDoDedo).y;
}

// Refines only a hook that was found but misses the aimed height by more than the tolerance.
// Otherwise the search is over, with or without a result.
void ManetesDaMoto::DepoisDaVarredura(BuscaDoGancho& b, float passoDaVarredura) const {
    if (b.Achou && math::abs(b.H - *AlturaDaPolpaNaLamina) > k_ToleranciaDoGancho) {
        b.PassoDoRefino = passoDaVarredura;
        b.Fase = 2;
        b.Passo = 0;
    } else {
        b.Fase = 3;
    }
}

// Advances the search by at most one knuckle angle, with all progress kept in b, so it can stop
// and resume in another frame. Phase 0 sweeps the range, phase 1 halves an interval that holds the
// aim, phase 2 refines round the best hook, and phase 3 is finished.
void ManetesDaMoto::PassoDaBusca(int mao, int o, BuscaDoGancho& b, Vec3 q, Vec3 cima, Vec3 frente) {
    const float alvo = *AlturaDaPolpaNaLamina;
    const float baixo = -*AberturaDoDedo, alto = (*FlexaoDoDedo).x / 2;
    float h = 0, a1 = 0;
    const auto tentar = [&](float a0) {
        const bool valido = TentarBase(mao, o, a0, -1, q, cima, frente, h, a1);
        // The best hook of all phases is kept here, so a later phase that fails cannot lose it.
        if (valido && math::abs(h - alvo) < math::abs(b.H - alvo)) {
            b.A0 = a0;
            b.A1 = a1;
            b.H = h;
            b.Achou = true;
        }
        return valido;
    };
    const int n = math::max(*PontosDaBase, 2);
    const float passoDaVarredura = (alto - baixo) / float(n);
    if (b.Fase == 0) {
        // The sweep has n + 1 points, both ends included: from -10 to 30 with n = 4 it tries -10,
        // 0, 10, 20 and 30.
        const float a0 = baixo + (alto - baixo) * math::clamp01(float(b.Passo) / float(n));
        const bool valido = tentar(a0);
        // The aim lies between this point and the last.
        if (valido && b.AntesValido && (h - alvo) * (b.HAntes - alvo) <= 0) {
            b.Baixo = b.BaseAntes;
            b.Alto = a0;
            b.Fase = 1;
            b.Passo = 0;
            return;
        }
        b.BaseAntes = a0;
        b.HAntes = valido ? h : 0;
        b.AntesValido = valido;
        if (++b.Passo > n) DepoisDaVarredura(b, passoDaVarredura);
    } else if (b.Fase == 1) {
        if (b.Passo >= *PassosDoContato - 1) {
            DepoisDaVarredura(b, passoDaVarredura);
            return;
        }
        const float a0 = (b.Baixo + b.Alto) * 0.5f;
        // A midpoint without a hook breaks the interval, so the search goes on from the best one
        // so far.
        if (!tentar(a0)) {
            DepoisDaVarredura(b, passoDaVarredura);
            return;
        }
        ++b.Passo;
        // HAntes belongs to the low end and is not updated here, as only the side of the aim it
        // lies on matters. A midpoint on the same side replaces the low end.
        if ((h - alvo) * (b.HAntes - alvo) > 0)
            b.Baixo = a0;
        else
            b.Alto = a0;
        if (b.Passo >= *PassosDoContato - 1) DepoisDaVarredura(b, passoDaVarredura);
    } else if (b.Fase == 2) {
        // Tries go in pairs round the best hook, halving the step before each pair: a sweep step
        // of 8 gives -4 and +4, then -2 and +2.
        if (b.Passo % 2 == 0) {
            b.PassoDoRefino *= 0.5f;
            b.CentroDoRefino = b.A0;
        }
        const float a0 =
            math::clamp(b.CentroDoRefino + (b.Passo % 2 == 0 ? -b.PassoDoRefino : b.PassoDoRefino), baixo, alto);
        tentar(a0);
        if (++b.Passo >= 4) b.Fase = 3;
    }
}

// Makes a pair of angles the finger's current hook and measures it for the values others read. The
// blade must already be placed at the lever angle that fecha and cima belong to.
void ManetesDaMoto::FixarOGancho(int mao, int dedo, float a0, float a1, Vec3 fecha, Vec3 cima, bool daBusca,
                                 bool conferido) {
    const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo, slot = 2 * mao + dedo - 1;
    m_Conferido[k] = conferido;
    m_Flexao[o] = a0;
    m_Flexao[o + 1] = a1;
    m_Flexao[o + 2] = *PontaSobreOMeioNaLamina * a1;
    m_TemCaminho[k] = true;
    Achou(k);
    // The aimed height and zero clearance stand in until the measurement below, and remain if the
    // finger's plane cannot be found.
    m_AlturaDaSolucao[slot] = *AlturaDaPolpaNaLamina;
    m_FolgaVerificada[k] = m_FolgaDoDedo[k] = 0;
    Vec3 q, frente;
    if (!PlanoDoDedo(o, fecha, q, frente)) return;
    GapDoGancho(mao, o, a0, a1);
    m_FolgaVerificada[k] = m_FolgaDoDedo[k] = m_MenorNaLamina;
    const float fechamento = a1 / (*FlexaoDoDedo).y;
    m_Fechamento[slot] = fechamento > 0 ? fechamento : 0;
    m_FolgaNaLamina[slot] = m_FolgaDoOsso[2];
    m_AlturaDaPolpa[slot] = m_AlturaDaSolucao[slot] = AlturaDoGancho(o, q, cima);
    // Only a hook that came from a search updates this height; refits nearby leave it alone.
    if (daBusca) m_AlturaDaBusca[slot] = m_AlturaDaSolucao[slot];
    m_PontoNaLamina[slot] = q;
    m_PolpaNaLamina[slot] = PolpaDoGancho(o);
}

// Poses the stored angles against the blade where it is now. The hook holds if its clearance is
// within tolerance, the last phalanx is at or near the closest point, and the height is accepted.
// The published values change only when it holds.
bool ManetesDaMoto::AindaNaLamina(int mao, int dedo, Vec3 fecha, Vec3 cima) {
    const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo, slot = 2 * mao + dedo - 1;
    Vec3 q, frente;
    if (!PlanoDoDedo(o, fecha, q, frente)) return false;
    const float folga = *FolgaDaPele;
    const float c = GapDoGancho(mao, o, m_Flexao[o], m_Flexao[o + 1]) + folga;
    if (c < folga - k_ToleranciaDoContato || c > folga + k_ToleranciaDoGancho || m_FolgaDoOsso[2] > c + k_PontaNoToque)
        return false;
    const float d = AlturaDoGancho(o, q, cima);
    // While a search runs the height is not tested, so a hook kept in the meantime is not dropped
    // for the very error being searched away.
    if (!m_Busca[slot].Ativa && math::abs(d - *AlturaDaPolpaNaLamina) > AlturaAceita(slot) + 0.0005f) return false;
    m_FolgaNaLamina[slot] = m_FolgaDoOsso[2];
    m_AlturaDaPolpa[slot] = d;
    m_FolgaVerificada[k] = m_FolgaDoDedo[k] = c;
    return true;
}

// Repairs a hook after a small movement: first the same knuckle angle, then one step to either
// side, then up to two halved steps. A failure with tocando true still leaves a usable hook in a0
// and a1, only at an unaccepted height.
int ManetesDaMoto::GanchoPerto(int mao, int dedo, Vec3 fecha, Vec3 cima, float& a0, float& a1, bool& tocando) {
    const int o = 15 * mao + 3 * dedo, slot = 2 * mao + dedo - 1;
    const float aceita = AlturaAceita(slot), alvo = *AlturaDaPolpaNaLamina;
    const float baixo = -*AberturaDoDedo, alto = (*FlexaoDoDedo).x / 2;
    a0 = m_Flexao[o];
    a1 = m_Flexao[o + 1];
    tocando = false;
    Vec3 q, frente;
    if (!PlanoDoDedo(o, fecha, q, frente)) return k_Falhou;
    const float base = a0, meio = a1;
    // Starting from the largest float lets the first neighbour that touches win the comparison
    // below.
    float melhor = std::numeric_limits<float>::max(), h = 0, m = 0;
    if (TentarBase(mao, o, base, meio, q, cima, frente, h, m)) {
        a1 = m;
        tocando = true;
        melhor = h;
        if (math::abs(melhor - alvo) <= aceita) return k_Achou;
    }
    if (!Cabe(k_CustoDoRefino)) return k_Falhou;
    bool algum = tocando;
    for (float passo : {-k_PassoPerto, k_PassoPerto}) {
        const float b = math::clamp(base + passo, baixo, alto);
        if (!TentarBase(mao, o, b, meio, q, cima, frente, h, m)) continue;
        algum = true;
        if (math::abs(h - alvo) < math::abs(melhor - alvo)) {
            melhor = h;
            a0 = b;
            a1 = m;
        }
    }
    tocando = algum;
    if (!algum || math::abs(melhor - alvo) > aceita) return k_Falhou;
    float passo = k_PassoPerto;
    // The hook is already acceptable here, so running out of budget only ends the polishing.
    for (int vez = 0; vez < 2 && math::abs(melhor - alvo) > k_ToleranciaDoGancho && Cabe(k_CustoDoRefino); ++vez) {
        passo *= 0.5f;
        const float b0 = a0, m0 = a1;
        for (float s : {-passo, passo}) {
            const float b = math::clamp(b0 + s, baixo, alto);
            if (TentarBase(mao, o, b, m0, q, cima, frente, h, m) && math::abs(h - alvo) < math::abs(melhor - alvo)) {
                melhor = h;
                a0 = b;
                a1 = m;
            }
        }
    }
    return k_Achou;
}

// Checks both hooks at the lever angle alvo, refits those that no longer hold, and stores them
// only after both have been tried. Either the lever and its hooks all move to alvo, or for lack of
// budget the lever stays where they were made.
void ManetesDaMoto::GanchosDaMao(int mao, float alvo) {
    const DedosDoPiloto& d = *m_Dedos;
    LaminaNoMundo(mao, alvo);
    Vec3 fecha, cima;
    DirecoesDaLamina(mao, alvo, fecha, cima);
    int refazer = 0;
    for (int dedo = 1; dedo <= 2; ++dedo) {
        const int k = 5 * mao + dedo, slot = 2 * mao + dedo - 1;
        m_Refazer[slot] = false;
        // A finger with a running search and no hook to check belongs to ContinuarAsBuscas.
        if (m_Busca[slot].Ativa && !m_Valido[k]) continue;
        if (!d.Completo[k]) {
            m_Valido[k] = false;
        } else if (m_Valido[k]) {
            const int antes = m_Avaliacoes;
            if (AindaNaLamina(mao, dedo, fecha, cima))
                m_Conferido[k] = true;
            else
                refazer += m_Refazer[slot] = true;
            CustoPorParte[4] += m_Avaliacoes - antes;
        } else if (m_SemLimite || Time::frameCount() >= m_EsperaAte[k]) {
            ComecarABusca(mao, dedo, alvo, true);
        }
    }
    if (refazer > 0 && !Cabe(refazer * k_CustoDoPerto)) {
        // The lever stays where the hooks were made.
        m_Pendente[mao] = true;
        m_GrausFinais[mao] = m_GrausDaSolucao[mao];
        // The checks above were made with the blade at alvo, so they do not count when the lever
        // stays elsewhere.
        if (math::abs(m_GrausFinais[mao] - alvo) > 0.01f) m_Conferido[5 * mao + 1] = m_Conferido[5 * mao + 2] = false;
        return;
    }
    for (int dedo = 1; dedo <= 2; ++dedo) {
        const int slot = 2 * mao + dedo - 1;
        if (!m_Refazer[slot]) continue;
        const int antes = m_Avaliacoes;
        bool tocando = false;
        const int r = GanchoPerto(mao, dedo, fecha, cima, m_NovoA0[slot], m_NovoA1[slot], tocando);
        CustoPorParte[5] += m_Avaliacoes - antes;
        // With no contact found the finger is released and searched afresh. If something touched
        // but at the wrong height, that hook is used while the search runs beside it.
        if (r == k_Falhou && !tocando) {
            m_Refazer[slot] = false;
            ComecarABusca(mao, dedo, alvo, true);
        } else if (r == k_Falhou && !m_Busca[slot].Ativa) {
            ComecarABusca(mao, dedo, alvo, false);
        }
    }
    for (int dedo = 1; dedo <= 2; ++dedo) {
        const int slot = 2 * mao + dedo - 1;
        if (m_Refazer[slot]) FixarOGancho(mao, dedo, m_NovoA0[slot], m_NovoA1[slot], fecha, cima, false, true);
    }
    m_GrausDaSolucao[mao] = m_GrausFinais[mao] = alvo;
}

// Spends what is left of the frame's budget on open searches, index before middle. A search that
// does not finish marks the hand as pending and resumes from its stored phase.
void ManetesDaMoto::ContinuarAsBuscas(int mao) {
    const DedosDoPiloto& d = *m_Dedos;
    const float alvo = *AlturaDaPolpaNaLamina;
    for (int dedo = 1; dedo <= 2; ++dedo) {
        const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo, slot = 2 * mao + dedo - 1;
        BuscaDoGancho& b = m_Busca[slot];
        if (!b.Ativa) continue;
        if (!d.Completo[k]) {
            b.Ativa = false;
            continue;
        }
        if (!Cabe(k_CustoDoPasso)) {
            m_Pendente[mao] = true;
            return;
        }
        // The blade is placed at the angle where the search began, even if the lever has moved
        // since, so heights from different frames can be compared.
        LaminaNoMundo(mao, b.Graus);
        Vec3 fecha, cima, q, frente;
        DirecoesDaLamina(mao, b.Graus, fecha, cima);
        if (!PlanoDoDedo(o, fecha, q, frente)) {
            b.Ativa = false;
            m_PorQueFalhou[k] = 5;
            if (!m_Valido[k]) Falhou(k);
            continue;
        }
        const int antes = m_Avaliacoes;
        while (b.Fase < 3 && Cabe(k_CustoDoPasso)) PassoDaBusca(mao, o, b, q, cima, frente);
        CustoPorParte[6] += m_Avaliacoes - antes;
        if (b.Fase < 3) {
            m_Pendente[mao] = true;
            continue;
        }
        const float agora = m_GrausFinais[mao];
        // Trying a found hook again where the lever has moved to costs a search step: without room it waits a frame.
        if (b.Achou && math::abs(agora - b.Graus) > 0.02f && !Cabe(k_CustoDoPasso)) {
            m_Pendente[mao] = true;
            continue;
        }
        b.Ativa = false;
        m_AlturaDaBusca[slot] = b.Achou ? b.H : alvo;
        if (*Depurar) DepurarGancho(mao, dedo, q, cima, b.Achou, b.A0, b.A1, b.H);
        if (!b.Achou) {
            // Reason 4 is a search that found no hook, and 5 above is a finger without a plane to
            // work in. A finger still holding an earlier hook keeps it and gets no waiting time.
            m_PorQueFalhou[k] = 4;
            if (m_Valido[k])
                m_AlturaDaBusca[slot] = m_AlturaDaSolucao[slot];
            else
                Falhou(k);
            continue;
        }
        LaminaNoMundo(mao, agora);
        DirecoesDaLamina(mao, agora, fecha, cima);
        // Within 0.02 degrees the result counts as made for the present angle and is stored
        // without another trial.
        if (math::abs(agora - b.Graus) <= 0.02f) {
            FixarOGancho(mao, dedo, b.A0, b.A1, fecha, cima, true, false);
            continue;
        }
        // The lever moved while it searched: the hook is tried again where the lever is now.
        if (!PlanoDoDedo(o, fecha, q, frente)) {
            if (!m_Valido[k]) Falhou(k);
            continue;
        }
        float h = 0, a1 = 0;
        // The found bend serves as the hint, which keeps this trial short. If it fails, a new
        // search starts at the present angle, unless an earlier hook still holds.
        if (TentarBase(mao, o, b.A0, b.A1, q, cima, frente, h, a1))
            FixarOGancho(mao, dedo, b.A0, a1, fecha, cima, true, true);
        else if (!m_Valido[k])
            ComecarABusca(mao, dedo, agora, true);
    }
}

void ManetesDaMoto::DepurarGancho(int mao, int dedo, Vec3 q, Vec3 cima, bool achou, float a0, float a1, float h) {
    // Keeps one text for each slot, replaced whenever a search ends; the factor of 1000 turns
    // metres into millimetres.
    const Ref<Transform>& base = m_Dedos->Ossos[15 * mao + 3 * dedo];
    if (!base) return;
    const Vec3 b = base->position();
    Depuracao[2 * mao + dedo - 1] =
        fmt::format("Q a {:.1f} mm da base ({:.1f} mm acima dela); achou {}; base {:.1f} meio {:.1f}, polpa {:.1f} mm",
                    (q - b).length() * 1000, -dot(q - b, cima) * 1000, achou ? "True" : "False", a0, a1, h * 1000);
}

// Does a hand's work in a fixed order: thumb, ring and little finger on the grip, then the lever's
// stop against the last two, then the hooks at the angle the stop allows. Each step needs the one
// before it, and an unchanged hand only repeats its stored lever angle.
void ManetesDaMoto::TrabalharNaMao(int mao, const Ref<Transform>& pai) {
    const DedosDoPiloto& d = *m_Dedos;
    if (Guardado(mao, pai)) {
        m_Repetiu[mao] = true;
        m_GrausFinais[mao] = m_GrausGuardados[mao];
        return;
    }
    PosesDaMao(mao, d.Maos[mao]->position(), d.Maos[mao]->rotation());
    bool enrolouOAnelar = false;
    for (int dedo : {0, 3, 4}) {
        const int k = 5 * mao + dedo;
        if (!d.Completo[k]) {
            m_Valido[k] = false;
            continue;
        }
        if (m_Valido[k]) {
            const int antes = m_Avaliacoes;
            const bool ainda = AindaNaManopla(mao, dedo);
            CustoPorParte[1] += m_Avaliacoes - antes;
            if (ainda) {
                m_Conferido[k] = true;
                continue;
            }
        }
        // The wait applies only to fingers without a valid wrap; one that has just lost its grip
        // is wrapped again in the same frame.
        if (!m_SemLimite && !m_Valido[k] && Time::frameCount() < m_EsperaAte[k]) continue;
        if (!Cabe(k_CustoDoEnrolar)) {
            m_Pendente[mao] = true;
            continue;
        }
        const int antes = m_Avaliacoes;
        EnrolarNaManopla(mao, dedo, dedo == 0 ? *FlexaoDoPolegar : *FlexaoDoDedo);
        CustoPorParte[2] += m_Avaliacoes - antes;
        // The thumb is left out because the stop is measured on the ring and little fingers alone.
        enrolouOAnelar |= dedo > 0;
    }
    if (!TemLamina(mao)) {
        for (int dedo = 1; dedo <= 2; ++dedo) {
            const int slot = 2 * mao + dedo - 1;
            m_Valido[5 * mao + dedo] = false;
            // A closing of -1 marks a hand without a blade, as a stored hook gives zero or more.
            m_Fechamento[slot] = -1;
            m_FolgaNaLamina[slot] = m_AlturaDaPolpa[slot] = 0;
        }
        return;
    }
    const float pedido = m_GrausPedidos[mao];
    // The stop is measured again after a new wrap, when there is none yet, or when the request
    // moved by more than 0.01 degrees.
    if (enrolouOAnelar || !m_TemParada[mao] || math::abs(pedido - m_PedidoDaParada[mao]) > 0.01f) {
        if (Cabe(k_CustoDaParada)) {
            for (int dedo : {3, 4}) {
                const int k = 5 * mao + dedo, o = 15 * mao + 3 * dedo;
                if (d.Completo[k] && !m_Valido[k])
                    Cadeia(o, AnguloNoCaminho(mao, dedo, 0), AnguloNoCaminho(mao, dedo, 1),
                           AnguloNoCaminho(mao, dedo, 2));
            }
            // The stop wraps the live ring and little fingers to measure them; the write-back reads the bridge's
            // pose from those bones later, so they are put back.
            for (int j = 0; j < 6; ++j) {
                const Ref<Transform>& osso = d.Ossos[15 * mao + 9 + j];
                m_AntesDaParada[j] = osso ? osso->localRotation() : Quat::identity();
            }
            const int antes = m_Avaliacoes;
            m_GrausDaParada[mao] = GrausAteOsDedos(mao, pedido);
            CustoPorParte[3] += m_Avaliacoes - antes;
            for (int j = 0; j < 6; ++j)
                if (const Ref<Transform>& osso = d.Ossos[15 * mao + 9 + j]) osso->setLocalRotation(m_AntesDaParada[j]);
            // Wrapping for the stop wrote its own pose into the tables, so they are rebuilt once
            // the bones are back.
            PosesDaMao(mao, d.Maos[mao]->position(), d.Maos[mao]->rotation());
            m_PedidoDaParada[mao] = pedido;
            m_TemParada[mao] = true;
        } else {
            m_Pendente[mao] = true;
        }
    }
    // The lever never goes past an angle not yet checked against the fingers.
    float alvo;
    // When the stop could not be renewed, the last one still limits the pull: a request of 20
    // against an old stop of 12 gives 12, and a request of 5 gives 5.
    if (m_TemParada[mao] && math::abs(pedido - m_PedidoDaParada[mao]) <= 0.01f)
        alvo = m_GrausDaParada[mao];
    else
        alvo = math::min(pedido, m_TemParada[mao] ? m_GrausDaParada[mao] : m_GrausDaSolucao[mao]);
    GanchosDaMao(mao, alvo);
}

} // namespace KelsaBikeIntegration
