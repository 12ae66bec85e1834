/*
 * Holds groups of textures back until painting is allowed, then passes them to
 * `Texture::prepareTogether`. One mutex guards both flag and queue, so a group is either queued
 * before the flag rises or prepared at once.
 */
#include "content/kit/PicturesLater.h"

#include "engine/render/Texture.h"

#include <mutex>

namespace content {
namespace {

struct Waiting {
    std::mutex mutex;
    std::vector<std::vector<Asset<Texture>>> groups;
    bool allowed = false;
};

Waiting& waiting() {
    static Waiting instance;
    return instance;
}

} // namespace

void paintWhenAllowed(std::vector<Asset<Texture>> together) {
    {
        const std::scoped_lock lock(waiting().mutex);
        if (!waiting().allowed) {
            waiting().groups.push_back(std::move(together));
            return;
        }
    }
    // Runs after the lock is released, so other threads need not wait for it.
    Texture::prepareTogether(together);
}

void paintPicturesSoon() {
    std::vector<std::vector<Asset<Texture>>> groups;
    {
        const std::scoped_lock lock(waiting().mutex);
        waiting().allowed = true;
        groups = std::exchange(waiting().groups, {});
    }
    for (const std::vector<Asset<Texture>>& together : groups) Texture::prepareTogether(together);
}

void forgetPicturesLater() {
    const std::scoped_lock lock(waiting().mutex);
    waiting().groups.clear();
    waiting().allowed = false;
}

} // namespace content
