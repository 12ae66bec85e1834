// Pictures decoded on workers before they are asked for.
#include "engine/core/Jobs.h"
#include "engine/render/Image.h"

#include <future>
#include <map>
#include <mutex>

namespace engine {
namespace {

/// Plain data, shared with the workers, so not a Static.
struct Ahead {
    std::mutex mutex;
    std::map<std::string, std::future<Result<Image>>> pending;
};

Ahead& ahead() {
    static Ahead instance;
    return instance;
}

Result<Image> readBled(const std::string& file) {
    Result<Image> image = Image::load(file);
    if (image) image->bleedIntoClearPixels();
    return image;
}

} // namespace

void Image::loadBledAhead(std::string file) {
    auto promise = std::make_shared<std::promise<Result<Image>>>();
    {
        const std::scoped_lock lock(ahead().mutex);
        if (ahead().pending.contains(file)) return;
        ahead().pending.emplace(file, promise->get_future());
    }
    Jobs::run([file = std::move(file), promise] {
        try {
            promise->set_value(readBled(file));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
}

bool Image::isReadAhead(const std::string& file) {
    const std::scoped_lock lock(ahead().mutex);
    return ahead().pending.contains(file);
}

Result<Image> Image::loadBled(const std::string& file) {
    std::future<Result<Image>> early;
    {
        const std::scoped_lock lock(ahead().mutex);
        if (const auto found = ahead().pending.find(file); found != ahead().pending.end()) {
            early = std::move(found->second);
            ahead().pending.erase(found);
        }
    }
    if (early.valid()) {
        try {
            return early.get();
        } catch (const std::future_error&) {
            // The worker was stopped before it began: read it here.
        }
    }
    return readBled(file);
}

} // namespace engine
