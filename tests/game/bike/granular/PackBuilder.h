/*
 * Writes the archives, sound tables and audio containers that the importer tests read. `Data`
 * appends little-endian fields, and the free functions use it to lay out one format each. `Pack`
 * holds the parts of a complete example, which `bytes` joins only when asked, so a test can change
 * any part first and the offsets and sizes still come out consistent.
 */
#pragma once

#include "game/bike/engine/granular/importer/Awc.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <zlib.h>

/// Builds small audio packs, byte by byte.
namespace packs {

struct Data : std::vector<uint8_t> {
    // Writes the lowest byte first. Negative values keep their two's complement: -300 in two bytes
    // becomes D4 FE.
    Data& put(uint64_t value, int bytes = 4) {
        for (int i = 0; i < bytes; ++i) push_back(uint8_t(value >> 8 * i));
        return *this;
    }
    Data& putFloat(float value) { return put(std::bit_cast<uint32_t>(value)); }
    Data& add(const std::vector<uint8_t>& more) {
        insert(end(), more.begin(), more.end());
        return *this;
    }
    // Overwrites four bytes without growing the data, so `at + 4` must not pass the end.
    Data& set(size_t at, uint32_t value) {
        std::ranges::copy(Data().put(value), begin() + at);
        return *this;
    }
    // Also shortens: a length below the current size drops the tail, which one test uses to
    // truncate a record.
    Data& padTo(size_t length) {
        resize(length);
        return *this;
    }
};

inline constexpr int kRate = 8000, kPeriod = 100, kPeriods = 10;

struct Stream {
    uint32_t id;
    std::vector<uint32_t> grainStarts{0, 100, 200};
    bool hasAudio = true;
    int codec = 0;
    // Goes into the format chunk alone; the audio written keeps its 1000 samples whatever this
    // says.
    uint32_t samples = kPeriod * kPeriods;
};

inline Data awc(const std::vector<Stream>& streams) {
    Data file, chunks;
    file.put(0x54414441).put(0).put(streams.size()).put(0);
    for (const Stream& stream : streams) file.put(stream.id | 4u << 29);
    // Chunk data starts after the 16-byte header, 4 bytes per stream and four 8-byte chunk headers
    // per stream. For one stream that is 16 + 4 + 32 = 52. It is fixed here because `file` grows
    // as the headers are written.
    const size_t base = file.size() + streams.size() * 4 * 8;
    const auto chunk = [&](uint64_t tag, const Data& data) {
        // One 64-bit word: offset in the low 28 bits, size in the next 28, tag in the top 8. It is
        // written before the data is added, while `chunks.size()` is still this chunk's start.
        file.put((base + chunks.size()) | data.size() << 28 | tag << 56, 8);
        chunks.add(data);
    };
    for (const Stream& stream : streams) {
        Data audio, grains;
        for (int i = 0; i < kPeriod * kPeriods; ++i) audio.put(int(9000 * std::sin(6.2831853 * i / kPeriod)), 2);
        for (const uint32_t start : stream.grainStarts) grains.put(start).putFloat(kRate / kPeriod).put(0);
        chunk(stream.hasAudio ? 0x55 : 0, audio);
        chunk(0x5A, grains.put(0));
        // The bank keeps just 1 and 2 as loop grains; 9999 is beyond the last grain.
        chunk(0xD9, Data().put(1).put(0).put(3).put(0).put(1).put(9999).put(2));
        // The codec sits at byte 19, after the sample count and the rate.
        chunk(0xFA, Data().put(stream.samples).put(0).put(kRate, 2).padTo(19).put(stream.codec, 1));
    }
    return file.add(chunks);
}

inline Data rel(const std::map<uint32_t, Data>& objects) {
    Data block, index;
    for (const auto& [hash, object] : objects) {
        // The offset counts from the start of the block, so it is taken before the object is
        // added. The map gives the objects in rising hash order.
        index.put(hash).put(block.size()).put(object.size());
        block.add(object);
    }
    return Data().put(54).put(block.size()).add(block).put(0).put(0).put(objects.size()).add(index);
}

struct File {
    std::string name;
    Data data;
    bool deflated = false;
    size_t inflated = 0; ///< When set, `data` is deflated already and yields this many bytes.
};

/// Raw deflate, as the pack stores a compressed entry.
inline Data rawDeflate(const Data& plain) {
    // Negative window bits leave out the zlib header and checksum.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    Data packed;
    // With room for the worst case, a single `Z_FINISH` call completes the stream; the surplus is
    // trimmed afterwards.
    packed.resize(deflateBound(&stream, uLong(plain.size())));
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = uInt(plain.size());
    stream.next_out = packed.data();
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

inline Data rpf(const std::vector<File>& files) {
    Data table, names, body;
    table.put(0).put(0x7FFFFF00).put(1).put(files.size());
    // Offset 0 is the root's empty name, so file names start at 1.
    names.put(0, 1);
    for (const File& file : files) {
        const size_t size = file.inflated != 0 ? file.inflated : file.data.size();
        // One final stored block: a flag byte, the length and its complement, then the plain
        // bytes. The 16-bit length limits the data to 65535 bytes.
        const Data stored = file.deflated && file.inflated == 0
                                ? Data().put(1, 1).put(size, 2).put(~size, 2).add(file.data)
                                : file.data;
        const bool packed = file.deflated || file.inflated != 0;
        // A packed size of 0 marks an uncompressed entry. Positions count in 512-byte blocks, and
        // the 1 skips the block that holds header, table and names.
        table.put(names.size(), 2).put(packed ? stored.size() : 0, 3).put(1 + body.size() / 512, 3);
        table.put(size).put(0);
        names.add({file.name.begin(), file.name.end()}).put(0, 1);
        // The size is read after the data is added, then rounded up: 700 bytes become 1024.
        body.add(stored).padTo((body.size() + 511) / 512 * 512);
    }
    // Header, table and names together must fit in 512 bytes, since `padTo` would cut off the
    // rest.
    return Data()
        .put(0x52504637)
        .put(files.size() + 1)
        .put(names.size())
        .put(0)
        .add(table)
        .add(names)
        .padTo(512)
        .add(body);
}

/// A sound object's type and a header that holds only a volume.
inline Data sound(int type, int volume = 0) {
    return Data().put(type, 1).put(0xAAAAAA04).put(volume, 2);
}

/// A whole pack, in parts that a test can spoil. Stream 1 serves all six channels, and stream 2 every one-shot.
struct Pack {
    enum Hash : uint32_t { Engine = 10, Granular, Wrapper, Grains, Ignition, Simple, Pops };

    std::vector<Stream> streams{{1}, {2}};
    std::map<uint32_t, Data> game, sounds;
    std::vector<File> others; ///< Entries the import reads past.

    Pack() {
        const uint32_t container = KelsaBikeIntegration::ImportadorZozV::Joaat("moto");
        game[Engine] = Data().put(4).padTo(116).put(Ignition).put(Simple);
        // The pop hash lies at byte 152 of this record.
        game[Granular] = Data().put(88).put(0).put(700).put(Wrapper).padTo(152).put(Pops).padTo(200);
        sounds[Wrapper] = sound(6).put(Grains);
        Data& grains = sounds[Grains] = sound(19).put(0);
        for (int channel = 0; channel < 6; ++channel) grains.put(container).put(1);
        for (int channel = 0; channel < 6; ++channel) grains.put(channel % 2).putFloat(0.5f);
        grains.putFloat(0.01f).putFloat(0.05f);
        // A different volume for each channel, so that a mix-up shows: channel 3 gets -300.
        for (int channel = 0; channel < 6; ++channel) grains.put(-100 * channel, 2);
        grains.put(0).put(1, 1).putFloat(10).putFloat(75.5f);
        sounds[Ignition] = sound(5, -300).put(Simple).put(Simple);
        sounds[Simple] = sound(12, -100).put(container).put(2);
        sounds[Pops] = sound(7).put(3, 1).put(Simple).put(0xBAD).put(Simple);
    }

    Data bytes() const {
        // The sound table is compressed and the audio lies in an inner archive. The capitals in
        // `sfx.RPF` and `Moto.awc` also require names to match regardless of case.
        std::vector<File> files{{"a.dat151.rel", rel(game)},
                                {"a.dat54.rel", rel(sounds), true},
                                {"sfx.RPF", rpf({{"Moto.awc", awc(streams)}})}};
        files.insert(files.end(), others.begin(), others.end());
        return rpf(files);
    }
};

} // namespace packs
