#pragma once

#include "game/bike/engine/granular/ConfiguracaoZoz.h"
#include "game/bike/engine/granular/importer/Leitura.h"

#include <optional>
#include <unordered_map>

namespace KelsaBikeIntegration::ImportadorZozV {

/// An object of a configuration file. It points into the file's bytes, which must outlive it.
struct RefObjeto {
    uint32_t Hash = 0;
    Bytes Bloco;
    int64_t Offset = 0;
    int Tamanho = 0;

    int TipoDe() const { return U8(Bloco, Offset); }
    /// 0 when the object is too short to hold it.
    uint32_t Campo(int posicao) const { return posicao + 4 <= Tamanho ? U32(Bloco, Offset + posicao) : 0; }
};

/// The objects of several files, in order. Of two with one hash, the first counts.
class IndiceDeObjetos {
public:
    void LerRel(const Arquivo& arquivo, std::string& log);

    bool TemArquivos() const { return m_TemArquivos; }
    std::span<const RefObjeto> Todos() const { return m_Objetos; }
    const RefObjeto* Achar(uint32_t hash) const;

private:
    bool m_TemArquivos = false;
    std::vector<RefObjeto> m_Objetos;
    std::unordered_map<uint32_t, size_t> m_PorHash;
};

/// A reference to a stream, with the volume and pitch of the sounds that led to it.
struct SomSimples {
    uint32_t Container = 0;
    uint32_t Arquivo = 0;
    int VolumeMb = 0;
    int TomCents = 0;
};

/// Adds the header's volume and pitch to `totais`, and returns where the sound's content begins.
int64_t LerCabecalho54(const RefObjeto& som, SomSimples& totais);
ConfiguracaoZoz LerMotorGranular(const RefObjeto& motor, std::string& log);

/// Follows sound objects down to their streams.
class PasseioDosSons {
public:
    PasseioDosSons(const IndiceDeObjetos& objetos54, std::string& log) : m_Sons(objetos54), m_Log(log) {}

    const RefObjeto* AcharGranular(uint32_t hash) const;
    void ColetarSimples(uint32_t hash, std::vector<SomSimples>& saida, SomSimples totais = {}, int profundidade = 0);
    void ColetarIgnicao(uint32_t hash, std::vector<SomSimples>& arranque, std::vector<SomSimples>& estalo);

private:
    const IndiceDeObjetos& m_Sons;
    std::string& m_Log;
    /// Sounds that share children multiply the visits at every level.
    Cota m_Visitas{4096, "sons visitados"};
};

} // namespace KelsaBikeIntegration::ImportadorZozV
