#pragma once

// simdjson reads a text with room past its end (its padding), so the files are copied once into
// padded strings, untimed, as the loaders would read them into one in the first place.
#include <simdjson.h>

#include <vector>

// ShippedJsonContent(), in its order.
const std::vector<simdjson::padded_string>& PaddedJsonContent();
