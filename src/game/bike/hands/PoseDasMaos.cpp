// The pose pass of the hands: levers turned with the pulls, the right wrist rolled with the throttle, the fingers
// written from the presets and laid on the blades.

#include "engine/animation/Animator.h"
#include "game/bike/hands/DedosDoPiloto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {
namespace {

using DedosDoPiloto = ManetesDaMoto::DedosDoPiloto;

Static<int> s_VersaoDasPoses{1};
Static<std::unordered_map<Ref<Animator>, std::shared_ptr<DedosDoPiloto>>> s_DedosPorAnimador;
Static<std::vector<Ref<Animator>>> s_AnimadoresMortos;

} // namespace

Static<Vec4> ManetesDaMoto::Anelar{k_Anelar};
Static<Vec4> ManetesDaMoto::Minimo{k_Minimo};
Static<Vec4> ManetesDaMoto::Polegar{k_Polegar};
Static<Vec4> ManetesDaMoto::IndicadorCobrindo{k_IndicadorCobrindo};
Static<Vec4> ManetesDaMoto::MedioCobrindo{k_MedioCobrindo};
Static<Vec4> ManetesDaMoto::IndicadorApertando{k_IndicadorApertando};
Static<Vec4> ManetesDaMoto::MedioApertando{k_MedioApertando};
Static<Vec4> ManetesDaMoto::Solta{k_Solta};
Static<Vec3> ManetesDaMoto::FlexaoDoDedo{k_FlexaoDoDedo};
Static<Vec3> ManetesDaMoto::FlexaoDoPolegar{k_FlexaoDoPolegar};
Static<float> ManetesDaMoto::AberturaDoDedo{k_AberturaDoDedo};
Static<float> ManetesDaMoto::GiroDoAcelerador{k_GiroDoAcelerador};
Static<float> ManetesDaMoto::PontaSobreOMeio{k_PontaSobreOMeio};
Static<float> ManetesDaMoto::RaioSemPele{k_RaioSemPele};
Static<int> ManetesDaMoto::VerticesPorOsso{k_VerticesPorOsso};
Static<int> ManetesDaMoto::OrcamentoPorQuadro{k_OrcamentoPorQuadro};
Static<bool> ManetesDaMoto::EncaixeDaPalmaLigado{false};
Static<float> ManetesDaMoto::FolgaDaPele{k_FolgaDaPele};

void ManetesDaMoto::EsquecerOsDedos() {
    (*s_DedosPorAnimador).clear();
}

void ManetesDaMoto::Padrao() {
    Anelar = k_Anelar;
    Minimo = k_Minimo;
    Polegar = k_Polegar;
    IndicadorCobrindo = k_IndicadorCobrindo;
    MedioCobrindo = k_MedioCobrindo;
    IndicadorApertando = k_IndicadorApertando;
    MedioApertando = k_MedioApertando;
    Solta = k_Solta;
    FlexaoDoDedo = k_FlexaoDoDedo;
    FlexaoDoPolegar = k_FlexaoDoPolegar;
    AberturaDoDedo = k_AberturaDoDedo;
    GiroDoAcelerador = k_GiroDoAcelerador;
    PontaSobreOMeio = k_PontaSobreOMeio;
    RaioSemPele = k_RaioSemPele;
    VerticesPorOsso = k_VerticesPorOsso;
    OrcamentoPorQuadro = k_OrcamentoPorQuadro;
    FreioComumNaManete = k_FreioComumNaManete;
    FolgaDaPele = k_FolgaDaPele;
    AberturaNaManopla = k_AberturaNaManopla;
    AberturaDoAnelar = k_AberturaDoAnelar;
    PolegarChegando = k_PolegarChegando;
    BaseDoGanchoAberto = k_BaseDoGanchoAberto;
    OrdemDoFechamento = k_OrdemDoFechamento;
    VarreduraDoContato = k_VarreduraDoContato;
    PassosDoContato = k_PassosDoContato;
    PontosDaBase = k_PontosDaBase;
    AlturaDaPolpaNaLamina = k_AlturaDaPolpaNaLamina;
    PontaSobreOMeioNaLamina = k_PontaSobreOMeioNaLamina;
    PolpaNaFalange = k_PolpaNaFalange;
    AlturaNaPolpa = false;
    FolgaDaPalma = k_FolgaDaPalma;
    TetoDaPalma = k_TetoDaPalma;
    AnguloDosNos = k_AnguloDosNos;
    GiroMaximoDaPegada = k_GiroMaximoDaPegada;
    NivelDosNos = k_NivelDosNos;
    PalmaSemPele = k_PalmaSemPele;
    EmbreagemForcada = std::numeric_limits<float>::quiet_NaN();
    FreioForcado = std::numeric_limits<float>::quiet_NaN();
    RecalcularPoses();
}

void ManetesDaMoto::RecalcularPoses() {
    *s_VersaoDasPoses += 1;
}

std::shared_ptr<DedosDoPiloto> ManetesDaMoto::DedosDe(Ref<Animator> animador) {
    auto& cache = *s_DedosPorAnimador;
    auto achado = cache.find(animador);
    if (achado == cache.end()) {
        if (!cache.empty()) {
            (*s_AnimadoresMortos).clear();
            for (const auto& [a, d] : cache)
                if (!a) (*s_AnimadoresMortos).push_back(a);
            for (const Ref<Animator>& a : *s_AnimadoresMortos) cache.erase(a);
        }
        achado = cache.emplace(animador, std::make_shared<DedosDoPiloto>()).first;
    }
    DedosDoPiloto& dedos = *achado->second;
    if (dedos.Animador != animador || dedos.Versao != *s_VersaoDasPoses) {
        dedos.Preparar(animador);
        dedos.Versao = *s_VersaoDasPoses;
    }
    return achado->second;
}

bool ManetesDaMoto::Preparado(Ref<Animator> animador) {
    const std::shared_ptr<DedosDoPiloto> dedos = DedosDe(animador);
    if (dedos != m_DedosVistos || dedos->Versao != m_VersaoVista || dedos->PeleLida != m_PeleVista) {
        m_DedosVistos = dedos;
        m_VersaoVista = dedos->Versao;
        m_PeleVista = dedos->PeleLida;
        m_TemUltima.fill(false);
        m_PorContato.fill(false);
        m_PesoDoDedo.fill(0);
        m_Falhas.fill(0);
        m_EsperaAte.fill(0);
        m_TemCaminho.fill(false);
        m_TemGrausNaLamina.fill(false);
        m_Dedos = dedos;
        Esquecer();
        // Room for the skin of the ring and little fingers of either hand, grown only.
        size_t pontos = 0;
        for (int mao = 0; mao < 2; ++mao)
            pontos = std::max(pontos, size_t(dedos->PeleFim[mao * 15 + 14] - dedos->PeleInicio[mao * 15 + 9]));
        int naPalma = 0;
        for (int mao = 0; mao < 2; ++mao)
            naPalma = std::max(naPalma, dedos->PeleFim[30 + mao] - dedos->PeleInicio[30 + mao] +
                                            dedos->PeleFim[mao * 15 + 9] - dedos->PeleInicio[mao * 15 + 9] +
                                            dedos->PeleFim[mao * 15 + 12] - dedos->PeleInicio[mao * 15 + 12]);
        if (m_CapacidadeDaPalma < naPalma) {
            m_CapacidadeDaPalma = naPalma;
            m_PeleNaPalma.resize(2 * size_t(naPalma));
            m_RaioNaPalma.resize(2 * size_t(naPalma));
        }
        m_PalmaNaMao.fill(false);
        if (m_PeleNoMundo.size() < pontos) {
            m_PeleNoMundo.resize(pontos);
            m_RaioDaPeleNoMundo.resize(pontos);
            m_SegmentoDaPele.resize(pontos);
        }
    }
    m_Dedos = dedos;
    return dedos->TemDedos;
}

void ManetesDaMoto::LerRepouso() {
    const auto ler = [](const Ref<Transform>& atual, Transient<Ref<Transform>>& lida, Vec3& pos, Quat& rot,
                        float& graus) {
        if (lida == atual) return;
        lida = atual;
        if (atual) {
            pos = atual->localPosition();
            rot = atual->localRotation();
        }
        graus = std::numeric_limits<float>::quiet_NaN();
    };
    ler(maneteDaEmbreagem, m_RepousoLidoE, m_PosRepousoE, m_RotRepousoE, m_GrausE);
    ler(maneteDoFreio, m_RepousoLidoD, m_PosRepousoD, m_RotRepousoD, m_GrausD);
}

void ManetesDaMoto::GirarAsManetes() {
    const auto girar = [](const Ref<Transform>& manete, Vec3 pos, Quat rot, Vec3 pivo, Vec3 eixo, float abertura,
                          float graus, float& dado) {
        if (!manete || (!std::isnan(dado) && math::abs(dado - graus) <= 0.001f)) return;
        const Pose pose = PoseDaManete(pos, rot, pivo, eixo, graus - abertura);
        manete->setLocalPose(pose.position, pose.rotation);
        dado = graus;
    };
    girar(m_RepousoLidoE, m_PosRepousoE, m_RotRepousoE, pivoDaEmbreagem, eixoDaEmbreagem, aberturaDaEmbreagem,
          m_GrausFinais[0], m_GrausE);
    girar(m_RepousoLidoD, m_PosRepousoD, m_RotRepousoD, pivoDoFreio, eixoDoFreio, aberturaDoFreio, m_GrausFinais[1],
          m_GrausD);
}

Quat ManetesDaMoto::Local(int osso, float graus) const {
    const DedosDoPiloto& d = *m_Dedos;
    // Straight, the pass's most asked for, is kept with the rig.
    if (std::bit_cast<uint32_t>(graus) == 0) return d.RetoNoEixo[osso];
    return d.Reto[osso] * Quat::angleAxis(graus, d.Eixo[osso]);
}

bool ManetesDaMoto::Cabe(int custo) const {
    return m_SemLimite || *OrcamentoPorQuadro >= custo + m_Avaliacoes + m_Reserva;
}

float ManetesDaMoto::AlturaAceita(int slot) const {
    return math::max(k_AlturaPerto, math::abs(m_AlturaDaBusca[slot] - *AlturaDaPolpaNaLamina) + 0.0005f);
}

float ManetesDaMoto::Flexao(int osso) const {
    osso = math::clamp(osso, 0, 29);
    return m_PorContato[osso] ? m_Flexao[osso] : std::numeric_limits<float>::quiet_NaN();
}

void ManetesDaMoto::Mistura(int mao, float peso, float solta, float& relaxa, float& pesoDosDedos) const {
    // On a measured grip the palm's weight on it both holds the fingers to their solution and stops them relaxing.
    if (m_TemManopla[mao]) {
        relaxa = math::max(1 - m_PesoDaPalma[mao], solta);
        pesoDosDedos = math::max(m_PesoDaPalma[mao], peso);
    } else {
        relaxa = solta;
        pesoDosDedos = peso;
    }
}

bool ManetesDaMoto::MaoPerto(int mao) const {
    const float gap = std::isnan(m_PalmaDepois[mao]) ? m_PalmaAntes[mao] : m_PalmaDepois[mao];
    return !std::isnan(gap) && gap < k_PertoParaConferir;
}

void ManetesDaMoto::Guardar(int mao, const Ref<Transform>& pai) {
    const Transform& h = *m_Dedos->Maos[mao];
    m_PosGuardada[mao] = pai->inverseTransformPoint(h.position());
    m_RotGuardada[mao] = pai->rotation().inverse() * h.rotation();
    m_PedidoGuardado[mao] = m_GrausPedidos[mao];
    m_GrausGuardados[mao] = m_GrausFinais[mao];
    m_TemGuardado[mao] = true;
}

bool ManetesDaMoto::DedoNaVez(int mao, int dedo) const {
    const int k = 5 * mao + dedo;
    return m_Dedos->Completo[k] && !m_Valido[k] && Time::frameCount() >= m_EsperaAte[k] &&
           ((dedo != 1 && dedo != 2) || TemLamina(mao));
}

bool ManetesDaMoto::Guardado(int mao, const Ref<Transform>& pai) {
    const auto motivo = [&](int m) {
        m_Motivo[mao] = m;
        return m == 0;
    };
    if (!m_TemGuardado[mao]) return motivo(1);
    const Transform& h = *m_Dedos->Maos[mao];
    if ((pai->inverseTransformPoint(h.position()) - m_PosGuardada[mao]).length() >= k_ToleranciaDaRepeticao)
        return motivo(2);
    const Quat r = pai->rotation().inverse() * h.rotation();
    const float d = math::abs(dot(r, m_RotGuardada[mao]));
    const float graus = d > 0.999999f ? 0 : 2 * math::acosDeg(math::min(d, 1.0f));
    if (graus >= k_ToleranciaDaRepeticaoGraus) return motivo(2);
    if (math::abs(m_GrausPedidos[mao] - m_PedidoGuardado[mao]) >= 0.05f) return motivo(3);
    for (int dedo = 0; dedo < 5; ++dedo)
        if (DedoNaVez(mao, dedo)) return motivo(4);
    return motivo(0);
}

bool ManetesDaMoto::MaoResolvida(int mao) {
    const auto motivo = [&](int m) {
        m_NaoGuardou[mao] = m;
        return m == 0;
    };
    if (m_Pendente[mao]) return motivo(1);
    if (m_Busca[2 * mao].Ativa || m_Busca[2 * mao + 1].Ativa) return motivo(2);
    for (int dedo = 0; dedo < 5; ++dedo)
        if (DedoNaVez(mao, dedo)) return motivo(10 + dedo);
    return motivo(0);
}

void ManetesDaMoto::SoltarAMao(int mao) {
    m_TemGuardado[mao] = false;
    m_TemParada[mao] = false;
    m_Busca[2 * mao].Ativa = m_Busca[2 * mao + 1].Ativa = false;
}

void ManetesDaMoto::Esquecer() {
    m_AlturaDaBusca.fill(*AlturaDaPolpaNaLamina);
    for (int mao = 0; mao < 2; ++mao) SoltarAMao(mao);
    m_Valido.fill(false);
    m_EsperaAte.fill(0);
    m_Falhas.fill(0);
}

float ManetesDaMoto::AlturaDaMao(int mao) const {
    // A harder pull sinks the pad lower on the blade.
    return *AlturaDaPolpaNaLamina - *DescidaNoAperto * math::clamp01(mao == 0 ? Embreagem : Freio);
}

void ManetesDaMoto::Posar(Ref<Animator> animador, float peso, bool montado) {
    m_Avaliacoes = 0;
    m_Reserva = 0;
    CustoPorParte.fill(0);
    m_Conferido.fill(false);
    m_GrausPedidos[0] = Embreagem * math::clamp(cursoDaEmbreagem, 0, 23);
    m_GrausPedidos[1] = Freio * math::clamp(cursoDoFreio, 0, 23);
    m_GrausFinais = m_GrausPedidos;
    const bool medidas = TemMedidas();
    if (peso <= 0.01f || !animador || !Preparado(animador)) {
        m_PorContato.fill(false);
        m_PesoDoDedo.fill(0);
        m_Contato.fill(false);
        m_PesoDaPalma.fill(0);
        m_Motivo.fill(-1);
        GirarAsManetes();
        m_Avaliacoes = 0;
        return;
    }
    const DedosDoPiloto& d = *m_Dedos;
    const Ref<Transform> pai = PaiDasManetes();
    m_PoseCheia = peso >= 0.999f;
    // The palm stage: on a measured grip with the palm fit switched on the palm is fitted to it; otherwise only the
    // right wrist rolls with the throttle. Only a hand wholly on its grip works by contact.
    for (int mao = 0; mao < 2; ++mao) {
        m_TemManopla[mao] = medidas && pai && ManoplaNoMundo(mao, pai);
        m_Repetiu[mao] = m_Pendente[mao] = false;
        m_Motivo[mao] = -1;
        const int antes = m_Avaliacoes;
        if (m_TemManopla[mao] && *EncaixeDaPalmaLigado) {
            EncaixarAPalma(mao);
        } else {
            m_PesoDaPalma[mao] = 0;
            m_MaoLonge[mao] = !m_TemManopla[mao];
            m_PalmaAntes[mao] = m_PalmaDepois[mao] = std::numeric_limits<float>::quiet_NaN();
            PunhoEmVoltaDaManopla(mao, pai);
        }
        CustoPorParte[0] += m_Avaliacoes - antes;
        if (m_TemManopla[mao] && montado && m_PesoDaPalma[mao] >= k_MaoInteira && !m_MaoLonge[mao]) {
            m_Contato[mao] = true;
            continue;
        }
        if (m_Contato[mao]) SoltarAMao(mao);
        m_Contato[mao] = false;
        for (int slot : {2 * mao, 2 * mao + 1}) {
            m_Fechamento[slot] = -1;
            m_FolgaNaLamina[slot] = m_AlturaDaPolpa[slot] = 0;
        }
        // While the hooks fade the lever stays where they were made.
        if (m_PesoDoDedo[5 * mao + 1] > 0.001f || m_PesoDoDedo[5 * mao + 2] > 0.001f)
            m_GrausFinais[mao] = m_GrausDaSolucao[mao];
        else
            m_GrausDaSolucao[mao] = m_GrausFinais[mao];
    }

    // Part of the budget is kept for the write-back's checks.
    if (!m_SemLimite)
        for (int mao = 0; mao < 2; ++mao) {
            if (!m_TemManopla[mao] || !MaoPerto(mao)) continue;
            float relaxa = 0, pesoDosDedos = 0;
            Mistura(mao, peso, mao == 0 ? m_SoltaE : m_SoltaD, relaxa, pesoDosDedos);
            for (int dedo = 0; dedo < 5; ++dedo) {
                const int k = 5 * mao + dedo;
                if (!d.Completo[k]) continue;
                if (!(pesoDosDedos >= 0.999f && relaxa <= 0.0001f && m_Contato[mao] && m_Valido[k] &&
                      m_PesoDoDedo[k] >= 0.9999f))
                    ++m_Reserva;
            }
            if (m_Contato[mao] && !Guardado(mao, pai)) m_Reserva += k_ReservaDaMaoAndando;
        }
    // The hands take turns at going first, so that neither starves.
    const int primeira = m_SemLimite ? 0 : Time::frameCount() % 2 != 0 ? 1 : 0;
    {
        const float altura = *AlturaDaPolpaNaLamina;
        const Finally devolver([altura] { AlturaDaPolpaNaLamina = altura; });
        const auto alturaDaMao = [&](int mao) {
            AlturaDaPolpaNaLamina = altura;
            AlturaDaPolpaNaLamina = AlturaDaMao(mao);
        };
        for (int vez = 0; vez < 2; ++vez) {
            const int mao = vez == 0 ? primeira : 1 - primeira;
            if (!m_Contato[mao]) continue;
            alturaDaMao(mao);
            TrabalharNaMao(mao, pai);
        }
        for (int vez = 0; vez < 2; ++vez) {
            const int mao = vez == 0 ? primeira : 1 - primeira;
            if (!m_Contato[mao] || m_Repetiu[mao] || !TemLamina(mao)) continue;
            alturaDaMao(mao);
            ContinuarAsBuscas(mao);
        }
    }
    m_Reserva = 0;
    GirarAsManetes();

    const float dt = Time::delta();
    const float passo = m_SemLimite || dt <= 0 ? 1 : dt / k_TempoDoContato;
    for (int mao = 0; mao < 2; ++mao) {
        for (int dedo = 0; dedo < 5; ++dedo) {
            const int k = 5 * mao + dedo;
            m_PesoAntes[k] = m_PesoDoDedo[k];
            const bool porContato = m_Contato[mao] && m_Valido[k];
            m_PesoDoDedo[k] = math::moveTowards(m_PesoDoDedo[k], porContato ? 1.0f : 0.0f, passo);
            for (int j = 0; j < 3; ++j) m_PorContato[15 * mao + 3 * dedo + j] = porContato;
        }
        const int antes = m_Avaliacoes;
        const float solta = mao == 0 ? m_SoltaE : m_SoltaD;
        const float aperto = mao == 0 ? Embreagem : Freio;
        EscreverAMao(mao, peso, solta, aperto);
        // The default bikes' ring and little fingers stop the lever where its blade meets them.
        if (montado && !(ContatoLigado() && m_TemManopla[mao]))
            m_GrausFinais[mao] = ParadaNoAnelar(mao, m_GrausPedidos[mao]);
        if (montado && enrolarNaManopla && m_TemManopla[mao]) {
            // On a measured grip the fingers wrap round it and the index and middle hook round a measured blade. A
            // hand held by contact keeps its own solutions, already checked against grip and blade: laying the
            // circles over them would undo that work and spend the budget twice.
            if (!m_Contato[mao]) {
                const float w = PertoDaManopla(mao) * peso * (1 - math::clamp01(solta));
                if (TemLamina(mao) && m_GrausPedidos[mao] > 0.01f) PararNosDedos(mao);
                if (mexerNoPolegar) Enrolar(mao, 0, w);
                Enrolar(mao, 3, w);
                Enrolar(mao, 4, w);
                if (TemLamina(mao)) {
                    GanchoNaLamina(mao, 1, w);
                    GanchoNaLamina(mao, 2, w);
                }
            }
        } else if (montado && ganchoComDedosFixos && !ContatoLigado() && TemLinhaDaLamina(mao)) {
            float w = peso * (1 - math::clamp01(solta));
            if (w > 0.001f) w *= PertoDaLamina(mao);
            DedoNaLamina(mao, 1, w);
            DedoNaLamina(mao, 2, w);
        } else {
            m_TemGrausNaLamina[mao * 2] = m_TemGrausNaLamina[mao * 2 + 1] = false;
        }
        ForaDaManoplaEDaLamina(mao);
        CustoPorParte[8] += m_Avaliacoes - antes;
        if (m_Contato[mao] && !m_Repetiu[mao]) {
            if (encaixeDaPalma && Cabe(2)) {
                const int antesDaPalma = m_Avaliacoes;
                ConferirAPalma(mao);
                CustoPorParte[7] += m_Avaliacoes - antesDaPalma;
            }
            if (MaoResolvida(mao))
                Guardar(mao, pai);
            else
                m_TemGuardado[mao] = false;
        }
    }
    GirarAsManetes();
}

float ManetesDaMoto::FolgaDoAnelar(int mao, float graus, float basta) {
    LaminaNoMundo(mao, graus);
    float menor = std::numeric_limits<float>::max();
    int trecho = 0;
    for (int i = 0; i < m_PontosDoAnelar; ++i) {
        const float longe = (m_Anelar[i] - m_CentroDaLamina).length() - m_AlcanceDaLamina - k_MeioDedo;
        menor = math::min(
            menor, longe > 0.02f ? longe : DistanciaALamina(m_Anelar[i], trecho, basta + k_MeioDedo) - k_MeioDedo);
    }
    return menor;
}

float ManetesDaMoto::ParadaNoAnelar(int mao, float graus) {
    // The ring and little fingers stay round the grip, so a lever pulled far enough stops on them, as a real one does.
    if (graus <= 0.01f || !TemLinhaDaLamina(mao)) return graus;
    const DedosDoPiloto& d = *m_Dedos;
    m_PontosDoAnelar = 0;
    for (int b = 9; b < 15; ++b) {
        const Ref<Transform>& osso = d.Ossos[mao * 15 + b];
        if (!osso) continue;
        const Vec3 p = osso->position();
        const Vec3 seg = osso->rotation() * d.Seg[mao * 15 + b];
        for (float u : {0.25f, 0.55f, 0.85f}) m_Anelar[m_PontosDoAnelar++] = p + seg * u;
    }
    if (FolgaDoAnelar(mao, graus, *FolgaDaPele) >= *FolgaDaPele) {
        m_ParadaGuardada[mao] = 0;
        return graus;
    }
    const float repouso = math::min(FolgaDoAnelar(mao, 0, *FolgaDaPele), *FolgaDaPele);
    const float guardada = m_ParadaGuardada[mao];
    float recuo = guardada > 0 && guardada < graus ? graus - guardada : 0;
    Bissecar(recuo, graus, repouso, [&](float t) { return FolgaDoAnelar(mao, graus - t, repouso); });
    m_ParadaGuardada[mao] = graus - recuo;
    return graus - recuo;
}

void ManetesDaMoto::EscreverAMao(int mao, float peso, float solta, float aperto) {
    const DedosDoPiloto& d = *m_Dedos;
    float relaxa = 0, pesoDosDedos = 0;
    Mistura(mao, peso, solta, relaxa, pesoDosDedos);
    aperto = math::clamp01(aperto);
    std::array<Quat, 3> alvo;
    for (int dedo = 0; dedo < 5; ++dedo) {
        const int k = 5 * mao + dedo;
        m_FolgaEscrita[k] = std::numeric_limits<float>::quiet_NaN();
        for (int j = 0; j < 3; ++j) {
            const Ref<Transform>& osso = d.Ossos[mao * 15 + dedo * 3 + j];
            m_DaPonteNaMao[dedo * 3 + j] = osso ? osso->localRotation() : Quat::identity();
        }
        AlvoDoDedo(mao, dedo, m_PesoDoDedo[k], relaxa, pesoDosDedos, aperto, m_TemManopla[mao] && d.Completo[k], alvo);
        for (int j = 0; j < 3; ++j) m_PoseNaMao[dedo * 3 + j] = alvo[j];
    }
    // Near a measured grip every finger that needs it is checked against grip and blade; one that its neighbours'
    // skin moves with is checked again when they changed.
    if (m_TemManopla[mao] && MaoPerto(mao)) {
        PosesDaMao(mao, d.Maos[mao]->position(), d.Maos[mao]->rotation());
        if (m_Contato[mao] && TemLaminaMedida(mao)) LaminaNoMundo(mao, m_GrausFinais[mao]);
        int mudou = 0, alterado = 0;
        for (int dedo = 0; dedo < 5; ++dedo) {
            if (!d.Completo[5 * mao + dedo]) continue;
            const int o = 15 * mao + 3 * dedo;
            TabelaDoDedo(o, m_PoseNaMao[dedo * 3], m_PoseNaMao[dedo * 3 + 1], m_PoseNaMao[dedo * 3 + 2]);
            bool igual = true;
            for (int j = 0; j < 3; ++j)
                igual =
                    igual && m_TemUltima[o + j] && angle(m_Ultima[o + j], m_PoseNaMao[dedo * 3 + j]) <= k_VizinhoMudou;
            if (!igual) mudou |= 1 << dedo;
        }
        for (int dedo = 0; dedo < 5; ++dedo) {
            const int k = 5 * mao + dedo;
            bool seguro = true;
            // Only while the pass has room: past it the last word on the fingers still keeps them out.
            if (d.Completo[k] && (PrecisaConferir(mao, k, relaxa, pesoDosDedos) || (d.Vizinhos[k] & mudou) != 0) &&
                Cabe(1)) {
                bool trocou = false;
                seguro = ConferirODedo(mao, dedo, relaxa, pesoDosDedos, aperto, trocou);
                if (trocou) alterado |= 1 << dedo;
            }
            m_SeguroAntes[k] = seguro;
        }
        if (alterado != 0)
            for (int dedo = 0; dedo < 5; ++dedo) {
                const int k = 5 * mao + dedo;
                if (!d.Completo[k] || (d.Vizinhos[k] & ~(1 << dedo) & alterado) == 0 || !Cabe(1)) continue;
                bool trocou = false;
                m_SeguroAntes[k] = ConferirODedo(mao, dedo, relaxa, pesoDosDedos, aperto, trocou);
            }
    }
    for (int b = mexerNoPolegar ? 0 : 3; b < 15; ++b) {
        const int o = mao * 15 + b;
        if (!d.Ossos[o]) continue;
        d.Ossos[o]->setLocalRotation(m_PoseNaMao[b]);
        m_Ultima[o] = m_PoseNaMao[b];
        m_TemUltima[o] = true;
    }
    // A hand held by contact has its fingers wrapped already.
    if (!m_Contato[mao]) {
        AbrirNaManopla(mao, 3);
        AbrirNaManopla(mao, 4);
    }
}

float ManetesDaMoto::FolgaDoPonto(int mao, Vec3 p, bool lamina, bool manopla, float basta) const {
    float menor = std::numeric_limits<float>::max();
    if (lamina) {
        // Past a few centimetres the sphere round the blade says enough.
        const float longe = (p - m_CentroDaLamina).length() - m_AlcanceDaLamina - k_MeioDedo;
        const float bastaNaLamina = basta + k_MeioDedo;
        int trecho = 0;
        if (longe > 0.02f) menor = longe;
        // Farther than `basta` from the sphere, every segment is too, and the search would answer `basta` itself.
        else if (m_PontosDaLamina >= 2 && bastaNaLamina > 0 && longe - 1e-5f >= basta)
            menor = bastaNaLamina - k_MeioDedo;
        else
            menor = DistanciaALamina(p, trecho, bastaNaLamina) - k_MeioDedo;
    }
    if (manopla) menor = math::min(menor, FolgaDaManopla(mao, p));
    return menor;
}

float ManetesDaMoto::FolgaDaManopla(int mao, Vec3 p) const {
    const Vec3 v = p - m_CentroNoMundo.data()[mao];
    const float ao = dot(v, m_EixoNoMundo.data()[mao]);
    return std::sqrt(math::max(0.0f, v.lengthSquared() - ao * ao)) - raioDaManopla - k_MeioDedo;
}

float ManetesDaMoto::FundoNaPele(int mao, int dedo, int desde, bool lamina, bool manopla, float basta, Vec3& fundo) {
    const DedosDoPiloto& d = *m_Dedos;
    float menor = std::numeric_limits<float>::max();
    for (int o = mao * 15 + dedo * 3 + desde; o < mao * 15 + dedo * 3 + 3; ++o)
        for (int i = d.PeleInicio[o]; i < d.PeleFim[o]; ++i) {
            const Vec3 q = PontoDaPele(mao, i);
            float f = std::numeric_limits<float>::max();
            if (lamina) {
                const float longe = (q - m_CentroDaLamina).length() - m_AlcanceDaLamina;
                int trecho = 0;
                f = longe > 0.02f ? longe : DistanciaALamina(q, trecho, math::max(basta, menor) + d.PeleRaio[i]);
                f -= d.PeleRaio[i];
            }
            if (manopla) {
                const Vec3 v = q - m_CentroNoMundo[mao];
                const float ao = dot(v, m_EixoNoMundo[mao]);
                f = math::min(f,
                              std::sqrt(math::max(0.0f, v.lengthSquared() - ao * ao)) - d.PeleRaio[i] - raioDaManopla);
            }
            if (f < menor) {
                menor = f;
                fundo = q;
                if (menor < basta) return menor;
            }
        }
    return menor;
}

float ManetesDaMoto::MenorFolga(int mao, Vec3 p, bool lamina, bool manopla, float menor) const {
    float folga = std::numeric_limits<float>::max();
    if (lamina) {
        const float longe = (p - m_CentroDaLamina).length() - m_AlcanceDaLamina - k_MeioDedo;
        // No segment lies nearer than the sphere round them all; the margin stands above the rounding.
        if (longe > 0.02f) {
            folga = longe;
        } else if (longe - 1e-5f < menor) {
            // Segments that cannot come nearer than `menor` are passed over unrooted, and whatever the search then
            // answers for this point is no less than `menor`.
            int trecho = 0;
            folga = DistanciaALamina(p, trecho, menor + k_MeioDedo + 1e-5f) - k_MeioDedo;
        }
    }
    if (manopla) folga = math::min(folga, FolgaDaManopla(mao, p));
    return math::min(menor, folga);
}

float ManetesDaMoto::FolgaDaCadeia(int mao, int dedo, const std::array<Quat, 3>& locais, int desde, bool lamina,
                                   bool manopla, float basta, float ate) {
    const DedosDoPiloto& d = *m_Dedos;
    const int o = mao * 15 + dedo * 3;
    float menor = std::numeric_limits<float>::max();
    const Transform* const base = d.Ossos[o].get();
    if (!base || !d.Ossos[o + 1] || !d.Ossos[o + 2]) return menor;
    // Each bone's joint sits at the end of the one before, so the chain follows from the base's parent alone.
    const Ref<Transform> pai = base->parent();
    Quat giro = pai ? pai->rotation() : Quat::identity();
    Vec3 p = base->position();
    if (m_NaPele) {
        // The finger's own table slots take the pose tried; its skin follows them and its neighbours' live bones.
        for (int j = 0; j < 3; ++j) {
            giro = giro * locais[j];
            m_OssoP[16 * mao + 3 * dedo + j] = p;
            m_OssoR[16 * mao + 3 * dedo + j] = giro;
            p += giro * d.Seg[o + j];
        }
        Vec3 fundo;
        return FundoNaPele(mao, dedo, desde, lamina, manopla, basta, fundo);
    }
    // Asked only whether it clears `basta`, a point farther than that needs no exact distance.
    const float importa = basta > -std::numeric_limits<float>::max() ? basta : std::numeric_limits<float>::max();
    for (int j = 0; j < 3; ++j) {
        giro = giro * locais[j];
        const Vec3 seg = giro * d.Seg[o + j];
        if (j >= desde)
            for (float u : {0.25f, 0.55f, 0.85f}) {
                // Asked for the least, a point is measured only as far as it could be the least.
                menor = importa == std::numeric_limits<float>::max()
                            ? MenorFolga(mao, p + seg * u, lamina, manopla, menor)
                            : math::min(menor, FolgaDoPonto(mao, p + seg * u, lamina, manopla, importa));
                if (menor < basta || menor < ate) return menor;
            }
        p += seg;
    }
    return menor;
}

Vec3 ManetesDaMoto::ForaDoPonto(int mao, Vec3 p, bool lamina, bool manopla) const {
    float menor = std::numeric_limits<float>::max();
    Vec3 fora;
    if (lamina) {
        int trecho = 0;
        menor = DistanciaALamina(p, trecho) - k_MeioDedo;
        const Vec3 a = m_Lamina[trecho], d = m_Lamina[trecho + 1] - a;
        const float t = d.lengthSquared() > 1e-12f ? math::clamp01(dot(p - a, d) / d.lengthSquared()) : 0;
        fora = p - (a + d * t);
    }
    if (manopla) {
        const Vec3 v = p - m_CentroNoMundo[mao];
        const Vec3 radial = v - m_EixoNoMundo[mao] * dot(v, m_EixoNoMundo[mao]);
        if (radial.length() - raioDaManopla - k_MeioDedo < menor) fora = radial;
    }
    return fora;
}

void ManetesDaMoto::TirarDaManoplaEDaLamina(int mao, const Ref<Animator>& animador) {
    if (!m_Dedos || !m_Dedos->TemDedos || !animador || m_Dedos->Animador != animador) return;
    ForaDaManoplaEDaLamina(mao > 0 ? 1 : 0, 2);
}

void ManetesDaMoto::ForaDaManoplaEDaLamina(int mao, int vez) {
    const Ref<Transform> pai = PaiDasManetes();
    const bool manopla = raioDaManopla > 0.001f && pai && ManoplaNoMundo(mao, pai);
    const bool lamina = TemLinhaDaLamina(mao);
    if (!manopla && !lamina) return;
    if (lamina) LaminaNoMundo(mao, m_GrausFinais[mao]);
    // A hand on a measured grip had its fingers laid on their skin, by contact or by the circles, and is measured on
    // it: rods of a finger's thickness, fatter than our fingers, would straighten its hooks off the blade. Any other
    // hand keeps the rods, which cost far less.
    m_NaPele = m_TemManopla[mao] && m_Dedos->TemPele && m_Dedos->Maos[mao];
    const Finally fim([this] { m_NaPele = false; });
    if (m_NaPele) TabelaAoVivo(mao);
    for (int dedo = 0; dedo < 5; ++dedo) {
        // What the write-back measured clear on the skin this frame, or wrote again as it stood clear last frame, needs
        // no second look.
        const int k = 5 * mao + dedo;
        if (m_NaPele && vez == 1 &&
            ((!std::isnan(m_FolgaEscrita[k]) && m_FolgaEscrita[k] >= *FolgaDaPele * 0.5f) ||
             (m_Repetiu[mao] && m_SeguroAntes[k] && m_ModoDaSaida[10 + k] == 0 && m_FalhasDaSaida[10 + k] == 0)))
            continue;
        TirarODedo(mao, dedo, lamina, manopla, vez);
    }
}

void ManetesDaMoto::TirarODedo(int mao, int dedo, bool lamina, bool manopla, int vez) {
    const DedosDoPiloto& d = *m_Dedos;
    const int o = mao * 15 + dedo * 3;
    if (!d.Ossos[o] || !d.Ossos[o + 1] || !d.Ossos[o + 2]) return;
    std::array<Quat, 3> agora, tentativa;
    for (int j = 0; j < 3; ++j) agora[j] = d.Ossos[o + j]->localRotation();
    // Tried poses went into the table: it is left as the bones are.
    const Finally mesa([&] {
        if (m_NaPele) OssosNaTabela(o);
    });
    const std::array<Quat, 3> agora0 = agora;
    const float folgaDaPele = *FolgaDaPele;
    // Half the clearance lets pass what was laid with it, whatever the rounding.
    if (FolgaDaCadeia(mao, dedo, agora, 0, lamina, manopla, folgaDaPele * 0.5f) >= folgaDaPele * 0.5f) {
        m_ModoDaSaida[vez * 10 + mao * 5 + dedo] = 0;
        m_FalhasDaSaida[vez * 10 + mao * 5 + dedo] = 0;
        return;
    }
    const int slot = vez * 10 + mao * 5 + dedo;
    // A pose laid after the hands' is not theirs to remember.
    const bool depois = vez == 2;
    const auto escrever = [&](const std::array<Quat, 3>& pose) {
        for (int j = 0; j < 3; ++j) {
            d.Ossos[o + j]->setLocalRotation(pose[j]);
            if (depois) continue;
            m_Ultima[o + j] = pose[j];
            m_TemUltima[o + j] = true;
        }
    };
    // One that nothing cleared keeps what came nearest, and is tried again after 8, 16, 32, 64, then 120 frames. While
    // the pose still weighs in (getting on), or the key gesture carries the hand, it sweeps past the grip and what came
    // nearest a frame ago goes in deeper the next: it is tried every frame.
    const bool esperar = m_PoseCheia && !depois;
    if (esperar && Time::frameCount() < m_EsperaDaSaida[slot]) {
        for (int j = 0; j < 3; ++j) tentativa[j] = agora[j] * m_DesvioDaSaida[slot * 3 + j];
        escrever(tentativa);
        return;
    }
    float& guardado = m_Saida[slot];
    const auto buscar = [&](auto&& folga, float limite) { return Bissecar(guardado, limite, folgaDaPele, folga); };
    // Whatever put it there (the animation, a blend, a lever moving faster than the finger), a finger opens
    // toward straight, by halving, keeping as much of its pose as clears.
    const auto aberta = [&](float t) {
        for (int j = 0; j < 3; ++j) tentativa[j] = slerp(agora[j], d.Reto[o + j], t);
        return FolgaDaCadeia(mao, dedo, tentativa, 0, lamina, manopla, folgaDaPele);
    };
    int& modo = m_ModoDaSaida[vez * 10 + mao * 5 + dedo];
    if (dedo > 0 && (modo == 1 || aberta(1) >= folgaDaPele)) {
        if (modo != 1) guardado = 0;
        modo = 1;
        // Straight no longer clears: next time it swings.
        if (!buscar(aberta, 1)) modo = 0;
    } else {
        // The thumb, straight, lies along the grip, and a finger may be in the blade or the grip straight too: the
        // whole chain (a finger straightened first) swings at its base away from where it is deepest.
        if (dedo > 0) {
            aberta(1);
            agora = tentativa;
        }
        const Ref<Transform> mao0 = d.Ossos[o]->parent();
        const Quat giroDoPai = mao0 ? mao0->rotation() : Quat::identity();
        Quat giro = giroDoPai;
        Vec3 p = d.Ossos[o]->position(), fundo = p;
        float menor = std::numeric_limits<float>::max();
        if (m_NaPele) {
            FolgaDaCadeia(mao, dedo, agora, 0, lamina, manopla);
            FundoNaPele(mao, dedo, 0, lamina, manopla, -std::numeric_limits<float>::max(), fundo);
        }
        for (int j = 0; j < 3 && !m_NaPele; ++j) {
            giro = giro * agora[j];
            const Vec3 seg = giro * d.Seg[o + j];
            for (float u : {0.25f, 0.55f, 0.85f}) {
                const float f = FolgaDoPonto(mao, p + seg * u, lamina, manopla);
                if (f < menor) {
                    menor = f;
                    fundo = p + seg * u;
                }
            }
            p += seg;
        }
        const Vec3 base = d.Ossos[o]->position();
        Vec3 w = cross(fundo - base, ForaDoPonto(mao, fundo, lamina, manopla));
        if (w.lengthSquared() < 1e-14f) return;
        w = w.normalized();
        const auto girada = [&](float graus) {
            tentativa = agora;
            tentativa[0] = giroDoPai.inverse() * Quat::angleAxis(graus, w) * giroDoPai * agora[0];
            return FolgaDaCadeia(mao, dedo, tentativa, 0, lamina, manopla);
        };
        if (modo != 2) {
            guardado = 0;
            m_SentidoDaSaida[vez * 10 + mao * 5 + dedo] = girada(5) >= girada(-5) ? 1.0f : -1.0f;
        }
        modo = 2;
        float& sentido = m_SentidoDaSaida[vez * 10 + mao * 5 + dedo];
        const auto girar = [&] {
            return buscar(
                [&](float t) {
                    tentativa = agora;
                    tentativa[0] = giroDoPai.inverse() * Quat::angleAxis(sentido * t, w) * giroDoPai * agora[0];
                    return FolgaDaCadeia(mao, dedo, tentativa, 0, lamina, manopla, folgaDaPele);
                },
                k_GiroParaFora);
        };
        bool saiu = girar();
        if (!saiu) {
            // The side that looked better a few degrees out may not clear at all: the other one is tried before
            // giving up, and the nearer of the two kept.
            const std::array<Quat, 3> deUmLado = tentativa;
            const float folgaDeUmLado = FolgaDaCadeia(mao, dedo, deUmLado, 0, lamina, manopla);
            const float guardadoDeUmLado = guardado;
            sentido = -sentido;
            guardado = 0;
            saiu = girar();
            if (!saiu && FolgaDaCadeia(mao, dedo, tentativa, 0, lamina, manopla) < folgaDeUmLado) {
                sentido = -sentido;
                guardado = guardadoDeUmLado;
                tentativa = deUmLado;
            }
        }
        // Nothing cleared: everything is tried afresh next time, which waits only once the hand holds still.
        if (!saiu) {
            modo = 0;
            if (esperar) {
                const int falhas = m_FalhasDaSaida[slot] = math::min(m_FalhasDaSaida[slot] + 1, 5);
                m_EsperaDaSaida[slot] =
                    Time::frameCount() + (falhas < 5 ? k_EsperaDaNovaTentativa << (falhas - 1) : k_EsperaMaxima);
                for (int j = 0; j < 3; ++j) m_DesvioDaSaida[slot * 3 + j] = agora0[j].inverse() * tentativa[j];
            }
        } else {
            m_FalhasDaSaida[slot] = 0;
        }
    }
    escrever(tentativa);
}

void ManetesDaMoto::AbrirNaManopla(int mao, int dedo) {
    // The presets close a finger by a fixed amount; where the bridge holds the hand nearer the grip than they expect,
    // the finger opens toward straight until it lies on the grip instead of in it.
    const Ref<Transform> pai = PaiDasManetes();
    if (raioDaManopla > 0.001f && pai && ManoplaNoMundo(mao, pai)) TirarODedo(mao, dedo, false, true, 0);
}

void ManetesDaMoto::PosarAgora(Ref<Animator> animador, float embreagem, float freio) {
    LerRepouso();
    m_SoltaE = m_SoltaD = 0;
    Embreagem = math::clamp01(embreagem);
    Freio = math::clamp01(freio);
    m_TemGrausNaLamina.fill(false);
    Esquecer();
    m_SemLimite = true;
    const Finally devolver([this] { m_SemLimite = false; });
    Posar(animador, animador ? 1.0f : 0.0f, true);
}

float ManetesDaMoto::FolgaDosDedos(int mao) {
    mao = mao > 0;
    float menor = std::numeric_limits<float>::max();
    if (!m_Dedos || !m_Dedos->TemDedos) return menor;
    const DedosDoPiloto& d = *m_Dedos;
    const Ref<Transform> pai = PaiDasManetes();
    const bool manopla = pai && raioDaManopla > 0.001f && ManoplaNoMundo(mao, pai);
    const bool lamina = TemLinhaDaLamina(mao);
    if (lamina) LaminaNoMundo(mao, m_GrausFinais[mao]);
    // As the last word placed them: a hand on a measured grip on its skin, any other as rods of a finger's thickness.
    if (m_TemManopla[mao] && d.TemPele && d.Maos[mao]) {
        TabelaAoVivo(mao);
        Vec3 fundo;
        for (int dedo = 0; dedo < 5; ++dedo)
            if (d.Completo[5 * mao + dedo])
                menor = math::min(menor, FundoNaPele(mao, dedo, 0, lamina && m_PontosDaLamina >= 2, manopla,
                                                     -std::numeric_limits<float>::max(), fundo));
        return menor;
    }
    for (int b = 0; b < 15; ++b) {
        const int o = mao * 15 + b;
        if (!d.Ossos[o]) continue;
        const Transform& osso = *d.Ossos[o];
        const Vec3 base = osso.position();
        const Vec3 seg = osso.rotation() * d.Seg[o];
        for (float t : {0.25f, 0.55f, 0.85f}) menor = MenorFolga(mao, base + seg * t, lamina, manopla, menor);
    }
    return menor;
}

} // namespace KelsaBikeIntegration
