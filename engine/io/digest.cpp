#include "engine/io/digest.h"

#include <nettle/base64.h>
#include <nettle/md5.h>

#include <algorithm>

namespace {
const uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=';
}
}  // namespace

std::string Md5Hex(std::string_view bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), Bytes(bytes));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof digest, digest);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(2 * MD5_DIGEST_SIZE, '\0');
    for (size_t i = 0; i < MD5_DIGEST_SIZE; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return hex;
}

std::string Base64Encode(std::string_view bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), Bytes(bytes));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // Nettle skips white space; a stored record never has any, so it is refused here instead.
    if (!std::all_of(text.begin(), text.end(), IsBase64Char)) return std::nullopt;

    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::string bytes(BASE64_DECODE_LENGTH(text.size()), '\0');
    size_t length = bytes.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(bytes.data()), text.size(),
                              text.data()) ||
        !base64_decode_final(&ctx)) {
        return std::nullopt;
    }
    bytes.resize(length);
    // Nettle lets a padded lone letter ("A===") through; only the one text these bytes encode to
    // is accepted.
    if (Base64Encode(bytes) != text) return std::nullopt;
    return bytes;
}
