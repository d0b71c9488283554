/*
 * Converts between ad behaviours and their settings words. The match is exact, so "Load" or an
 * empty text gives nullopt instead of falling back to a behaviour.
 */
#include "services/ad_behaviour.h"

std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text) {
    if (text == "load") return AdBehaviour::Load;
    if (text == "fail") return AdBehaviour::Fail;
    if (text == "silent") return AdBehaviour::Silent;
    return std::nullopt;
}

std::string_view AdBehaviourName(AdBehaviour behaviour) {
    switch (behaviour) {
        case AdBehaviour::Load:
            return "load";
        case AdBehaviour::Fail:
            return "fail";
        case AdBehaviour::Silent:
            break;
    }
    return "silent";
}
