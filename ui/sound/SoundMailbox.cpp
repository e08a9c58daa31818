/*
 * A single slot under a mutex: a new post overwrites an unread one, and Take hands each post over
 * at most once.
 */
#include "SoundMailbox.h"

namespace volnaris {

void TSoundMailbox::Post(const TSoundScene& scene) {
    const std::lock_guard lock(mutex_);
    letter_.Scene = scene;
    fresh_ = true;
}

void TSoundMailbox::PostFadeOut() {
    const std::lock_guard lock(mutex_);
    letter_.Scene.reset();
    fresh_ = true;
}

std::optional<TSoundMailbox::Letter> TSoundMailbox::Take() {
    const std::lock_guard lock(mutex_);
    if (!fresh_) {
        return std::nullopt;
    }
    fresh_ = false;
    return letter_;
}

}  // namespace volnaris
