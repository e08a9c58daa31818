#pragma once

#include <mutex>
#include <optional>

#include "sound/SoundScene.h"

namespace volnaris {

/**
 * Hands the latest scene from the window to the audio thread. Either side holds the lock only
 * to copy a few hundred bytes, so neither waits on the other's work.
 */
class TSoundMailbox {
public:
    /** What the generator is to do next: glide to a scene, or fade out. */
    struct Letter {
        std::optional<TSoundScene> Scene;  ///< nothing: fade out
    };

    void Post(const TSoundScene& scene);
    void PostFadeOut();
    /** The letter posted since the last Take, if any. */
    std::optional<Letter> Take();

private:
    std::mutex mutex_;
    Letter letter_;
    bool fresh_ = false;
};

}  // namespace volnaris
