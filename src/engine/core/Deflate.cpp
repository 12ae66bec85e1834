/*
 * Packs and unpacks bytes held in memory, in two ways. One pair of methods runs zlib over bare
 * DEFLATE streams and returns failures as a Result; the other runs libdeflate at its fastest level
 * over the zlib format, with an exception when packing fails and false when unpacking does.
 * Neither format's reader here finds out the unpacked size by itself, so callers must keep it
 * beside the packed bytes.
 */
#include "engine/core/Deflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

namespace engine {

namespace {

// Negative window bits: no zlib header or trailer.
constexpr int kRawWindow = -15;

std::string reason(const z_stream& stream, int code) {
    return stream.msg ? stream.msg : fmt::format("zlib error {}", code);
}

/// One of each for every thread, made on its first use: making one costs more than squeezing a small mesh.
libdeflate_compressor* quickCompressor() {
    // Kept per thread because a libdeflate compressor must not serve two threads at once; it is
    // freed when its thread ends.
    thread_local const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    if (!compressor) throw std::bad_alloc();
    return compressor.get();
}

libdeflate_decompressor* decompressor() {
    thread_local const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!decompressor) throw std::bad_alloc();
    return decompressor.get();
}

} // namespace

Result<std::vector<std::uint8_t>> Deflate::compress(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    int code = deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindow, 9, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) return Failure{reason(stream, code)};
    // Room for the worst case lets a single call with Z_FINISH complete the stream, so any code
    // but Z_STREAM_END below is a failure.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    code = deflate(&stream, Z_FINISH);
    // Taken before deflateEnd releases the stream's state.
    const std::string why = reason(stream, code);
    const uLong written = stream.total_out;
    deflateEnd(&stream);
    if (code != Z_STREAM_END) return Failure{why};
    out.resize(written);
    return out;
}

Result<std::vector<std::uint8_t>> Deflate::inflate(std::span<const std::uint8_t> stream, std::size_t size) {
    z_stream z{};
    int code = inflateInit2(&z, kRawWindow);
    if (code != Z_OK) return Failure{reason(z, code)};
    std::vector<std::uint8_t> out(size);
    // One spare byte: a stream that still has output once `size` is full is longer than declared.
    std::uint8_t spare = 0;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    // An empty vector may have a null data pointer, which zlib refuses even when there is no room
    // to write to.
    z.next_out = size ? out.data() : &spare;
    z.avail_out = static_cast<uInt>(out.size());
    code = ::inflate(&z, Z_FINISH);
    bool longer = false;
    // The output is full but the end of the stream was not seen. Either only the end marker is
    // left, or there is more data; a second call with one byte of room tells which. If 10 bytes
    // were declared and the stream holds 11, the spare byte gets filled; if it holds 10, the call
    // reaches the end and leaves it alone.
    if ((code == Z_BUF_ERROR || code == Z_OK) && z.avail_out == 0) {
        z.next_out = &spare;
        z.avail_out = 1;
        code = ::inflate(&z, Z_FINISH);
        longer = z.avail_out == 0;
    }
    const std::string why = longer ? "the stream is longer than declared" : reason(z, code);
    const uLong written = z.total_out;
    inflateEnd(&z);
    if (longer || code != Z_STREAM_END) return Failure{why};
    // A stream that ends properly but too early gets this far.
    if (written != size) return Failure{fmt::format("the stream gave {} bytes of {}", written, size)};
    return out;
}

std::vector<std::uint8_t> Deflate::squeeze(std::span<const std::uint8_t> bytes) {
    libdeflate_compressor* compressor = quickCompressor();
    std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(compressor, bytes.size()));
    const size_t written = libdeflate_zlib_compress(compressor, bytes.data(), bytes.size(), out.data(), out.size());
    // The bound is always enough.
    if (written == 0) throw std::runtime_error("bytes could not be squeezed");
    out.resize(written);
    // The bound is no smaller than the input, so without this the result could go on holding as
    // much memory as the unpacked bytes.
    out.shrink_to_fit();
    return out;
}

bool Deflate::unsqueeze(std::span<const std::uint8_t> squeezed, std::span<std::uint8_t> into) {
    // With no count asked for back, anything but filling `into` exactly fails.
    return libdeflate_zlib_decompress(decompressor(), squeezed.data(), squeezed.size(), into.data(), into.size(),
                                      nullptr) == LIBDEFLATE_SUCCESS;
}

} // namespace engine
