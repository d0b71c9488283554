/*
 * Runs the maker on first use, then drops it along with whatever it captured.
 */
#include "engine/io/audio_clip.h"

const AudioClip::Samples& AudioClip::samples() const {
    if (maker_) {
        samples_ = maker_();
        maker_ = nullptr;
    }
    return samples_;
}
