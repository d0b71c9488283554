#include "services/api.h"

#include <sstream>
#include <type_traits>
#include <variant>

#include "engine/core/log.h"
#include "engine/io/platform.h"

API* API::Instance = nullptr;
bool API::IsPauseSystem = false;

API::API(Log& log, ApiServices services) : Node("API"), log_(log), services_(std::move(services)) {
    Data = services_.data;
    // Created for a second hub too, because Start and remoteConfig() use the pointer without a
    // null check.
    remoteConfig_ = &AddChild<FireBaseRemoteConfig>(log, services_.remoteConfig);
    // A second hub stays empty and goes at its first frame; the first one keeps serving.
    if (Instance != nullptr) return;
    Instance = this;
    if (services_.ads != nullptr) Admob = &AddChild<AdmobManager>(*this, log, *services_.ads);
}

API::~API() {
    // A second hub going away must not clear the pointer to the first.
    if (Instance == this) Instance = nullptr;
}

void API::Start() {
    if (Instance != this) {
        remoteConfig_->SetActive(false);
        Destroy();
        return;
    }
    DontDestroyOnLoad();
    SetAnalyticsIdentity();
    LogEvent(AnalyticsClient::kEventLogin);
    if (services_.servicesCheck != nullptr) {
        // Wrapped so that an answer arriving after the hub is destroyed does nothing.
        services_.servicesCheck->CheckAndFixDependenciesAsync(alive_.Wrap(
            [this](ServicesCheck::DependencyStatus status) { OnDependencies(status); }));
    }
    if (services_.app != nullptr) {
        services_.app->AddPauseListener(
            alive_.Wrap([this](bool paused) { OnApplicationPause(paused); }));
    }
    // Ads do not wait for the check: they stand on services of their own.
    if (Admob != nullptr) Admob->Init(Data.For(services_.platform).Admob);
}

void API::SetAnalyticsIdentity() {
    log_.Write("Enabling data collection.");
    AnalyticsClient* analytics = services_.analytics;
    if (analytics != nullptr) analytics->SetAnalyticsCollectionEnabled(true);
    log_.Write("Set user properties.");
    if (analytics == nullptr) return;
    analytics->SetUserProperty(AnalyticsClient::kUserPropertySignUpMethod, "Google");
    // Every installation sends the same id: the game does not tell its players apart.
    analytics->SetUserId("uber_user_510");
}

void API::OnDependencies(ServicesCheck::DependencyStatus status) {
    dependencyStatus_ = status;
    // Ads and analytics are already running by now, so a failed check only leaves the remote
    // configuration uninitialised.
    if (status != ServicesCheck::DependencyStatus::Available) {
        log_.Write("Could not resolve all Firebase dependencies: " +
                   std::string(ServicesCheck::Name(status)));
        return;
    }
    SetAnalyticsIdentity();
    remoteConfig_->InitializeFirebase();
}

void API::OnApplicationPause(bool paused) {
    if (paused) return;
    // The flag excuses a single return; the one after it shows an interstitial again.
    if (IsPauseSystem) {
        IsPauseSystem = false;
        return;
    }
    // AdmobManager::ShowFull overwrites the stored callback, so the one still pending is copied
    // and handed back in; otherwise whoever waits for it would never be called.
    ShowFull(Admob != nullptr ? Admob->_onFullClosed : nullptr);
}

void API::ShowBanner() {
    if (Admob != nullptr) Admob->ShowBanner();
    // Told even without an ad SDK or before the banner has loaded, when GetBannerHeight still
    // gives 0.
    if (bannerSpace != nullptr) bannerSpace->OnBannerShow();
}

void API::HideBanner() {
    if (Admob != nullptr) Admob->HideBanner();
}

void API::ShowFull(const std::function<void()>& closedCallback) {
    // Counts returns from the background as well as the game's own requests.
    ++fullRequests_;
    if (Admob != nullptr) {
        Admob->ShowFull(closedCallback);
    } else if (closedCallback) {
        closedCallback();
    }
}

void API::ShowVideo(const std::function<void()>& rewardedCallback) {
    if (Admob != nullptr) {
        Admob->ShowVideo(rewardedCallback);
    } else if (rewardedCallback) {
        rewardedCallback();
    }
}

float API::GetBannerHeight() const {
    return Admob != nullptr && Admob->BannerView ? Admob->BannerView->GetHeightInPixels() : 0;
}

void API::LogEvent(std::string name) {
    if (services_.analytics != nullptr) services_.analytics->LogEvent(name);
    RecordEvent({std::move(name), {}, std::monostate{}});
}

void API::LogEvent(std::string name, std::string parameter, AnalyticsClient::Value value) {
    if (services_.analytics != nullptr) services_.analytics->LogEvent(name, parameter, value);
    EventValue kept;
    // EventValue adds an empty alternative to the client's Value, so the two variants cannot
    // simply be assigned; the visit carries the held type across, and an int64_t stays an int64_t.
    // It moves the value out, so the client is called first.
    std::visit([&kept](auto& v) { kept = std::move(v); }, value);
    RecordEvent({std::move(name), std::move(parameter), std::move(kept)});
}

void API::RecordEvent(AnalyticsEvent event) {
    std::ostringstream line;
    line << "analytics: " << event.name;
    if (!event.parameter.empty()) {
        line << ' ' << event.parameter << '=';
        std::visit(
            [&line](const auto& v) {
                // std::monostate has no stream output, so that case must be dropped at compile
                // time.
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) line << v;
            },
            event.value);
    }
    log_.Write(line.str());
    events_.push_back(std::move(event));
}

nlohmann::ordered_json API::State() const {
    return {{"IsPauseSystem", IsPauseSystem},
            {"fullRequests", fullRequests_},
            {"dependencyStatus", ServicesCheck::Name(dependencyStatus_)},
            {"remoteConfig", remoteConfig_->State()},
            {"ads", Admob != nullptr ? Admob->State() : nullptr}};
}

nlohmann::ordered_json API::AnalyticsState() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const AnalyticsEvent& e : events_) {
        nlohmann::ordered_json value;
        std::visit(
            [&value](const auto& v) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) value = v;
            },
            e.value);
        const nlohmann::ordered_json parameter = e.parameter.empty()
                                                     ? nlohmann::ordered_json(nullptr)
                                                     : nlohmann::ordered_json(e.parameter);
        out.push_back({{"name", e.name}, {"parameter", parameter}, {"value", value}});
    }
    return out;
}
