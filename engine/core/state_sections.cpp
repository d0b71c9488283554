#include "engine/core/state_sections.h"

void StateSections::Scope::Add(std::string name, Describer describe) const {
    sections_->parts_.push_back({std::move(name), screen_, std::move(describe)});
}

std::optional<nlohmann::ordered_json> StateSections::Describe(std::string_view name,
                                                              std::string_view openScreen) const {
    for (const Part& part : parts_) {
        if (part.name == name && (part.screen.empty() || part.screen == openScreen)) {
            return part.describe();
        }
    }
    return std::nullopt;
}
