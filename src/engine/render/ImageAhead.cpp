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
    // Guards both maps. It is held only to look up, add or remove an entry, never while a picture
    // is read or waited for.
    std::mutex mutex;
    std::map<std::string, std::future<Result<Image>>> pending;
    std::map<std::string, std::future<Result<Image::Squeezed>>> squeezed;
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

Result<Image::Squeezed> readSqueezed(const std::string& file) {
    Result<Image> image = readBled(file);
    if (!image) return Failure{image.error()};
    return image->squeeze();
}

/// Runs `read` on a worker, for the future that `pending` keeps under the file's name.
template <typename T>
void startReading(std::map<std::string, std::future<Result<T>>>& pending, std::string file,
                  Result<T> (*read)(const std::string&)) {
    // Shared because a promise cannot be copied, and this way the job that holds it can be.
    auto promise = std::make_shared<std::promise<Result<T>>>();
    {
        const std::scoped_lock lock(ahead().mutex);
        // A file has an entry in at most one of the maps, so a second request of either kind is
        // dropped while the first is untaken.
        if (ahead().pending.contains(file) || ahead().squeezed.contains(file)) return;
        // Entered before the job starts, so that a caller who asks for the file right away finds
        // the future and waits instead of reading it again.
        pending.emplace(file, promise->get_future());
    }
    Jobs::run([file = std::move(file), promise, read] {
        try {
            promise->set_value(read(file));
        } catch (...) {
            // Carries the exception to whoever takes the picture, where get() throws it again.
            promise->set_exception(std::current_exception());
        }
    });
}

} // namespace

void Image::squeezeBledAhead(std::string file) {
    startReading(ahead().squeezed, std::move(file), readSqueezed);
}

std::optional<Result<Image::Squeezed>> Image::takeSqueezedAhead(const std::string& file) {
    std::future<Result<Squeezed>> early;
    {
        const std::scoped_lock lock(ahead().mutex);
        const auto found = ahead().squeezed.find(file);
        if (found == ahead().squeezed.end()) return std::nullopt;
        // Moved out and erased under the lock: one caller gets the result, and a later request for
        // the file starts afresh.
        early = std::move(found->second);
        ahead().squeezed.erase(found);
    }
    try {
        return early.get();
    } catch (const std::future_error&) {
        // The worker was stopped before it began: read it here.
        return readSqueezed(file);
    }
}

void Image::loadBledAhead(std::string file) {
    startReading(ahead().pending, std::move(file), readBled);
}

bool Image::isReadAhead(const std::string& file) {
    const std::scoped_lock lock(ahead().mutex);
    return ahead().pending.contains(file) || ahead().squeezed.contains(file);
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
    // A future that was never assigned has no state, and get() may not be called on it.
    if (early.valid()) {
        try {
            return early.get();
        } catch (const std::future_error&) {
            // The worker was stopped before it began: read it here.
        }
    }
    // Reached when no plain picture was pending or its worker never began. Unsqueezing happens
    // here, on the calling thread.
    if (std::optional<Result<Squeezed>> squeezed = takeSqueezedAhead(file))
        return *squeezed ? unsqueeze(**squeezed) : Result<Image>(Failure{squeezed->error()});
    return readBled(file);
}

} // namespace engine
