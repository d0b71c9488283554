/*
 * Makes the scratch folder or throws, so path() can use `folder_` without a check.
 */
#include "tests/support/temp_dir.h"

#include <stdexcept>
#include <string>

TempDir::TempDir() {
    std::string error;
    folder_ = ScratchFolder::Make("tessaro-test", error);
    if (!folder_) throw std::runtime_error(error);
}
