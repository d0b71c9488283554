#include "services/fire_base_remote_config.h"

FireBaseRemoteConfig::FireBaseRemoteConfig() {
    values_["config_CrossAds_FullAds_int"] = 0;
}

int64_t FireBaseRemoteConfig::GetLong(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second : 0;
}

void FireBaseRemoteConfig::SetLong(std::string_view key, int64_t value) {
    values_.insert_or_assign(std::string(key), value);
}
