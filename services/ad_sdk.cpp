/*
 * Gives each ad state its word for the state dump; Closed shares the final return, so a value
 * outside the enum also reads "closed".
 */
#include "services/ad_sdk.h"

std::string_view AdSdk::Name(AdState state) {
    switch (state) {
        case AdState::Idle:
            return "idle";
        case AdState::Loading:
            return "loading";
        case AdState::Loaded:
            return "loaded";
        case AdState::Failed:
            return "failed";
        case AdState::Showing:
            return "showing";
        case AdState::Closed:
            break;
    }
    return "closed";
}
