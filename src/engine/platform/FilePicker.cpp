/*
 * Holds at most one file request and its callback in a shared slot. Opening a request first
 * settles the one before it with two empty strings, then stores the new one and raises the event,
 * so a listener can already read it through open(). A file and a cancel both end in close(), which
 * empties the slot before it calls back.
 */
#include "engine/platform/FilePicker.h"

#include "engine/core/Text.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

struct Open {
    FilePicker::Request request;
    FilePicker::Reply reply;
};

Static<std::optional<Open>> s_open;

// The reply may open the next request at once, so the open one is taken first.
bool close(std::string path, std::string error) {
    std::optional<Open>& current = *s_open;
    if (!current) return false;
    Open open = std::move(*current);
    current.reset();
    if (open.reply) open.reply(std::move(path), std::move(error));
    return true;
}

} // namespace

Static<Event<>> FilePicker::opened;

void FilePicker::pick(Request request, Reply reply) {
    close({}, {});
    // Lowered once here because accepts() lowers only the file's side: ".PNG" is stored as ".png"
    // and then matches "a/B.Png".
    for (std::string& extension : request.extensions) extension = text::lower(extension);
    *s_open = Open{std::move(request), std::move(reply)};
    opened.raise();
}

std::optional<FilePicker::Request> FilePicker::open() {
    const std::optional<Open>& current = *s_open;
    if (!current) return std::nullopt;
    return current->request;
}

bool FilePicker::answer(const std::string& path) {
    return close(path, {});
}

bool FilePicker::cancel() {
    return close({}, {});
}

bool FilePicker::accepts(const Request& request, const std::string& path) {
    if (request.extensions.empty()) return true;
    const std::string extension = text::lower(Files::extensionOf(path));
    return std::ranges::find(request.extensions, extension) != request.extensions.end();
}

} // namespace engine
