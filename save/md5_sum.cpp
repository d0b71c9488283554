/*
 * Passes the text straight to the engine's MD5 function.
 */
#include "save/md5_sum.h"

#include "engine/io/digest.h"

std::string Md5Sum(std::string_view text) {
    return Md5Hex(text);
}
