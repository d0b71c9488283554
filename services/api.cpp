#include "services/api.h"

#include <sstream>

#include "engine/core/log.h"

API* API::Instance = nullptr;
bool API::IsPauseSystem = false;

API::API(Log& log) : Node("API"), log_(log) {
    if (Instance == nullptr) Instance = this;
}

API::~API() {
    if (Instance == this) Instance = nullptr;
}

void API::Start() {
    DontDestroyOnLoad();
}

void API::ShowFull(const std::function<void()>& closedCallback) {
    ++fullRequests_;
    if (closedCallback) closedCallback();
}

void API::LogEvent(std::string name, std::string parameter, EventValue value) {
    std::ostringstream line;
    line << "analytics: " << name << ' ' << parameter << '=';
    std::visit([&line](const auto& v) { line << v; }, value);
    log_.Write(line.str());
    events_.push_back({std::move(name), std::move(parameter), std::move(value)});
}
