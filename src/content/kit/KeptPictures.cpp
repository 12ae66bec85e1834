/*
 * Turns a list of pictures into one run of bytes and back, and hands both directions to the start
 * cache along with the painter. Each picture is its width, its height and its pixel array; no
 * total is stored, so the reader goes on to the end of the bytes and compares the count last.
 */
#include "content/kit/KeptPictures.h"

#include "engine/core/Bytes.h"
#include "engine/platform/StartCache.h"

namespace content {

std::vector<std::uint8_t> picturesAsBytes(const std::vector<Image>& pictures) {
    ByteWriter out;
    for (const Image& picture : pictures) {
        out.put<std::int32_t>(picture.width());
        out.put<std::int32_t>(picture.height());
        out.putArray(picture.pixels());
    }
    return std::move(out.bytes);
}

std::optional<std::vector<Image>> picturesFromBytes(std::span<const std::uint8_t> bytes, size_t count) {
    ByteReader in(bytes);
    std::vector<Image> pictures;
    while (!in.atEnd()) {
        const auto width = in.get<std::int32_t>();
        const auto height = in.get<std::int32_t>();
        std::vector<Color32> pixels = in.getArray<Color32>();
        // The signs are tested before the multiplication, since a negative size cast to `size_t`
        // would turn huge.
        if (!in.ok() || width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
            return std::nullopt;
        pictures.emplace_back(width, height, std::move(pixels));
    }
    if (pictures.size() != count) return std::nullopt;
    return pictures;
}

std::vector<Image> keptPictures(std::string_view name, size_t count, const std::function<std::vector<Image>()>& paint) {
    return StartCache::keep<std::vector<Image>>(
        name, paint, picturesAsBytes,
        [count](std::span<const std::uint8_t> bytes) { return picturesFromBytes(bytes, count); });
}

} // namespace content
