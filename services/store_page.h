#pragma once

#include <string>
#include <string_view>

// The game's page in the store, a configuration value: the store's web address, the path
// "/store/apps/details" and the query key `id` set to an application identifier.
namespace store_page {
inline constexpr std::string_view kStoreAddress = "https://play.google.com";
// The identifier the game is published under, which the rating prompt's link names.
inline constexpr std::string_view kGameStoreId = "com.tessaro.game";
// The identifier of the running application. A desktop build has none of its own from the system,
// so it is the published one.
inline constexpr std::string_view kApplicationIdentifier = kGameStoreId;

// The page of application `id`; characters other than letters, digits, '.', '_' and '-' are
// percent-encoded, so an identifier can never change the address around it.
std::string Url(std::string_view id);
}  // namespace store_page
