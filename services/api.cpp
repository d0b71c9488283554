#include "services/api.h"

API* API::Instance = nullptr;
bool API::IsPauseSystem = false;

API::API() : Node("API") {
    if (Instance == nullptr) Instance = this;
}

API::~API() {
    if (Instance == this) Instance = nullptr;
}

void API::Start() { DontDestroyOnLoad(); }

void API::ShowFull(const std::function<void()>& closedCallback) {
    ++fullRequests_;
    if (closedCallback) closedCallback();
}
