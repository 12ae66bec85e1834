/*
 * Packs painted pictures into bytes for the start cache and unpacks them again, the reader taking
 * width, height and pixels in the very order the writer puts them.
 */
#include "content/town/Kept.h"

#include "engine/core/Bytes.h"
#include "engine/platform/StartCache.h"

namespace content::town {

std::vector<Image> keptPictures(std::string_view name, size_t count, const std::function<std::vector<Image>()>& paint) {
    using Pictures = std::vector<Image>;
    return StartCache::keep<Pictures>(
        name, paint,
        [](const Pictures& pictures) {
            ByteWriter out;
            for (const Image& picture : pictures) {
                out.put<std::int32_t>(picture.width());
                out.put<std::int32_t>(picture.height());
                out.putArray(picture.pixels());
            }
            return std::move(out.bytes);
        },
        [count](std::span<const std::uint8_t> bytes) -> std::optional<Pictures> {
            ByteReader in(bytes);
            Pictures pictures;
            // No number of pictures is stored, so the bytes are read to their end and counted
            // afterwards.
            while (!in.atEnd()) {
                const auto width = in.get<std::int32_t>();
                const auto height = in.get<std::int32_t>();
                std::vector<Color32> pixels = in.getArray<Color32>();
                // The sides are known to be positive before they are multiplied: a 4 by 2 picture
                // must bring exactly 8 pixels, or the whole entry is refused.
                if (!in.ok() || width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
                    return std::nullopt;
                pictures.emplace_back(width, height, std::move(pixels));
            }
            if (pictures.size() != count) return std::nullopt;
            return pictures;
        });
}

} // namespace content::town
