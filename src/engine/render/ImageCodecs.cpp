/*
 * Turns PNG and JPEG bytes into pictures and back, through libpng's simplified interface and
 * libjpeg. decode() picks the reader by the first bytes, and both readers check the size in the
 * header before they allocate pixels. Files begin with the top row and Image with the bottom one,
 * so PNG calls get a negative stride and JPEG loops run from the last row to the first. A JPEG
 * error jumps back to the setjmp of the running step, which returns false, and its caller makes a
 * Failure of the stored message.
 */
#include "engine/platform/Files.h"
#include "engine/render/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>

namespace engine {
namespace {

constexpr int kChannels = 4;
/// A progressive file can hold thousands of tiny scans, each of which costs a pass over the whole picture.
constexpr int kMostJpegScans = 100;

bool isTooLarge(int64_t width, int64_t height) {
    // Taken as 64-bit numbers, so the product cannot overflow. 16384 x 4096 is exactly the most
    // allowed; one row more is refused.
    return width > Image::kLongestSide || height > Image::kLongestSide || width * height > Image::kMostPixels;
}

// refusedAsTooLarge() knows these failures by their wording, so this and the start of the text in
// tooLarge() must change together with it.
constexpr std::string_view kTooLarge = " is too large";

Failure tooLarge(int64_t width, int64_t height) {
    return {fmt::format("a picture of {} x {}{}", width, height, kTooLarge)};
}

/// Negative, since our rows go upwards and the file's downwards.
png_int_32 pngStride(const png_image& png) {
    // For a width of 100 this is -400. The buffer passed with it is still the lowest address, and
    // libpng finds the last row itself.
    return -static_cast<png_int_32>(png.width * kChannels);
}

Result<Image> decodePng(std::span<const uint8_t> bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return Failure{fmt::format("bad PNG: {}", png.message)};
    if (isTooLarge(png.width, png.height)) {
        // Finishing the read would release libpng's state; leaving before that has to do it by
        // hand.
        png_image_free(&png);
        return tooLarge(png.width, png.height);
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels().data(), pngStride(png), nullptr))
        return Failure{fmt::format("bad PNG: {}", png.message)};
    return image;
}

/// The library reports errors by jumping out. The functions that call `setjmp` therefore own nothing.
struct JpegErrors : jpeg_error_mgr {
    JpegErrors() {
        // Fills in the whole table of handlers, so it comes before the two that are replaced.
        jpeg_std_error(this);
        error_exit = &fail;
        // Damaged or missing data is only a warning to the library, which would fill the rest with grey.
        emit_message = [](j_common_ptr codec, int level) {
            // Negative levels are warnings and end the decoding; the others are trace messages and
            // are dropped.
            if (level < 0) fail(codec);
        };
    }

    [[noreturn]] static void fail(j_common_ptr codec) {
        auto* errors = static_cast<JpegErrors*>(codec->err);
        errors->format_message(codec, errors->message);
        std::longjmp(errors->exit, 1);
    }

    // readHeader, readRows and write each set it anew, since jumping into a function that has
    // returned is undefined.
    std::jmp_buf exit;
    // The starting text is what a stop by the scan limit reports, as that jump does not pass
    // through fail().
    char message[JMSG_LENGTH_MAX] = "too many scans";
};

class JpegReader {
public:
    JpegReader() {
        m_codec.err = &m_errors;
        // The library calls this while it works through the file, so a file with too many scans is
        // stopped at scan 101, before the rest is decoded.
        m_progress.progress_monitor = [](j_common_ptr codec) {
            if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMostJpegScans)
                std::longjmp(static_cast<JpegErrors*>(codec->err)->exit, 1);
        };
    }
    ~JpegReader() { jpeg_destroy_decompress(&m_codec); }

    Result<Image> decode(std::span<const uint8_t> bytes) {
        if (!readHeader(bytes)) return failure();
        if (isTooLarge(m_codec.image_width, m_codec.image_height))
            return tooLarge(m_codec.image_width, m_codec.image_height);
        Image image(static_cast<int>(m_codec.image_width), static_cast<int>(m_codec.image_height));
        if (!readRows(image)) return failure();
        return image;
    }

private:
    Failure failure() const { return {fmt::format("bad JPEG: {}", m_errors.message)}; }

    bool readHeader(std::span<const uint8_t> bytes) {
        if (setjmp(m_errors.exit)) return false;
        jpeg_create_decompress(&m_codec);
        // Set after the create call, which zeroes the structure and keeps little more than the
        // error handler.
        m_codec.progress = &m_progress;
        jpeg_mem_src(&m_codec, bytes.data(), bytes.size());
        jpeg_read_header(&m_codec, TRUE);
        return true;
    }

    bool readRows(Image& image) {
        if (setjmp(m_errors.exit)) return false;
        // Reading the header chooses a default output format, so this has to follow it. The format
        // has four bytes a pixel like Color32, with alpha filled in as opaque.
        m_codec.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&m_codec);
        for (int y = image.height() - 1; y >= 0; --y) {
            auto* row = reinterpret_cast<JSAMPLE*>(&image.at(0, y));
            jpeg_read_scanlines(&m_codec, &row, 1);
        }
        jpeg_finish_decompress(&m_codec);
        return true;
    }

    JpegErrors m_errors;
    jpeg_progress_mgr m_progress{};
    jpeg_decompress_struct m_codec{};
};

class JpegWriter {
public:
    JpegWriter() { m_codec.err = &m_errors; }
    ~JpegWriter() {
        jpeg_destroy_compress(&m_codec);
        // The library allocates this buffer with malloc, hence free and not delete.
        std::free(m_output);
    }

    Result<std::vector<uint8_t>> encode(const Image& image, int quality) {
        if (!write(image, quality)) return Failure{fmt::format("cannot encode JPEG: {}", m_errors.message)};
        return std::vector<uint8_t>(m_output, m_output + m_size);
    }

private:
    bool write(const Image& image, int quality) {
        if (setjmp(m_errors.exit)) return false;
        jpeg_create_compress(&m_codec);
        jpeg_mem_dest(&m_codec, &m_output, &m_size);
        m_codec.image_width = image.width();
        m_codec.image_height = image.height();
        m_codec.input_components = kChannels;
        // The defaults below depend on the input format, so it is set first; the quality comes
        // after them, or they would reset it. Alpha is not stored.
        m_codec.in_color_space = JCS_EXT_RGBA;
        jpeg_set_defaults(&m_codec);
        jpeg_set_quality(&m_codec, quality, TRUE);
        jpeg_start_compress(&m_codec, TRUE);
        for (int y = image.height() - 1; y >= 0; --y) {
            const Color32* pixels = &image.pixels()[static_cast<size_t>(y) * image.width()];
            // The library's row type is not const, but compressing only reads the rows.
            auto* row = reinterpret_cast<JSAMPLE*>(const_cast<Color32*>(pixels));
            jpeg_write_scanlines(&m_codec, &row, 1);
        }
        // Writes out what is still buffered and sets the final address and size, which encode()
        // copies from.
        jpeg_finish_compress(&m_codec);
        return true;
    }

    JpegErrors m_errors;
    jpeg_compress_struct m_codec{};
    unsigned char* m_output = nullptr;
    unsigned long m_size = 0;
};

bool startsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> signature) {
    // The length is checked first, because first() may not ask for more bytes than there are.
    return bytes.size() >= signature.size() && std::ranges::equal(bytes.first(signature.size()), signature);
}

} // namespace

bool Image::refusedAsTooLarge(std::string_view failure) {
    return failure.starts_with("a picture of ") && failure.ends_with(kTooLarge);
}

Result<Image> Image::decode(std::span<const uint8_t> bytes) {
    if (startsWith(bytes, {0x89, 'P', 'N', 'G'})) return decodePng(bytes);
    if (startsWith(bytes, {0xFF, 0xD8})) return JpegReader().decode(bytes);
    return Failure{"neither a PNG nor a JPEG"};
}

// Reads no pixels, so it costs little even for a large picture, and it refuses the same sizes as
// decode().
Result<std::pair<int, int>> Image::measure(std::span<const uint8_t> bytes) {
    if (!startsWith(bytes, {0x89, 'P', 'N', 'G'})) return Failure{"not a PNG"};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return Failure{fmt::format("bad PNG: {}", png.message)};
    const std::pair<int64_t, int64_t> size(png.width, png.height);
    png_image_free(&png);
    if (isTooLarge(size.first, size.second)) return tooLarge(size.first, size.second);
    return std::pair(int(size.first), int(size.second));
}

Result<Image> Image::load(const std::string& file) {
    const auto bytes = Files::readBytes(file);
    if (!bytes) return Failure{bytes.error()};
    return decode(*bytes);
}

Result<std::vector<uint8_t>> Image::encodePng() const {
    if (empty()) return Failure{"cannot encode an empty picture"};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = m_width;
    png.height = m_height;
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound for the encoded size, so one buffer is enough. The write replaces it with the
    // true size, to which the vector is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, m_pixels.data(), pngStride(png), nullptr))
        return Failure{fmt::format("cannot encode PNG: {}", png.message)};
    bytes.resize(size);
    return bytes;
}

Result<std::vector<uint8_t>> Image::encodeJpeg(int quality) const {
    if (empty()) return Failure{"cannot encode an empty picture"};
    return JpegWriter().encode(*this, quality);
}

Status Image::save(const std::string& file) const {
    // Encoded in full before the file is touched, so a picture that cannot be encoded leaves an
    // existing file as it was.
    const auto bytes = file.ends_with(".jpg") || file.ends_with(".jpeg") ? encodeJpeg() : encodePng();
    if (!bytes) return Failure{bytes.error()};
    return Files::writeBytes(file, *bytes);
}

} // namespace engine
