/*
 * Loads the trick catalogue once, falls back to a list built in code when there is no asset, and
 * works out how a rider stands on the seat. Small builders prepare limbs and tricks, which Padrao
 * then adjusts one by one. The seat lookups ask the bike's own SolaDoPeNaMoto first, then the limb
 * or the trick, then fixed defaults.
 */
#include "game/bike/stunts/CatalogoDeManobras.h"

#include "game/bike/rider/SolaDoPeNaMoto.h"

namespace KelsaBikeIntegration {
namespace {

Static<Asset<CatalogoDeManobras>> s_Carregado;

MembroDaManobra Solto(Vec3 direcao, float alcance) {
    MembroDaManobra membro;
    membro.Solto = true;
    membro.Direcao = direcao;
    membro.Alcance = alcance;
    return membro;
}

MembroDaManobra MaoDaArminha(Vec3 direcao) {
    MembroDaManobra mao = Solto(direcao, 0.9f);
    mao.Arminha = true;
    mao.Amplitude = 0.1f;
    mao.Frequencia = 2.2f;
    mao.EixoDoMovimento = {-1, 0, 0};
    return mao;
}

MembroDaManobra PeDoChute() {
    MembroDaManobra pe = Solto({0.8f, -0.85f, 1}, 0.95f);
    pe.Trajetoria = TrajetoriaDoMembro::ChuteNoVento;
    pe.Frequencia = 2;
    return pe;
}

// Direction and reach keep their defaults, since the offset and the sole point place this foot.
MembroDaManobra PeNoBanco(Vec3 offset, Vec3 sola) {
    MembroDaManobra pe;
    pe.Solto = true;
    pe.Trajetoria = TrajetoriaDoMembro::PesNoBanco;
    pe.OffsetNoBanco = offset;
    pe.SolaNaMoto = sola;
    return pe;
}

ManobraDeMoto Andando(std::string nome) {
    ManobraDeMoto manobra;
    manobra.Nome = std::move(nome);
    manobra.SomenteAndando = true;
    manobra.GrauMaximoAndando = 5;
    // Replaces the catalogue's wait of 0.25 s.
    manobra.TempoNoGrauProprio = 0.2f;
    manobra.Entrada = 0.35f;
    manobra.Saida = 0.3f;
    return manobra;
}

// Null without a base or without the component in its parents; callers then use the trick's own
// values.
Ref<SolaDoPeNaMoto> SolaDaMoto(const Transform* base) {
    return base ? base->getInParent<SolaDoPeNaMoto>(Inactive::Include) : nullptr;
}

} // namespace

const MembroDaManobra& ManobraDeMoto::Membro(int indice) const {
    switch (indice) {
    case 0: return MaoEsquerda;
    case 1: return MaoDireita;
    case 2: return PeEsquerdo;
    // Any other index lands on the right foot, even one out of range, so callers must keep to
    // 0..3.
    default: return PeDireito;
    }
}

MembroDaManobra& ManobraDeMoto::Membro(int indice) {
    // Casting const away is legal because this overload runs only on a non-const trick. It keeps
    // the index mapping in one place.
    return const_cast<MembroDaManobra&>(std::as_const(*this).Membro(indice));
}

Asset<CatalogoDeManobras> CatalogoDeManobras::Carregar() {
    if (*s_Carregado) return *s_Carregado;
    Asset<CatalogoDeManobras> catalogo = Resources::load<CatalogoDeManobras>(CaminhoNoResources);
    // The built-in tricks are used only when nothing loads, so a change in Padrao does not reach
    // an authored asset.
    if (!catalogo) {
        catalogo = makeAsset<CatalogoDeManobras>();
        catalogo->setName(std::string(CaminhoNoResources));
        catalogo->NuncaSalvo = true;
        catalogo->Manobras = Padrao();
    }
    *s_Carregado = catalogo;
    return catalogo;
}

void CatalogoDeManobras::NoBoot() {
    *s_Carregado = nullptr;
}

// Manobra finds a trick by its position here, so inserting one in the middle shifts the index of
// those after it.
std::vector<ManobraDeMoto> CatalogoDeManobras::Padrao() {
    std::vector<ManobraDeMoto> lista;

    ManobraDeMoto maoSolta;
    maoSolta.Nome = "Mao solta";
    maoSolta.TroncoParaTras = 4;
    maoSolta.TroncoDeLado = 3;
    maoSolta.CabecaParaCima = 4;
    maoSolta.MaoEsquerda = MaoDaArminha({-0.55f, 0.8f, 0.15f});
    lista.push_back(maoSolta);

    ManobraDeMoto semAsMaos;
    semAsMaos.Nome = "Sem as maos";
    semAsMaos.SomenteDepoisDoEquilibrio = true;
    semAsMaos.MargemDepoisDoEquilibrio = 1;
    semAsMaos.TroncoParaTras = 12;
    semAsMaos.CabecaParaCima = 8;
    semAsMaos.Entrada = 0.55f;
    semAsMaos.MaoEsquerda = Solto({-0.9f, 0.5f, 0.05f}, 0.92f);
    semAsMaos.MaoDireita = Solto({0.9f, 0.5f, 0.05f}, 0.92f);
    // The left hand has no delay, so the right one leaves the grip after it, once the trick's
    // weight passes 0.15.
    semAsMaos.MaoDireita.Atraso = 0.15f;
    lista.push_back(semAsMaos);

    ManobraDeMoto maoNoAsfalto;
    maoNoAsfalto.Nome = "Mao no asfalto";
    maoNoAsfalto.TroncoParaTras = 24;
    // Negative is the rider's left, towards the hand that scrapes the road.
    maoNoAsfalto.TroncoDeLado = -48;
    maoNoAsfalto.GiroDoTronco = -35;
    maoNoAsfalto.CabecaParaCima = 2;
    maoNoAsfalto.TempoNoGrauProprio = 0.15f;
    // The catalogue keeps 18 degrees under the crash angle; with 4, this trick may go 14 degrees
    // higher.
    maoNoAsfalto.MargemAntesDaQuedaPropria = 4;
    maoNoAsfalto.Entrada = 1.25f;
    maoNoAsfalto.Saida = 0.95f;
    maoNoAsfalto.MaoEsquerda.Solto = true;
    maoNoAsfalto.MaoEsquerda.Trajetoria = TrajetoriaDoMembro::RasparMaoNoChao;
    maoNoAsfalto.MaoEsquerda.Alcance = 0.97f;
    lista.push_back(maoNoAsfalto);

    ManobraDeMoto pesNoBanco;
    pesNoBanco.Nome = "Pes no banco";
    pesNoBanco.TroncoParaTras = -40;
    pesNoBanco.CabecaParaCima = 4;
    pesNoBanco.Entrada = 0.9f;
    pesNoBanco.Saida = 0.55f;
    pesNoBanco.PeEsquerdo = PeNoBanco(PeNoBancoEsquerdo, SolaNaMotoEsquerda);
    pesNoBanco.PeDireito = PeNoBanco(PeNoBancoDireito, SolaNaMotoDireita);
    lista.push_back(pesNoBanco);

    ManobraDeMoto chute = Andando("Chute no vento");
    chute.PeDireito = PeDoChute();
    lista.push_back(chute);

    ManobraDeMoto dedinho = Andando("Dedinho e chute");
    dedinho.MaoEsquerda = MaoDaArminha({-0.75f, 0.3f, 0.2f});
    dedinho.PeDireito = PeDoChute();
    lista.push_back(dedinho);
    return lista;
}

// The pointer leads into the Manobras vector, so it is good only while that list is neither
// changed nor freed.
const ManobraDeMoto* CatalogoDeManobras::Manobra(int indice) const {
    return indice >= 0 && indice < int(Manobras.size()) ? &Manobras[size_t(indice)] : nullptr;
}

Vec3 CatalogoDeManobras::SolaDe(const MembroDaManobra* membro, int lado) {
    // A zero vector means that no point was set. The limit is on the squared length, so anything
    // within 0.1 mm of zero counts as unset.
    if (membro && membro->SolaNaMoto.lengthSquared() > 1e-8f) return membro->SolaNaMoto;
    return lado != 0 ? SolaNaMotoDireita : SolaNaMotoEsquerda;
}

Vec3 CatalogoDeManobras::SolaDe(const MembroDaManobra* membro, int lado, const Transform* baseDaMoto) {
    if (const Ref<SolaDoPeNaMoto> sola = SolaDaMoto(baseDaMoto)) {
        const Vec3 ponto = sola->Sola(lado != 0);
        // A component whose point is zero does not win: the search goes on to the limb's point and
        // then to the side's default.
        if (ponto.lengthSquared() > 1e-8f) return ponto;
    }
    return SolaDe(membro, lado);
}

void CatalogoDeManobras::CorpoNoBancoDe(const ManobraDeMoto* manobra, const Transform* baseDaMoto, float& pernaEsticada,
                                        float& bracoEsticado, float& dobraNoQuadril) {
    // All three outputs are written even without a trick. The literals repeat the defaults in
    // ManobraDeMoto, so change both together.
    pernaEsticada = manobra ? manobra->PernaEsticada : 0.88f;
    bracoEsticado = manobra ? manobra->BracoEsticado : 0.97f;
    dobraNoQuadril = manobra ? manobra->DobraNoQuadril : 50;
    if (const Ref<SolaDoPeNaMoto> sola = SolaDaMoto(baseDaMoto)) {
        // Each value is replaced on its own, and zero or less means unset. A bike that gives only
        // DobraNoQuadril = 40 changes the hip bend and keeps the trick's leg and arm.
        if (sola->PernaEsticada > 0) pernaEsticada = sola->PernaEsticada;
        if (sola->BracoEsticado > 0) bracoEsticado = sola->BracoEsticado;
        if (sola->DobraNoQuadril > 0) dobraNoQuadril = sola->DobraNoQuadril;
    }
}

float CatalogoDeManobras::InclinacaoDosPesDe(const ManobraDeMoto* manobra, const Transform* baseDaMoto) {
    // A flag decides here, not a test above zero, so a bike can ask for a tilt of exactly 0.
    // Without a bike value or a trick the result is 0, not the struct's default of 8.
    if (const Ref<SolaDoPeNaMoto> sola = SolaDaMoto(baseDaMoto); sola && sola->TrocarInclinacao)
        return sola->InclinacaoDosPes;
    return manobra ? manobra->InclinacaoDosPes : 0;
}

} // namespace KelsaBikeIntegration
